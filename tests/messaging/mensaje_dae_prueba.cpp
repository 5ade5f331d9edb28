/*
 * Prepares the data, the globals and the message builder for tests of the DAE message. SetUp loads
 * the catalogues and creates the builder, lleno_base fills the global manifest with codes from
 * those catalogues, and armo turns manifest and company into text and checks that it parses as
 * XML. Many values hold "&", "<" or accents, which the message has to escape or encode to stay
 * well formed.
 */
#include "mensaje_dae_prueba.h"

#include <utility>

#include "core/ajustes.h"
#include "core/fechas.h"
#include "core/referencias.h"
#include "platform/xml_doc.h"
#include "support/globales_mensaje.h"

namespace {

// The catalogues in the reference database `dna`, the rest in the operational `db`.
void maestros(DBConn *db, DBConn *dna)
{
    // The first value is the type code that the companies, owners, drivers and clients below refer
    // to.
    creo_tipos_documento(dna, {"1, 858, 'RUT', 'R.U.T.'", "2, 858, 'CI', 'Cedula'", "3, 32, 'PASAPORTE', 'Pasaporte'"});
    creo_tabla(dna, "DUA00002 (codigo integer, Codigo_DNA varchar(10), nombre varchar(50), pais integer)",
               {"5, '005', 'Chuy', 858", "6, '006', 'Rivera', 858"});
    // Office -1 exists only in this operational table, while the reference offices have positive
    // codes. lleno_base uses it as the destination.
    creo_tabla(db, "TR600118 (codigo integer, codigo_dna varchar(10), nombre varchar(50))", {"-1, 'P01', 'Propia'"});
    creo_tabla(dna, "TR600099 (codigo integer, zezezi integer, codigo_dna varchar(10), nombre varchar(50))",
               {"7, 5, 'LO7', 'Puerto seco'"});
    ejecuto(db, "insert into TR600098 (codigo, pais, codigo_iso, nombre) values (100, 858, 'UYMVD', 'Montevideo')");
    ejecuto(db, "insert into TR600098 (codigo, pais, codigo_iso, nombre) values (200, 32, 'ARBUE', 'Buenos Aires')");
    // The company: a name of more than 30 characters with "&" at 29 and "<" inside.
    ejecuto(db,
            "insert into TR600110 (codigo, nombre, direccion, pais, tipo_doc, nro_doc) values "
            "(1, 'Transportes <Sur> del Litora& Asociados', 'Ruta 5 km 20 & Camino Ñandú', 858, 1, "
            "'210000000019')");
    // The foreign document has type 0, which is not in the catalogue above, and a number of 20
    // characters.
    ejecuto(db,
            "insert into TR600010 (codigo, tipo_doc_rep, nro_doc_rep, tipo_doc_ext, nro_doc_ext, celular, oea) "
            "values (1, 2, '12345678', 0, 'EXT-0123456789ABCDEF', '099123456', 0)");
    // Owner 2 has an empty representative number and a role of 20 characters.
    for (const char *p : {"1, 'Propietario <Uno> & Hijos del Norte SA', 858, 1, '2100', 2, '999', 'ROL'",
                          "2, 'Dueño del semi', 32, 3, 'AR55', 1, '', 'ROL-AR-0123456789012'"})
        ejecuto(db, QString("insert into TR600006 (codigo, nombre, pais, tipo_doc, nro_doc, tipo_doc_rep, nro_doc_rep, "
                            "rol) values (%1)")
                        .arg(p));
    // Trucks 1 and 2 belong to owner 1 and truck 3 to owner 2. Both semi-trailers belong to owner
    // 2, so a manifest with truck 1 and semi-trailer 1 involves two owners.
    for (const char *c : {"1, 'ABC1234', 1, 2019, 25000", "2, 'ABC2222', 1, 2015, 30", "3, 'ABC3333', 2, 2010, 1000"})
        ejecuto(db, QString("insert into TR600005 (codigo, matricula, propietario, ano, arrastre) values (%1)").arg(c));
    for (const char *s : {"1, 'SEMI001', 2, 0", "2, 'ACOP002', 2, 1"})
        ejecuto(db, QString("insert into TR600011 (codigo, matricula, propietario, tipo) values (%1)").arg(s));
    // Driver 2 has document type 99, which the catalogue does not contain.
    for (const char *c : {"1, 'Juan Pérez', '4.123.456-7', 858, 2", "2, 'Sin Documento', 'X1', 858, 99",
                          "3, 'María Gómez', 'AR123456', 32, 3"})
        ejecuto(db, QString("insert into TR600028 (codigo, nombre, nro_doc, pais, tipo_doc) values (%1)").arg(c));
    // Clients: a home company (R.U.T.), a home person (document type 2), a foreign one.
    for (const char *c : {"1, 'Importadora & Cía', 'Av. Italia 1', 1, '217777770018', 858",
                          "2, 'Pedro Local', 'Calle 2', 2, '1.234.567-8', 858",
                          "3, 'Exportadora <Andina> SA', 'Calle <3>', 3, 'AR-30', 32"}) {
        ejecuto(db, QString("insert into iclientes (codigo, nombre, direccion, tipodocumento, numerodocumento, pais) "
                            "values (%1)")
                        .arg(c));
        // Takes the text before the first comma as the code, "1" for the first client, so the code
        // must stay first in each row.
        ejecuto(db, "insert into TR600001 (codigo) values (" + QString(c).section(',', 0, 0) + ")");
    }
    // CRTs 10 (two lines) and 20 (lines 1 to 7).
    ejecuto(db,
            "insert into TR600004 (codigo, numero, empresa, Consignatario, remitente, destinatario, peligrosa) "
            "values (10, 'UY001&2', 1, 2, 3, 1, 0)");
    ejecuto(db,
            "insert into TR600004 (codigo, numero, empresa, Consignatario, remitente, destinatario, peligrosa) "
            "values (20, 'UY0020', 1, 1, 1, 3, 1)");
    // lleno_base repeats the packages, weight and value of this line and the next, so keep both
    // places in step.
    ejecuto(db,
            "insert into TR600003 (numero, linea, bultos, valor, pesobruto, moneda, tipobulto, descripcion, saldo) "
            "values (10, 1, 10, 1500.5, 250.125, 2, 'CJ', 'Repuestos <varios> & herramientas', 1)");
    ejecuto(db,
            "insert into TR600003 (numero, linea, bultos, valor, pesobruto, moneda, tipobulto, descripcion, saldo) "
            "values (10, 2, 3, 0, 0, 840, 'PL', 'Pallets', 1)");
    for (int i = 1; i <= 7; ++i)
        ejecuto(db, QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, moneda, tipobulto, "
                            "descripcion, saldo) values (20, %1, 1, 1, 1, 858, 'BU', 'Linea %1', 1)")
                        .arg(i));
}

}  // namespace

// Defaulted here, where the header of GlobalesMensaje is included, because destroying `g` needs
// the complete type.
MensajeDaeEnMotor::MensajeDaeEnMotor() = default;
MensajeDaeEnMotor::~MensajeDaeEnMotor() = default;

void MensajeDaeEnMotor::SetUp()
{
    PruebaEnMotor::SetUp();
    // A skip in the base SetUp does not end this one, so it must return by itself before touching
    // the database.
    if (IsSkipped())
        return;
    olvido_referencias();
    // The reference connection as the start-up leaves it (the send window takes it from there).
    dna_antes_ = std::exchange(dbDNA, db_dna());
    g = std::make_unique<GlobalesMensaje>(db, db_dna());
    maestros(db, db_dna());
    ajustes::DAE_NAMESPACE.grabo_texto("urn:prueba:dae");
    lote = std::make_unique<Mics_a_Enviar_t>();
    registros = std::make_unique<registros_envio_t>(db, db_dna());
    // The builder is given the records object by reference, so `registros` must be created before
    // it and released after it.
    envio = std::make_unique<armado_dae_t>(*registros);
    // Reads the fixture's `reloj` at each call, so a test can change the time after SetUp.
    envio->reloj = [this] { return reloj; };
}

// Also runs after a skipped SetUp, when the pointers are still null and resetting them does
// nothing. The order is the reverse of the creation.
void MensajeDaeEnMotor::TearDown()
{
    envio.reset();
    registros.reset();
    lote.reset();
    g.reset();
    // Without a base SetUp never took the old connection, so there is nothing to put back.
    if (base)
        dbDNA = dna_antes_;
    ajustes::DAE_NAMESPACE.grabo_texto("");
}

// Fills the global manifest in memory and does not save it. It needs SetUp first, for the globals
// and the rows its codes name.
void MensajeDaeEnMotor::lleno_base()
{
    empresa->cargo(1);
    mic_t &m = *mic;
    m.inicializo();
    m.numero = "M-0001";
    m.empresa = 1;
    m.numero_dna = "26UY000123";
    m.numerado = true;
    m.tipo_reg = "A";
    m.tipo = EGRESO;
    m.tipo_transp = 7;
    m.deposito = "0001";
    // The manifest date is text as year, month and day, whereas the crossing and arrival are day
    // numbers. From the 11th to the 14th are the 3 days set in `dias`.
    m.fecha_manif = "20261210";
    m.fecha_cruce = dias_de_fecha(QDate(2026, 12, 11));
    m.fecha_llegada = dias_de_fecha(QDate(2026, 12, 14));
    m.dias = 3;
    m.camion = 1;
    m.semi = 1;
    m.chofer = 1;
    m.ciudad_partida = 100;
    m.ciudad_destino = 200;
    m.ciudad_salida = 100;
    m.ciudad_entrada = 200;
    m.zezezi_ingreso = 0;
    m.zezezi_partida = 5;
    m.zezezi_entrada = 6;
    m.zezezi_destino = -1;
    m.lugar_op_entrada = 7;
    m.pais_origen = 858;
    m.pais_destino = 32;
    m.transito = true;
    m.ruta1 = "Montevideo  -";
    m.ruta2 = " Paysandu#10;";
    m.ruta3 = "Colon";
    m.celular = "099 <1>";
    // Code and number are those of the stored CRT 10.
    Mic_CRT_t *e = m.crts.agrego_crt(10);
    e->numero_crt = "UY001&2";
    e->numero_dna = 1;
    e->operacion = "";
    for (int n : {1, 2}) {
        Mic_linea_t *l = e->lineas.agrego_linea(n);
        l->operacion = "A";
        l->bultos = n == 1 ? 10 : 3;
        l->pesobruto = n == 1 ? 250.125 : 0;
        l->valor = n == 1 ? 1500.5 : 0;
        l->monto_flete = 100;
    }
    e->lineas.get_linea(1)->Asoc_Cont.agregar_aso("ABCU1234567", 10);
    e->lineas.get_linea(1)->Asoc_Cont.get_item(0)->operacion = "A";
    m.Precintos.add()->precinto = "P-0001";
    Contenedor_t *c = m.Contenedores.add();
    c->numero = "ABCU1234567";
    c->operacion = "A";
    c->calificador = "DV";
    c->tamano = "40";
    c->lleno = true;
    c->Peso_Bruto = 12000.5;
    // The blanks around the seal number are part of the test value.
    c->precinto[0] = " S-123 ";
    pais_paso_t *p = m.Paises_Paso.add();
    p->pais = 32;
    p->ciudad_entrada = 200;
    p->zezezi_entrada = 5;
    p->lugar_entrada = 7;
    p->operacion = "A";
    TOperadorEconomicoAutorizado *o = m.OEA->add();
    o->Pais = 858;
    o->IdFiscal = "A&B";
    o->Rol = "EXP";
}

// Expects the globals to be loaded already. The lines are joined and encoded as UTF-8, and a
// document that does not parse fails the test but is still returned, as EXPECT does not stop.
QByteArray MensajeDaeEnMotor::armo()
{
    QStringList l;
    envio->armo_mensaje_cargado(*mic, *empresa, l);
    const QByteArray doc = l.join("\n").toUtf8() + "\n";
    XmlDoc x;
    EXPECT_TRUE(x.cargo(doc)) << doc.constData();
    return doc;
}

// The table starts empty. The caller owns the result and must keep it alive while any global
// points to it.
std::unique_ptr<errores_dna_t> MensajeDaeEnMotor::creo_errores()
{
    creo_tabla(db_dna(), "DUA00047 (codigo integer primary key, nombre varchar(250), tranca char(1))");
    return std::make_unique<errores_dna_t>(db_dna());
}
