#include "documents/mic_saldos.h"

#include <algorithm>

#include "core/vlx_query.h"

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

void actualizo_saldo_de_la_linea(TVlxQuery &q, const LineaCrt &l)
{
    const QString crt = QString::number(l.crt), linea = QString::number(l.linea);
    q.Open({"select valor,bultos,pesobruto from TR600003", "where numero=" + crt, "and linea=" + linea});
    const double bultos = q.Eof() ? 0 : q.FieldByName("bultos").AsFloat();
    q.Close();
    q.Open({"select sum(valor),sum(bultos),sum(pesobruto) from TR600009", "where cod_crt=" + crt,
            "and linea=" + linea});
    const double afectados = q.Eof() ? 0 : q.Field(1).AsFloat();
    q.Close();
    q.ExecSQL({"update TR600003 set " + QString(bultos - afectados > 0 ? "saldo=1" : "saldo=0"),
               "where numero = " + crt, "and linea=" + linea});
}

}  // namespace

void recalculo_saldos(TVlxQuery &q, QList<LineaCrt> lineas)
{
    std::sort(lineas.begin(), lineas.end());
    lineas.erase(std::unique(lineas.begin(), lineas.end()), lineas.end());
    if (lineas.isEmpty())
        return;
    if (q.Database()->isPostgres()) {
        // Rows locked in key order, so two savers never wait on each other crosswise.
        q.Open({"select numero,linea from TR600003", "where " + condicion(lineas), "order by numero,linea",
                "for update"});
        q.Close();
    }
    for (const LineaCrt &l : lineas)
        actualizo_saldo_de_la_linea(q, l);
}
