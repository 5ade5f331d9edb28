#pragma once
// Closing a document window: the record windows' base holds the question
// "¿Desea guardar los cambios?" and its pieces.
#include "core/ui/ventana_registro.h"
