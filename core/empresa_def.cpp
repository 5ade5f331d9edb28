/*
 * Keeps the default company's name in memory and in the EMPRESA_DEF setting; fijo_empresa_def
 * updates both together.
 */
#include "core/empresa_def.h"

#include "core/ajustes.h"
#include "core/registro.h"

QString empresa_def;

QString leo_empresa_def() { return ajustes::EMPRESA_DEF.texto(); }

void grabo_empresa_def(const QString &nombre) { ajustes::EMPRESA_DEF.grabo_texto(nombre); }

void fijo_empresa_def(const QString &nombre)
{
    empresa_def = nombre;
    grabo_empresa_def(nombre);
}
