/*
 * Runs the numbered repair steps against small hand-made tables and checks what each one changes,
 * what it logs and what a second run does. The fixture registers the steps afresh, its helpers
 * insert CRTs and manifest rows, and corro() runs one step by number through an Actualizador.
 * Another test goes through ejecuto_pendientes(), which picks the steps from what the database has
 * recorded. The steps report through registro_reparaciones(), a list shared by the whole process,
 * so it is emptied before each of the fixture's tests. Step 70 works on settings and is tested
 * apart, without the fixture.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/modulo/pasos_reparacion.h"
#include "core/actualizaciones.h"
#include "core/ajustes.h"
#include "core/registro.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/viejo_tablas.h"
#include "support/vuelcos_prueba.h"

namespace {

// A database with the current tables (made by the objects) and the repair
// steps registered; each step runs as the chain runs it, in one transaction.
class Reparaciones : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        // The base may skip the test for an engine; the connections must not be used then, so the
        // check comes before anything else.
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        creo_referencias_viejas(db_dna());
        objetos = std::make_unique<ObjetosDePrueba>(db, db_dna());
        // The repairs meet databases from before the CRTs' unique number index,
        // which may hold a number twice.
        ejecuto(db, "drop index if exists TR600004UX");
        act = std::make_unique<TVlxQuery>(db, true);
        act1 = std::make_unique<TVlxQuery>(db, true);
        exec = std::make_unique<TVlxQuery>(db, true);
        // The registered steps and the log outlive a single test. Forgetting, registering and
        // clearing in this order gives each test one set of steps and an empty log, which the
        // exact log counts below rely on.
        olvido_pasos_registrados();
        registro_pasos_reparacion();
        registro_reparaciones().clear();
    }
    void TearDown() override
    {
        // The steps are forgotten here as well, so that tests outside this fixture do not find
        // them registered.
        olvido_pasos_registrados();
        objetos.reset();
    }
    // Each call builds a new updater over the same three queries, so a second run depends on what
    // the database holds and not on the earlier updater.
    Actualizador actualizador() { return Actualizador(*act, *act1, *exec, nullptr, ult); }
    void corro(int paso) { actualizador().ejecutarActualizacion(paso, false); }
    void crt_con_lineas(int codigo, const QString &numero, int lineas)
    {
        ejecuto(db, QString("insert into TR600004 (codigo, numero, empresa, imagen, imagen_numerada) "
                            "values (%1, '%2', 1, 0, 0)")
                        .arg(codigo)
                        .arg(numero));
        for (int l = 1; l <= lineas; ++l)
            ejecuto(db, QString("insert into TR600003 (numero, linea, bultos) values (%1, %2, 5)").arg(codigo).arg(l));
    }
    // The last four values are the image, its sequence, the numbered image and its sequence, in
    // the order of the columns; 0 means none. Only the link row is written, so neither the
    // manifest nor the CRT has to exist.
    void en_manifiesto(int mic, int orden, int crt, int i = 0, int si = 0, int n = 0, int sn = 0)
    {
        ejecuto(db, QString("insert into TR600008 (codigo, orden, cod_crt, imagen, sec_imagen, imagen_num, "
                            "sec_imagen_num) values (%1, %2, %3, %4, %5, %6, %7)")
                        .arg(mic)
                        .arg(orden)
                        .arg(crt)
                        .arg(i)
                        .arg(si)
                        .arg(n)
                        .arg(sn));
    }

    DialogosGrabados dialogos;
    std::unique_ptr<ObjetosDePrueba> objetos;
    std::unique_ptr<TVlxQuery> act, act1, exec;
    // The update number handed to the updater; it lies above all the steps tested here, the
    // highest being 78.
    int ult = 80;
};

}  // namespace

TEST_P(Reparaciones, Step18KeepsTheLowestOrTheOnesAManifestCarries)
{
    // Number 100 is held by three CRTs and none is on a manifest, so the lowest code, 7, stays.
    for (int c : {7, 9, 12})
        crt_con_lineas(c, "100", 2);
    // Number 200 is held by 20, 21 and 22, but only 22 is on a manifest, so 22 stays although it
    // is the highest. Number 300 is not repeated and is left alone.
    for (int c : {20, 21, 22})
        crt_con_lineas(c, "200", 1);
    crt_con_lineas(30, "300", 1);
    en_manifiesto(1, 0, 22);
    corro(18);
    EXPECT_EQ(filas(db, "select codigo from TR600004 order by codigo"), QStringList({"7", "22", "30"}));
    // The lines of a deleted CRT have to go with it; only the codes still in TR600004 may appear.
    EXPECT_EQ(filas(db, "select distinct numero from TR600003 order by numero"), QStringList({"7", "22", "30"}));
    EXPECT_EQ(filas(db, "select cod_crt from TR600008"), QStringList({"22"}));
    // One entry for each CRT deleted: 9, 12, 20 and 21.
    EXPECT_EQ(registro_reparaciones().size(), 4);
    EXPECT_TRUE(registro_reparaciones().contains(
        "Actualizacion 18: se elimino el CRT 200 de la empresa 1 (codigo 20), duplicado del codigo 22"));
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
}

TEST_P(Reparaciones, Steps22And62CarryTheImageNumbersOntoTheManifests)
{
    // The expected text is image, its sequence, numbered image and its sequence, as the query
    // below reads them.
    const struct {
        int crt, imagen, numerada;
        const char *fila;
    } casos[] = {
        {1, 5, 5, "5|1|5|1"},  // the same image: both pairs
        {2, 5, 8, "5|2|8|1"},  // numbered one first, the other second
        {3, 5, 0, "0|0|0|0"},  // no numbered image: nothing
    };
    for (const auto &c : casos) {
        crt_con_lineas(c.crt, "N" + QString::number(c.crt), 0);
        ejecuto(db, QString("update TR600004 set imagen=%1, imagen_numerada=%2 where codigo=%3")
                        .arg(c.imagen)
                        .arg(c.numerada)
                        .arg(c.crt));
        // Each CRT goes on two manifests, to show that the step fills all of its rows and not just
        // the first.
        en_manifiesto(1, c.crt, c.crt);
        en_manifiesto(2, c.crt, c.crt);
    }
    // This row has only a numbered image, and CRT 9 has no header, so step 22 has no CRT to take
    // images from. It is there for step 62.
    en_manifiesto(3, 0, 9, 0, 0, 4, 1);
    corro(22);
    for (const auto &c : casos)
        EXPECT_EQ(filas(db, "select imagen, sec_imagen, imagen_num, sec_imagen_num from TR600008 where cod_crt=" +
                                QString::number(c.crt)),
                  QStringList({c.fila, c.fila}))
            << c.crt;
    // Run again after the CRTs' images moved on: the manifests keep the
    // images they were given.
    ejecuto(db, "update TR600004 set imagen=7, imagen_numerada=7 where codigo=1");
    corro(22);
    EXPECT_EQ(filas(db, "select imagen, sec_imagen, imagen_num, sec_imagen_num from TR600008 where cod_crt=1"),
              QStringList({"5|1|5|1", "5|1|5|1"}));
    corro(62);
    // Step 62 fills an empty image from the numbered one, here 4. CRT 3 has neither and stays at
    // 0.
    EXPECT_EQ(valor(db, "select imagen from TR600008 where cod_crt=9"), "4");
    EXPECT_EQ(valor(db, "select imagen from TR600008 where cod_crt=3 and codigo=1"), "0");
}

TEST_P(Reparaciones, Step64WritesTheImageHistoryOnceWithItsLetterAndProgress)
{
    // The last four arguments of each row are image, sequence, numbered image and sequence. In
    // this first row the sequence is 0, and the history must still get 1.
    en_manifiesto(1, 0, 1, 0, 0, 4, 0);  // only numbered: "B", image 4, sequence 1
    en_manifiesto(1, 1, 2, 5, 1, 0, 0);  // only the image: "A"
    en_manifiesto(1, 2, 3, 5, 2, 6, 2);  // both: no letter, the image
    en_manifiesto(1, 3, 4, 0, 0, 0, 0);  // none: no row
    en_manifiesto(2, 0, 5, 3, 1, 3, 1);  // already has history: no row
    ejecuto(db, "insert into TR600128 (mic, crt, orden, imagen, secuencial, operacion) values (2, 5, 0, 3, 1, 'A')");
    QStringList textos;
    {
        // The progress texts are collected only while this object lives, so the second run of the
        // step below adds none to the list.
        ProgresoReparaciones avance([&](const QString &s) { textos << s; });
        corro(64);
    }
    EXPECT_EQ(filas(db,
                    "select mic, crt, orden, imagen, secuencial, coalesce(operacion, '') from TR600128 "
                    "order by mic, crt"),
              QStringList({"1|1|0|4|1|B", "1|2|1|5|1|A", "1|3|2|5|2|", "2|5|0|3|1|A"}));
    EXPECT_EQ(textos.first(), "Actualizacion 64...");
    EXPECT_EQ(textos.last(), "Actualizacion 64...100 %");
    // The bare title first, then four more texts, the last of them at 100 %.
    EXPECT_EQ(textos.size(), 1 + 4);
    corro(64);
    // Three rows written by the first run and the one that was there before; the second run finds
    // nothing to add.
    EXPECT_EQ(valor(db, "select count(*) from TR600128"), "4");
}

TEST_P(Reparaciones, Step69ReKeysOnlyUniqueNamesAndStep78RestoresCodes)
{
    // Clients are matched by name between the two lists. ACME is in each once and takes 40; DOBLE
    // is twice in the second, so its code cannot be decided; X and Y have each other's codes; Z
    // would take 31, which W holds, and W has no match that would free it.
    const struct {
        int codigo;
        const char *nombre;
    } transporte[] = {{12, "ACME"}, {13, "SOLO"}, {14, "DOBLE"}, {20, "X"}, {21, "Y"}, {30, "Z"}, {31, "W"}},
      facturacion[] = {{40, "ACME"}, {50, "DOBLE"}, {51, "DOBLE"}, {21, "X"}, {20, "Y"}, {31, "Z"}, {13, "SOLO"}};
    for (const auto &c : transporte)
        ejecuto(db, QString("insert into TR600001 (codigo, nombre) values (%1, '%2')").arg(c.codigo).arg(c.nombre));
    for (const auto &c : facturacion)
        ejecuto(db, QString("insert into iclientes (codigo, nombre) values (%1, '%2')").arg(c.codigo).arg(c.nombre));
    corro(69);
    // Code and former code: X and Y are swapped without one overwriting the other, Z stays at 30,
    // and codOld is filled also for the clients that did not move.
    EXPECT_EQ(filas(db, "select nombre, codigo, codOld from TR600001 order by nombre"),
              QStringList({"ACME|40|12", "DOBLE|14|14", "SOLO|13|13", "W|31|31", "X|21|20", "Y|20|21", "Z|30|30"}));
    EXPECT_EQ(registro_reparaciones().size(), 2) << registro_reparaciones().join("\n").toStdString();
    // Run again (codOld there): no client moves, the former codes stay.
    ejecuto(db, "update iclientes set codigo = 41 where nombre = 'ACME'");
    corro(69);
    EXPECT_EQ(filas(db, "select codigo, codOld from TR600001 where nombre = 'ACME'"), QStringList{"40|12"});

    // A client whose code was lost, 0, but whose former code is known: step 78 puts 60 back.
    ejecuto(db, "insert into TR600001 (codigo, nombre, codOld) values (0, 'PERDIDO', 60)");
    corro(78);
    EXPECT_EQ(valor(db, "select codigo from TR600001 where nombre='PERDIDO'"), "60");
}

TEST_P(Reparaciones, PassedWhileEmptyTheStepsRunOnceAtTheNextStart)
{
    // The database says it is already at update 80, past all the repair steps, but has no record
    // of having run them. That is what makes them pending.
    ejecuto(db, "create table config01 (carv_0 integer)");
    ejecuto(db, "insert into config01 (carv_0) values (80)");
    crt_con_lineas(7, "100", 1);
    crt_con_lineas(9, "100", 1);
    actualizador().ejecuto_pendientes();
    // Late, the repeated CRTs may be the users' own: named, none deleted.
    EXPECT_EQ(filas(db, "select codigo from TR600004 order by codigo"), QStringList({"7", "9"}));
    // The whole log is compared, so the other pending steps must log nothing here.
    EXPECT_EQ(registro_reparaciones(),
              QStringList{"Actualizacion 18: el CRT 100 de la empresa 1 esta repetido (codigos 7, 9); no se elimina "
                          "ninguno"});
    // Steps that found nothing to repair are recorded as well, or they would come up again at each
    // start.
    EXPECT_EQ(filas(db, "select nro from pasos_ejecutados where nro in (18, 22, 62, 64, 69, 70, 78) order by nro"),
              QStringList({"18", "22", "62", "64", "69", "70", "78"}));
    // One more repeated CRT added after the steps were recorded: the next start must leave it in
    // place too.
    crt_con_lineas(11, "100", 1);
    actualizador().ejecuto_pendientes();
    EXPECT_EQ(filas(db, "select codigo from TR600004 order by codigo"), QStringList({"7", "9", "11"}));
}

// A new installation has no machine-wide way: its user keeps the default
// ("Via WebService").
TEST(Reparacion70, MessagingTypeMovesToTheUserUnlessTheUserChoseOne)
{
    // The user's 0 does not count as a choice, so 3 and 0 give 3, while the user's 2 wins over the
    // 3. With only the machine's 0 the result is 0, and with neither value it is the default, 1.
    const struct {
        int maquina;  // -1: missing
        int usuario;  // -1: missing
        int queda;
    } casos[] = {{3, -1, 3}, {3, 0, 3}, {3, 2, 2}, {0, -1, 0}, {-1, -1, 1}};
    for (const auto &c : casos) {
        if (c.maquina >= 0)
            grabo_entero_maquina("TIPO_ENVIO", c.maquina);
        else
            QSettings(QSettings::NativeFormat, QSettings::SystemScope, "Velantrix", nombre_programa())
                .remove("TIPO_ENVIO");
        // The user's value is removed in every case, because the step itself may have written one
        // in the case before; -1 then really means missing.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velantrix", nombre_programa()).remove("TIPO_ENVIO");
        if (c.usuario >= 0)
            grabo_entero_registro("TIPO_ENVIO", c.usuario);
        // The step is called directly and not through the registered list. One query on a
        // connection that is not opened here serves as all three, since the check concerns
        // settings alone.
        int ult = 0;
        DBConn db;
        TVlxQuery q(&db, true);
        Actualizador a(q, q, q, nullptr, ult);
        paso70_tipo_envio(a);
        EXPECT_EQ(ajustes::TIPO_ENVIO.entero(), c.queda) << c.maquina << " " << c.usuario;
    }
}

// Gives the fixture's tests their engines; the step 70 test is a plain TEST and runs once.
EN_AMBOS_MOTORES(Reparaciones);
