/*
 * Lets the user enter or correct one city, kept in the global `Ciudades`. Choosing a country
 * refills the list of places, and picking a place writes its code in the code edit, which can also
 * be typed by hand. Cargo_form puts a loaded city into the controls. Aceptar runs the checks, the
 * last of which also copies the controls into `Ciudades`, and then SalvoCiudad saves it. A
 * separate function asks for confirmation before a city is deleted.
 */
#include "masterdata/ui/frm_ciudad.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas_referencias.h"

Tform_ciudades::Tform_ciudades(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("form_ciudades");
    setWindowTitle("Mantenimiento de Ciudades");
    cmbPais = lista(this, "cmbPais");
    // The name's column holds 50 characters: longer names cannot be typed.
    edtNombre = edit_mayusculas(this, "edtNombre", ciudades_t::tabla().largo("nombre"));
    edtNombre->setMinimumWidth(edtNombre->fontMetrics().horizontalAdvance(QString(30, 'N')));
    codigo = edit_mayusculas(this, "codigo", ciudades_t::tabla().largo("codigo_iso"));
    lugares = lista(this, "lugares");
    lugares->setVisible(false);
    btnLugares = creo_control<QToolButton>(this, "btnLugares");
    btnLugares->setText("...");

    auto *fila = new QHBoxLayout;
    fila->addWidget(codigo);
    fila->addWidget(btnLugares);
    auto *f = formulario({{"Pais:", cmbPais}, {"Nombre:", edtNombre}});
    f->addRow("Codigo:", fila);
    f->addRow(QString(), lugares);
    // Sets BitBtn1 and BitBtn2, so it has to come before the connection to BitBtn1.
    coloco_formulario(this, f, BitBtn1, BitBtn2, {.aceptar = "BitBtn1", .cancelar = "BitBtn2", .por_defecto = true});
    connect(BitBtn1, &QPushButton::clicked, this, &Tform_ciudades::BitBtn1Click);

    referencias::cargo_paises_sin_eleccion(cmbPais);
    // Connected after the countries are loaded, so the first fill does not ask for places. The
    // list of places uses `activated`, which Qt sends only for a user's choice: refilling it never
    // overwrites the code.
    connect(cmbPais, &QComboBox::currentIndexChanged, this, [this] { cargo_lugares(); });
    connect(lugares, &QComboBox::activated, this, [this] { lugar_elegido(); });
    connect(btnLugares, &QToolButton::clicked, this, [this] {
        lugares->setVisible(true);
        lugares->showPopup();
    });
    // The repeated cities found at start-up, said once.
    if (Ciudades && !Ciudades->informe_indices.isEmpty())
        muestro_error(std::exchange(Ciudades->informe_indices, QString()));
}

void Tform_ciudades::cargo_lugares()
{
    // A country code of 0 or less, as with nothing chosen, asks for the places of an empty prefix.
    const int p = referencias::codigo_pais(texto_elegido(cmbPais));
    referencias::cargo_lugares(lugares, p > 0 ? referencias::prefijo_pais(p) : QString());
}

void Tform_ciudades::lugar_elegido()
{
    const int p = referencias::codigo_pais(texto_elegido(cmbPais));
    codigo->setText(referencias::iso_lugar(referencias::prefijo_pais(p), texto_elegido(lugares)));
}

void Tform_ciudades::Cargo_form()
{
    selecciono_texto(cmbPais, referencias::nombre_pais(Ciudades->Pais));
    cmbPais->setEnabled(false);
    edtNombre->setText(Ciudades->Nombre);
    codigo->setText(Ciudades->Codigo_ISO);
    // Selecting the country sends a signal only if the index changes, so the places are loaded
    // here in every case.
    cargo_lugares();
}

void Tform_ciudades::BitBtn1Click()
{
    ciudades_t &c = *Ciudades;
    std::vector<Chequeo> chequeos{
        {[&] { return cmbPais->currentIndex() < 0; }, "Debe seleccionar el Pais", cmbPais},
        {[&] { return edtNombre->text().trimmed().isEmpty(); }, "Debe indicar el nombre de la Ciudad", edtNombre},
        repetido({[&] {
                      // The duplicate check fills the city object before asking. There is no
                      // separate copy step, so without these three lines SalvoCiudad would save
                      // the old values. The city's own id goes along with the name and country.
                      c.Pais = referencias::codigo_pais(texto_elegido(cmbPais));
                      c.Nombre = edtNombre->text();
                      c.Codigo_ISO = codigo->text();
                      return c.ciudad_existe(c.Nombre, c.Pais, c.id());
                  },
                  "Ciudad ya existe", edtNombre}),
    };
    acepto(this, {.chequeos = std::move(chequeos),
                  .guardo = [&c] { c.SalvoCiudad(); },
                  .si_falla = "No se pudo guardar la ciudad."});
}

bool pregunto_eliminar_ciudad(const QString &ciudad, const QString &pais)
{
    return dialogos().mensaje(TipoMensaje::Informacion,
                              "Seguro desea eliminar la Ciudad \"" + ciudad + "\" de " + pais + "?", true);
}
