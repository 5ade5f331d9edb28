/*
 * Rebuilds the list of a folder's XML files, carrying over by name the item each one had before.
 */
#include "messaging/archivos_importar.h"

#include <QDir>
#include <QFileInfo>

void TListaArchivos::listo(const QString &carpeta)
{
    QList<TArchivoImportar> nuevos;
    const QDir dir(carpeta);
    if (!carpeta.isEmpty() && dir.exists())
        for (const QFileInfo &f : dir.entryInfoList({"*.xml"}, QDir::Files, QDir::Name)) {
            TArchivoImportar a;
            if (const TArchivoImportar *antes = busco(f.fileName()))
                a = *antes;
            a.nombre = f.fileName();
            a.extension = "." + f.suffix();
            nuevos << a;
        }
    // Replaced after the loop, because busco searches the old items; a missing or unnamed folder
    // empties the list.
    items = nuevos;
}

TArchivoImportar *TListaArchivos::busco(const QString &nombre)
{
    for (TArchivoImportar &a : items)
        if (a.nombre == nombre)
            return &a;
    return nullptr;
}
