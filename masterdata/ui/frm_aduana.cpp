/*
 * Edits one customs office held in the global aduanas object. The constructor builds the controls
 * and fills the country list, Cargo_Form shows the office already in the object, and okClick gives
 * acepto the checks, the copy back and the save. The country returns to the object through the
 * duplicate check, not through the copy step.
 */
#include "masterdata/ui/frm_aduana.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/aduanas.h"
#include "masterdata/paises.h"
#include "masterdata/ui/pais_elegido.h"

Tfrm_Zezezis::Tfrm_Zezezis(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frm_Zezezis");
    setWindowTitle("Alta de Zezezis");
    pais = lista(this, "pais");
    codigo = edit_mayusculas(this, "codigo", 7);
    nombre = edit_mayusculas(this, "nombre", 240);

    coloco_formulario(this, formulario({{"Pais:", pais}, {"Codigo:", codigo}, {"Nombre:", nombre}}), btnAceptar,
                      btnCancelar, {.por_defecto = true});
    btnAceptar->setText("Ac&eptar");
    btnCancelar->setText("C&ancelar");
    // Wide enough for an office name of a few words.
    setMinimumWidth(380);
    connect(btnAceptar, &QPushButton::clicked, this, &Tfrm_Zezezis::okClick);

    if (paises)
        lleno_combo(pais, paises->nombres_tipo_1());
}

void Tfrm_Zezezis::Cargo_Form()
{
    if (!aduanas)
        return;
    // With no country list, or no name for the code, nothing is selected. The search ignores case.
    const QString n = paises ? paises->doy_nombre(aduanas->Pais) : QString();
    pais->setCurrentIndex(n.isEmpty() ? -1 : pais->findText(n, Qt::MatchFixedString));
    // A disabled combo keeps its selection, so the checks and codigo_pais_elegido still read the
    // country from it.
    pais->setEnabled(false);
    codigo->setText(aduanas->Codigo_DNA);
    nombre->setText(aduanas->Nombre);
}

std::vector<Chequeo> Tfrm_Zezezis::chequeos()
{
    return {
        {[this] { return pais->currentIndex() < 0; }, "Seleccione un pais", pais},
        {[this] { return codigo->text().trimmed().isEmpty(); }, "Ingrese un codigo", codigo},
        {[this] { return nombre->text().trimmed().isEmpty(); }, "Ingrese un Nombre", nombre},
        repetido({[this] {
                      // The country must be in the object before the lookup, because a name counts
                      // as taken per country. copio does not set Pais, so the save depends on this
                      // line too: dropping it would lose the country chosen for a new office.
                      aduanas->Pais = codigo_pais_elegido(pais);
                      return aduanas->existe_nombre(nombre->text(), aduanas->Pais, aduanas->id());
                  },
                  "Nombre de la Zezezi ya existe para ese Pais", nombre}),
    };
}

void Tfrm_Zezezis::okClick()
{
    if (!aduanas)
        return;
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          aduanas->Codigo_DNA = codigo->text();
                          aduanas->Nombre = nombre->text();
                      },
                  .guardo = [] { aduanas->salvo(); },
                  .si_falla = "No se pudo guardar la Zezezi."});
}
