/*
 * Takes an incoming customs declaration in Base64, checks it against the WS database, and signs,
 * registers and archives the messages exchanged. GetXmlStatus runs first: it resets the state of
 * the previous declaration and fills the public fields step by step until a step refuses with a
 * negative status. XmlError, SignDae and GetIdMensaje then read those fields instead of working
 * them out again, so they speak about the last declaration checked. The archive functions name
 * files after id_mensaje, which salvo_archivo_in sets, so it comes before salvo_archivo_in_DNA and
 * salvo_archivo_out. One object therefore serves one declaration at a time.
 */
#include "messaging/intermediario_dna.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTime>
#include <optional>

#include "core/ajustes.h"
#include "core/archivos_base.h"
#include "core/dberror.h"
#include "core/ini.h"
#include "core/registro.h"
#include "core/sentencia_ligada.h"
#include "core/textos.h"
#include "messaging/rutas_gateway.h"
#include "messaging/x509_certificate.h"
#include "platform/almacen_certificados.h"
#include "platform/xml_doc.h"

namespace {

// The declaration's bytes from its Base64 text; nothing when it is not
// Base64 or decodes to more than the limit.
std::optional<QByteArray> decodifico_base64(const QString &b64, bool *grande = nullptr)
{
    // Tested before toLatin1(), which would turn characters outside Latin-1 into a substitute byte
    // and hide what the text really held.
    for (const QChar c : b64)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    QByteArray t = b64.toLatin1();
    // Base64 is often wrapped into lines, and the strict decoding below stops at a character
    // outside its alphabet, so the white space goes first.
    t.replace('\r', "").replace('\n', "").replace('\t', "").replace(' ', "");
    // Estimates the size before any decoding, so a huge text costs no second buffer. The 3 spare
    // bytes cover the padding: a declaration of exactly 10485760 bytes takes 13981016 characters,
    // which estimates to 10485762 and must still pass.
    if (t.size() / 4 * 3 > IntermediarioDNA::kLimiteDeclaracion + 3) {
        if (grande)
            *grande = true;
        return std::nullopt;
    }
    auto r = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return std::nullopt;
    // The exact limit, for the few bytes the estimate lets through.
    if ((*r).size() > IntermediarioDNA::kLimiteDeclaracion) {
        if (grande)
            *grande = true;
        return std::nullopt;
    }
    return *r;
}

// The decoded bytes as text: UTF-8 when they are, else one character per byte.
QString texto_de(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString t = utf8(bytes);
    // The decoder does its work when its result becomes a QString, so hasError() means something
    // only after that assignment. Latin-1 gives every byte a character, so the fallback cannot
    // fail.
    if (utf8.hasError())
        t = QString::fromLatin1(bytes);
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    return t;
}

// Step 1's text: decoded, without the sender's declaration, "ÿ" as ">".
std::optional<QString> declaracion_de(const QString &b64, bool *grande = nullptr)
{
    const auto bytes = decodifico_base64(b64, grande);
    if (!bytes)
        return std::nullopt;
    QString t = texto_de(*bytes);
    // Just this exact spelling is removed. GetXmlStatus puts its own XML declaration in front of
    // the text, and XML accepts one at the very start and nowhere else.
    t.remove(QStringLiteral(R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="no"?>)"));
    t.replace(QChar(0xFF), u'>');
    return t;
}

// An element that holds text and nothing else.
bool es_texto(const XmlNodo &n) { return n && n.es_elemento_texto() && !n.texto().isEmpty(); }

// The day is the local one: a validity that ends at 02:00 UTC on 1 January 2030 gives 20291231 on
// a machine at UTC-3.
QString vencimiento_de(const TX509Certificate &c) { return c.ValidTo().toLocalTime().date().toString("yyyyMMdd"); }

// A type names one folder of the archive: letters, digits, "_" and "-" only,
// so no "..", separator or drive letter can take a file elsewhere.
QString tipo_para_carpeta(const QString &tipo)
{
    // The whole text: "$" alone would also match before a final line feed.
    static const QRegularExpression valido(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    if (!valido.match(tipo).hasMatch())
        throw AppError("El tipo de intercambio \"" + tipo +
                       "\" no es válido como carpeta del archivo de mensajes del intermediario.");
    return tipo;
}

}  // namespace

QString doy_dir_soapdna()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" + nombre_programa() + "/soapdna";
}

// absolutePath() drops the last component of the store's path, so the result is a sibling of the
// certificate store and not a folder inside it.
QString doy_dir_cert_declarantes()
{
    return QFileInfo(carpeta_certificados_defecto()).absolutePath() + "/soapdna_cert";
}

TDBParameters IntermediarioDNA::parametros_ws()
{
    TDBParameters p;
    p.Alias = "WS";
    p.Username = "sysdba";
    p.Password = "quintarol";
    p.Tipo = BDFireDac;
    p.Server.clear();
    p.Path.clear();
    p.UniDirectional = true;
    return p;
}

IntermediarioDNA::IntermediarioDNA(const TDBParameters &ws)
    : dir_archivo(doy_dir_soapdna()), dir_cert(doy_dir_cert_declarantes())
{
    // Only these operations need the intermediary's database: a connection
    // that does not open is not reported here, but by each of them.
    if (!base_.Connect(ws))
        error_base_ = base_.lastError();
    else
        protejo_archivos_de(&base_);
    // The setting is read once, here; a later change of it does not reach an object that already
    // exists.
    Datos.direccion = ajustes::GATEWAY_DNA.texto().trimmed();
    Datos.aplicacion = ruta_gateway("MANIF");
}

// Defined here, where TX509Certificate is complete: the header just declares it, and the
// unique_ptr members need the full type to delete it.
IntermediarioDNA::~IntermediarioDNA() = default;

// Reports the failure the constructor kept silent, with the text saved at that moment. Functions
// that touch the database call it before their first query.
void IntermediarioDNA::exijo_base() const
{
    if (!base_.IsConnected())
        throw AppError("La base de datos del intermediario (WS) no está disponible" +
                       (error_base_.isEmpty() ? QString(".") : ": " + error_base_));
}

// The steps run in a fixed order because each needs what the earlier ones stored: the signer's
// certificate is compared with a serial that comes from the declarant's row. A refusal leaves the
// fields filled so far, and XmlError builds its answer from them. Besides returning a status it
// can throw, from step 5 on, when the database fails. `req` and `DAE` must be different strings,
// since DAE is emptied before req is decoded.
int IntermediarioDNA::GetXmlStatus(const QString &req, QString &DAE)
{
    olvido_declaracion(DAE);
    QElapsedTimer reloj;
    reloj.start();
    // The elapsed milliseconds are added to midnight to format them: 1234 ms is logged as
    // "00:01:234".
    const auto progreso = [&](const QString &paso) {
        log << paso + QTime(0, 0).addMSecs(int(reloj.elapsed())).toString("mm:ss:zzz");
    };

    // 1. The text, and its escaped copy.
    const std::optional<QString> texto = declaracion_de(req);
    // Kept before parsing, so an answer for text that is not valid XML can still carry the text.
    if (texto)
        tomo_texto(*texto, DAE);
    progreso("remplazo caracteres ");
    progreso("paso 1 ");

    // 2. Parsed as the intermediary reads it: no DTD, no entity of its own.
    XmlDoc doc;
    // Text that could not be decoded and text that does not parse share status -1.
    if (!texto || !doc.cargo_texto(R"(<?xml version = "1.0" encoding = "ISO-8859-1"?>)" + codifico_acentos(*texto)))
        return -1;
    const XmlNodo raiz = doc.raiz();
    if (!raiz)
        return -2;
    progreso("paso 2 ");

    if (const int e = leo_documento(raiz))
        return e;
    progreso("paso 3 ");

    // 4. The certificate that signed it.
    cert = TX509Signer::X509CertOnXml(raiz);
    // Later steps dereference cert without testing it, so the check must end here when the
    // declaration carries no certificate.
    if (!cert)
        return -9;
    progreso("paso 4 ");

    PfxDeclarante pfx;
    if (const int e = busco_declarante(pfx))
        return e;
    progreso("paso 5 ");

    // Needs cert from step 4 and sn_decla from step 5.
    if (const int e = registro_seriales())
        return e;
    progreso("paso 6 ");

    if (const int e = reviso_firma(pfx))
        return e;
    progreso("paso 7 ");
    return 0;
}

// Resets what a check fills in. The customs user, id_mensaje and the last file written are left
// alone, because they belong to the registered message and not to the declaration being checked.
void IntermediarioDNA::olvido_declaracion(QString &DAE)
{
    // Nothing of an earlier declaration stays.
    log.clear();
    _dae.clear();
    DAE.clear();
    texto_.clear();
    tipo_doc = 0;
    nro_doc.clear();
    Intercambio.clear();
    cert.reset();
    certDecla.reset();
    sn_mensaje.clear();
    sn_decla.clear();
    coddecla = codcliente = codintercambio = 0;
    tipo_de_firma = 0;
    firmado_por_declarante_ = false;
}

// Keeps two forms. texto_ stays as decoded, for datos_respuesta to escape completely; DAE and _dae
// have just the angle brackets escaped, so an ampersand already in the text is not escaped again.
void IntermediarioDNA::tomo_texto(const QString &texto, QString &DAE)
{
    texto_ = texto;
    DAE = QString(texto_).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    _dae = DAE;
}

// The order of the tests decides the status when several elements are wrong: document type, then
// number, then exchange. The exchange tells absent (-3) from present but without plain text (-4),
// while for the other two both cases share one status.
int IntermediarioDNA::leo_documento(const XmlNodo &raiz)
{
    // 3. The declarant and the exchange.
    const XmlNodo tipo = raiz.hijo("TipoDocumento");
    if (!es_texto(tipo))
        return -6;
    // A document type that is not a number (a text code) counts as 0.
    tipo_doc = tipo.texto().trimmed().toInt();
    const XmlNodo nro = raiz.hijo("IdDocumento");
    if (!es_texto(nro))
        return -7;
    nro_doc = nro.texto().trimmed();
    const XmlNodo codigo = raiz.hijo("CodigoIntercambio");
    if (!codigo)
        return -3;
    if (!es_texto(codigo))
        return -4;
    Intercambio = codigo.texto().trimmed().toUpper();
    return 0;
}

int IntermediarioDNA::busco_declarante(PfxDeclarante &pfx)
{
    // 5. The declarant, enabled for the exchange.
    exijo_base();
    {
        // The block ends this query before the next one runs on the same connection. An unknown
        // exchange has no status of its own: codintercambio becomes 0 and the declarant is
        // searched with that.
        QSqlQuery q = ejecuto_ligado(base_, "select id from wsintercambio where nombre = ?", {Intercambio});
        codintercambio = q.next() ? q.value(0).toInt() : 0;
    }
    QSqlQuery q = ejecuto_ligado(base_,
                                 "select id, certserial, pfxfile, pfxpass from wsdeclarantes "
                                 "where tipo_doc = ? and nro_doc = ? and intercambio = ?",
                                 {tipo_doc, nro_doc, codintercambio});
    if (!q.next())
        return -10;
    // The declarant is the one the declaration names: a certificate serial
    // registered under two declarants never picks the other.
    coddecla = q.value(0).toInt();
    sn_decla = q.value(1).toString().trimmed();
    pfx.archivo = q.value(2).toString().trimmed();
    // Not trimmed, unlike the serial and the file name, because spaces can be part of a password.
    pfx.clave = q.value(3).toString();
    return 0;
}

// The expiry date is written before the test of sn_decla, so it is recorded even when the
// declaration is then refused with -11. A signer who is not in wsclientes is not refused here:
// codcliente stays 0 and reviso_firma looks for an authorization with it.
int IntermediarioDNA::registro_seriales()
{
    // 6. The serials of the message and of the declarant.
    sn_mensaje = cert->SerialNumber();
    ejecuto_ligado(base_, "update wsclientes set vencimiento = ? where certserial = ?",
                   {vencimiento_de(*cert), sn_mensaje});
    if (sn_decla.isEmpty())
        return -11;
    QSqlQuery q = ejecuto_ligado(base_, "select id from wsclientes where certserial = ?", {sn_mensaje});
    codcliente = q.next() ? q.value(0).toInt() : 0;
    return 0;
}

// Compares serials to tell who signed. Equal serials mean the declarant, and nothing else is
// needed. Otherwise the client needs a row in wsautorizaciones for this declarant and exchange
// (-12 without it), and the declarant's PKCS#12 must load (-14). That file is loaded for every
// tipo_de_firma, even 1, where SignDae does not sign with it.
int IntermediarioDNA::reviso_firma(const PfxDeclarante &pfx)
{
    // 7. A client signs for the declarant only when authorized; the
    // declarant's own certificate is then needed.
    if (sn_mensaje == sn_decla) {
        firmado_por_declarante_ = true;
        ejecuto_ligado(base_, "update wsdeclarantes set vencimiento = ? where certserial = ?",
                       {vencimiento_de(*cert), sn_mensaje});
        return 0;
    }
    {
        QSqlQuery q = ejecuto_ligado(base_,
                                     "select tipo_firmado from wsautorizaciones "
                                     "where iddeclarante = ? and idcliente = ? and intercambio = ?",
                                     {coddecla, codcliente, codintercambio});
        if (!q.next())
            return -12;
        tipo_de_firma = q.value(0).toInt();
    }
    // The file name stays a name inside the folder.
    const bool nombre_simple = !pfx.archivo.isEmpty() && QFileInfo(pfx.archivo).fileName() == pfx.archivo &&
                               !pfx.archivo.contains(u'\\') && !pfx.archivo.contains(u':') && pfx.archivo != "." &&
                               pfx.archivo != "..";
    // Held in a local until it has loaded, so that after a -14 certDecla is still empty and
    // SignDae throws instead of signing with a half-loaded certificate.
    auto c = std::make_unique<TX509Certificate>(dir_cert);
    // The name is tested first, so no path is built from one that fails. "sub/a.pfx" fails because
    // its fileName() is "a.pfx".
    if (!nombre_simple || !c->LoadFromPfx(QDir(dir_cert).filePath(pfx.archivo), pfx.clave))
        return -14;
    certDecla = std::move(c);
    ejecuto_ligado(base_, "update wsdeclarantes set vencimiento = ? where certserial = ?",
                   {vencimiento_de(*certDecla), sn_decla});
    return 0;
}

// Can be called after any outcome: fields that the last check did not reach are empty or 0.
DatosRespuesta IntermediarioDNA::datos_respuesta() const
{
    DatosRespuesta d;
    // The declaration as the text of an element: it reads back as it came.
    d.dae = texto_.toHtmlEscaped();
    d.intercambio = Intercambio;
    d.tipo_doc = tipo_doc;
    d.nro_doc = nro_doc;
    d.id_declarante = coddecla;
    d.id_cliente = codcliente;
    d.id_intercambio = codintercambio;
    d.log = log;
    d.serial_declarante = sn_decla;
    // certDecla exists only after a client's signature was accepted, so both names stay empty when
    // the declarant signed.
    if (certDecla) {
        d.cn_declarante = certDecla->Subject().CommonName;
        d.cn_declarante_cert = certDecla->Subject().CommonName;
    }
    // cert is set in step 4 and sn_mensaje in step 6, so a check that ended in step 5 gives the
    // common name with an empty serial.
    if (cert) {
        d.serial_mensaje = sn_mensaje;
        d.cn_mensaje = cert->Subject().CommonName;
    }
    d.direccion = Datos.direccion;
    d.aplicacion = Datos.aplicacion;
    d.wsdl = Datos.wsdl;
    d.service = Datos.Service;
    d.port = Datos.Port;
    return d;
}

// The leading "::" selects the free function; without it the name would resolve to this member.
QString IntermediarioDNA::XmlError(int status) const { return ::XmlError(status, datos_respuesta()); }

// Who signed and which certificate to use come from the last GetXmlStatus, not from `dae`, so the
// caller must pass the same declaration that was checked. The result is decoded text, not Base64.
QString IntermediarioDNA::SignDae(const QString &dae)
{
    const std::optional<QString> texto = declaracion_de(dae);
    if (!texto)
        throw AppError("La declaración a firmar no está en Base64 o es demasiado grande.");
    const QString &t = *texto;
    if (firmado_por_declarante_ || tipo_de_firma == 1)
        return t;
    if (!certDecla)
        throw ErrorFirma("No está cargado el certificado del declarante para firmar la declaración.");
    Sign.AssignX509Certificate(certDecla.get(), true, false);
    return Sign.SignXml(t);
}

// The declarant and client are those of the last check. It opens no transaction of its own;
// salvo_archivo_in wraps it in one so that the row can be undone.
int IntermediarioDNA::GetIdMensaje(const QString &hash, int intercambio)
{
    exijo_base();
    // The key is the one this insert made (RETURNING; on SQLite, whose ODBC
    // driver gives no rows for it, the last row this connection inserted).
    // The customs password is never stored.
    const QString sql =
        "insert into mensajes (hash, fecha, declarante, cliente, intercambio, userdna, passdna) "
        "values (?, ?, ?, ?, ?, ?, ?)";
    // The date is stored as sortable text in 24-hour form: 2 March 2024 at 15:04:05 is
    // "20240302150405".
    const QVariantList valores{hash,        QDateTime::currentDateTime().toString("yyyyMMddhhmmss"),
                               coddecla,    codcliente,
                               intercambio, userdna,
                               QString("")};
    // In the SQLite branch the comma operator guarantees that the insert runs before the select,
    // and q takes the result of the select.
    QSqlQuery q = base_.isSqlite()
                      ? (ejecuto_ligado(base_, sql, valores), ejecuto_ligado(base_, "select last_insert_rowid()", {}))
                      : ejecuto_ligado(base_, sql + " returning id", valores);
    if (!q.next())
        throw AppError("La tabla mensajes del intermediario no devolvió el número del mensaje registrado.");
    return q.value(0).toInt();
}

// The number is the position in the list plus one: MANIF is at index 7 and gives 8, and an unknown
// type gives -1 + 1 = 0. These numbers are stored in mensajes, so a new type goes at the end;
// inserting one earlier would renumber the rest.
int IntermediarioDNA::numero_intercambio(const QString &tipo)
{
    static const QStringList tipos{"VIAJES",    "FACTURAS", "SOBRE",    "RELIQUIDACION", "STOCK",
                                   "ORIGEN",    "MS",       "MANIF",    "IMAGEN",        "CONSOLIDA",
                                   "CONVALIDA", "DECRETO",  "TELEDESP", "COURIER",       "AMPARO"};
    return int(tipos.indexOf(tipo.toUpper())) + 1;
}

// Also creates the folder. The date is that of the call, not of the message's registration.
QString IntermediarioDNA::carpeta_del_tipo(const QString &tipo) const
{
    const QString carpeta_tipo = dir_archivo + "/" + tipo_para_carpeta(tipo);
    QString carpeta = carpeta_tipo + "/" + QDate::currentDate().toString("yyyyMMdd");
    if (!QDir().mkpath(carpeta)) {
        carpeta = carpeta_tipo;
        if (!QDir().mkpath(carpeta))
            throw AppError("No se pudo crear la carpeta del archivo de mensajes del intermediario " + carpeta);
    }
    return carpeta;
}

// Pads id_mensaje to 14 digits: IN with id 42 gives "/IN00000000000042.xml". The leading slash
// lets callers append it straight to a folder.
QString IntermediarioDNA::nombre_del_mensaje(const QString &prefijo) const
{
    return "/" + prefijo + QString::number(id_mensaje).rightJustified(14, u'0') + ".xml";
}

// Replaces a file of the same name. The flush is part of the test so that an error held back in
// the buffer is seen before success is reported, and ultimo_archivo_ changes only after that.
void IntermediarioDNA::escribo(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw AppError("No se pudo guardar el mensaje del intermediario en " + ruta + ": " + f.errorString());
    ultimo_archivo_ = ruta;
}

void IntermediarioDNA::salvo_archivo_in(const QString &DAE, const QString &tipo)
{
    // Called for its exception alone: a bad type is refused before anything is decoded, created or
    // registered.
    tipo_para_carpeta(tipo);
    const std::optional<QString> texto = declaracion_de(DAE);
    if (!texto)
        throw AppError("El mensaje a guardar no está en Base64 o es demasiado grande.");
    exijo_base();
    const QString carpeta = carpeta_del_tipo(tipo);
    // Registered and saved together: a file that cannot be written leaves no row.
    DBConn::Transaction unidad(base_);
    // The hash is that of the decoded text, the same text that goes to the file.
    const int id = GetIdMensaje(TX509Signer::sha1ENC(*texto), numero_intercambio(tipo));
    const int anterior = id_mensaje;
    id_mensaje = id;
    try {
        escribo(carpeta + nombre_del_mensaje("IN"), texto->toUtf8());
    } catch (...) {
        // The row is undone when `unidad` goes out of scope without a commit, so the object must
        // not keep its number, or later files would be named after a message that does not exist.
        id_mensaje = anterior;
        throw;
    }
    unidad.commit();
}

// Uses the same IN name as salvo_archivo_in, so for the same type, day and id it replaces that
// file's content.
void IntermediarioDNA::salvo_archivo_in_DNA(const QStringList &l, const QString &tipo)
{
    escribo(carpeta_del_tipo(tipo) + nombre_del_mensaje("IN"), l.join("\r\n").toUtf8());
}

// Here DAE is written as it is, not decoded from Base64 as in salvo_archivo_in.
void IntermediarioDNA::salvo_archivo_out(const QString &DAE, const QString &tipo)
{
    escribo(carpeta_del_tipo(tipo) + nombre_del_mensaje("OU"), DAE.toUtf8());
}

// From the body it goes down three levels, taking the first child each time. A shorter tree ends
// the loop early and gives an empty string, as distinct from "error" for text that does not parse.
// The body is found by its literal prefix SOAP-ENV.
QString IntermediarioDNA::ExtractResponse(const QString &source)
{
    QString t = source;
    t.remove(u'\t').remove(u'\n').remove(u'\r');
    XmlDoc doc;
    if (!doc.cargo_texto(t) || !doc.raiz())
        return QStringLiteral("error");
    XmlNodo n = doc.raiz().hijo("SOAP-ENV:Body");
    for (int i = 0; i < 3 && n; ++i)
        n = n.hijos().value(0);
    return n ? n.texto() : QString();
}

QString IntermediarioDNA::GetTestFile(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError("No se pudo leer el archivo " + archivo + ": " + f.errorString());
    QByteArray b = f.readAll();
    // Pairs go first; otherwise each CR LF would count as two line breaks. With a single form it
    // is simple to drop one final break and write the rest as CR LF: "a", LF, "b", LF ends as "a",
    // CR LF, "b".
    b.replace("\r\n", "\n").replace('\r', '\n');
    if (b.endsWith('\n'))
        b.chop(1);
    return QString::fromLatin1(b.replace("\n", "\r\n").toBase64());
}

void IntermediarioDNA::setSoapuserPass(ClienteSoap &soap, const PedidoSoap *request)
{
    userdna.clear();
    if (request) {
        const QStringList palabras = QString::fromLatin1(request->Authorization).split(u' ', Qt::SkipEmptyParts);
        if (palabras.size() >= 2 && palabras[0].toUpper() == "BASIC") {
            const QString par = QString::fromLatin1(QByteArray::fromBase64(palabras[1].toLatin1()));
            // The first colon separates, so "ana:x:y" is user "ana" with password "x:y". Without a
            // colon the whole text is the user.
            const qsizetype i = par.indexOf(u':');
            userdna = i < 0 ? par : par.left(i);
            passdna = i < 0 ? QString() : par.mid(i + 1);
        }
    }
    // Also reached when the header decodes to an empty user; its password is then replaced too, so
    // user and password come from the same source.
    if (userdna.isEmpty()) {
        userdna = leo_ini("zezezi.ini", "CONFIGSOAP", "USER");
        passdna = leo_ini("zezezi.ini", "CONFIGSOAP", "PASS");
    }
    soap.usuario = userdna;
    soap.clave = passdna;
}

// Works by replacing text, not by parsing, so an envelope that spells these tags differently keeps
// them. With Request "MANIF" the Execute element becomes m:MANIF.Execute and In_ becomes m:In. The
// line breaks inserted here are removed at the end along with those already in the envelope; the
// indenting spaces remain.
void IntermediarioDNA::ConfigRequest(const QString &Request, QByteArray &SOAPRequest)
{
    QString t = QString::fromUtf8(SOAPRequest);
    t.replace("<Execute xmlns=", "\r" + QString(8, u' ') + "<m:" + Request + ".Execute xmlns:m=");
    t.replace("<In_>", "\r" + QString(12, u' ') + "<m:In>");
    t.replace("</In_>", "</m:In>");
    t.replace("</Execute>", "</m:" + Request + ".Execute>");
    t.remove(u'\r').remove(u'\n');
    // The whole stream is the new envelope: nothing of the old one stays after it.
    SOAPRequest = t.toUtf8();
}

void IntermediarioDNA::Get_Certificate_Data(const QString &Rut, QString &PfxFile, QString &Pfxpass)
{
    exijo_base();
    QSqlQuery q =
        ejecuto_ligado(base_, "select pfxfile, pfxpass from wsdeclarantes where tipo_doc = 4 and nro_doc = ?", {Rut});
    // The exchange is not part of the condition, as it is in busco_declarante, so with several
    // rows for one declarant the first returned is used.
    if (q.next()) {
        PfxFile = q.value(0).toString();
        Pfxpass = q.value(1).toString();
    }
}
