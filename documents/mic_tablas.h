#pragma once
// The manifest's tables, each described once: the columns a new database gets,
// the columns the upgrade steps add to older ones (with the step's number) and
// the indexes. The manifest's constructor brings every one to this shape.
#include "core/descripcion_tabla.h"

namespace tablas_mic {
// clang-format off
const DescripcionTabla &cabezal();        // TR600007 manifests
const DescripcionTabla &crts();           // TR600008 CRTs of a manifest
const DescripcionTabla &lineas();         // TR600009 allocated CRT lines
const DescripcionTabla &errores();        // TR600012 errors of the customs answers
const DescripcionTabla &precintos();      // TR600013 seals
const DescripcionTabla &contenedores();   // TR600015 containers
const DescripcionTabla &paises_paso();    // TR600016 countries of passage
const DescripcionTabla &asociaciones();   // TR600019 packages of a line per container
const DescripcionTabla &imagenes();       // TR600128 image history of a CRT per manifest
const DescripcionTabla &operadores();     // DUA00207 authorized economic operators
// clang-format on
}  // namespace tablas_mic
