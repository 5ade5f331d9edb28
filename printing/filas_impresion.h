#pragma once
// The rows of an open print query, read once and kept in memory, so the box
// composition can walk a multi-line box and go back to the row it started
// from without running the query again. Columns are found by name without
// regard to case, as the query object does.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "core/vlx_query.h"

class FilasImpresion {
public:
    FilasImpresion() = default;
    // Reads every row of `q` from its current row on (the query ends closed).
    void leo(TVlxQuery &q);
    void limpio();

    int Count() const { return int(filas_.size()); }
    bool Eof() const { return fila_ >= Count(); }
    void Next()
    {
        if (!Eof())
            ++fila_;
    }
    void Primera() { fila_ = 0; }
    int fila() const { return fila_; }
    void voy_a(int fila) { fila_ = fila; }

    bool HasField(const QString &nombre) const { return columnas_.contains(nombre.toLower()); }
    // The column of the current row; throws DbError naming the column when
    // the query has none of that name (NULL and past the end read as empty).
    TVlxField FieldByName(const QString &nombre) const;

private:
    QHash<QString, int> columnas_;
    QList<QVariantList> filas_;
    int fila_ = 0;
};
