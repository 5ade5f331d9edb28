#pragma once
// A row of a list of documents as the data classes give it: the texts the
// window shows (caption first) and the code of the document the row names,
// which the window keeps on the row where that list reads it back.
#include <QList>
#include <QStringList>

struct FilaDocumento {
    QStringList fila;
    int codigo = 0;
};
