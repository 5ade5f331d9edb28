/*
 * Plays the customs gateway for tests. A request reaches atiendo, which decodes it with
 * decodifico, has the intermediary check and register it on that object's own thread, builds the
 * answer for the mode set with respondo, and archives it. m_ guards the mode and the list of
 * requests; mi_ guards the use of the intermediary and the closing flag. A test sets the mode
 * before it sends, and reads recibidos afterwards. cuerpo_de builds the kind of body that
 * decodifico takes apart.
 */
#include "support/gateway_aduana.h"

#include <zip.h>
#include <QMutexLocker>
#include <QUrl>

#include <gtest/gtest.h>

#include "core/dberror.h"
#include "messaging/intermediario_dna.h"
#include "messaging/respuestas_intermediario.h"
#include "platform/firma_xml.h"
#include "platform/xml_doc.h"
#include "support/ws_prueba.h"

namespace {

// The UTF-8 byte-order mark. Its three bytes are what the mid(3) calls below cut off.
const QByteArray kBom = "\xEF\xBB\xBF";

// One referenced value of an answer item.
QByteArray referencia(const char *codigo, const QString &valor)
{
    return "<Referencia><Codigo>" + QByteArray(codigo) + "</Codigo><Valor>" + valor.toUtf8() + "</Valor></Referencia>";
}

QByteArray item(const char *tipo, const char *codigo, const char *descripcion, const QByteArray &referencias)
{
    return "<Respuesta><Tipo>" + QByteArray(tipo) + "</Tipo><Codigo>" + codigo + "</Codigo><Descripcion>" +
           descripcion + "</Descripcion><Ayuda></Ayuda><Referencias>" + referencias + "</Referencias></Respuesta>";
}

QByteArray documento(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DAERespuesta><Respuestas>" + items +
           "</Respuestas></DAERespuesta>";
}

// Form decoding of one parameter line: "%XX" and "+" for a blank.
QByteArray decodifico_formulario(QByteArray t)
{
    // Blanks must be restored before the percent codes: a real "+" of the Base64 text travels as
    // "%2B" and would turn into a blank if the order were reversed.
    t.replace('+', ' ');
    return QByteArray::fromPercentEncoding(t);
}

}  // namespace

GatewayAduana::GatewayAduana(const QList<QByteArray> &confiables, Motor ws)
    : ws_(std::make_unique<BaseWs>(ws)), confiables_(confiables)
{
    // Has no parent, since Qt does not move an object with a parent to another thread. It exists
    // to have functions run on hilo_ws_.
    contexto_ws_ = new QObject;
    contexto_ws_->moveToThread(&hilo_ws_);
    hilo_ws_.start();
    // Blocks until the intermediary has been created on its thread. The handler is registered
    // after that, so a request that reaches atiendo finds it ready.
    QMetaObject::invokeMethod(
        contexto_ws_, [this] { intermediario_ = ws_->intermediario(); }, Qt::BlockingQueuedConnection);
    srv_.por_defecto([this](const PedidoRecibido &p) { return atiendo(p); });
}

GatewayAduana::~GatewayAduana()
{
    {
        // Taking the lock waits for a request that is using the intermediary. Once the flag is set
        // en_intermediario returns false, so no later call is queued to the context deleted below.
        QMutexLocker l(&mi_);
        cerrando_ = true;
    }
    QObject *c = contexto_ws_;
    // The intermediary and the context are destroyed on the thread they belong to. This needs its
    // event loop still running, so quit comes afterwards.
    QMetaObject::invokeMethod(
        c,
        [this, c] {
            intermediario_.reset();
            delete c;
        },
        Qt::BlockingQueuedConnection);
    hilo_ws_.quit();
    hilo_ws_.wait();
}

bool GatewayAduana::en_intermediario(const std::function<void(IntermediarioDNA &)> &f)
{
    QMutexLocker l(&mi_);
    if (cerrando_)
        return false;
    // Capturing f by reference is sound because the call returns only after f has run. Holding mi_
    // meanwhile lets one request at a time use the intermediary. Calling this from hilo_ws_ itself
    // would deadlock.
    QMetaObject::invokeMethod(
        contexto_ws_, [this, &f] { f(*intermediario_); }, Qt::BlockingQueuedConnection);
    return true;
}

void GatewayAduana::respondo(Modo modo, int estado)
{
    // Both values change under one lock and atiendo copies them together, so a request never sees
    // the mode of one call with the state of another.
    QMutexLocker l(&m_);
    modo_ = modo;
    estado_ = estado;
}

QList<GatewayAduana::Recibido> GatewayAduana::recibidos() const
{
    QMutexLocker l(&m_);
    return recibidos_;
}

GatewayAduana::Recibido GatewayAduana::ultimo() const
{
    QMutexLocker l(&m_);
    return recibidos_.isEmpty() ? Recibido{} : recibidos_.last();
}

QByteArray GatewayAduana::respuesta_aceptada(const QString &numero)
{
    return documento(item("N", "1450", "Manifiesto numerado",
                          referencia("RESPUESTATIPO", "M") + referencia("MANIFIESTONUMERO", numero) +
                              referencia("RECINTO", "0001") + referencia("FECHAARRIBO", "20261212")));
}

// Items follow the order of the message: the manifest, then for each CRT its own item, its lines
// with their containers, and its images; the manifest's containers come last. A marked manifest
// with one marked CRT and one marked line gives M, C and L, or just M and L when `letras` is "ML".
QByteArray GatewayAduana::respuesta_aceptando(const QString &mensaje, const QString &numero, const QString &letras)
{
    XmlDoc doc;
    if (!doc.cargo(mensaje.toUtf8()))
        return respuesta_aceptada(numero);
    const auto texto = [](const XmlNodo &n, const char *hijo) { return n.hijo(hijo).texto().trimmed(); };
    const auto pendiente = [&](const XmlNodo &n) { return !texto(n, "RegistroTipo").isEmpty(); };
    // referencia inserts its value as it stands, so text taken from the message is escaped here to
    // keep the answer well-formed XML.
    const auto ref = [](const char *codigo, const QString &valor) { return referencia(codigo, valor.toHtmlEscaped()); };
    QByteArray items;
    const XmlNodo m = doc.raiz().hijo("Objeto").hijo("Manifiestos").hijo("Manifiesto");
    if (!m)
        return respuesta_aceptada(numero);
    if (letras.contains('M') && pendiente(m)) {
        const QString nro = texto(m, "ManifiestoNumero").isEmpty() ? numero : texto(m, "ManifiestoNumero");
        items += item("N", "1450", "Manifiesto",
                      ref("RESPUESTATIPO", "M") + ref("MANIFIESTONUMERO", nro) + ref("RECINTO", "0001") +
                          ref("FECHAARRIBO", "20261212"));
    }
    for (const XmlNodo &c : m.hijo("Conocimientos").hijos()) {
        // Built even when the CRT itself is not marked, because marked lines and images below it
        // still refer to it by this number.
        const QByteArray crt = ref("CONOCIMIENTOORIGINALNUMERO", texto(c, "ConocimientoOriginalNumero"));
        if (letras.contains('C') && pendiente(c))
            items += item("N", "1450", "Conocimiento",
                          ref("RESPUESTATIPO", "C") + crt +
                              ref("CONOCIMIENTONUMERODNA",
                                  QString::number(texto(c, "ConocimientoNumeroSecuencial").toInt())));
        for (const XmlNodo &l : c.hijo("Lineas").hijos()) {
            // The trip through toInt drops leading zeros, so "0003" is answered as 3; an empty or
            // non-numeric LineaNumero becomes 0.
            const QByteArray linea = ref("LINEANUMERO", QString::number(texto(l, "LineaNumero").toInt()));
            if (letras.contains('L') && pendiente(l))
                items += item("N", "1450", "Linea", ref("RESPUESTATIPO", "L") + crt + linea);
            for (const XmlNodo &a : l.hijo("ContenedoresLinea").hijos())
                if (letras.contains('R') && pendiente(a))
                    items += item("N", "1450", "Asociacion",
                                  ref("RESPUESTATIPO", "R") + crt + linea +
                                      ref("CONTENEDORNUMERO", texto(a, "ContenedorNumero")));
        }
        // Written out instead of calling item, which leaves Ayuda empty: here Ayuda says "Baja"
        // for a RegistroTipo of B and "Alta" for other values.
        for (const XmlNodo &i : c.hijo("Imagenes").hijos())
            if (letras.contains('I') && pendiente(i))
                items += "<Respuesta><Tipo>N</Tipo><Codigo>1450</Codigo><Descripcion>Imagen</Descripcion><Ayuda>" +
                         QByteArray(texto(i, "RegistroTipo") == "B" ? "Baja" : "Alta") + "</Ayuda><Referencias>" +
                         ref("RESPUESTATIPO", "I") + crt +
                         ref("IMAGENNUMEROSECUENCIAL", texto(i, "ImagenNumeroSecuencial")) +
                         "</Referencias></Respuesta>";
    }
    for (const XmlNodo &k : m.hijo("Contenedores").hijos())
        if (letras.contains('K') && pendiente(k))
            items += item("N", "1450", "Contenedor",
                          ref("RESPUESTATIPO", "K") + ref("CONTENEDORNUMERO", texto(k, "ContenedorNumero")));
    return documento(items);
}

QByteArray GatewayAduana::respuesta_con_errores()
{
    return documento(item("S", "2101", "Conocimiento con peso bruto incorrecto",
                          referencia("RESPUESTATIPO", "C") + referencia("CONOCIMIENTOORIGINALNUMERO", "UY123456") +
                              referencia("CONOCIMIENTONUMERODNA", "1")) +
                     item("S", "2205", "Linea sin descripcion de mercaderia",
                          referencia("RESPUESTATIPO", "L") + referencia("CONOCIMIENTOORIGINALNUMERO", "UY123456") +
                              referencia("LINEANUMERO", "2")));
}

QByteArray GatewayAduana::rechazo_general(const QString &detalle)
{
    return documento(
        "<Respuesta><Tipo>S</Tipo><Codigo>9001</Codigo><Descripcion>Mensaje rechazado</Descripcion>"
        "<Detalle>" +
        detalle.toHtmlEscaped().toUtf8() + "</Detalle></Respuesta>");
}

QByteArray GatewayAduana::cuerpo_de(const QString &tipo, const QByteArray &documento_utf8)
{
    const QByteArray contenido = kBom + documento_utf8;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t *fuente = zip_source_buffer_create(nullptr, 0, 0, &err);
    // zip_close gives up the archive's reference to the source. This extra one keeps the finished
    // bytes readable until the zip_source_free below.
    zip_source_keep(fuente);
    zip_t *z = zip_open_from_source(fuente, ZIP_TRUNCATE, &err);
    // The final 0 leaves the bytes with `contenido`. libzip reads them only in zip_close, so
    // `contenido` must live until then.
    zip_source_t *entrada = zip_source_buffer(z, contenido.constData(), zip_uint64_t(contenido.size()), 0);
    zip_file_add(z, (tipo.toUpper() + ".xml").toUtf8().constData(), entrada, ZIP_FL_ENC_UTF_8);
    zip_close(z);
    QByteArray bytes;
    if (zip_source_open(fuente) == 0) {
        // The position at the end of the source gives the size of the ZIP; reading then starts
        // again from the beginning.
        zip_source_seek(fuente, 0, SEEK_END);
        bytes.resize(zip_source_tell(fuente));
        zip_source_seek(fuente, 0, SEEK_SET);
        zip_source_read(fuente, bytes.data(), zip_uint64_t(bytes.size()));
        zip_source_close(fuente);
    }
    zip_source_free(fuente);
    zip_error_fini(&err);
    if (bytes.isEmpty())
        ADD_FAILURE() << "el cuerpo de prueba no se pudo comprimir";
    // One parameter line: split at the first "=", each part encoded, joined by a plain "=".
    const QByteArray b64 = bytes.toBase64();
    const auto codifico = [](const QByteArray &t) { return QUrl::toPercentEncoding(QString::fromLatin1(t), "*"); };
    // Only Base64 padding contains "=". "QUI=" stays "QUI=", while "QQ==" splits into "QQ" and "="
    // and becomes "QQ=%3D". Form decoding restores both.
    const qsizetype igual = b64.indexOf('=');
    return igual < 0 ? codifico(b64) : codifico(b64.left(igual)) + "=" + codifico(b64.mid(igual + 1));
}

GatewayAduana::Recibido GatewayAduana::decodifico(const PedidoRecibido &p) const
{
    Recibido r;
    r.ruta = p.ruta;
    r.agente = p.encabezado("User-Agent");
    r.tipo_contenido = p.encabezado("Content-Type");
    if (r.agente.startsWith("BASIC ")) {
        const QByteArray par = QByteArray::fromBase64(r.agente.mid(6));
        // The first colon separates the two, so a password may contain colons: "ana:x:y" gives the
        // user ana and the password x:y.
        const qsizetype i = par.indexOf(':');
        r.usuario = QString::fromLatin1(par.left(i));
        r.clave = i < 0 ? QString() : QString::fromLatin1(par.mid(i + 1));
    }
    // By default Qt skips characters that are not Base64; this option turns them into an error, so
    // a damaged body is reported as such.
    const auto b64 =
        QByteArray::fromBase64Encoding(decodifico_formulario(p.cuerpo), QByteArray::AbortOnBase64DecodingErrors);
    if (!b64) {
        r.error = "el cuerpo no es Base64";
        return r;
    }
    // The ZIP source reads straight from this array without owning it, so it must outlive the
    // archive.
    const QByteArray zip = *b64;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t *fuente = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &err);
    zip_t *z = fuente ? zip_open_from_source(fuente, ZIP_RDONLY, &err) : nullptr;
    if (!z) {
        // zip_open_from_source takes over the source only when it succeeds. After a failure it is
        // still ours to free; otherwise zip_discard releases it.
        if (fuente)
            zip_source_free(fuente);
        zip_error_fini(&err);
        r.error = "el cuerpo no es un ZIP";
        return r;
    }
    r.entradas = int(zip_get_num_entries(z, 0));
    // The first entry is read even when there are several, so a test can look at it. Any count
    // other than one is then an error, and the signature is left unchecked with firma_valida
    // false.
    if (r.entradas >= 1) {
        zip_stat_t st;
        zip_stat_index(z, 0, 0, &st);
        r.entrada = QString::fromUtf8(st.name);
        r.documento.resize(qsizetype(st.size));
        if (zip_file_t *f = zip_fopen_index(z, 0, 0)) {
            zip_fread(f, r.documento.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_discard(z);
    zip_error_fini(&err);
    if (r.entradas != 1) {
        r.error = "el ZIP no tiene una sola entrada";
        return r;
    }
    r.con_bom = r.documento.startsWith(kBom);
    const QByteArray xml = r.con_bom ? r.documento.mid(3) : r.documento;
    r.texto = QString::fromUtf8(xml);
    // The signature is checked over the bytes without the mark, and a failure leaves its reason in
    // r.error, which atiendo puts in its answer.
    r.firma_valida = verifico_firma(xml, confiables_, &r.error);
    return r;
}

RespuestaPrueba GatewayAduana::atiendo(const PedidoRecibido &p)
{
    Recibido r = decodifico(p);
    Modo modo;
    int estado;
    {
        QMutexLocker l(&m_);
        modo = modo_;
        estado = estado_;
    }
    // What was received is listed even when answering it fails.
    struct Anoto {
        // Refers to r instead of copying it, so the entry has what later steps fill in, such as
        // firmado and archivo_out. r is declared earlier and therefore still exists when this
        // destructor runs. The entry is added before the answer is handed to the server, so a
        // client that has its answer finds the request listed.
        GatewayAduana *g;
        Recibido &r;
        ~Anoto()
        {
            QMutexLocker l(&g->m_);
            g->recibidos_ << r;
        }
    } anoto{this, r};
    const EncabezadosPrueba xml{{"Content-Type", "text/xml; charset=UTF-8"}};
    RespuestaPrueba resp;
    resp.encabezados = xml;
    // These two modes answer before the signature is looked at, so they give the same result for
    // any body.
    if (modo == Modo::Error500)
        return {500, "Internal Server Error", {}};
    if (modo == Modo::NoXml)
        return {200, "Servicio no disponible, intente mas tarde", {{"Content-Type", "text/plain"}}};
    // Code -2 answers a request from which no document came out, -13 one whose document did not
    // verify. SinRespuesta passes even then, as it skips the intermediary altogether.
    if (!r.firma_valida && modo != Modo::SinRespuesta) {
        DatosRespuesta d;
        d.cn_declarante = "Firma no valida: " + r.error;
        resp.cuerpo = XmlError(r.documento.isEmpty() ? -2 : -13, d).toLatin1();
        return resp;
    }

    // The intermediary's check, its signature and its register.
    const QString tipo = r.entrada.endsWith(".xml", Qt::CaseInsensitive) ? r.entrada.chopped(4) : r.entrada;
    const QString b64 = QString::fromLatin1((r.con_bom ? r.documento.mid(3) : r.documento).toBase64());
    QString fallo;
    QByteArray rechazo;
    // Runs a step on the intermediary's thread and keeps the text of a std::exception in `fallo`.
    // It has to be caught there, since Qt does not carry exceptions through an event loop; the
    // caller turns the text into an HTTP 500.
    const auto protejo = [&fallo](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            fallo = QString::fromUtf8(e.what());
        }
    };
    if (modo != Modo::SinRespuesta) {
        const bool abierto = en_intermediario([&](IntermediarioDNA &i) {
            protejo([&] {
                // Set before the check, so a refused declaration also counts as checked.
                r.controlado = true;
                QString dae;
                r.estado = i.GetXmlStatus(b64, dae);
                // A negative state is a refusal: its XmlError becomes the answer, and the signing
                // and saving below are skipped.
                if (r.estado < 0) {
                    rechazo = i.XmlError(r.estado).toLatin1();
                    return;
                }
                const PedidoSoap pedido{r.agente};
                i.setSoapuserPass(i.Soap, &pedido);
                r.firmado = i.SignDae(b64);
                i.salvo_archivo_in(b64, tipo);
                // Read within the same call, while mi_ is held, because another request could
                // change the intermediary's last message and file once it is released.
                r.id_mensaje = i.id_mensaje;
                r.archivo_in = i.ultimo_archivo();
            });
        });
        if (!abierto)
            return {503, "Service Unavailable", {}};
        if (!fallo.isEmpty())
            return {500, fallo.toUtf8(), {{"Content-Type", "text/plain; charset=UTF-8"}}};
        if (!rechazo.isEmpty()) {
            resp.cuerpo = rechazo;
            return resp;
        }
    }
    switch (modo) {
    case Modo::Aceptado:
        resp.cuerpo = respuesta_aceptando(r.texto, numero_manifiesto);
        break;
    case Modo::ConErrores:
        resp.cuerpo = respuesta_con_errores();
        break;
    case Modo::RechazoGeneral:
        resp.cuerpo = rechazo_general("Usuario sin permiso para el recinto");
        break;
    case Modo::Estado:
        resp.cuerpo = XmlError(estado).toLatin1();
        break;
    case Modo::UsuarioInvalido:
        resp.cuerpo = XmlError(-17).toLatin1();
        break;
    case Modo::AMedida:
        // Without a function set by the test the body is empty. The function sees the
        // intermediary's results, but archivo_out is not filled in yet.
        resp.cuerpo = a_medida ? a_medida(r) : QByteArray();
        break;
    case Modo::SinRespuesta:
        resp.cuerpo = respuesta_aceptada(numero_manifiesto);
        // The answer is made at once; the wait is passed on with it as a delay for the server.
        resp.demora_ms = demora_ms;
        break;
    default:
        break;
    }
    // SinRespuesta never sets controlado, so its answer is not archived. The call's result is
    // ignored: if the gateway is closing, the answer goes out without an archived copy. `fallo`
    // was empty up to here, so text in it now means that archiving failed, and a 500 replaces the
    // prepared answer.
    if (r.controlado) {
        en_intermediario([&](IntermediarioDNA &i) {
            protejo([&] {
                i.salvo_archivo_out(QString::fromUtf8(resp.cuerpo), tipo);
                r.archivo_out = i.ultimo_archivo();
            });
        });
        if (!fallo.isEmpty())
            return {500, fallo.toUtf8(), {{"Content-Type", "text/plain; charset=UTF-8"}}};
    }
    return resp;
}
