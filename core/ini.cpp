#include "core/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include "core/registro.h"
#include "core/textos.h"
#include "platform/archivos_protegidos.h"

namespace {

// The file of that name in the folder, its name compared without regard to
// case; empty when there is none.
QString busco_en_carpeta(const QString &carpeta, const QString &nombre)
{
    QDir d(carpeta);
    if (nombre.isEmpty() || !d.exists())
        return {};
    if (QFileInfo(d.filePath(nombre)).isFile())
        return d.filePath(nombre);
    const QStringList archivos = d.entryList(QDir::Files | QDir::Hidden);
    for (const QString &a : archivos)
        if (a.compare(nombre, Qt::CaseInsensitive) == 0)
            return d.filePath(a);
    return {};
}

QString busco_ruta(const QString &ruta)
{
    const QFileInfo fi(ruta);
    return busco_en_carpeta(fi.absolutePath(), fi.fileName());
}

QString base_archivo(const QString &archivo)
{
    if (archivo.isEmpty())
        return nombre_programa();
    QString a = archivo;
    a.replace(u'\\', u'/');
    return QFileInfo(a).completeBaseName();
}

QStringList leo_lineas(const QString &ruta)
{
    QFile f(ruta);
    if (!abro_archivo_usuario(f).isEmpty())
        return {};
    const QByteArray bytes = f.readAll();
    QString texto = QString::fromUtf8(bytes);
    // Files written on single-byte systems: read them as Latin-1.
    if (texto.contains(QChar::ReplacementCharacter))
        texto = QString::fromLatin1(bytes);
    // Files saved by Windows editors may start with a byte-order mark; it
    // would hide the first section header.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    texto.replace("\r\n", "\n");
    texto.replace(u'\r', u'\n');
    return texto.split(u'\n');
}

// Passwords of ini files ("PASS", "PASSWORD", "PWD") are cached in memory
// only: the settings file would keep them in clear.
bool es_clave_secreta(const QString &nombre)
{
    return nombre.contains(QLatin1String("PASS")) || nombre.contains(QLatin1String("PWD"));
}

QString leo_ini_en_memoria(const QString &archivo, const QString &seccion, const QString &clave,
                           const QString &clave_cache, const QString &nombre)
{
    static QHash<QString, QString> cache;
    QString &v = cache[clave_cache + u'/' + nombre];
    // Earlier builds wrote the value to the settings file: it moves here.
    if (existe_valor_clave(clave_cache, nombre)) {
        const QString guardado = leo_texto_clave(clave_cache, nombre);
        if (v.isEmpty())
            v = guardado;
        borro_valor_clave(clave_cache, nombre);
    }
    if (v.isEmpty())
        v = leo_ini(archivo, seccion, clave);
    return v;
}

}  // namespace

QString busco_archivo_ini(const QString &archivo)
{
    if (archivo.isEmpty()) {
        const QString nombre = nombre_programa() + ".ini";
        QString r = busco_en_carpeta(QDir::currentPath(), nombre);
        if (r.isEmpty())
            r = busco_en_carpeta(doy_dir_windows(), nombre);
        return r;
    }
    QString a = archivo;
    a.replace(u'\\', u'/');
    QString r = busco_ruta(QDir::current().absoluteFilePath(a));
    if (r.isEmpty())
        r = busco_en_carpeta(doy_dir_windows(), QFileInfo(a).fileName());
    return r;
}

QString leo_ini(const QString &archivo, const QString &seccion, const QString &clave)
{
    const QString ruta = busco_archivo_ini(archivo);
    if (ruta.isEmpty())
        return {};
    const QString encabezado = "[" + seccion.toUpper() + "]";
    const QString buscada = clave.toUpper();
    bool en_seccion = false;
    for (const QString &l : leo_lineas(ruta)) {
        const QString linea = recorto(l);
        if (!en_seccion) {
            en_seccion = linea.toUpper() == encabezado;
            continue;
        }
        if (linea.startsWith(u'['))
            break;  // the next section
        // The key ends at the first "=" outside double quotes.
        qsizetype igual = -1;
        bool comillas = false;
        for (qsizetype i = 0; i < linea.size() && igual < 0; ++i) {
            if (linea[i] == u'"')
                comillas = !comillas;
            else if (linea[i] == u'=' && !comillas)
                igual = i;
        }
        if (igual < 0)
            continue;
        if (doy_campo(linea.left(igual), 1, u'=', true).toUpper() == buscada)
            return recorto(linea.mid(igual + 1));
    }
    return {};
}

QString leo_ini_registro(const QString &archivo, const QString &seccion, const QString &clave)
{
    // The registry compares key and value names without regard to case.
    const QString clave_cache = base_archivo(archivo).toLower() + "/Ini/" + seccion.toUpper();
    const QString nombre = clave.toUpper();
    if (es_clave_secreta(nombre))
        return leo_ini_en_memoria(archivo, seccion, clave, clave_cache, nombre);
    QString v = leo_texto_clave(clave_cache, nombre);
    if (!existe_valor_clave(clave_cache, nombre))
        grabo_texto_clave(clave_cache, nombre, QString());
    if (!v.isEmpty())
        return v;
    v = leo_ini(archivo, seccion, clave);
    if (!v.isEmpty())
        grabo_texto_clave(clave_cache, nombre, v);
    return v;
}
