#include "platform/blowfish_ripemd.h"

#include <stdexcept>

#include "platform/blowfish_ripemd_modulo.h"
#include "platform/modulo_programa.h"

namespace {

ModuloPrograma &modulo()
{
    static ModuloPrograma m(DOVEZIRUV_CIFRADO_NOMBRE, DOVEZIRUV_CIFRADO_MODULO);
    return m;
}

QByteArray corro(const char *entrada, const QByteArray &clave, const QByteArray &datos)
{
    QString error;
    const auto f = reinterpret_cast<CifroModulo>(modulo().funcion(entrada, &error));
    if (!f)
        throw std::runtime_error(("No se pudo cargar el módulo de cifrado: " + error).toStdString());
    QByteArray r;
    f(clave, datos, &r);
    return r;
}

}  // namespace

QByteArray descifro_blowfish_ripemd128(const QByteArray &clave, const QByteArray &cifrado)
{
    return corro(kDescifroModulo, clave, cifrado);
}

QByteArray cifro_blowfish_ripemd128(const QByteArray &clave, const QByteArray &claro)
{
    return corro(kCifroModulo, clave, claro);
}

void busco_modulo_cifrado_en(const QString &ruta) { modulo().busco_en(ruta); }
