/*
 * Edits the global `representante` together with the signing certificate chosen for that person,
 * and can import a new certificate into the folder the window works with. cargo_form fills the
 * controls and okClick checks them, copies them into the object and saves. The certificate is not
 * a field of the copied record: it is read and written separately, by document number. The list of
 * certificates is rebuilt by cargo_certificados, both at construction and after an import.
 */
#include "masterdata/ui/frm_representante.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/representante.h"
#include "masterdata/tipo_doc_personal.h"
#include "platform/almacen_certificados.h"

namespace {
// Used both to list the document types and to turn a chosen name into its code, so the two always
// search the same country.
constexpr int kPaisLocal = 858;
}  // namespace

// An empty folder argument falls back to the default folder. The member is set before the body
// runs because cargo_certificados reads it there.
TfrmRepresentante::TfrmRepresentante(QWidget *parent, const QString &carpeta_certificados)
    : TVentanaRegistro(parent),
      carpeta_certificados_(carpeta_certificados.isEmpty() ? carpeta_certificados_defecto() : carpeta_certificados)
{
    setObjectName("frmRepresentante");
    setWindowTitle("Datos de Representante");
    const DescripcionTabla &d = representante_t::tabla();
    nombre = edit_mayusculas(this, "nombre", d.largo("nombre"));
    direccion = edit_mayusculas(this, "direccion", d.largo("direccion"));
    tipo_doc = lista(this, "tipo_doc");
    nro_doc = edit_mayusculas(this, "nro_doc", d.largo("nro_doc"));
    certificado = lista(this, "certificado");
    btnImportarCertificado = boton(this, "btnImportarCertificado", "Importar certificado...");
    auto *fila_certificado = new QWidget(this);
    auto *h = new QHBoxLayout(fila_certificado);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(certificado, 1);
    h->addWidget(btnImportarCertificado);
    email = edit_texto(this, "email", d.largo("email"));
    // Lowers the address while it is typed. textEdited fires only for the user's edits, so the
    // setText inside does not call this again, and text set by cargo_form is left as stored.
    // setText moves the cursor to the end, hence the saved position: typing B after the a of "ac"
    // gives "aBc" with the cursor at 2, and it stays at 2 in "abc".
    connect(email, &QLineEdit::textEdited, email, [this](const QString &t) {
        const QString l = t.toLower();
        if (l != t) {
            const int pos = email->cursorPosition();
            email->setText(l);
            email->setCursorPosition(pos);
        }
    });
    userdna = edit_texto(this, "userdna", d.largo("userdna"));
    passdna = edit_texto(this, "passdna", d.largo("passdna"));
    passdna->setEchoMode(QLineEdit::Password);

    coloco_formulario(this,
                      formulario({{"Nombre:", nombre},
                                  {"Direccion:", direccion},
                                  {"Tipo Doc.:", tipo_doc},
                                  {"Nro. Doc.:", nro_doc},
                                  {"Cert. Firma:", fila_certificado},
                                  {"Email Notif.:", email},
                                  {"User DNA:", userdna},
                                  {"Pass DNA:", passdna}}),
                      btnAceptar, btnCancelar, {.por_defecto = true});
    // Wide enough for a full name and a certificate's common name.
    setMinimumWidth(440);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmRepresentante::okClick);
    connect(btnImportarCertificado, &QPushButton::clicked, this, &TfrmRepresentante::importarCertificadoClick);

    // The document types of the home country, R.U.T. chosen; the certificates
    // with their key that stay valid for at least three more hours.
    if (Tipo_Doc_Personal)
        lleno_combo(tipo_doc, QStringList{QString()} + Tipo_Doc_Personal->nombres_por_pais(kPaisLocal));
    // Item 0 is the empty one put in front of the names; chequeos relies on that when it refuses
    // any index up to 0.
    selecciono_texto(tipo_doc, "R.U.T.");
    cargo_certificados();
    // Adding items to an empty combo box makes the first one current, which would preset a
    // certificate nobody chose.
    certificado->setCurrentIndex(-1);
}

// Clears before adding, so repeated calls do not duplicate items. The current choice is lost, and
// a caller that wants to keep it must save it first.
void TfrmRepresentante::cargo_certificados()
{
    certificado->clear();
    certificado->addItems(certificados_para_firma(carpeta_certificados_, QDateTime::currentDateTimeUtc()));
}

// Asks for a file and its password, imports it into the certificate folder and tries to select the
// result. Cancelling either question leaves everything as it was.
void TfrmRepresentante::importarCertificadoClick()
{
    const QString archivo =
        dialogos().archivo_abrir("Importar certificado", QString(), "Certificados PKCS#12 (*.p12 *.pfx)");
    if (archivo.isEmpty())
        return;
    QString clave;
    if (!InputQuery("Importar certificado", "Clave del certificado:", clave, EcoTexto::Oculto))
        return;
    QString error;
    const QString guardado = importo_pkcs12(archivo, clave, carpeta_certificados_, &error);
    // Overwrites the password in this variable as soon as the import has used it, ahead of both
    // the failure and the success path.
    clave.fill('\0');
    // An empty result means the import failed, and `error` then holds the reason.
    if (guardado.isEmpty()) {
        muestro_error(error);
        return;
    }
    // The import returns a file name while the combo box lists common names, so the stored
    // certificates are searched for that file to get its name.
    QString nombre;
    for (const CertificadoAlmacen &c : leo_certificados(carpeta_certificados_))
        if (c.archivo == guardado)
            nombre = c.nombre_comun;
    // Must be read before the reload, which empties the combo box.
    const QString elegido = texto_elegido(certificado);
    cargo_certificados();
    if (certificado->findText(nombre) >= 0) {
        selecciono_texto(certificado, nombre);
    } else {
        // The import succeeded but the filtered list leaves this certificate out, so the earlier
        // choice is put back and the user is told why the new one cannot be picked.
        selecciono_texto(certificado, elegido);
        muestro_error("Se importó el certificado " + nombre +
                      ", pero no está vigente para firmar en las próximas horas");
    }
}

void TfrmRepresentante::cargo_form()
{
    if (!representante)
        return;
    const representante_t &r = *representante;
    nombre->setText(r.nombre);
    direccion->setText(r.direccion);
    nro_doc->setText(r.nro_doc);
    // Without the type catalogue the empty text is selected, which chequeos later treats as no
    // type.
    selecciono_texto(tipo_doc, Tipo_Doc_Personal ? Tipo_Doc_Personal->doy_nombre(r.tipo_doc) : QString());
    email->setText(r.email);
    // Looked up by document number; okClick saves the choice under the same key.
    selecciono_texto(certificado, representante_t::leo_certificado(r.nro_doc));
    userdna->setText(r.userdna);
    passdna->setText(r.passdna);
}

// Needs a non-null `representante`, which okClick makes sure of before calling.
std::vector<Chequeo> TfrmRepresentante::chequeos()
{
    // The representative that already has this document, named by the last
    // check's message (looked up when the list is built, at OK).
    const int tipo = Tipo_Doc_Personal ? Tipo_Doc_Personal->doy_codigo(tipo_doc->currentText(), kPaisLocal) : 0;
    // The own Id is passed along so that the record being edited does not count as its own
    // duplicate. With a result of 7 the last check fails and names representative 7; with 0 it
    // passes.
    const int otro = representante->doy_rep_por_tipo_y_nro_doc(representante->Id(), tipo, nro_doc->text());
    return {
        {[this] { return nombre->text().trimmed().isEmpty(); }, "Nombre de Representante no puede ser vacio", nombre},
        repetido({[this] { return representante->nombre_existe(nombre->text(), representante->Id()); },
                  "Nombre de Representante ya existe", nombre}),
        {[this] { return tipo_doc->currentIndex() <= 0; }, "Tipo de documento incorrecto", tipo_doc},
        {[this] { return nro_doc->text().isEmpty(); }, "Nro. de documento incorrecto", nro_doc},
        {[otro] { return otro > 0; },
         "Tipo y Nro de Documento identicos a datos de " + (otro > 0 ? representante->doy_nombre(otro) : QString()),
         nro_doc},
    };
}

// The checks are built first, from the controls as they stand at the click; the copy then fills
// the object that the save step writes.
void TfrmRepresentante::okClick()
{
    if (!representante)
        return;
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          representante_t &r = *representante;
                          r.nombre = nombre->text();
                          r.direccion = direccion->text();
                          r.tipo_doc = Tipo_Doc_Personal
                                           ? Tipo_Doc_Personal->doy_codigo(tipo_doc->currentText(), kPaisLocal)
                                           : 0;
                          r.nro_doc = nro_doc->text();
                          r.email = email->text();
                          r.userdna = userdna->text();
                          r.passdna = passdna->text();
                      },
                  .guardo =
                      [this] {
                          representante_t &r = *representante;
                          // Kept because salvo may change Codigo before it fails. If it was 0 and
                          // became 57 before the exception, it goes back to 0 and the next OK does
                          // not take the record for a stored one.
                          const int previo = r.Codigo;
                          try {
                              r.salvo();
                          } catch (...) {
                              r.Codigo = previo;  // a new one stays new
                              // Passed on so that the failure is not taken for a successful save;
                              // it also skips the certificate line below.
                              throw;
                          }
                          // Runs only once the record is saved, so no certificate choice is stored
                          // for a representative whose save failed. It uses the number just copied
                          // from the form.
                          representante_t::grabo_certificado(r.nro_doc, texto_elegido(certificado));
                      },
                  .si_falla = "No se pudo guardar el Representante."});
}
