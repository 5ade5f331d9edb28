#pragma once
#include <QString>
#include <QVariant>

// Per-user and machine-wide settings under the program key
// ("Software\Velantrix\" + program file name), over QSettings
// (organisation "Velantrix", application "carvant"). Every call opens the
// settings and closes them again; nothing is kept in memory. Value names
// match without regard to case, as in the registry. The program's own values
// are declared in core/ajustes.h and read through those declarations.

// The program file's name without extension: the last part of the settings key.
QString nombre_programa();

// Text value; empty when missing.
QString leo_texto_registro(const QString &nombre);
void grabo_texto_registro(const QString &nombre, const QString &texto);
// Integer value; 0 when the program has no settings yet. A missing value, or
// one that is not an integer, is written as 0 and gives 0.
int leo_entero_registro(const QString &nombre);
void grabo_entero_registro(const QString &nombre, int valor);
// Machine-wide values live in the file the installation lets its users
// write, "Velantrix/carvant.conf" under doy_dir_ajustes_equipo(); the
// system's machine-wide file (/etc/xdg/Velantrix/carvant.conf) gives the
// defaults underneath it and is written only when the installation gives no
// file of its own.
// Machine-wide integer; 0 when missing or not an integer (nothing written).
int leo_entero_maquina(const QString &nombre);
// Writes nothing, and reports nothing, when the machine-wide settings cannot
// be written.
void grabo_entero_maquina(const QString &nombre, int valor);
// Machine-wide text; empty when missing. Writes nothing when the
// machine-wide settings cannot be written.
QString leo_texto_maquina(const QString &nombre);
void grabo_texto_maquina(const QString &nombre, const QString &texto);
// Whether this user may change the machine-wide settings (their file can be
// written).
bool puedo_grabar_maquina();
// The folder of the installation's machine-wide settings: $VELANTRIX_CONFIG_EQUIPO,
// which the run command sets; empty when not set.
QString doy_dir_ajustes_equipo();

// Values under another key of the maker ("Software\Velantrix\" + clave, the
// parts of clave separated by "\" or "/": "Proxy", "carvant\CFG").
QString leo_texto_clave(const QString &clave, const QString &nombre);
void grabo_texto_clave(const QString &clave, const QString &nombre, const QString &texto);
bool existe_valor_clave(const QString &clave, const QString &nombre);
void borro_valor_clave(const QString &clave, const QString &nombre);

// The driver setting; "FDC" when empty (and then written).
QString doy_motor_bd();
// True when the test-environment value is 1 (the customs authority's test
// environment).
bool es_desarrollo();

// The SMTP password, kept under its own value. An installation that never
// stored it reads the database password once as its first value (and keeps it).
QString leo_clave_smtp();
void grabo_clave_smtp(const QString &clave);

// The program's version, cut to the first `partes` numbers ("1.0.0.1" with 2
// gives "1.0"); empty for 0 or less.
QString doy_version(int partes);
// The program's own temporary folder (created when missing).
QString doy_dir_temp();
// The folder of machine-wide ini files: $VELANTRIX_SYSDIR or /etc/velantrix.
QString doy_dir_windows();
