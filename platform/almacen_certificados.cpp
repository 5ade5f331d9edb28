#include "platform/almacen_certificados.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace {

struct LiberoBio { void operator()(BIO *b) const { BIO_free(b); } };
struct LiberoX509 { void operator()(X509 *x) const { X509_free(x); } };
struct LiberoClave { void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); } };
struct LiberoP12 { void operator()(PKCS12 *p) const { PKCS12_free(p); } };
using Bio = std::unique_ptr<BIO, LiberoBio>;
using X509Ptr = std::unique_ptr<X509, LiberoX509>;
using Clave = std::unique_ptr<EVP_PKEY, LiberoClave>;

// Never asks for a pass phrase: an encrypted key simply does not load.
int sin_clave(char *, int, int, void *) { return -1; }

Bio bio_de(const QByteArray &datos)
{
    return Bio(BIO_new_mem_buf(datos.constData(), int(datos.size())));
}

QDateTime fecha_de(const ASN1_TIME *t)
{
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

QString nombre_comun_de(X509 *x)
{
    X509_NAME *nombre = X509_get_subject_name(x);
    const int i = nombre ? X509_NAME_get_index_by_NID(nombre, NID_commonName, -1) : -1;
    if (i < 0)
        return {};
    ASN1_STRING *dato = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nombre, i));
    unsigned char *utf8 = nullptr;
    const int largo = ASN1_STRING_to_UTF8(&utf8, dato);
    if (largo < 0)
        return {};
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(utf8), largo);
    OPENSSL_free(utf8);
    return texto;
}

CertificadoAlmacen describo(const QString &archivo, X509 *x, EVP_PKEY *clave)
{
    CertificadoAlmacen c;
    c.archivo = archivo;
    c.nombre_comun = nombre_comun_de(x);
    c.valido_desde = fecha_de(X509_get0_notBefore(x));
    c.valido_hasta = fecha_de(X509_get0_notAfter(x));
    c.tiene_clave_privada = clave && X509_check_private_key(x, clave) == 1;
    return c;
}

bool es_pkcs12(const QString &archivo)
{
    const QString ext = QFileInfo(archivo).suffix().toLower();
    return ext == "p12" || ext == "pfx";
}

void leo_pkcs12(const QString &archivo, const QByteArray &datos, QList<CertificadoAlmacen> &lista)
{
    Bio bio = bio_de(datos);
    std::unique_ptr<PKCS12, LiberoP12> p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12)
        return;
    for (const char *clave_archivo : {"", static_cast<const char *>(nullptr)}) {
        EVP_PKEY *clave = nullptr;
        X509 *x = nullptr;
        STACK_OF(X509) *cadena = nullptr;
        if (PKCS12_parse(p12.get(), clave_archivo, &clave, &x, &cadena) == 1) {
            Clave k(clave);
            X509Ptr cert(x);
            sk_X509_pop_free(cadena, X509_free);
            if (cert)
                lista << describo(archivo, cert.get(), k.get());
            return;
        }
    }
}

void leo_pem_o_der(const QString &archivo, const QByteArray &datos, QList<CertificadoAlmacen> &lista)
{
    std::vector<X509Ptr> certs;
    {
        Bio bio = bio_de(datos);
        while (X509 *x = PEM_read_bio_X509(bio.get(), nullptr, sin_clave, nullptr))
            certs.emplace_back(x);
    }
    Clave clave;
    if (certs.empty()) {
        Bio bio = bio_de(datos);
        if (X509 *x = d2i_X509_bio(bio.get(), nullptr))
            certs.emplace_back(x);
    } else {
        Bio bio = bio_de(datos);
        clave.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, sin_clave, nullptr));
    }
    for (const X509Ptr &x : certs)
        lista << describo(archivo, x.get(), clave.get());
}

}  // namespace

bool CertificadoAlmacen::vigente_en(const QDateTime &momento) const
{
    return valido_desde.isValid() && valido_hasta.isValid() && valido_desde <= momento && momento <= valido_hasta;
}

QString carpeta_certificados_defecto()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" +
           QCoreApplication::applicationName() + "/certificados";
}

QList<CertificadoAlmacen> leo_certificados(const QString &carpeta)
{
    QList<CertificadoAlmacen> lista;
    const QDir dir(carpeta);
    static const QStringList extensiones = {"p12", "pfx", "pem", "crt", "cer", "der"};
    const QStringList archivos = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &nombre : archivos) {
        if (!extensiones.contains(QFileInfo(nombre).suffix().toLower()))
            continue;
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray datos = f.readAll();
        if (es_pkcs12(ruta))
            leo_pkcs12(ruta, datos, lista);
        else
            leo_pem_o_der(ruta, datos, lista);
        // What failed to parse stays out of the list, and out of later callers' error queue.
        ERR_clear_error();
    }
    return lista;
}

QStringList nombres_certificados(const QList<CertificadoAlmacen> &certificados, const QDateTime &momento,
                                 bool vigentes, bool con_clave)
{
    QStringList nombres;
    for (const CertificadoAlmacen &c : certificados) {
        if (vigentes && !c.vigente_en(momento))
            continue;
        if (con_clave && !c.tiene_clave_privada)
            continue;
        nombres << c.nombre_comun;
    }
    nombres.sort(Qt::CaseInsensitive);
    return nombres;
}
