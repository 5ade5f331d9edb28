#pragma once
// What needs OpenSSL, xmlsec1 or Crypto++ lives in a module of its own
// (doveziruv_cifrado, sources in platform/cripto/), loaded the first time a
// certificate is read, a document signed or checked, or a legacy text
// deciphered: linked into the program, those libraries cost every start.
// The module works on bytes and documents; reading and writing files stays
// in the program (almacen_certificados.cpp, firma_xml.cpp, blowfish_ripemd.cpp).
#include <libxml/tree.h>
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/almacen_certificados.h"

struct ApiCripto {
    int version;
    // The certificates a file's bytes hold (a PKCS#12 file when `pkcs12`,
    // else PEM or DER), appended to `lista`; what does not parse is left out.
    void (*certificados_de)(const QString &archivo, const QByteArray &datos, bool pkcs12,
                            QList<CertificadoAlmacen> *lista);
    // A PKCS#12 file's bytes for the store: opened with `clave`, checked to
    // hold a certificate with its key, encoded again under the same password.
    // Empty with the reason in `error` (Spanish; `nombre` names the file).
    QByteArray (*pkcs12_para_almacen)(const QByteArray &datos, const QString &clave, const QString &nombre,
                                      QString *error);
    // The private key of `certificado` from its file's bytes.
    void (*clave_privada_de)(const CertificadoAlmacen &certificado, const QByteArray &datos, bool pkcs12,
                             const QString &clave, ClavePrivadaAlmacen *r);
    // The xmlsec key of a certificate and its key (DER); nullptr with the reason.
    void *(*clave_firma)(const QByteArray &cert_der, const QByteArray &clave_der, QString *error);
    void (*libero_clave_firma)(void *clave);
    // Signs the document (see firmo_documento); gives the new Signature
    // element, nullptr with the reason.
    xmlNodePtr (*firmo)(xmlDocPtr doc, void *clave, QString *error);
    // Checks the document's enveloped signature (see verifico_firma).
    bool (*verifico)(xmlDocPtr doc, const QList<QByteArray> &confiables, QString *error);
    // Blowfish keyed with the RIPEMD-128 digest of a key (see blowfish_ripemd.h).
    QByteArray (*descifro_blowfish)(const QByteArray &clave, const QByteArray &cifrado);
    QByteArray (*cifro_blowfish)(const QByteArray &clave, const QByteArray &claro);
};

// Raised by every entry point when this number differs from the module's.
inline constexpr int kVersionApiCripto = 1;
// The module's one entry point, extern "C": the table, or nullptr when the
// module was built for another version of the table.
using EntradaCripto = const ApiCripto *(*)(int version);
inline constexpr char kEntradaCripto[] = "doveziruv_cripto";

// The module's table, loaded on the first call. Throws std::runtime_error
// ("No se pudo cargar el módulo de cifrado: ...") when it cannot be loaded.
const ApiCripto &api_cripto();

// The module is looked for at `ruta` alone from the next call on (the tests);
// an empty one restores the usual places.
void busco_modulo_cifrado_en(const QString &ruta);
