/*
 * Saves, loads, changes and deletes manifests through mic_t and compares the rows left behind with
 * literal text read back by raw SQL. A typical test creates the CRTs, fills the manifest in
 * memory, calls salvo, then reads the child tables with filas and the flags of the CRT lines with
 * saldos, where 0 is closed and 1 open. Each test works on the fixture's mic and db, so what one
 * step leaves in memory is the start of the next until inicializo or cargo replaces it. The last
 * test adds a second connection on its own thread.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/fechas.h"
#include "mic_prueba.h"

namespace {

// Adds one well-filled manifest to the base fixture, so a test can change one child list and still
// see what happens to the rest.
class Manifiesto : public PruebaMic {
protected:
    // A manifest with two CRTs (lines 1 and 2 of CRT 10, line 1 of CRT 20),
    // container packages, images, two seals, two countries, two containers and
    // two operators.
    void lleno_completo(mic_t &m)
    {
        m.inicializo();
        m.numero = "M-0001";
        m.empresa = 1;
        m.tipo = EGRESO;
        m.camion = 7;
        m.chofer = 3;
        m.segundoChofer = 4;
        m.ciudad_partida = 100;
        m.Observaciones = "Carga & <fragil>";
        // The column holds year, month and day run together: 5 March 2024 is read back by SQL as
        // 20240305.
        m.fecha_cruce = dias_de_fecha(QDate(2024, 3, 5));
        m.tipo_doc_pre = 1;
        m.nro_mic_doc_pre = "24UY0001";
        m.OficializaWeb = true;
        // Asking twice for the same CRT and line yields one line with two container associations:
        // the save leaves a single row of 10 packages, of which the containers take 6 and 4.
        asigno(m, 10, 1, 10)->Asoc_Cont.agregar_aso("ABCU1234567", 6);
        asigno(m, 10, 1, 10)->Asoc_Cont.agregar_aso("ABCU7654321", 4);
        asigno(m, 10, 2, 3);
        asigno(m, 20, 1, 5)->tipoBulto = "CJ";
        m.crts.get_cod_crt(10)->imagenes.add_imagen(501);
        m.crts.get_cod_crt(10)->imagenes.add_imagen(502);
        m.Precintos.add()->precinto = "P1";
        m.Precintos.add()->precinto = "P2";
        // City codes are derived from the country code, so a swapped row or column shows: country
        // 63 must come back with 263 and 363.
        for (int p : {32, 63}) {
            pais_paso_t *pp = m.Paises_Paso.add();
            pp->pais = p;
            pp->ciudad_entrada = 200 + p;
            pp->ciudad_salida = 300 + p;
            pp->operacion = "A";
        }
        for (const char *n : {"ABCU1234567", "ABCU7654321"}) {
            Contenedor_t *c = m.Contenedores.add();
            c->numero = n;
            c->lleno = true;
            c->Peso_Bruto = 1500.5;
            // The array counts from 0 and the columns from 1, so index 8 ends up in precinto9.
            c->precinto[8] = "S9";
        }
        for (const char *id : {"21000000001", "A&B"}) {
            TOperadorEconomicoAutorizado *o = m.OEA->add();
            o->Pais = 858;
            o->IdFiscal = id;
            o->Rol = "EXP";
        }
    }
};
EN_AMBOS_MOTORES(Manifiesto);

}  // namespace

TEST_P(Manifiesto, FullManifestRoundTripsWithItsOrderAndBalanceFlags)
{
    agrego_crt(db, 10, "CRT-10", {10, 5});
    agrego_crt(db, 20, "CRT-20", {5, 8});
    lleno_completo(*mic);
    mic->salvo();
    const QString c = QString::number(mic->id());
    ASSERT_GT(mic->id(), 0);

    // CRTs, their lines, images, countries and operators are numbered from 0, seals and containers
    // from 1.
    EXPECT_EQ(filas(db, "select orden, cod_crt, operacion from TR600008 where codigo=" + c + " order by orden"),
              QStringList({"0|10|A", "1|20|A"}));
    EXPECT_EQ(filas(db, "select cod_crt, orden, linea, bultos from TR600009 where codigo=" + c +
                            " order by cod_crt, orden"),
              QStringList({"10|0|1|10", "10|1|2|3", "20|0|1|5"}));
    EXPECT_EQ(filas(db, "select orden, precinto from TR600013 where codigo=" + c + " order by orden"),
              QStringList({"1|P1", "2|P2"}));
    EXPECT_EQ(filas(db, "select orden, pais, ciudad_entrada from TR600016 where codigo=" + c + " order by orden"),
              QStringList({"0|32|232", "1|63|263"}));
    EXPECT_EQ(filas(db, "select orden, numero, lleno, precinto9 from TR600015 where codigo=" + c + " order by orden"),
              QStringList({"1|ABCU1234567|1|S9", "2|ABCU7654321|1|S9"}));
    EXPECT_EQ(filas(db, "select conocimiento, linea, contenedor, bultos, operacion from TR600019 where codigo=" + c +
                            " order by contenedor"),
              QStringList({"10|1|ABCU1234567|6|A", "10|1|ABCU7654321|4|A"}));
    EXPECT_EQ(filas(db, "select crt, orden, imagen, secuencial, operacion from TR600128 where mic=" + c +
                            " order by orden"),
              QStringList({"10|0|501|1|A", "10|1|502|2|A"}));
    EXPECT_EQ(filas(db, "select orden, idfiscal from DUA00207 where cod=" + c + " order by orden"),
              QStringList({"0|21000000001", "1|A&B"}));
    // lastre is 0 because the manifest carries CRTs.
    EXPECT_EQ(
        filas(db, "select lastre, fecha_cruce, tipo_doc_pre, numerado, oficializaweb from TR600007 where codigo=" + c),
        QStringList{"0|20240305|1|0|1"});
    // Whole allocation closes a line; 3 of 5 and 5 of 5 and a line not on the manifest.
    EXPECT_EQ(saldos(db, 10), QStringList({"0", "1"}));
    EXPECT_EQ(saldos(db, 20), QStringList({"0", "1"}));

    // A second object makes sure the values come from the database and not from what mic still
    // holds in memory.
    mic_t otro(db);
    ASSERT_TRUE(otro.cargo(mic->id()));
    EXPECT_EQ(otro.numero, "M-0001");
    EXPECT_EQ(otro.Observaciones, "Carga & <fragil>");
    EXPECT_EQ(otro.fecha_cruce, dias_de_fecha(QDate(2024, 3, 5)));
    EXPECT_EQ(otro.segundoChofer, 4);
    EXPECT_EQ(otro.tipo_doc_pre, 1);
    EXPECT_TRUE(otro.OficializaWeb);
    ASSERT_EQ(otro.crts.Count(), 2);
    const Mic_CRT_t *c10 = otro.crts.get_item(0);
    EXPECT_EQ(c10->numero_crt, "CRT-10");
    EXPECT_EQ(c10->operacion_dna, "X");
    ASSERT_EQ(c10->lineas.Count(), 2);
    EXPECT_EQ(c10->lineas.get_item(0)->Asoc_Cont.Count(), 2);
    EXPECT_EQ(c10->lineas.get_item(0)->Asoc_Cont.get_item(1)->bultos, 4);
    EXPECT_EQ(c10->imagenes.Count(), 2);
    EXPECT_EQ(otro.crts.get_item(1)->lineas.get_item(0)->tipoBulto, "CJ");
    EXPECT_EQ(otro.Precintos.Count(), 2);
    EXPECT_EQ(otro.Paises_Paso.get_item(1)->ciudad_salida, 363);
    EXPECT_EQ(otro.Contenedores.get_item(0)->Peso_Bruto, 1500.5);
    EXPECT_EQ(otro.OEA->Count(), 2);

    // Printing leaves out a CRT being deleted.
    ejecuto(db, "update TR600008 set operacion='B' where cod_crt=20");
    ASSERT_TRUE(otro.CargoXImpresion(mic->id()));
    EXPECT_EQ(otro.crts.Count(), 1);
    // The load for printing also leaves out the container associations, although this line has two
    // stored.
    EXPECT_EQ(otro.crts.get_item(0)->lineas.get_item(0)->Asoc_Cont.Count(), 0);

    // A new manifest right after starts empty.
    otro.inicializo();
    // The first load gave otro two operators and second driver 4; anything left over here would be
    // saved with the next manifest.
    EXPECT_EQ(otro.OEA->Count(), 0);
    EXPECT_EQ(otro.segundoChofer, 0);
}

TEST_P(Manifiesto, RemovingACrtAndSavingAgainGivesItsLinesBackAndDropsItsRows)
{
    agrego_crt(db, 10, "CRT-10", {10, 5});
    agrego_crt(db, 20, "CRT-20", {5});
    lleno_completo(*mic);
    mic->salvo();
    const int cod = mic->id();
    ASSERT_TRUE(mic->cargo(cod));
    // Deletion is by position, so CRT 20 moves from 1 to 0 and the next line relies on that.
    mic->crts.Delete(0);  // CRT 10
    mic->crts.get_item(0)->operacion = "M";
    mic->salvo();
    const QString c = QString::number(cod);
    // The save renumbers what is left: CRT 20 was stored with order 1 and now has 0.
    EXPECT_EQ(filas(db, "select orden, cod_crt, operacion from TR600008 where codigo=" + c), QStringList{"0|20|M"});
    EXPECT_EQ(filas(db, "select count(*) from TR600128 where mic=" + c), QStringList{"0"});
    EXPECT_EQ(filas(db, "select count(*) from TR600019 where codigo=" + c), QStringList{"0"});
    EXPECT_EQ(saldos(db, 10), QStringList({"1", "1"}));
    EXPECT_EQ(saldos(db, 20), QStringList{"0"});

    // A header-only save leaves the children as stored.
    mic->crts.inicializar();
    mic->Precintos.Clear();
    mic->numero = "M-0002";
    mic->salvo(true);
    EXPECT_EQ(filas(db, "select count(*) from TR600008 where codigo=" + c), QStringList{"1"});
    EXPECT_EQ(filas(db, "select count(*) from TR600013 where codigo=" + c), QStringList{"2"});
    // The ballast flag follows the list in memory, now empty, so it becomes 1 although one CRT row
    // is still stored.
    EXPECT_EQ(filas(db, "select numero, lastre from TR600007 where codigo=" + c), QStringList{"M-0002|1"});
    // Saving twice without change keeps the flags the first save computed.
    ASSERT_TRUE(mic->cargo(cod));
    // The load above is needed because the lists were emptied in memory. CRT 20 has 5 of 5
    // packages allocated before and after both saves, so its flag has to stay 0.
    mic->salvo();
    mic->salvo();
    EXPECT_EQ(saldos(db, 20), QStringList{"0"});
}

// A statement failing half-way (the countries of passage) leaves the database
// exactly as it was, and the error names the manifest.
TEST_P(Manifiesto, AFailureHalfWayThroughTheSaveLeavesTheDatabaseAsBefore)
{
    agrego_crt(db, 10, "CRT-10", {10, 5});
    agrego_crt(db, 20, "CRT-20", {5});
    lleno_completo(*mic);
    mic->salvo();
    const int cod = mic->id();
    const QStringList tablas = {"TR600007", "TR600008", "TR600009", "TR600013", "TR600015",
                                "TR600016", "TR600019", "TR600128", "DUA00207", "TR600003"};
    // Puts the contents of each table into one string headed by its name, so a mismatch tells
    // which table changed.
    auto foto = [&] {
        QStringList f;
        for (const QString &t : tablas)
            f << t + ":" + filas(db, "select * from " + t).join(";");
        return f;
    };
    const QStringList antes = foto();
    // Both triggers make the insert of a country row fail. SQLite raises the error inside the
    // trigger body, while PostgreSQL needs a function for the trigger to call.
    if (GetParam() == Motor::SQLite) {
        ejecuto(db, "create trigger falla before insert on TR600016 begin select raise(abort, 'falla inyectada'); end");
    } else {
        ejecuto(db,
                "create function falla() returns trigger language plpgsql as $$ begin "
                "raise exception 'falla inyectada'; end $$");
        ejecuto(db, "create trigger falla before insert on TR600016 for each row execute function falla()");
    }
    // The trigger fires on inserts only, so the load still works.
    ASSERT_TRUE(mic->cargo(cod));
    // Header, CRTs and operators all differ from what is stored, so any part of the save that
    // survived would show against the earlier picture.
    mic->numero = "CAMBIADO";
    mic->crts.Delete(0);
    mic->OEA->Clear();
    // A try block instead of EXPECT_THROW, because the text of the exception is checked too. It
    // carries the number being saved, CAMBIADO, not the stored M-0001.
    try {
        mic->salvo();
        ADD_FAILURE() << "el guardado no falló";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.driverMessage().startsWith("No se pudo guardar el manifiesto CAMBIADO"))
            << e.message().toStdString();
    }
    EXPECT_EQ(foto(), antes);
    // A transaction left open would take in the saves that follow on the same connection.
    EXPECT_FALSE(db->inTransaction());

    // A new manifest that fails leaves no row and no key behind.
    mic->inicializo();
    mic->numero = "NUEVO";
    // The country row is what sets off the trigger.
    mic->Paises_Paso.add()->pais = 1;
    EXPECT_THROW(mic->salvo(), DbError);
    // With a code left over, the object would pass for a stored manifest.
    EXPECT_EQ(mic->id(), 0);
    EXPECT_EQ(foto(), antes);
}

// Manifests 1 and 2 both carry line 1 of CRT 10 whole; line 2 travels on 1 only.
// The save refuses such a second allocation now, so manifest 2 is written
// directly, as a database from before that check may hold it.
TEST_P(Manifiesto, DeletingGivesBalancesBackOnlyWhereNoOtherManifestCarriesTheLine)
{
    agrego_crt(db, 10, "CRT-10", {10, 5});
    lleno_completo(*mic);
    // CRT 20 is not created in this test, so it comes off before the save.
    mic->crts.Delete(1);
    mic->crts.get_item(0)->lineas.get_item(1)->bultos = 5;
    mic->salvo();
    const int primero = mic->id();
    const QString segundo = QString::number(primero + 1);
    ejecuto(db, "insert into TR600007 (codigo, numero, empresa) values (" + segundo + ", 'M-0002', 1)");
    ejecuto(db, "insert into TR600008 (codigo, orden, cod_crt, operacion) values (" + segundo + ", 0, 10, 'A')");
    ejecuto(db, "insert into TR600009 (codigo, orden, cod_crt, linea, operacion, valor, bultos, pesobruto) values (" +
                    segundo + ", 0, 10, 1, 'A', 100, 10, 20)");
    // Raw inserts leave the flags alone, so both zeros come from the save of the first manifest.
    EXPECT_EQ(saldos(db, 10), QStringList({"0", "0"}));
    // Gives the deletion a row to remove in TR600012, which lleno_completo does not fill.
    ejecuto(db, "insert into TR600012 (codigo, orden, tipo, texto, error) values (" + QString::number(primero) +
                    ", 1, 'M', 'x', 5)");

    mic->eliminar(primero);
    EXPECT_EQ(saldos(db, 10), QStringList({"0", "1"}));
    // Each entry ends with the column that holds the manifest code, since two of the tables name
    // it differently.
    for (const char *t :
         {"TR600007 where codigo=", "TR600008 where codigo=", "TR600009 where codigo=", "TR600012 where codigo=",
          "TR600013 where codigo=", "TR600015 where codigo=", "TR600016 where codigo=", "TR600019 where codigo=",
          "TR600128 where mic=", "DUA00207 where cod="})
        EXPECT_EQ(filas(db, "select count(*) from " + QString(t) + QString::number(primero)), QStringList{"0"}) << t;
    EXPECT_EQ(filas(db, "select count(*) from TR600009"), QStringList{"1"});
}

// Error rows are written for code 5 without a manifest being saved first. Their order is counted
// from 1, and the letters M and C turn into names only in the listing.
TEST_P(Manifiesto, ErrorRowsCountOnAndLongTextsAreCutToTheColumn)
{
    mic->salvo_error(5, 101, "M", "primero");
    mic->salvo_error(5, 102, "C", QString(300, 'x'));
    EXPECT_EQ(filas(db, "select orden, error, tipo, length(texto) from TR600012 where codigo=5 order by orden"),
              QStringList({"1|101|M|7", "2|102|C|240"}));
    // The errors window lists them in order, each kind by its name.
    const QList<mic_t::ErrorListado> listados = mic->errores_listado(5);
    ASSERT_EQ(listados.size(), 2);
    EXPECT_EQ(listados[0].fila.value(0), "Manifiesto");
    EXPECT_EQ(listados[0].fila.value(2), "primero");
    EXPECT_EQ(listados[1].fila.value(0), "Conocimiento");
    EXPECT_TRUE(mic->tiene_errores(5));
    mic->borro_errores(5);
    EXPECT_FALSE(mic->tiene_errores(5));
}

TEST_P(Manifiesto, LookUpsAndSettersByCode)
{
    agrego_crt(db, 10, "CRT-10", {10});
    for (const char *n : {"M-1", "M-2"}) {
        // Without the reset the second round would save over the first manifest instead of
        // creating another.
        mic->inicializo();
        mic->numero = n;
        mic->empresa = 1;
        asigno(*mic, 10, 1, 5);
        mic->salvo();
    }
    const int dos = mic->id(), uno = dos - 1;
    // The numbers come newest first, separated by a carriage return.
    EXPECT_EQ(mic->doy_mic_por_crt_afectado(10), "M-2\rM-1");
    EXPECT_FALSE(mic->crt_esta_afectado_solo_a_este_mic(uno, 10));
    // The last argument is the manifest to ignore: M-1 is taken when seen from M-2, but not when
    // seen from M-1 itself.
    EXPECT_TRUE(mic->existe_mic("M-1", 1, dos));
    EXPECT_FALSE(mic->existe_mic("M-1", 1, uno));
    EXPECT_EQ(valor(db, "select count(cod_crt) from TR600008 where codigo=" + QString::number(uno)), "1");
    mic->seteo_numerado(uno, true);
    mic->seteo_estado(uno, ConErrores);
    mic->seteo_modificado(dos, false);
    // With 0 as the manifest, the image goes to the CRT 10 rows of both manifests.
    mic->seteo_imagen(0, 10, 9, 2);
    EXPECT_EQ(filas(db, "select numerado, estado from TR600007 where codigo=" + QString::number(uno)),
              QStringList{"1|3"});
    // M-2 is missing here; its modified flag was cleared above.
    EXPECT_EQ(mic->lista_envios_pendientes(), QStringList{QString::number(uno)});
    EXPECT_EQ(filas(db, "select imagen, sec_imagen from TR600008 order by codigo"), QStringList({"9|2", "9|2"}));
    // A save never writes numerado.
    ASSERT_TRUE(mic->cargo(uno));
    mic->salvo();
    EXPECT_EQ(filas(db, "select numerado from TR600007 where codigo=" + QString::number(uno)), QStringList{"1"});
}

// Two workstations allocate the two halves of the same line at the same time:
// the second one waits for the first one's lock and counts its rows, so the
// line ends closed.
TEST_P(Manifiesto, TwoConnectionsAllocatingTheSameLineLeaveItClosed)
{
    if (GetParam() != Motor::PostgreSQL)
        GTEST_SKIP() << "SQLite serialises writers on the database itself";
    agrego_crt(db, 10, "CRT-10", {10});
    // Both manifests exist already, so nothing but the line is shared.
    mic->salvo();
    const int suyo = mic->id();
    mic->inicializo();
    mic->salvo();
    // listo says the other thread is ready, adelante lets it save, and termino says it has ended,
    // with or without an error. They are atomic because one thread polls what the other sets.
    std::atomic<bool> listo{false}, adelante{false}, termino{false};
    // Written by the other thread and read only after the join, so it needs no lock.
    QString error;
    // The second workstation connects and builds its manifest object first,
    // so what it waits for below is the line's lock alone.
    std::thread otra([&] {
        // An exception leaving a thread's function would end the whole process, so it is kept as
        // text and checked after the join.
        try {
            // Declared before m so that the connection outlives the manifest that uses it.
            auto conexion = base->otra_conexion();
            mic_t m(conexion.get());
            m.cargo(suyo);
            asigno(m, 10, 1, 5);
            listo = true;
            while (!adelante)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m.salvo();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        termino = true;
    });
    // termino is tested as well, or a thread that failed before setting listo would keep this loop
    // going for ever.
    while (!listo && !termino)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        // Without this outer transaction the save would commit by itself and release the lock
        // before the other thread asked for it.
        DBConn::Transaction tx(*db);
        asigno(*mic, 10, 1, 5);
        mic->salvo();  // holds the line's lock until the commit below
        // Set only after the save, so the lock is already held when the other thread starts its
        // own.
        adelante = true;
        // Gives the other save time to reach the lock, where it must still be waiting when termino
        // is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_FALSE(termino) << "the second save did not wait for the first one";
        tx.commit();
    }
    // The join has to come after the commit: before it, this thread would wait for one that waits
    // for the lock.
    otra.join();
    EXPECT_EQ(error, QString());
    // One row of 5 packages per manifest, together the 10 of the line. A second save that had not
    // counted the first would leave the line open.
    EXPECT_EQ(filas(db, "select count(*) from TR600009"), QStringList{"2"});
    EXPECT_EQ(saldos(db, 10), QStringList{"0"});
}
