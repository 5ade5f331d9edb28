#pragma once
#include <QString>

// Per-user and machine-wide settings under the program key
// ("Software\Velantrix\" + program file name), over QSettings.
QString leo_texto_registro(const QString &nombre);
void grabo_texto_registro(const QString &nombre, const QString &texto);
int leo_entero_registro(const QString &nombre);
void grabo_entero_registro(const QString &nombre, int valor);
int leo_entero_maquina(const QString &nombre);
void grabo_entero_maquina(const QString &nombre, int valor);

// The SMTP password, kept under its own key ("PASSWD_SMTP"). An installation
// that never stored it reads PASSWD once as its first value.
QString leo_clave_smtp();
void grabo_clave_smtp(const QString &clave);
