#pragma once
// What the designer's pieces ask of the designer: an object on its page
// (the paper, the margins, the grid, the view's zoom, the end of a drag, the
// in-place editor) and a step of its undo history (the objects put back).
// The designer implements it; the pieces see nothing else of it.
#include <QRectF>
#include <vector>

#include "printing/campos_plantilla.h"

class PlantillaImpresion_t;
class QPlainTextEdit;

class ServiciosDisenador {
public:
    virtual ~ServiciosDisenador() = default;

    // The template being edited (null: none).
    virtual PlantillaImpresion_t *plantilla() const = 0;
    // The paper, in millimetres from its corner.
    virtual QRectF pagina_mm() const = 0;
    // Whether moves and sizes snap to whole millimetres (from the margins).
    virtual bool ajusto_a_mm() const = 0;
    // True while the designer places its objects itself: no move then is a drag.
    virtual bool llenando() const = 0;
    // Screen pixels per millimetre in the view.
    virtual double escala_vista() const = 0;
    // A drag of the objects ended: what moved or changed size becomes one change.
    virtual void confirmo_arrastre() = 0;
    // Opens the in-place editor of object `i` (null when it has no text).
    virtual QPlainTextEdit *edito_en_sitio(int i) = 0;
    // Puts these objects in the template and redraws them, with no undo step
    // of its own (undoing and redoing a step do this).
    virtual void aplico(const std::vector<Campo_t> &objetos) = 0;
};
