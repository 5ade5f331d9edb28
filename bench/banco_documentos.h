#pragma once
// What the benchmarks of the document windows share: the reference data and
// every global object a manifest window needs, on one database.
#include "banco_comun.h"
#include "core/carga_sql.h"
#include "core/config.h"
#include "core/referencias.h"
#include "documents/afectaciones_crt.h"
#include "documents/mics_lista.h"
#include "documents/objetos.h"
#include "masterdata/objetos.h"

// Loads the shipped reference data into `db` and builds on it every global
// object the manifest window and the finder use (db serves both databases).
inline void creo_objetos_documentos(DBConn &db)
{
    cargo_carpeta_sql(&db, datos_proyecto() + "/dna");
    db.exec(
        "create table TR600118 (codigo integer, nombre varchar(20), desde varchar(8), hasta varchar(8), "
        "pais integer, codigo_dna varchar(50))");
    dbDNA = &db;
    olvido_referencias();
    creo_chofer(&db);
    creo_camiones(&db);
    creo_representante(&db);
    creo_semis(&db);
    creo_Ciudades(&db);
    creo_mic(&db);
    creo_crt(&db);
    creo_afectaciones_crt(&db);
    creo_empresa(&db);
    creo_propietarios(&db);
    creo_ruta(&db);
    creo_TiposImpresion(&db);
    creo_Tipo_Doc_Personal(&db);
    creo_aduanas(&db, &db);
    creo_clientes(&db, &db);
    creo_monedas(&db);
    creo_bultos(&db, &db);
    creo_errores_dna(&db);
    creo_lugar_operativo(&db);
    creo_calificadores_contenedores(&db);
    creo_tamano_cont(&db);
    creo_paises(&db);
    creo_tipo_transp(&db);
    creo_mics_lista(&db);
    config = new config_t(&db);
}
