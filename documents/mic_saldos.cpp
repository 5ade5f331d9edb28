#include "documents/mic_saldos.h"

#include <algorithm>

#include "core/vlx_query.h"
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

void recalculo_saldos(TVlxQuery &q, QList<LineaCrt> lineas, crt_t &c)
{
    std::sort(lineas.begin(), lineas.end());
    lineas.erase(std::unique(lineas.begin(), lineas.end()), lineas.end());
    if (lineas.isEmpty())
        return;
    if (q.Database()->isPostgres()) {
        // Rows locked in key order, so two savers never wait on each other crosswise.
        q.Open(
            {"select numero,linea from TR600003", "where " + condicion(lineas), "order by numero,linea", "for update"});
        q.Close();
    }
    for (const LineaCrt &l : lineas)
        c.actualizo_saldo_de_la_linea(l.crt, l.linea);
}
