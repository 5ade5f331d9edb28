/*
 * Fills a reference and an operational database with linked rows of the older layout, and points
 * the program's globals at objects working on them. The rows refer to one another by name, plate
 * or number with no constraint to enforce it, so changing one value can silently break or create a
 * match elsewhere. ObjetosDePrueba owns the objects, and the globals only borrow them for its
 * lifetime.
 */
#include "support/viejo_tablas.h"

#include <gtest/gtest.h>

#include "core/referencias.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/deposito_def.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

void creo_referencias_viejas(DBConn *db)
{
    // Created directly because creo_paises() has no prefijo column. PARAGUAY is the country with
    // an empty prefix.
    creo_tabla(db,
               "DUA00007 (codigo integer, nombre varchar(100), tipo integer, pais varchar(2), region integer, "
               "prefijo varchar(2))",
               {"858, 'URUGUAY', 1, 'UY', 1, 'UY'", "32, 'ARGENTINA', 1, 'AR', 1, 'AR'",
                "76, 'BRASIL', 1, 'BR', 1, 'BR'", "600, 'PARAGUAY', 1, 'PY', 1, ''"});
    // Codes 2 and 3 are the ones that the owners and companies of creo_tablas_viejas() carry as
    // their document type; 0 there matches no row here.
    creo_tipos_documento(db, {"1, 858, '1', 'C.I.'", "2, 858, '2', 'R.U.T.'", "3, 32, '3', 'C.U.I.T.'"});
    creo_tabla(db, "TR600014 (aduana integer, deposito varchar(10))", {"10, 'D10'"});
}

void creo_tablas_viejas(DBConn *db)
{
    // Countries are stored by name here, not by code. ACME SA pairs the city MONTEVIDEO with
    // ARGENTINA, so city and country disagree; the other two have no document, shown as type 0 and
    // an empty number.
    creo_tabla(db,
               "TR000001 (nombre varchar(100), domicilio varchar(100), telefono varchar(30), fax varchar(30), "
               "ciunom varchar(50), tipo_doc integer, nro_doc varchar(20), mail varchar(60), contacto varchar(60), "
               "facturacion integer, pais varchar(40), despac integer)",
               {"'ACME SA', 'RUTA 1', '111', '222', 'MONTEVIDEO', 2, '2100', 'a@b.uy', 'JUAN', 1, 'ARGENTINA', 0",
                "'PAMPA SRL', 'CALLE 2', '', '', 'ROSARIO', 0, '', '', '', 0, 'ARGENTINA', 0",
                "'SUL LTDA', 'RUA 3', '', '', 'PORTO ALEGRE', 0, '', '', '', 0, 'BRASIL', 0"});
    creo_tabla(db,
               "TR000006 (nombre varchar(100), direccion varchar(100), pais varchar(40), tipodoc integer, "
               "ruc varchar(20), tipodocrep integer, nrodocrep varchar(20))",
               {"'DUENO UNO', 'DIR 1', 'URUGUAY', 2, '2101', 1, '123'",
                "'DUENO DOS', 'DIR 2', 'ARGENTINA', 3, '30-1', 0, ''"});
    // The name fills its 300 characters and the document its 20. PostgreSQL would refuse a longer
    // value, while SQLite does not enforce the length.
    creo_tabla(db, "TR000028 (chonom varchar(300), chodir varchar(100), chocid varchar(20), chotel varchar(20))",
               {"'" + QString(300, 'P') + "', 'CASA', '12345678901234567890', '099'"});
    // The owner is ' dueno uno ', yet TR000006 holds 'DUENO UNO': an exact comparison finds
    // nothing, and a match needs trimming and ignoring case.
    creo_tabla(db, "TR000011 (matricula varchar(10), propietario varchar(100), marca varchar(30))",
               {"'SAA1000', ' dueno uno ', 'RANDON'"});
    // The owner and the semi-trailer SAA1000 match their tables exactly, but the driver NADIE has
    // no row in TR000028.
    creo_tabla(db,
               "TR000005 (matricula varchar(10), marca varchar(30), modelo varchar(30), ano integer, "
               "chassis varchar(30), propietario varchar(100), matriculaac varchar(10), chofer varchar(300), "
               "caparrastre float, capcarga float, volcarga float)",
               {"'STP2000', 'VOLVO', 'FH', 2001, 'CH1', 'DUENO DOS', 'SAA1000', 'NADIE', 40, 30, 90"});
    creo_tabla(db,
               "TR000010 (nombre varchar(100), direccion varchar(100), nro_doc varchar(20), nro_doc_rep varchar(20), "
               "lugar varchar(50), pais varchar(40), tipo_doc integer, tipo_doc_rep integer)",
               {"'TRANSUR', 'RUTA 5', '2150', '1234', 'MONTEVIDEO', 'URUGUAY', 2, 1",
                "'CARGAS AR', 'AV 9', '30-9', '', 'ROSARIO', 'ARGENTINA', 3, 0"});
    // TRANSUR has country 32 (ARGENTINA) here and URUGUAY in TR000010. NO EXISTE has no row in
    // TR000010, so its numbering belongs to no known company.
    creo_tabla(db,
               "TR000018 (empresa varchar(100), pais integer, ultimo_mic integer, ultimo_crt integer, "
               "formato_mic varchar(40), formato_crt varchar(40))",
               {"'TRANSUR', 32, 7, 12, 'UY1@00##', 'UY1@000##'", "'NO EXISTE', 76, 1, 1, '', ''"});
    // Senders and receivers are client names, and NADIE matches none. In the first row PorNac,
    // PorLim and PorCru add up to 100 (10 + 20 + 70); in the others all three are 0. BR0004 has no
    // lines in TR000003.
    creo_tabla(db,
               "TR000004 (crt varchar(20), empresa varchar(100), remitente varchar(100), destinatario varchar(100), "
               "peligrosa varchar(1), transito integer, notificar varchar(100), lugcarga varchar(60), "
               "lugemision varchar(60), fechacarga varchar(8), condicion varchar(10), PorNac float, PorLim float, "
               "PorCru float, declcond varchar(10), declvalor float, reembolso float, fleteext float, incfle float)",
               {// prefixes AR then UY in the number: UY (later in the list) and then no known sender
                "'UYAR0001', 'TRANSUR', 'NADIE', 'PAMPA SRL', 'S', 1, 'ACME SA', 'MONTEVIDEO', 'MONTEVIDEO', "
                "'20240115', 'FOB', 10, 20, 70, 'C', 500, 0, 0, 0",
                // on no manifest; the sender's country replaces the prefix's
                "'UY0002', 'TRANSUR', 'SUL LTDA', 'ACME SA', 'N', 0, '', '', '', '', '', 0, 0, 0, '', 0, 0, 0, 0",
                // on two manifests
                "'AR0003', 'TRANSUR', 'PAMPA SRL', 'ACME SA', 'N', 0, '', '', '', '', '', 0, 0, 0, '', 0, 0, 0, 0",
                "'BR0004', 'NINGUNA', 'SUL LTDA', 'ACME SA', 'N', 0, '', '', '', '', '', 0, 0, 0, '', 0, 0, 0, 0"});
    // Lines belong to a CRT through number and company together. The two of UYAR0001 add up to
    // value 150, 15 packages and gross 600, the figures from which TR000008 takes its shares.
    creo_tabla(db,
               "TR000003 (numero varchar(20), empresa varchar(100), linea integer, codbulto varchar(5), valor float, "
               "bultos float, descripcion varchar(200), bruto float, neto float, codmoneda integer)",
               {"'UYAR0001', 'TRANSUR', 1, 'CJ', 100, 10, 'CAJAS DE VINO', 500, 450, 840",
                "'UYAR0001', 'TRANSUR', 2, 'BL', 50, 5, 'BOLSAS', 100, 90, 840",
                "'UY0002', 'TRANSUR', 1, 'CJ', 10, 1, 'UNA CAJA', 10, 9, 858",
                "'AR0003', 'TRANSUR', 1, 'PL', 300, 20, 'PALLETS', 900, 800, 840"});
    // The place of departure comes in different shapes: with its country after a dash, or as a
    // bare city in mixed case. ARM3 names a truck, XXX, that TR000005 lacks, and has no rows in
    // TR000008.
    creo_tabla(db,
               "TR000007 (mic varchar(20), empresa varchar(100), dna integer, tipo integer, tipomic integer, "
               "fecha varchar(8), tipo_modif varchar(1), matricula varchar(10), acoplado varchar(10), "
               "partida varchar(60), destino varchar(60), ingreso integer, salida integer, paisdestino integer, "
               "estado integer, modificado integer)",
               {"'UYM1', 'TRANSUR', 4711, 1, 1, '20240120', 'N', 'STP2000', 'SAA1000', 'MONTEVIDEO - URUGUAY', "
                "'ROSARIO', 10, 0, 32, 4, 1",
                "'UYM2', 'TRANSUR', 0, 1, 1, '20240121', 'N', 'STP2000', '', 'Montevideo', 'BUENOS AIRES', 0, 0, 32, "
                "3, 0",
                "'ARM3', 'CARGAS AR', 0, 0, 1, '20240122', 'N', 'XXX', '', 'ROSARIO - ARGENTINA', 'Montevideo', 0, "
                "0, 858, 2, 0"});
    creo_tabla(db,
               "TR000008 (mic varchar(20), empresa varchar(100), crt varchar(20), empresa_crt varchar(100), "
               "linea integer, valor float, bultos float, bruto float)",
               {"'UYM1', 'TRANSUR', 'UYAR0001', 'TRANSUR', 1, 60, 6, 300",
                "'UYM1', 'TRANSUR', 'UYAR0001', 'TRANSUR', 2, 50, 5, 100",
                "'UYM1', 'TRANSUR', 'AR0003', 'TRANSUR', 1, 150, 10, 450",
                "'UYM2', 'TRANSUR', 'AR0003', 'TRANSUR', 1, 150, 10, 450"});
    // The fixture holds what the migration tests count on.
    EXPECT_EQ(valor(db, "select count(*) from TR000008"), "4");
}

ObjetosDePrueba::ObjetosDePrueba(DBConn *db, DBConn *dna)
{
    olvido_referencias();
    // These three work on the reference database and the rest on the operational one. A mixed-up
    // connection would look for tables such as DUA00007 where they were not created.
    paises_ = std::make_unique<TPaises>(dna);
    tipos_ = std::make_unique<Tipo_Doc_Personal_t>(dna);
    depositos_ = std::make_unique<deposito_def_t>(dna);
    chofer_ = std::make_unique<chofer_t>(db);
    camiones_ = std::make_unique<camiones_t>(db);
    semis_ = std::make_unique<semis_t>(db);
    ciudades_ = std::make_unique<ciudades_t>(db);
    crt_ = std::make_unique<crt_t>(db);
    mic_ = std::make_unique<mic_t>(db);
    empresa_ = std::make_unique<empresa_t>(db);
    propietarios_ = std::make_unique<propietarios_t>(db);
    // Takes two connections; both are the operational one here.
    clientes_ = std::make_unique<clientes_t>(db, db);
    // The previous values of the globals are overwritten, not saved. Two instances alive at once
    // would therefore clash: the first to go sets the globals of both to nullptr.
    paises = paises_.get();
    Tipo_Doc_Personal = tipos_.get();
    deposito_def = depositos_.get();
    chofer = chofer_.get();
    camiones = camiones_.get();
    semis = semis_.get();
    Ciudades = ciudades_.get();
    crt = crt_.get();
    mic = mic_.get();
    empresa = empresa_.get();
    propietarios = propietarios_.get();
    clientes = clientes_.get();
}

ObjetosDePrueba::~ObjetosDePrueba()
{
    // The body runs before the unique_ptr members are destroyed, so no global is left pointing at
    // a deleted object.
    paises = nullptr;
    Tipo_Doc_Personal = nullptr;
    deposito_def = nullptr;
    chofer = nullptr;
    camiones = nullptr;
    semis = nullptr;
    Ciudades = nullptr;
    crt = nullptr;
    mic = nullptr;
    empresa = nullptr;
    propietarios = nullptr;
    clientes = nullptr;
    olvido_referencias();
}
