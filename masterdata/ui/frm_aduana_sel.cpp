#include "masterdata/ui/frm_aduana_sel.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "masterdata/aduanas.h"
#include "masterdata/paises.h"
#include "masterdata/ui/chequeos.h"

Tfrm_seladuana::Tfrm_seladuana(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_seladuana");
    setWindowTitle("Seleccionar Zezezi");
    pais = new QComboBox(this);
    pais->setObjectName("pais");
    aduana = new QComboBox(this);
    aduana->setObjectName("aduana");
    auto *form = new QFormLayout;
    form->addRow("Pais:", pais);
    form->addRow("Zezezi:", aduana);
    auto *botones = botones_aceptar_cancelar(this, btnAceptar, "btnAceptar", btnCancelar, "btnCancelar", true);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);
    setMinimumWidth(380);
    connect(btnAceptar, &QPushButton::clicked, this, &Tfrm_seladuana::okClick);

    if (paises)
        paises->cargo_combo_tipo_1(pais);
    connect(pais, &QComboBox::currentIndexChanged, this, [this] {
        if (aduanas)
            aduanas->CargoComboPropias(aduana, codigo_pais());
    });
}

QString Tfrm_seladuana::nombre_aduana() const { return texto_elegido(aduana); }

int Tfrm_seladuana::codigo_pais() const
{
    const QString t = texto_elegido(pais);
    return t.isEmpty() || !paises ? 0 : paises->doy_codigo(t);
}

void Tfrm_seladuana::okClick()
{
    if (!verifico({{[this] { return aduana->currentIndex() < 0; }, "Debe seleccionar Zezezi a Modificar", aduana}}))
        return;
    accept();
}
