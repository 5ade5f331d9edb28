/*
 * Thin wrappers that pass each text to the cipher module through api_cripto() and return its
 * result unchanged.
 */
#include "platform/blowfish_ripemd.h"

#include "platform/cripto_modulo.h"

QByteArray descifro_blowfish_ripemd128(const QByteArray &clave, const QByteArray &cifrado)
{
    return api_cripto().descifro_blowfish(clave, cifrado);
}

QByteArray cifro_blowfish_ripemd128(const QByteArray &clave, const QByteArray &claro)
{
    return api_cripto().cifro_blowfish(clave, claro);
}
