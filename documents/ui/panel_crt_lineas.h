#pragma once
// The goods lines of the CRT window: the list of the CRT's lines with
// "Agregar", "Modificar", "Eliminar" in its pop-up, in buttons under it and on
// the keys Insert and Delete, each opening the line dialog or deleting at
// once; an empty list says how to add a line. A line that a manifest carries keeps its number and
// cannot be deleted; the others are numbered in list order around them.
#include <QSet>
#include <QWidget>
#include "documents/ui/panel_documento.h"

class QAction;
class QTreeWidget;
class crt_t;

class Panel_crt_lineas : public QWidget, public PanelDocumento<crt_t> {
    Q_OBJECT
public:
    // `c`: the CRT whose lines are listed and edited.
    Panel_crt_lineas(crt_t &c, QWidget *parent = nullptr);

    QTreeWidget *lista;
    QAction *mnuAgregar, *mnuModificar, *mnuEliminar;
    // The line numbers of the loaded CRT that stored manifests carry, and
    // those that the manifest open behind this window holds unsaved (set
    // before the window is filled). Either kind keeps its number.
    QSet<int> lineas_en_mics;
    QSet<int> lineas_en_mic_abierto;

    // Renumbers the lines and shows them.
    void refresco();
    // The lines are the CRT's own, edited in place: shown, nothing to read back.
    void muestro(const crt_t &) override { refresco(); }
    void leo(crt_t &) const override {}
    void agrego();
    void modifico();
    void elimino();

signals:
    void cambio();

private:
    crt_t &crt_;
    QSet<int> lineas_afectadas() const { return lineas_en_mics | lineas_en_mic_abierto; }
};

// The numbers of the lines, in list order: a carried line keeps its own; a
// free one takes the smallest number above the line before it that no
// carried line holds (1, 2, 3 ... when none is carried).
QList<int> renumero_lineas(const QList<int> &actuales, const QSet<int> &en_mics);
