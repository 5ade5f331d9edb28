/*
 * Runs the online update against a local server and a test database. A run asks for the latest
 * number, compares it with the level in config01.ult_online, then downloads and applies the
 * numbers in between, raising the level as it goes. Tests register the routes first, start the
 * run, then compare the status texts, the rows of t, the level and the requests received. The
 * address comes from the URL_WEB setting, which some tests overwrite to take the server away. The
 * last test uses no database and covers how addresses and service paths are formed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/actualizacion_online.h"
#include "core/consultas_generales.h"
#include "core/registro.h"
#include "core/servicios_web.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/dna_prueba.h"
#include "support/servidor_http.h"
#include "support/tablas_prueba.h"

namespace {

const QByteArray kUltima = "/ws/update.exe?PROGRAMA=carvant";
// The download query carries the program in upper case, the latest-number query above in lower:
// ruta_act(42) ends in PROGRAMA=CARVANT&Act=42.
QByteArray ruta_act(int n) { return "/ws/update.exe?PROGRAMA=CARVANT&Act=" + QByteArray::number(n); }

// A reference database at level 41 (config01) with a table the updates fill,
// reached through the globals the online update uses, and the maker's web
// host played by a local server.
class ActualizacionOnline : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        // A skip raised in the base SetUp does not leave this method, and there may be no db to
        // use then.
        if (IsSkipped())
            return;
        ejecuto(db, "create table config01 (ult_online integer)");
        ejecuto(db, "insert into config01 (ult_online) values (41)");
        ejecuto(db, "create table t (v integer)");
        dna.emplace(db, srv.url(""));
    }
    void TearDown() override { dna.reset(); }

    // Gives the rows and total of t as "count:sum"; coalesce turns the null sum of an empty table
    // into 0, so that case reads "0:0".
    QString filas()
    {
        return valor(db, "select count(*) from t") + ":" + valor(db, "select coalesce(sum(v), 0) from t");
    }
    int nivel() { return valor(db, "select ult_online from config01").toInt(); }

    ServidorHttp srv;
    std::optional<DnaDePrueba> dna;
    DialogosGrabados dlg;
};

EN_AMBOS_MOTORES(ActualizacionOnline);

}  // namespace

TEST_P(ActualizacionOnline, LatestNumberIsTheLeadingDecimalOfA2xxAnswerElseZeroAndWhy)
{
    const QString host = srv.url("");
    struct Caso {
        int status;
        QByteArray cuerpo;
        int esperado;
        QString aviso;
    };
    const QString sin_numero =
        "El servidor de actualizaciones (" + host + ") no dio el número de la última actualización";
    // Leading blanks are skipped and reading stops at the first non-digit, so "  7abc" gives 7,
    // while "x12" and "-5" have no digit in front and give 0. The status outweighs the body: a 500
    // carrying "43" still gives 0.
    const Caso casos[] = {
        {200, "43\r\n", 43, ""},
        {200, "  7abc", 7, ""},
        {200, "x12", 0, sin_numero},
        {200, "", 0, sin_numero},
        {200, "-5", 0, sin_numero},
        {500, "43", 0, "El servidor de actualizaciones (" + host + ") respondió con el error 500"},
        {404, "Not found", 0, "El servidor de actualizaciones (" + host + ") respondió con el error 404"},
    };
    for (const Caso &c : casos) {
        srv.ruta("GET", kUltima, c.status, c.cuerpo);
        // Filled beforehand to show that a success empties the notice.
        QString aviso = "viejo";
        EXPECT_EQ(consulto_ultima_actualizacion({}, &aviso), c.esperado) << c.status << " " << c.cuerpo.toStdString();
        EXPECT_EQ(aviso, c.aviso) << c.status << " " << c.cuerpo.toStdString();
    }
    // The latest-number query sends the program name as it is.
    EXPECT_EQ(srv.ultimo().ruta, kUltima);
    EXPECT_EQ(consulto_ultima_actualizacion("OtroProg"), 0);
    EXPECT_EQ(srv.ultimo().ruta, QByteArray("/ws/update.exe?PROGRAMA=OtroProg"));

    // No host configured: 0, nothing sent, nothing to tell. Nobody listening:
    // the host could not be reached.
    const int antes = srv.cantidad();
    QString aviso;
    grabo_texto_registro("URL_WEB", "");
    EXPECT_EQ(consulto_ultima_actualizacion({}, &aviso), 0);
    EXPECT_EQ(srv.cantidad(), antes);
    EXPECT_EQ(aviso, QString());
    grabo_texto_registro("URL_WEB", "http://127.0.0.1:1");
    EXPECT_EQ(consulto_ultima_actualizacion({}, &aviso), 0);
    EXPECT_EQ(aviso, QString("No se pudo conectar con el servidor de actualizaciones (http://127.0.0.1:1)"));
}

TEST_P(ActualizacionOnline, ARunThatCannotStartSaysWhy)
{
    const struct {
        QString url, estado;
    } casos[] = {
        {"http://127.0.0.1:1", "No se pudo conectar con el servidor de actualizaciones (http://127.0.0.1:1)"},
        {"",
         "No está configurada la dirección de los servicios web del fabricante: se indica en Configuración › "
         "Configuración, página \"Servicios Web\", campo \"Servicios web del fabricante\""},
    };
    for (const auto &c : casos) {
        grabo_texto_registro("URL_WEB", c.url);
        QStringList estados;
        // Each case ends before any download, so one status text is all the caller hears and the
        // level stays at 41.
        EXPECT_EQ(aplico_actualizaciones_online([&](const QString &s) { estados << s; }), 0);
        EXPECT_EQ(estados, QStringList({c.estado}));
    }
    EXPECT_EQ(nivel(), 41);
}

TEST_P(ActualizacionOnline, PendingUpdatesAreAppliedInOrderWithTheirStatusTexts)
{
    srv.ruta("GET", kUltima, 200, "43\n");
    // Blank lines are skipped; a failing statement and an UPDATE without WHERE
    // are skipped too; the rest runs and the level is written.
    srv.ruta("GET", ruta_act(42), 200, "insert into t (v) values (42)\n\n   \ninsert into no_existe values (1)\n");
    srv.ruta("GET", ruta_act(43), 200, "update t set v=v+100\r\n  insert into t (v) values (43)  \r\n");
    QStringList estados;
    // Starts at -1 so that the 2 below must have been written by the run: 43 - 41 = 2 pending.
    int pendientes = -1;
    EXPECT_EQ(aplico_actualizaciones_online([&](const QString &s) { estados << s; }, &pendientes), 2);
    EXPECT_EQ(pendientes, 2);
    EXPECT_EQ(estados, QStringList({"Procesando 1 de 2 actualizaciones", "Procesando 2 de 2 actualizaciones",
                                    "Se aplicaron 2 actualizaciones"}));
    EXPECT_EQ(nivel(), 43);
    // 42 + 43 = 85. Had the UPDATE run, the first row would be 142 and the sum 185.
    EXPECT_EQ(filas(), QString("2:85"));
    EXPECT_EQ(dlg.errores_sistema.size(), 1);  // the refused UPDATE

    // Nothing pending now: no download is asked for.
    srv.limpio_pedidos();
    estados.clear();
    EXPECT_EQ(aplico_actualizaciones_online([&](const QString &s) { estados << s; }, &pendientes), 0);
    EXPECT_EQ(pendientes, 0);
    EXPECT_EQ(estados, QStringList({"No hay actualizaciones pendientes"}));
    EXPECT_EQ(srv.cantidad(), 1);
}

TEST_P(ActualizacionOnline, FailedOrErrorPageDownloadStopsTheRunAndKeepsTheLevel)
{
    struct Caso {
        int status;
        QByteArray cuerpo;
    };
    // An error page is not an update, whatever it contains.
    const Caso casos[] = {{404, "Not Found"}, {500, "insert into t (v) values (99)"}};
    for (const Caso &c : casos) {
        ejecuto(db, "delete from t");
        // Both cases share one database, so rows and level go back to the start; three updates, 42
        // to 44, are pending each time.
        ejecuto(db, "update config01 set ult_online=41");
        srv.limpio_pedidos();
        srv.ruta("GET", kUltima, 200, "44");
        srv.ruta("GET", ruta_act(42), 200, "insert into t (v) values (42)");
        srv.ruta("GET", ruta_act(43), c.status, c.cuerpo);
        // Offered on purpose: that it is never requested shows the run stopped at 43 instead of
        // skipping it.
        srv.ruta("GET", ruta_act(44), 200, "insert into t (v) values (44)");
        QStringList estados;
        EXPECT_EQ(aplico_actualizaciones_online([&](const QString &s) { estados << s; }), 1);
        // clang-format off
        EXPECT_EQ(estados, QStringList({"Procesando 1 de 3 actualizaciones", "Procesando 2 de 3 actualizaciones",
                                        "Se aplicaron 1 de 3 actualizaciones: no se pudo descargar la actualización 43"}));
        // clang-format on
        EXPECT_EQ(nivel(), 42) << c.status;
        EXPECT_EQ(filas(), QString("1:42")) << c.status;
        for (const PedidoRecibido &p : srv.pedidos())
            EXPECT_NE(p.ruta, ruta_act(44));
    }
}

TEST_P(ActualizacionOnline, DownloadSplitsLinesAndSendsTheProgramUpperCased)
{
    srv.ruta("GET", "/ws/update.exe?PROGRAMA=OTRO&Act=7", 200, "a\r\nb\n\nc\n");
    QStringList lista{"viejo"};
    ASSERT_TRUE(bajo_actualizacion(7, lista, "otro"));
    // Blank lines are kept at this stage and dropped only when applying; the final newline adds no
    // empty entry.
    EXPECT_EQ(lista, QStringList({"a", "b", "", "c"}));
    // A failed download also empties the list, so no earlier statements are left to be applied by
    // mistake.
    EXPECT_FALSE(bajo_actualizacion(8, lista, "otro"));  // 404
    EXPECT_TRUE(lista.isEmpty());
}

TEST_P(ActualizacionOnline, ApplyingAnUpdateNotAboveTheLevelDoesNothing)
{
    QList<int> avance;
    // 41 equals the current level and only a higher number runs, so even the progress callback
    // stays silent.
    ejecuto_actualizacion_online(41, {"insert into t (v) values (1)"}, [&](int p) { avance << p; });
    EXPECT_EQ(filas(), QString("0:0"));
    EXPECT_TRUE(avance.isEmpty());
    EXPECT_EQ(nivel(), 41);

    // 45 is accepted straight from 41: the numbers between are not required here.
    ejecuto_actualizacion_online(45, {"insert into t (v) values (1)", "", "insert into t (v) values (2)", "bad sql"},
                                 [&](int p) { avance << p; });
    // Progress is a percentage of the entries, blank and failing ones included: 4 entries give
    // steps of 25. The final -1 follows 100 and marks the end.
    EXPECT_EQ(avance, QList<int>({0, 25, 50, 75, 100, -1}));
    EXPECT_EQ(filas(), QString("2:3"));
    EXPECT_EQ(nivel(), 45);
}

TEST_P(ActualizacionOnline, LevelIsZeroWithoutAConfigRowAndMissingTableRaises)
{
    ejecuto(db, "delete from config01");
    // A missing row counts as level 0; a missing table is an error for the caller.
    EXPECT_EQ(doy_ult_online(), 0);
    ejecuto(db, "drop table config01");
    EXPECT_THROW(doy_ult_online(), DbError);
    EXPECT_TRUE(verifico_dll("midas"));
}

TEST(ServiciosWeb, HostSettingAndServicePaths)
{
    struct Caso {
        QString ajuste, host;
    };
    const Caso casos[] = {
        {"", ""},
        {"ws.ejemplo.com", "https://ws.ejemplo.com"},
        {" https://ws.ejemplo.com:8443/ ", "https://ws.ejemplo.com:8443"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
    };
    for (const Caso &c : casos) {
        grabo_texto_registro("URL_WEB", c.ajuste);
        EXPECT_EQ(host_servicios_web(), c.host) << c.ajuste.toStdString();
    }
    ServidorHttp srv;
    srv.ruta("POST", "/ws/ofimic.exe/in", 200, "OK");
    grabo_texto_registro("URL_WEB", srv.url(""));
    EXPECT_EQ(envio_servicio_web(ruta_oficializacion(), "linea 1\r\nlinea 2", "text/plain").status, 200);
    EXPECT_EQ(srv.ultimo().metodo, QByteArray("POST"));
    EXPECT_EQ(srv.ultimo().cuerpo, QByteArray("linea 1\r\nlinea 2"));
    grabo_texto_registro("URL_WEB", "");
    EXPECT_EQ(envio_servicio_web(ruta_oficializacion(), "x", "text/plain").status, 0);
    EXPECT_EQ(srv.cantidad(), 1);
    // These paths begin with a slash and the host ends without one, so the two join without
    // doubling it.
    EXPECT_EQ(ruta_versiones("1.0.0.1"), QString("/versiones/doveziruv/1.0.0.1/"));
    EXPECT_EQ(ruta_dll("midas"), QString("/DLL/midas.dll"));
    EXPECT_EQ(ruta_html("carvant", "voucher.htm"), QString("/html/carvant/voucher.htm"));
    EXPECT_EQ(ruta_fecha_oficializacion("26001MIC000123K"), QString("/ws/ofimic.exe/fechaofi?NroDna=26001MIC000123K"));
    EXPECT_EQ(ruta_registro_manifiesto("26001MIC000123K"), QString("/ws/afmtexml.exe?26001MIC000123K"));
}
