#include "core/registro.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

#include "core/ajustes.h"
#include "platform/ajustes_privados.h"

#ifndef DOVEZIRUV_VERSION
#define DOVEZIRUV_VERSION ""
#endif

namespace {

constexpr const char *kOrganizacion = "Velantrix";

// The folder of the per-user settings files, as QSettings finds it: taken
// once per process (QSettings, too, keeps the first one it finds).
const QString &carpeta_usuario()
{
    static const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return carpeta;
}

// Per-user reads never fall back to the machine-wide values: the two roots
// are apart, as the registry keeps them. A per-user key is opened on its own
// file: the same file QSettings would open for the organisation and the
// application, without looking for the three files it would fall back to
// (a start reads the settings some seventy times).
std::unique_ptr<QSettings> abro(QSettings::Scope alcance, const QString &aplicacion)
{
    if (alcance == QSettings::UserScope)
        return std::make_unique<QSettings>(carpeta_usuario() + "/" + kOrganizacion + "/" + aplicacion + ".conf",
                                           QSettings::IniFormat);
    auto s = std::make_unique<QSettings>(alcance, kOrganizacion, aplicacion);
    s->setFallbacksEnabled(false);
    return s;
}
std::unique_ptr<QSettings> usuario() { return abro(QSettings::UserScope, nombre_programa()); }
// The machine-wide defaults of the system (/etc/xdg/Velantrix/carvant.conf).
std::unique_ptr<QSettings> maquina() { return abro(QSettings::SystemScope, nombre_programa()); }
// The machine-wide file the installation gives its users to write; null
// when it gives none (then the system's file is written, when it can be).
std::unique_ptr<QSettings> maquina_escribible()
{
    const QString carpeta = doy_dir_ajustes_equipo();
    if (carpeta.isEmpty())
        return nullptr;
    auto s = std::make_unique<QSettings>(carpeta + "/" + kOrganizacion + "/" + nombre_programa() + ".conf",
                                         QSettings::IniFormat);
    s->setFallbacksEnabled(false);
    return s;
}

// A key below "Software\Velantrix\": its first part names the settings file,
// the rest is the group inside it.
struct Clave {
    QString aplicacion, grupo;
};

Clave parto_clave(const QString &clave)
{
    QString c = clave;
    c.replace(u'\\', u'/');
    const QStringList partes = c.split(u'/', Qt::SkipEmptyParts);
    Clave r;
    r.aplicacion = partes.value(0, nombre_programa());
    r.grupo = partes.mid(1).join(u'/');
    return r;
}

// The registry compares value names without regard to case: the spelling
// already stored when there is one, else the name as given.
QString nombre_guardado(const QSettings &s, const QString &nombre)
{
    if (s.contains(nombre))
        return nombre;
    const QStringList claves = s.childKeys();
    for (const QString &k : claves)
        if (k.compare(nombre, Qt::CaseInsensitive) == 0)
            return k;
    return nombre;
}

QVariant leo(const QSettings &s, const QString &nombre) { return s.value(nombre_guardado(s, nombre)); }
void grabo(QSettings &s, const QString &nombre, const QVariant &valor)
{
    s.setValue(nombre_guardado(s, nombre), valor);
    cierro_ajustes_privados(s);
}

// The settings of another key, opened at its group.
std::unique_ptr<QSettings> abro_clave(const QString &clave)
{
    const Clave c = parto_clave(clave);
    auto s = abro(QSettings::UserScope, c.aplicacion);
    if (!c.grupo.isEmpty())
        s->beginGroup(c.grupo);
    return s;
}

}  // namespace

QString nombre_programa() { return QStringLiteral("carvant"); }

QString leo_texto_registro(const QString &nombre) { return leo(*usuario(), nombre).toString(); }

void grabo_texto_registro(const QString &nombre, const QString &texto) { grabo(*usuario(), nombre, texto); }

int leo_entero_registro(const QString &nombre)
{
    auto s = usuario();
    // No settings at all: the program key does not exist yet.
    if (s->allKeys().isEmpty())
        return 0;
    bool ok = false;
    const int v = leo(*s, nombre).toString().trimmed().toInt(&ok);
    if (!ok) {
        grabo(*s, nombre, 0);
        return 0;
    }
    return v;
}

void grabo_entero_registro(const QString &nombre, int valor) { grabo(*usuario(), nombre, valor); }

int leo_entero_maquina(const QString &nombre)
{
    // The installation's own value first, the system's default underneath.
    QVariant v;
    if (auto propio = maquina_escribible(); propio && propio->contains(nombre_guardado(*propio, nombre)))
        v = leo(*propio, nombre);
    else
        v = leo(*maquina(), nombre);
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void grabo_entero_maquina(const QString &nombre, int valor)
{
    auto s = maquina_escribible();
    if (!s)
        s = maquina();
    if (!s->isWritable())
        return;
    // Shared by every user of the workstation: its permissions stay as the
    // installation set them.
    s->setValue(nombre_guardado(*s, nombre), valor);
    s->sync();
}

QString leo_texto_maquina(const QString &nombre)
{
    if (auto propio = maquina_escribible(); propio && propio->contains(nombre_guardado(*propio, nombre)))
        return leo(*propio, nombre).toString();
    return leo(*maquina(), nombre).toString();
}

void grabo_texto_maquina(const QString &nombre, const QString &texto)
{
    auto s = maquina_escribible();
    if (!s)
        s = maquina();
    if (!s->isWritable())
        return;
    s->setValue(nombre_guardado(*s, nombre), texto);
    s->sync();
}

bool puedo_grabar_maquina()
{
    auto s = maquina_escribible();
    if (!s)
        s = maquina();
    return s->isWritable();
}

QString leo_texto_clave(const QString &clave, const QString &nombre)
{
    auto s = abro_clave(clave);
    return leo(*s, nombre).toString();
}

void grabo_texto_clave(const QString &clave, const QString &nombre, const QString &texto)
{
    auto s = abro_clave(clave);
    grabo(*s, nombre, texto);
}

bool existe_valor_clave(const QString &clave, const QString &nombre)
{
    auto s = abro_clave(clave);
    return s->contains(nombre_guardado(*s, nombre));
}

void borro_valor_clave(const QString &clave, const QString &nombre)
{
    auto s = abro_clave(clave);
    s->remove(nombre_guardado(*s, nombre));
    cierro_ajustes_privados(*s);
}

QString doy_motor_bd() { return ajustes::DBD.texto(); }

bool es_desarrollo() { return ajustes::DESA.marcado(); }

QString leo_clave_smtp()
{
    if (ajustes::PASSWD_SMTP.existe())
        return ajustes::PASSWD_SMTP.guardado();
    // First read: the database password was the SMTP one too. Take it once,
    // so a later change of the database password leaves the mail alone.
    const QString clave = ajustes::PASSWD.guardado();
    ajustes::PASSWD_SMTP.grabo_texto(clave);
    return clave;
}

void grabo_clave_smtp(const QString &clave) { ajustes::PASSWD_SMTP.grabo_texto(clave); }

QString doy_version(int partes)
{
    if (partes <= 0)
        return {};
    const QStringList numeros = QString(DOVEZIRUV_VERSION).split(u'.', Qt::SkipEmptyParts);
    if (numeros.isEmpty())
        return {};
    QStringList r;
    for (int i = 0; i < partes && i < numeros.size(); ++i)
        r.append(QString::number(numeros[i].toInt()));
    return r.join(u'.');
}

QString doy_dir_temp()
{
    const QString d = QDir::tempPath() + "/" + nombre_programa();
    QDir().mkpath(d);
    return d;
}

QString doy_dir_ajustes_equipo() { return qEnvironmentVariable("VELANTRIX_CONFIG_EQUIPO"); }

QString doy_dir_windows()
{
    const QString d = qEnvironmentVariable("VELANTRIX_SYSDIR");
    return d.isEmpty() ? QStringLiteral("/etc/velantrix") : d;
}
