/*
 * Sends a batch of manifests to the customs gateway, one after another, and records what happened
 * to each in the results list. preparo comes first: it checks settings, company, representative
 * and certificate, and fills the batch that envio walks. For each manifest envio takes a claim,
 * builds and signs the message, posts it through pido and hands the answer to respuesta_dna_t. One
 * mic_t and one set of master records are made on first use and shared by all these steps, so each
 * manifest loaded replaces the one before. Both preparo and envio return an empty text on success
 * and the reason otherwise.
 */
#include "messaging/envio_dna.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>

#include "core/ajustes.h"
#include "core/ajustes_http.h"
#include "core/consultas_sql.h"
#include "core/dberror.h"
#include "core/errores_motor.h"
#include "core/registro.h"
#include "core/trabajo_en_hilo.h"
#include "documents/mic.h"
#include "documents/oficializacion.h"
#include "masterdata/errores_dna.h"
#include "messaging/armado_dae.h"
#include "messaging/mics_a_enviar.h"
#include "messaging/reclamo_envio.h"
#include "messaging/respuesta_dna.h"
#include "messaging/resultados_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/validacion_envio.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"

namespace {

// Where the installation's messaging settings are set.
const QString kDondeAjustes = QStringLiteral("Configuración › Configuración, página \"Mensajeria\"");

// Why a manifest was not sent, for the user: a database failure in Spanish
// (the driver's text and the statement go to the program's diagnostic
// output, for support); any other failure (the program's own messages, the
// gateway's) as it is.
QString motivo_falla(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const DbError *>(&e))
        return frase_falla_base_envio(*d, QStringLiteral("la base de datos no pudo dar los datos que el mensaje "
                                                         "lleva; no se envió nada a aduana."));
    return QString::fromStdString(e.what());
}

// The manifest still has changes to send.
bool sigue_pendiente(DBConn *db, int codigo)
{
    TVlxQuery q(db);
    return primer_valor(q, {"select modificado from TR600007 where codigo=" + QString::number(codigo)}).AsInteger() ==
           1;
}

}  // namespace

envio_dna_t::envio_dna_t(ResultadosEnvio &resultados, DBConn *db, DBConn *dna, TX509Certificate &cert,
                         TX509Signer &firmador)
    : res_(resultados), db_(db), dna_(dna), cert_(cert), firmador_(firmador)
{}

envio_dna_t::~envio_dna_t() = default;

mic_t &envio_dna_t::manifiesto()
{
    if (!mic_)
        mic_ = std::make_unique<mic_t>(db_);
    return *mic_;
}

registros_envio_t &envio_dna_t::registros()
{
    if (!registros_)
        registros_ = std::make_unique<registros_envio_t>(db_, dna_);
    return *registros_;
}

// Gathers both missing settings before answering, so the user sees them in one message, joined by
// " y ".
QString envio_dna_t::falta_configurar()
{
    QStringList faltan;
    if (ajustes::GATEWAY_DNA.texto().trimmed().isEmpty())
        faltan << "la dirección del gateway aduanero (\"Gateway aduanero:\")";
    if (ajustes::DAE_NAMESPACE.texto().trimmed().isEmpty())
        faltan << "el espacio de nombres de los mensajes DAE (\"Espacio de nombres DAE:\")";
    if (faltan.isEmpty())
        return {};
    return "No se puede enviar a aduana: falta configurar " + faltan.join(" y ") + ". Se indica en " + kDondeAjustes +
           ", con un usuario que pueda cambiar la configuración del equipo.";
}

QString envio_dna_t::carpeta_diagnostico()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" + nombre_programa();
}

// Only the existence of this file matters here: it turns the diagnostic copies on, and its content
// is not read.
QString envio_dna_t::archivo_diagnostico() { return carpeta_diagnostico() + "/ws.dat"; }

// A folder or file that cannot be written is passed over, so diagnostics do not stop a send. Names
// are fixed and files truncated, so each copy is that of the latest message.
void envio_dna_t::guardo_diagnostico(const QString &nombre, const QByteArray &bytes) const
{
    if (!diagnostico_)
        return;
    const QString dir = carpeta_diagnostico() + "/temp";
    QDir().mkpath(dir);
    QFile f(dir + "/" + nombre);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Stops at the first thing that fails, and later steps rely on earlier ones: the representative is
// searched with the loaded company's document, and the credentials come from the representative
// found. Call envio only after an empty answer, since a batch refused by validation stays in
// lote_.
QString envio_dna_t::preparo(int cod_empresa, const QList<int> &marcados)
{
    ruta_log.clear();
    texto_log.clear();
    // Looked up once per preparation; creating or removing the file later has no effect until the
    // next one.
    diagnostico_ = QFile::exists(archivo_diagnostico());
    if (const QString falta = falta_configurar(); !falta.isEmpty())
        return falta;
    if (cod_empresa <= 0)
        return "Seleccione en \"Empresa:\" la empresa cuyos manifiestos quiere enviar.";
    empresa_t &empresa = registros().empresa;
    empresa.cargo(cod_empresa);
    if (const QString falta = busco_representante(); !falta.isEmpty())
        return falta;
    usuario_ = registros().representante.userdna;
    clave_ = registros().representante.passdna;
    // The certificate is chosen by the common name that the CERT setting gives for the company's
    // representative document number. No name and no matching certificate end in the same message.
    const QString nombre_cert = ajustes::CERT.texto(empresa.nro_doc_rep);
    if (nombre_cert.isEmpty() || !cert_.LoadByCommonName(nombre_cert))
        return "No se encontro certificado Digital del Representante.\nVerificar nº documento de representante sea "
               "igual que el configurado en la empresa.";
    // A certificate without its private key can be found but cannot sign, so it is refused before
    // any message is built.
    if (!cert_.HasPrivateKey())
        return "Certificado no tiene clave privada";
    firmador_.AssignX509Certificate(&cert_, true, false);

    // Replaces the batch of an earlier preparation. With nothing marked it stays empty, and envio
    // has nothing to do.
    lote_ = std::make_unique<Mics_a_Enviar_t>();
    for (int codigo : marcados) {
        Mic_a_Enviar_t *it = lote_->add();
        it->codigo = codigo;
        it->empresa = cod_empresa;
        it->estado = 0;
    }
    if (marcados.isEmpty())
        return "No ha seleccionado Mics para Enviar";
    // One manifest with errors holds back the whole batch. The log text is kept for the caller,
    // and the path is that of the log written to disk.
    if (!valido_mics(*lote_, manifiesto(), registros())) {
        texto_log = texto_errores_log(*lote_);
        lote_->leo_directorios();
        ruta_log = escribo_errores_log(*lote_);
        return "Hay manifiestos con errores; no se envio ninguno.";
    }
    return {};
}

// Leaves the representative loaded in the shared records and returns an empty text, or says what
// to correct and where. It reads the company from the same records, so that must be loaded first.
QString envio_dna_t::busco_representante()
{
    const empresa_t &empresa = registros().empresa;
    representante_t &representante = registros().representante;
    const QString donde_empresa =
        "en la ventana de la empresa (Datos Maestros › Empresas › Modificar Empresa, recuadro \"Representante\")";
    if (empresa.nro_doc_rep.trimmed().isEmpty())
        return "La empresa " + empresa.nombre +
               " no tiene representante: indique el tipo y el número de documento "
               "de su representante " +
               donde_empresa + ".";
    // Type and number must both match. If the company gives type 1 with number 555 and the
    // representative is stored as type 2 with 555, this gives 0 and the search by number alone
    // below finds the record, so the message can name both types.
    const int rep = representante.doy_rep_por_tipo_y_nro_doc(0, empresa.tipo_doc_rep, empresa.nro_doc_rep);
    if (rep == 0) {
        // The number is there under another document type: say which two differ.
        if (const int otro = representante.doy_rep_por_nro_doc(empresa.nro_doc_rep);
            otro != 0 && representante.cargo(otro)) {
            const auto tipo = [this](int codigo) {
                // A code of 0 or less is not looked up; it shows as "(sin tipo)", as does a code
                // whose name is empty.
                const QString n = codigo > 0 ? registros().tipo_doc.doy_nombre(codigo) : QString();
                return n.isEmpty() ? QStringLiteral("(sin tipo)") : "\"" + n + "\"";
            };
            return "No se encontro Representante de " + empresa.nombre + ": la empresa indica el documento " +
                   tipo(empresa.tipo_doc_rep) + " " + empresa.nro_doc_rep + ", y el representante " +
                   representante.nombre + " tiene ese número con el tipo " + tipo(representante.tipo_doc) +
                   ". Los tipos de documento difieren: corrija el tipo " + donde_empresa +
                   ", o el del representante en Datos Maestros › Representantes.";
        }
        return "No se encontro Representante de " + empresa.nombre + ": no hay un representante con el documento " +
               empresa.nro_doc_rep +
               " que la empresa indica. Ingréselo en Datos Maestros › Representantes, "
               "o corrija el documento " +
               donde_empresa + ".";
    }
    representante.cargo(rep);
    return {};
}

// Posts one signed message and returns the body of the answer as received. The work goes through
// espero when the caller set one, and otherwise straight through the TrabajoEnHilo; cancelling
// reaches the request through the function that asks t.cancelado().
QByteArray envio_dna_t::pido(const QString &numero, const QString &firmado)
{
    // Copied before the work starts, so that work does not read these two members while it runs.
    const QString usuario = usuario_, clave = clave_;
    TrabajoEnHilo t;
    const int limite = limite_pedido_s();
    // The setting is in seconds and the limit in milliseconds: 90 becomes 90000.
    t.limite_ms = limite * 1000;
    QByteArray respuesta;
    const auto trabajo = [&] {
        const RespuestaGateway r =
            soap_dna->RequestSoapDna("MANIF", {firmado}, usuario, clave, false, false, [&t] { return t.cancelado(); });
        // The diagnostic copy is the decoded text in the system's encoding; the caller gets the
        // untouched bytes, so their own encoding is still there to be read.
        guardo_diagnostico("micRespuesta.xml", QStringEncoder(QStringConverter::System).encode(r.texto));
        respuesta = r.cuerpo;
    };
    try {
        const QString texto = "Enviando el manifiesto " + numero + " al gateway aduanero...";
        if (espero)
            espero(t, texto, trabajo);
        else
            t.corro(trabajo);
    } catch (const std::exception &) {
        // Running out of time surfaces as whatever error the interrupted request raised, so it is
        // replaced by a message with the limit and where it is set. Other failures go on
        // unchanged, with their own type.
        if (t.vencido())
            throw std::runtime_error(("El gateway aduanero no respondió en " + QString::number(limite) + " segundos (" +
                                      donde_limite_total() + ").")
                                         .toStdString());
        throw;
    }
    return respuesta;
}

// Everything that may wait for the user is asked here, before the loop, so no claim is held while
// a window is open for it. Missing credentials only warn; a key that cannot be read ends the send
// before the first manifest.
QString envio_dna_t::pregunto_antes()
{
    // The warning about missing customs credentials is a window, shown once per run.
    if ((usuario_.trimmed().isEmpty() || clave_.trimmed().isEmpty()) && !soap_dna->notificado) {
        soap_dna->notificado = true;
        if (soap_dna->aviso_usuario)
            soap_dna->aviso_usuario();
    }
    // The key is read now: its password, when it has one, is asked here.
    try {
        firmador_.preparo_clave();
    } catch (const std::exception &e) {
        return "No se envió nada a aduana: " + QString::fromStdString(e.what()) + ".";
    }
    return {};
}

// Stops at the first manifest that cannot be sent and returns its reason; those before it stay
// sent and those after it are not tried. An empty text does not mean that customs accepted them:
// each answer's outcome is in the results.
QString envio_dna_t::envio(const QString &nombre_empresa)
{
    if (!lote_ || lote_->Count() == 0)
        return {};
    if (const QString no = pregunto_antes(); !no.isEmpty())
        return no;
    mic_t &m = manifiesto();
    respuesta_dna_t respuesta(m, *errores_dna, res_);
    respuesta.oficializo = oficializo;
    QStringEncoder local(QStringConverter::System);
    reclamo_envio_t reclamo(db_);
    armado_dae_t armado(registros());
    armado.reloj = reloj;
    for (int i = 0; lote_ && i < lote_->Count(); ++i) {
        const int codigo = lote_->Get_Item(i)->codigo;
        // The stored number serves for messages until the manifest is built; then the number in
        // the built one takes over. no_enviado captures it by reference and so uses whichever is
        // current.
        QString numero = m.doy_numero(codigo);
        // Marks the row as not sent and builds the text that envio returns, so each refusal in the
        // loop both shows in the list and ends the run.
        const auto no_enviado = [&](const QString &motivo) {
            res_.marco_falla(res_.busco_item(numero), "No enviado", motivo, codigo);
            return "No se pudo enviar el manifiesto " + numero + ": " + motivo;
        };
        // The claim covers the build, the request and the answer.
        if (!reclamo.reclamo(codigo, duracion_reclamo_envio_s()))
            return no_enviado(reclamo.mensaje_rechazo());
        // Created only once the claim is held, so a refused claim is not released on behalf of its
        // holder. From here each way out of this turn passes through it. The pending check follows
        // the claim because a check made earlier could be out of date by the time the claim is
        // won.
        liberacion_reclamo_t liberacion{reclamo, codigo};
        // Sent and answered from another workstation, or taken off the list
        // of sends ("Limpiar lista de envios"), since the list was read.
        if (!sigue_pendiente(db_, codigo))
            return no_enviado(
                "El manifiesto ya no está pendiente de envío: desde que se leyó la lista, otro puesto lo envió o "
                "limpió la lista de envíos a DNA. No se envió nada a aduana.");
        QByteArray contestacion;
        try {
            QStringList lineas;
            // Loads the manifest into m as well as filling the lines, so its number and version
            // are read only after this call.
            armado.armo_mensaje_ws(m, registros().empresa, nombre_empresa, codigo, lineas);
            numero = m.numero;
            // The answer is applied to this version of the manifest, or leaves it pending.
            respuesta.version_enviada = m.version();
            QString texto = lineas.join("\n");
            guardo_diagnostico("mic.exe", "\xEF\xBB\xBF" + texto.toUtf8());
            // Drops whatever stands before the first "<": with two characters ahead of it, indexOf
            // gives 2 and the text starts there. With no "<" it gives -1, which qMax turns into 0,
            // and the text stays whole.
            texto = texto.mid(qMax<qsizetype>(0, texto.indexOf('<')));
            QString firmado = firmador_.SignXml(texto);
            // The signed text gets the same cut, so that what is posted begins with the markup.
            firmado = firmado.mid(qMax<qsizetype>(0, firmado.indexOf('<')));
            guardo_diagnostico("micFir.xml", local.encode(firmado));
            // Posted only on a claim this program still holds.
            if (!reclamo.sigo_reclamando(codigo, duracion_reclamo_envio_s()))
                return no_enviado(reclamo.mensaje_perdido());
            // Inside the try, so a transport error or an expired limit marks this manifest as not
            // sent, just like a failure to build or sign.
            contestacion = pido(numero, firmado);
        } catch (const std::exception &e) {
            return no_enviado(motivo_falla(e));
        }
        // The claim goes with the answer's unit, which a commit ends; an
        // answer not stored leaves it to the release on the way out.
        respuesta.al_guardar = [&reclamo, codigo] { reclamo.libero(codigo); };
        // al_guardar has to be set before this call, which is where the answer is stored. The
        // result tells the guard whether the release has already been done with it.
        liberacion.hecha = respuesta.proceso_respuesta(codigo, contestacion);
        // The row shows the customs number the answer gave: the answer
        // leaves the manifest in memory as stored, applied or not.
        if (const int fila = res_.busco_item(numero); fila >= 0) {
            // If m no longer holds this manifest, its customs number would belong to another
            // record, so the number read from the answer is shown instead.
            res_.filas[fila].numero_dna = m.id() == codigo ? m.numero_dna : respuesta.numero_dna;
            if (res_.al_cambiar)
                res_.al_cambiar(fila);
        }
    }
    return {};
}

// Runs the web officialization for a manifest using the shared master records. A rejection or an
// exception becomes a warning on its row and is not passed on, so the customs registration already
// made is not reported as failed.
void envio_dna_t::oficializo_web(const mic_t &m)
{
    registros_envio_t &r = registros();
    const fichas_oficializacion_t fichas{r.chofer, r.empresa, r.representante, r.camion, r.semi, r.tipo_doc};
    const int fila = res_.busco_item(m.numero);
    const QString sigue =
        " El registro en aduana queda como está; la oficialización puede enviarse luego con "
        "\"Envio Oficializacion Web\".";
    try {
        const Oficializacion o = WebServiceOficializacion(m, fichas, m.OficializaWeb, true, espero);
        // Three outcomes: sent without error adds a detail, an error adds a warning with the
        // service's text, and neither sent nor in error leaves the results as they are.
        if (o.enviado && !o.error)
            res_.agrego_detalle(m.id(), IMG_ACEPTADO, "Oficialización web enviada.");
        else if (o.error)
            res_.seteo_resultado(fila, "Aviso: la oficialización web no fue aceptada", IMG_AVISO,
                                 "- el servicio respondió: " + cierro_frase(o.aviso) + sigue, m.id());
    } catch (const std::exception &e) {
        res_.seteo_resultado(fila, "Aviso: no se envió la oficialización web", IMG_AVISO,
                             "- " + cierro_frase(QString::fromStdString(e.what())) + sigue, m.id());
    }
}
