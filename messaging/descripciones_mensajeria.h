#pragma once
// Messaging's tables, described once: the mail recipients (carga037) and
// accounts (carga038), the message numbers (TR600002), the voucher templates
// (TR600114) and the claims of the manifests being sent (envios_en_curso).
// Each record creates its table from here when the table is missing.
#include "core/descripcion_tabla.h"

const DescripcionTabla &tabla_destinos();
const DescripcionTabla &tabla_origenes();
const DescripcionTabla &tabla_numeros_mensajes();
const DescripcionTabla &tabla_voucher();
const DescripcionTabla &tabla_envios_en_curso();
