/*
 * Adds the allocations this manifest holds in memory to those the CRT reports for the others, then
 * has the CRT work out both amounts from the same sums.
 */
#include "documents/prorrateo_afectacion.h"

#include "documents/crt.h"
#include "documents/mic.h"

FleteSeguro flete_y_seguro_de_afectacion(crt_t &c, const mic_t &m, const Mic_linea_t *propia, double peso,
                                         double bultos, double valor)
{
    crt_t::Asignado otros = c.asignado_en_mics(c.ID(), m.id());
    for (const Mic_CRT_t &e : m.crts)
        if (e.cod_crt == c.ID())
            for (const Mic_linea_t &l : e.lineas)
                if (&l != propia && l.operacion != "B") {
                    // The exclusion is by address, so propia must point at the line inside m.crts;
                    // a copy would be counted as another allocation.
                    otros.bultos += l.bultos;
                    otros.peso += l.pesobruto;
                    otros.valor += l.valor;
                    otros.flete += l.monto_flete;
                    otros.seguro += l.monto_seguro;
                    ++otros.filas;
                }
    return {c.flete_de_afectacion(peso, bultos, valor, otros), c.seguro_de_afectacion(peso, bultos, valor, otros)};
}
