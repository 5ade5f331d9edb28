/*
 * Signs XML messages with the certificate of the assigned wrapper, or of the signer's own wrapper
 * when none was assigned. Each signing method parses or checks the message, has preparo_clave make
 * the key ready, signs the document in place and returns its text. The decrypted key is kept with
 * the certificate's DER bytes and the file's seal, which decide whether it can be used again,
 * while typed passwords sit in one table shared by all signers of the run. An assigned wrapper is
 * not owned and must outlive its use here.
 */
#include "messaging/x509_signer.h"

#include <QCryptographicHash>
#include <QHash>

#include "core/mensajes.h"
#include "messaging/x509_certificate.h"
#include "platform/xml_doc.h"

TX509Signer *firmador_x509 = nullptr;

namespace {

// Passwords of locked keys typed in this run, by store file. Memory only.
QHash<QString, QString> &claves_de_la_sesion()
{
    static QHash<QString, QString> claves;
    return claves;
}

QString fecha(const QDateTime &d) { return d.toLocalTime().toString("dd/MM/yyyy"); }

}  // namespace

// propio_ is declared before cert_ and so is built first; cert_ therefore points to a wrapper from
// the start.
TX509Signer::TX509Signer() : propio_(std::make_unique<TX509Certificate>()), cert_(propio_.get()) {}

TX509Signer::~TX509Signer() = default;

int TX509Signer::AssignX509Certificate(TX509Certificate *Certificate, bool, bool)
{
    cert_ = Certificate ? Certificate : propio_.get();
    // The key of another certificate is not kept; the same one's stays.
    const auto &cargado = cert_->cargado();
    // Only the DER bytes and the path are compared here. A file rewritten under the same path is
    // noticed by preparo_clave, which compares the whole seal.
    if (!cargado || cargado->der != der_clave_ || cargado->archivo != sello_clave_.ruta) {
        clave_.libero();
        der_clave_.clear();
    }
    return 0;
}

void TX509Signer::preparo_clave()
{
    const auto &cargado = cert_->cargado();
    if (!cargado)
        throw ErrorFirma("No hay un certificado de firma cargado");
    const CertificadoAlmacen &c = *cargado;
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    // The dates are checked even when the key is already held, so a certificate that expires while
    // the program runs stops signing. A missing or invalid date skips its check.
    if (c.valido_hasta.isValid() && c.valido_hasta < ahora)
        throw ErrorFirma("El certificado " + c.nombre_comun + " venció el " + fecha(c.valido_hasta) +
                         ": no se puede firmar con él");
    if (c.valido_desde.isValid() && c.valido_desde > ahora)
        throw ErrorFirma("El certificado " + c.nombre_comun + " todavía no es válido (lo es desde el " +
                         fecha(c.valido_desde) + ")");
    // Sealed before the key is read: if the file is rewritten in between, the stored seal is the
    // older one and the next call reads the key again.
    SelloArchivo sello = sello_archivo(c.archivo);
    if (clave_.cargada() && der_clave_ == c.der && sello_clave_ == sello)
        return;
    // From here on no key is held, so an exception below leaves the signer without one instead of
    // with the earlier certificate's.
    clave_.libero();
    der_clave_.clear();

    QHash<QString, QString> &sesion = claves_de_la_sesion();
    // A certificate loaded from a PKCS#12 file with its password signs with
    // that password; nobody is asked.
    const QString &pfx = cert_->clave_pfx();
    ClavePrivadaAlmacen k = leo_clave_privada(c, pfx.isEmpty() ? sesion.value(c.archivo) : pfx);
    // The user is asked when the key needs a password and none is known, or when the remembered
    // one no longer opens the file. The old one is dropped first, and the new one is remembered
    // only if it opened the key. A wrong answer is not asked again in this call; it ends in the
    // throw below.
    if (pfx.isEmpty() && (k.estado == ClavePrivadaAlmacen::FaltaClave ||
                          (k.estado == ClavePrivadaAlmacen::ClaveIncorrecta && sesion.contains(c.archivo)))) {
        sesion.remove(c.archivo);
        QString clave;
        if (!InputQuery("Clave del certificado", "Clave del certificado " + c.nombre_comun + ":", clave,
                        EcoTexto::Oculto))
            throw ErrorFirma("Firma cancelada: no se ingresó la clave del certificado " + c.nombre_comun);
        k = leo_clave_privada(c, clave);
        if (k.estado == ClavePrivadaAlmacen::Ok)
            sesion.insert(c.archivo, clave);
    }
    if (k.estado != ClavePrivadaAlmacen::Ok)
        throw ErrorFirma(k.error);
    clave_.cargo(k.cert_der, k.clave_der);
    // Overwrites this copy of the decrypted key; it has to come after clave_ has taken it, or
    // zeros would be loaded.
    k.clave_der.fill('\0');
    der_clave_ = c.der;
    sello_clave_ = std::move(sello);
}

QString TX509Signer::SignXml(XmlDoc &xml)
{
    // Checked before the key, so an empty document never makes the user type a password.
    if (xml.vacio() || !xml.raiz())
        throw ErrorFirma("El mensaje a firmar no es un documento XML");
    preparo_clave();
    firmo_documento(xml.doc(), clave_);
    return QString::fromUtf8(texto_firmado(xml.doc()));
}

QString TX509Signer::SignXml(const QString &xml)
{
    XmlDoc d;
    if (!d.cargo_texto(xml))
        throw ErrorFirma("El mensaje a firmar no es XML válido: " + d.error());
    return SignXml(d);
}

// Repeats the steps of SignXml on bytes, so neither the message nor the signed text passes through
// a QString.
QByteArray TX509Signer::firmo_utf8(const QByteArray &xml)
{
    XmlDoc d;
    if (!d.cargo(xml))
        throw ErrorFirma("El mensaje a firmar no es XML válido: " + d.error());
    if (d.vacio() || !d.raiz())
        throw ErrorFirma("El mensaje a firmar no es un documento XML");
    preparo_clave();
    firmo_documento(d.doc(), clave_);
    return texto_firmado(d.doc());
}

QString TX509Signer::sha1ENC(const QString &Input)
{
    // The text's UTF-16 code units, little-endian.
    QByteArray unidades;
    unidades.reserve(Input.size() * 2);
    for (const QChar c : Input) {
        // The low byte goes first: U+20AC is added as AC 20. The digest would differ from one
        // taken over UTF-8 text.
        unidades += char(c.unicode() & 0xFF);
        unidades += char(c.unicode() >> 8);
    }
    return QString::fromLatin1(QCryptographicHash::hash(unidades, QCryptographicHash::Sha1).toBase64());
}

std::unique_ptr<TX509Certificate> TX509Signer::X509CertOnXml(const XmlNodo &RootNode)
{
    // Each step: the last child whose name, upper-cased, is one of `nombres`.
    const auto hijo = [](const XmlNodo &n, std::initializer_list<const char *> nombres) {
        XmlNodo r;
        for (const XmlNodo &h : n.hijos())
            for (const char *nombre : nombres)
                if (h.nombre().toUpper() == QLatin1String(nombre))
                    r = h;
        return r;
    };
    if (!RootNode)
        return nullptr;
    // Each step runs only if the one before found its node, so a gap anywhere leaves `certificado`
    // empty.
    const XmlNodo firma = hijo(RootNode, {"SIGNATURE"});
    const XmlNodo info = firma ? hijo(firma, {"KEYINFO", "DS:KEYINFO"}) : XmlNodo();
    const XmlNodo datos = info ? hijo(info, {"X509DATA"}) : XmlNodo();
    const XmlNodo certificado = datos ? hijo(datos, {"X509CERTIFICATE"}) : XmlNodo();
    if (!certificado)
        return nullptr;
    QString texto = certificado.texto().trimmed();
    // A plus sign of Base64 can arrive as a space, so spaces are turned back. Trimming comes
    // first, or blanks around the text would become plus signs too.
    texto.replace(u' ', u'+');
    // The wrapped lines of the signature's Base64 text.
    texto.remove(u'\r').remove(u'\n').remove(u'\t');
    auto c = std::make_unique<TX509Certificate>();
    if (!c->LoadFromBase64(texto))
        return nullptr;
    return c;
}
