/*
 * Builds a manifest ready to print and exports it to PDF. The constructor does everything in a
 * fixed order: reference data and tables first, then the rows, then the objects the composition
 * reads through globals, and last the loading and composing of the manifest. After that,
 * exporto_pdf() works from what the databases hold, so it can be called repeatedly on one set-up.
 * The globals are shared by all set-ups, and the last one built or re-pointed owns their meaning.
 */
#pragma once
// The printing benchmarks' set-up: the company database and the reference
// database of one engine, the master data, one manifest of `crts` CRTs of two
// lines each with its print values composed, and the globals the composition
// reads pointing at this set-up's objects.
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <memory>
#include <vector>

#include "banco_comun.h"
#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/consultas_generales.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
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
#include "printing/armado_campos.h"
#include "printing/armo_impresion.h"
#include "printing/datos_impresion.h"
#include "printing/impresion.h"
#include "printing/impresion_salida.h"
#include "printing/pasos_impresion.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "printing/tdatos.h"

struct BancoImpresion {
    static constexpr int kLineas = 2, kMic = 1;

    const int crts;
    // Declared ahead of the references and the objects below: members are initialised in
    // declaration order and destroyed in reverse, so both databases exist before anything uses
    // their connections and outlast it.
    BaseBanco mic_b, dna_b;
    DBConn &db, &dna;
    std::unique_ptr<crt_t> c;
    std::unique_ptr<mic_t> m;
    std::unique_ptr<TPaises> pa;
    std::unique_ptr<aduanas_t> ad;
    std::unique_ptr<lugar_operativo_t> lu;
    std::unique_ptr<TVlxQuery> qm, qd;
    std::unique_ptr<Tdatos> da;
    std::unique_ptr<TArmado_campos> ar;

    // The databases are `nombre`_mic and `nombre`_dna.
    BancoImpresion(bool postgres, const QString &nombre, int crts_)
        : crts(crts_), mic_b(postgres, nombre + "_mic"), dna_b(postgres, nombre + "_dna"), db(mic_b.db), dna(dna_b.db)
    {
        cargo_carpeta_sql(&dna, datos_proyecto() + "/dna");
        Tmonedas monedas_dna(&dna, false);
        {
            // These objects are never used by name; they are built for what their constructors do
            // on the database, and must come before lleno(), which inserts rows without creating
            // most of its tables.
            empresa_t e(&db);
            camiones_t ca(&db);
            propietarios_t p(&db);
            chofer_t ch(&db);
            semis_t s(&db);
            ciudades_t ci(&db);
            clientes_t cl(&db, &db);
        }
        c = std::make_unique<crt_t>(&db);
        m = std::make_unique<mic_t>(&db);
        {
            // Runs registered step 17 alone, before any row exists. The registration has to come
            // first, because paso_registrado() looks the step up by its number.
            TVlxQuery a(&db), b(&db), x(&db), d(&dna);
            int ult = 0;
            Actualizador act(a, b, x, &d, ult);
            registro_pasos_impresion();
            paso_registrado(17)(act);
        }
        // The rows go in before the manifest is loaded, since m->cargo(kMic) below reads the one
        // inserted here.
        lleno();
        pa = std::make_unique<TPaises>(&dna);
        ad = std::make_unique<aduanas_t>(&dna, &db);
        lu = std::make_unique<lugar_operativo_t>(&dna);
        qm = std::make_unique<TVlxQuery>(&db);
        qd = std::make_unique<TVlxQuery>(&dna);
        da = std::make_unique<Tdatos>(&db, &dna);
        ar = std::make_unique<TArmado_campos>(&db, &dna);
        // Must precede armo_campos_impresion(), which works through these globals.
        apunto_globales();
        if (!m->cargo(kMic))
            falla("no se cargo el manifiesto");
        armo_campos_impresion(*m, true);
    }

    // The globals point at this engine's objects.
    void apunto_globales()
    {
        // The globals only borrow the objects; the unique_ptr members keep ownership, so the
        // pointers hold only while this set-up lives. With two set-ups alive, call this on the one
        // about to be used.
        paises = pa.get();
        aduanas = ad.get();
        lugar_operativo = lu.get();
        cons_mic = qm.get();
        cons_dna = qd.get();
        datos = da.get();
        armado_campos = ar.get();
        crt = c.get();
        mic = m.get();
    }

    // The manifest's pages from its stored values, written as one PDF of `hojas`
    // pages (the factory templates).
    void exporto_pdf(const QString &ruta, size_t hojas)
    {
        PlantillaImpresion_t t(&dna, &db);
        DatosImpresion_t cara(&dna), cont(&dna);
        cara.CargoPorCodigo(1);
        cont.CargoPorCodigo(3);
        std::vector<std::unique_ptr<PaginaRender>> paginas;
        // Builds one sheet: loads the template, reads the values stored for `tipo` and `orden`,
        // fills `j` with them and renders. `t` and `cont` are reused by later sheets, so each page
        // is constructed before the next call reloads them.
        auto hoja = [&](int plantilla, DatosImpresion_t &j, int tipo, int orden) {
            if (!t.CargoPorCodigoDNA(plantilla, true))
                falla("sin plantilla de fabrica");
            Tdatos v(&db, &dna);
            v.cargo(tipo, kMic, orden);
            QHash<QString, QStringList> e;
            // Values are keyed by name; if a name came twice, the later one would replace the
            // earlier.
            for (int i = 0; i < v.Count(); ++i)
                e.insert(v.get_item(i)->nombre, v.get_item(i)->datos);
            j.Relleno(e, false, true);
            FuentesRender f;
            f.agrego(&j);
            paginas.push_back(std::make_unique<PaginaRender>(t, f));
        };
        hoja(1, cara, 1, 0);
        // One front sheet plus one per stored continuation, numbered from 1: with n = 2 the orders
        // are 0, 1 and 2, and `hojas` must be 3.
        const int n = continuaciones_guardadas(&db, kMic);
        for (int k = 1; k <= n; ++k)
            hoja(3, cont, 3, k);
        std::vector<const PaginaRender *> ps;
        for (const auto &p : paginas)
            ps.push_back(p.get());
        // The page count is checked first, so a mismatch fails without writing a file.
        if (ps.size() != hojas || !escribo_pdf(ruta, ps, {}))
            falla("no se escribio el PDF");
    }

    void lleno()
    {
        // The table and all the rows go in under a single commit instead of one per statement.
        DBConn::Transaction tx(db);
        db.exec(
            "create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), hasta varchar(8), "
            "pais integer, codigo_dna varchar(50))");
        db.exec(
            "insert into TR600110 (codigo, nombre, direccion, ciudad, pais, nro_doc) values "
            "(1, 'TRANSPORTES DEL ESTE', 'RUTA 5 KM 20', 'MONTEVIDEO', 858, '210000000011')");
        db.exec("insert into TR600010 (codigo, nro_doc_ext, nro_permiso) values (1, 'EXT-1', 'PERM-9')");
        db.exec(
            "insert into TR600006 (codigo, nombre, direccion, pais, rol) values (1, 'PROPIETARIO SA', 'CALLE 1', 858, "
            "'R')");
        db.exec(
            "insert into TR600005 (codigo, matricula, propietario, marca, ano) values (1, 'STP1234', 1, 'VOLVO', "
            "2019)");
        db.exec("insert into TR600028 (codigo, nombre, nro_doc) values (1, 'JUAN PEREZ', '12345678')");
        db.exec("insert into TR600098 (codigo, pais, nombre) values (2, 32, 'BUENOS AIRES')");
        // Two clients are needed: every CRT below names 1 as sender and 2 as both addressee and
        // consignee.
        for (int k = 1; k <= 2; ++k) {
            db.exec(QString("insert into iclientes (codigo, nombre, direccion, pais, numerodocumento) values "
                            "(%1, 'CLIENTE %1', 'DIRECCION %1', 858, 'DOC-%1')")
                        .arg(k));
            db.exec(
                QString("insert into TR600001 (codigo, nombre, ciunom) values (%1, 'CLIENTE %1', 'CIUDAD')").arg(k));
        }
        // Company, truck, driver and destination city refer to the codes inserted above.
        db.exec(QString("insert into TR600007 (codigo, numero, empresa, camion, chofer, pais_destino, pais_origen, "
                        "fecha_emision, zezezi_partida, zezezi_ingreso, ciudad_destino, transito, ruta1) values "
                        "(%1, 'M-1', 1, 1, 1, 32, 858, '20240316', 12, 0, 2, 1, 'RUTA 5')")
                    .arg(kMic));
        for (int c = 1; c <= crts; ++c) {
            db.exec(QString("insert into TR600004 (codigo, numero, empresa, remitente, destinatario, consignatario, "
                            "PaisOrigen, PaisDestino, destino, fechaemision, factura) values "
                            "(%1, 'CRT-%1', 1, 1, 2, 2, 858, 32, 2, '20240315', 'F-%1')")
                        .arg(c));
            // The second argument fills both %2 marks, so CRT 3 is also third in the manifest.
            db.exec(QString("insert into TR600008 (codigo, orden, cod_crt, operacion) values (%1, %2, %2, 'A')")
                        .arg(kMic)
                        .arg(c));
            for (int l = 1; l <= kLineas; ++l) {
                db.exec(QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, pesoneto, moneda, "
                                "tipobulto, descripcion, saldo) values (%1, %2, 10, 100, 50, 45, 858, 'BA', "
                                "'MERCADERIA %1-%2', 0)")
                            .arg(c)
                            .arg(l));
                // clang-format off
                db.exec(QString("insert into TR600009 (codigo, orden, cod_crt, linea, bultos, valor, pesobruto, "
                                "monto_flete, monto_seguro, operacion, numerado, tipobulto) values "
                                "(%1, %2, %3, %4, 10, 100, 50, 0, 0, 'A', 0, 'BA')").arg(kMic).arg(l - 1).arg(c).arg(l));
                // clang-format on
            }
        }
        tx.commit();
    }
};
