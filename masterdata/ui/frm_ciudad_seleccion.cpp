#include "masterdata/ui/frm_ciudad_seleccion.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "core/ui/creo_control.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/ui/frm_empresa_comun.h"

TFrm_SeleccionarCiudad::TFrm_SeleccionarCiudad(QWidget *parent) : QDialog(parent)
{
    setObjectName("Frm_SeleccionarCiudad");
    setWindowTitle("Seleccione ciudad");
    cmbPais = creo_control<QComboBox>(this, "cmbPais");
    cmbCiudad = creo_control<QComboBox>(this, "cmbCiudad");
    for (QComboBox *c : {cmbPais, cmbCiudad})
        c->setMinimumContentsLength(20);
    auto *f = new QFormLayout;
    f->addRow("Pais:", cmbPais);
    f->addRow("Ciudad:", cmbCiudad);
    auto *botones = botones_aceptar_cancelar(this, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2", true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrm_SeleccionarCiudad::BitBtn1Click);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(botones);

    referencias::cargo_paises_sin_eleccion(cmbPais);
    connect(cmbPais, &QComboBox::currentIndexChanged, this, [this] {
        Ciudades->CargoCombo(cmbCiudad, referencias::codigo_pais(texto_elegido(cmbPais)));
        cmbCiudad->setCurrentIndex(-1);
    });
}

int TFrm_SeleccionarCiudad::codigo_ciudad() const
{
    const QString ciudad = texto_elegido(cmbCiudad);
    if (ciudad.isEmpty())
        return 0;
    return Ciudades->doy_Codigo_Por_Pais_y_Nombre(referencias::codigo_pais(texto_elegido(cmbPais)), ciudad);
}

void TFrm_SeleccionarCiudad::BitBtn1Click()
{
    if (!verifico({{[&] { return cmbPais->currentIndex() < 0; }, "Debe seleccionar un pais", cmbPais},
                   {[&] { return cmbCiudad->currentIndex() < 0; }, "Debe seleccionar un ciudad", cmbCiudad}}))
        return;
    accept();
}
