/*
 * Builds the databases and objects on which the composition tests run. SetUp works in layers:
 * reference scripts, operational tables, the registered upgrade step, the objects behind the
 * printing globals and last a small set of master records with fixed codes. The helpers then
 * insert documents that refer to those codes, so they need SetUp to have finished. The fixture's
 * smart pointers own the objects; the globals only borrow them and are cleared in TearDown.
 */
#include "entorno_armado.h"

#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/consultas_generales.h"
#include "core/referencias.h"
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
#include "printing/pasos_impresion.h"
#include "printing/tdatos.h"
#include "support/dialogos_grabados.h"

#include <gtest/gtest.h>

// Constructor and destructor are defined here because the header only forward-declares the classes
// its unique_ptr members hold, and destroying those members needs the complete types included
// above.
BasesArmado::BasesArmado() = default;
BasesArmado::~BasesArmado() = default;

void BasesArmado::SetUp()
{
    BasesImpresion::SetUp();
    // A skip in the base class returns only from the base's SetUp, so it has to be tested again
    // before a database is touched.
    if (IsSkipped())
        return;
    dialogos = std::make_unique<DialogosGrabados>();
    for (const char *s : {"data/dna/10_paises.sql", "data/dna/10_aduanas_muestra.sql", "data/dna/10_catalogos.sql",
                          "data/dna/41_armado.sql"})
        cargo_script_sql(dna, leo_fuente(s));
    Tmonedas monedas_dna(dna, false);
    olvido_referencias();
    // The operational tables as start-up's objects create them.
    {
        // The block destroys these objects at once. What stays is the tables, which the inserts
        // further down fill.
        empresa_t e(db);
        camiones_t c(db);
        propietarios_t p(db);
        chofer_t ch(db);
        semis_t s(db);
        ciudades_t ci(db);
        clientes_t cl(db, db);
    }
    crt_obj = std::make_unique<crt_t>(db);
    mic_obj = std::make_unique<mic_t>(db);
    crt = crt_obj.get();
    mic = mic_obj.get();
    // TR600017 as the upgrade step creates it.
    TVlxQuery a(db), b(db), c(db), d(dna);
    int ult = 0;
    Actualizador act(a, b, c, &d, ult);
    registro_pasos_impresion();
    // A fatal assertion leaves SetUp here; without it the next line would call through a null
    // function.
    ASSERT_NE(paso_registrado(17), nullptr);  // printing gives the chain the step that creates TR600017
    paso_registrado(17)(act);

    paises_obj = std::make_unique<TPaises>(dna);
    aduanas_obj = std::make_unique<aduanas_t>(dna, db);
    lugar_obj = std::make_unique<lugar_operativo_t>(dna);
    paises = paises_obj.get();
    aduanas = aduanas_obj.get();
    lugar_operativo = lugar_obj.get();
    q_mic = std::make_unique<TVlxQuery>(db);
    q_dna = std::make_unique<TVlxQuery>(dna);
    cons_mic = q_mic.get();
    cons_dna = q_dna.get();
    datos_obj = std::make_unique<Tdatos>(db, dna);
    armado_obj = std::make_unique<TArmado_campos>(db, dna);
    datos = datos_obj.get();
    armado_campos = armado_obj.get();

    // The own customs offices, as the upgrade step creates them.
    ejecuto(db,
            "create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), hasta varchar(8), "
            "pais integer, codigo_dna varchar(50))");
    // The company, truck, owner and driver all get code 1, the value agrego_crt and agrego_mic
    // write into their documents, and the truck names owner 1. Changing a code here leaves those
    // documents pointing at rows that don't exist.
    ejecuto(db,
            "insert into TR600110 (codigo, nombre, direccion, ciudad, pais, nro_doc) values "
            "(1, 'TRANSPORTES DEL ESTE', 'RUTA 5 KM 20', 'MONTEVIDEO', 858, '210000000011')");
    ejecuto(db, "insert into TR600010 (codigo, nro_doc_ext, nro_permiso) values (1, 'EXT-1', 'PERM-9')");
    ejecuto(db,
            "insert into TR600006 (codigo, nombre, direccion, pais, rol) values "
            "(1, 'PROPIETARIO SA', 'CALLE 1', 858, 'ROL-7')");
    ejecuto(db,
            "insert into TR600005 (codigo, matricula, propietario, marca, ano, chassis, arrastre) values "
            "(1, 'STP1234', 1, 'VOLVO', 2019, 'CH-1', 30000)");
    ejecuto(db, "insert into TR600028 (codigo, nombre, nro_doc) values (1, 'JUAN PEREZ', '12345678')");
    // City 2 is the destination in both document helpers, and its country 32 matches their
    // destination country.
    ejecuto(db, "insert into TR600098 (codigo, pais, nombre) values (1, 858, 'MONTEVIDEO')");
    ejecuto(db, "insert into TR600098 (codigo, pais, nombre) values (2, 32, 'BUENOS AIRES')");
    // Client 1 is the sender, in country 858, and client 2 the receiver and consignee, in country
    // 32. Both go into iclientes and TR600001 under the same code; for c = 2 the rows carry
    // 'DIRECCION 2', 'DOC-2' and 'CIUDAD 2'.
    for (int c : {1, 2}) {
        const QString n = c == 1 ? "REMITENTE SA" : "DESTINATARIO SRL";
        ejecuto(db, QString("insert into iclientes (codigo, nombre, direccion, pais, numerodocumento) values "
                            "(%1, '%2', 'DIRECCION %1', %3, 'DOC-%1')")
                        .arg(c)
                        .arg(n)
                        .arg(c == 1 ? 858 : 32));
        ejecuto(db,
                QString("insert into TR600001 (codigo, nombre, ciunom) values (%1, '%2', 'CIUDAD %1')").arg(c).arg(n));
    }
}

void BasesArmado::TearDown()
{
    // The objects are still alive here and go only with the fixture's members, so clearing the
    // globals first means none is left pointing at a freed object. After a skipped SetUp this does
    // no harm.
    datos = nullptr;
    armado_campos = nullptr;
    cons_mic = cons_dna = nullptr;
    paises = nullptr;
    aduanas = nullptr;
    lugar_operativo = nullptr;
    crt = nullptr;
    mic = nullptr;
    // Undoes the registration made in SetUp, so that the next test registers its steps afresh.
    olvido_pasos_registrados();
}

// Values and weights are derived from the packages: a line with 5 of them gets value 50 and 10 for
// both gross and net weight, since %5 appears twice. Lines are numbered from 1. The column
// `numero` of TR600003 holds the document's code, not the number passed in, and agrego_mic
// searches by it.
void BasesArmado::agrego_crt(int codigo, const QString &numero, const QList<std::tuple<double, int, QString>> &lineas)
{
    ejecuto(db, QString("insert into TR600004 (codigo, numero, empresa, remitente, destinatario, consignatario, "
                        "PaisOrigen, PaisDestino, destino, fechaemision, factura, zezezi_origen) values "
                        "(%1, '%2', 1, 1, 2, 2, 858, 32, 2, '20240315', 'F-%1', 12)")
                    .arg(codigo)
                    .arg(numero));
    int l = 0;
    for (const auto &[bultos, moneda, tipo] : lineas) {
        ++l;
        ejecuto(db, QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, pesoneto, moneda, "
                            "tipobulto, descripcion, saldo) values (%1, %2, %3, %4, %5, %5, %6, '%7', "
                            "'MERCADERIA %1-%2', 0)")
                        .arg(codigo)
                        .arg(l)
                        .arg(bultos)
                        .arg(bultos * 10)
                        .arg(bultos * 2)
                        .arg(moneda)
                        .arg(tipo));
    }
}

// The CRTs must have been added before: their lines are read back from TR600003, and a code
// without lines gets its TR600008 row but no allocation. CRTs are ordered from 0 as given, and the
// order of the lines starts again at 0 for each CRT.
void BasesArmado::agrego_mic(int codigo, const QList<int> &crts)
{
    ejecuto(db, QString("insert into TR600007 (codigo, numero, empresa, camion, chofer, pais_destino, pais_origen, "
                        "fecha_emision, zezezi_partida, zezezi_ingreso, ciudad_destino, transito, ruta1) values "
                        "(%1, 'M-%1', 1, 1, 1, 32, 858, '20240316', 12, 0, 2, 1, 'RUTA 5')")
                    .arg(codigo));
    int orden = 0;
    for (int c : crts) {
        ejecuto(db, QString("insert into TR600008 (codigo, orden, cod_crt, operacion) values (%1, %2, %3, 'A')")
                        .arg(codigo)
                        .arg(orden++)
                        .arg(c));
        const QStringList lineas = filas(db, QString("select linea, bultos, valor, pesobruto, tipobulto from TR600003 "
                                                     "where numero = %1 order by linea")
                                                 .arg(c));
        int o = 0;
        for (const QString &l : lineas) {
            // A row comes back as five columns joined with bars, such as 1|5|50|10|BA, so the
            // parts 0 to 4 follow the order of the select.
            const QStringList x = l.split('|');
            // The last arg call fills %4 to %8 in a single pass, so a percent sign inside one
            // value isn't taken for a marker by the next.
            ejecuto(db, QString("insert into TR600009 (codigo, orden, cod_crt, linea, bultos, valor, pesobruto, "
                                "monto_flete, monto_seguro, operacion, numerado, tipobulto) values "
                                "(%1, %2, %3, %4, %5, %6, %7, 0, 0, 'A', 0, '%8')")
                            .arg(codigo)
                            .arg(o++)
                            .arg(c)
                            .arg(x[0], x[1], x[2], x[3], x[4]));
        }
    }
}

QHash<QString, QStringList> BasesArmado::hoja(int tipo, int codigo, int orden)
{
    // A Tdatos of its own leaves whatever the global `datos` has loaded untouched.
    Tdatos d(db, dna);
    d.cargo(tipo, codigo, orden);
    QHash<QString, QStringList> r;
    // Inserting replaces an existing key: if a box name came twice, the later texts would stay.
    for (int i = 0; i < d.Count(); ++i)
        r.insert(d.get_item(i)->nombre, d.get_item(i)->datos);
    return r;
}

void BasesArmado::compongo(int tipo, const QString &caja, const QString &campo, const QString &tipo_formato,
                           const QString &formato, int orden)
{
    // Each call adds one row, so a box of several values takes several calls with different
    // `orden`. The three texts are filled in together, which keeps a percent sign in a format
    // literal.
    ejecuto(db, QString("insert into TR600017 (empresa, pais, tipo, nro_campo, orden, campo, baja_linea, valor, "
                        "tipo_formato, formato) values (1, 0, %1, '%2', %3, '%4', 0, '', '%5', '%6')")
                    .arg(tipo)
                    .arg(caja)
                    .arg(orden)
                    .arg(campo, tipo_formato, formato));
}
