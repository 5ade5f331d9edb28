/*
 * Builds the master-data objects over an operational and a reference connection, publishes them
 * through the program's global pointers and then inserts the rows they find. One Maestros lives as
 * long as the code that uses the globals, and its destructor clears them before the objects go.
 * The two connections belong to the caller and must outlive it.
 */
#pragma once
// The master data that the manifest import files of the tests and the
// benchmark name, as the global objects see it: countries 858 and 32, cities
// Montevideo (100) and Buenos Aires (200), customs offices Chuy (5, 858) and
// Paso de los Libres (6, 32) with its operative place 7, road transport 4,
// company 1 (foreign document "EXT-1"), truck, semi-trailer, driver, client
// "Importadora", package kinds "CJ" and "BU", and the stored CRT UY0010
// (code 10) with two lines of 10 packages in pesos, "BU".
#include <memory>

#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
#include "masterdata/bultos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/monedas.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_transp.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

// The catalogues in the reference database `dna`, the rest in the operational `db`.
struct Maestros {
    // Works in four steps: reference tables, objects, globals, rows. The tables filled by the
    // plain inserts at the end are not created by a statement here, so they must exist by the time
    // those inserts run.
    Maestros(DBConn *db, DBConn *dna)
    {
        creo_paises(dna, {"858, 'URUGUAY', 1, 'UY', 1", "32, 'ARGENTINA', 1, 'AR', 1"});
        // Each string is one row, with its values in the order of the columns in the definition.
        creo_tabla(dna, "DUA00002 (codigo integer, Codigo_DNA varchar(10), nombre varchar(50), pais integer)",
                   {"5, '005', 'Chuy', 858", "6, '006', 'Paso de los Libres', 32"});
        // Created with no rows, so the offices come from the reference table alone.
        creo_tabla(db, "TR600118 (codigo integer, codigo_dna varchar(10), nombre varchar(50), pais integer)");
        // The second value ties the place to its office: place 7 belongs to office 6.
        creo_tabla(dna, "TR600099 (codigo integer, aduana integer, codigo_dna varchar(10), nombre varchar(50))",
                   {"7, 6, 'LO7', 'Puerto seco'"});
        creo_tabla(dna, "DUA00003 (codigo integer, nombre varchar(50), carv integer)", {"4, 'VIA CARRETERA', 1"});
        chofer_ = std::make_unique<chofer_t>(db);
        camiones_ = std::make_unique<camiones_t>(db);
        semis_ = std::make_unique<semis_t>(db);
        ciudades_ = std::make_unique<ciudades_t>(db);
        propietarios_ = std::make_unique<propietarios_t>(db);
        // Both connections are the operational one here.
        clientes_ = std::make_unique<clientes_t>(db, db);
        empresa_ = std::make_unique<empresa_t>(db);
        // The reference connection comes first here, while bultos_t takes it second. Both
        // parameters accept the same pointer type, so swapping them would still compile.
        aduanas_ = std::make_unique<aduanas_t>(dna, db);
        lugares_ = std::make_unique<lugar_operativo_t>(dna);
        paises_ = std::make_unique<TPaises>(dna);
        monedas_ = std::make_unique<Tmonedas>(dna);
        bultos_ = std::make_unique<bultos_t>(db, dna);
        tipo_transp_ = std::make_unique<tipo_transp_t>(dna);
        crt_ = std::make_unique<crt_t>(db);
        afectaciones_ = std::make_unique<afectaciones_crt_t>(db);
        mic_ = std::make_unique<mic_t>(db);
        // The globals only borrow; the unique_ptr members keep the ownership. Earlier values are
        // overwritten without being kept, so two Maestros must not overlap: the first one
        // destroyed would null the globals the other still needs. empresa_ is the one object with
        // no global assigned here.
        chofer = chofer_.get();
        camiones = camiones_.get();
        semis = semis_.get();
        Ciudades = ciudades_.get();
        propietarios = propietarios_.get();
        clientes = clientes_.get();
        aduanas = aduanas_.get();
        lugar_operativo = lugares_.get();
        paises = paises_.get();
        monedas = monedas_.get();
        bultos = bultos_.get();
        tipo_transp = tipo_transp_.get();
        crt = crt_.get();
        afectaciones_crt = afectaciones_.get();
        mic = mic_.get();
        // The package kinds go into the operational database, although bultos_ was built on both
        // connections.
        for (const char *b : {"'CJ', 'Cajas'", "'BU', 'Bultos'"})
            ejecuto(db, QString("insert into DUA00016 (codigo, nombre) values (%1)").arg(b));
        // The country codes 858 and 32 match the rows given to creo_paises in the other database,
        // so a change to one must be made in both.
        ejecuto(db, "insert into TR600098 (codigo, pais, codigo_iso, nombre) values (100, 858, 'UYMVD', 'Montevideo')");
        ejecuto(db,
                "insert into TR600098 (codigo, pais, codigo_iso, nombre) values (200, 32, 'ARBUE', 'Buenos Aires')");
        ejecuto(db, "insert into TR600110 (codigo, nombre, pais) values (1, 'Transportes del Sur', 858)");
        ejecuto(db, "insert into TR600010 (codigo, nro_doc_ext) values (1, 'EXT-1')");
        ejecuto(db, "insert into TR600005 (codigo, matricula) values (1, 'ABC1234')");
        ejecuto(db, "insert into TR600011 (codigo, matricula) values (1, 'SEMI001')");
        ejecuto(db, "insert into TR600028 (codigo, nombre) values (1, 'JUAN PEREZ')");
        ejecuto(db, "insert into iclientes (codigo, nombre) values (1, 'Importadora')");
        // Carries the same code as the client inserted just before.
        ejecuto(db, "insert into TR600001 (codigo) values (1)");
        // A stored CRT with two lines of 10 packages, in pesos and "BU".
        ejecuto(db, "insert into TR600004 (codigo, numero, empresa) values (10, 'UY0010', 1)");
        // `numero` holds the CRT's code, 10, and not its printed number 'UY0010'. The two lines
        // add up to 20 packages, a value of 200 and a gross weight of 100.
        for (int l : {1, 2})
            ejecuto(db, QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, moneda, tipobulto, "
                                "saldo) values (10, %1, 10, 100, 50, 858, 'BU', 1)")
                            .arg(l));
    }
    // The body runs before the members are destroyed, so no global points at an object that is
    // being released. The globals end up null, not at their earlier values.
    ~Maestros()
    {
        chofer = nullptr;
        camiones = nullptr;
        semis = nullptr;
        Ciudades = nullptr;
        propietarios = nullptr;
        clientes = nullptr;
        aduanas = nullptr;
        lugar_operativo = nullptr;
        paises = nullptr;
        monedas = nullptr;
        bultos = nullptr;
        tipo_transp = nullptr;
        crt = nullptr;
        afectaciones_crt = nullptr;
        mic = nullptr;
    }
    // Destroyed in reverse order of declaration, from mic_ back to chofer_, which is also the
    // reverse of the order in which the constructor builds them.
    std::unique_ptr<chofer_t> chofer_;
    std::unique_ptr<camiones_t> camiones_;
    std::unique_ptr<semis_t> semis_;
    std::unique_ptr<ciudades_t> ciudades_;
    std::unique_ptr<propietarios_t> propietarios_;
    std::unique_ptr<clientes_t> clientes_;
    std::unique_ptr<empresa_t> empresa_;
    std::unique_ptr<aduanas_t> aduanas_;
    std::unique_ptr<lugar_operativo_t> lugares_;
    std::unique_ptr<TPaises> paises_;
    std::unique_ptr<Tmonedas> monedas_;
    std::unique_ptr<bultos_t> bultos_;
    std::unique_ptr<tipo_transp_t> tipo_transp_;
    std::unique_ptr<crt_t> crt_;
    std::unique_ptr<afectaciones_crt_t> afectaciones_;
    std::unique_ptr<mic_t> mic_;
};
