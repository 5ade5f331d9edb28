#pragma once
// The freight and insurance of an allocation that a manifest being edited
// holds: the CRT's amounts prorated and rounded to their currencies'
// decimals, the allocation that completes the CRT taking what the other
// allocations (stored in other manifests, and held by this one) leave.
//
//     const FleteSeguro fs = flete_y_seguro_de_afectacion(*crt, *mic, linea, peso, bultos, valor);
class crt_t;
class mic_t;
class Mic_linea_t;

struct FleteSeguro {
    double flete = 0, seguro = 0;
};

// `c`: the CRT, loaded with its lines; `propia`: the allocation the amounts
// are for, left out of the others (null for one not added yet). Allocations
// marked for removal count as gone.
FleteSeguro flete_y_seguro_de_afectacion(crt_t &c, const mic_t &m, const Mic_linea_t *propia, double peso,
                                         double bultos, double valor);
