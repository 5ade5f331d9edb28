#include "masterdata/ui/frm_semi.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/ui/frm_vehiculos_campos.h"
#include "masterdata/vehiculos_comun.h"

int digitos_iniciales(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && i < 9 && t[i].isDigit())
        ++i;
    return t.left(i).toInt();
}

TfrmSemi::TfrmSemi(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmSemi");
    setWindowTitle("Semis - Acoplados");
    const DescripcionTabla &d = semis_t::tabla();
    creo_campos_vehiculo(this, d, d.largo("modelo"));
    btnNuevoPropietario = boton_nuevo(this, "btnNuevoPropietario", "Nuevo propietario");
    tipo = combo_lista(this, "tipo");
    tipo->addItems({semis_t::nombre_tipo(0), semis_t::nombre_tipo(1)});
    tipo->setCurrentIndex(-1);
    creo_capacidades(this);

    auto *form = new QFormLayout;
    filas_vehiculo(form, this);
    form->addRow("Tipo:", tipo);
    filas_capacidad(form, this);
    auto *botones = botones_aceptar_cancelar(this, btnAceptar, "btnAceptar", btnCancelar, "btnCancelar");
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmSemi::okClick);
    connect(btnNuevoPropietario, &QToolButton::clicked, this, &TfrmSemi::nuevo_propietario);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);
    setMinimumWidth(420);  // room for the owner names in the lists

    propietarios->cargo_combo(propietario);
    ordeno_combo(propietario);
}

void TfrmSemi::cargo_form()
{
    muestro_vehiculo(this, *semis);
    tipo->setCurrentIndex(semis->tipo >= 0 && semis->tipo < tipo->count() ? semis->tipo : -1);
}

QList<ChequeoVentana> TfrmSemi::chequeos()
{
    return QList<ChequeoVentana>{
        {[this] { return matricula->text().isEmpty(); }, "Matricula invalida", matricula},
        {[this] { return propietario->currentIndex() < 0; }, "Seleccione un Propietario", propietario},
        {[this] { return !semis_t::verifica_matricula(matricula->text()); }, "Matricula invalida", matricula},
        {[this] { return semis->existe(semis->id(), matricula->text()); }, "La Matricula ya existe, verifique",
         matricula},
    } + chequeos_capacidad(this);
}

void TfrmSemi::okClick()
{
    if (!corro_chequeos(chequeos()))
        return;
    leo_vehiculo(this, *semis);
    semis->tipo = tipo->currentIndex();
    semis->ano = digitos_iniciales(ano->text());
    semis->salvo();
    accept();
}

void TfrmSemi::nuevo_propietario()
{
    alta_propietario(this);
}
