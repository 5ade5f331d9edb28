#pragma once
// The coding of stored passwords, the default password and the rules a new password must meet.
#include <QString>

// Stored form of a password in the security database: the standard Base64
// of its UTF-8 bytes (ASCII passwords give the Base64 of their bytes, as the
// other programs sharing the database expect).
QString codifico_clave(const QString &clave);
QString decodifico_clave(const QString &guardada);

// What the stored column takes: `passwrd` is varchar(200), so a password of
// up to 150 bytes of UTF-8 (150 ASCII characters, fewer with accents).
constexpr int kLargoColumnaClave = 200;
constexpr int kMaxCaracteresClave = kLargoColumnaClave / 4 * 3;
// The shortest password the built-in administrator may choose (the forced
// change of its default password and every later change), whatever the
// program's limits say. Blanks at the edges do not count.
constexpr int kMinimoPrimeraClave = 8;
// The length that counts against the minimum: without edge blanks.
inline int largo_clave(const QString &clave) { return int(clave.trimmed().size()); }
// Why a new password cannot be stored: empty (or only blanks), or longer than the column
// takes; an empty text when it can.
QString falla_clave_nueva(const QString &clave);

// The fixed key of the legacy password column, and its deciphering (the
// column held Base64 of the Blowfish/RIPEMD-128 text).
QString clave_encriptacion_legada();
QString descifro_clave_legada(const QString &guardada);

// The default password of the built-in administrator and of the databases.
QString clave_defecto_seguridad();
