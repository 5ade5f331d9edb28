#pragma once
#include <QString>

// Ini files of a few fixed values. A file is looked up as named (relative to
// the current folder) and then in the machine-wide folder (doy_dir_windows);
// with no file named, "carvant.ini" in the current folder and then there.
// File names match without regard to case.

// One value: the text after the first "=" of the key's line in the section,
// trimmed; the section ends at the next section header. Section and key match
// without regard to case. Empty when the file, section or key is missing.
QString leo_ini(const QString &archivo, const QString &seccion, const QString &clave);

// The same value through a settings cache ("Software\Velantrix\" + file base
// name + "\Ini\" + section): a non-empty cached value wins over the file; an
// empty one makes the file be read again.
QString leo_ini_registro(const QString &archivo, const QString &seccion, const QString &clave);

// The file leo_ini reads for that name; empty when there is none.
QString busco_archivo_ini(const QString &archivo);
