/*
 * Adds an owner and a plate filter to the common listing window and fills its list with the
 * semi-trailers that match. The base class receives the title and columns, and supplies the filter
 * layout and the list used here.
 */
#include "printing/ui/frm_listado_semis.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"

TfrmListadoSemis::TfrmListadoSemis(QWidget *parent)
    : VentanaListado(parent, "FormListadoSemis", "Listado de Semis",
                     {{"Matricula"},
                      {"Propietario"},
                      {"Marca"},
                      {"Modelo"},
                      {"Año"},
                      {"Chassis"},
                      {"Tipo"},
                      {"Arrastre", 100, Qt::AlignRight},
                      {"Capacidad de Carga", 100, Qt::AlignRight},
                      {"Volumen de Carga", 100, Qt::AlignRight}})
{
    cmbPropSemis = ::lista(this, "cmbPropSemis");
    txtMatriculaSemi = edit_mayusculas(this, "txtMatriculaSemi");
    filtros->addLayout(formulario({{"Propietario:", cmbPropSemis}, {"Matricula:", txtMatriculaSemi}}));
    // Without an owner store the window still opens, with no names loaded into the combo.
    if (propietarios)
        lleno_combo(cmbPropSemis, propietarios->opciones());
}

void TfrmListadoSemis::Buscar()
{
    CursorEspera c;
    // The owner is passed by name, not by code, together with the plate text.
    lleno_lista_con_codigos(lista, semis->filas_por_propietario(cmbPropSemis->currentText(), txtMatriculaSemi->text()));
}
