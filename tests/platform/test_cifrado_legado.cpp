#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/blowfish_ripemd.h"
#include "platform/cripto_modulo.h"

namespace {

// The legacy cipher lives in a module loaded on first use: it deciphers what
// it ciphers (a partial last block included), and without its module it says
// so instead of giving a wrong text.
TEST(CifradoLegado, RoundTripsAndSaysWhenItsModuleIsMissing)
{
    auto ida_y_vuelta = [] {
        for (const QByteArray &claro : {QByteArray("quintarol"), QByteArray("12345678"), QByteArray()}) {
            const QByteArray cifrado = cifro_blowfish_ripemd128("GoFiLu", claro);
            EXPECT_EQ(cifrado.size(), claro.size());
            if (!claro.isEmpty()) {
                EXPECT_NE(cifrado, claro);
            }
            EXPECT_EQ(descifro_blowfish_ripemd128("GoFiLu", cifrado), claro);
        }
    };
    ida_y_vuelta();
    struct Restauro {
        ~Restauro() { busco_modulo_cifrado_en({}); }
    } restauro;
    busco_modulo_cifrado_en("/no/existe/libdoveziruv_cifrado.so");
    try {
        descifro_blowfish_ripemd128("GoFiLu", "abc");
        ADD_FAILURE() << "sin el módulo no se descifra";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "No se pudo cargar el módulo de cifrado: no se encuentra /no/existe/libdoveziruv_cifrado.so");
    }
    busco_modulo_cifrado_en({});
    ida_y_vuelta();
}

}  // namespace
