#include "core/registro.h"

#include <QSettings>

namespace {
QSettings usuario() { return QSettings(QSettings::UserScope, "Velantrix", "carvant"); }
QSettings maquina() { return QSettings(QSettings::SystemScope, "Velantrix", "carvant"); }
}  // namespace

QString leo_texto_registro(const QString &nombre) { return usuario().value(nombre).toString(); }

void grabo_texto_registro(const QString &nombre, const QString &texto) { usuario().setValue(nombre, texto); }

int leo_entero_registro(const QString &nombre)
{
    QSettings s = usuario();
    bool ok = false;
    const int v = s.value(nombre).toInt(&ok);
    if (!ok) {
        s.setValue(nombre, 0);
        return 0;
    }
    return v;
}

void grabo_entero_registro(const QString &nombre, int valor) { usuario().setValue(nombre, valor); }

int leo_entero_maquina(const QString &nombre)
{
    bool ok = false;
    const int v = maquina().value(nombre).toInt(&ok);
    return ok ? v : 0;
}

void grabo_entero_maquina(const QString &nombre, int valor)
{
    QSettings s = maquina();
    if (s.isWritable())
        s.setValue(nombre, valor);
}

QString leo_clave_smtp()
{
    QSettings s = usuario();
    if (!s.contains("PASSWD_SMTP"))
        return s.value("PASSWD").toString();
    return s.value("PASSWD_SMTP").toString();
}

void grabo_clave_smtp(const QString &clave) { usuario().setValue("PASSWD_SMTP", clave); }
