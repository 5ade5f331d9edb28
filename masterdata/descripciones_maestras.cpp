#include "masterdata/descripciones_maestras.h"

#include "masterdata/camiones.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"

void registro_descripciones_maestras()
{
    registro_descripcion(propietarios_t::tabla());
    registro_descripcion(camiones_t::tabla());
    registro_descripcion(empresas_t::tabla());
    registro_descripcion(empresa_t::tabla_datos());
}
