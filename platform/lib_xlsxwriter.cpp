#include "platform/lib_xlsxwriter.h"

#include "platform/biblioteca_c.h"

namespace {

BibliotecaC<LibXlsxwriter> &biblioteca()
{
    // Made once, by the first thread that asks (a static's initialisation).
    static BibliotecaC<LibXlsxwriter> b(QStringLiteral("xlsxwriter"), 4,
                                        QStringLiteral(
                                            "No se pudo cargar la biblioteca de planillas (libxlsxwriter): "));
    return b;
}

}  // namespace

const LibXlsxwriter &lib_xlsxwriter() { return biblioteca().tabla(); }

void busco_libxlsxwriter_en(const QString &archivo) { biblioteca().busco_en(archivo); }
