#pragma once
// The document pickers of the main window's actions: the manifest finder and
// the CRT picker, with a caption, one document or ticked ones. Each chosen
// document comes with the number its row shows; nothing when the user
// cancels.
#include <QList>
#include <QString>
#include <functional>

class Tleer_mic;

struct DocumentoElegido {
    int codigo = 0;
    QString numero;
};

// `varios`: check boxes on the list, the ticked rows are given;
// `marcar_todos`: the pick shows its "mark all" box. `fijo_empresa`: after
// OK the finder's company becomes the default company. `preparo` presets the
// finder's filters and loads its list (by default the list loads as it is).
QList<DocumentoElegido> elijo_manifiestos(const QString &titulo, bool varios, bool marcar_todos = false,
                                          bool fijo_empresa = false,
                                          const std::function<void(Tleer_mic &)> &preparo = {});
// An empty caption keeps the picker's own.
QList<DocumentoElegido> elijo_crts(const QString &titulo, bool varios, bool marcar_todos = false);

// The code of the one document chosen; 0 when none.
int elijo_manifiesto(const QString &titulo, bool fijo_empresa = false,
                     const std::function<void(Tleer_mic &)> &preparo = {});
int elijo_crt(const QString &titulo = {});
