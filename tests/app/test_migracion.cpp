/*
 * Runs the copy of an older table layout into the current tables and checks the outcome by
 * querying the database, on SQLite and on PostgreSQL. The fixture builds the old tables, then the
 * objects for the current ones; a test makes a Migracion, calls copio_tablas() and reads both the
 * rows and the per-part results it leaves in resultados(). Some tests go through
 * migro_si_corresponde() instead, which first decides whether to copy, ask or do nothing. Dialogs
 * are recorded rather than shown, so a test can give the answer beforehand and count the messages
 * afterwards. The state and city rules are tested without a database.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "app/modulo/frm_migracion.h"
#include "app/modulo/migracion.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/viejo_tablas.h"
#include "support/vuelcos_prueba.h"

namespace {

// Finds a part by its exact title, the first match winning, and gives nullptr when there is none.
// The tests dereference the result at once, so a title changed in the migration has to be changed
// here too.
const ResultadoParte *parte(const Migracion &m, const QString &titulo)
{
    for (const ResultadoParte &r : m.resultados())
        if (r.titulo == titulo)
            return &r;
    return nullptr;
}

// The old and the current tables share db, while the older reference tables go into db_dna;
// Migracion is given both connections.
class MigracionVieja : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before the connections are used.
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        // The old data must be in place before a test constructs its Migracion; the tests add no
        // old rows of their own, so the counts they expect come from these two calls.
        creo_referencias_viejas(db_dna());
        creo_tablas_viejas(db);
        objetos = std::make_unique<ObjetosDePrueba>(db, db_dna());
    }
    // After a skipped SetUp the pointer is still empty, and reset() then does nothing.
    void TearDown() override { objetos.reset(); }

    QString uno(const QString &sql) { return valor(db, sql); }
    // Makes the header save of one CRT fail.
    void falla_crt(const QString &numero, bool poner)
    {
        // A new CRT's header is written by an INSERT, a stored one's by an UPDATE.
        if (GetParam() == Motor::SQLite) {
            // An SQLite trigger takes a single event, hence two triggers, told apart by the event
            // in their name so that the same loop can drop them. RAISE(ABORT) undoes the statement
            // and hands the error to the caller.
            for (const QString hecho : {"INSERT", "UPDATE"})
                ejecuto(db, poner ? "CREATE TRIGGER falla_crt_" + hecho + " BEFORE " + hecho +
                                        " ON TR600004 WHEN NEW.numero = '" + numero +
                                        "' BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"
                                  : "DROP TRIGGER falla_crt_" + hecho);
        } else if (poner) {
            // The function body is itself a quoted SQL string, so its inner quotes are doubled:
            // ''UY0002'' here is 'UY0002' when the function runs.
            ejecuto(db, "CREATE FUNCTION falla_crt() RETURNS trigger AS 'BEGIN IF NEW.numero = ''" + numero +
                            "'' THEN RAISE EXCEPTION ''falla inyectada''; END IF; RETURN NEW; END' LANGUAGE plpgsql");
            // PostgreSQL accepts both events in one trigger, and FOR EACH ROW is what gives the
            // function its NEW record.
            ejecuto(db,
                    "CREATE TRIGGER falla_crt BEFORE INSERT OR UPDATE ON tr600004 FOR EACH ROW "
                    "EXECUTE FUNCTION falla_crt()");
        } else {
            // Only the trigger goes and the function stays. As it is created without OR REPLACE,
            // the failure can be switched on once per database.
            ejecuto(db, "DROP TRIGGER falla_crt ON tr600004");
        }
    }

    DialogosGrabados dialogos;
    std::unique_ptr<ObjetosDePrueba> objetos;
};

}  // namespace

// One clean run over all the parts. The rows are compared as text with the columns joined by "|",
// so an empty column shows as nothing between two bars, and each query with several rows needs its
// order by.
TEST_P(MigracionVieja, OlderLayoutIsCopiedThroughTheDataObjects)
{
    Migracion m(db, db_dna());
    m.copio_tablas();
    EXPECT_EQ(m.total_fallas(), 0) << m.resumen().toStdString();
    EXPECT_TRUE(dialogos.mensajes.isEmpty());

    // Clients: a document type above 0 means Uruguay; else the country named.
    EXPECT_EQ(filas(db, "select nombre, pais, tipo_doc, telefono2, ciunom from TR600001 order by nombre"),
              QStringList({"ACME SA|858|2|111|MONTEVIDEO", "PAMPA SRL|32|0||ROSARIO", "SUL LTDA|76|0||PORTO ALEGRE"}));
    EXPECT_EQ(uno("select count(*) from iclientes"), "3");
    // Owners, the driver cut to its columns, the vehicles tied to them.
    EXPECT_EQ(filas(db, "select nombre, pais, tipo_doc, nro_doc from TR600006 order by nombre"),
              QStringList({"DUENO DOS|32|3|30-1", "DUENO UNO|858|2|2101"}));
    EXPECT_EQ(filas(db, "select length(nombre), nro_doc, tipo_doc from TR600028"),
              QStringList({"240|123456789012345|1"}));
    // The codes are read back by name instead of being written as constants, because the copy
    // assigns them. The links between vehicles, owners and trailers are then checked against
    // whatever codes came out.
    const QString uno_ = uno("select codigo from TR600006 where nombre='DUENO UNO'");
    const QString dos = uno("select codigo from TR600006 where nombre='DUENO DOS'");
    const QString semi = uno("select codigo from TR600011 where matricula='SAA1000'");
    EXPECT_EQ(uno("select propietario from TR600011"), uno_);
    EXPECT_EQ(filas(db, "select propietario, acoplado, chofer, ano from TR600005"),
              QStringList({dos + "|" + semi + "|0|2001"}));
    // Companies and the numbering of the one that exists.
    const QString transur = uno("select codigo from TR600110 where nombre='TRANSUR'");
    EXPECT_EQ(uno("select tipo_doc_ext from TR600010 where codigo=" + transur), "2");
    EXPECT_EQ(filas(db, "select pais, mic, crt, formato_mic from TR600018"), QStringList({"32|7|12|UY1@00##"}));
    // A record left out on purpose is listed in no_copiados and is not a failure: total_fallas()
    // is 0 above although one numbering was not copied.
    EXPECT_EQ(parte(m, "Numeraciones")->no_copiados.size(), 1);

    // Every CRT once, also the one on no manifest and the one on two; the one
    // of an unknown company is not copied. An unknown sender keeps the
    // prefix's country (the later prefix of the list wins).
    EXPECT_EQ(filas(db, "select numero, paisorigen, paisdestino, peligrosa, transito from TR600004 order by numero"),
              QStringList({"AR0003|32|858|0|0", "UY0002|76|858|0|0", "UYAR0001|32|32|1|1"}));
    EXPECT_EQ(parte(m, "Conocimientos")->no_copiados.size(), 1);
    // TR600003.numero holds the code of the CRT in TR600004 and not its printed number, so the
    // lines are joined through codigo here and in the queries below.
    EXPECT_EQ(uno("select count(*) from TR600003 l, TR600004 c where l.numero=c.codigo and c.numero='UYAR0001'"), "2");

    // Cities: a text naming an existing city maps to it.
    EXPECT_EQ(filas(db, "select nombre, pais from TR600098 order by nombre"),
              QStringList({"BUENOS AIRES|32", "MONTEVIDEO|858", "ROSARIO|32"}));
    // The manifests store city codes, so the expected rows are built from the codes found here:
    // UYM1 goes from MONTEVIDEO to ROSARIO and ARM3 the other way.
    const QString mvd = uno("select codigo from TR600098 where nombre='MONTEVIDEO'");
    const QString ros = uno("select codigo from TR600098 where nombre='ROSARIO'");
    EXPECT_EQ(filas(db,
                    "select numero, numero_dna, estado, ciudad_partida, ciudad_destino, deposito, pais_origen "
                    "from TR600007 order by numero"),
              QStringList(
                  {"ARM3||2|" + ros + "|" + mvd + "||32", "UYM1|4711|3|" + mvd + "|" + ros + "|D10|858",
                   "UYM2||1|" + mvd + "|" + uno("select codigo from TR600098 where nombre='BUENOS AIRES'") + "||858"}));
    // The numbered manifest's CRTs numbered by position; lines allocated.
    EXPECT_EQ(filas(db,
                    "select c.numero, mc.numero_dna from TR600008 mc, TR600004 c, TR600007 m "
                    "where mc.cod_crt=c.codigo and mc.codigo=m.codigo and m.numero='UYM1' order by mc.orden"),
              QStringList({"AR0003|1", "UYAR0001|2"}));
    EXPECT_EQ(uno("select count(*) from TR600009"), "4");
    // Balances: the line taken whole by two manifests has none left.
    EXPECT_EQ(filas(db,
                    "select c.numero, l.linea, l.saldo from TR600003 l, TR600004 c where l.numero=c.codigo "
                    "order by c.numero, l.linea"),
              QStringList({"AR0003|1|0", "UY0002|1|1", "UYAR0001|1|1", "UYAR0001|2|0"}));
}

TEST_P(MigracionVieja, ProgressGoesPartByPartAndEachPartReachesItsEnd)
{
    Migracion m(db, db_dna());
    QList<AvanceMigracion> pasos;
    // The callback has to be set before copio_tablas(), which calls it while it works; the steps
    // are kept and examined afterwards.
    m.avance = [&](const AvanceMigracion &a) { pasos << a; };
    m.copio_tablas();
    QList<int> partes;
    QStringList titulos;
    for (const AvanceMigracion &a : pasos) {
        EXPECT_LE(a.barra_tabla(), 81);
        EXPECT_LE(a.barra_reg(), 100);
        // A remaining time is given only in parts 7 (Conocimientos) and 9 (Manifiestos and the
        // balances); elsewhere it stays at 0 or below.
        if (a.faltan_ms > 0) {
            EXPECT_TRUE(a.parte == 7 || a.parte == 9) << a.parte;
        }
        // A step with nothing done yet marks the start of a title. This is asked first, so a part
        // with no records, 0 of 0, counts as a start and not as an end.
        if (a.hechos == 0) {
            partes << a.parte;
            titulos << a.titulo;
        } else if (a.hechos == a.total) {
            EXPECT_EQ(a.barra_reg(), 100);
        }
    }
    // Eleven titles share nine part numbers: Empresas and Numeraciones are both part 6,
    // Manifiestos and the balances both part 9.
    EXPECT_EQ(partes, QList<int>({1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 9}));
    EXPECT_EQ(titulos,
              QStringList({"Clientes", "Propietarios", "Choferes", "Semis y Acoplados", "Camiones", "Empresas",
                           "Numeraciones", "Conocimientos", "Ciudades", "Manifiestos", "Actualizando Saldos..."}));
    EXPECT_EQ(pasos.last().barra_tabla(), 81);
    AvanceMigracion a;
    // 3723000 ms are 3723 s: 3600 for one hour, 120 for two minutes and 3 seconds left.
    a.faltan_ms = 3723000;
    EXPECT_EQ(a.texto_faltan(), "Faltan 01:02:03");
}

TEST_P(MigracionVieja, FailedRecordIsReportedAndTheSecondRunCopiesOnlyWhatIsMissing)
{
    // Without the old drivers' table that part must report sin_tabla and the other parts must
    // still run.
    ejecuto(db, "drop table TR000028");
    falla_crt("UY0002", true);
    {
        Migracion m(db, db_dna());
        m.copio_tablas();
        EXPECT_TRUE(parte(m, "Choferes")->sin_tabla);
        EXPECT_TRUE(m.resumen().contains("Choferes: no hay datos anteriores"));
        const ResultadoParte *c = parte(m, "Conocimientos");
        // ASSERT and not EXPECT, because the next line reads fallas[0].
        ASSERT_EQ(c->fallas.size(), 1) << m.resumen().toStdString();
        EXPECT_TRUE(c->fallas[0].startsWith("UY0002 (TRANSUR): ")) << c->fallas[0].toStdString();
        // Three CRTs can be copied; with UY0002 failing, the other two still go through.
        EXPECT_EQ(c->copiados, 2);
        EXPECT_EQ(m.total_fallas(), 1);
        EXPECT_TRUE(dialogos.mensajes.isEmpty());
    }
    EXPECT_EQ(uno("select count(*) from TR600004 where numero='UY0002'"), "0");
    // The failed CRT must leave nothing behind: a line whose code has no header would show up in
    // this count.
    EXPECT_EQ(
        uno("select count(*) from TR600003 l where not exists (select 1 from TR600004 c where c.codigo=l.numero)"),
        "0");
    EXPECT_EQ(uno("select count(*) from TR600007"), "3");

    // The cause of the failure is removed and a new Migracion starts with its own results, so the
    // counts below belong to the second run alone.
    falla_crt("UY0002", false);
    Migracion m(db, db_dna());
    m.copio_tablas();
    EXPECT_EQ(m.total_fallas(), 0) << m.resumen().toStdString();
    EXPECT_EQ(parte(m, "Conocimientos")->copiados, 1);
    // Choferes is missing from this list because its old table was dropped above.
    for (const char *t : {"Clientes", "Propietarios", "Semis y Acoplados", "Camiones", "Empresas", "Numeraciones",
                          "Ciudades", "Manifiestos"})
        EXPECT_EQ(parte(m, t)->copiados, 0) << t;
    // The same totals as after one clean run, so the second run repeated no record.
    EXPECT_EQ(uno("select count(*) from TR600004"), "3");
    EXPECT_EQ(uno("select count(*) from TR600001"), "3");
    EXPECT_EQ(uno("select count(*) from TR600007"), "3");
    EXPECT_EQ(uno("select count(*) from TR600098"), "3");
}

TEST_P(MigracionVieja, NewDatabaseMigratesInTheWindowAndAnOlderOneIsAskedOnce)
{
    // A new database: the window runs the copy and closes, the summary is shown.
    EXPECT_EQ(decido_migracion(db, true), DecisionMigracion::Migrar);
    // Asked twice in a row with different flags, each answer still follows its flag: deciding
    // records nothing. Only after migro_si_corresponde() do both flags give Ninguna.
    EXPECT_EQ(decido_migracion(db, false), DecisionMigracion::Ofrecer);
    migro_si_corresponde(db, db_dna(), true);
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_EQ(dialogos.mensajes[0].tipo, TipoMensaje::Informacion);
    EXPECT_TRUE(dialogos.ultimo().startsWith("Migracion de datos finalizada.\rClientes: 3 copiados"))
        << dialogos.ultimo().toStdString();
    EXPECT_EQ(uno("select count(*) from TR600007"), "3");
    EXPECT_TRUE(migracion_registrada(db));
    EXPECT_EQ(decido_migracion(db, false), DecisionMigracion::Ninguna);
    EXPECT_EQ(decido_migracion(db, true), DecisionMigracion::Ninguna);
}

TEST_P(MigracionVieja, DeclinedOfferIsRecordedAndNotRepeated)
{
    // The answer waiting for the one question is no. Nothing is copied, and the second call adds
    // no message, so the refusal itself was recorded.
    dialogos.respuestas = {false};
    migro_si_corresponde(db, db_dna(), false);
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes[0].pregunta);
    EXPECT_EQ(uno("select count(*) from TR600001"), "0");
    migro_si_corresponde(db, db_dna(), false);
    EXPECT_EQ(dialogos.mensajes.size(), 1);
}

TEST(MigracionReglas, OlderStatesAndCityTexts)
{
    // Pairs of old state and new state: 3 becomes 1 and 4 becomes 3, while the others keep their
    // number.
    const int estados[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 5}};
    for (const auto &e : estados)
        EXPECT_EQ(Migracion::convierto_estado_viejo(e[0]), e[1]) << e[0];
    const struct {
        const char *texto, *pais, *ciudad;
    } casos[] = {
        {"MONTEVIDEO - URUGUAY", "URUGUAY", "MONTEVIDEO"},
        {"Montevideo", "URUGUAY", "MONTEVIDEO"},
        {"Rivera-uruguay URUGUAY", "URUGUAY", "RIVERA"},  // the name found (exact case), then removed in any case
        {"SANTA-ROSA", "URUGUAY", "SANTA-ROSA"},          // no country name: the dash stays
        {" - URUGUAY", "URUGUAY", ""},
    };
    // The result is in upper case whether or not the text names the country, as with "Montevideo".
    for (const auto &c : casos)
        EXPECT_EQ(Migracion::limpio_ciudad(c.texto, c.pais), c.ciudad) << c.texto;
}

// The TEST_P cases run only once the suite is instantiated with its engines; the plain TEST above
// does not depend on this.
EN_AMBOS_MOTORES(MigracionVieja);
