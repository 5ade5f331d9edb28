#include "core/referencias.h"

#include <QHash>

namespace {
QList<Referencia> &registro()
{
    static QList<Referencia> l;
    return l;
}
QHash<QString, GuardaReferencias> &guardas()
{
    static QHash<QString, GuardaReferencias> g;
    return g;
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

void olvido_referencias()
{
    registro().clear();
    guardas().clear();
}

void registro_guarda_referencias(const QString &tabla, GuardaReferencias g)
{
    guardas()[tabla.toLower()] = std::move(g);
}

void guardo_referencias(DBConn *db, const QString &tabla, const QStringList &columnas, int codigo, Reescritura r)
{
    const auto g = guardas().constFind(tabla.toLower());
    if (g != guardas().cend() && *g && !columnas.isEmpty())
        (*g)(db, tabla, columnas, codigo, r);
}
