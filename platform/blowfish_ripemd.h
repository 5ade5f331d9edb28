#pragma once
// Blowfish/RIPEMD-128 cipher of the texts older installations stored.
#include <QByteArray>

// Blowfish keyed with the RIPEMD-128 digest of a key text, in CBC mode with
// the all-zero block enciphered as the initial vector; a last partial block
// is XORed with the enciphered chaining value. Deciphers text written that
// way by older installations. Both throw std::runtime_error, with the
// reason in Spanish, when the module that holds the cipher cannot be loaded.
QByteArray descifro_blowfish_ripemd128(const QByteArray &clave, const QByteArray &cifrado);
// The inverse, for tests and tools.
QByteArray cifro_blowfish_ripemd128(const QByteArray &clave, const QByteArray &claro);
