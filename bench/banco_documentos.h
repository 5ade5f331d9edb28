#pragma once
// What the benchmarks of the document windows share: the reference data and
// every global object a manifest window needs, on one database.
#include "banco_comun.h"
#include "core/carga_sql.h"
#include "core/config.h"
#include "core/referencias.h"
#include "documents/afectaciones_crt.h"
#include "documents/mic.h"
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

// The lines 2 to 5 of CRTs 1 to 20 (their line 1 stored with the CRTs), for
// a manifest of 100 lines.
inline void inserto_lineas_de_mic_100(DBConn &db)
{
    inserto_por_lotes(
        db, "insert into TR600003 (numero, linea, bultos, valor, pesobruto, saldo, descripcion)", 20 * 4, [](int i) {
            return QString("%1, %2, 10, 100, 50, 1, 'MERCADERIA'").arg(1 + (i - 1) / 4).arg(2 + (i - 1) % 4);
        });
}

// The 20 CRTs of 5 lines of that manifest, added to `m`.
inline void agrego_crts_de_mic_100(mic_t &m)
{
    for (int c = 1; c <= 20; ++c) {
        Mic_CRT_t *e = m.crts.agrego_crt(c);
        e->numero_crt = QString("CRT%1").arg(c);
        for (int l = 1; l <= 5; ++l) {
            Mic_linea_t *x = e->lineas.agrego_linea(l);
            x->bultos = 1;
            x->valor = 10;
            x->pesobruto = 5;
        }
    }
}
