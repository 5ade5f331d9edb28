/*
 * Edits the data of the global `clientes` and saves it. The country decides which personal
 * document types are offered, so each change of country rebuilds that list. cargo_form fills the
 * controls from the object; rClick does the reverse, running the checks first, then copying every
 * control and calling salvo. Document type and number are demanded, and compared with other
 * clients, only for the home country and while the duplicate box is ticked. The globals for
 * countries and document types may be null, and their lists then stay empty.
 */
#include "masterdata/ui/frm_cliente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/config.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/clientes.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/ui/pais_elegido.h"

namespace {
// Decides which clients have their document checked, and the country in which the duplicate check
// looks up the document type.
constexpr int kPaisLocal = 858;
}  // namespace

Tfrmcliente::Tfrmcliente(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmcliente");
    setWindowTitle("Datos del Cliente");
    // A client is written to its identity row and its transport row: an edit
    // holds what the narrower of its columns does.
    const DescripcionTabla &ti = TCliente::tabla();
    const DescripcionTabla &tt = clientes_t::tabla_transporte();
    // Takes the column name in each table, since they can differ, as "direccion" and "domicilio"
    // do. If one column held 60 characters and the other 40, the edit would take 40.
    auto largo = [&](const char *identidad, const char *transporte) {
        return std::min(ti.largo(identidad), tt.largo(transporte));
    };
    nombre = edit_mayusculas(this, "nombre", largo("nombre", "nombre"));
    direccion = edit_mayusculas(this, "direccion", largo("direccion", "domicilio"));
    // The columns measured with `tt` alone have a single limit, that of the transport row.
    ciudad = edit_mayusculas(this, "ciudad", tt.largo("CIUNOM"));
    paises = lista(this, "paises");
    tipo_doc = lista(this, "tipo_doc");
    nro_doc = edit_mayusculas(this, "nro_doc", largo("numerodocumento", "nro_doc"));
    tipo_doc_dgi = lista(this, "tipo_doc_dgi");
    tipo_doc_dgi->setToolTip(
        "Tipo de documento con que la DGI (impuestos) identifica al cliente al facturarle, "
        "por ejemplo R.U.T. o C.I.\nVa en los datos exportados para facturación; sin elegir, "
        "se toma el que corresponde al \"Tipo Doc\".");
    telefono1 = edit_mayusculas(this, "telefono1", largo("telefono", "telefono"));
    telefono2 = edit_mayusculas(this, "telefono2", tt.largo("telefono2"));
    fax = edit_mayusculas(this, "fax", tt.largo("fax"));
    chkDuplicados = casilla(this, "chkDuplicados", "Verifica Duplicados");

    auto *form = formulario({{"Nombre:", nombre},
                             {"Direccion:", direccion},
                             {"Ciudad:", ciudad},
                             {"Pais:", paises},
                             {"Tipo Doc:", tipo_doc},
                             {"Nro Doc.:", nro_doc},
                             {"Tipo Doc DGI:", tipo_doc_dgi}});
    auto *telefonos = new QHBoxLayout;
    telefonos->addWidget(telefono1);
    telefonos->addWidget(telefono2);
    form->addRow("Telefono:", telefonos);
    form->addRow("Fax:", fax);
    form->addRow(QString(), chkDuplicados);

    // Sets `r` and `btnCancelar`, so it must come before the connection to `r`.
    coloco_formulario(this, form, r, btnCancelar, {.aceptar = "r", .por_defecto = true});

    connect(r, &QPushButton::clicked, this, &Tfrmcliente::rClick);

    // Creation: every country, the client's country with its document types,
    // the duplicate check as configured, the tax authority's types.
    if (::paises)
        lleno_combo(paises, ::paises->opciones(), Eleccion::Unica);
    // `::paises` is the global table of countries; plain `paises` is this window's combo, which
    // hides it.
    if (clientes && ::paises)
        selecciono_texto(paises, ::paises->doy_nombre(clientes->Pais));
    // Called by hand because the country's signal is connected only at the end of the constructor.
    cambio_pais();
    chkDuplicados->setChecked(config && config->verifico_cliDuplicados);
    if (tipo_doc_DGI)
        lleno_combo(tipo_doc_dgi, tipo_doc_DGI->opciones());
    connect(paises, &QComboBox::currentIndexChanged, this, [this] { cambio_pais(); });
}

int Tfrmcliente::pais_elegido() const { return codigo_pais_elegido(paises); }

void Tfrmcliente::cambio_pais()
{
    tipo_doc->clear();
    // Document types exist only within a country: with none selected the list stays empty. The
    // leading blank entry lets the user go back to no type.
    if (Tipo_Doc_Personal && paises->currentIndex() >= 0)
        lleno_combo(tipo_doc, QStringList{QString()} + Tipo_Doc_Personal->nombres_por_pais(pais_elegido()));
    // Starts with nothing selected, not on the blank entry that the fill puts first.
    tipo_doc->setCurrentIndex(-1);
}

void Tfrmcliente::cargo_form()
{
    if (!clientes)
        return;
    const clientes_t &c = *clientes;
    nombre->setText(c.Nombre);
    direccion->setText(c.Direccion);
    ciudad->setText(c.ciudad);
    {
        // The document types follow the selected country.
        const QSignalBlocker b(paises);
        selecciono_texto(paises, ::paises ? ::paises->doy_nombre(c.Pais) : QString());
    }
    // The signal was blocked above, so the types are rebuilt here, exactly once. It has to happen
    // before the type is selected: rebuilding afterwards would lose the selection.
    cambio_pais();
    const QString tipo = Tipo_Doc_Personal ? Tipo_Doc_Personal->doy_nombre(c.TipoDocumento) : QString();
    selecciono_texto(tipo_doc, tipo);
    nro_doc->setText(c.NumeroDocumento);
    selecciono_texto(tipo_doc_dgi, tipo_doc_DGI ? tipo_doc_DGI->doy_nombre(c.TipoDocumentoDGI) : QString());
    // A client without a tax document type is offered the one with the same text as its personal
    // type. Once OK is accepted, that suggestion is saved like any other choice.
    if (tipo_doc_dgi->currentIndex() < 0)
        selecciono_texto(tipo_doc_dgi, texto_elegido(tipo_doc));
    telefono1->setText(c.telefono1);
    telefono2->setText(c.telefono2);
    fax->setText(c.fax);
}

std::vector<Chequeo> Tfrmcliente::chequeos()
{
    // The document is checked only for clients of the home country, and only
    // when "Verifica Duplicados" is ticked; with neither type nor number there
    // is nothing to check.
    auto documento_a_verificar = [this] {
        // A type or a number alone is enough to start the check, and the checks below then ask for
        // the missing half.
        return pais_elegido() == kPaisLocal && chkDuplicados->isChecked() &&
               !(tipo_doc->currentText().trimmed().isEmpty() && nro_doc->text().trimmed().isEmpty());
    };
    // The order matters: the presence of type and number is tested before the search for
    // duplicates. The lambdas outlive this method, so they copy `documento_a_verificar`; a
    // reference to it would dangle by the time acepto runs them.
    return {
        {[this] { return nombre->text().trimmed().isEmpty(); }, "Ingrese el nombre del Cliente", nombre},
        repetido({[this] { return clientes->existe_nombre(clientes->Codigo, nombre->text()); },
                  "Nombre de Cliente ya existe", nombre}),
        {[this] { return direccion->text().trimmed().isEmpty(); }, "Ingrese la direccion del Cliente", direccion},
        {[this] { return ciudad->text().trimmed().isEmpty(); }, "Ingrese la ciudad del Cliente", ciudad},
        {[this] { return paises->currentIndex() < 0; }, "Seleccione el pais del cliente", paises},
        {[=, this] { return documento_a_verificar() && tipo_doc->currentText().trimmed().isEmpty(); },
         "Seleccione el tipo de documento para cliente", tipo_doc},
        {[=, this] { return documento_a_verificar() && nro_doc->text().trimmed().isEmpty(); },
         "ingrese un numero de documento para el cliente", nro_doc},
        repetido({[=, this] {
                      if (!documento_a_verificar())
                          return false;
                      // The home country can be used directly here, because the test above has
                      // already established that it is the one selected.
                      const int tipo =
                          Tipo_Doc_Personal ? Tipo_Doc_Personal->doy_codigo(tipo_doc->currentText(), kPaisLocal) : 0;
                      // The client's own code goes along so that an edited client can be told from
                      // the others.
                      return clientes->existe_tipoNumeroDocumento(clientes->Codigo, tipo, nro_doc->text());
                  },
                  "ya existe un cliente con ese documento/tipo", nro_doc}),
    };
}

void Tfrmcliente::rClick()
{
    if (!clientes)
        return;
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          clientes_t &c = *clientes;
                          // Read once, so the stored country and the country used to look up the
                          // document type cannot differ.
                          const int pais = pais_elegido();
                          c.Nombre = nombre->text();
                          c.Direccion = direccion->text();
                          c.ciudad = ciudad->text();
                          c.Pais = pais;
                          c.NumeroDocumento = nro_doc->text();
                          c.telefono1 = telefono1->text();
                          c.telefono2 = telefono2->text();
                          c.fax = fax->text();
                          // Type names are resolved within the country: the same name may have
                          // another code elsewhere. Without the table the code is 0.
                          c.TipoDocumento =
                              Tipo_Doc_Personal ? Tipo_Doc_Personal->doy_codigo(tipo_doc->currentText(), pais) : 0;
                          c.TipoDocumentoDGI = tipo_doc_DGI ? tipo_doc_DGI->doy_codigo(texto_elegido(tipo_doc_dgi)) : 0;
                      },
                  .guardo = [] { clientes->salvo(true); },
                  .si_falla = "No se pudo guardar el cliente."});
}
