// The main window's actions on clients, own customs offices and representatives.
#include <QApplication>
#include <QComboBox>

#include "app/acciones.h"
#include "core/mensajes.h"
#include "core/ui/frmpedir.h"
#include "masterdata/aduanas.h"
#include "masterdata/clientes.h"
#include "masterdata/representante.h"
#include "masterdata/ui/frm_aduana.h"
#include "masterdata/ui/frm_aduana_sel.h"
#include "masterdata/ui/frm_cliente.h"
#include "masterdata/ui/frm_representante.h"
#include "masterdata/ui/frm_representante_sel.h"

namespace {

QWidget *duenio() { return QApplication::activeWindow(); }

// The delete question: an information box with OK and No.
bool pregunto_eliminar(const QString &texto) { return dialogos().mensaje(TipoMensaje::Informacion, texto, true); }

// ---- clients ----

const RegistroAccion nuevo_cliente("nuevo_cliente", [] {
    clientes->inicializo();
    Tfrmcliente f(duenio());
    f.exec();
});

const RegistroAccion modificar_cliente("modificar_cliente", [] {
    int cod = 0;
    if (!Tfrmpedir::pido("Seleccione Cliente", "Cliente:", [](QComboBox *c) { clientes->cargo_combo(c, true); },
                         nullptr, &cod, duenio()))
        return;
    if (!clientes->cargo_por_id(cod, true)) {
        muestro_error("No se pudo cargar el cliente");
        return;
    }
    Tfrmcliente f(duenio());
    f.cargo_form();
    f.exec();
});

const RegistroAccion eliminar_cliente("eliminar_cliente", [] {
    QString nombre;
    if (!Tfrmpedir::pido("Seleccione Cliente", "Cliente:", [](QComboBox *c) { clientes->cargo_combo(c, true); },
                         &nombre, nullptr, duenio()))
        return;
    const int cod = clientes->doy_codigo(nombre);
    if (cod <= 0)
        return;
    const QString motivo = clientes->motivo_no_eliminar(cod);
    if (!motivo.isEmpty()) {
        muestro_error(motivo);
        return;
    }
    if (!pregunto_advertencia("Seguro desea eliminar el Cliente " + nombre + "?"))
        return;
    // The client goes, and no CRT keeps it as sender, consignee or transit
    // consignee, in one unit.
    clientes->elimino_con_referencias(cod);
});

// ---- own customs offices ----

const RegistroAccion nueva_zezezi("Nueva_zezezi", [] {
    Tfrm_Zezezis f(duenio());
    aduanas->inicializo();
    f.exec();
});

// The own office chosen in the picker; 0 when nothing was chosen or the
// name belongs to an office of the customs authority.
int elijo_aduana_propia()
{
    Tfrm_seladuana s(duenio());
    if (s.exec() != QDialog::Accepted)
        return 0;
    const int cod = aduanas->Doy_Codigo_Por_Nombre_y_Pais(s.nombre_aduana(), s.codigo_pais());
    return cod < 0 ? cod : 0;
}

const RegistroAccion modificar_zezezi("Modificar_zezezi", [] {
    const int cod = elijo_aduana_propia();
    if (cod == 0 || !aduanas->Cargo(cod))
        return;
    Tfrm_Zezezis f(duenio());
    f.Cargo_Form();
    f.exec();
});

const RegistroAccion eliminar_zezezi("Eliminar_zezezi", [] {
    const int cod = elijo_aduana_propia();
    if (cod == 0 || !pregunto_eliminar("Seguro desea eliminar la Zezezi?"))
        return;
    aduanas->eliminar(cod);
});

// ---- representatives ----

const RegistroAccion nuevo_representante("nuevo_representante", [] {
    representante->inicializo();
    TfrmRepresentante f(duenio());
    f.exec();
});

// The representative chosen in the picker ("" when none).
QString elijo_representante()
{
    TFormSelRep s(duenio());
    return s.exec() == QDialog::Accepted ? s.nombre_elegido() : QString();
}

const RegistroAccion modificar_representante("modificar_representante", [] {
    const QString nombre = elijo_representante();
    if (nombre.isEmpty() || !representante->cargo(representante->doy_codigo(nombre)))
        return;
    TfrmRepresentante f(duenio());
    f.cargo_form();
    f.exec();
});

const RegistroAccion eliminar_representante("eliminar_representante", [] {
    const QString nombre = elijo_representante();
    if (nombre.isEmpty())
        return;
    const int cod = representante->doy_codigo(nombre);
    if (pregunto_eliminar("Seguro desea eliminar al Representante " + nombre + "?"))
        representante->elimino(cod);
});

}  // namespace
