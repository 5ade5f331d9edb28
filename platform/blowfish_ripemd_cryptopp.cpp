// The module doveziruv_cifrado: Blowfish and RIPEMD-128 through Crypto++
// (see blowfish_ripemd_modulo.h).
#include <QtGlobal>

#include "platform/blowfish_ripemd_modulo.h"

#include <cryptopp/blowfish.h>
#include <cryptopp/ripemd.h>
#include <cstring>

namespace {

constexpr int kBloque = 8;

// Key schedules and chaining state for one message. cv advances with every block, so each message
// needs a new instance.
struct Cifrador {
    explicit Cifrador(const QByteArray &clave)
    {
        CryptoPP::RIPEMD128 h;
        h.CalculateDigest(digesto, reinterpret_cast<const CryptoPP::byte *>(clave.constData()), clave.size());
        // The 16 digest bytes are the Blowfish key, so a key text of any length works.
        enc.SetKey(digesto, sizeof digesto);
        dec.SetKey(digesto, sizeof digesto);
        std::memset(cv, 0, sizeof cv);
        // Enciphers the zero block in place; the result is the first chaining value.
        enc.ProcessBlock(cv);
    }
    CryptoPP::byte digesto[CryptoPP::RIPEMD128::DIGESTSIZE];
    CryptoPP::BlowfishEncryption enc;
    CryptoPP::BlowfishDecryption dec;
    CryptoPP::byte cv[kBloque];
};

// Handles the last n bytes, 1 to 7. XOR undoes itself and cv holds the last ciphertext block in
// both directions, so the same code enciphers and deciphers.
void cola(Cifrador &c, CryptoPP::byte *p, int n)
{
    c.enc.ProcessBlock(c.cv);
    for (int i = 0; i < n; ++i)
        p[i] ^= c.cv[i];
}

QByteArray descifro(const QByteArray &clave, const QByteArray &cifrado)
{
    Cifrador c(clave);
    QByteArray r = cifrado;
    auto *p = reinterpret_cast<CryptoPP::byte *>(r.data());
    // 20 bytes make 2 whole blocks and a tail of 4; under 8 bytes only the tail step runs. Output
    // and input have the same length.
    const int enteros = int(r.size()) / kBloque;
    for (int b = 0; b < enteros; ++b, p += kBloque) {
        CryptoPP::byte previo[kBloque];
        // ProcessBlock overwrites the ciphertext in place, but the next block needs it as chaining
        // value, so it is saved first.
        std::memcpy(previo, p, kBloque);
        c.dec.ProcessBlock(p);
        for (int i = 0; i < kBloque; ++i)
            p[i] ^= c.cv[i];
        std::memcpy(c.cv, previo, kBloque);
    }
    if (int(r.size()) % kBloque)
        cola(c, p, int(r.size()) % kBloque);
    return r;
}

QByteArray cifro(const QByteArray &clave, const QByteArray &claro)
{
    Cifrador c(clave);
    QByteArray r = claro;
    auto *p = reinterpret_cast<CryptoPP::byte *>(r.data());
    const int enteros = int(r.size()) / kBloque;
    for (int b = 0; b < enteros; ++b, p += kBloque) {
        for (int i = 0; i < kBloque; ++i)
            p[i] ^= c.cv[i];
        c.enc.ProcessBlock(p);
        // The ciphertext just produced chains into the next block, matching what descifro() saves.
        std::memcpy(c.cv, p, kBloque);
    }
    if (int(r.size()) % kBloque)
        cola(c, p, int(r.size()) % kBloque);
    return r;
}

}  // namespace

// Must keep the name in kDescifroModulo, by which the module's function is looked up.
extern "C" Q_DECL_EXPORT void doveziruv_cifrado_descifro(const QByteArray &clave, const QByteArray &cifrado,
                                                         QByteArray *claro)
{
    *claro = descifro(clave, cifrado);
}

extern "C" Q_DECL_EXPORT void doveziruv_cifrado_cifro(const QByteArray &clave, const QByteArray &claro,
                                                      QByteArray *cifrado)
{
    *cifrado = cifro(clave, claro);
}

// The signature the program resolves.
[[maybe_unused]] constexpr CifroModulo kDescifro = &doveziruv_cifrado_descifro;
// A changed parameter list stops compiling here instead of breaking calls through the resolved
// pointer.
[[maybe_unused]] constexpr CifroModulo kCifro = &doveziruv_cifrado_cifro;
