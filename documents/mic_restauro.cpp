// The un-registration of a manifest's CRTs split in two: the marks in memory,
// which a window may still drop, and the CRTs' image rows, written by the
// unit that saves the manifest.
#include "documents/crt.h"
#include "documents/mic.h"

void mic_t::desnumero_crts_en_memoria() { desnumero_crts(false); }

void mic_t::desnumero_crts(bool reduzco)
{
    crt_t &c = crt_propio();
    for (Mic_CRT_t &e : crts) {
        c.cargo(e.cod_crt);
        if (reduzco)
            c.elimino_imagenes(e.cod_crt);
        e.numero_dna = 0;
        e.operacion = "A";
        e.imagen = c.imagen;
        e.imagen_num = 0;
        e.sec_imagen = 0;
        e.sec_imagen_num = 1;
        if (mic_crt_imagen_t *u = e.imagenes.get_imagen_ultima())
            u->operacion = "A";
        e.lineas.desnumero_lineas();
    }
}

void mic_t::reduzco_imagenes_crts()
{
    crt_t &c = crt_propio();
    for (const Mic_CRT_t &e : crts) {
        c.cargo(e.cod_crt);
        c.elimino_imagenes(e.cod_crt);
    }
}
