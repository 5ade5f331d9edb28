/*
 * Holds one certificate, taken from the store by common name, from a PKCS#12 file or from Base64
 * text, together with the data derived from it. Each load first obtains the new entry and only
 * then replaces cargado_ and clave_pfx_ and calls cargo_datos, so a failed load leaves the earlier
 * certificate and its fields in agreement. Searches of the store go through certificados(), which
 * keeps the parsed list and compares the files' seals on every call.
 */
#include "messaging/x509_certificate.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "platform/archivos_protegidos.h"
#include "platform/cripto_modulo.h"

TX509Certificate *certificado_x509 = nullptr;

namespace {
constexpr int kSegundosAdelanteCombo = 3 * 3600;  // an eighth of a day
}  // namespace

TX509Certificate::TX509Certificate(const QString &carpeta)
    : carpeta_(carpeta.isEmpty() ? carpeta_certificados_defecto() : carpeta)
{}

bool TX509Certificate::LoadByCommonName(const QString &CommonName)
{
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    // A copy rather than a pointer into the cached list, because that list is replaced when the
    // store's files change.
    std::optional<CertificadoAlmacen> hallado;
    for (const CertificadoAlmacen &c : certificados())
        if (c.nombre_comun == CommonName && c.valido_hasta.isValid() && c.valido_hasta > ahora)
            hallado = c;
    if (!hallado)
        return false;
    cargado_ = std::move(hallado);
    // The signer prefers this password and asks for none while it is set, so one left from an
    // earlier PKCS#12 file would be tried on this certificate's key.
    clave_pfx_.clear();
    cargo_datos();
    return true;
}

bool TX509Certificate::LoadFromPfx(const QString &filename, const QString &pass, QString *error)
{
    const auto falla = [error](const QString &t) {
        if (error)
            *error = t;
        return false;
    };
    const QString nombre = QFileInfo(filename).fileName();
    QFile f(filename);
    if (!f.exists())
        return falla("No existe el certificado " + filename);
    // This check and the opening below both report a problem as a non-empty text.
    if (const QString r = rechazo_archivo_protegido(filename); !r.isEmpty())
        return falla(r);
    if (!abro_archivo_usuario(f).isEmpty())
        return falla("No se pudo leer el certificado " + filename + ": " + f.errorString());
    const QByteArray datos = f.readAll();
    // Opened with its password and checked to hold the key; the certificate
    // is then read from the copy that leaves it in clear.
    QString motivo;
    const QByteArray legible = api_cripto().pkcs12_para_almacen(datos, pass, nombre, &motivo);
    if (legible.isEmpty())
        return falla(motivo);
    QList<CertificadoAlmacen> lista;
    api_cripto().certificados_de(filename, legible, true, &lista);
    if (lista.isEmpty())
        return falla("El archivo " + nombre + " no contiene un certificado legible");
    cargado_ = lista.first();
    // The signer reads the private key from this path and seals the same file, so it has to name
    // the original file.
    cargado_->archivo = filename;
    clave_pfx_ = pass;
    cargo_datos();
    return true;
}

bool TX509Certificate::LoadFromBase64(const QString &encodedCert)
{
    // Decoding is strict: a character outside the Base64 alphabet, line breaks included, makes the
    // load fail. Wrapped text must be joined first, as X509CertOnXml does.
    const auto der = QByteArray::fromBase64Encoding(encodedCert.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!der || (*der).isEmpty())
        return false;
    QList<CertificadoAlmacen> lista;
    api_cripto().certificados_de({}, *der, false, &lista);
    if (lista.isEmpty())
        return false;
    cargado_ = lista.first();
    cargado_->tiene_clave_privada = false;
    clave_pfx_.clear();
    cargo_datos();
    return true;
}

// The result is the cached member itself, so its content changes when a later call finds other
// seals.
const QList<CertificadoAlmacen> &TX509Certificate::certificados() const
{
    // Sealed before reading: a file rewritten while it is read shows as
    // changed on the next call.
    QList<SelloArchivo> sellos = sellos_certificados(carpeta_);
    if (!leido_ || sellos != sellos_) {
        certificados_ = leo_certificados(carpeta_);
        sellos_ = std::move(sellos);
        leido_ = true;
    }
    return certificados_;
}

bool TX509Certificate::HasPrivateKey() const { return cargado_ && cargado_->tiene_clave_privada; }

QStringList TX509Certificate::nombres_para_elegir(bool vigentes, bool Pk) const
{
    // At 12:00 UTC the moment used is 15:00, so a certificate ending at 14:00 is left out when
    // `vigentes` is set, although LoadByCommonName would still load it.
    const QDateTime momento = QDateTime::currentDateTimeUtc().addSecs(kSegundosAdelanteCombo);
    return nombres_certificados(certificados(), momento, vigentes, Pk);
}

void TX509Certificate::cargo_datos()
{
    if (!cargado_)
        return;
    const CertificadoAlmacen &c = *cargado_;
    ValidFrom_ = c.valido_desde;
    ValidTo_ = c.valido_hasta;
    const auto nombres = [](TCertData &d, const QList<CertificadoAlmacen::Atributo> &n) {
        d.Country = valor_nombre(n, "C");
        d.State = valor_nombre(n, "ST");
        d.Locality = valor_nombre(n, "L");
        d.Organization = valor_nombre(n, "O");
        d.OrganizationUnit = valor_nombre(n, "OU");
        d.CommonName = valor_nombre(n, "CN");
        d.Email = valor_nombre(n, "E");
    };
    nombres(Subject_, c.sujeto);
    Subject_.FullName = c.nombre_amigable;
    // Two hexadecimal digits per byte: the bytes 01 AB give "01AB", whose decimal form below is
    // "427", without the leading zero.
    SerialNumber_ = QString::fromLatin1(c.serie.toHex().toUpper());
    Subject_.SerialNumber = SerialNumber_;
    SerialNumberDec_ = hex_a_decimal(SerialNumber_);
    Rut_ = rut_de(nombre_barra(c.sujeto));
    nombres(Issuer_, c.emisor);
    Issuer_.FullName = Issuer_.CommonName;
    Issuer_.UniqueID = emisor_invertido(nombre_barra(c.emisor));
}

// Multiplies the decimal number held so far by 16 and adds the next hexadecimal digit, carrying
// from one decimal digit to the next, so no integer type limits the length. For "1F" the list goes
// from 0 to 1; then 1*16+15 = 31 leaves 1 and carries 3, and the list 1, 3 is read backwards as
// "31".
QString TX509Certificate::hex_a_decimal(const QString &hex)
{
    std::vector<int> digitos{0};  // decimal, least significant first
    for (const QChar ch : hex) {
        bool ok = false;
        const int valor = QString(ch).toInt(&ok, 16);
        if (!ok)
            return {};
        int acarreo = valor;
        for (int &d : digitos) {
            const int v = d * 16 + acarreo;
            d = v % 10;
            acarreo = v / 10;
        }
        for (; acarreo > 0; acarreo /= 10)
            digitos.push_back(acarreo % 10);
    }
    while (digitos.size() > 1 && digitos.back() == 0)
        digitos.pop_back();
    QString t;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it)
        t += QChar('0' + *it);
    return t;
}

QString TX509Certificate::rut_de(const QString &sujeto_barra)
{
    // The mark is seven characters long, hence p + 7: "/SN=RUC123456789012/CN=X" gives
    // "123456789012". A text that ends earlier gives fewer characters.
    const qsizetype p = sujeto_barra.indexOf("/SN=RUC");
    return p < 0 ? QString() : sujeto_barra.mid(p + 7, 12);
}

QString TX509Certificate::emisor_invertido(const QString &emisor_barra)
{
    // Fields split at the slashes that are not escaped.
    QStringList campos;
    QString actual;
    // Without this the leading slash would produce an empty first field, and so a comma at the end
    // of the result.
    const QString t = emisor_barra.startsWith('/') ? emisor_barra.mid(1) : emisor_barra;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // A backslash and the character after it are copied as a pair, so an escaped slash does
        // not split: /O=A\/B/CN=C gives CN=C,O=A\/B.
        if (t[i] == '\\' && i + 1 < t.size()) {
            actual += t[i];
            actual += t[++i];
        } else if (t[i] == '/') {
            campos << actual;
            actual.clear();
        } else {
            actual += t[i];
        }
    }
    // Adds the field after the last slash, even an empty one; an empty input adds none and gives
    // an empty text.
    if (!actual.isEmpty() || !campos.isEmpty())
        campos << actual;
    std::reverse(campos.begin(), campos.end());
    return campos.join(',');
}
