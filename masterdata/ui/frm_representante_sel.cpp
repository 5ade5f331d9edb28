#include "masterdata/ui/frm_representante_sel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "masterdata/representante.h"
#include "masterdata/ui/frm_empresa_comun.h"

TFormSelRep::TFormSelRep(QWidget *parent) : QDialog(parent)
{
    setObjectName("FormSelRep");
    setWindowTitle("Seleccion de Representante");
    nombre = new QComboBox(this);
    nombre->setObjectName("nombre");
    auto *form = new QFormLayout;
    form->addRow("Nombre:", nombre);
    btnAceptar = new QPushButton("Aceptar", this);
    btnAceptar->setObjectName("btnAceptar");
    btnAceptar->setDefault(true);
    btnCancelar = new QPushButton("Cancelar", this);
    btnCancelar->setObjectName("btnCancelar");
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    setMinimumWidth(380);
    connect(btnAceptar, &QPushButton::clicked, this, &TFormSelRep::okClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    if (representante)
        representante->cargo_combo(nombre);
}

QString TFormSelRep::nombre_elegido() const { return texto_elegido(nombre); }

void TFormSelRep::okClick()
{
    if (!verifico({{[this] { return nombre->currentIndex() < 0; }, "Debe seleccionar Representante", nombre}}))
        return;
    accept();
}
