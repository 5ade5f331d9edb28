/*
 * Merges one city into another of the same country and reports how many references moved. The
 * country fills both city lists; the left city disappears and the right one stays.
 * btnConvertirClick resolves both names to codes, refuses equal cities, asks for confirmation and
 * then calls fusiono. The window stays open afterwards with its lists reloaded, ready for another
 * merge.
 */
#include "masterdata/ui/frm_ciudad_reasigno.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas_referencias.h"

Tfrmreasigno_ciudad::Tfrmreasigno_ciudad(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmreasigno_ciudad");
    setWindowTitle("Reasignar Ciudades");
    pais = lista(this, "pais");
    ciudad1 = lista(this, "ciudad1");
    ciudad2 = lista(this, "ciudad2");
    for (QComboBox *c : {ciudad1, ciudad2})
        c->setMinimumContentsLength(20);
    btnConvertir = boton(this, "btnConvertir", "Convertir en");
    btnCerrar = boton(this, "btnCerrar", "Cerrar");
    auto *fila = new QHBoxLayout;
    fila->addWidget(ciudad1);
    fila->addWidget(btnConvertir);
    fila->addWidget(ciudad2);
    auto *f = new QFormLayout;
    f->addRow("Pais:", pais);
    f->addRow("Ciudad:", fila);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnCerrar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(botones);

    connect(btnConvertir, &QPushButton::clicked, this, &Tfrmreasigno_ciudad::btnConvertirClick);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::accept);
    referencias::cargo_paises_sin_eleccion(pais);
    // Connected once the countries are in, so both city lists stay empty until a country is
    // chosen.
    connect(pais, &QComboBox::currentIndexChanged, this, [this] { cargo_ciudades(); });
}

void Tfrmreasigno_ciudad::cargo_ciudades()
{
    const int p = referencias::codigo_pais(texto_elegido(pais));
    for (QComboBox *c : {ciudad1, ciudad2}) {
        c->clear();
        // Without a country both lists stay empty instead of asking for the cities of code 0.
        if (p > 0)
            lleno_combo(c, Ciudades->nombres(p));
        // Qt selects the first item added to an empty combo, which would leave the same city on
        // both sides.
        c->setCurrentIndex(-1);
    }
}

void Tfrmreasigno_ciudad::btnConvertirClick()
{
    const int p = referencias::codigo_pais(texto_elegido(pais));
    const int quitar = Ciudades->doy_Codigo_Por_Pais_y_Nombre(p, texto_elegido(ciudad1));
    const int conservar = Ciudades->doy_Codigo_Por_Pais_y_Nombre(p, texto_elegido(ciudad2));
    // A name that gives no code, as when nothing is chosen, ends here: the lists are read again
    // and nothing is merged.
    if (quitar <= 0 || conservar <= 0) {
        cargo_ciudades();
        return;
    }
    // Quoted once and shared, so the question and the final message name the cities alike.
    const QString va = "\"" + texto_elegido(ciudad1) + "\"", queda = "\"" + texto_elegido(ciudad2) + "\"";
    // Tells a merge that failed from one that never began. With a refused check or a "no" it stays
    // false, and the two choices remain on screen.
    bool intentada = false;
    // The confirmation is written as the last check: a "no" counts as a failure, with an empty
    // message because there is nothing to explain. It comes after the comparison, so equal cities
    // are never asked about. `cierro` false keeps the window open.
    const bool hecha =
        acepto(this, {.chequeos =
                          {// The same city on both sides would delete a city still in use.
                           {[=] { return quitar == conservar; }, "Debe seleccionar dos ciudades distintas", ciudad2},
                           {[=, this] {
                                return !pregunto_confirmacion("Seguro desea convertir la Ciudad " + va + " en " +
                                                              queda + " de " + texto_elegido(pais) +
                                                              "?\rLos documentos que usan " + va + " pasan a usar " +
                                                              queda + " y " + va + " se elimina.");
                            },
                            QString()}},
                      .guardo =
                          [&] {
                              // Set before fusiono, so the lists are reloaded even if the merge
                              // fails halfway.
                              intentada = true;
                              int movidas = 0;
                              Ciudades->fusiono(quitar, conservar, &movidas);
                              muestro_informacion(resumen_fusion(movidas, va, queda));
                          },
                      .si_falla = "No se pudo reasignar la ciudad.",
                      .cierro = false});
    // The lists again after a merge, whether it went through or not.
    if (hecha || intentada)
        cargo_ciudades();
}

QString Tfrmreasigno_ciudad::resumen_fusion(int movidas, const QString &va, const QString &queda)
{
    const QString eliminada = "la Ciudad " + va + " fue eliminada.";
    // Zero, one and several have their own wording. With 3 moved from "A" to "B": Se reasignaron 3
    // referencias de "A" a "B"; la Ciudad "A" fue eliminada.
    if (movidas == 0)
        return "Ningun documento usaba " + va + "; " + eliminada;
    const QString cuantas = movidas == 1 ? QStringLiteral("Se reasigno 1 referencia")
                                         : "Se reasignaron " + QString::number(movidas) + " referencias";
    return cuantas + " de " + va + " a " + queda + "; " + eliminada;
}
