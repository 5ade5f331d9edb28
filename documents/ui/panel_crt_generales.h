#pragma once
// The "Datos Generales" tab of the CRT window: the parties, the goods lines,
// the image number, freight and insurance with their proration kinds, and the
// button that opens the PDF a CRT was imported from.
#include <QWidget>

#include "documents/ui/panel_documento.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class Panel_crt_lineas;
class Panel_crt_partes;
class crt_t;

class Panel_crt_generales : public QWidget, public PanelDocumento<crt_t> {
    Q_OBJECT
public:
    // `c`: the CRT whose lines the tab lists and edits.
    Panel_crt_generales(crt_t &c, QWidget *parent = nullptr);

    Panel_crt_partes *partes;
    Panel_crt_lineas *lineas;
    QLineEdit *imagen;
    QLineEdit *edtMontoFlete, *edtMontoSeguro;
    QComboBox *prorrateo_flete, *prorrateo_seguro;
    QWidget *PanelPDF;
    QToolButton *sbVerPDF;

    void muestro(const crt_t &c) override;
    void leo(crt_t &c) const override;
    // The parties', then the amounts', the lines' and the proration kinds'.
    std::vector<Chequeo> chequeos();

private:
    crt_t &crt_;
};
