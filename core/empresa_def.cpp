#include "core/empresa_def.h"

QString empresa_def;
