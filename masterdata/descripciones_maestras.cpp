/*
 * Hands the master tables' descriptions to the registry one after another, needing neither a
 * connection nor a built catalogue object.
 */
#include "masterdata/descripciones_maestras.h"

#include "masterdata/aduanas.h"
#include "masterdata/bultos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes_identidad.h"
#include "masterdata/empresas.h"
#include "masterdata/numeraciones.h"
#include "masterdata/propietarios.h"
#include "masterdata/representante.h"
#include "masterdata/ruta.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"

void registro_descripciones_maestras()
{
    // The list holds addresses, so an accessor added here has to return a reference to an object
    // that outlives the call, as the function-local statics of empresas_t and empresa_t do.
    for (const DescripcionTabla *d :
         {&propietarios_t::tabla(), &camiones_t::tabla(), &empresas_t::tabla(), &empresa_t::tabla_datos(),
          &chofer_t::tabla(), &semis_t::tabla(), &ciudades_t::tabla(), &TCliente::tabla(), &representante_t::tabla(),
          &Tipo_Doc_Personal_t::descripcion(), &aduanas_t::tabla_propias(), &bultos_t::tabla(),
          &Numeraciones_t::tabla(), &ruta_t::tabla()})
        registro_descripcion(*d);
}
