#pragma once
// The web settings of the user (time limits, certificate checks, the trusted
// CA file) handed to the HTTP client of the process: every request reads them
// as it starts, so a changed setting reaches the next request without another
// call. The start-up calls this once.
//
//     instalo_ajustes_http();
#include "platform/curl_cliente.h"

void instalo_ajustes_http();
// What the settings give now (what each request gets).
AjustesHttp leo_ajustes_http();
// Where the user sets the whole-request limit and the no-data limit: the
// field's caption and its page.
QString donde_limite_total();
QString donde_limite_lento();
