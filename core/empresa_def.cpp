#include "core/empresa_def.h"

#include "core/registro.h"

QString empresa_def;

QString leo_empresa_def() { return leo_texto_registro("EMPRESA_DEF"); }

void grabo_empresa_def(const QString &nombre) { grabo_texto_registro("EMPRESA_DEF", nombre); }

void fijo_empresa_def(const QString &nombre)
{
    empresa_def = nombre;
    grabo_empresa_def(nombre);
}
