/*
 * Defines the shared container qualifiers object, which starts as null.
 */
#include "masterdata/calificadores_contenedores.h"

TCalificadores_Contenedores *calificadores_contenedores = nullptr;
