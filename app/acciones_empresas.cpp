// The main window's actions on companies and cities.
#include <QApplication>
#include <QComboBox>

#include "app/acciones.h"
#include "core/ui/frmpedir.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_ciudad_reasigno.h"
#include "masterdata/ui/frm_ciudad_seleccion.h"
#include "masterdata/ui/frm_empresa.h"

namespace {

// The active window is looked up when an action runs; Qt gives null when none of the program's
// windows is active, and the dialog then opens without a parent.
QWidget *duenio() { return QApplication::activeWindow(); }

// Only the name comes back, since the code's out pointer is null; the signature is the one
// modificar_empresa hands over as a callback.
bool pido_empresa(QWidget *padre, QString &nombre)
{
    return Tfrmpedir::pido("Seleccione Empresa", "Empresa:", [](QComboBox *c) { empresa->cargo_combo(c); }, &nombre,
                           nullptr, padre);
}

const RegistroAccion nueva_empresa("nueva_empresa", [] {
    empresa->inicializo();
    TfrmEmpresas f(duenio());
    f.exec();
});

const RegistroAccion modificar_empresa("modificar_empresa", [] {
    modifico_elegido(duenio(), pido_empresa, empresa, &TfrmEmpresas::Cargo_Form);
});

const RegistroAccion nueva_ciudad("nueva_ciudad", [] {
    Ciudades->inicializo();
    Tform_ciudades f(duenio());
    f.exec();
});

const RegistroAccion modificar_ciudad("modificar_ciudad", [] {
    // Declared outside the block so that the code outlives the picker, which is destroyed before
    // the edit form is created.
    int cod = 0;
    {
        TFrm_SeleccionarCiudad s(duenio());
        if (s.exec() != QDialog::Accepted)
            return;
        cod = s.codigo_ciudad();
    }
    if (cod <= 0 || !Ciudades->CargoCiudad(cod))
        return;
    Tform_ciudades f(duenio());
    f.Cargo_form();
    f.exec();
});

const RegistroAccion reasignar_ciudad("reasignar_ciudad", [] {
    Tfrmreasigno_ciudad f(duenio());
    f.exec();
});

const RegistroAccion eliminar_ciudad("eliminar_ciudad", [] {
    // The picker stays alive to the end here, because the question below reads the city and
    // country texts from its combos.
    TFrm_SeleccionarCiudad s(duenio());
    if (s.exec() != QDialog::Accepted)
        return;
    const int cod = s.codigo_ciudad();
    if (cod <= 0)
        return;
    if (!pregunto_eliminar_ciudad(s.cmbCiudad->currentText(), s.cmbPais->currentText()))
        return;
    // Every manifest and CRT naming the city is left without one, then the
    // city goes, in one unit.
    Ciudades->elimino_con_referencias(cod);
});

}  // namespace
