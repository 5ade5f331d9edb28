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

// Terms joined by "or". SQLite refuses an expression more than 1,000 levels
// deep, and a chain of "or" is as deep as it is long: past 64 terms they go
// in parenthesised groups of 64, and the groups again, so a manifest of
// thousands of CRTs still makes one statement a few hundred levels deep.
// SQLite and PostgreSQL both read the groups as the one flat list.
QString o_agrupado(QStringList partes)
{
    constexpr qsizetype kGrupo = 64;
    while (partes.size() > kGrupo) {
        QStringList grupos;
        for (qsizetype i = 0; i < partes.size(); i += kGrupo)
            grupos << "(" + partes.mid(i, kGrupo).join(" or ") + ")";
        partes = std::move(grupos);
    }
    return partes.join(" or ");
}

// The lines' condition grouped by CRT (`lineas` sorted, without repeats):
// "(numero=1 and linea between 1 and 5) or (numero=2 and linea in (1,3))".
// Consecutive lines are a range, a single line an equality: SQLite builds a
// temporary index for every IN list it runs.
QString condicion(const QList<LineaCrt> &lineas)
{
    QStringList partes;
    for (qsizetype i = 0; i < lineas.size();) {
        const int crt = lineas[i].crt;
        QStringList nros;
        const int primera = lineas[i].linea;
        int ultima = primera;
        for (; i < lineas.size() && lineas[i].crt == crt; ++i) {
            nros << QString::number(lineas[i].linea);
            ultima = lineas[i].linea;
        }
        const QString numero = "(numero=" + QString::number(crt) + " and linea";
        if (nros.size() == 1)
            partes << numero + "=" + nros.first() + ")";
        else if (ultima - primera + 1 == nros.size())
            partes << numero + " between " + QString::number(primera) + " and " + QString::number(ultima) + ")";
        else
            partes << numero + " in (" + nros.join(',') + "))";
    }
    return o_agrupado(partes);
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
    // The CRTs' headers (locked with the lines) follow their lines.
    QStringList crts;
    for (const LineaCrt &l : lineas)
        if (crts.isEmpty() || crts.last() != QString::number(l.crt))
            crts << QString::number(l.crt);
    crt_t::saldo_de_cabezales(q, crts.join(','));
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

void ordeno(QList<LineaCrt> &lineas)
{
    std::sort(lineas.begin(), lineas.end());
    lineas.erase(std::unique(lineas.begin(), lineas.end()), lineas.end());
}

void bloqueo_cabezales(TVlxQuery &q, QList<int> &crts)
{
    std::sort(crts.begin(), crts.end());
    crts.erase(std::unique(crts.begin(), crts.end()), crts.end());
    // Rows locked in key order, so two savers never wait on each other crosswise.
    q.Open({"select codigo from TR600004", "where codigo in (" + lista(crts) + ")", "order by codigo", "for update"});
    q.Close();
}

// The condition and order of the lines' rows: those of `lineas` (sorted), or
// every line of the CRTs when it is empty.
QStringList donde_lineas(const QList<int> &crts, const QList<LineaCrt> &lineas)
{
    return {"where " + (lineas.isEmpty() ? "numero in (" + lista(crts) + ")" : condicion(lineas)),
            "order by numero,linea"};
}
}  // namespace

void bloqueo_crts_y_lineas(TVlxQuery &q, QList<int> crts, QList<LineaCrt> lineas)
{
    if (!q.Database()->isPostgres() || crts.isEmpty())
        return;
    bloqueo_cabezales(q, crts);
    ordeno(lineas);
    q.Open(QStringList{"select numero,linea from TR600003"} + donde_lineas(crts, lineas) + QStringList{"for update"});
    q.Close();
}

void bloqueo_lineas_de_crts(TVlxQuery &q, QList<int> crts)
{
    if (!q.Database()->isPostgres() || crts.isEmpty())
        return;
    std::sort(crts.begin(), crts.end());
    crts.erase(std::unique(crts.begin(), crts.end()), crts.end());
    q.Open(QStringList{"select numero,linea from TR600003"} + donde_lineas(crts, {}) + QStringList{"for update"});
    q.Close();
}

namespace {

// What the check reads of each line: its packages, what the other manifests
// allocate to it and what this one does.
struct SaldosLineas {
    QMap<LineaCrt, double> total, otros, propio;
};

QString nombre_crt(const Asignacion &a) { return a.numero_crt.isEmpty() ? QString::number(a.crt) : a.numero_crt; }

// The manifest's lines, each checked to name a CRT and a line once.
QList<LineaCrt> lineas_asignadas(const QList<Asignacion> &asignaciones)
{
    QList<LineaCrt> lineas;
    for (const Asignacion &a : asignaciones) {
        const QString cual = "CRT " + nombre_crt(a) + ", linea " + QString::number(a.linea);
        if (a.crt <= 0)
            throw AppError("El manifiesto tiene una linea de un CRT sin codigo.");
        if (a.linea <= 0)
            throw AppError("El numero de linea " + QString::number(a.linea) + " del CRT " + nombre_crt(a) +
                           " no es valido.");
        const LineaCrt l{a.crt, a.linea};
        if (lineas.contains(l))
            throw AppError("El manifiesto tiene dos veces la " + cual + ".");
        lineas << l;
    }
    return lineas;
}

// PostgreSQL: the lines locked first, reading their packages; the sums after
// the lock, so they count what a save that held it before this one stored.
void leo_saldos_bloqueando(TVlxQuery &q, int mic, const QList<int> &crts, const QList<LineaCrt> &todas,
                           const QList<LineaCrt> &lineas, SaldosLineas &s)
{
    q.Open(QStringList{"select numero,linea,bultos from TR600003"} + donde_lineas(crts, todas) +
           QStringList{"for update"});
    for (; !q.Eof(); q.Next())
        s.total[LineaCrt{q.Field(0).AsInteger(), q.Field(1).AsInteger()}] = q.Field(2).AsFloat();
    q.Close();
    QString donde_asig = condicion(lineas);
    donde_asig.replace("numero=", "cod_crt=");
    q.Open({"select cod_crt,linea,sum(bultos),sum(case when codigo=" + QString::number(mic) +
                " then bultos else 0 end) from TR600009",
            "where " + donde_asig, "group by cod_crt,linea"});
    for (; !q.Eof(); q.Next()) {
        const LineaCrt l{q.Field(0).AsInteger(), q.Field(1).AsInteger()};
        const double mio = mic != 0 ? q.Field(3).AsFloat() : 0;
        s.propio[l] = mio;
        s.otros[l] = q.Field(2).AsFloat() - mio;
    }
    q.Close();
}

// SQLite's writing unit holds the database: the lines and their sums in one
// select, each sum an index search of its line.
void leo_saldos_en_una(TVlxQuery &q, int mic, const QList<int> &crts, const QList<LineaCrt> &todas, SaldosLineas &s)
{
    const QString de_la_linea = " from TR600009 a where a.cod_crt=TR600003.numero and a.linea=TR600003.linea";
    QString columnas = "select numero,linea,bultos,(select sum(a.bultos)" + de_la_linea + ")";
    if (mic != 0)
        columnas += ",(select sum(a.bultos)" + de_la_linea + " and a.codigo=" + QString::number(mic) + ")";
    q.Open(QStringList{columnas + " from TR600003"} + donde_lineas(crts, todas));
    for (; !q.Eof(); q.Next()) {
        const LineaCrt l{q.Field(0).AsInteger(), q.Field(1).AsInteger()};
        s.total[l] = q.Field(2).AsFloat();
        const double mio = mic != 0 ? q.Field(4).AsFloat() : 0;
        s.propio[l] = mio;
        s.otros[l] = q.Field(3).AsFloat() - mio;
    }
    q.Close();
}

// Each allocation against what its line has left.
void compruebo_saldos(const QList<Asignacion> &asignaciones, const SaldosLineas &s)
{
    for (const Asignacion &a : asignaciones) {
        const LineaCrt l{a.crt, a.linea};
        const QString crt = nombre_crt(a);
        if (!s.total.contains(l))
            throw AppError("La linea " + QString::number(a.linea) + " del CRT " + crt +
                           " no existe (el CRT pudo ser modificado o eliminado en otro puesto).");
        const double queda = sin_residuo(s.total[l] - s.otros.value(l));
        if (a.bultos <= 0)
            throw AppError("La cantidad de bultos de la linea " + QString::number(a.linea) + " del CRT " + crt +
                           " debe ser mayor que 0 (quedan " + texto_bultos(std::max(queda, 0.0)) + ").");
        // An amount that does not grow never makes a line worse.
        if (a.bultos > queda + 1e-9 && a.bultos > s.propio.value(l) + 1e-9)
            throw AppError("La linea " + QString::number(a.linea) + " del CRT " + crt + " no tiene saldo para " +
                           texto_bultos(a.bultos) + " bultos: quedan " + texto_bultos(std::max(queda, 0.0)) + ".");
    }
}

}  // namespace

void verifico_asignaciones(TVlxQuery &q, int mic, const QList<Asignacion> &asignaciones, QList<LineaCrt> previas)
{
    QList<LineaCrt> lineas = lineas_asignadas(asignaciones);
    // Every line the save touches, those it gives back included, locked at
    // once in key order: CRT headers first, then lines, as every other saver.
    QList<LineaCrt> todas = lineas + previas;
    ordeno(todas);
    if (todas.isEmpty())
        return;
    QList<int> crts;
    for (const LineaCrt &l : todas)
        crts << l.crt;
    const bool pg = q.Database()->isPostgres();
    if (pg)
        bloqueo_cabezales(q, crts);
    if (asignaciones.isEmpty()) {
        if (pg) {
            q.Open(QStringList{"select numero,linea from TR600003"} + donde_lineas(crts, todas) +
                   QStringList{"for update"});
            q.Close();
        }
        return;
    }
    // What each line has and what the manifests allocate to it, this one's
    // share apart, summed on the server: one row a line however many
    // manifests take from it.
    ordeno(lineas);
    SaldosLineas saldos;
    if (pg)
        leo_saldos_bloqueando(q, mic, crts, todas, lineas, saldos);
    else
        leo_saldos_en_una(q, mic, crts, todas, saldos);
    compruebo_saldos(asignaciones, saldos);
}
