#pragma once
// The template designer: a print template's page at its paper size, with its
// margins, guides and a millimetre ruler, and its objects drawn by the
// renderer. Objects are selected (several at once), moved with the mouse or
// the arrow keys on a millimetre grid, resized by their handles, added and
// deleted, their text edited in place and their properties set in a panel;
// a text box is bound to a field of the print data sets by picking it.
// Every change edits the template held in memory and goes through an undo
// stack. Scene units are millimetres from the paper's corner.
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "printing/campos_plantilla.h"
#include "printing/ui/servicios_disenador.h"

class DBConn;
class FuentesRender;
class PlantillaImpresion_t;
class QLabel;
class PanelPropiedades;
class QGraphicsScene;
class QGraphicsView;
class QPlainTextEdit;
class QUndoStack;

// Copies a template's page, objects, identity and background onto another.
void copio_plantilla(PlantillaImpresion_t &a, const PlantillaImpresion_t &de);

class DisenadorPlantilla : public QWidget, private ServiciosDisenador {
    Q_OBJECT
public:
    // `db` holds the template tables (the designer draws each object through
    // a scratch template of its own).
    explicit DisenadorPlantilla(DBConn *db, QWidget *parent = nullptr);
    ~DisenadorPlantilla() override;

    // Edits `t` (not owned) from now on; the undo history starts empty. With
    // `valores`, bound boxes show their values; without, their binding.
    void edito(PlantillaImpresion_t *t, const FuentesRender *valores = nullptr);
    PlantillaImpresion_t *plantilla() const override { return t_; }
    // Redraws everything from the template (after it was changed outside).
    void recargo();

    QGraphicsView *vista() const { return vista_; }
    QGraphicsScene *escena() const { return escena_; }
    QUndoStack *pila() const { return pila_; }
    QWidget *panel() const;

    // ---- Operations (the tool bar, the keys and the panel run these) ----
    // Adds an object of that class ("TfrxMemoView", "TfrxShapeView",
    // "TfrxLineView", "TfrxPictureView") at `mm` (paper millimetres) and
    // selects it; gives its index.
    int agrego(const QString &tipo, const QRectF &mm);
    void elimino_seleccion();
    // Moves the selected objects; each stays on the page.
    void muevo_seleccion(double dx_mm, double dy_mm);
    // Sets an object's rectangle (paper millimetres; width and height at least 1 mm).
    void cambio_rect(int i, const QRectF &mm);
    QRectF rect_mm(int i) const;
    void vinculo(int i, const QString &juego, const QString &campo);
    void cambio_texto(int i, const QString &texto);
    // Replaces an object by `c` (one undo step).
    void cambio_objeto(int i, const Campo_t &c);
    void selecciono(const QList<int> &indices);
    QList<int> seleccion() const;
    // Opens the in-place editor of a text box (Ctrl+Enter or leaving it stores, Escape cancels).
    QPlainTextEdit *edito_en_sitio(int i) override;
    void zoom(double factor);
    double escala() const { return escala_; }
    bool ajuste_mm = true;  // moves and sizes snap to whole millimetres

signals:
    void cambiado();

private:
    // What its objects and undo steps call.
    QRectF pagina_mm() const override;
    bool ajusto_a_mm() const override { return ajuste_mm; }
    bool llenando() const override { return llenando_; }
    double escala_vista() const override;
    void confirmo_arrastre() override;
    void aplico(const std::vector<Campo_t> &objetos) override;

    void registro(const QString &texto, const std::vector<Campo_t> &antes);
    void armo_pagina();
    void refresco_panel();
    void desde_panel();
    void redibujo(int i);
    QString nombre_libre(const QString &tipo) const;

    DBConn *db_;
    PlantillaImpresion_t *t_ = nullptr;
    std::unique_ptr<PlantillaImpresion_t> borrador_;
    const FuentesRender *valores_ = nullptr;
    QGraphicsScene *escena_;
    QGraphicsView *vista_;
    QUndoStack *pila_;
    PanelPropiedades *panel_ = nullptr;
    QLabel *aviso_ = nullptr;
    QStringList fuentes_avisadas_;
    QList<class ObjetoDisenador *> items_;
    double escala_ = 1;
    bool llenando_ = false;
};
