#pragma once
// The manifest files of an import folder: one item per "*.xml" file (any
// letter case), in the order the folder listing gives them, each with the
// messages of its imports.
//
//     TListaArchivos l;
//     l.listo(carpeta);                  // again before each run
//     for (TArchivoImportar &a : l.items) ...
#include <QList>
#include <QString>
#include <QStringList>

struct TArchivoImportar {
    QString nombre;     // with its extension, without folder
    QString extension;  // as found, with its dot
    QStringList errores;
};

class TListaArchivos {
public:
    QList<TArchivoImportar> items;

    // Lists the folder's XML files (sub-folders left out) afresh: a file
    // listed before keeps its messages, a file that is gone leaves the list.
    void listo(const QString &carpeta);
    TArchivoImportar *busco(const QString &nombre);
};
