/*
 * Keeps a list of database files as a dynamic property of the application object and refuses paths
 * that lead to one of them. Registered and queried paths go through the same canonical form, so
 * relative names and symbolic links compare equal. A query tests each registered base with each
 * suffix, first by text and then by file identity. The check has to come before open(), as
 * abro_archivo_usuario() does.
 */
#include "platform/archivos_protegidos.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

namespace {

constexpr char kPropiedad[] = "doveziruv_archivos_protegidos";
// The empty suffix stands for the database itself. The other names are built at query time, so
// companions created after registration are covered.
constexpr const char *kCompanias[] = {"", "-wal", "-shm", "-journal"};

// The canonical form; a file not there (yet) by its folder's.
QString canonica(const QString &ruta)
{
    const QFileInfo f(ruta);
    if (const QString c = f.canonicalFilePath(); !c.isEmpty())
        return c;
    // canonicalFilePath() is empty for a missing file. Resolving its folder still follows links:
    // if /enlace points to /datos, a new /enlace/x.db gives /datos/x.db.
    const QString carpeta = QFileInfo(f.absolutePath()).canonicalFilePath();
    return carpeta.isEmpty() ? f.absoluteFilePath() : QDir(carpeta).filePath(f.fileName());
}

QStringList registrados()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app ? app->property(kPropiedad).toStringList() : QStringList();
}

// Two names of one file (a hard link); stat opens nothing.
bool mismo_archivo(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    // Device and inode together identify a file. If either name does not exist its stat fails and
    // the answer is false.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

void protejo_archivo(const QString &archivo)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || archivo.trimmed().isEmpty())
        return;
    const QString c = canonica(archivo);
    QStringList l = registrados();
    if (!l.contains(c)) {
        l << c;
        app->setProperty(kPropiedad, l);
    }
}

void olvido_archivos_protegidos()
{
    // Setting an invalid QVariant removes a dynamic property, so registrados() returns an empty
    // list afterwards.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kPropiedad, QVariant());
}

bool archivo_protegido(const QString &ruta)
{
    if (ruta.trimmed().isEmpty())
        return false;
    const QStringList bases = registrados();
    if (bases.isEmpty())
        return false;
    const QString c = canonica(ruta);
    for (const QString &base : bases)
        for (const char *sufijo : kCompanias) {
            const QString protegido = base + QLatin1String(sufijo);
            if (c == protegido || mismo_archivo(c, protegido))
                return true;
        }
    return false;
}

QString rechazo_archivo_protegido(const QString &ruta)
{
    if (!archivo_protegido(ruta))
        return {};
    return QString::fromUtf8(
               "El archivo %1 pertenece a una base de datos del programa: no se puede abrir ni reemplazar.")
        .arg(QDir::toNativeSeparators(ruta));
}

QString abro_archivo_usuario(QFile &f, QIODevice::OpenMode modo)
{
    const QString ruta = f.fileName();
    if (QString rechazo = rechazo_archivo_protegido(ruta); !rechazo.isEmpty())
        return rechazo;
    if (!f.open(modo))
        return "No se pudo abrir el archivo " + QDir::toNativeSeparators(ruta) + ": " + f.errorString();
    return {};
}
