#pragma once
// The checks a send makes before anything leaves: the truck, its owner, the
// company, the driver, the package kind of each CRT line it carries and the
// four places of every manifest of the batch.
// All messages are collected, for all manifests; "errores.log" lists them.
#include <QString>

class Mics_a_Enviar_t;
class mic_t;
struct registros_envio_t;

// Validates every item of the batch, loading each manifest into `m` and the
// records it names into the send's own `r`; true when no manifest has an
// error.
bool valido_mics(Mics_a_Enviar_t &envio, mic_t &m, registros_envio_t &r);

// The text of "errores.log": per manifest with errors, in batch order,
// "MIC: - " and its number, 36 minus signs, one line per message and an
// empty line.
QString texto_errores_log(const Mics_a_Enviar_t &envio);

// Writes "errores.log" in the batch's temporary folder in the system's
// 8-bit code page; its path, empty when it could not be written.
QString escribo_errores_log(const Mics_a_Enviar_t &envio);
