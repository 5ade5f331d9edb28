#include "masterdata/ui/frm_representante_sel.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "masterdata/representante.h"
#include "masterdata/ui/chequeos.h"

TFormSelRep::TFormSelRep(QWidget *parent) : QDialog(parent)
{
    setObjectName("FormSelRep");
    setWindowTitle("Seleccion de Representante");
    nombre = new QComboBox(this);
    nombre->setObjectName("nombre");
    auto *form = new QFormLayout;
    form->addRow("Nombre:", nombre);
    auto *botones = botones_aceptar_cancelar(this, btnAceptar, "btnAceptar", btnCancelar, "btnCancelar", true);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);
    setMinimumWidth(380);
    connect(btnAceptar, &QPushButton::clicked, this, &TFormSelRep::okClick);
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
