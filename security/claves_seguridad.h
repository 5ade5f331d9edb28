#pragma once
#include <QString>

// Stored form of a password in the security database: the standard Base64
// of its UTF-8 bytes (ASCII passwords give the Base64 of their bytes, as the
// other programs sharing the database expect).
QString codifico_clave(const QString &clave);
QString decodifico_clave(const QString &guardada);

// The fixed key of the legacy password column, and its deciphering (the
// column held Base64 of the Blowfish/RIPEMD-128 text).
QString clave_encriptacion_legada();
QString descifro_clave_legada(const QString &guardada);

// The default password of the built-in administrator and of the databases.
QString clave_defecto_seguridad();
