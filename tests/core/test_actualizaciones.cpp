#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <barrier>
#include <functional>
#include <mutex>
#include <thread>

#include "app/modulo/tt.h"
#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/catalogo_esquema.h"
#include "documents/crt_descripciones.h"
#include "documents/mic_tablas.h"
#include "masterdata/descripciones_maestras.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"

namespace {

const QString kDatos = QStringLiteral(DOVEZIRUV_SOURCE_DIR "/tests/data/actualizaciones/");
// The chain's last step.
constexpr int kUltimo = Actualizador::kUltimoPaso;

QString leo_archivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no se pudo leer " << ruta.toStdString();
    return QString::fromUtf8(f.readAll());
}

// ---- Schema dump: a table's columns in order and its own indexes, lower case ----

QString tipo_pg(const QString &tipo, const QString &largo)
{
    if (tipo == "character varying")
        return "varchar(" + largo + ")";
    return tipo;
}

QStringList vuelco_tabla(DBConn *db, const QString &tabla)
{
    if (!db->tableExists(tabla))
        return {};
    QStringList l{tabla.toLower()}, indices;
    for (const ColumnaLeida &c : columnas_leidas(db, tabla))
        l << "  " + c.nombre.toLower() + " " +
                 (db->isPostgres() ? tipo_pg(c.tipo, QString::number(c.largo)) : c.tipo.toLower()) +
                 (c.no_nula ? " not null" : "");
    for (const IndiceLeido &i : indices_leidos(db, tabla))
        indices << QString(i.unico ? "  unique index " : "  index ") + i.nombre.toLower() + " (" +
                       i.columnas.toLower() + ")";
    indices.sort();
    return l + indices;
}

// The expected schema after the last step (tests/data/actualizaciones/esquema_80.txt):
// a table's name starts a section, its lines follow indented. "+" in front of a
// table marks one the steps create; in front of a line, a column or index the
// steps add. " | sqlite: x" gives the form SQLite keeps (it does not change a
// declared length, and enforces none).
struct LineaEsperada {
    QString texto;
    QString texto_sqlite;
    bool del_paso = false;
};
struct TablaEsperada {
    QString nombre;
    bool creada_por_pasos = false;
    QList<LineaEsperada> lineas;
};

QList<TablaEsperada> esquema_esperado()
{
    QList<TablaEsperada> tablas;
    for (const QString &l : leo_archivo(kDatos + "esquema_80.txt").split('\n')) {
        if (l.trimmed().isEmpty() || l.startsWith('#'))
            continue;
        if (!l.startsWith(' ') && !l.startsWith("+ ")) {
            TablaEsperada t;
            t.creada_por_pasos = l.startsWith('+');
            t.nombre = l.mid(t.creada_por_pasos ? 1 : 0).trimmed();
            tablas << t;
            continue;
        }
        LineaEsperada e;
        e.del_paso = l.startsWith('+');
        const QString cuerpo = "  " + l.mid(2).trimmed();
        const qsizetype s = cuerpo.indexOf(" | sqlite: ");
        e.texto = s < 0 ? cuerpo : cuerpo.left(s);
        e.texto_sqlite = s < 0 ? e.texto : "  " + cuerpo.mid(s + 11).trimmed();
        tablas.last().lineas << e;
    }
    return tablas;
}

QStringList esperado_de(const TablaEsperada &t, bool sqlite)
{
    QStringList l{t.nombre};
    for (const LineaEsperada &e : t.lineas)
        l << (sqlite ? e.texto_sqlite : e.texto);
    return l;
}

// ---- A run of the chain on given connections ----

struct Cadena {
    explicit Cadena(DBConn *mic, DBConn *dna = nullptr)
        : act(mic),
          act1(mic),
          exec(mic),
          cons_dna(dna ? std::make_unique<TVlxQuery>(dna) : nullptr),
          a(act, act1, exec, cons_dna.get(), ult_act)
    {}
    TVlxQuery act, act1, exec;
    std::unique_ptr<TVlxQuery> cons_dna;
    int ult_act = 0;
    Actualizador a;
};

// Records the steps that ran (from any thread) while alive.
class PasosCorridos {
public:
    PasosCorridos()
    {
        instalo_medidor_pasos([this](int nro, qint64) {
            std::lock_guard<std::mutex> g(m_);
            pasos_ << nro;
        });
    }
    ~PasosCorridos() { instalo_medidor_pasos({}); }
    QList<int> pasos() const
    {
        std::lock_guard<std::mutex> g(m_);
        return pasos_;
    }

private:
    mutable std::mutex m_;
    QList<int> pasos_;
};

QList<int> rango(int desde, int hasta)
{
    QList<int> l;
    for (int i = desde; i <= hasta; ++i)
        l << i;
    return l;
}

int version(DBConn *db) { return valor(db, "select carv_0 from config01").toInt(); }

const QStringList kLeyendas = {
    "CRT|1|Primer original para el remitente. Unico válido para retirar las mercancías",
    "CRT|2|Segundo original para acompañar las mercancías. No válido para Zezezi",
    "CRT|3|Tercer Original para el porteador",
    "MIC|1|1a Vía - Alfådenga de Partida / Original - Zezezi de Partida",
    "MIC|2|2a Vía - Alfådenga de Saída / Duplicado - Zezezi de Salida",
    "MIC|3|3a Via Alfadenga /Triplicado",
    "MIC|4|4a Vía - Alfådenga de Destino / Cuatriplicado - Zezezi de Destino",
    "MIC|5|5a Vía - Transportador / Quintuplicado - Porteador",
};

QStringList leyendas(DBConn *db)
{
    return filas(db, "select leytip, leynro, leydes from Tr000036 order by leytip, leynro");
}

class Actualizaciones : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        base_dna = std::make_unique<BasePrueba>(GetParam());
        db = base->db();
        dna = base_dna->db();
        // The steps read the columns they add from the tables' descriptions,
        // registered at start-up: master data's, the CRT's and the manifest's.
        registro_descripciones_maestras();
        for (const DescripcionTabla *d : {&tabla_crt(), &tabla_crt_lineas(), &tabla_crt_imagenes(),
                                          &tablas_mic::cabezal(), &tablas_mic::precintos()})
            registro_descripcion(*d);
    }
    // A start registers the upper subsystems' step bodies, which work on the
    // global objects it made, and their tables' descriptions; those go with
    // the test's databases.
    void TearDown() override
    {
        olvido_pasos_registrados();
        olvido_descripciones();
    }
    // The operational database at version 29, and the reference one with its box list.
    void cargo_version_29()
    {
        cargo_script_sql(db, leo_archivo(kDatos + "version_29.sql"));
        cargo_script_sql(dna, leo_archivo(kDatos + "dna_impte008.sql"));
    }
    bool sqlite() const { return GetParam() == Motor::SQLite; }

    DialogosGrabados dialogos;
    std::unique_ptr<BasePrueba> base, base_dna;
    DBConn *db = nullptr;
    DBConn *dna = nullptr;
};

EN_AMBOS_MOTORES(Actualizaciones);

}  // namespace

// A new database built as start-up builds it: the seed scripts, every global
// object, then the chain. Tables of other classes may or may not exist yet;
// where they do, the steps' columns and indexes must be on them.
TEST_P(Actualizaciones, NewDatabaseReachesTheLastStepWithEveryTableColumnAndIndexOfTheSteps)
{
    cargo_carpeta_sql(db, QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/mic"));
    cargo_carpeta_sql(dna, QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/dna"));
    dbMic = db;
    dbDNA = dna;
    Tt modulo;
    t = &modulo;
    PasosCorridos corridos;
    modulo.inicializo_objetos(db, dna);
    EXPECT_FALSE(modulo.terminar);
    EXPECT_EQ(modulo.error_inicio, QString());
    EXPECT_EQ(corridos.pasos(), rango(16, kUltimo));
    EXPECT_EQ(version(db), kUltimo);
    EXPECT_EQ(modulo.ult_act, kUltimo);

    for (const TablaEsperada &e : esquema_esperado()) {
        const QStringList real = vuelco_tabla(db, e.nombre);
        if (e.creada_por_pasos) {
            // A class may index a table of the steps once the steps' columns are there.
            QStringList esperado = esperado_de(e, sqlite());
            if (e.nombre == "tr600126")
                esperado << "  index tr600126x01 (codcrt,linea)";
            EXPECT_EQ(real, esperado);
            continue;
        }
        if (real.isEmpty())
            continue;  // a table of a class that is not part of this build
        for (const LineaEsperada &l : e.lineas) {
            if (!l.del_paso)
                continue;
            const QString buscado = sqlite() ? l.texto_sqlite : l.texto;
            if (sqlite() && l.texto_sqlite != l.texto) {
                // The declared length is the creating class's; the column is there.
                const QString columna = buscado.trimmed().section(' ', 0, 0) + " ";
                EXPECT_TRUE(std::any_of(real.begin(), real.end(),
                                        [&](const QString &r) { return r.trimmed().startsWith(columna); }))
                    << e.nombre.toStdString() << ": " << columna.toStdString();
            } else if (buscado.contains("tr600001fx02")) {
                // The clients' key column keeps the unique index its class creates, alone.
                EXPECT_FALSE(real.contains(buscado));
                EXPECT_TRUE(real.contains("  unique index tr600001px (codigo)"));
            } else {
                EXPECT_TRUE(real.contains(buscado)) << e.nombre.toStdString() << ": " << buscado.toStdString();
            }
        }
    }
    EXPECT_EQ(leyendas(db), kLeyendas);
    EXPECT_EQ(valor(db, "select verifico_clienteDuplicado from config01"), "1");

    // The second start runs nothing and adds nothing: no ALTER (not even a
    // failing one), no index.
    QStringList ddl;
    observo_sql([&](const DBConn *, const QString &sql) {
        if (sql.startsWith("alter", Qt::CaseInsensitive) || sql.startsWith("create", Qt::CaseInsensitive) ||
            sql.startsWith("drop", Qt::CaseInsensitive))
            ddl << sql;
    });
    modulo.inicializo_objetos(db, dna);
    observo_sql({});
    EXPECT_EQ(ddl, QStringList()) << ddl.join("\n").toStdString();
    EXPECT_EQ(corridos.pasos(), rango(16, kUltimo));
    EXPECT_EQ(leyendas(db), kLeyendas);
    EXPECT_EQ(version(db), kUltimo);
    t = nullptr;
    dbMic = dbDNA = nullptr;
    cons_mic = cons_dna = cons_mic2 = cons_mic3 = cons_mic4 = nullptr;
}

// A start on a database at the last version takes its schema as complete: its
// objects probe no table or column of it. One below the last version is probed
// and completed, a late column missing from a master table included.
TEST_P(Actualizaciones, AStartAtTheLastVersionProbesNothingAndOneBelowItCompletesTheTables)
{
    cargo_carpeta_sql(db, QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/mic"));
    cargo_carpeta_sql(dna, QStringLiteral(DOVEZIRUV_SOURCE_DIR "/data/dna"));
    dbMic = db;
    dbDNA = dna;
    auto arranco = [&] {
        Tt modulo;
        t = &modulo;
        modulo.inicializo_objetos(db, dna);
        EXPECT_EQ(modulo.error_inicio, QString());
        EXPECT_EQ(modulo.ult_act, Actualizador::kUltimoPaso);
        t = nullptr;
    };
    arranco();

    const QRegularExpression sonda(R"(^select (?:\w+|\*) from \w+ where \w+ ?= ?(?:0|'')$)",
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList sondas, bloqueos;
    observo_sql([&](const DBConn *c, const QString &sql) {
        if (c == db && sonda.match(sql.simplified()).hasMatch())
            sondas << sql.simplified();
        // Nor does it wait for the other workstations: it has nothing to create.
        if (c == db && (sql.contains("pg_advisory_lock") || sql.startsWith("BEGIN IMMEDIATE", Qt::CaseInsensitive)))
            bloqueos << sql.simplified();
    });
    arranco();
    observo_sql({});
    EXPECT_EQ(sondas, QStringList());
    EXPECT_EQ(bloqueos, QStringList());

    // A table the catalogue does not show is still made, with its indexes.
    db->exec("drop table carga037");
    arranco();
    EXPECT_FALSE(columnas_leidas(db, "carga037").isEmpty());

    auto tiene_columna = [&](const QString &tabla, const QString &columna) {
        for (const ColumnaLeida &c : columnas_leidas(db, tabla))
            if (c.nombre.compare(columna, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    db->exec("alter table TR600005 drop column nro_seguro");
    db->exec("update config01 set carv_0=" + QString::number(Actualizador::kUltimoPaso - 1));
    arranco();
    EXPECT_TRUE(tiene_columna("TR600005", "nro_seguro"));
    EXPECT_EQ(version(db), Actualizador::kUltimoPaso);
    dbMic = dbDNA = nullptr;
    cons_mic = cons_dna = cons_mic2 = cons_mic3 = cons_mic4 = nullptr;
}

TEST_P(Actualizaciones, DatabaseAt29RunsSteps30ToTheLastAndGetsTheExpectedSchemaAndValues)
{
    cargo_version_29();
    agrego_campos_clientes(db);
    PasosCorridos corridos;
    {
        Cadena c(db, dna);
        c.a.ejecuto_pendientes();
        EXPECT_EQ(c.ult_act, kUltimo);
    }
    EXPECT_EQ(corridos.pasos(), rango(30, kUltimo));
    EXPECT_EQ(version(db), kUltimo);

    for (const TablaEsperada &e : esquema_esperado())
        EXPECT_EQ(vuelco_tabla(db, e.nombre), esperado_de(e, sqlite()));

    EXPECT_EQ(leyendas(db), kLeyendas);
    EXPECT_EQ(filas(db, "select valor, valorDeclarado from TR600003 order by linea"),
              QStringList({"10.5|10.5", "20|20"}));
    EXPECT_EQ(filas(db, "select monedaFlete, monedaSeguro from TR600004"), QStringList{"840|840"});
    EXPECT_EQ(filas(db, "select lastre from TR600007 order by codigo"), QStringList({"1", "1"}));
    EXPECT_EQ(filas(db, "select facturacion from TR600110"), QStringList{"1"});
    EXPECT_EQ(filas(db, "select aduana from TR600117"), QStringList{"0"});
    EXPECT_EQ(filas(db, "select verifico_clienteDuplicado from config01"), QStringList{"1"});
    // Step 66 works on the reference database: only box 11 of document 2 has several lines.
    EXPECT_EQ(filas(dna,
                    "select documento, codigo_campo, tieneVariasLineas from IMPTE008 order by documento, codigo_campo"),
              QStringList({"1|11|0", "2|11|1", "2|12|0"}));
    if (!sqlite()) {
        // The widened columns take their new length.
        ejecuto(db, "insert into IMPTE006 (tipo) values ('" + QString(240, 'x') + "')");
        ejecuto(db, "insert into TR600118 (codigo, nombre) values (-1, '" + QString(250, 'n') + "')");
    }

    // The next start runs nothing.
    Cadena otra(db, dna);
    otra.a.ejecuto_pendientes();
    EXPECT_EQ(corridos.pasos(), rango(30, kUltimo));
    EXPECT_EQ(leyendas(db), kLeyendas);
}

// A start that read the last version before making its objects runs only
// what is left: a registered body that never ran here, under the lock; once
// it has, nothing, with no lock taken and nothing written.
TEST_P(Actualizaciones, AStartThatReadTheLastVersionRunsOnlyTheBodiesLeftAndThenLocksNothing)
{
    cargo_script_sql(db, leo_archivo(kDatos + "version_29.sql"));
    ejecuto(db, "update config01 set carv_0 = " + QString::number(kUltimo));
    static int veces;
    veces = 0;
    registro_paso(40, [](Actualizador &) { ++veces; });
    QStringList sentencias;
    observo_sql([&](const DBConn *c, const QString &sql) {
        if (c == db)
            sentencias << sql.simplified();
    });
    for (const bool queda : {true, false}) {
        SCOPED_TRACE(queda ? "a body left" : "nothing left");
        sentencias.clear();
        Cadena c(db);
        EXPECT_EQ(c.a.ejecuto_pendientes(kUltimo), queda);
        EXPECT_EQ(c.ult_act, kUltimo);
        EXPECT_EQ(veces, 1);
        if (!queda) {
            EXPECT_EQ(sentencias, QStringList{"select nro from pasos_ejecutados"});
        }
    }
    observo_sql({});
    EXPECT_EQ(version(db), kUltimo);
}

// What the version read gives, and which steps one start runs from it.
TEST_P(Actualizaciones, StoredVersionDecidesWhichStepsRun)
{
    struct Caso {
        const char *nombre;
        QStringList preparo;
        QList<int> pasos;
        int version_final;
    };
    const QList<Caso> casos = {
        {"version 10 reads as 15", {"update config01 set carv_0 = 10"}, rango(16, kUltimo), kUltimo},
        {"the last version runs none", {"update config01 set carv_0 = " + QString::number(kUltimo)}, {}, kUltimo},
        {"version 95 runs none", {"update config01 set carv_0 = 95"}, {}, 95},
        // A manifest table made by this build already has the two columns of step 73.
        {"step 73 on columns that exist",
         {"update config01 set carv_0 = 72", "alter table TR600007 add segundoChofer integer",
          "alter table TR600007 add cantidadPasajeros integer"},
         rango(73, kUltimo),
         kUltimo},
        {"config01 without its row gets it", {"delete from config01"}, rango(16, kUltimo), kUltimo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        BasePrueba b(GetParam());
        DBConn *bd = b.db();
        cargo_script_sql(bd, leo_archivo(kDatos + "version_29.sql"));
        for (const QString &s : c.preparo)
            ejecuto(bd, s);
        PasosCorridos corridos;
        Cadena cadena(bd);
        EXPECT_NO_THROW(cadena.a.ejecuto_pendientes());
        EXPECT_EQ(corridos.pasos(), c.pasos);
        EXPECT_EQ(filas(bd, "select carv_0 from config01"), QStringList{QString::number(c.version_final)});
        EXPECT_EQ(cadena.ult_act, c.version_final);
        // A second start runs nothing more.
        Cadena segunda(bd);
        segunda.a.ejecuto_pendientes();
        EXPECT_EQ(corridos.pasos(), c.pasos);
    }
}

// Step 61 adds a column and then updates config01; the update fails. Nothing
// of step 61 stays, the version stays at 60 (the steps before are kept), and
// the next start runs step 61 from its beginning.
TEST_P(Actualizaciones, StepFailingHalfWayLeavesNothingOfItselfAndTheVersionWhereItWas)
{
    cargo_version_29();
    ejecuto(db, "update config01 set carv_0 = 59");
    // Refuses every update of config01 that is not a version write.
    if (sqlite()) {
        ejecuto(db,
                "create trigger tr_bloqueo before update on config01 when new.carv_0 = old.carv_0 "
                "begin select raise(abort, 'bloqueado'); end");
    } else {
        ejecuto(db,
                "create function bloqueo_config() returns trigger language plpgsql as $$ begin "
                "if new.carv_0 = old.carv_0 then raise exception 'bloqueado'; end if; return new; end $$");
        ejecuto(db,
                "create trigger tr_bloqueo before update on config01 for each row execute function bloqueo_config()");
    }
    PasosCorridos corridos;
    {
        Cadena c(db, dna);
        EXPECT_THROW(c.a.ejecuto_pendientes(), DbError);
        EXPECT_EQ(c.ult_act, 60);
    }
    EXPECT_EQ(corridos.pasos(), QList<int>{60});
    // Seen from another connection: step 60 is kept, step 61 left nothing.
    auto otra = base->otra_conexion();
    EXPECT_EQ(version(otra.get()), 60);
    EXPECT_EQ(vuelco_tabla(otra.get(), "TR600005"),
              QStringList({"tr600005", "  codigo integer", "  nombre varchar(50)", "  nro_seguro varchar(50)",
                           "  vencimiento_seguro varchar(8)"}));
    QStringList config01 = vuelco_tabla(otra.get(), "config01");
    EXPECT_FALSE(config01.join('\n').contains("verifico_clienteduplicado")) << config01.join('\n').toStdString();

    ejecuto(db, "drop trigger tr_bloqueo" + QString(sqlite() ? "" : " on config01"));
    Cadena c(db, dna);
    c.a.ejecuto_pendientes();
    EXPECT_EQ(corridos.pasos(), QList<int>{60} + rango(61, kUltimo));
    EXPECT_EQ(version(db), kUltimo);
    EXPECT_EQ(valor(db, "select verifico_clienteDuplicado from config01"), "1");
}

// Two workstations starting at the same moment: one runs the steps, the other
// waits for it and finds nothing left to do.
TEST_P(Actualizaciones, TwoWorkstationsStartingTogetherRunEachStepOnce)
{
    cargo_version_29();
    PasosCorridos corridos;
    std::barrier salida(2);
    QStringList errores;
    std::mutex m;
    auto estacion = [&] {
        try {
            auto propia = base->otra_conexion();
            Cadena c(propia.get());
            salida.arrive_and_wait();
            c.a.ejecuto_pendientes();
        } catch (const std::exception &e) {
            std::lock_guard<std::mutex> g(m);
            errores << QString::fromUtf8(e.what());
        }
    };
    std::thread a(estacion), b(estacion);
    a.join();
    b.join();
    EXPECT_EQ(errores, QStringList());
    QList<int> pasos = corridos.pasos();
    std::sort(pasos.begin(), pasos.end());
    EXPECT_EQ(pasos, rango(30, kUltimo));
    EXPECT_EQ(version(db), kUltimo);
    EXPECT_EQ(leyendas(db), kLeyendas);
}

// Rerunning single steps after the chain: step 65 sets the currencies again,
// step 75 keeps every own office's name, step 51 adds no second set of legends,
// step 77 does not narrow a wider column.
TEST_P(Actualizaciones, RerunStepsKeepTheirDataAndTheVersion)
{
    cargo_version_29();
    Cadena c(db, dna);
    c.a.ejecuto_pendientes();
    ejecuto(db, "update TR600004 set monedaFlete = 858, monedaSeguro = 0 where 1 = 1");
    ejecuto(db, "insert into TR600118 (codigo, nombre, pais) values (-1, 'PUERTO SECO RIVERA', 858)");

    // Widening never narrows: a column already wider than step 77's 240 stays.
    if (!sqlite())
        ejecuto(db, "alter table IMPTE006 alter column tipo type varchar(300)");

    for (int paso : {65, 75, 51, 77})
        c.a.ejecutarActualizacion(paso, false);
    if (!sqlite()) {
        EXPECT_TRUE(vuelco_tabla(db, "IMPTE006").contains("  tipo varchar(300)"));
    }
    EXPECT_EQ(filas(db, "select monedaFlete, monedaSeguro from TR600004"), QStringList{"840|840"});
    EXPECT_EQ(filas(db, "select codigo, nombre, nombreAux, pais from TR600118"),
              QStringList{"-1|PUERTO SECO RIVERA|PUERTO SECO RIVERA|858"});
    EXPECT_EQ(leyendas(db), kLeyendas);
    EXPECT_EQ(version(db), kUltimo);
    EXPECT_EQ(c.ult_act, kUltimo);
}

// Step 63 and the CRT's construction agree: where the column came first (a
// CRT object built it), the step still fills the missing creation dates from
// the issue dates, and leaves the ones already set.
TEST_P(Actualizaciones, Step63FillsMissingCreationDatesWhereTheColumnExists)
{
    ejecuto(db, "create table TR600004 (codigo integer, fechaemision varchar(8), fecha_creado varchar(8))");
    ejecuto(db, "insert into TR600004 values (1, '20240105', null)");
    ejecuto(db, "insert into TR600004 values (2, '20240106', '20231231')");
    Cadena c(db, dna);
    c.a.ejecutarActualizacion(63, false);
    EXPECT_EQ(filas(db, "select codigo, fecha_creado from TR600004 order by codigo"),
              QStringList({"1|20240105", "2|20231231"}));
}

// The main window's rerun action, through the recorded dialogs.
TEST_P(Actualizaciones, RerunActionAsksOnlyAbove16OrAboveTheVersionAndNeverWritesIt)
{
    struct Caso {
        int version;
        QStringList ingreso;  // empty: the input box is cancelled
        QList<bool> respuestas;
        // clang-format off
        QString pregunta;     // the question asked ("" = none)
        // clang-format on
        QList<int> corridos;
        bool informa;
    };
    const QString fin = "Proceso finalizado. Cierre y abra nuevamente la aplicacion.";
    const QList<Caso> casos = {
        {80, {"5"}, {}, "", {}, false},
        {79, {"10"}, {}, "", {}, false},
        {15, {"16"}, {true}, "Esta seguro que desea ejecutar la actualizacion 16?", {16}, true},
        {80, {"16"}, {}, "", {}, false},
        {80, {"50"}, {true}, "Esta seguro que desea ejecutar la actualizacion 50?", {50}, true},
        {80, {"50"}, {false}, "Esta seguro que desea ejecutar la actualizacion 50?", {}, false},
        {80, {"99"}, {true}, "Esta seguro que desea ejecutar la actualizacion 99?", {99}, true},
        {80, {}, {}, "", {}, false},
    };
    cargo_version_29();
    Tt modulo;
    modulo.cons_act = std::make_unique<TVlxQuery>(db);
    modulo.cons_act1 = std::make_unique<TVlxQuery>(db);
    modulo.cons_act_exec = std::make_unique<TVlxQuery>(db);
    TVlxQuery consulta_dna(dna);
    t = &modulo;
    cons_dna = &consulta_dna;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ingreso.value(0, "(cancelado)").toStdString() + " con version " + std::to_string(c.version));
        ejecuto(db, "update config01 set carv_0 = " + QString::number(c.version));
        modulo.ult_act = c.version;
        DialogosGrabados dlg;
        dlg.textos_a_ingresar = c.ingreso;
        dlg.respuestas = c.respuestas;
        PasosCorridos corridos;
        ejecuto_actualizacion_pedida();
        EXPECT_EQ(dlg.preguntas_texto, QStringList{""});
        QStringList esperados;
        if (!c.pregunta.isEmpty())
            esperados << c.pregunta;
        if (c.informa)
            esperados << fin;
        EXPECT_EQ(dlg.textos(), esperados);
        if (!c.pregunta.isEmpty() && !dlg.mensajes.isEmpty()) {
            EXPECT_EQ(dlg.mensajes[0].tipo, TipoMensaje::Advertencia);
            EXPECT_TRUE(dlg.mensajes[0].pregunta);
        }
        if (c.informa) {
            EXPECT_EQ(dlg.mensajes.last().tipo, TipoMensaje::Informacion);
        }
        EXPECT_EQ(corridos.pasos(), c.corridos);
        EXPECT_EQ(version(db), c.version);
        EXPECT_EQ(modulo.ult_act, c.version);
    }
    // Text that is no number is refused with a message, before anything is asked or run.
    for (const QString &ingreso : {QString("abc"), QString(""), QString("5x")}) {
        SCOPED_TRACE(ingreso.toStdString());
        DialogosGrabados dlg;
        dlg.textos_a_ingresar = {ingreso};
        PasosCorridos corridos;
        ejecuto_actualizacion_pedida();
        EXPECT_EQ(dlg.textos(), QStringList{"\"" + ingreso + "\" no es un numero de actualizacion valido"});
        ASSERT_EQ(dlg.mensajes.size(), 1);
        EXPECT_EQ(dlg.mensajes[0].tipo, TipoMensaje::Error);
        EXPECT_TRUE(corridos.pasos().isEmpty());
    }
    // Step 50 really ran: its table is there, while the version stayed at 80.
    EXPECT_TRUE(db->tableExists("IMPTE009"));
    t = nullptr;
    cons_dna = nullptr;
}

// A guarded failure inside a transaction undoes only itself, also when it is
// the transaction's first statement and after earlier failures (the ODBC
// driver of PostgreSQL once took the whole transaction with it then).
TEST_P(Actualizaciones, GuardedFailureInsideATransactionUndoesOnlyItself)
{
    ejecuto(db, "create table tt1 (a integer)");
    TVlxQuery q(db);
    const QList<std::function<bool()>> fallidas = {
        [&] { return q.verificar_campo("a", "tt1", ftInteger, 0); },
        [&] { return Actualizador::intento(q, {"alter table tt1 add a integer"}); },
        [&] {
            return Actualizador::intento_unidad(q, {{"insert into tt1 values (7)"}, {"alter table tt1 add a integer"}});
        },
    };
    for (int i = 0; i < fallidas.size(); ++i) {
        SCOPED_TRACE(i);
        for (bool escritura_previa : {false, true}) {
            ejecuto(db, "delete from tt1 where 1 = 1");
            {
                DBConn::Transaction tx(*db);
                if (escritura_previa)
                    ejecuto(db, "insert into tt1 values (1)");
                EXPECT_FALSE(fallidas[i]());
                EXPECT_FALSE(fallidas[i]());
                ejecuto(db, "insert into tt1 values (2)");
                tx.commit();
            }
            EXPECT_EQ(filas(db, "select a from tt1 order by a"),
                      escritura_previa ? QStringList({"1", "2"}) : QStringList{"2"});
        }
    }
}

// With the chain's catalogue read, a guarded statement that could only fail
// (its column, table or index is there) and a probe that could only succeed
// are not sent, and answer as they would have; what a statement drops or
// renames, what a rolled-back unit may undo, and names it never read are not
// taken as there.
TEST_P(Actualizaciones, CatalogueSkipsOnlyTheGuardedStatementsItKnowsTheAnswerOf)
{
    ejecuto(db, "create table tc1 (a integer, k integer)");
    ejecuto(db, "create index tc1x on tc1 (a)");
    if (!sqlite())
        ejecuto(db, "create table \"Mixta\" (x integer)");
    TVlxQuery q(db);
    QStringList enviadas;
    observo_sql([&](const DBConn *, const QString &sql) {
        if (!sql.contains("SAVEPOINT") && sql != "select 1")
            enviadas << sql.simplified();
    });
    CatalogoEsquema catalogo(*db, db->transactionDepth());
    catalogo.leo();
    auto intento = [&](const QString &sql) { return Actualizador::intento(q, {sql}); };
    struct Caso {
        QString sql;
        bool resultado, enviada;
    };
    const QList<Caso> casos = {
        {"alter table tc1 add a integer", false, false}, {"ALTER TABLE TC1 ADD A integer;", false, false},
        {"create table tc1 (b integer)", false, false},  {"create unique index tc1x on tc1 (k)", false, false},
        {"select a from tc1 where 1=0", true, false},    {"select k from tc1 where a=0", true, false},
        {"select zz from tc1 where 1=0", false, true},   {"alter table tc1 add b integer", true, true},
        {"alter table tc1 add b integer", false, false},  // added just now, outside any unit
        {"create table tc2 (a integer)", true, true},    {"create table tc2 (a integer)", false, false},
        {"alter table tc2 add a integer", false, true},  // columns of a table it created: not known
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        enviadas.clear();
        EXPECT_EQ(intento(c.sql), c.resultado);
        EXPECT_EQ(enviadas.contains(c.sql.simplified()), c.enviada);
    }
    enviadas.clear();
    EXPECT_FALSE(q.verificar_campo("a", "tc1", ftInteger, 0));
    EXPECT_TRUE(enviadas.isEmpty());
    if (!sqlite()) {
        // A quoted name is another table than the unquoted one.
        EXPECT_TRUE(intento("create table mixta (x integer)"));
    }

    {
        // In the step's own unit what is added is noted; in a unit below it,
        // which could be rolled back without the chain hearing of it, it is not.
        DBConn::Transaction paso(*db);
        EXPECT_TRUE(intento("alter table tc1 add c integer"));
        {
            DBConn::Transaction interna(*db);
            EXPECT_TRUE(intento("alter table tc1 add d integer"));
            interna.rollback();
        }
        enviadas.clear();
        EXPECT_FALSE(intento("alter table tc1 add c integer"));
        EXPECT_TRUE(intento("alter table tc1 add d integer"));
        EXPECT_EQ(enviadas, QStringList{"alter table tc1 add d integer"});
        paso.commit();
    }

    // A dropped column is no longer there; the unit re-adds it and both run.
    EXPECT_TRUE(
        Actualizador::intento_unidad(q, {{"alter table tc1 drop column k"}, {"alter table tc1 add k varchar(10)"}}));
    EXPECT_TRUE(
        Actualizador::intento_unidad(q, {{"alter table tc1 drop column k"}, {"alter table tc1 add k integer"}}));
    // A table renamed is forgotten.
    EXPECT_TRUE(intento("alter table tc1 rename to tc3"));
    EXPECT_TRUE(intento("create table tc1 (a integer)"));
    enviadas.clear();
    EXPECT_FALSE(intento("alter table tc3 add a integer"));
    EXPECT_EQ(enviadas, QStringList{"alter table tc3 add a integer"});

    // After a step rolled back nothing is taken as there.
    catalogo.olvido();
    enviadas.clear();
    EXPECT_FALSE(intento("alter table tc2 add a integer"));
    EXPECT_FALSE(intento("create table tc2 (a integer)"));
    EXPECT_EQ(enviadas.size(), 2);
    observo_sql({});
    EXPECT_EQ(filas(db, "select count(*) from tc1"), QStringList{"0"});
}
