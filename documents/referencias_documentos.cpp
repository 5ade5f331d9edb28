#include "documents/referencias_documentos.h"

#include "core/referencias.h"

void registro_referencias_documentos()
{
    // CRTs: every party column, the destination city, the company.
    for (const char *c : {"destinatario", "remitente", "destinatario_transito", "Consignatario", "notificar"})
        registro_referencia(Maestro::Cliente, "TR600004", c);
    registro_referencia(Maestro::Empresa, "TR600004", "empresa");
    registro_referencia(Maestro::Aduana, "TR600004", "zezezi_origen");
    registro_referencia(Maestro::Aduana, "TR600004", "zezezi_destino");
    // The package kinds of the CRTs' lines and of the manifests' lines.
    registro_referencia(Maestro::Bulto, "TR600003", "tipobulto", std::nullopt, "numero");
    registro_referencia(Maestro::Bulto, "TR600009", "tipobulto");
    // Manifests: vehicles, both drivers, the company, the trip's cities and
    // customs offices, and those of the countries of passage.
    registro_referencia(Maestro::Camion, "TR600007", "camion");
    registro_referencia(Maestro::Semi, "TR600007", "semi");
    registro_referencia(Maestro::Chofer, "TR600007", "chofer");
    registro_referencia(Maestro::Chofer, "TR600007", "segundoChofer");
    registro_referencia(Maestro::Empresa, "TR600007", "empresa");
    for (const char *c : {"ciudad_partida", "ciudad_destino", "ciudad_salida", "ciudad_entrada"})
        registro_referencia(Maestro::Ciudad, "TR600007", c);
    registro_referencia(Maestro::Ciudad, "TR600004", "destino");
    registro_referencia(Maestro::Ciudad, "TR600016", "ciudad_entrada");
    registro_referencia(Maestro::Ciudad, "TR600016", "ciudad_salida");
    for (const char *c : {"zezezi_ingreso", "zezezi_partida", "zezezi_entrada", "zezezi_destino"})
        registro_referencia(Maestro::Aduana, "TR600007", c);
    registro_referencia(Maestro::Aduana, "TR600016", "zezezi_entrada");
    registro_referencia(Maestro::Aduana, "TR600016", "zezezi_salida");
}
