// Stored print values: pieces of 240 encoded characters, the customs number
// and date written into them, the edited print queries, copy legends.
#include "core/dberror.h"
#include "entorno_armado.h"
#include "printing/leyendas.h"
#include "printing/tdatos.h"

namespace {
class DatosGuardados : public BasesArmado {};
EN_AMBOS_MOTORES(DatosGuardados);

// A box that was never stored gives "(sin caja)", while a box stored with no lines gives an empty
// list, so the checks can tell the two apart.
QStringList lineas(const Tdatos &d, const QString &caja)
{
    const Tdato *x = d.get_campo(caja);
    return x ? x->datos : QStringList{"(sin caja)"};
}
}  // namespace

TEST_P(DatosGuardados, BoxesAreStoredEncodedInPiecesOf240AndLoadBackAsTheirLines)
{
    Tdatos d(db, dna);
    d.codigo = 7;
    d.tipo = 2;
    // clang-format off
    const QString largo = QString(492, 'a');        // 492 + "#13;#10;" = 500 stored characters
    const QString cortado = QString(238, 'b') + " c"; // the blank's escape straddles the first boundary
    // clang-format on
    d.add_campo("LARGO")->datos << largo;
    d.add_campo("CORTADO")->datos << cortado;
    d.add_campo("DOS")->datos << "uno"
                              << "dos y tres";
    d.add_campo("VACIO");
    d.add_campo("BLANCOS")->datos << ""
                                  << "entre"
                                  << "";
    // One call stores every box added above. LARGO's 500 encoded characters become rows 0 and 1 of
    // 240 and row 2 with the last 20.
    d.salvo();

    EXPECT_EQ(filas(db, "select orden_texto, length(texto) from TR600023 where campo = 'LARGO' order by orden_texto"),
              QStringList({"0|240", "1|240", "2|20"}));
    // The 238 letters plus "#3" fill the first 240 characters, so "2;c" and the line end go to the
    // second. Pieces must therefore be joined in orden_texto order before anything is decoded.
    const QStringList piezas = filas(db, "select texto from TR600023 where campo = 'CORTADO' order by orden_texto");
    ASSERT_EQ(piezas.size(), 2);
    EXPECT_TRUE(piezas[0].endsWith("#3"));
    EXPECT_TRUE(piezas[1].startsWith("2;c"));
    EXPECT_EQ(filas(db, "select texto from TR600023 where campo = 'DOS'"),
              QStringList{"uno#13;#10;dos#32;y#32;tres#13;#10;"});
    // A box without lines still gets one row with an empty text. Without that row the box would be
    // absent after loading instead of empty.
    EXPECT_EQ(filas(db, "select texto from TR600023 where campo = 'VACIO'"), QStringList{""});

    // A loaded box holds the lines it was stored with, and storing it again
    // writes the same pieces, however many times.
    Tdatos l(db, dna);
    l.cargo(2, 7, 0);
    EXPECT_EQ(lineas(l, "LARGO"), QStringList{largo});
    EXPECT_EQ(lineas(l, "CORTADO"), QStringList{cortado});
    EXPECT_EQ(lineas(l, "DOS"), QStringList({"uno", "dos y tres"}));
    EXPECT_EQ(lineas(l, "VACIO"), QStringList{});
    // Each line carries its own "#13;#10;", the last one included, which is what lets empty lines
    // at either end survive the round trip.
    EXPECT_EQ(lineas(l, "BLANCOS"), QStringList({"", "entre", ""}));
    const QString todo = "select campo, orden_texto, texto from TR600023 order by campo, orden_texto";
    const QStringList guardado = filas(db, todo);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // Loading again into the same object must replace the boxes it holds. If lines were
        // appended, the second round would store longer texts.
        l.cargo(2, 7, 0);
        l.salvo();
        EXPECT_EQ(filas(db, todo), guardado) << vuelta;
    }
}

// Storing a manifest's face sheet removes its continuation sheets.
TEST_P(DatosGuardados, FaceSheetStoreReplacesEverySheetOfTheManifest)
{
    Tdatos d(db, dna);
    d.codigo = 3;
    d.tipo = 3;
    for (int k = 1; k <= 3; ++k) {
        // The same object is stored three times with only orden changed, so each salvo must leave
        // the sheets stored before it alone. Sheet 1 holds "2/4", sheet 3 "4/4".
        d.orden = k;
        d.add_campo("CAMPO5-0")->datos = QStringList{QString("%1/4").arg(k + 1)};
        d.salvo();
    }
    EXPECT_FALSE(d.Existen_Datos_Cargados(1, 3));
    EXPECT_TRUE(d.Existen_Datos_Cargados(3, 3));
    // Clears the last continuation sheet out of the object. orden is not set again below, and the
    // row expected at the end has orden 0, not the loop's 3.
    d.inicializar();
    d.codigo = 3;
    d.tipo = 1;
    d.add_campo("CAMPO5-0")->datos = QStringList{"1/4"};
    d.salvo();
    EXPECT_EQ(filas(db, "select tipo, orden, texto from TR600023 where codigo = 3"), QStringList{"1|0|1/4#13;#10;"});
}

// The number goes into every sheet's box as one encoded piece, also where the
// box was stored in several.
TEST_P(DatosGuardados, CustomsNumberAndDateReplaceTheBoxOnEverySheetOnce)
{
    Tdatos d(db, dna);
    d.codigo = 4;
    d.tipo = 1;
    // 300 characters plus the encoded line end make 308, stored as pieces of 240 and 68. A second
    // piece left behind by the replacement would show up in the loaded line.
    d.add_campo("CAMPO4-0")->datos << QString(300, 'x');
    d.add_campo("CAMPO6-0")->datos << "01/01/2024";
    d.salvo();
    // Without this the date box would still be in the object and be stored with the continuation
    // sheet, and the count at the end would be 2.
    d.inicializar();
    d.codigo = 4;
    d.tipo = 3;
    d.orden = 1;
    d.add_campo("CAMPO4-0")->datos << "M-4";
    d.salvo();

    // The call names type 1, yet the number must also reach the type 3 sheet with the same codigo.
    d.seteo_numDNA_enImpresion(4, 1, "24UY001 23");
    d.seteo_fecEmision_enImpresion(4, 1, "16/03/2024");
    for (auto [tipo, orden] : {std::pair{1, 0}, std::pair{3, 1}}) {
        Tdatos l(db, dna);
        l.cargo(tipo, 4, orden);
        EXPECT_EQ(lineas(l, "CAMPO4-0"), QStringList{"24UY001 23"});
    }
    Tdatos l(db, dna);
    l.cargo(1, 4, 0);
    EXPECT_EQ(lineas(l, "CAMPO6-0"), QStringList{"16/03/2024"});
    // The continuation sheet had no date box: it gets none.
    EXPECT_EQ(filas(db, "select count(*) from TR600023 where campo = 'CAMPO6-0'"), QStringList{"1"});
}

TEST_P(DatosGuardados, EditedPrintQueriesReplaceTheStoredOneInOneUnit)
{
    Tdatos d(db, dna);
    QStringList q;
    d.cargoConsultaDeImpresion(&q, 2);
    ASSERT_EQ(q.size(), 1);
    EXPECT_TRUE(q[0].contains("AS FLETE_MONEDA_SIGNO"));
    const QStringList primera{"select 1", "from x"};
    // Each entry of the list becomes one row, numbered in orden from 0.
    d.modificarConsultaDeImpresion(&primera, 2);
    EXPECT_EQ(filas(dna, "select tipo, orden, texto from IMPTE007 order by orden"),
              QStringList({"2|0|select 1", "2|1|from x"}));
    // A null list is accepted. The check after the next store sees only what that store leaves.
    d.modificarConsultaDeImpresion(nullptr, 2);
    const QStringList nueva{"select 2"};
    d.modificarConsultaDeImpresion(&nueva, 2);
    // The new query has one line and the old one had two, so row 2|1 must go as well, not just be
    // overwritten from the top.
    EXPECT_EQ(filas(dna, "select tipo, orden, texto from IMPTE007"), QStringList{"2|0|select 2"});

    // A print query that fails says so.
    try {
        d.cargo_consulta_impresion(2, 1);
        // With its table gone, the same call as above has to end in an AppError carrying the fixed
        // prefix.
        ejecuto(db, "drop table TR600003");
        d.cargo_consulta_impresion(2, 1);
        FAIL();
    } catch (const AppError &e) {
        EXPECT_TRUE(QString(e.what()).startsWith("Error al intentar ejecutar consulta de impresion. ERROR: "));
    }
}

TEST_P(DatosGuardados, MarkedLegendsAreTakenInListOrder)
{
    leyendas_t l(db);
    ejecuto(db, "create table Tr000036 (leytip varchar(3), leynro integer, leydes varchar(85))");
    // Inserted from 3 down to 1, so finding "Original 1" at index 0 shows that the list is ordered
    // by number and not by insertion.
    for (int i = 3; i >= 1; --i)
        ejecuto(db, QString("insert into Tr000036 values ('CRT', %1, 'Original %1')").arg(i));
    ejecuto(db, "insert into Tr000036 values ('MIC', 1, 'Via 1')");
    l.CargoXTipo(2);
    ASSERT_EQ(l.Count(), 3);
    l.get_item(0)->Marcada = true;
    l.get_item(2)->Marcada = true;
    EXPECT_EQ(l.CantidadMarcadas(), 2);
    // The index counts marked legends only: 1 gives the third item because the second is unmarked,
    // and an index past the last marked one gives an empty text.
    EXPECT_EQ(l.DoyLyendaXItemMarcado(0), "Original 1");
    EXPECT_EQ(l.DoyLyendaXItemMarcado(1), "Original 3");
    EXPECT_EQ(l.DoyLyendaXItemMarcado(2), "");
    EXPECT_EQ(l.cantidad_pasadas(), 2);
    // With two legends marked, raising copias to 2 adds one pass: 3, not 4.
    l.copias = 2;
    EXPECT_EQ(l.cantidad_pasadas(), 3);
    // A type without legends must also empty the list left by the previous load.
    l.CargoXTipo(9);
    EXPECT_EQ(l.Count(), 0);
}
