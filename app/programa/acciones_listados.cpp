// The main window's listings: documents and master data listed and handed to
// a spreadsheet, and the master-data XML export.
#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "printing/celdas.h"
#include "printing/ui/frm_expo_datos_doveziruv.h"
#include "printing/ui/frm_exportar.h"
#include "printing/ui/frm_listado_camiones.h"
#include "printing/ui/frm_listado_choferes.h"
#include "printing/ui/frm_listado_crts.h"
#include "printing/ui/frm_listado_mercaderia_por_tractor.h"
#include "printing/ui/frm_listado_miccrt.h"
#include "printing/ui/frm_listado_mics.h"
#include "printing/ui/frm_listado_semis.h"
#include "printing/ui/frm_select_salida_planilla.h"

#include <QCheckBox>

namespace {

// The spreadsheet program, asked when both are installed and no stored
// choice names one.
std::optional<QPair<int, bool>> elijo_programa()
{
    TfrmSelectSalidaPlanilla f(duenio());
    // Cancelling gives an empty optional, which the caller can tell apart from a choice; otherwise
    // the pair carries the program and whether the box was ticked.
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return QPair<int, bool>(f.elegido(), f.chkSiempre->isChecked());
}

// Opens any listing window that can be built from its owner alone. The static hook in TCeldas is
// set before the window exists, so an export started from the window finds it in place.
template <class Ventana>
void abro()
{
    TCeldas::elijo_programa = elijo_programa;
    Ventana f(duenio());
    f.exec();
}

// Each instantiation of `abro` is a plain function without arguments, so it serves directly as the
// action.
const RegistroAccion listado("listado", abro<TfrmListadoMics>);
const RegistroAccion listadocrt("listadocrt", abro<TfrmListadoCrts>);
const RegistroAccion listaCamiones("listaCamiones", abro<TfrmListadoCamiones>);
const RegistroAccion listaSemis("listaSemis", abro<TfrmListadoSemis>);
const RegistroAccion listaChoferes("listaChoferes", abro<TfrmListadoChoferes>);
const RegistroAccion mercaderia("listado_mercaderiaPorTractor", abro<TfrmListadoMercaderiaPorTractor>);
const RegistroAccion menu_mic_crt("menu_mic_crt", abro<TfrmListadoMICCRT>);
const RegistroAccion exportarDatos("exportarDatosDoveziruv", abro<TfrmExpoDatosDoveziruv>);

// Does not go through `abro`, because `cargo_form` must run between construction and `exec`.
const RegistroAccion mic_exportar("mic_exportar", [] {
    TformExportar f(duenio());
    f.cargo_form();
    f.exec();
});

}  // namespace
