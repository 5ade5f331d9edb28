#include "printing/impresion_temporales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include "core/registro.h"

namespace {

// The list of noted files, kept in the program's own temporary folder.
QString lista() { return doy_dir_temp() + "/temporales.lst"; }

QStringList leo_lista()
{
    QFile f(lista());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

void grabo_lista(const QStringList &rutas)
{
    QSaveFile f(lista());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(rutas.join('\n').toUtf8());
        f.commit();
    }
}

QString canonica(const QString &ruta) { return QFileInfo(ruta).absoluteFilePath(); }

}  // namespace

void registro_temporal(const QString &ruta)
{
    QStringList r = leo_lista();
    const QString c = canonica(ruta);
    if (!r.contains(c)) {
        r << c;
        grabo_lista(r);
    }
}

int limpio_temporales(const QString &dir)
{
    const QString carpeta = QDir(dir).absolutePath();
    int borrados = 0;
    QStringList quedan;
    for (const QString &r : leo_lista()) {
        // An exported PDF noted by an earlier version is the user's file now.
        if (r.endsWith(".pdf", Qt::CaseInsensitive))
            continue;
        if (QFileInfo(r).absolutePath() != carpeta) {
            quedan << r;
            continue;
        }
        if (QFile::remove(r))
            ++borrados;
        else if (QFile::exists(r))
            quedan << r;
    }
    grabo_lista(quedan);
    // The data packets the program names in its own folder.
    if (carpeta == QDir(doy_dir_temp()).absolutePath())
        for (const QString &n : QDir(carpeta).entryList({"datos.ixml*.ixml"}, QDir::Files))
            borrados += QFile::remove(carpeta + "/" + n) ? 1 : 0;
    return borrados;
}
