/*
 * Offers the consolidations that `c` lists in one combo and has OK check that one is chosen. The
 * caller then reads codigo().
 */
#include "documents/ui/frm_sel_consolidados.h"

#include <QComboBox>
#include <QPushButton>

#include "core/combos.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/consolidado.h"

TfrmSelConsolidados::TfrmSelConsolidados(Consolidado_t &c, QWidget *parent) : QDialog(parent)
{
    setObjectName("frmSelConsolidados");
    setWindowTitle("Seleccion de Consolidado");
    consolidados = lista(this, "consolidados");
    // `c` is used during construction and not kept, so it need not outlive the dialog.
    lleno_combo(consolidados, c.opciones());
    coloco_formulario(this, formulario({{"Consolidado:", consolidados}}), btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        acepto(this, {.chequeos = {{[this] { return consolidados->currentIndex() < 0; }, "Seleccione un Consolidado",
                                    consolidados}}});
    });
}

int TfrmSelConsolidados::codigo() const
{
    // Without a selection the index is -1, so doy_codigo_combo is asked about a real row or not at
    // all.
    return consolidados->currentIndex() < 0 ? 0 : doy_codigo_combo(consolidados);
}
