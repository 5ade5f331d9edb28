// Certificates and keys through OpenSSL (module doveziruv_cifrado): the
// program reads and writes the files, this works on their bytes.
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QDateTime>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cripto/cripto.h"

namespace {

// Deleters that let unique_ptr release OpenSSL objects through their own free functions on every
// return path.
struct LiberoBio {
    void operator()(BIO *b) const { BIO_free(b); }
};
struct LiberoX509 {
    void operator()(X509 *x) const { X509_free(x); }
};
struct LiberoClave {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct LiberoP12 {
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
};
using Bio = std::unique_ptr<BIO, LiberoBio>;
using X509Ptr = std::unique_ptr<X509, LiberoX509>;
using Clave = std::unique_ptr<EVP_PKEY, LiberoClave>;

// Never asks for a pass phrase: an encrypted key simply does not load.
int sin_clave(char *, int, int, void *) { return -1; }

// The BIO reads the bytes in place without copying them, so datos must outlive it. Reading moves
// its position, which is why each parsing attempt makes a new one.
Bio bio_de(const QByteArray &datos) { return Bio(BIO_new_mem_buf(datos.constData(), int(datos.size()))); }

QDateTime fecha_de(const ASN1_TIME *t)
{
    struct tm tm {};
    // The null test matters because ASN1_TIME_to_tm takes a null time as the current one. A
    // failure gives an invalid date, which vigente_en() treats as not in force.
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    // struct tm counts years from 1900 and months from 0: tm_year 130 with tm_mon 0 is January
    // 2030.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

QString texto_asn1(const ASN1_STRING *dato)
{
    unsigned char *utf8 = nullptr;
    // Converts whichever ASN.1 string type the certificate uses. The buffer is allocated by
    // OpenSSL and has to be freed after the copy; a negative length means none was made.
    const int largo = ASN1_STRING_to_UTF8(&utf8, dato);
    if (largo < 0)
        return {};
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(utf8), largo);
    OPENSSL_free(utf8);
    return texto;
}

QString nombre_comun_de(X509 *x)
{
    X509_NAME *nombre = X509_get_subject_name(x);
    // Starting at -1 searches from the first entry, so the first common name wins when there are
    // several.
    const int i = nombre ? X509_NAME_get_index_by_NID(nombre, NID_commonName, -1) : -1;
    return i < 0 ? QString() : texto_asn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nombre, i)));
}

// The short type names of the slash form.
QString tipo_corto(int nid)
{
    // An empty result tells atributos_de() to fall back to the dotted OID.
    switch (nid) {
    case NID_countryName:
        return "C";
    case NID_stateOrProvinceName:
        return "ST";
    case NID_localityName:
        return "L";
    case NID_organizationName:
        return "O";
    case NID_organizationalUnitName:
        return "OU";
    case NID_commonName:
        return "CN";
    case NID_serialNumber:
        return "SN";
    case NID_pkcs9_emailAddress:
        return "E";
    case NID_domainComponent:
        return "DC";
    case NID_name:
        return "N";
    case NID_givenName:
        return "G";
    case NID_surname:
        return "S";
    case NID_initials:
        return "I";
    case NID_title:
        return "T";
    default:
        return {};
    }
}

QList<CertificadoAlmacen::Atributo> atributos_de(const X509_NAME *nombre)
{
    QList<CertificadoAlmacen::Atributo> lista;
    const int n = nombre ? X509_NAME_entry_count(nombre) : 0;
    for (int i = 0; i < n; ++i) {
        const X509_NAME_ENTRY *e = X509_NAME_get_entry(nombre, i);
        const ASN1_OBJECT *obj = X509_NAME_ENTRY_get_object(e);
        const ASN1_STRING *dato = X509_NAME_ENTRY_get_data(e);
        CertificadoAlmacen::Atributo a;
        // An object OpenSSL does not know has no NID of its own and takes the OID branch, like a
        // known one without a short name here.
        a.tipo = tipo_corto(OBJ_obj2nid(obj));
        if (!a.tipo.isEmpty()) {
            a.valor = texto_asn1(dato);
        } else {
            char oid[128] = {0};
            // The last argument asks for dotted numbers even when OpenSSL knows a name for the
            // object.
            OBJ_obj2txt(oid, sizeof oid, obj, 1);
            a.tipo = QString::fromLatin1(oid);
            unsigned char *der = nullptr;
            ASN1_TYPE *t = ASN1_TYPE_new();
            // Wrapping the string in an ASN1_TYPE encodes it with its own tag and length: a
            // UTF8String "A" is 0C 01 41 and becomes "#0C0141". nombre_barra() copies that form as
            // it is.
            ASN1_TYPE_set1(t, ASN1_STRING_type(dato), dato);
            const int l = i2d_ASN1_TYPE(t, &der);
            ASN1_TYPE_free(t);
            if (l > 0) {
                a.valor =
                    "#" + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(der), l).toHex().toUpper());
                OPENSSL_free(der);
            }
        }
        lista << a;
    }
    return lista;
}

// The serial number's content bytes as the certificate encodes them (the
// leading 00 that keeps a value positive stays).
QByteArray serie_de(X509 *x)
{
    unsigned char *der = nullptr;
    // Encoding the integer again gives tag, length and content; the header is cut off below.
    const int largo = i2d_ASN1_INTEGER(X509_get0_serialNumber(x), &der);
    if (largo <= 0)
        return {};
    QByteArray todo(reinterpret_cast<const char *>(der), largo);
    OPENSSL_free(der);
    // Tag, then the length in short or long form.
    int p = 1;
    const unsigned char l0 = static_cast<unsigned char>(todo.at(1));
    // Bytes 02 03 00 A1 B2 have the short length 03, so p is 2 and 00 A1 B2 remains. A length byte
    // of 81 announces one more length byte, so p is 3.
    p += 1 + ((l0 & 0x80) ? (l0 & 0x7F) : 0);
    return todo.mid(p);
}

QByteArray der_de(X509 *x)
{
    unsigned char *der = nullptr;
    // With a null pointer passed in, i2d_X509 allocates the buffer itself, and it is freed here
    // once copied.
    const int largo = i2d_X509(x, &der);
    if (largo <= 0)
        return {};
    QByteArray b(reinterpret_cast<const char *>(der), largo);
    OPENSSL_free(der);
    return b;
}

// Turns one certificate into a list entry. clave may be null or belong to another certificate of
// the same file; the entry is marked as having a key only if the two match.
CertificadoAlmacen describo(const QString &archivo, X509 *x, EVP_PKEY *clave)
{
    CertificadoAlmacen c;
    c.archivo = archivo;
    c.nombre_comun = nombre_comun_de(x);
    c.valido_desde = fecha_de(X509_get0_notBefore(x));
    c.valido_hasta = fecha_de(X509_get0_notAfter(x));
    c.tiene_clave_privada = clave && X509_check_private_key(x, clave) == 1;
    c.sujeto = atributos_de(X509_get_subject_name(x));
    c.emisor = atributos_de(X509_get_issuer_name(x));
    c.serie = serie_de(x);
    c.der = der_de(x);
    int largo = 0;
    // The alias comes from the friendly name of a PKCS#12, set while parsing or by
    // leo_pkcs12_bloqueado(). It is read with its length, not as terminated text.
    if (const unsigned char *alias = X509_alias_get0(x, &largo))
        c.nombre_amigable = QString::fromUtf8(reinterpret_cast<const char *>(alias), largo);
    return c;
}

QByteArray id_local(const PKCS12_SAFEBAG *bolsa)
{
    // The attribute still belongs to the bag, so its bytes are copied out. The result is empty
    // when the bag has no local id.
    const ASN1_TYPE *t = PKCS12_SAFEBAG_get0_attr(bolsa, NID_localKeyID);
    if (!t || t->type != V_ASN1_OCTET_STRING)
        return {};
    return QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(t->value.octet_string)),
                      ASN1_STRING_length(t->value.octet_string));
}

// A PKCS#12 whose key bag is encrypted with a password and whose certificate
// bag is not: its own certificate (the one sharing the key's local id, or the
// only one), with the friendly name as alias. Nothing when no certificate can
// be read without the password or there is no key.
std::optional<X509Ptr> leo_pkcs12_bloqueado(PKCS12 *p12)
{
    // Unpacking does not check the password-based MAC, which is what allows reading without the
    // password.
    STACK_OF(PKCS7) *seguros = PKCS12_unpack_authsafes(p12);
    if (!seguros)
        return std::nullopt;
    std::vector<std::pair<QByteArray, X509Ptr>> certs;
    QByteArray id_clave;
    bool hay_clave = false;
    for (int i = 0; i < sk_PKCS7_num(seguros); ++i) {
        PKCS7 *p7 = sk_PKCS7_value(seguros, i);
        // Encrypted sections have another content type and are passed over; only plain data can be
        // unpacked here.
        if (OBJ_obj2nid(p7->type) != NID_pkcs7_data)
            continue;
        STACK_OF(PKCS12_SAFEBAG) *bolsas = PKCS12_unpack_p7data(p7);
        for (int j = 0; bolsas && j < sk_PKCS12_SAFEBAG_num(bolsas); ++j) {
            const PKCS12_SAFEBAG *b = sk_PKCS12_SAFEBAG_value(bolsas, j);
            const int nid = PKCS12_SAFEBAG_get_nid(b);
            if (nid == NID_pkcs8ShroudedKeyBag || nid == NID_keyBag) {
                // Kept apart from the id because a key bag may carry no local id.
                hay_clave = true;
                id_clave = id_local(b);
            } else if (nid == NID_certBag && PKCS12_SAFEBAG_get_bag_nid(b) == NID_x509Certificate) {
                // The certificate is a reference of its own, so it survives the freeing of the
                // bags below.
                X509Ptr x(PKCS12_SAFEBAG_get1_cert(b));
                if (!x)
                    continue;
                if (char *alias = PKCS12_get_friendlyname(const_cast<PKCS12_SAFEBAG *>(b))) {
                    X509_alias_set1(x.get(), reinterpret_cast<const unsigned char *>(alias), -1);
                    OPENSSL_free(alias);
                }
                certs.emplace_back(id_local(b), std::move(x));
            }
        }
        sk_PKCS12_SAFEBAG_pop_free(bolsas, PKCS12_SAFEBAG_free);
    }
    sk_PKCS7_pop_free(seguros, PKCS7_free);
    if (!hay_clave)
        return std::nullopt;
    // A shared id decides first. Empty ids are not compared, or a key without one would match any
    // certificate without one. Failing that, a single certificate is taken as the key's, while
    // several are ambiguous and give nothing.
    for (auto &c : certs)
        if (!id_clave.isEmpty() && c.first == id_clave)
            return std::move(c.second);
    if (certs.size() == 1)
        return std::move(certs.front().second);
    return std::nullopt;
}

void leo_pkcs12(const QString &archivo, const QByteArray &datos, QList<CertificadoAlmacen> &lista)
{
    Bio bio = bio_de(datos);
    std::unique_ptr<PKCS12, LiberoP12> p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12)
        return;
    // PKCS#12 derives different keys from an empty password and from none at all, and files of
    // both kinds exist.
    for (const char *clave_archivo : {"", static_cast<const char *>(nullptr)}) {
        EVP_PKEY *clave = nullptr;
        X509 *x = nullptr;
        STACK_OF(X509) *cadena = nullptr;
        if (PKCS12_parse(p12.get(), clave_archivo, &clave, &x, &cadena) == 1) {
            // Both raw pointers get owners at once; the chain is not listed and is freed right
            // away.
            Clave k(clave);
            X509Ptr cert(x);
            sk_X509_pop_free(cadena, X509_free);
            if (cert)
                lista << describo(archivo, cert.get(), k.get());
            // The file did open, so it must not go on to the locked case even when it holds no
            // certificate.
            return;
        }
    }
    // Locked: the certificate from the unencrypted bags, the key as present.
    if (auto bloqueado = leo_pkcs12_bloqueado(p12.get())) {
        // Without the password the key cannot be compared with the certificate, so describo() gets
        // none and the two flags are set by hand.
        CertificadoAlmacen c = describo(archivo, bloqueado->get(), nullptr);
        c.tiene_clave_privada = true;
        c.clave_cifrada = true;
        lista << c;
    }
}

void leo_pem_o_der(const QString &archivo, const QByteArray &datos, QList<CertificadoAlmacen> &lista)
{
    std::vector<X509Ptr> certs;
    {
        Bio bio = bio_de(datos);
        // Blocks of other kinds between certificates are skipped. The loop ends on a failed read,
        // whose error certificados_de() clears.
        while (X509 *x = PEM_read_bio_X509(bio.get(), nullptr, sin_clave, nullptr))
            certs.emplace_back(x);
    }
    Clave clave;
    if (certs.empty()) {
        Bio bio = bio_de(datos);
        // DER is tried only when no PEM certificate was found. It holds one certificate and no
        // key.
        if (X509 *x = d2i_X509_bio(bio.get(), nullptr))
            certs.emplace_back(x);
    } else {
        // The first BIO was read to its end, and the key may stand before the certificates, so the
        // search starts again from the beginning. An encrypted key leaves clave null.
        Bio bio = bio_de(datos);
        clave.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, sin_clave, nullptr));
    }
    // The same key is offered to each certificate; describo() marks the one it matches and the
    // rest of a chain stays without key.
    for (const X509Ptr &x : certs)
        lista << describo(archivo, x.get(), clave.get());
}

QString razon_openssl()
{
    // Takes the most recent error and empties the queue, so that a later message does not pick up
    // an old reason.
    const unsigned long e = ERR_peek_last_error();
    ERR_clear_error();
    if (!e)
        return {};
    char buf[256] = {0};
    ERR_error_string_n(e, buf, sizeof buf);
    return QString::fromLatin1(buf);
}

// What a PKCS#12 yields, with the chain freed in the destructor, so the callers can return at any
// point.
struct Pkcs12Abierto {
    Clave clave;
    X509Ptr cert;
    STACK_OF(X509) *cadena = nullptr;
    ~Pkcs12Abierto() { sk_X509_pop_free(cadena, X509_free); }
};

// Opens a PKCS#12 with a password (an empty one also tries "no password").
// 0 ok, 1 not a PKCS#12, 2 wrong password.
int abro_pkcs12(const QByteArray &datos, const QString &clave, Pkcs12Abierto &r, PKCS12 **salida = nullptr)
{
    Bio bio = bio_de(datos);
    std::unique_ptr<PKCS12, LiberoP12> p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12) {
        ERR_clear_error();
        return 1;
    }
    const QByteArray c = clave.toUtf8();
    // The pointers in this list point into c, which has to stay alive until the loop ends.
    QList<const char *> intentos{c.constData()};
    if (clave.isEmpty())
        intentos << nullptr;
    for (const char *intento : intentos) {
        EVP_PKEY *k = nullptr;
        X509 *x = nullptr;
        if (PKCS12_parse(p12.get(), intento, &k, &x, &r.cadena) == 1) {
            r.clave.reset(k);
            r.cert.reset(x);
            if (salida)
                *salida = p12.release();
            return 0;
        }
        ERR_clear_error();
    }
    return 2;
}

}  // namespace

namespace cripto {

void certificados_de(const QString &archivo, const QByteArray &datos, bool pkcs12, QList<CertificadoAlmacen> *lista)
{
    // Both branches append to lista, so a caller can gather several files in one list; a file that
    // yields nothing leaves it as it was.
    if (pkcs12)
        leo_pkcs12(archivo, datos, *lista);
    else
        leo_pem_o_der(archivo, datos, *lista);
    // What failed to parse stays out of the list, and out of later callers' error queue.
    ERR_clear_error();
}

// Checks that a PKCS#12 can sign and returns the bytes to store. An empty result means failure.
// error is written without a test on every failure and must not be null.
QByteArray pkcs12_para_almacen(const QByteArray &datos, const QString &clave, const QString &nombre, QString *error)
{
    const auto falla = [error](const QString &t) {
        *error = t;
        return QByteArray();
    };
    Pkcs12Abierto abierto;
    switch (abro_pkcs12(datos, clave, abierto)) {
    case 1:
        return falla("El archivo " + nombre + " no es un certificado PKCS#12 (.p12 o .pfx) legible");
    case 2:
        return falla("La clave ingresada no abre el certificado " + nombre);
    default:
        break;
    }
    // Opening does not guarantee content: a container may hold only certificates, or only a key,
    // and each case has its own message.
    if (!abierto.clave)
        return falla("El archivo " + nombre + " no contiene la clave privada del certificado: no sirve para firmar");
    if (!abierto.cert)
        return falla("El archivo " + nombre + " no contiene el certificado de su clave privada");
    if (X509_check_private_key(abierto.cert.get(), abierto.clave.get()) != 1) {
        ERR_clear_error();
        return falla("El archivo " + nombre + " no contiene la clave privada del certificado: no sirve para firmar");
    }
    // Without a password the certificate can already be listed, so the bytes are stored unchanged.
    QByteArray guardar = datos;
    if (!clave.isEmpty()) {
        // The key stays under the same password; the certificate goes in clear.
        const QByteArray c = clave.toUtf8();
        int largo_alias = 0;
        const unsigned char *alias = X509_alias_get0(abierto.cert.get(), &largo_alias);
        // PKCS12_create expects terminated text, and the copy in a QByteArray provides the
        // terminator. An empty name is passed as null, meaning no friendly name.
        const QByteArray nombre_amigable =
            alias ? QByteArray(reinterpret_cast<const char *>(alias), largo_alias) : QByteArray();
        // The first cipher protects the key and the -1 leaves the certificates unencrypted, which
        // leo_pkcs12_bloqueado() depends on. PKCS12_create also gives key and certificate the same
        // local id, so that function can pair them even with a chain stored beside them.
        std::unique_ptr<PKCS12, LiberoP12> nuevo(
            PKCS12_create(c.constData(), nombre_amigable.isEmpty() ? nullptr : nombre_amigable.constData(),
                          abierto.clave.get(), abierto.cert.get(), abierto.cadena, NID_aes_256_cbc, -1,
                          PKCS12_DEFAULT_ITER, PKCS12_DEFAULT_ITER, 0));
        if (!nuevo)
            return falla("No se pudo preparar el certificado " + nombre + " para el almacén: " + razon_openssl());
        Bio salida(BIO_new(BIO_s_mem()));
        i2d_PKCS12_bio(salida.get(), nuevo.get());
        char *p = nullptr;
        // The pointer leads into the BIO's own buffer, so the bytes are copied before the BIO is
        // freed.
        const long largo = BIO_get_mem_data(salida.get(), &p);
        guardar = QByteArray(p, largo);
    }
    return guardar;
}

// Finds the key for a certificate listed earlier and proves they match before handing it out.
// salida should arrive newly made, as leo_clave_privada() passes it: some failures set only the
// error text and leave estado at its initial Ilegible.
void clave_privada_de(const CertificadoAlmacen &certificado, const QByteArray &datos, bool pkcs12, const QString &clave,
                      ClavePrivadaAlmacen *salida)
{
    ClavePrivadaAlmacen &r = *salida;
    const QString nombre = certificado.nombre_comun;
    Clave k;
    if (pkcs12) {
        Pkcs12Abierto abierto;
        const int rc = abro_pkcs12(datos, clave, abierto);
        if (rc == 1) {
            r.error = "El archivo del certificado " + nombre + " no es un PKCS#12 legible";
            return;
        }
        if (rc == 2) {
            // The same failure means two things: with no password given the caller has to ask for
            // one, and with one given it was wrong.
            r.estado = clave.isEmpty() ? ClavePrivadaAlmacen::FaltaClave : ClavePrivadaAlmacen::ClaveIncorrecta;
            r.error = clave.isEmpty() ? "El certificado " + nombre + " necesita su clave para firmar"
                                      : "La clave del certificado " + nombre + " no es correcta";
            return;
        }
        // The file may have been replaced since the listing. If it now holds another certificate,
        // k stays null and the result is SinClave.
        if (abierto.cert && der_de(abierto.cert.get()) == certificado.der)
            k = std::move(abierto.clave);
    } else {
        Bio bio = bio_de(datos);
        const QByteArray c = clave.toUtf8();
        // With a null callback OpenSSL takes the last argument as the pass phrase. For an empty
        // password sin_clave is passed instead, since the default callback would prompt on the
        // terminal.
        k.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, clave.isEmpty() ? sin_clave : nullptr,
                                        clave.isEmpty() ? nullptr : const_cast<char *>(c.constData())));
    }
    // The certificate is rebuilt from the listed DER, not from the file, so the key is tested
    // against exactly what the user chose.
    Bio bio_cert = bio_de(certificado.der);
    X509Ptr x(d2i_X509_bio(bio_cert.get(), nullptr));
    if (!k || !x || X509_check_private_key(x.get(), k.get()) != 1) {
        ERR_clear_error();
        r.estado = ClavePrivadaAlmacen::SinClave;
        r.error = "El certificado " + nombre + " no tiene su clave privada en el almacén: no puede firmar";
        return;
    }
    unsigned char *der = nullptr;
    const int largo = i2d_PrivateKey(k.get(), &der);
    if (largo <= 0) {
        r.error = "No se pudo leer la clave privada del certificado " + nombre + ": " + razon_openssl();
        return;
    }
    r.clave_der = QByteArray(reinterpret_cast<const char *>(der), largo);
    // Wipes the temporary copy of the key before its memory is released; a plain memset there
    // could be optimised away. The copy in clave_der remains for the caller.
    OPENSSL_cleanse(der, size_t(largo));
    OPENSSL_free(der);
    r.cert_der = certificado.der;
    // Set last, so Ok is reported only when both the key and the certificate are filled in.
    r.estado = ClavePrivadaAlmacen::Ok;
}

}  // namespace cripto
