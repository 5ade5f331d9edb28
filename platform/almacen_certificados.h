#pragma once
// The personal certificate store (a folder of certificate files).
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The personal certificate store: a folder of PKCS#12 (.p12, .pfx) and PEM or
// DER (.pem, .crt, .cer, .der) files, read with OpenSSL.
//
// A PKCS#12 file is opened with an empty password and gives its own
// certificate (not the chain). One whose key is protected by a password (as
// the import below stores it) gives its certificate with the key marked as
// present but locked: the password is needed only to sign. A PEM file gives every certificate it holds; a
// certificate has a private key when the same file holds the key that matches
// it, unencrypted. Files that cannot be read are left out.
struct CertificadoAlmacen {
    QString archivo;         // full path of the file that holds it
    QString nombre_comun;    // subject common name (empty when it has none)
    QDateTime valido_desde;  // UTC
    QDateTime valido_hasta;  // UTC
    bool tiene_clave_privada = false;
    bool clave_cifrada = false;  // the key needs a password (PKCS#12 only)

    // Name attributes in the order the certificate stores them: the short type
    // (C, ST, L, O, OU, CN, SN for serialNumber, E, DC, N, G, S, I, T) or the
    // dotted OID; the value as text (for an OID type: "#" + hex of its DER).
    struct Atributo {
        QString tipo;
        QString valor;
    };
    QList<Atributo> sujeto, emisor;
    // clang-format off
    QByteArray serie;            // serial number bytes as encoded (a leading 00 kept)
    QString nombre_amigable;     // PKCS#12 friendly name; empty when none
    QByteArray der;              // the certificate, DER
    // clang-format on

    // The validity period contains `momento` (both ends included).
    bool vigente_en(const QDateTime &momento) const;
};

// The default store of the running program:
// QStandardPaths::GenericDataLocation + "/" + application name + "/certificados".
QString carpeta_certificados_defecto();

// Every certificate of the folder, in file-name order (a missing folder gives none).
QList<CertificadoAlmacen> leo_certificados(const QString &carpeta);

// What tells whether a file was rewritten without reading it: its path, size
// and modification time (-1 and an invalid time when it is gone).
struct SelloArchivo {
    QString ruta;
    qint64 tamano = -1;
    QDateTime modificado;
    bool operator==(const SelloArchivo &) const = default;
};
SelloArchivo sello_archivo(const QString &ruta);
// The seals of the files leo_certificados() reads, in the same order: while
// they stay equal, what it read stays valid.
QList<SelloArchivo> sellos_certificados(const QString &carpeta);

// The common names of the certificates that pass the filters: with `vigentes`,
// only those whose validity contains `momento`; with `con_clave`, only those
// with their private key. Sorted; duplicates kept.
QStringList nombres_certificados(const QList<CertificadoAlmacen> &certificados, const QDateTime &momento, bool vigentes,
                                 bool con_clave);

// The first value of a name attribute type; empty when none.
QString valor_nombre(const QList<CertificadoAlmacen::Atributo> &nombre, const QString &tipo);

// A name in slash form, "/C=UY/O=Org/CN=Name": each attribute as its short
// type, "=" and its value; in a value , = + < > \ ; " / and a leading # are
// preceded by a backslash, and leading or trailing blanks and control
// characters are written as a backslash and two hex digits.
QString nombre_barra(const QList<CertificadoAlmacen::Atributo> &nombre);

// Creates the store folder when missing, readable by its owner only (0700).
// False when it cannot be created.
bool preparo_carpeta_certificados(const QString &carpeta, QString *error = nullptr);

// Copies a PKCS#12 file into the store after opening it with `clave`: the
// file must open with that password and hold a certificate with its matching
// private key. A file without password is copied as it is; one with a password
// is stored again with the same password protecting the key (AES-256) and the
// certificate left readable, so the store can list it without asking. The
// file is written readable by its owner only (0600) under the source's name
// (a name already in the store gets " (2)", " (3)"...). Returns the stored
// path, or empty with the reason, in Spanish, in `error`.
QString importo_pkcs12(const QString &origen, const QString &clave, const QString &carpeta, QString *error);

// The certificate of a store entry and its private key, for signing.
struct ClavePrivadaAlmacen {
    enum Estado {
        // clang-format off
        Ok,
        FaltaClave,         // locked: call again with the password
        ClaveIncorrecta,    // the password does not open it
        SinClave,           // the file holds no key for that certificate
        Ilegible            // the file is gone or cannot be read
    };
    Estado estado = Ilegible;
    QString error;         // what failed, in Spanish
                    // clang-format on
    QByteArray cert_der;
    QByteArray clave_der;  // PKCS#8, unencrypted: keep it in memory only
};
ClavePrivadaAlmacen leo_clave_privada(const CertificadoAlmacen &certificado, const QString &clave = {});
