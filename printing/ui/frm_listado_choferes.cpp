/*
 * Supplies the columns and two filters of a driver listing; Buscar passes both texts to the query
 * and fills the list inherited from VentanaListado.
 */
#include "printing/ui/frm_listado_choferes.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "core/ui/controles.h"
#include "masterdata/chofer.h"

TfrmListadoChoferes::TfrmListadoChoferes(QWidget *parent)
    : VentanaListado(
          parent, "FormListadoChoferes", "Listado de Choferes",
          {{"Nombre"}, {"Dirección"}, {"País"}, {"Tipo de Documento"}, {"Número de Documento"}, {"Telefono"}})
{
    txtNombre = edit_mayusculas(this, "txtNombre");
    txtDocumento = edit_mayusculas(this, "txtDocumento");
    filtros->addLayout(formulario({{"Nombre:", txtNombre}, {"Documento:", txtDocumento}}));
}

void TfrmListadoChoferes::Buscar()
{
    CursorEspera c;
    // The texts go as typed, empty ones included; chofer must exist before a search.
    lleno_lista_con_codigos(lista, chofer->filas_por_nombre_documento(txtNombre->text(), txtDocumento->text()));
}
