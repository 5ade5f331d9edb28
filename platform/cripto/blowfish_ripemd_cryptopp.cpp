// Blowfish and RIPEMD-128 through Crypto++ (module doveziruv_cifrado).
#include "platform/cripto/cripto.h"

#include <cryptopp/blowfish.h>
#include <cryptopp/ripemd.h>
#include <cstring>

namespace {

constexpr int kBloque = 8;

// Holds everything one message needs: both key schedules and the chaining value, which each block
// changes. Sharing an instance between messages would start the second from the wrong value.
struct Cifrador {
    explicit Cifrador(const QByteArray &clave)
    {
        CryptoPP::RIPEMD128 h;
        h.CalculateDigest(digesto, reinterpret_cast<const CryptoPP::byte *>(clave.constData()), clave.size());
        enc.SetKey(digesto, sizeof digesto);
        dec.SetKey(digesto, sizeof digesto);
        std::memset(cv, 0, sizeof cv);
        // After this cv is the enciphered zero block, the starting value both directions must
        // share.
        enc.ProcessBlock(cv);
    }
    CryptoPP::byte digesto[CryptoPP::RIPEMD128::DIGESTSIZE];
    CryptoPP::BlowfishEncryption enc;
    CryptoPP::BlowfishDecryption dec;
    CryptoPP::byte cv[kBloque];
};

void cola(Cifrador &c, CryptoPP::byte *p, int n)
{
    // Enciphering the chaining value once more yields the mask for the tail. Deciphering also uses
    // the encrypting schedule here, since it must rebuild the same mask.
    c.enc.ProcessBlock(c.cv);
    for (int i = 0; i < n; ++i)
        p[i] ^= c.cv[i];
}

}  // namespace

namespace cripto {

QByteArray descifro_blowfish(const QByteArray &clave, const QByteArray &cifrado)
{
    Cifrador c(clave);
    QByteArray r = cifrado;
    auto *p = reinterpret_cast<CryptoPP::byte *>(r.data());
    const int enteros = int(r.size()) / kBloque;
    for (int b = 0; b < enteros; ++b, p += kBloque) {
        CryptoPP::byte previo[kBloque];
        // Saves the ciphertext before it is deciphered in place; it is the chaining value of the
        // following block.
        std::memcpy(previo, p, kBloque);
        c.dec.ProcessBlock(p);
        for (int i = 0; i < kBloque; ++i)
            p[i] ^= c.cv[i];
        std::memcpy(c.cv, previo, kBloque);
    }
    // p already stands after the last whole block. With 11 bytes, one block is done and 3 remain;
    // with 16 nothing does.
    if (int(r.size()) % kBloque)
        cola(c, p, int(r.size()) % kBloque);
    return r;
}

QByteArray cifro_blowfish(const QByteArray &clave, const QByteArray &claro)
{
    Cifrador c(clave);
    // Works on a copy, which detaches at data(), so the caller's text is unchanged.
    QByteArray r = claro;
    auto *p = reinterpret_cast<CryptoPP::byte *>(r.data());
    const int enteros = int(r.size()) / kBloque;
    for (int b = 0; b < enteros; ++b, p += kBloque) {
        for (int i = 0; i < kBloque; ++i)
            p[i] ^= c.cv[i];
        c.enc.ProcessBlock(p);
        std::memcpy(c.cv, p, kBloque);
    }
    if (int(r.size()) % kBloque)
        cola(c, p, int(r.size()) % kBloque);
    return r;
}

}  // namespace cripto
