#include <gtest/gtest.h>

#include <QSqlQuery>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/referencias.h"
#include "crt_prueba.h"
#include "documentos_prueba.h"
#include "documents/crt_descripciones.h"

namespace {

const QStringList kTablasCrt = {"TR600004", "TR600003", "TR600127", "TR600126"};

// The upgrade chain up to the last step on a database seeded as a new one.
void corro_cadena(DBConn *db)
{
    TVlxQuery act(db), act1(db), exec(db);
    int ult = 0;
    Actualizador a(act, act1, exec, nullptr, ult);
    a.ejecuto_pendientes();
    ASSERT_EQ(ult, Actualizador::kUltimoPaso);
}

// Makes the write of line 2 of any CRT fail, an INSERT (a new CRT's line) or
// an UPDATE (a stored CRT's).
void fallo_en_linea_2(DBConn *db)
{
    if (db->isPostgres()) {
        ejecuto(db,
                "create function falla_linea() returns trigger language plpgsql as "
                "$$ begin if new.linea = 2 then raise exception 'falla inyectada'; end if; return new; end $$");
        ejecuto(db,
                "create trigger falla before insert or update on TR600003 for each row "
                "execute function falla_linea()");
    } else {
        for (const char *hecho : {"insert", "update"})
            ejecuto(db, QString("create trigger falla_%1 before %1 on TR600003 when new.linea = 2 "
                                "begin select raise(abort, 'falla inyectada'); end")
                            .arg(hecho));
    }
}

void quito_fallo_en_linea_2(DBConn *db)
{
    if (db->isPostgres()) {
        ejecuto(db, "drop trigger falla on TR600003");
    } else {
        ejecuto(db, "drop trigger falla_insert");
        ejecuto(db, "drop trigger falla_update");
    }
}

// What a save that raised says; empty when it went through.
QString fallo_de(const std::function<void()> &guardo)
{
    try {
        guardo();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

class Crt : public CrtEnMotor {};
EN_AMBOS_MOTORES(Crt);

class EsquemaCrt : public PruebaEnMotor {};
EN_AMBOS_MOTORES(EsquemaCrt);

}  // namespace

// A database that reached version 80 before the CRT's tables existed ends,
// once the CRT is constructed, with the schema of a new database in which the
// CRT was constructed first and the chain ran after.
TEST_P(EsquemaCrt, DatabaseAt80BeforeTheCrtTablesEndsWithTheSchemaOfANewOne)
{
    DialogosGrabados dialogos;
    const QString seed = QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/mic");
    cargo_carpeta_sql(db, seed);
    {
        crt_t c(db);
    }
    corro_cadena(db);

    BasePrueba vieja(GetParam());
    cargo_carpeta_sql(vieja.db(), seed);
    corro_cadena(vieja.db());
    ASSERT_FALSE(vieja.db()->tableExists("TR600004"));
    {
        crt_t c(vieja.db());
    }

    for (const QString &t : kTablasCrt)
        EXPECT_EQ(esquema(vieja.db(), t), esquema(db, t));
    const QStringList nueva = esquema(db, "TR600004") + esquema(db, "TR600003");
    for (const char *c : {"fechacarga", "fechaemision", "fecha_creado", "monedaflete", "lugar_flete", "val_int_dest",
                          "valordeclarado", "volumen"})
        EXPECT_TRUE(std::any_of(nueva.begin(), nueva.end(), [&](const QString &l) {
            return l.startsWith(c + QString(' '));
        })) << c;
    // Keys are unique: a second CRT row with a taken code, or a second line 1, is refused.
    ejecuto(db, "insert into TR600004 (codigo) values (1)");
    EXPECT_THROW(db->exec("insert into TR600004 (codigo) values (1)"), DbError);
    ejecuto(db, "insert into TR600003 (numero, linea) values (1, 1)");
    EXPECT_THROW(db->exec("insert into TR600003 (numero, linea) values (1, 1)"), DbError);
    EXPECT_EQ(dialogos.mensajes.size(), 0);

    // The step numbers the columns are declared with.
    bool hay = false;
    for (const auto &p : columnas_del_paso(63))
        hay = hay || (p.first == "TR600004" && p.second.nombre == "fecha_creado");
    EXPECT_TRUE(hay);
}

// An older table with repeated keys keeps every row: the unique index is left
// out and the repeated keys are reported; once they are resolved, the next
// start adds the index.
TEST_P(EsquemaCrt, RepeatedKeysOfAnOlderDatabaseAreReportedNeverDeleted)
{
    DialogosGrabados dialogos;
    ejecuto(db, "create table TR600004 (codigo integer, numero varchar(25))");
    ejecuto(db, "create table TR600003 (numero integer, linea integer, saldo integer)");
    ejecuto(db, "insert into TR600004 values (7, 'A')");
    ejecuto(db, "insert into TR600004 values (7, 'B')");
    ejecuto(db, "insert into TR600003 values (7, 1, 1)");
    ejecuto(db, "insert into TR600003 values (7, 1, 0)");
    {
        crt_t c(db);
    }
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    const QString m = dialogos.ultimo();
    EXPECT_TRUE(m.contains("TR600004") && m.contains("7/2") && m.contains("TR600004PX")) << m.toStdString();
    EXPECT_TRUE(m.contains("TR600003") && m.contains("7/1/2") && m.contains("TR600003PX")) << m.toStdString();
    EXPECT_EQ(valor(db, "select count(*) from TR600004"), "2");
    EXPECT_EQ(valor(db, "select count(*) from TR600003"), "2");
    EXPECT_FALSE(esquema(db, "TR600004").join(';').contains("tr600004px"));
    // The non-unique index comes anyway.
    EXPECT_TRUE(esquema(db, "TR600003").join(';').contains("tr600003fx01"));

    ejecuto(db, "delete from TR600004 where numero='B'");
    ejecuto(db, "delete from TR600003 where saldo=0");
    {
        crt_t c(db);
    }
    EXPECT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(esquema(db, "TR600004").join(';').contains("tr600004px"));
    EXPECT_TRUE(esquema(db, "TR600003").join(';').contains("tr600003px"));
}

TEST_P(Crt, SaveAndLoadKeepEveryFieldDescriptionsInPiecesAndZeroDates)
{
    crt->inicializo();
    crt->Numero = "UY0001'A";
    crt->empresa = 3;
    crt->remitente = 11;
    crt->destinatario = 12;
    crt->consignatario = 13;
    crt->notificar = 14;
    crt->destinatario_transito = 15;
    crt->peligrosa = true;
    crt->transito = true;
    crt->Monto_Flete = 1234.5;
    crt->Monto_Seguro = 0.1;
    crt->Prorrateo_Flete = 2;
    crt->Prorrateo_Seguro = 3;
    crt->PaisOrigen = 858;
    crt->PaisDestino = 76;
    crt->destino = 9;
    crt->lugar_emision = "MONTEVIDEO";
    crt->lugar_flete = "SAN PABLO";
    crt->fecha_emision = QDate(1899, 12, 30).daysTo(QDate(2024, 2, 29));
    crt->porc_internacional = 60;
    crt->condicion = "FOB";
    crt->factura = "F-1";
    crt->pagorigenint = true;
    crt->pagdestinocru = true;
    crt->val_int_dest = 99.75;
    crt->monedaFlete = 840;
    crt->numero_dna = 77;
    crt->operacion = "X";
    crt->decl_valor = 5.5;

    QString larga;
    for (int i = 0; i < 60; ++i)
        larga += QString("%1").arg(i % 10).repeated(10);  // 600 characters
    larga.insert(100, "\t");
    larga.insert(300, "\r\n");
    crt_lin_t *l1 = crt->add();
    l1->linea = 1;
    l1->bultos = 2.5;
    l1->valor = 1000;
    l1->pesobruto = 300.25;
    l1->tipobulto = "CAJ";
    l1->moneda = 840;
    l1->setDescripcion(larga);
    l1->imagenes.add_img_por_ult_alta(5);
    crt_lin_t *l2 = crt->add();
    l2->linea = 2;
    l2->bultos = 1;
    l2->setDescripcion("R&D 'SA'\r\n");
    crt->salvo();
    const int cod = crt->Codigo;
    EXPECT_GT(cod, 0);

    // Dates not set are "18991230"; the pieces hold the encoded text.
    EXPECT_EQ(valor(db, "select fechacarga from TR600004 where codigo=" + QString::number(cod)), "18991230");
    EXPECT_EQ(valor(db, "select fechaemision from TR600004 where codigo=" + QString::number(cod)), "20240229");
    QSqlQuery q(db->db());
    ASSERT_TRUE(q.exec("select orden, texto from TR600127 where cod_crt=" + QString::number(cod) +
                       " and linea=1 order by orden"));
    QStringList piezas;
    while (q.next())
        piezas << q.value(1).toString();
    const QString codificado = larga.left(100) + "&amp9;" + larga.mid(101, 199) + "&amp13;&amp10;" + larga.mid(302);
    ASSERT_EQ(piezas.size(), 3);
    EXPECT_EQ(piezas[0].size(), 250);
    EXPECT_EQ(piezas[1].size(), 250);
    EXPECT_EQ(piezas.join(""), codificado);
    // The short description: the whole first entry cleaned (CR LF dropped), then cut.
    EXPECT_EQ(valor(db, "select descripcion from TR600003 where linea=1"),
              (larga.left(300) + larga.mid(302)).left(240));
    EXPECT_EQ(valor(db, "select descripcion from TR600003 where linea=2"), "R&amp;D 'SA'");
    EXPECT_EQ(valor(db, "select texto from TR600127 where linea=2"), "R&D 'SA'");
    EXPECT_EQ(valor(db, "select saldo from TR600003 where linea=1"), "1");

    crt->inicializo();
    ASSERT_TRUE(crt->cargo(cod));
    EXPECT_EQ(crt->Numero, "UY0001'A");
    EXPECT_EQ(crt->empresa, 3);
    EXPECT_EQ(crt->consignatario, 13);
    EXPECT_EQ(crt->notificar, 14);
    EXPECT_EQ(crt->destinatario_transito, 15);
    EXPECT_TRUE(crt->peligrosa);
    EXPECT_TRUE(crt->transito);
    EXPECT_DOUBLE_EQ(crt->Monto_Flete, 1234.5);
    EXPECT_DOUBLE_EQ(crt->Monto_Seguro, 0.1);
    EXPECT_EQ(crt->Prorrateo_Seguro, 3);
    EXPECT_EQ(crt->lugar_flete, "SAN PABLO");
    EXPECT_EQ(crt->fecha_carga, 0);
    EXPECT_EQ(crt->fecha_emision, QDate(1899, 12, 30).daysTo(QDate(2024, 2, 29)));
    EXPECT_DOUBLE_EQ(crt->porc_internacional, 60);
    EXPECT_TRUE(crt->pagorigenint);
    EXPECT_FALSE(crt->pagorigennac);
    EXPECT_TRUE(crt->pagdestinocru);
    EXPECT_DOUBLE_EQ(crt->val_int_dest, 99.75);
    EXPECT_EQ(crt->monedaFlete, 840);
    EXPECT_EQ(crt->numero_dna, 77);
    EXPECT_EQ(crt->operacion, "X");
    EXPECT_DOUBLE_EQ(crt->decl_valor, 5.5);
    ASSERT_EQ(crt->Count(), 2);
    EXPECT_EQ(crt->get_item(0)->LineasDescripcion, QStringList{larga});
    EXPECT_DOUBLE_EQ(crt->get_linea(1)->pesobruto, 300.25);
    EXPECT_DOUBLE_EQ(crt->get_linea(1)->bultos, 2.5);
    EXPECT_EQ(crt->get_linea(1)->tipobulto, "CAJ");
    ASSERT_EQ(crt->get_linea(1)->imagenes.Count(), 1);
    EXPECT_EQ(crt->get_linea(1)->imagenes.get_item(0)->imagen, 5);
    EXPECT_EQ(crt->get_linea(2)->descripcion(), "R&D 'SA'\r\n");
    EXPECT_EQ(crt->DoyDescLarga(cod, 2), "R&D 'SA'\r\n");
    EXPECT_EQ(valor(db, "select descripcion from TR600003 where linea=2 and numero=" + QString::number(cod)),
              "R&amp;D 'SA'");

    // Saved again unchanged, the stored rows stay exactly as they are but
    // the header's version, one up.
    QList<QStringList> antes;
    for (const QString &t : kTablasCrt)
        antes << contenido(db, t);
    // The version is the column before the balance flag, the last one.
    QStringList cabezal = antes[0].last().split('|');
    cabezal[cabezal.size() - 2] = "1";
    antes[0].last() = cabezal.join('|');
    crt->salvo();
    EXPECT_EQ(crt->Codigo, cod);
    for (int i = 0; i < kTablasCrt.size(); ++i)
        EXPECT_EQ(contenido(db, kTablasCrt[i]), antes[i]) << kTablasCrt[i].toStdString();

    EXPECT_EQ(crt->doy_numero(cod), "UY0001'A");
    EXPECT_EQ(crt->doy_codigo("UY0001'A", 3), cod);
    EXPECT_EQ(crt->doy_codigo("UY0001'A", 0), cod);
    EXPECT_EQ(crt->doy_empresa(cod), 3);
    EXPECT_TRUE(crt->cargo_crt("UY0001'A", 3));
    EXPECT_FALSE(crt->cargo_crt("UY0001'A", 4));
    EXPECT_FALSE(crt->existe("UY0001'A", 3, cod));
    EXPECT_TRUE(crt->existe("UY0001'A", 3, 0));
    EXPECT_FALSE(crt->cargo(cod + 1));
    EXPECT_EQ(crt->Count(), 0);
}

// The short description is escaped first and cut after, so it always fits its
// column; one that comes back from TR600003 (no long rows) is not escaped twice.
TEST_P(Crt, ShortDescriptionFitsItsColumnAndIsNeverEscapedTwice)
{
    crt->inicializo();
    crt->Numero = "A1";
    crt_lin_t *l = crt->add();
    l->linea = 1;
    l->bultos = 1;
    l->setDescripcion(QString(238, 'X') + "&&&&");
    crt->salvo();
    const QString corta = valor(db, "select descripcion from TR600003");
    EXPECT_EQ(corta, QString(238, 'X'));  // "&amp;" is not cut in two

    ejecuto(db, "delete from TR600127");
    ejecuto(db, "update TR600003 set descripcion = 'A &amp; B'");
    ASSERT_TRUE(crt->cargo(crt->Codigo));
    EXPECT_EQ(crt->get_item(0)->LineasDescripcion, QStringList{"A & B"});
    crt->salvo();
    EXPECT_EQ(valor(db, "select descripcion from TR600003"), "A &amp; B");
    EXPECT_EQ(valor(db, "select texto from TR600127"), "A & B");
}

// A failure in the middle of a save leaves every table exactly as it was, and
// the key reserved in the undone unit goes back to 0.
TEST_P(Crt, FailureAtTheSecondLineLeavesTheTablesAsTheyWereAndTheKeyAtZero)
{
    const int primero = guardo_crt("P1", 1, 1);
    ejecuto(db, "create table numeracion (ultimo integer)");
    fallo_en_linea_2(db);
    QList<QStringList> antes;
    for (const QString &t : kTablasCrt)
        antes << contenido(db, t);

    crt->inicializo();
    crt->Numero = "N1";
    for (int i = 1; i <= 3; ++i) {
        crt_lin_t *l = crt->add();
        l->linea = i;
        l->bultos = 1;
        l->setDescripcion("D");
        l->imagenes.add_img_por_ult_alta(1);
    }
    bool llamado = false;
    const QString motivo = fallo_de([&] {
        crt->salvo([&] {
            llamado = true;
            ejecuto(db, "insert into numeracion values (1)");
        });
    });
    EXPECT_FALSE(llamado);
    EXPECT_EQ(crt->Codigo, 0);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_TRUE(
        motivo.startsWith("Ocurrieron errores al intentar guardar el crt. Error: "
                          "No se pudo actualizar la informacion de la linea nro 2\r"))
        << motivo.toStdString();
    EXPECT_TRUE(motivo.contains("falla inyectada"));
    for (int i = 0; i < kTablasCrt.size(); ++i)
        EXPECT_EQ(contenido(db, kTablasCrt[i]), antes[i]) << kTablasCrt[i].toStdString();

    // An existing CRT: the failed save keeps its key and its stored rows.
    ASSERT_TRUE(crt->cargo(primero));
    crt->add()->linea = 2;
    EXPECT_FALSE(fallo_de([] { crt->salvo(); }).isEmpty());
    EXPECT_EQ(crt->Codigo, primero);
    for (int i = 0; i < kTablasCrt.size(); ++i)
        EXPECT_EQ(contenido(db, kTablasCrt[i]), antes[i]) << kTablasCrt[i].toStdString();

    // The caller's writes share the unit: a failing one undoes the CRT too.
    quito_fallo_en_linea_2(db);
    crt->inicializo();
    crt->Numero = "N2";
    crt->add()->linea = 1;
    EXPECT_THROW(crt->salvo([&] { db->exec("insert into no_existe values (1)"); }), DbError);
    EXPECT_EQ(crt->Codigo, 0);
    EXPECT_EQ(contenido(db, "TR600004"), antes[0]);
    crt->salvo([&] { db->exec("insert into numeracion values (2)"); });
    EXPECT_EQ(contenido(db, "numeracion"), QStringList{"2"});
    EXPECT_EQ(crt->Codigo, primero + 1);
}

// Two workstations saving new CRTs at once: the second one reads the same
// maximum, waits on the first one's key and takes the next.
TEST(CrtDosPuestos, TwoConnectionsSavingNewCrtsAtOnceGetTwoCodes)
{
    if (!hay_postgres())
        GTEST_SKIP() << "sin PostgreSQL";
    DialogosGrabados dialogos;
    BasePrueba base(Motor::PostgreSQL);
    DBConn *a = base.db();
    creo_tablas_manifiesto(a);
    crt_t crt_a(a);
    crt_a.Numero = "A";
    crt_a.add()->linea = 1;

    // The second station has its CRT ready and saves it while the first one's
    // save is open.
    std::atomic<bool> lista{false}, ya{false};
    std::atomic<int> codigo_b{-1};
    std::thread b([&] {
        auto c = base.otra_conexion();
        {
            crt_t crt_b(c.get());
            crt_b.Numero = "B";
            crt_b.add()->linea = 1;
            lista = true;
            while (!ya)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            try {
                crt_b.salvo();
                codigo_b = crt_b.Codigo;
            } catch (const std::exception &) {
                codigo_b = 0;
            }
        }
        c.reset();
    });
    while (!lista)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    crt_a.salvo([&] {
        ya = true;
        bool espera = false;
        for (int i = 0; i < 500 && !espera && codigo_b < 0; ++i) {
            espera = valor(a, "select count(*) from pg_locks where not granted") != "0";
            if (!espera)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(espera) << "the second station did not wait on the first one's key";
    });
    b.join();
    EXPECT_EQ(crt_a.Codigo, 1);
    EXPECT_EQ(codigo_b, 2);
    EXPECT_EQ(contenido(a, "TR600004").size(), 2);
    EXPECT_EQ(valor(a, "select count(*) from TR600003 where linea=1 and numero in (1, 2)"), "2");
}

TEST_P(Crt, DeletingRefusesACrtOnAManifestAndTakesEveryRowOfTheOthers)
{
    const int libre = guardo_crt("L", 1, 2);
    crt->get_item(0)->imagenes.add_img_por_ult_alta(3);
    crt->salvo();
    const int en_mic = guardo_crt("M", 1, 1);
    asigno(db, 100, en_mic, 1, 5);

    try {
        crt->elimino(en_mic);
        ADD_FAILURE() << "deleted a CRT on a manifest";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("No se puede eliminar el crt M porque está en un manifiesto"));
    }
    EXPECT_EQ(valor(db, "select count(*) from TR600003 where numero=" + QString::number(en_mic)), "1");

    crt->elimino(libre);
    // clang-format off
    for (const char *sql : {"select count(*) from TR600004 where codigo=%1", "select count(*) from TR600003 where numero=%1",
                            "select count(*) from TR600127 where cod_crt=%1", "select count(*) from TR600126 where codcrt=%1"})
        EXPECT_EQ(valor(db, QString(sql).arg(libre)), "0") << sql;
    // clang-format on
    EXPECT_EQ(valor(db, "select count(*) from TR600127 where cod_crt=" + QString::number(en_mic)), "1");
}

// The CRT registers the master-data columns it holds; clearing a client takes
// it out of every party column, the consignee and the party to notify included.
TEST_P(Crt, ClientReferencesAreRegisteredAndClearedFromEveryPartyColumn)
{
    QStringList columnas;
    for (const Referencia &r : referencias(Maestro::Cliente))
        if (r.tabla == "TR600004")
            columnas << r.columna.toLower();
    columnas.sort();
    EXPECT_EQ(columnas,
              QStringList({"consignatario", "destinatario", "destinatario_transito", "notificar", "remitente"}));
    bool ciudad = false, empresa_ = false;
    for (const Referencia &r : referencias(Maestro::Ciudad))
        ciudad = ciudad || (r.tabla == "TR600004" && r.columna == "destino");
    for (const Referencia &r : referencias(Maestro::Empresa))
        empresa_ = empresa_ || (r.tabla == "TR600004" && r.columna == "empresa");
    EXPECT_TRUE(ciudad);
    EXPECT_TRUE(empresa_);

    crt->inicializo();
    crt->Numero = "C";
    crt->remitente = crt->destinatario = crt->consignatario = crt->notificar = crt->destinatario_transito = 5;
    crt->destino = 8;
    crt->add()->linea = 1;
    crt->salvo();
    const int otro = guardo_crt("D", 1, 1, 6, 5);
    borro_referencias(db, Maestro::Cliente, 5, "TR600004");
    EXPECT_EQ(valor(db,
                    "select remitente || '/' || destinatario || '/' || consignatario || '/' || notificar || '/' || "
                    "destinatario_transito from TR600004 where numero='C'"),
              "0/0/0/0/0");
    EXPECT_EQ(valor(db, "select remitente || '/' || destinatario from TR600004 where codigo=" + QString::number(otro)),
              "6/0");
}
