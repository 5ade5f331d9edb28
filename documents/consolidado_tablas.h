#pragma once
// The consolidation's tables, each described once: the header, its DUAs, the
// seals of each DUA and the deposits of the trip. The consolidation's
// constructor brings every one to this shape.
#include "core/descripcion_tabla.h"

namespace tablas_consolidado {
// The upgrade step that gives the header its version column.
constexpr int kPasoVersionCabezal = 84;
// clang-format off
const DescripcionTabla &cabezal();   // TR600121 consolidations
const DescripcionTabla &duas();      // TR600122 DUAs of a consolidation
const DescripcionTabla &depositos(); // TR600123 deposits of the trip
const DescripcionTabla &precintos(); // TR600124 seals of a DUA
// clang-format on
}  // namespace tablas_consolidado
