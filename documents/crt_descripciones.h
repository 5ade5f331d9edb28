#pragma once
// The CRT's tables, described once: the header (TR600004), the goods lines
// (TR600003), the long descriptions (TR600127) and the older per-line image
// records (TR600126). Columns that an upgrade step adds to older databases are
// declared as late columns with that step's number; the constructor of the CRT
// adds whichever are missing, so every database ends with one schema.
#include "core/descripcion_tabla.h"

const DescripcionTabla &tabla_crt();
const DescripcionTabla &tabla_crt_lineas();
const DescripcionTabla &tabla_crt_descripciones();
const DescripcionTabla &tabla_crt_imagenes();

// completo_indices (core/tabla_descripcion.h) completes an older table's indexes.
