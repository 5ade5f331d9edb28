#pragma once
// The reading of PDF files through poppler lives in a module of its own
// (doveziruv_pdf), loaded on the first reading: linked into the program,
// poppler and the forty-odd libraries it pulls in cost every start.
// lector_pdf.cpp loads it; lector_pdf_poppler.cpp is the module.
#include "printing/lector_pdf.h"

// The entry points of the module, extern "C" under these names. The size
// check stays in the program: leo_pdf's module calls it through `reviso`.
using LeoPdfModulo = void (*)(const QString &ruta, const AvancePdf &avance,
                              QString (*reviso)(const QString &ruta, qint64 maximo), LecturaPdf *lectura);
using FuentesPdfModulo = void (*)(const QString &ruta, QStringList *fuentes);
inline constexpr char kLeoPdfModulo[] = "doveziruv_pdf_leo";
inline constexpr char kFuentesPdfModulo[] = "doveziruv_pdf_fuentes";

// The module is looked for at `ruta` alone from the next reading on (the
// tests); an empty one restores the usual places: the executable's folder,
// then the build folder.
void busco_modulo_pdf_en(const QString &ruta);
