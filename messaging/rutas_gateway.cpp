/*
 * Gives one shared path to the listed exchange types and an empty string to the others, so the
 * caller can test for emptiness before building an address.
 */
#include "messaging/rutas_gateway.h"

#include <QStringList>

// Case does not matter but blanks do: "manif" finds "MANIF", " MANIF" finds nothing.
QString ruta_gateway(const QString &tipo)
{
    // clang-format off
    static const QStringList tipos{"VIAJES",   "FACTURAS", "SOBRE",       "RELIQUIDACION", "IMAGEN",    "MS",
                                   "DECRETO",  "TELEDESP", "TRAMITE",     "CORREL",        "FORMDUA",   "NOTIFICA",
                                   "DAS",      "STOCK",    "MANIF",       "CONSOLIDA",     "COURIER",   "DSCA",
                                   "ORIGEN",   "CONVALIDADA", "AMPARO",   "DERIVADO",      "CEDULA",    "DEX",
                                   "ASODUACERT", "DERIVADO_IMG"};
    // clang-format on
    return tipos.contains(tipo.toUpper()) ? QStringLiteral("/soap/asWsDAE.exe") : QString();
}
