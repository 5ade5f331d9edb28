/*
 * Converts passwords between the typed text and the stored forms, and tells why a new one cannot
 * be stored. The current form is Base64 of UTF-8; the legacy one is Base64 over a Blowfish cipher.
 */
#include "security/claves_seguridad.h"

#include <QByteArray>

#include "platform/blowfish_ripemd.h"

QString codifico_clave(const QString &clave) { return QString::fromLatin1(clave.toUtf8().toBase64()); }

QString decodifico_clave(const QString &guardada)
{
    return QString::fromUtf8(QByteArray::fromBase64(guardada.trimmed().toLatin1()));
}

QString falla_clave_nueva(const QString &clave)
{
    // Blanks alone are no password.
    if (clave.trimmed().isEmpty())
        return QString::fromUtf8("La contraseña no puede quedar vacía");
    // Measured on the encoded text, which is what the column holds: 150 bytes give 200 characters
    // and fit, 151 give 204 and do not. An accented letter takes two bytes.
    if (codifico_clave(clave).size() > kLargoColumnaClave)
        return QString::fromUtf8(
                   "La contraseña es demasiado larga: se guardan hasta %1 caracteres "
                   "(menos si lleva acentos o ñ)")
            .arg(kMaxCaracteresClave);
    return {};
}

QString clave_encriptacion_legada() { return QStringLiteral("GoFiLu"); }

QString descifro_clave_legada(const QString &guardada)
{
    const QByteArray cifrado = QByteArray::fromBase64(guardada.trimmed().toLatin1());
    // Legacy text is read as Latin-1, unlike the UTF-8 of `decodifico_clave`.
    return QString::fromLatin1(descifro_blowfish_ripemd128(clave_encriptacion_legada().toLatin1(), cifrado));
}

QString clave_defecto_seguridad() { return QStringLiteral("quintarol"); }
