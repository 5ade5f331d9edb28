/*
 * Edits the operator that Op points to. The constructor fills the lists, cargo_form() shows the
 * operator's current values and okClick() checks the controls and copies them back. Op has to be
 * set before either of these two is used; a new operator can skip cargo_form() and start with the
 * controls as built.
 */
#include "documents/ui/form_operador.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/mic_tablas.h"
#include "documents/operador_economico_autorizado.h"
#include "documents/operadores_economicos.h"
#include "masterdata/paises.h"

TformOperador::TformOperador(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("formOperador");
    setWindowTitle("Operador Economico Autorizado");
    paises = lista(this, "paises");
    Roles = lista(this, "Roles");
    idfiscal = edit_texto(this, "idfiscal", tablas_mic::operadores().largo("idfiscal"));
    coloco_formulario(this, formulario({{"Pais:", paises}, {"Rol:", Roles}, {"Id. Fiscal:", idfiscal}}), OKBtn,
                      CancelBtn, {"OKBtn", "CancelBtn", true});
    // OKBtn is created by coloco_formulario, so the connection can't be made earlier.
    connect(OKBtn, &QPushButton::clicked, this, &TformOperador::okClick);
    setMinimumWidth(380);
    // The combo member paises hides the global catalogue of the same name; without the :: this
    // would test the control.
    if (::paises)
        lleno_combo(paises, ::paises->opciones(), Eleccion::Unica);
    if (operador_economico_autorizado)
        operador_economico_autorizado->cargo_combo(Roles);
}

void TformOperador::cargo_form()
{
    if (!Op)
        return;
    // The combos work with names while the operator keeps codes, so the codes are translated here
    // and the names turned back into codes on accepting.
    selecciono_texto(paises, ::paises ? ::paises->doy_nombre(Op->Pais) : QString());
    selecciono_texto(Roles,
                     operador_economico_autorizado ? operador_economico_autorizado->doy_nombre(Op->Rol) : QString());
    idfiscal->setText(Op->IdFiscal);
}

std::vector<Chequeo> TformOperador::chequeos()
{
    // The conditions read the controls when they are run, not when the list is built. An
    // identifier made only of blanks counts as empty.
    return {
        {[this] { return paises->currentIndex() < 0; }, "Debe seleccionar Pais", paises},
        {[this] { return Roles->currentIndex() < 0; }, "Debe seleccionar Rol", Roles},
        {[this] { return idfiscal->text().trimmed().isEmpty(); }, "Debe indicar Identificador Fiscal del Operador",
         idfiscal},
    };
}

void TformOperador::okClick()
{
    acepto(this, {.chequeos = chequeos(), .copio = [this] {
                      Op->Pais = ::paises ? ::paises->doy_codigo(paises->currentText()) : 0;
                      Op->Rol = operador_economico_autorizado
                                    ? operador_economico_autorizado->doy_codigo(Roles->currentText())
                                    : QString();
                      Op->IdFiscal = idfiscal->text();
                  }});
}
