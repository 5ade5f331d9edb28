// The entry point of the module doveziruv_cifrado.
#include <QtGlobal>

#include "platform/cripto/cripto.h"

// A caller compiled against another version of ApiCripto gets nullptr and not a table whose fields
// it would read at the wrong offsets.
extern "C" Q_DECL_EXPORT const ApiCripto *doveziruv_cripto(int version)
{
    // The entries are matched to the fields of ApiCripto by position. The two Blowfish functions
    // share one signature, so swapping them would still compile.
    static const ApiCripto api{kVersionApiCripto,
                               &cripto::certificados_de,
                               &cripto::pkcs12_para_almacen,
                               &cripto::clave_privada_de,
                               &cripto::clave_firma,
                               &cripto::libero_clave_firma,
                               &cripto::firmo,
                               &cripto::verifico,
                               &cripto::descifro_blowfish,
                               &cripto::cifro_blowfish};
    return version == kVersionApiCripto ? &api : nullptr;
}

// The signature the program resolves.
[[maybe_unused]] constexpr EntradaCripto kEntrada = &doveziruv_cripto;
