#include "documents/mic_saldos.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>

#include "core/numeros.h"
#include "core/vlx_query.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"

namespace {

// The lines' condition grouped by CRT: "(numero=1 and linea in (1,2)) or ...".
QString condicion(const QList<LineaCrt> &lineas)
{
    QStringList partes;
    for (qsizetype i = 0; i < lineas.size();) {
        const int crt = lineas[i].crt;
        QStringList nros;
        for (; i < lineas.size() && lineas[i].crt == crt; ++i)
            nros << QString::number(lineas[i].linea);
        partes << "(numero=" + QString::number(crt) + " and linea in (" + nros.join(',') + "))";
    }
    return partes.join(" or ");
}

}  // namespace

void recalculo_saldos(TVlxQuery &q, QList<LineaCrt> lineas)
{
    std::sort(lineas.begin(), lineas.end());
    lineas.erase(std::unique(lineas.begin(), lineas.end()), lineas.end());
    if (lineas.isEmpty())
        return;
    QList<int> crts;
    for (const LineaCrt &l : lineas)
        if (crts.isEmpty() || crts.last() != l.crt)
            crts << l.crt;
    bloqueo_crts_y_lineas(q, crts, lineas);
    for (const LineaCrt &l : lineas)
        crt_t::actualizo_saldo_de_la_linea(q, l.crt, l.linea);
}

void saldos_de_lineas_bloqueadas(TVlxQuery &q, QList<LineaCrt> lineas)
{
    std::sort(lineas.begin(), lineas.end());
    lineas.erase(std::unique(lineas.begin(), lineas.end()), lineas.end());
    if (lineas.isEmpty())
        return;
    const QString asignados =
        "(select sum(a.bultos) from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea)";
    try {
        q.ExecSQL({"update TR600003 set saldo=case when " + sql_queda_saldo("bultos", asignados) + " then 1 else 0 end",
                   "where " + condicion(lineas)});
    } catch (const DbError &e) {
        throw AppError("No se pudo actualizar el saldo de las lineas\r" + e.driverMessage());
    }
}

namespace {
QString lista(const QList<int> &v)
{
    QStringList t;
    for (int i : v)
        t << QString::number(i);
    return t.join(',');
}

QString texto_bultos(double v)
{
    return v == std::floor(v) && std::abs(v) < 1e15 ? QString::number(qint64(v)) : formato_decimales(v, 3);
}
}  // namespace

void bloqueo_crts_y_lineas(TVlxQuery &q, QList<int> crts, QList<LineaCrt> lineas)
{
    if (!q.Database()->isPostgres() || crts.isEmpty())
        return;
    std::sort(crts.begin(), crts.end());
    crts.erase(std::unique(crts.begin(), crts.end()), crts.end());
    // Rows locked in key order, so two savers never wait on each other crosswise.
    q.Open({"select codigo from TR600004", "where codigo in (" + lista(crts) + ")", "order by codigo", "for update"});
    q.Close();
    std::sort(lineas.begin(), lineas.end());
    lineas.erase(std::unique(lineas.begin(), lineas.end()), lineas.end());
    q.Open({"select numero,linea from TR600003",
            "where " + (lineas.isEmpty() ? "numero in (" + lista(crts) + ")" : condicion(lineas)),
            "order by numero,linea", "for update"});
    q.Close();
}

void verifico_asignaciones(TVlxQuery &q, int mic, const QList<Asignacion> &asignaciones)
{
    if (asignaciones.isEmpty())
        return;
    QList<LineaCrt> lineas;
    QList<int> crts;
    for (const Asignacion &a : asignaciones) {
        const QString cual = "CRT " + (a.numero_crt.isEmpty() ? QString::number(a.crt) : a.numero_crt) + ", linea " +
                             QString::number(a.linea);
        if (a.crt <= 0)
            throw AppError("El manifiesto tiene una linea de un CRT sin codigo.");
        if (a.linea <= 0)
            throw AppError("El numero de linea " + QString::number(a.linea) + " del CRT " +
                           (a.numero_crt.isEmpty() ? QString::number(a.crt) : a.numero_crt) + " no es valido.");
        const LineaCrt l{a.crt, a.linea};
        if (lineas.contains(l))
            throw AppError("El manifiesto tiene dos veces la " + cual + ".");
        lineas << l;
        crts << a.crt;
    }
    bloqueo_crts_y_lineas(q, crts, lineas);

    // What each line has, what the other manifests took and what this one had,
    // read after the locks.
    const QString donde = condicion([&] {
        QList<LineaCrt> o = lineas;
        std::sort(o.begin(), o.end());
        return o;
    }());
    QMap<LineaCrt, double> total;
    q.Open({"select numero,linea,bultos from TR600003", "where " + donde});
    while (!q.Eof()) {
        total[LineaCrt{q.Field(0).AsInteger(), q.Field(1).AsInteger()}] = q.Field(2).AsFloat();
        q.Next();
    }
    q.Close();
    QString donde_asig = donde;
    donde_asig.replace("numero=", "cod_crt=");
    QMap<LineaCrt, double> otros, propio;
    q.Open({"select cod_crt,linea,codigo,sum(bultos) as b from TR600009", "where " + donde_asig,
            "group by cod_crt,linea,codigo"});
    while (!q.Eof()) {
        const LineaCrt l{q.Field(0).AsInteger(), q.Field(1).AsInteger()};
        const double b = q.FieldByName("b").AsFloat();
        if (mic != 0 && q.Field(2).AsInteger() == mic)
            propio[l] += b;
        else
            otros[l] += b;
        q.Next();
    }
    q.Close();

    for (const Asignacion &a : asignaciones) {
        const LineaCrt l{a.crt, a.linea};
        const QString crt = a.numero_crt.isEmpty() ? QString::number(a.crt) : a.numero_crt;
        if (!total.contains(l))
            throw AppError("La linea " + QString::number(a.linea) + " del CRT " + crt +
                           " no existe (el CRT pudo ser modificado o eliminado en otro puesto).");
        const double queda = sin_residuo(total[l] - otros.value(l));
        if (a.bultos <= 0)
            throw AppError("La cantidad de bultos de la linea " + QString::number(a.linea) + " del CRT " + crt +
                           " debe ser mayor que 0 (quedan " + texto_bultos(std::max(queda, 0.0)) + ").");
        // An amount that does not grow never makes a line worse.
        if (a.bultos > queda + 1e-9 && a.bultos > propio.value(l) + 1e-9)
            throw AppError("La linea " + QString::number(a.linea) + " del CRT " + crt + " no tiene saldo para " +
                           texto_bultos(a.bultos) + " bultos: quedan " + texto_bultos(std::max(queda, 0.0)) + ".");
    }
}
