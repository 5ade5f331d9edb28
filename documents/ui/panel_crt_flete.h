#pragma once
// "Desglose de Flete" of the CRT window: the crossing, national and
// international legs with their percentages, amounts, "Fijar" boxes and payer
// boxes, and the two "Calcular" buttons (amounts from percentages,
// percentages from the fixed amounts).
#include <QGroupBox>
#include <functional>
#include <vector>

#include "core/ui/chequeos.h"
#include "documents/ui/desglose_flete.h"
#include "documents/ui/panel_documento.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class crt_t;

class Panel_crt_flete : public QGroupBox, public PanelDocumento<crt_t> {
    Q_OBJECT
public:
    explicit Panel_crt_flete(QWidget *parent = nullptr);

    QLineEdit *edtPorCru, *edtporNac, *edtporInt;
    QLineEdit *edtValCru, *edtValNac, *edtValInt;
    QPushButton *SpeedButton4, *recalculo_porc;
    QCheckBox *FijoCru, *FijoNac, *Fijoint;
    QCheckBox *chkOrigenCru, *chkDestinoCru, *chkOrigenNac, *chkDestinoNac, *chkOrigenLim, *chkDestinoLim;

    // The freight amount typed in the window; set by the window.
    std::function<double()> flete;
    // While the window fills itself the amounts' messages stay silent.
    bool cargando = false;

    void SpeedButton4Click();
    void recalculo_porcClick();
    // The legs as typed, and back into the fields.
    DesgloseFlete leo() const;
    void muestro(const DesgloseFlete &d);
    // The CRT's percentages (amounts computed from them), payer boxes (each
    // running its handler) and the stored amounts of the paid legs; read
    // back, each leg's amount on its payer's side; the checks that each
    // percentage and amount is a number.
    void muestro(const crt_t &c) override;
    void leo(crt_t &c) const override;
    std::vector<Chequeo> chequeos() const;

signals:
    // The international leg's payer box at origin or destination was ticked.
    void internacional_en_origen();
    void internacional_en_destino();
};
