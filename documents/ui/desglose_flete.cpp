/*
 * Fills a DesgloseFlete in place, amounts from percentages or the reverse, and reports a refusal
 * as text. The free legs are scaled from the percentages already in the struct, so the result
 * depends on these as well as on the fixed amounts.
 */
#include "documents/ui/desglose_flete.h"

#include <cmath>

#include "core/numeros.h"

namespace {

const char *const kFijado[3] = {"Monto de Flete en cruce esta fijado. No se puede recalcular",
                                "Monto de Flete Nacional esta fijado. No se puede recalcular",
                                "Monto de Flete Internacional esta fijado. No se puede recalcular"};
const char *const kSinValor[3] = {"Debe declarar valor de Cruce", "Debe declarar valor tramo Nacional",
                                  "Debe declarar valor tramo Internacional"};

// A percentage as the window keeps it: two decimals.
double dos_decimales(double v) { return val_real(formato_decimales(v, 2)); }

}  // namespace

// llround absorbs the error of the product: 0.29 * 100.0 falls just below 29 and would be cut to
// 28 by a plain conversion.
long long en_centesimos(double v) { return std::llround(val_real(formato_decimales(v, 2)) * 100.0); }

QString calculo_importes(double flete, DesgloseFlete &d)
{
    if (en_centesimos(flete) <= 0)
        return "Debe ingresar el flete";
    long long suma = 0;
    for (double p : d.porcentaje)
        suma += en_centesimos(p);
    if (suma != 10000)
        return "Los porcentajes deben sumar 100";
    // One fixed leg is enough to refuse, before any amount is written; the message names the first
    // one found.
    for (int i = 0; i < 3; ++i)
        if (d.fijo[size_t(i)])
            return kFijado[i];
    for (size_t i = 0; i < 3; ++i)
        d.importe[i] = flete * (d.porcentaje[i] / 100.0);
    return {};
}

QString recalculo_porcentajes(double flete, DesgloseFlete &d)
{
    if (!d.fijo[0] && !d.fijo[1] && !d.fijo[2])
        return "Debe fijar alguno de los valores";
    if (en_centesimos(flete) <= 0)
        return "Debe ingresar el flete";
    long long fijado = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (!d.fijo[i])
            continue;
        if (en_centesimos(d.importe[i]) <= 0)
            return kSinValor[i];
        d.porcentaje[i] = dos_decimales(d.importe[i] / flete * 100.0);
        fijado += en_centesimos(d.importe[i]);
    }
    const long long resto = en_centesimos(flete) - fijado;
    if (resto < 0)
        return "El Monto fijado es mayor que el valor total del flete";
    if (resto == 0)
        return {};
    double sf = 0, sl = 0;
    for (size_t i = 0; i < 3; ++i)
        (d.fijo[i] ? sf : sl) += d.porcentaje[i];
    // Free legs at 0 % (or none) have nothing to scale.
    if (en_centesimos(sl) <= 0)
        return {};
    // With a freight of 1000, a leg fixed at 400 takes 40 %. Free legs at 30 and 10 add up to 40,
    // so g is 60 / 40 = 1.5 and they become 45 % and 15 %.
    const double g = (100.0 - sf) / sl;
    for (size_t i = 0; i < 3; ++i) {
        if (d.fijo[i])
            continue;
        // The amount must come first: the next line overwrites the percentage, and g would then be
        // applied twice. It also uses the unrounded percentage.
        d.importe[i] = flete * (d.porcentaje[i] * g) / 100.0;
        d.porcentaje[i] = dos_decimales(d.porcentaje[i] * g);
    }
    return {};
}
