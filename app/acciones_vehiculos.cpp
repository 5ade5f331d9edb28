// The main window's actions on trucks, semi-trailers, drivers, owners and
// package types.
#include <QApplication>

#include "app/acciones.h"
#include "masterdata/ui/frm_vehiculos_acciones.h"

namespace {

// Called inside each lambda, so the parent is the window active at that moment; the registrations
// themselves are built during static initialisation, before any window exists.
QWidget *duenio() { return QApplication::activeWindow(); }

using namespace acciones_vehiculos;

// The r_ prefix is needed: an object named nuevo_camion in this unnamed namespace would hide the
// function that the using directive brings in, and the lambda would no longer compile. The quoted
// name carries no prefix.
const RegistroAccion r_nuevo_camion("nuevo_camion", [] { nuevo_camion(duenio()); });
const RegistroAccion r_modificar_camion("modificar_camion", [] { modificar_camion(duenio()); });
const RegistroAccion r_eliminar_camion("eliminar_camion", [] { eliminar_camion(duenio()); });
const RegistroAccion r_nuevo_semi("nuevo_semi", [] { nuevo_semi(duenio()); });
const RegistroAccion r_modificar_semi("modificar_semi", [] { modificar_semi(duenio()); });
const RegistroAccion r_eliminar_semi("eliminar_semi", [] { eliminar_semi(duenio()); });
const RegistroAccion r_nuevo_chofer("nuevo_chofer", [] { nuevo_chofer(duenio()); });
const RegistroAccion r_modificar_chofer("modificar_chofer", [] { modificar_chofer(duenio()); });
const RegistroAccion r_eliminar_chofer("eliminar_chofer", [] { eliminar_chofer(duenio()); });
const RegistroAccion r_nuevo_propietario("nuevo_propietario", [] { nuevo_propietario(duenio()); });
const RegistroAccion r_modificar_propietario("modificar_propietario", [] { modificar_propietario(duenio()); });
const RegistroAccion r_eliminar_propietario("eliminar_propietario", [] { eliminar_propietario(duenio()); });
const RegistroAccion r_tipBulNuevo("tipBulNuevo", [] { tipBulNuevo(duenio()); });
const RegistroAccion r_tipBulModificar("tipBulModificar", [] { tipBulModificar(duenio()); });
const RegistroAccion r_tipBulEliminar("tipBulEliminar", [] { tipBulEliminar(duenio()); });
// Like the entries above, this object is never mentioned again; its constructor's side effect is
// its whole use, so it must not be removed as unused.
const RegistroAccion r_tiposDeBultos("tiposDeBultos", [] { tiposDeBultos(duenio()); });

}  // namespace
