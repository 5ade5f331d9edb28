/*
 * Edits the data of one country of passage: the country, then a city, an office and an operating
 * place for the entry and again for the exit. The choices cascade: a country change refills the
 * cities and offices and empties the places, and an office change refills the places of its own
 * side. The combos hold names only, so Cargo_form turns the stored codes into names and okClick
 * turns the names back into codes. Both work on p, which must be set before either runs.
 */
#include "documents/ui/frm_pais_paso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/paises_paso.h"
#include "documents/ui/panel_mic_general.h"
#include "masterdata/aduanas.h"
#include "masterdata/ciudades.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/paises.h"
#include "masterdata/ui/frm_ciudad.h"

Tfrm_pais_paso::Tfrm_pais_paso(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frm_pais_paso");
    setWindowTitle("Pais de Paso");
    paises = lista(this, "paises");
    ciudad_entrada = lista(this, "ciudad_entrada");
    zezezi_entrada = lista(this, "zezezi_entrada");
    lugar_entrada = lista(this, "lugar_entrada");
    ciudad_salida = lista(this, "ciudad_salida");
    zezezi_salida = lista(this, "zezezi_salida");
    lugar_salida = lista(this, "lugar_salida");
    SpeedButton5 = boton_agregar(this, "SpeedButton5", "Agregar Ciudad");
    SpeedButton11 = boton_editar(this, "SpeedButton11", "Modificar Ciudad");
    SpeedButton1 = boton_agregar(this, "SpeedButton1", "Agregar Ciudad");
    SpeedButton2 = boton_editar(this, "SpeedButton2", "Modificar Ciudad");

    auto fila_ciudad = [](QComboBox *c, QToolButton *a, QToolButton *e) {
        auto *h = new QHBoxLayout;
        h->addWidget(c, 1);
        h->addWidget(a);
        h->addWidget(e);
        return h;
    };
    auto *fe = new QFormLayout;
    fe->addRow("Ciudad:", fila_ciudad(ciudad_entrada, SpeedButton5, SpeedButton11));
    fe->addRow("Zezezi:", zezezi_entrada);
    fe->addRow("Lugar Op:", lugar_entrada);
    auto *ge = new QGroupBox("Datos de Entrada", this);
    ge->setLayout(fe);
    auto *fs = new QFormLayout;
    fs->addRow("Ciudad:", fila_ciudad(ciudad_salida, SpeedButton1, SpeedButton2));
    fs->addRow("Zezezi:", zezezi_salida);
    fs->addRow("Lugar Op:", lugar_salida);
    auto *gs = new QGroupBox("Datos de Salida", this);
    gs->setLayout(fs);
    auto *v = new QVBoxLayout;
    v->addLayout(formulario({{"Pais:", paises}}));
    v->addWidget(ge);
    v->addWidget(gs);
    coloco_formulario(this, v, OK, CancelBtn, {"OK", "CancelBtn"});
    connect(OK, &QPushButton::clicked, this, &Tfrm_pais_paso::okClick);
    setMinimumWidth(420);

    // The :: picks the global country table; plain paises is this window's combo. It is filled
    // before the connections below, so filling it does not run cambio_pais.
    if (::paises)
        lleno_combo(paises, ::paises->nombres_tipo_1());
    connect(paises, &QComboBox::currentIndexChanged, this, &Tfrm_pais_paso::cambio_pais);
    connect(zezezi_entrada, &QComboBox::currentIndexChanged, this,
            [this] { cambio_aduana(zezezi_entrada, lugar_entrada); });
    connect(zezezi_salida, &QComboBox::currentIndexChanged, this,
            [this] { cambio_aduana(zezezi_salida, lugar_salida); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { nueva_ciudad(ciudad_entrada); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { nueva_ciudad(ciudad_salida); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { edito_ciudad(ciudad_entrada); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { edito_ciudad(ciudad_salida); });
}

int Tfrm_pais_paso::pais() const { return codigo_pais(paises->currentText()); }

// Signals of the four combos are blocked while they are refilled, so cambio_aduana does not run on
// half-built lists. That is why the places, which depend on the office, are emptied by hand at the
// end. Index -1 leaves nothing chosen, so no city or office is taken by default.
void Tfrm_pais_paso::cambio_pais()
{
    const int c = pais();
    for (QComboBox *ciudad : {ciudad_entrada, ciudad_salida}) {
        const QSignalBlocker b(ciudad);
        if (Ciudades)
            lleno_combo(ciudad, Ciudades->nombres(c));
        ciudad->setCurrentIndex(-1);
    }
    for (QComboBox *a : {zezezi_entrada, zezezi_salida}) {
        const QSignalBlocker b(a);
        if (aduanas)
            lleno_combo(a, aduanas->nombres(c));
        a->setCurrentIndex(-1);
    }
    lugar_entrada->clear();
    lugar_salida->clear();
}

// Serves both sides: the caller pairs each office combo with its own place combo. With no office
// chosen (index -1) the place list stays empty. The office code is looked up by name within the
// chosen country, so the country must be set first.
void Tfrm_pais_paso::cambio_aduana(QComboBox *aduana, QComboBox *lugar)
{
    lugar->clear();
    if (aduanas && lugar_operativo && aduana->currentIndex() >= 0)
        lleno_combo(lugar,
                    lugar_operativo->nombres(aduanas->Doy_Codigo_Por_Nombre_y_Pais(aduana->currentText(), pais())));
    lugar->setCurrentIndex(-1);
}

// Works through the shared Ciudades record: it is blanked and given the chosen country before the
// dialog loads it, and the name to select is read from it afterwards. Cancelling leaves the combo
// as it was, and only the combo passed in is refilled.
void Tfrm_pais_paso::nueva_ciudad(QComboBox *ciudad)
{
    const int c = pais();
    if (c == 0) {
        muestro_error("Debe indicar el Pais de la Nueva Ciudad");
        return;
    }
    Ciudades->inicializo();
    Ciudades->Pais = c;
    Tform_ciudades f(this);
    f.Cargo_form();
    if (f.exec() != QDialog::Accepted)
        return;
    lleno_combo(ciudad, Ciudades->nombres(c));
    selecciono_texto(ciudad, Ciudades->Nombre);
}

void Tfrm_pais_paso::edito_ciudad(QComboBox *ciudad)
{
    const int cod = Ciudades->doy_Codigo_Por_Pais_y_Nombre(pais(), ciudad->currentText());
    if (cod > 0 && Ciudades->CargoCiudad(cod)) {
        Tform_ciudades f(this);
        f.Cargo_form();
        f.exec();
    }
    // The list is read again because the edit may have changed the name it shows.
    lleno_combo(ciudad, Ciudades->nombres(pais()));
    selecciono_texto(ciudad, Ciudades->Nombre);
}

void Tfrm_pais_paso::Cargo_form()
{
    selecciono_texto(paises, nombre_pais(p->pais));
    // Called directly because Qt emits no currentIndexChanged when the index stays the same, and
    // the lists must be filled before a name can be selected in them.
    cambio_pais();
    selecciono_texto(ciudad_entrada, Ciudades ? Ciudades->Doy_nombre(p->ciudad_entrada) : QString());
    selecciono_texto(ciudad_salida, Ciudades ? Ciudades->Doy_nombre(p->ciudad_salida) : QString());
    // Offices go before places: cambio_aduana fills each place list when its office changes, and
    // would clear a place selected earlier.
    if (aduanas) {
        selecciono_texto(zezezi_entrada, aduanas->doy_Nombre(p->zezezi_entrada));
        selecciono_texto(zezezi_salida, aduanas->doy_Nombre(p->zezezi_salida));
    }
    if (lugar_operativo) {
        selecciono_texto(lugar_entrada, lugar_operativo->doy_nombre(p->lugar_entrada));
        selecciono_texto(lugar_salida, lugar_operativo->doy_nombre(p->lugar_salida));
    }
}

// Nothing is written to p before this point. A missing city or office table stores 0 for its
// codes, whereas a missing place table leaves the place codes as they were.
void Tfrm_pais_paso::okClick()
{
    const int c = pais();
    p->pais = c;
    p->ciudad_entrada = Ciudades ? Ciudades->doy_Codigo_Por_Pais_y_Nombre(c, ciudad_entrada->currentText()) : 0;
    p->ciudad_salida = Ciudades ? Ciudades->doy_Codigo_Por_Pais_y_Nombre(c, ciudad_salida->currentText()) : 0;
    p->zezezi_entrada = aduanas ? aduanas->Doy_Codigo_Por_Nombre_y_Pais(zezezi_entrada->currentText(), c) : 0;
    p->zezezi_salida = aduanas ? aduanas->Doy_Codigo_Por_Nombre_y_Pais(zezezi_salida->currentText(), c) : 0;
    // The place lookup takes the office code just stored above, so this block must stay after the
    // office assignments.
    if (lugar_operativo) {
        p->lugar_entrada = lugar_operativo->doy_codigo(p->zezezi_entrada, lugar_entrada->currentText());
        p->lugar_salida = lugar_operativo->doy_codigo(p->zezezi_salida, lugar_salida->currentText());
    }
    // Only an entry not yet numerado is marked "A"; a numbered one keeps its operacion.
    if (!p->numerado)
        p->operacion = "A";
    accept();
}
