#pragma once
#include "core/dbconn.h"

// Master data's global objects, one creator each, named after the object it
// creates. Only app/'s object creation calls them, in start-up's fixed order,
// which interleaves subsystems. Each object uses the connections it is given;
// its constructor creates its tables when missing.
void creo_chofer(DBConn *dbMic);
void creo_camiones(DBConn *dbMic);
void creo_representante(DBConn *dbMic);
void creo_semis(DBConn *dbMic);
void creo_Ciudades(DBConn *dbMic);
void creo_transportista(DBConn *dbMic);
void creo_despachante(DBConn *dbMic);
void creo_empresa(DBConn *dbMic);
void creo_propietarios(DBConn *dbMic);
void creo_ruta(DBConn *dbMic);
void creo_TiposImpresion(DBConn *dbDNA);
void creo_lugares(DBConn *dbDNA);
void creo_Tipo_Doc_Personal(DBConn *dbDNA);
void creo_aduanas(DBConn *dbDNA, DBConn *dbMic);
void creo_clientes(DBConn *db, DBConn *dbFact);
void creo_monedas(DBConn *dbDNA);
void creo_te_tipo_precinto(DBConn *dbDNA);
void creo_bultos(DBConn *dbMic, DBConn *dbDNA);
void creo_deposito_def(DBConn *dbDNA);
void creo_errores_dna(DBConn *dbDNA);
void creo_lugar_operativo(DBConn *dbDNA);
void creo_calificadores_contenedores(DBConn *dbDNA);
void creo_tamano_cont(DBConn *dbDNA);
void creo_tipo_doc_DGI(DBConn *dbDNA);
void creo_condicion(DBConn *dbDNA);
void creo_paises(DBConn *dbDNA);
void creo_prorrateos(DBConn *dbDNA);
void creo_tipo_transp(DBConn *dbDNA);
