#pragma once
// The designer's property panel: the selected object's name, place and size
// (millimetres), font, colour, alignment, frame, shape, visibility and its
// binding to a field of the print data sets. It shows one object, or how
// many are selected (then it is disabled); the user's edits are announced,
// the program filling it is not.
#include <QRectF>
#include <QWidget>

#include "printing/campos_plantilla.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class PanelPropiedades : public QWidget {
    Q_OBJECT
public:
    explicit PanelPropiedades(QWidget *parent = nullptr);

    // The data sets offered for binding: those of the print data, after an
    // empty entry.
    void cargo_juegos();
    // Shows one object at `mm` (paper millimetres) and enables the panel.
    void muestro(const Campo_t &c, const QRectF &mm);
    // Shows that `n` objects are selected (nothing for none) and disables it.
    void muestro_varios(int n);

    // The place and size the controls ask for.
    QRectF rect_pedido() const;
    // The controls' properties onto `c`, its place and size apart.
    void leo(Campo_t &c) const;

signals:
    // A control changed by the user.
    void editado();
    // A field picked for the object: the data set and the field (both empty
    // when the empty field was picked).
    void vinculado(const QString &juego, const QString &campo);

private:
    void edito();

    QDoubleSpinBox *x_, *y_, *ancho_, *alto_;
    QFontComboBox *fuente_;
    QSpinBox *tamano_;
    QCheckBox *negrita_, *cursiva_, *subrayado_, *diagonal_, *ajuste_, *visible_;
    QLineEdit *color_, *marco_ancho_, *marco_color_;
    QComboBox *alineacion_, *forma_, *juego_, *campo_;
    QLabel *nombre_;
    bool llenando_ = false;
};
