// The main window's actions on the master data: companies and cities, clients,
// own customs offices, representatives, trucks, semi-trailers, drivers, owners
// and package types.
#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "core/mensajes.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/aduanas.h"
#include "masterdata/bultos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"
#include "masterdata/representante.h"
#include "masterdata/semis.h"
#include "masterdata/ui/frm_aduana.h"
#include "masterdata/ui/frm_aduana_sel.h"
#include "masterdata/ui/frm_bulto.h"
#include "masterdata/ui/frm_bulto_seleccionar.h"
#include "masterdata/ui/frm_bulto_tipo.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_ciudad_reasigno.h"
#include "masterdata/ui/frm_ciudad_seleccion.h"
#include "masterdata/ui/frm_cliente.h"
#include "masterdata/ui/frm_empresa.h"
#include "masterdata/ui/frm_propietario.h"
#include "masterdata/ui/frm_representante.h"
#include "masterdata/ui/frm_representante_sel.h"
#include "masterdata/ui/frm_semi.h"

namespace {

// ---- companies and cities ----

void aviso_empresa()
{
    // Reads the name and code from the shared `empresa`, so it must be called only after the
    // window has reported success and before anything else reloads that object.
    aviso_grabado(QString("Se grabó la empresa %1 (código %2).").arg(empresa->nombre).arg(empresa->id()));
}

// Master-data actions share one pattern: `nuevo`, `modifico` and `elimino` receive the steps that
// differ by entity, such as how to choose, load or ask, and work on one shared object per entity.
// Their result matters only where a saved notice follows.
const RegistroAccion nueva_empresa("nueva_empresa", [] {
    if (nuevo<TfrmEmpresas>([] { empresa->inicializo(); }))
        aviso_empresa();
});

const RegistroAccion modificar_empresa("modificar_empresa", [] {
    // The choice passes through two lambdas: one fills the combo with the company names, the other
    // turns the chosen name into a code. `cargo_de(empresa)` supplies the loading step.
    if (modifico<TfrmEmpresas>(por_nombre(
                                   "Seleccione Empresa",
                                   "Empresa:", [](QComboBox *c) { lleno_combo(c, empresa->opciones()); },
                                   [](const QString &n) { return empresa->doy_codigo(n); }),
                               cargo_de(empresa), &TfrmEmpresas::Cargo_Form))
        aviso_empresa();
});

// The city chosen in the city picker, with its country.
std::optional<Elegido> elijo_ciudad()
{
    TFrm_SeleccionarCiudad s(duenio());
    if (s.exec() != QDialog::Accepted)
        return std::nullopt;
    // A code of 0 or less counts as no choice, the same as cancelling.
    const int cod = s.codigo_ciudad();
    if (cod <= 0)
        return std::nullopt;
    // The country travels as the context of the choice, and `eliminar_ciudad` shows it in its
    // question beside the city name.
    return Elegido{cod, s.cmbCiudad->currentText(), s.cmbPais->currentText()};
}

const RegistroAccion nueva_ciudad("nueva_ciudad", [] { nuevo<Tform_ciudades>([] { Ciudades->inicializo(); }); });

const RegistroAccion modificar_ciudad("modificar_ciudad", [] {
    // The picker already gives the code, so the city is loaded by it and no lookup by name is
    // needed.
    modifico<Tform_ciudades>(
        elijo_ciudad, [](const Elegido &e) { return Ciudades->CargoCiudad(e.codigo); }, &Tform_ciudades::Cargo_form);
});

const RegistroAccion eliminar_ciudad("eliminar_ciudad", [] {
    // Every manifest and CRT naming the city is left without one, then the
    // city goes, in one unit.
    elimino("eliminar_ciudad", elijo_ciudad,
            [](const Elegido &e) { return pregunto_eliminar_ciudad(e.nombre, e.contexto); });
});

const RegistroAccion reasignar_ciudad("reasignar_ciudad", [] {
    Tfrmreasigno_ciudad f(duenio());
    f.exec();
});

// ---- clients ----

void aviso_cliente()
{
    aviso_grabado(QString("Se grabó el cliente %1 (código %2).").arg(clientes->Nombre).arg(clientes->Codigo));
}

const RegistroAccion nuevo_cliente("nuevo_cliente", [] {
    if (nuevo<Tfrmcliente>([] { clientes->inicializo(); }))
        aviso_cliente();
});

// Shared by the modify and delete pickers, so both offer the same list of clients.
void llenar_clientes(QComboBox *c) { lleno_combo(c, clientes->opciones(true)); }

const RegistroAccion modificar_cliente("modificar_cliente", [] {
    // Takes the code from the chosen item, while `eliminar_cliente` resolves it from the name. The
    // notice appears only when `modifico` returns true.
    if (modifico<Tfrmcliente>(
            por_item("Seleccione Cliente", "Cliente:", llenar_clientes),
            [](const Elegido &e) {
                // The loader reports its own failure and then returns false, so the user learns
                // why the window does not follow.
                if (clientes->cargo_por_id(e.codigo, true))
                    return true;
                muestro_error("No se pudo cargar el cliente");
                return false;
            },
            &Tfrmcliente::cargo_form))
        aviso_cliente();
});

const RegistroAccion eliminar_cliente("eliminar_cliente", [] {
    // The client goes, and no CRT keeps it as sender, consignee or transit
    // consignee, in one unit; a client with invoicing documents stays.
    elimino("eliminar_cliente",
            por_nombre("Seleccione Cliente", "Cliente:", llenar_clientes,
                       [](const QString &n) { return clientes->doy_codigo(n); }),
            [](const Elegido &e) {
                return pregunto_advertencia("Seguro desea eliminar el Cliente " + e.nombre + "?");
            });
});

// ---- own customs offices ----

const RegistroAccion nueva_zezezi("Nueva_zezezi", [] { nuevo<Tfrm_Zezezis>([] { aduanas->inicializo(); }); });

// The own office chosen in the picker (own offices have codes below 0);
// nothing when none was chosen or the name belongs to an office of the
// customs authority.
std::optional<Elegido> elijo_aduana_propia()
{
    Tfrm_seladuana s(duenio());
    if (s.exec() != QDialog::Accepted)
        return std::nullopt;
    // The name is looked up together with the country, and the sign of the code decides: -3 is
    // accepted, while 0 or 12 gives nothing. Both the modify and delete actions depend on this
    // test to stay off the authority's offices.
    const int cod = aduanas->Doy_Codigo_Por_Nombre_y_Pais(s.nombre_aduana(), s.codigo_pais());
    if (cod >= 0)
        return std::nullopt;
    return Elegido{cod, s.nombre_aduana()};
}

const RegistroAccion modificar_zezezi("Modificar_zezezi", [] {
    // Only negative codes reach this loader, since `elijo_aduana_propia` filters out the others.
    modifico<Tfrm_Zezezis>(
        elijo_aduana_propia, [](const Elegido &e) { return aduanas->Cargo(e.codigo); }, &Tfrm_Zezezis::Cargo_Form);
});

const RegistroAccion eliminar_zezezi("Eliminar_zezezi", [] {
    elimino("Eliminar_zezezi", elijo_aduana_propia,
            [](const Elegido &) { return pregunto_eliminar("Seguro desea eliminar la Zezezi?"); });
});

// ---- representatives ----

const RegistroAccion nuevo_representante("nuevo_representante",
                                         [] { nuevo<TfrmRepresentante>([] { representante->inicializo(); }); });

// The representative chosen in the picker.
std::optional<Elegido> elijo_representante()
{
    TFormSelRep s(duenio());
    // Cancelling is turned into an empty name, so the single test below covers both a closed
    // picker and an accepted one with nothing selected.
    const QString nombre = s.exec() == QDialog::Accepted ? s.nombre_elegido() : QString();
    if (nombre.isEmpty())
        return std::nullopt;
    // The picker yields a name only, so the code is looked up here for the loading step to use.
    return Elegido{representante->doy_codigo(nombre), nombre};
}

const RegistroAccion modificar_representante("modificar_representante", [] {
    modifico<TfrmRepresentante>(
        elijo_representante, [](const Elegido &e) { return representante->cargo(e.codigo); },
        &TfrmRepresentante::cargo_form);
});

const RegistroAccion eliminar_representante("eliminar_representante", [] {
    elimino("eliminar_representante", elijo_representante, pregunta("Seguro desea eliminar al Representante "));
});

// ---- trucks, semi-trailers, drivers, owners ----

Elijo elijo_camion() { return por_nombre("Seleccione Camion", "Matricula:", camiones); }
// Returns a picker to be run later, not a choice. That is why callers write `elijo_chofer()` with
// parentheses, whereas `elijo_ciudad` is itself the picker and is passed by name.
Elijo elijo_chofer()
{
    // Drivers are listed by `nombres()` and found again through `doy_codigo`, so the text shown in
    // the combo must be one that lookup accepts.
    return por_nombre(
        "Seleccione Chofer", "Chofer:", [](QComboBox *c) { lleno_combo(c, chofer->nombres()); },
        [](const QString &n) { return chofer->doy_codigo(n); });
}
// This form of `por_nombre` takes the shared object itself in place of the two lambdas used for
// drivers.
Elijo elijo_propietario() { return por_nombre("Seleccione Propietario", "Nombre:", propietarios); }

const RegistroAccion nuevo_camion("nuevo_camion", [] { nuevo<Tfrmcamion>([] { camiones->inicializo(); }); });

const RegistroAccion modificar_camion("modificar_camion", [] {
    // Modify and delete both build their picker with `elijo_camion()`, so a change to its list or
    // lookup affects the two actions.
    modifico<Tfrmcamion>(elijo_camion(), cargo_de(camiones), &Tfrmcamion::Cargo_Form);
});

const RegistroAccion eliminar_camion("eliminar_camion", [] {
    elimino("eliminar_camion", elijo_camion(), pregunta("Seguro desea eliminar el Camion "));
});

const RegistroAccion nuevo_semi("nuevo_semi", [] { nuevo<TfrmSemi>([] { semis->inicializo(); }); });

const RegistroAccion modificar_semi("modificar_semi", [] {
    // The semi-trailer of the chosen item's code.
    modifico<TfrmSemi>(por_item("Seleccione Semi/Acoplado",
                                "Matricula:", [](QComboBox *c) { lleno_combo(c, semis->opciones()); }),
                       cargo_de(semis), &TfrmSemi::cargo_form);
});

const RegistroAccion eliminar_semi("eliminar_semi", [] {
    // The plate only: deleting looks the code up by plate again.
    elimino("eliminar_semi", por_nombre("Seleccione Semi/Acoplado", "Matricula:", semis),
            pregunta("Seguro desea eliminar el Semi "));
});

// The only creation here that also passes a form-loading method, so a new driver's window goes
// through `cargo_form` just as a modified one does.
const RegistroAccion nuevo_chofer("nuevo_chofer",
                                  [] { nuevo<TfrmChofer>([] { chofer->inicializo(); }, &TfrmChofer::cargo_form); });

const RegistroAccion modificar_chofer("modificar_chofer", [] {
    modifico<TfrmChofer>(elijo_chofer(), cargo_de(chofer), &TfrmChofer::cargo_form);
});

const RegistroAccion eliminar_chofer("eliminar_chofer", [] {
    elimino("eliminar_chofer", elijo_chofer(), pregunta("Seguro desea eliminar el Chofer "));
});

const RegistroAccion nuevo_propietario("nuevo_propietario", [] { nuevo<Tprop>([] { propietarios->inicializo(); }); });

const RegistroAccion modificar_propietario("modificar_propietario", [] {
    modifico<Tprop>(elijo_propietario(), cargo_de(propietarios), &Tprop::Cargo_Form);
});

const RegistroAccion eliminar_propietario("eliminar_propietario", [] {
    // The owner goes and its vehicles keep no owner; the question names it as stored.
    elimino("eliminar_propietario", elijo_propietario(), [](const Elegido &e) {
        // Loading comes first because the question takes the name from `propietarios`, not from
        // the picker. If the load fails, the `&&` stops there: no question is asked and the answer
        // is false.
        return propietarios->cargo(e.codigo) &&
               pregunto_eliminar("Seguro desea eliminar el propietario " + propietarios->nombre + "?");
    });
});

// ---- package types ----

// The package type chosen in its picker, loaded, by its text code; nothing
// (after the message) when it cannot be loaded, nothing without one when none
// was chosen.
std::optional<Elegido> elijo_bulto()
{
    // Declared outside the inner block so that the code outlives the picker, which is destroyed
    // before the load and its possible error message.
    QString cod;
    {
        TfrmBultoSeleccionar s(duenio());
        if (s.exec() != QDialog::Accepted)
            return std::nullopt;
        cod = s.bultos_cod->currentText();
    }
    // The shared object is reset before loading, so values of a previously used package type are
    // not left over from before this call.
    bultos->inicializar();
    if (!bultos->cargo(cod)) {
        muestro_error("No se pudo cargar el tipo de bulto");
        return std::nullopt;
    }
    // Package types are identified by text, so the numeric code is a fixed 0 and the real key
    // travels as the name. Code that receives this choice must not read the 0 as an identifier.
    return Elegido{0, cod};
}

// Stands in for the loading step of `modifico`: `elijo_bulto` has already loaded `bultos` by the
// time a choice exists, so there is nothing left to do or to fail.
bool cargado(const Elegido &) { return true; }

const RegistroAccion tipBulNuevo("tipBulNuevo", [] { nuevo<TfrmBulto>([] { bultos->inicializar(); }); });

// Relies on the object that `elijo_bulto` left loaded, so nothing may reset `bultos` between the
// choice and `cargo_form`.
const RegistroAccion tipBulModificar("tipBulModificar",
                                     [] { modifico<TfrmBulto>(elijo_bulto, cargado, &TfrmBulto::cargo_form); });

const RegistroAccion tipBulEliminar("tipBulEliminar", [] {
    // Choosing also loads here, so a type that cannot be loaded gives its message and yields no
    // choice to delete.
    elimino("tipBulEliminar", elijo_bulto,
            [](const Elegido &) { return pregunto_advertencia("Eliminara el tipo de bulto. ¿Continua?"); });
});

const RegistroAccion tiposDeBultos("tiposDeBultos", [] {
    TfrmTipoDeBulto f(duenio());
    f.exec();
});

}  // namespace
