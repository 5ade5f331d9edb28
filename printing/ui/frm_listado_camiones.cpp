/*
 * Supplies the columns, filters and search of a truck listing whose window and list come from
 * VentanaListado. The constructor adds the plate and owner filters; Buscar reads them and fills
 * the inherited list.
 */
#include "printing/ui/frm_listado_camiones.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "masterdata/camiones.h"
#include "masterdata/propietarios.h"

TfrmListadoCamiones::TfrmListadoCamiones(QWidget *parent)
    : VentanaListado(parent, "FormListadoCamiones", "Listado de Camiones",
                     {{"Matricula"},
                      {"Propietario"},
                      {"Marca"},
                      {"Modelo"},
                      {"Año"},
                      {"Chassis"},
                      {"Acoplado"},
                      {"Chofer"},
                      {"Arrastre", 100, Qt::AlignRight},
                      {"Capacidad de Carga", 100, Qt::AlignRight},
                      {"Volumen de Carga", 100, Qt::AlignRight},
                      {"Numero de Seguro"},
                      {"Vencimiento de Seguro", 100, Qt::AlignLeft, true}})
{
    txtMatriculaCamion = edit_mayusculas(this, "txtMatriculaCamion");
    // The :: is needed: inside the class, lista is the inherited list widget and hides the
    // function of that name.
    cmbPropCamiones = ::lista(this, "cmbPropCamiones");
    filtros->addLayout(formulario({{"Matricula:", txtMatriculaCamion}, {"Propietario:", cmbPropCamiones}}));
    if (propietarios)
        lleno_combo(cmbPropCamiones, propietarios->opciones());
    ordeno_combo(cmbPropCamiones);
}

void TfrmListadoCamiones::Buscar()
{
    CursorEspera c;
    // The owner goes into the search as the text shown in the combo, not as a code. Unlike
    // propietarios above, camiones is used without a test and must exist by now.
    lleno_lista_con_codigos(lista, camiones->filas_por_propietario(cmbPropCamiones->currentText(),
                                                                   txtMatriculaCamion->text()));
}
