/*
 * Gives the program the module's function table: one ModuloPrograma is kept for the process, and
 * each call to api_cripto asks it for the entry point, passes the expected version and turns a
 * failure of either step into an exception.
 */
#include "platform/cripto_modulo.h"

#include <stdexcept>

#include "platform/modulo_programa.h"

namespace {

ModuloPrograma &modulo()
{
    static ModuloPrograma m(DOVEZIRUV_CIFRADO_NOMBRE, DOVEZIRUV_CIFRADO_MODULO);
    return m;
}

}  // namespace

const ApiCripto &api_cripto()
{
    QString error;
    const auto entrada = reinterpret_cast<EntradaCripto>(modulo().funcion(kEntradaCripto, &error));
    const ApiCripto *api = entrada ? entrada(kVersionApiCripto) : nullptr;
    if (entrada && !api)
        error = "el módulo no es el de esta versión del programa";
    if (!api)
        throw std::runtime_error(("No se pudo cargar el módulo de cifrado: " + error).toStdString());
    return *api;
}

void busco_modulo_cifrado_en(const QString &ruta) { modulo().busco_en(ruta); }
