#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The personal certificate store: a folder of PKCS#12 (.p12, .pfx) and PEM or
// DER (.pem, .crt, .cer, .der) files, read with OpenSSL.
//
// A PKCS#12 file is opened with an empty password and gives its own
// certificate (not the chain). A PEM file gives every certificate it holds; a
// certificate has a private key when the same file holds the key that matches
// it, unencrypted. Files that cannot be read are left out.
struct CertificadoAlmacen {
    QString archivo;         // full path of the file that holds it
    QString nombre_comun;    // subject common name (empty when it has none)
    QDateTime valido_desde;  // UTC
    QDateTime valido_hasta;  // UTC
    bool tiene_clave_privada = false;

    // The validity period contains `momento` (both ends included).
    bool vigente_en(const QDateTime &momento) const;
};

// The default store of the running program:
// QStandardPaths::GenericDataLocation + "/" + application name + "/certificados".
QString carpeta_certificados_defecto();

// Every certificate of the folder, in file-name order (a missing folder gives none).
QList<CertificadoAlmacen> leo_certificados(const QString &carpeta);

// The common names of the certificates that pass the filters: with `vigentes`,
// only those whose validity contains `momento`; with `con_clave`, only those
// with their private key. Sorted; duplicates kept.
QStringList nombres_certificados(const QList<CertificadoAlmacen> &certificados, const QDateTime &momento,
                                 bool vigentes, bool con_clave);
