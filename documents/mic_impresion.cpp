/*
 * Keeps one writer for the whole program, replaced by a later installation, and hands it a
 * manifest's code, number and date when its print type is 1.
 */
#include "documents/mic_impresion.h"

#include "core/fechas.h"
#include "documents/mic.h"

namespace {

EscriboRegistroImpresion &escritor()
{
    static EscriboRegistroImpresion e;
    return e;
}

}  // namespace

void instalo_registro_impresion_mic(EscriboRegistroImpresion escribo) { escritor() = std::move(escribo); }

void mic_t::modifico_datos_impresion() const
{
    const EscriboRegistroImpresion &escribo = escritor();
    if (!escribo || doy_tipoImpresion() != 1)
        return;
    // numero_dna and fecha_manif win when filled; numero and fecha_emision stand in otherwise.
    const QString nro = numero_dna.isEmpty() ? numero : numero_dna;
    const QString fecha =
        fecha_manif.isEmpty() ? fecha_a_pantalla(fecha_emision) : formateo_fecha(fecha_manif, "dd/MM/yyyy");
    escribo(id(), nro, fecha);
}
