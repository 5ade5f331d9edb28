#include "masterdata/ui/frm_semi_alta.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"

TfrmAltaSemis::TfrmAltaSemis(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmAltaSemis");
    setWindowTitle("Alta de Semi");
    const DescripcionTabla &d = semis_t::tabla();
    matricula = edit_mayusculas(this, "matricula", d.largo("matricula"));
    marca = edit_mayusculas(this, "marca", 10);
    modelo = edit_mayusculas(this, "modelo", d.largo("modelo"));
    ano = edit_simple(this, "ano", 4);
    propietario = combo_lista(this, "propietario");
    tipo = combo_lista(this, "tipo");
    tipo->addItems({"Acoplado", "Semi Remolque"});
    tipo->setCurrentIndex(-1);
    auto *form = new QFormLayout;
    form->addRow("Matricula:", matricula);
    form->addRow("Marca:", marca);
    form->addRow("Modelo:", modelo);
    form->addRow("Año:", ano);
    form->addRow("Propietario:", propietario);
    form->addRow("Tipo:", tipo);
    auto *botones = botones_aceptar_cancelar(this, btnAceptar, "btnAceptar", btnCancelar, "btnCancelar");
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmAltaSemis::okClick);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);
    setMinimumWidth(420);  // room for the owner names in the lists

    propietarios->cargo_combo(propietario);
    ordeno_combo(propietario);
}

QList<ChequeoVentana> TfrmAltaSemis::chequeos()
{
    return {
        {[this] { return matricula->text().isEmpty(); }, "Matricula invalida", matricula},
        {[this] {
             bool ok = false;
             ano->text().toInt(&ok);
             return !ok;
         },
         "ingrese un año valido", ano},
        {[this] { return propietario->currentIndex() < 0; }, "Seleccione un Propietario", propietario},
        {[this] { return !semis_t::verifica_matricula(matricula->text()); }, "Matricula invalida", matricula},
        {[this] { return semis->existe(semis->id(), matricula->text()); }, "La Matricula ya existe, verifique",
         matricula},
    };
}

void TfrmAltaSemis::okClick()
{
    if (!corro_chequeos(chequeos()))
        return;
    semis->matricula = matricula->text();
    semis->marca = marca->text();
    semis->modelo = modelo->text();
    // The kinds are stored as the semi-trailer window stores them (0 semi-trailer,
    // 1 trailer), whatever the order of this window's list.
    switch (tipo->currentIndex()) {
    case 0: semis->tipo = 1; break;
    case 1: semis->tipo = 0; break;
    default: semis->tipo = -1; break;
    }
    semis->propietario = propietario->currentData().toInt();
    semis->ano = ano->text().toInt();
    semis->salvo();
    accept();
}
