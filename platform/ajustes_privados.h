#pragma once
// Owner-only writing of the per-user settings file.

class QSettings;

// Writes the per-user settings file now and leaves it readable by its owner
// only: it keeps passwords (database, mail, proxy) that the program must be
// able to send back, so they cannot be hashed. Machine-wide files are shared
// by every user of the workstation and keep their permissions.
void cierro_ajustes_privados(QSettings &s);
