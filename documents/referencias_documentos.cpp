#include "documents/referencias_documentos.h"

#include "core/referencias.h"

void registro_referencias_documentos()
{
    // CRTs: sender, consignee and transit consignee; destination city.
    registro_referencia(Maestro::Cliente, "TR600004", "destinatario");
    registro_referencia(Maestro::Cliente, "TR600004", "remitente");
    registro_referencia(Maestro::Cliente, "TR600004", "destinatario_transito");
    // Manifests: departure, destination, exit and entry cities; the CRTs'
    // destination; the entry and exit cities of the countries of passage.
    for (const char *c : {"ciudad_partida", "ciudad_destino", "ciudad_salida", "ciudad_entrada"})
        registro_referencia(Maestro::Ciudad, "TR600007", c);
    registro_referencia(Maestro::Ciudad, "TR600004", "destino");
    registro_referencia(Maestro::Ciudad, "TR600016", "ciudad_entrada");
    registro_referencia(Maestro::Ciudad, "TR600016", "ciudad_salida");
    // Manifests: truck, semi-trailer, first and second driver.
    registro_referencia(Maestro::Camion, "TR600007", "camion");
    registro_referencia(Maestro::Semi, "TR600007", "semi");
    registro_referencia(Maestro::Chofer, "TR600007", "chofer");
    registro_referencia(Maestro::Chofer, "TR600007", "segundoChofer");
}
