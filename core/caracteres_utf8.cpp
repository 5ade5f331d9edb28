#include "core/caracteres_utf8.h"

#include <langinfo.h>

#include <atomic>
#include <clocale>
#include <cstring>

namespace {

bool es_utf8()
{
    const char *juego = nl_langinfo(CODESET);
    return juego && (qstricmp(juego, "UTF-8") == 0 || qstricmp(juego, "utf8") == 0);
}

// The character type fijo_locale_programa set (empty: it was not called, or
// no UTF-8 one exists).
QByteArray &caracteres_fijados()
{
    static QByteArray c;
    return c;
}
std::atomic<bool> locale_fijado{false};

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

QByteArray fijo_locale_programa()
{
    std::setlocale(LC_NUMERIC, "C");
    caracteres_fijados() = fijo_caracteres_utf8();
    locale_fijado = true;
    return caracteres_fijados();
}

void mantengo_locale_programa()
{
    if (!locale_fijado)
        return;
    if (const char *n = std::setlocale(LC_NUMERIC, nullptr); !n || std::strcmp(n, "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
    const QByteArray &c = caracteres_fijados();
    if (c.isEmpty())
        return;
    if (const char *actual = std::setlocale(LC_CTYPE, nullptr); !actual || c != actual)
        std::setlocale(LC_CTYPE, c.constData());
}
