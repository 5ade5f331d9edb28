#include "platform/lib_zip.h"

#include "platform/biblioteca_c.h"

namespace {

BibliotecaC<LibZip> &biblioteca()
{
    // Made once, by the first thread that asks (a static's initialisation).
    static BibliotecaC<LibZip> b(QStringLiteral("zip"), 4,
                                 QStringLiteral("No se pudo cargar la biblioteca de archivos zip (libzip): "));
    return b;
}

}  // namespace

const LibZip &lib_zip() { return biblioteca().tabla(); }

void busco_libzip_en(const QString &archivo) { biblioteca().busco_en(archivo); }
