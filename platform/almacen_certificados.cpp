/*
 * Lists, describes, imports and unlocks certificates kept as plain files in one folder. Files are
 * read and written here, while parsing their bytes goes through api_cripto(), with the file
 * extension choosing between PKCS#12 and PEM or DER. Listing and sealing walk the same sorted file
 * list, so their results can be compared between calls. An import checks the source completely
 * before it touches the folder. Signing starts from an entry of an earlier listing and opens that
 * entry's file again.
 */
#include "platform/almacen_certificados.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/archivos_protegidos.h"
#include "platform/cripto_modulo.h"

namespace {

bool es_pkcs12(const QString &archivo)
{
    const QString ext = QFileInfo(archivo).suffix().toLower();
    return ext == "p12" || ext == "pfx";
}

bool escribo_privado(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    // Created private: the key is never readable by others, not even for a moment.
    const QFile::Permissions privado = QFile::ReadOwner | QFile::WriteOwner;
    // NewOnly makes the open fail on an existing file instead of truncating it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, privado))
        return false;
    // The process umask can take bits away from the mode given to open(), so the exact mode is set
    // again before the key is written.
    f.setPermissions(privado);
    const bool ok = f.write(datos) == datos.size();
    f.close();
    // close() flushes what is still buffered, so a full disk may only show here; the error is
    // checked after it as well as the byte count.
    return ok && f.error() == QFile::NoError;
}

QString nombre_libre(const QDir &dir, const QString &nombre)
{
    const QFileInfo fi(nombre);
    QString candidato = fi.fileName();
    // With "firma.p12" taken the next tries are "firma (2).p12" and "firma (3).p12".
    // completeBaseName() keeps inner dots, so "a.b.p12" becomes "a.b (2).p12".
    for (int n = 2; dir.exists(candidato); ++n)
        candidato = fi.completeBaseName() + " (" + QString::number(n) + ")." + fi.suffix();
    return candidato;
}

}  // namespace

bool CertificadoAlmacen::vigente_en(const QDateTime &momento) const
{
    // A date that could not be read is an invalid QDateTime, and a certificate with one is in
    // force at no moment.
    return valido_desde.isValid() && valido_hasta.isValid() && valido_desde <= momento && momento <= valido_hasta;
}

QString carpeta_certificados_defecto()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" +
           QCoreApplication::applicationName() + "/certificados";
}

namespace {
// The store's certificate files, in file-name order.
QStringList archivos_del_almacen(const QString &carpeta)
{
    const QDir dir(carpeta);
    static const QStringList extensiones = {"p12", "pfx", "pem", "crt", "cer", "der"};
    QStringList rutas;
    // Extensions are compared in lower case, so "FIRMA.P12" counts; files with another extension
    // are ignored even when they hold a certificate.
    for (const QString &nombre : dir.entryList(QDir::Files | QDir::Readable, QDir::Name))
        if (extensiones.contains(QFileInfo(nombre).suffix().toLower()))
            rutas << dir.filePath(nombre);
    return rutas;
}
}  // namespace

SelloArchivo sello_archivo(const QString &ruta)
{
    const QFileInfo fi(ruta);
    if (!fi.exists())
        return {ruta, -1, {}};
    return {ruta, fi.size(), fi.lastModified().toUTC()};
}

QList<SelloArchivo> sellos_certificados(const QString &carpeta)
{
    // Adding, removing or renaming a certificate file changes this list as much as rewriting one
    // does. A file that later fails to open or parse still has its seal.
    QList<SelloArchivo> sellos;
    for (const QString &ruta : archivos_del_almacen(carpeta))
        sellos << sello_archivo(ruta);
    return sellos;
}

QList<CertificadoAlmacen> leo_certificados(const QString &carpeta)
{
    QList<CertificadoAlmacen> lista;
    for (const QString &ruta : archivos_del_almacen(carpeta)) {
        QFile f(ruta);
        // A refused or unreadable file is skipped so that the others are still listed.
        if (!abro_archivo_usuario(f).isEmpty())
            continue;
        api_cripto().certificados_de(ruta, f.readAll(), es_pkcs12(ruta), &lista);
    }
    return lista;
}

QStringList nombres_certificados(const QList<CertificadoAlmacen> &certificados, const QDateTime &momento, bool vigentes,
                                 bool con_clave)
{
    QStringList nombres;
    // The two filters are independent: with both off every name passes, including the empty name
    // of a certificate without a common name.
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

QString valor_nombre(const QList<CertificadoAlmacen::Atributo> &nombre, const QString &tipo)
{
    for (const auto &a : nombre)
        if (a.tipo == tipo)
            return a.valor;
    return {};
}

QString nombre_barra(const QList<CertificadoAlmacen::Atributo> &nombre)
{
    static const QString especiales = QStringLiteral(",=+<>\\;\"/");
    QString t;
    // Example: CN with the value " Ana, S.A. " gives "/CN=\20Ana\, S.A.\20": the outer blanks
    // become hex, the comma gets a backslash and the inner blank stays.
    for (const auto &a : nombre) {
        t += "/" + a.tipo + "=";
        const QString &v = a.valor;
        // Here "#" is the marker that hex follows, so it must not be escaped as a leading "#" of
        // ordinary text is.
        if (v.startsWith('#') && a.tipo.contains('.')) {
            t += v;  // an OID's encoded value
            continue;
        }
        qsizetype ini = 0, fin = v.size();
        const auto en_borde = [](QChar c) { return c == ' ' || c.unicode() < 0x20 || c.unicode() == 0x7F; };
        // ini and fin enclose the text without its edge blanks. In a value made only of blanks
        // they meet, and each character is written as hex.
        while (ini < fin && en_borde(v[ini]))
            ++ini;
        while (fin > ini && en_borde(v[fin - 1]))
            --fin;
        const auto hex = [](QChar c) {
            return "\\" + QString::number(c.unicode(), 16).rightJustified(2, '0').toUpper();
        };
        for (qsizetype i = 0; i < v.size(); ++i) {
            const QChar c = v[i];
            if (i < ini || i >= fin)
                t += hex(c);
            else if (especiales.contains(c) || (i == 0 && c == '#'))
                t += "\\" + QString(c);
            else
                t += c;
        }
    }
    return t;
}

bool preparo_carpeta_certificados(const QString &carpeta, QString *error)
{
    if (!QDir().mkpath(carpeta)) {
        if (error)
            *error = "No se pudo crear la carpeta de certificados " + carpeta;
        return false;
    }
    // Also applied to a folder that already existed, which mkpath() accepts without changing its
    // mode.
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

QString importo_pkcs12(const QString &origen, const QString &clave, const QString &carpeta, QString *error)
{
    const auto falla = [error](const QString &t) {
        if (error)
            *error = t;
        return QString();
    };
    const QString nombre = QFileInfo(origen).fileName();
    QFile f(origen);
    // Asked before the file is opened, so that a database file gets its own refusal text rather
    // than the general read error.
    if (const QString r = rechazo_archivo_protegido(origen); !r.isEmpty())
        return falla(r);
    if (!abro_archivo_usuario(f).isEmpty())
        return falla("No se pudo leer el archivo de certificado " + nombre + ": " + f.errorString());
    const QByteArray datos = f.readAll();
    QString motivo;
    // An empty result means refusal, with the reason in motivo. This runs before the folder is
    // created, so a wrong password leaves nothing behind.
    const QByteArray guardar = api_cripto().pkcs12_para_almacen(datos, clave, nombre, &motivo);
    if (guardar.isEmpty())
        return falla(motivo);
    if (!preparo_carpeta_certificados(carpeta, &motivo))
        return falla(motivo);
    const QDir dir(carpeta);
    QString destino_nombre = nombre;
    // The extension decides whether the listing sees the file and how it is parsed, so a PKCS#12
    // named "firma.pem" is stored as "firma.pem.p12".
    if (!es_pkcs12(destino_nombre))
        destino_nombre += ".p12";
    const QString destino = dir.filePath(nombre_libre(dir, destino_nombre));
    if (!escribo_privado(destino, guardar)) {
        QFile::remove(destino);
        return falla("No se pudo escribir el certificado en el almacén " + carpeta);
    }
    return destino;
}

ClavePrivadaAlmacen leo_clave_privada(const CertificadoAlmacen &certificado, const QString &clave)
{
    ClavePrivadaAlmacen r;
    QFile f(certificado.archivo);
    // On this return estado keeps its initial value, Ilegible.
    if (!f.open(QIODevice::ReadOnly)) {
        r.error =
            "No se pudo leer el archivo del certificado " + certificado.nombre_comun + " (" + certificado.archivo + ")";
        return r;
    }
    api_cripto().clave_privada_de(certificado, f.readAll(), es_pkcs12(certificado.archivo), clave, &r);
    return r;
}
