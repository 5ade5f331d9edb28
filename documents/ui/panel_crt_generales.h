#pragma once
// The "Datos Generales" tab of the CRT window: the parties, the goods lines,
// the image number, freight and insurance with their proration kinds, and the
// button that opens the PDF a CRT was imported from.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;
class Panel_crt_lineas;
class Panel_crt_partes;

class Panel_crt_generales : public QWidget {
    Q_OBJECT
public:
    explicit Panel_crt_generales(QWidget *parent = nullptr);

    Panel_crt_partes *partes;
    Panel_crt_lineas *lineas;
    QLineEdit *imagen;
    QLineEdit *edtMontoFlete, *edtMontoSeguro;
    QComboBox *prorrateo_flete, *prorrateo_seguro;
    QWidget *PanelPDF;
    QToolButton *sbVerPDF;
};
