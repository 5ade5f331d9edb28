#pragma once
// Blowfish and RIPEMD-128 come from Crypto++, which lives in a module of its
// own (doveziruv_cifrado), loaded the first time a text is deciphered:
// linked into the program, Crypto++ costs every start. blowfish_ripemd.cpp
// loads it; blowfish_ripemd_cryptopp.cpp is the module.
#include <QByteArray>
#include <QString>

// The entry points of the module, extern "C" under these names: (key, input, output).
using CifroModulo = void (*)(const QByteArray &, const QByteArray &, QByteArray *);
inline constexpr char kDescifroModulo[] = "doveziruv_cifrado_descifro";
inline constexpr char kCifroModulo[] = "doveziruv_cifrado_cifro";

// The module is looked for at `ruta` alone from the next call on (the tests);
// an empty one restores the usual places.
void busco_modulo_cifrado_en(const QString &ruta);
