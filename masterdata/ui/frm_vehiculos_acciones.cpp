/*
 * Carries out the create, change and delete actions on vehicles, drivers, owners and package
 * types. The windows work on global objects, so an action clears or loads the object before it
 * opens the window. Records are picked by a visible text, a plate or a name, and deleting turns
 * that text into a code and asks for confirmation first.
 */
#include "masterdata/ui/frm_vehiculos_acciones.h"

#include <QComboBox>

#include "core/mensajes.h"
#include "core/ui/frmpedir.h"
#include "masterdata/bultos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/ui/frm_bulto.h"
#include "masterdata/ui/frm_bulto_seleccionar.h"
#include "masterdata/ui/frm_bulto_tipo.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_propietario.h"
#include "masterdata/ui/frm_semi.h"

namespace acciones_vehiculos {

namespace {

// The delete question: an information box with OK and No.
bool confirmo_eliminar(const QString &texto)
{
    return dialogos().mensaje(TipoMensaje::Informacion, texto, true);
}

// Has the signature elimino expects of its `pido` argument; the null pointer stands where
// pido_semi asks for the code as well.
bool pido_camion(QWidget *duenio, QString &plate)
{
    return Tfrmpedir::pido("Seleccione Camion", "Matricula:", [](QComboBox *c) { camiones->cargo_combo(c); }, &plate,
                           nullptr, duenio);
}

// Hands back the code with the plate, so modificar_semi can load the record without a lookup.
bool pido_semi(QWidget *duenio, QString &plate, int &cod)
{
    return Tfrmpedir::pido("Seleccione Semi/Acoplado", "Matricula:", [](QComboBox *c) { semis->cargo_combo(c); },
                           &plate, &cod, duenio);
}

// The plate only: deleting looks the code up by plate again.
bool pido_matricula_semi(QWidget *duenio, QString &plate)
{
    // The code is dropped so that the function fits elimino's `pido` parameter.
    int cod = 0;
    return pido_semi(duenio, plate, cod);
}

bool pido_chofer(QWidget *duenio, QString &nombre)
{
    return Tfrmpedir::pido("Seleccione Chofer", "Chofer:", [](QComboBox *c) { chofer->cargo_combo(c); }, &nombre,
                           nullptr, duenio);
}

bool pido_propietario(QWidget *duenio, QString &nombre)
{
    return Tfrmpedir::pido("Seleccione Propietario", "Nombre:", [](QComboBox *c) { propietarios->cargo_combo(c); },
                           &nombre, nullptr, duenio);
}

// The package type chosen in the picker, loaded; false (after the message) when
// it cannot be loaded, false without one when nothing was chosen.
bool pido_bulto(QWidget *duenio)
{
    QString cod;
    {
        // The picker lives only in this block: its text is copied out and the dialog destroyed
        // before an error message can appear.
        TfrmBultoSeleccionar s(duenio);
        if (s.exec() != QDialog::Accepted)
            return false;
        cod = s.bultos_cod->currentText();
    }
    // The shared object is cleared before loading, so nothing from an earlier package type is
    // carried into this one.
    bultos->inicializar();
    if (!bultos->cargo(cod)) {
        muestro_error("No se pudo cargar el tipo de bulto");
        return false;
    }
    return true;
}

// Delete: the record picked by name goes, with its references, once the user
// confirms "Seguro desea eliminar el <que> <name>?".
template <typename Datos>
void elimino(QWidget *duenio, bool (*pido)(QWidget *, QString &), Datos *datos, const QString &que)
{
    QString nombre;
    if (!pido(duenio, nombre))
        return;
    // A code of 0 or less means there is nothing to delete, and the action ends without asking.
    const int cod = datos->doy_codigo(nombre);
    if (cod <= 0 || !confirmo_eliminar("Seguro desea eliminar el " + que + " " + nombre + "?"))
        return;
    datos->elimino_con_referencias(cod);
}

}  // namespace

void nuevo_camion(QWidget *duenio)
{
    // Clearing comes before the window, so the entry does not start from the truck used last.
    camiones->inicializo();
    Tfrmcamion f(duenio);
    f.exec();
}

void modificar_camion(QWidget *duenio)
{
    // Trucks, drivers and owners share modifico_elegido, which gets the picker, the global object
    // and the window method that fills the controls.
    modifico_elegido(duenio, pido_camion, camiones, &Tfrmcamion::Cargo_Form);
}

void eliminar_camion(QWidget *duenio)
{
    elimino(duenio, pido_camion, camiones, "Camion");
}

void nuevo_semi(QWidget *duenio)
{
    // cargo_form is not called for a new semi-trailer, so the controls stay as the constructor
    // left them, with no owner or kind chosen by it.
    semis->inicializo();
    TfrmSemi f(duenio);
    f.exec();
}

void modificar_semi(QWidget *duenio)
{
    QString plate;
    int cod = 0;
    if (!pido_semi(duenio, plate, cod))
        return;
    // Loading must succeed before the window is built, since cargo_form shows whatever `semis`
    // holds; a failure ends the action without a message.
    if (cod <= 0 || !semis->cargo(cod))
        return;
    TfrmSemi f(duenio);
    f.cargo_form();
    f.exec();
}

void eliminar_semi(QWidget *duenio)
{
    elimino(duenio, pido_matricula_semi, semis, "Semi");
}

void nuevo_chofer(QWidget *duenio)
{
    chofer->inicializo();
    TfrmChofer f(duenio);
    // Unlike the other new-record actions here, this one also fills the controls from the freshly
    // cleared object.
    f.cargo_form();
    f.exec();
}

void modificar_chofer(QWidget *duenio)
{
    modifico_elegido(duenio, pido_chofer, chofer, &TfrmChofer::cargo_form);
}

void eliminar_chofer(QWidget *duenio)
{
    elimino(duenio, pido_chofer, chofer, "Chofer");
}

void nuevo_propietario(QWidget *duenio)
{
    propietarios->inicializo();
    Tprop f(duenio);
    f.exec();
}

void modificar_propietario(QWidget *duenio)
{
    modifico_elegido(duenio, pido_propietario, propietarios, &Tprop::Cargo_Form);
}

// Does not use elimino: the owner is loaded first, so the question shows the name from the record,
// and the deletion goes through elimino_con_vehiculos.
void eliminar_propietario(QWidget *duenio)
{
    QString nombre;
    if (!pido_propietario(duenio, nombre))
        return;
    const int cod = propietarios->doy_codigo(nombre);
    if (cod <= 0 || !propietarios->cargo(cod))
        return;
    if (!confirmo_eliminar("Seguro desea eliminar el propietario " + propietarios->nombre + "?"))
        return;
    propietarios->elimino_con_vehiculos(cod);
}

void tipBulNuevo(QWidget *duenio)
{
    bultos->inicializar();
    TfrmBulto f(duenio);
    // `alta` tells a new package type from a change and is set before the window runs.
    f.alta = true;
    f.exec();
}

void tipBulModificar(QWidget *duenio)
{
    // On success the chosen type is already in `bultos`, ready for cargo_form.
    if (!pido_bulto(duenio))
        return;
    TfrmBulto f(duenio);
    f.alta = false;
    f.cargo_form();
    f.exec();
}

void tipBulEliminar(QWidget *duenio)
{
    if (!pido_bulto(duenio))
        return;
    // The question comes after loading, so a type that cannot be loaded is reported without
    // asking. The deletion then uses the code of the loaded record.
    if (!pregunto_advertencia("Eliminara el tipo de bulto. ¿Continua?"))
        return;
    if (!bultos->eliminar(bultos->codigo))
        muestro_error("No se pudo eliminar el tipo de bulto.\r" + bultos->ultimo_error());
}

void tiposDeBultos(QWidget *duenio)
{
    // The global `bultos` is neither cleared nor loaded here, and the window's result is ignored.
    TfrmTipoDeBulto f(duenio);
    f.exec();
}

}  // namespace acciones_vehiculos
