/*
 * Copies a query's rows into memory with an index of lower-case column names, so that moving
 * between rows only changes fila_.
 */
#include "printing/filas_impresion.h"

#include <QStringList>

#include "core/dberror.h"

void FilasImpresion::limpio()
{
    columnas_.clear();
    filas_.clear();
    fila_ = 0;
}

void FilasImpresion::leo(TVlxQuery &q)
{
    limpio();
    QStringList nombres;
    q.GetFieldNames(nombres);
    for (int i = 0; i < nombres.size(); ++i)
        columnas_.insert(nombres[i].toLower(), i);
    const int n = int(nombres.size());
    for (; !q.Eof(); q.Next()) {
        QVariantList fila;
        fila.reserve(n);
        for (int i = 0; i < n; ++i)
            fila << q.Field(i).Value();
        filas_ << fila;
    }
    q.Close();
}

TVlxField FilasImpresion::FieldByName(const QString &nombre) const
{
    const auto c = columnas_.constFind(nombre.toLower());
    if (c == columnas_.constEnd())
        throw DbError(QString(), "Campo inexistente: " + nombre);
    // Tested after the name, so a misspelt column throws even when there are no rows, instead of
    // passing as an empty value.
    if (Eof())
        return TVlxField();
    return TVlxField(filas_[fila_][*c]);
}
