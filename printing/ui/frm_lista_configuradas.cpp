/*
 * Shows the template assignments in a read-only list. The constructor leaves it empty; cargo_form
 * reads the rows, so it has to be called to show anything and may be called again to refresh.
 */
#include "printing/ui/frm_lista_configuradas.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ui/creo_control.h"
#include "core/ui/lleno_controles.h"
#include "printing/plantilla_impresion.h"

TfrmListaConfiguradas::TfrmListaConfiguradas(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmListaConfiguradas");
    setWindowTitle("Lista de Configuradas");
    lstPlantillas = creo_control<QTreeWidget>(this, "lstPlantillas");
    lstPlantillas->setRootIsDecorated(false);
    lstPlantillas->setHeaderLabels({"Empresa", "Pais", "Documento"});
    lstPlantillas->setColumnWidth(0, 200);
    lstPlantillas->setColumnWidth(1, 150);
    lstPlantillas->setColumnWidth(2, 120);
    lstPlantillas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lstPlantillas);
    resize(520, 400);
}

void TfrmListaConfiguradas::cargo_form()
{
    // clear() removes the rows but keeps the headers. PlantillaImpresion must already exist here.
    lstPlantillas->clear();
    lleno_lista(lstPlantillas, PlantillaImpresion->filas_configuradas());
}
