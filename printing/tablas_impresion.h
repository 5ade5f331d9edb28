#pragma once
// The template tables IMPTE001-IMPTE006 of the operational database, described
// once: their creation, and the column widths that template values are cut to.
#include <QList>

#include "core/descripcion_tabla.h"

const DescripcionTabla &tabla_plantillas();         // IMPTE001
const DescripcionTabla &tabla_objetos_plantilla();  // IMPTE002
const DescripcionTabla &tabla_textos_plantilla();   // IMPTE003
const DescripcionTabla &tabla_juegos_datos();       // IMPTE004
const DescripcionTabla &tabla_campos_juego();       // IMPTE005
const DescripcionTabla &tabla_asignaciones();       // IMPTE006

// Widths of the picture-line tables IMPTE009 and IMPTE010 (upgrade steps create them).
constexpr int kLargoLineaImagen = 200;

// IMPTE001 to IMPTE006 in creation order.
QList<const DescripcionTabla *> tablas_plantilla();
