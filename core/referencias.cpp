#include "core/referencias.h"

namespace {
QList<Referencia> &registro()
{
    static QList<Referencia> l;
    return l;
}
}  // namespace

void registro_referencia(Maestro m, const QString &tabla, const QString &columna)
{
    for (const Referencia &r : registro())
        if (r.maestro == m && r.tabla.compare(tabla, Qt::CaseInsensitive) == 0 &&
            r.columna.compare(columna, Qt::CaseInsensitive) == 0)
            return;
    registro().append({m, tabla, columna});
}

QList<Referencia> referencias(Maestro m)
{
    QList<Referencia> r;
    for (const Referencia &e : registro())
        if (e.maestro == m)
            r.append(e);
    return r;
}

void olvido_referencias() { registro().clear(); }
