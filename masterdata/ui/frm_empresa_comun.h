#pragma once
// The ordered checks of the OK buttons now live in core/ui/chequeos.h.
#include "core/ui/chequeos.h"
