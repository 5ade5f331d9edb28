/*
 * Builds the HTTP client's settings from the stored ones and hands the client the function itself,
 * not a result, so that values can be read afresh.
 */
#include "core/ajustes_http.h"

#include "core/ajustes.h"

AjustesHttp leo_ajustes_http()
{
    AjustesHttp a;
    // A value that is not a positive whole number gives the default: no
    // request of the program runs without a limit.
    const auto segundos = [](const Ajuste &ajuste, QString (*defecto)()) {
        bool ok = false;
        const int v = ajuste.entero(&ok);
        // entero replaces only a blank by the default; this covers the rest, so "0", "-5" or "abc"
        // gives 600 for the total limit.
        return ok && v > 0 ? v : defecto().toInt();
    };
    a.limite_total_s = segundos(ajustes::HTTP_LIMITE_TOTAL, ajustes::limite_total_defecto);
    a.limite_lento_s = segundos(ajustes::HTTP_LIMITE_LENTO, ajustes::limite_lento_defecto);
    // Only a mark that reads 1 turns the check off; a missing one leaves it on.
    a.verificar_certificado = !ajustes::HTTPS_SIN_VERIFICAR.marcado();
    a.archivo_ca = ajustes::HTTPS_CA.texto().trimmed();
    a.donde_limite_total = donde_limite_total();
    a.donde_limite_lento = donde_limite_lento();
    return a;
}

namespace {
const QString kPagina = QStringLiteral(" en Configuración › Configuración, página \"Mensajeria\"");
}

QString donde_limite_total() { return "\"Tiempo máximo por pedido (s):\"" + kPagina; }

QString donde_limite_lento() { return "\"Tiempo máximo sin datos (s):\"" + kPagina; }

void instalo_ajustes_http() { fijo_ajustes_http(leo_ajustes_http); }
