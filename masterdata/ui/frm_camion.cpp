#include "masterdata/ui/frm_camion.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_semi.h"
#include "masterdata/ui/frm_vehiculos_campos.h"
#include "masterdata/vehiculos_comun.h"

Tfrmcamion::Tfrmcamion(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmcamion");
    setWindowTitle("Camion");
    const DescripcionTabla &d = camiones_t::tabla();
    creo_campos_vehiculo(this, d, 20);
    semi = combo_lista(this, "semi");
    chofer = combo_lista(this, "chofer");
    btnNuevoPropietario = boton_nuevo(this, "btnNuevoPropietario", "Nuevo propietario");
    btnNuevoSemi = boton_nuevo(this, "btnNuevoSemi", "Nuevo semi/acoplado");
    btnNuevoChofer = boton_nuevo(this, "btnNuevoChofer", "Nuevo chofer");
    creo_capacidades(this);
    nroSeguro = edit_simple(this, "nroSeguro", d.largo("nro_seguro"));
    vencimientoSeguro = edit_simple(this, "vencimientoSeguro");
    vencimientoSeguro->setInputMask("99/99/9999;_");

    auto *form = new QFormLayout;
    filas_vehiculo(form, this);
    form->addRow("Semi/Acoplado:", con_boton(semi, btnNuevoSemi));
    form->addRow("Chofer:", con_boton(chofer, btnNuevoChofer));
    filas_capacidad(form, this);
    form->addRow("Nro. Seguro:", nroSeguro);
    form->addRow("Vencimiento:", vencimientoSeguro);
    auto *botones = botones_aceptar_cancelar(this, btnAceptar, "btnAceptar", btnCancelar, "btnCancelar");
    connect(btnAceptar, &QPushButton::clicked, this, &Tfrmcamion::okClick);
    connect(btnNuevoPropietario, &QToolButton::clicked, this, &Tfrmcamion::nuevo_propietario);
    connect(btnNuevoSemi, &QToolButton::clicked, this, &Tfrmcamion::nuevo_semi);
    connect(btnNuevoChofer, &QToolButton::clicked, this, &Tfrmcamion::nuevo_chofer);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botones);
    setMinimumWidth(420);  // room for the owner names in the lists

    propietarios->cargo_combo(propietario);
    ordeno_combo(propietario);
    lleno_choferes();
    lleno_semis();
}

// The lists keep their leading empty item when filled again, so "none" can
// always be chosen.
void Tfrmcamion::lleno_choferes()
{
    ::chofer->cargo_combo(chofer);
    chofer->insertItem(0, QString());
    chofer->setCurrentIndex(-1);
}

void Tfrmcamion::lleno_semis()
{
    semis->cargo_combo(semi);
    semi->insertItem(0, QString());
    ordeno_combo(semi);
    semi->setCurrentIndex(-1);
}

void Tfrmcamion::Cargo_Form()
{
    muestro_vehiculo(this, *camiones);
    chofer->setCurrentIndex(chofer->findText(::chofer->doy_nombre(camiones->chofer), Qt::MatchExactly));
    semi->setCurrentIndex(semi->findText(semis->doy_matricula(camiones->acoplado), Qt::MatchExactly));
    nroSeguro->setText(camiones->nroSeguro);
    vencimientoSeguro->setText(fecha_a_pantalla(camiones->vencimientoSeguro));
}

QList<ChequeoVentana> Tfrmcamion::chequeos()
{
    return QList<ChequeoVentana>{
        {[this] { return matricula->text().isEmpty(); }, "Debe digitar Matricula del Tractor", matricula},
        // A plate that is not only digits and capitals: an existing truck may
        // take the normalised plate; a new one may go on with it as typed.
        {[this] {
             if (es_alfanumerico(matricula->text()))
                 return false;
             if (camiones->id() != 0) {
                 if (pregunto_error("Formato de Matricula no valido. Desea Cambiar a Valido?"))
                     matricula->setText(normalizo_matricula(matricula->text()));
                 return false;
             }
             return !pregunto_error("Formato de Matricula ingresada no valido. Continua igualmente?");
         },
         QString(), matricula},
        {[this] { return propietario->currentIndex() < 0; }, "Debe seleccionar Propietario del Tractor",
         propietario},
        {[this] {
             bool ok = false;
             ano->text().toInt(&ok);
             return !ok;
         },
         "ingrese un año valido", ano},
        {[this] { return camiones->matricula_existe(matricula->text(), camiones->id()); }, "Matricula ya existe",
         matricula},
        {[this] {
             bool ok = true;
             vencimiento_ = leo_fecha_pantalla(vencimientoSeguro->text(), &ok);
             return !ok;
         },
         "Fecha de vencimiento invalida", vencimientoSeguro},
    } + chequeos_capacidad(this);
}

void Tfrmcamion::okClick()
{
    if (!corro_chequeos(chequeos()))
        return;
    leo_vehiculo(this, *camiones);
    camiones->ano = ano->text().toInt();
    camiones->acoplado = semis->doy_codigo(semi->currentText());
    camiones->chofer = ::chofer->doy_codigo(chofer->currentText());
    camiones->nroSeguro = nroSeguro->text();
    camiones->vencimientoSeguro = vencimiento_;
    camiones->salvo();
    accept();
}

void Tfrmcamion::nuevo_propietario()
{
    alta_propietario(this);
}

void Tfrmcamion::nuevo_chofer()
{
    ::chofer->inicializo();
    TfrmChofer w(this);
    w.cargo_form();
    if (w.exec() != QDialog::Accepted)
        return;
    lleno_choferes();
    chofer->setCurrentIndex(chofer->findText(::chofer->nombre, Qt::MatchExactly));
}

void Tfrmcamion::nuevo_semi()
{
    semis->inicializo();
    TfrmSemi w(this);
    w.cargo_form();
    if (w.exec() != QDialog::Accepted)
        return;
    lleno_semis();
    semi->setCurrentIndex(semi->findText(semis->matricula, Qt::MatchExactly));
}
