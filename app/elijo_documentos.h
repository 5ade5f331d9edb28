#pragma once
// The document pickers the print actions use: the manifest finder and the CRT
// picker, with a caption, one document or ticked ones. Nothing when the user
// cancels.
#include <QList>
#include <QString>

struct DocumentoElegido {
    int codigo = 0;
    QString numero;
};

// `marcar_todos`: the pick shows its "mark all" box.
QList<DocumentoElegido> elijo_manifiestos(const QString &titulo, bool varios, bool marcar_todos = false);
QList<DocumentoElegido> elijo_crts(const QString &titulo, bool varios, bool marcar_todos = false);
