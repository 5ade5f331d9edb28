/*
 * Records the distance in kilometres between two cities, with a border office in between if one is
 * chosen. Each of the three countries drives the list beside it: cities for origin and
 * destination, customs offices for the border. Limpiar brings the window to its empty state and
 * also does the first load. On Aceptar the checks validate the choices and parse the distance,
 * then guardo turns the chosen names into codes and hands them to `Ciudades`.
 */
#include "masterdata/ui/frm_ciudad_distancias.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/numeros.h"
#include "core/ui/botones_dialogo.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas_referencias.h"

namespace {

// The distance typed, in kilometres; false when it is not a number.
bool leo_distancia(const QString &texto, double &valor)
{
    bool ok = false;
    // `valor` is written even when the result is false, so callers must test the result first.
    // Zero passes and a negative number fails: "0" gives true, "-5" gives false.
    valor = leo_numero_tecleado(texto, &ok);
    return ok && valor >= 0;
}

}  // namespace

TFrm_Distancias::TFrm_Distancias(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("Frm_Distancias");
    setWindowTitle("Distancias entre Puntos ");
    auto combo = [this](const char *n) {
        auto *c = lista(this, n);
        // Room for 25 characters even while the list is empty, so the width does not depend on the
        // first names loaded.
        c->setMinimumContentsLength(25);
        return c;
    };
    pais_origen = combo("pais_origen");
    ciudad_origen = combo("ciudad_origen");
    pais_frontera = combo("pais_frontera");
    frontera = combo("frontera");
    pais_destino = combo("pais_destino");
    ciudad_destino = combo("ciudad_destino");
    distancia = edit_decimal(this, "distancia", 12);

    auto grupo = [this](const char *titulo, QComboBox *pais, const char *etiqueta, QComboBox *otro) {
        auto *g = new QGroupBox(titulo, this);
        auto *f = new QFormLayout(g);
        f->addRow("Pais:", pais);
        f->addRow(etiqueta, otro);
        return g;
    };
    btnLimpiar = boton(this, "btnLimpiar", "Limpiar seleccion");
    // Sets BitBtn1 and BitBtn2; the connection to BitBtn1 below needs it done.
    auto *botones = botones_aceptar_cancelar(this, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2");
    auto *fd = new QFormLayout;
    fd->addRow("Distancia (Km):", distancia);
    auto *v = new QVBoxLayout(this);
    v->addWidget(grupo("Origen", pais_origen, "Ciudad:", ciudad_origen));
    v->addWidget(grupo("Frontera", pais_frontera, "Aduana:", frontera));
    v->addWidget(grupo("Destino", pais_destino, "Ciudad:", ciudad_destino));
    v->addLayout(fd);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(btnLimpiar);
    abajo->addWidget(botones);
    v->addLayout(abajo);

    connect(btnLimpiar, &QPushButton::clicked, this, &TFrm_Distancias::Limpiar);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrm_Distancias::BitBtn1Click);
    connect(pais_origen, &QComboBox::currentIndexChanged, this, [this] {
        lleno_combo(ciudad_origen, Ciudades->nombres(referencias::codigo_pais(texto_elegido(pais_origen))));
        // Qt selects the first item added to an empty combo. Dropping the selection makes the user
        // choose, and lets the check on a negative index notice when nobody did.
        ciudad_origen->setCurrentIndex(-1);
    });
    connect(pais_destino, &QComboBox::currentIndexChanged, this, [this] {
        lleno_combo(ciudad_destino, Ciudades->nombres(referencias::codigo_pais(texto_elegido(pais_destino))));
        ciudad_destino->setCurrentIndex(-1);
    });
    connect(pais_frontera, &QComboBox::currentIndexChanged, this,
            [this] { referencias::cargo_aduanas(frontera, referencias::codigo_pais(texto_elegido(pais_frontera))); });
    // Also the first load of the countries: nothing before this line fills them.
    Limpiar();
}

void TFrm_Distancias::Limpiar()
{
    for (QComboBox *p : {pais_origen, pais_frontera, pais_destino}) {
        // Refilling a country would otherwise run its handler and look up cities or offices for a
        // passing selection. The blocker lasts one turn of the loop, and the dependent lists are
        // emptied by hand below.
        QSignalBlocker b(p);
        referencias::cargo_paises_sin_eleccion(p);
    }
    for (QComboBox *c : {ciudad_origen, frontera, ciudad_destino})
        c->clear();
    distancia->clear();
}

void TFrm_Distancias::BitBtn1Click()
{
    // Filled by the distance check and read by guardo, which runs after the checks. Removing that
    // check would store 0.
    double km = 0;
    std::vector<Chequeo> chequeos{
        {[&] { return pais_origen->currentIndex() < 0; }, "Debe seleccionar el pais de origen", pais_origen},
        {[&] { return ciudad_origen->currentIndex() < 0; }, "Debe seleccionar la ciudad de origen", ciudad_origen},
        {[&] { return pais_destino->currentIndex() < 0; }, "Debe seleccionar el pais de destino", pais_destino},
        {[&] { return ciudad_destino->currentIndex() < 0; }, "Debe seleccionar la ciudad de Destino", ciudad_destino},
        chequeo_tecleo(distancia, "Distancia (Km)"),
        {[&] { return !leo_distancia(distancia->text(), km); }, "Debe ingresar una distancia correcta", distancia},
        {[&] {
             // Country and name must both match, so two cities of the same name in different
             // countries are accepted. The checks above have already made sure that both cities
             // are chosen.
             return referencias::codigo_pais(texto_elegido(pais_origen)) ==
                        referencias::codigo_pais(texto_elegido(pais_destino)) &&
                    texto_elegido(ciudad_origen) == texto_elegido(ciudad_destino);
         },
         "la ciudad origen y destino no pueden ser la misma", ciudad_destino},
    };
    acepto(this, {.chequeos = std::move(chequeos),
                  .guardo = [&] { guardo(km); },
                  .si_falla = "No se pudo guardar la distancia."});
}

void TFrm_Distancias::guardo(double km)
{
    // The lists hold names only. A city is found by country and name together, since a name alone
    // may exist in several countries.
    const int origen = Ciudades->doy_Codigo_Por_Pais_y_Nombre(referencias::codigo_pais(texto_elegido(pais_origen)),
                                                              texto_elegido(ciudad_origen));
    const int destino = Ciudades->doy_Codigo_Por_Pais_y_Nombre(referencias::codigo_pais(texto_elegido(pais_destino)),
                                                               texto_elegido(ciudad_destino));
    // No check asks for a border, so this lookup can run with no office chosen.
    const int borde =
        referencias::codigo_aduana(texto_elegido(frontera), referencias::codigo_pais(texto_elegido(pais_frontera)));
    // The distance goes between the border and the destination; numbers convert into each other,
    // so a swapped argument could go unnoticed.
    Ciudades->GuardoDistanciaDosPuntos(origen, borde, km, destino);
}
