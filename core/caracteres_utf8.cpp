#include "core/caracteres_utf8.h"

#include <langinfo.h>

#include <clocale>

namespace {

bool es_utf8()
{
    const char *juego = nl_langinfo(CODESET);
    return juego && (qstricmp(juego, "UTF-8") == 0 || qstricmp(juego, "utf8") == 0);
}

}  // namespace

QByteArray fijo_caracteres_utf8()
{
    if (es_utf8())
        return std::setlocale(LC_CTYPE, nullptr);
    // C.UTF-8 comes with the C library itself (no locale to generate); the
    // others are there in case a system lacks it.
    for (const char *nombre : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (const char *puesto = std::setlocale(LC_CTYPE, nombre); puesto && es_utf8())
            return puesto;
    return {};
}
