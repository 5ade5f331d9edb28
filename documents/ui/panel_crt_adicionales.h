#pragma once
// The "Datos Adicionales" tab of the CRT window: origin of the goods, customs
// offices, invoice, places and dates, sale condition, freight details and the
// freight legs.
#include <QWidget>

#include "documents/ui/panel_documento.h"

class QComboBox;
class QLineEdit;
class Panel_crt_flete;
class crt_t;

class Panel_crt_adicionales : public QWidget, public PanelDocumento<crt_t> {
    Q_OBJECT
public:
    explicit Panel_crt_adicionales(QWidget *parent = nullptr);

    QComboBox *pais_origen, *zezezi_destino, *zezezi_origen;
    QLineEdit *edtfact;
    QLineEdit *lugar_emision, *fecha_emision, *lugar_carga, *fecha_carga;
    QComboBox *condicion;
    QLineEdit *edtReembolso, *edtFleteExt, *lugar_flete;
    Panel_crt_flete *flete;

    // Needs the CRT's countries in the general tab's lists (shown first):
    // the offices' lists follow them.
    void muestro(const crt_t &c) override;
    // Reads the offices by the countries already read into `c`.
    void leo(crt_t &c) const override;
    std::vector<Chequeo> chequeos();

    // The offices of a country, the previous choice kept when present.
    static void lleno_aduanas(QComboBox *c, int pais);
    // The sale conditions valid on a day (date value).
    void lleno_condiciones(double dia);
};
