// Composing and storing a document's print values: the CRT sheet, the
// manifest's face sheet and continuation sheets with their numbering, package
// kinds, goods boxes, sheet sums and carried totals, with the shipped
// compositions.
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "core/carga_sql.h"
#include "core/consultas_generales.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "entorno_armado.h"
#include "printing/armado_campos.h"
#include "printing/armo_impresion.h"
#include "printing/datos_impresion.h"
#include "printing/impresion_salida.h"
#include "printing/render.h"
#include "printing/tdatos.h"

namespace {

class ArmoImpresion : public BasesArmado {
protected:
    // A manifest of CRTs with one line each, of these packages.
    void mic_de(int codigo, const QList<double> &bultos)
    {
        QList<int> crts;
        for (int i = 0; i < bultos.size(); ++i) {
            const int c = codigo * 100 + i + 1;
            agrego_crt(c, QString("CRT-%1").arg(c), {{bultos[i], 858, "BA"}});
            crts << c;
        }
        agrego_mic(codigo, crts);
    }
    void armo_mic(int codigo, bool rearmar = true)
    {
        ASSERT_TRUE(mic->cargo(codigo));
        armo_campos_impresion(*mic, rearmar);
    }
    QStringList hojas(int codigo)
    {
        return filas(db, "select distinct tipo, orden from TR600023 where codigo = " + QString::number(codigo) +
                             " order by tipo, orden");
    }
    // The box names IMPTE008 gives a document type.
    QStringList nombres(int documento)
    {
        return filas(dna, "select nombre_campo from IMPTE008 where documento = " + QString::number(documento));
    }
};

EN_AMBOS_MOTORES(ArmoImpresion);

// With the factory templates: the sheets composed for the boxes they print in.
class ArmoEnPlantillas : public ArmoImpresion {
protected:
    void SetUp() override
    {
        ArmoImpresion::SetUp();
        if (!IsSkipped())
            cargo_script_sql(dna, leo_fuente("data/dna/42_plantillas_fabrica.sql"));
    }
    // The stored sheets of a manifest as the PDF export draws them on the
    // factory templates, into `ruta`.
    void pdf_mic(int codigo, const QString &ruta)
    {
        std::vector<std::unique_ptr<PaginaRender>> paginas;
        std::vector<std::unique_ptr<DatosImpresion_t>> juegos;
        PlantillaImpresion_t t(dna, db);
        for (const QString &h : hojas(codigo)) {
            const int tipo = h.section('|', 0, 0).toInt(), orden = h.section('|', 1, 1).toInt();
            juegos.push_back(std::make_unique<DatosImpresion_t>(dna));
            DatosImpresion_t &j = *juegos.back();
            j.CargoPorCodigo(tipo);
            j.Relleno(hoja(tipo, codigo, orden), false, true);
            ASSERT_TRUE(t.CargoPorCodigoDNA(tipo, true));
            FuentesRender f;
            f.agrego(&j);
            paginas.push_back(std::make_unique<PaginaRender>(t, f));
        }
        std::vector<const PaginaRender *> ps;
        for (const auto &p : paginas)
            ps.push_back(p.get());
        ASSERT_TRUE(escribo_pdf(ruta, ps, {}, "MIC"));
    }
    // A stored sheet's text boxes as template `t` draws them: box name ->
    // (its lines as they wrap, the lines drawn), empty lines left out.
    QHash<QString, std::pair<QStringList, QStringList>> cajas(const PlantillaImpresion_t &t, int tipo, int codigo,
                                                              int orden)
    {
        auto sin_vacias = [](QStringList l) {
            l.removeIf([](const QString &s) { return s.trimmed().isEmpty(); });
            return l;
        };
        QHash<QString, std::pair<QStringList, QStringList>> r;
        DatosImpresion_t j(dna);
        j.CargoPorCodigo(tipo);
        j.Relleno(hoja(tipo, codigo, orden), false, true);
        FuentesRender f;
        f.agrego(&j);
        const PaginaRender p(t, f);
        size_t k = 0;
        for (int i = 0; i < t.Campos.Count(); ++i) {
            const Campo_t &c = *t.Campos.get_item(i);
            if (!objeto_visible(t, c))
                continue;
            const ElementoRender &e = p.elementos()[k++];
            if (e.tipo == ElementoRender::Texto && !c.DataField.isEmpty())
                r.insert(c.DataField, {sin_vacias(lineas_envueltas(e)), sin_vacias(lineas_dibujadas(e))});
        }
        return r;
    }
    QHash<QString, std::pair<QStringList, QStringList>> cajas(int tipo, int codigo, int orden)
    {
        PlantillaImpresion_t t(dna, db);
        EXPECT_TRUE(t.CargoPorCodigoDNA(tipo, true));
        return cajas(t, tipo, codigo, orden);
    }

    // The text pdftotext reads inside one template object on one page.
    QString en_caja(const QString &pdf, int pagina, int plantilla, const QString &objeto)
    {
        PlantillaImpresion_t t(dna, db);
        EXPECT_TRUE(t.CargoPorCodigoDNA(plantilla, true));
        for (int i = 0; i < t.Campos.Count(); ++i)
            if (t.Campos.get_item(i)->Nombre == objeto) {
                const QRectF r = rect_objeto_mm(t, *t.Campos.get_item(i));
                auto pt = [](double mm) { return QString::number(int(std::lround(mm * 72 / 25.4))); };
                QProcess p;
                p.start("pdftotext", {"-f", QString::number(pagina), "-l", QString::number(pagina), "-x", pt(r.x()),
                                      "-y", pt(r.y()), "-W", pt(r.width()), "-H", pt(r.height()), pdf, "-"});
                p.waitForFinished();
                return QString::fromUtf8(p.readAllStandardOutput());
            }
        return {};
    }
};

EN_AMBOS_MOTORES(ArmoEnPlantillas);

}  // namespace

// A CRT of 40 lines: what the face sheet's goods box cannot hold goes on to
// continuation sheets, each part saying where it goes on; every line prints
// inside a goods box, the sheets are counted once ("k/S"), and the CRT's
// amounts print and add up once.
TEST_P(ArmoEnPlantillas, FortyLineCrtPrintsEveryLineInsideTheGoodsBoxesOfItsSheets)
{
    QList<std::tuple<double, int, QString>> lineas;
    for (int i = 1; i <= 40; ++i)
        lineas << std::tuple<double, int, QString>{1, 858, "BA"};
    agrego_crt(1001, "CRT-1001", lineas);
    agrego_crt(1002, "CRT-1002", {{7, 858, "BA"}});
    agrego_mic(10, {1001, 1002});
    armo_mic(10);
    const QStringList sh = hojas(10);
    ASSERT_GE(sh.size(), 3);
    const int S = int(sh.size());
    EXPECT_EQ(hoja(1, 10, 0)["CAMPO5-0"], QStringList{"1/" + QString::number(S)});
    EXPECT_EQ(hoja(1, 10, 0)["CAMPO31-0"], QStringList{"40.00 "});
    EXPECT_TRUE(hoja(1, 10, 0)["CAMPO38-0"].last().startsWith("(contin"))
        << hoja(1, 10, 0)["CAMPO38-0"].join("|").toStdString();
    for (int k = 1; k < S; ++k)
        EXPECT_EQ(hoja(3, 10, k)["CAMPO5-0"], QStringList{QString("%1/%2").arg(k + 1).arg(S)}) << k;
    // The parts after the first repeat the CRT, not its amounts.
    const auto h1 = hoja(3, 10, 1);
    EXPECT_EQ(h1["CAMPO23-0"], QStringList{"CRT-1001 "});
    EXPECT_EQ(h1["CAMPO31-0"].join("").trimmed(), "");
    EXPECT_EQ(h1["CAMPO27-0"].join("").trimmed(), "");
    // CRT-1002 ends the last sheet; the carried totals count CRT-1001 once.
    const auto ultima = hoja(3, 10, S - 1);
    const bool en_b = ultima.value("CAMPO23-0B") == QStringList{"CRT-1002 "};
    EXPECT_TRUE(en_b || ultima.value("CAMPO23-0") == QStringList{"CRT-1002 "});
    if (en_b) {
        EXPECT_EQ(ultima["CAMPO46-0B"], QStringList{"47.00"});
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath("mic.pdf");
    pdf_mic(10, pdf);
    QString goods;
    goods += en_caja(pdf, 1, 1, "Campo38");
    for (int pagina = 2; pagina <= S; ++pagina)
        goods += en_caja(pdf, pagina, 3, "Campo38") + en_caja(pdf, pagina, 3, "Campo38B");
    for (int i = 1; i <= 40; ++i)
        EXPECT_TRUE(goods.contains(QString("MERCADERIA 1001-%1\n").arg(i))) << i;
    EXPECT_TRUE(goods.contains("MERCADERIA 1002-1")) << goods.toStdString();

    // The CRT has one sheet: its goods box keeps what it holds and says the rest is missing.
    ASSERT_TRUE(crt->cargo(1001));
    armo_campos_impresion(*crt, true);
    const QStringList caja11 = hoja(2, 1001, 0)["CAMPO11-0"];
    EXPECT_LT(caja11.size(), 40);
    EXPECT_EQ(caja11.last(), "(texto incompleto: no cabe en la casilla)");
}

// Five CRTs: the face sheet holds the first, sheets 1 and 2 two each; the sums
// and carried totals follow the packages of each sheet.
TEST_P(ArmoImpresion, ManifestOfFiveCrtsLaysOutThreeSheetsWithSumsAndCarriedTotals)
{
    mic_de(1, {1000, 10, 20, 30, 40});
    armo_mic(1);
    EXPECT_EQ(hojas(1), QStringList({"1|0", "3|1", "3|2"}));

    const auto cara = hoja(1, 1, 0), h1 = hoja(3, 1, 1), h2 = hoja(3, 1, 2);
    EXPECT_EQ(cara["CAMPO5-0"], QStringList{"1/3"});
    EXPECT_EQ(h1["CAMPO5-0"], QStringList{"2/3"});
    EXPECT_EQ(h2["CAMPO5-0"], QStringList{"3/3"});
    EXPECT_EQ(cara["CAMPO23-0"], QStringList{"CRT-101 "});
    EXPECT_EQ(h1["CAMPO23-0"], QStringList{"CRT-102 "});
    EXPECT_EQ(h1["CAMPO23-0B"], QStringList{"CRT-103 "});
    EXPECT_EQ(h2["CAMPO23-0B"], QStringList{"CRT-105 "});
    EXPECT_EQ(cara["CAMPO31-0"], QStringList{"1,000.00 "});
    EXPECT_EQ(cara["CAMPO30-0"], QStringList{"BA "});
    EXPECT_EQ(cara["CAMPO30-2"], QStringList{"BARRIL "});
    EXPECT_EQ(cara["CAMPO38-0"], QStringList{"1000.00 BARRIL - MERCADERIA 101-1 "});
    EXPECT_EQ(cara["CAMPO1-0"].value(0), "TRANSPORTES DEL ESTE ");

    const QStringList cajas{"CAMPO42-0B", "CAMPO44-0B", "CAMPO46-0B", "CAMPO43-0B", "CAMPO45-0B", "CAMPO47-0B"};
    auto totales = [&](const QHash<QString, QStringList> &h) {
        QStringList r;
        for (const QString &c : cajas)
            r << h[c].join("|");
        return r;
    };
    EXPECT_EQ(totales(h1), QStringList({"30.00", "1,000.00", "1,030.00", "60.00", "2,000.00", "2,060.00"}));
    EXPECT_EQ(totales(h2), QStringList({"70.00", "1,030.00", "1,100.00", "140.00", "2,060.00", "2,200.00"}));

    // With the thousands written with points the boxes print so, and the
    // totals still add the amounts themselves.
    armado_campos->cargo(3, 1, 0);
    armado_campos->salvo(1, 0, 3);
    armado_campos->cambio_separador_de_miles(1, 0, 3, "#.##0,00");
    armo_mic(1);
    EXPECT_EQ(hoja(1, 1, 0)["CAMPO31-0"], QStringList{"1.000,00 "});
    EXPECT_EQ(totales(hoja(3, 1, 1)), QStringList({"30.00", "1,000.00", "1,030.00", "60.00", "2,000.00", "2,060.00"}));
}

// An odd number of continuation places: the last sheet holds one CRT and
// still prints its sheet's sum, the amounts carried and the manifest's total.
TEST_P(ArmoImpresion, LastSheetWithOneCrtCarriesItsSumCarriedAmountsAndTotal)
{
    const QStringList cajas{"CAMPO42-0B", "CAMPO44-0B", "CAMPO46-0B", "CAMPO43-0B", "CAMPO45-0B", "CAMPO47-0B"};
    struct Caso {
        QList<double> bultos;
        QStringList totales;
    };
    const QList<Caso> casos{
        {{5, 6}, {"6.00", "5.00", "11.00", "12.00", "10.00", "22.00"}},
        {{1000, 10, 20, 30}, {"30.00", "1,030.00", "1,060.00", "60.00", "2,060.00", "2,120.00"}},
    };
    int codigo = 20;
    for (const Caso &c : casos) {
        mic_de(++codigo, c.bultos);
        armo_mic(codigo);
        const QStringList sh = hojas(codigo);
        const QString ultima = sh.last();
        const auto h = hoja(3, codigo, ultima.section('|', 1, 1).toInt());
        EXPECT_FALSE(h.contains("CAMPO23-0B")) << codigo;
        QStringList totales;
        for (const QString &caja : cajas)
            totales << h.value(caja).join("|");
        EXPECT_EQ(totales, c.totales) << codigo;
    }
}

TEST_P(ArmoImpresion, StoredValuesStayUnlessTheDocumentIsRebuilt)
{
    mic_de(2, {5, 6});
    armo_mic(2);
    EXPECT_EQ(hojas(2), QStringList({"1|0", "3|1"}));
    EXPECT_EQ(hoja(1, 2, 0)["CAMPO5-0"], QStringList{"1/2"});
    EXPECT_EQ(hoja(3, 2, 1)["CAMPO5-0"], QStringList{"2/2"});

    ejecuto(db, "update TR600023 set texto = 'EDITADO' where codigo = 2 and campo = 'CAMPO4-0' and tipo = 1");
    armo_mic(2, false);
    EXPECT_EQ(hoja(1, 2, 0)["CAMPO4-0"], QStringList{"EDITADO"});
    armo_mic(2, true);
    EXPECT_EQ(hoja(1, 2, 0)["CAMPO4-0"], QStringList{"M-2 "});

    // Without CRTs: the face sheet alone, sheet 1 of 1.
    agrego_mic(3, {});
    armo_mic(3);
    EXPECT_EQ(hojas(3), QStringList{"1|0"});
    EXPECT_EQ(hoja(1, 3, 0)["CAMPO5-0"], QStringList{"1/1"});
}

// A CRT takes one place whatever the currencies of its lines; its amounts are
// never added across currencies: one line per currency in the amount and
// currency boxes, while packages and weight count the whole CRT.
TEST_P(ArmoImpresion, CrtWithTwoCurrenciesCountsOnceAndKeepsEachCurrencysAmounts)
{
    struct Caso {
        QList<std::tuple<double, int, QString>> lineas;
        QStringList fob, monedas;
        QString bultos, suma;
    };
    const QList<Caso> casos{
        {{{2, 858, "BA"}, {3, 840, "1A"}}, {"30.00 ", "20.00 "}, {"840", "858"}, "5.00 ", "9.00"},
        {{{2, 858, "BA"}, {7, 858, "BA"}}, {"90.00 "}, {"858"}, "9.00 ", "13.00"},
        {{{300, 840, "BA"}, {5000, 858, "BA"}, {1, 840, "BA"}},
         {"3,010.00 ", "50,000.00 "},
         {"840", "858"},
         "5,301.00 ",
         "5,305.00"},
    };
    int codigo = 40;
    for (const Caso &c : casos) {
        ++codigo;
        agrego_crt(codigo * 10 + 1, QString("CRT-%1").arg(codigo * 10 + 1), {{1, 858, "BA"}});
        agrego_crt(codigo * 10 + 2, QString("CRT-%1").arg(codigo * 10 + 2), c.lineas);
        agrego_crt(codigo * 10 + 3, QString("CRT-%1").arg(codigo * 10 + 3), {{4, 858, "BA"}});
        agrego_mic(codigo, {codigo * 10 + 1, codigo * 10 + 2, codigo * 10 + 3});
        armo_mic(codigo);
        EXPECT_EQ(hojas(codigo), QStringList({"1|0", "3|1"})) << codigo;
        const auto h1 = hoja(3, codigo, 1);
        EXPECT_EQ(h1["CAMPO5-0"], QStringList{"2/2"});
        EXPECT_EQ(h1["CAMPO23-0"], QStringList{QString("CRT-%1 ").arg(codigo * 10 + 2)});
        EXPECT_EQ(h1["CAMPO23-0B"], QStringList{QString("CRT-%1 ").arg(codigo * 10 + 3)});
        EXPECT_EQ(h1["CAMPO27-0"], c.fob) << codigo;
        QStringList monedas;
        for (const QString &m : c.monedas)
            monedas << valor(dna, "select moneda from D0000010 where codigo = " + m) + " ";
        EXPECT_EQ(h1["CAMPO25-0"], monedas) << codigo;
        EXPECT_EQ(h1["CAMPO31-0"], QStringList{c.bultos}) << codigo;
        EXPECT_EQ(h1["CAMPO42-0B"], QStringList{c.suma}) << codigo;
    }
    // Lines of different package kinds print "PKG".
    const auto h1 = hoja(3, 41, 1);
    EXPECT_EQ(h1["CAMPO30-0"], QStringList{"PKG "});
    EXPECT_EQ(h1["CAMPO38-0"],
              QStringList({"2.00 BARRIL - MERCADERIA 412-1 ", "3.00 TAMBOR DE ACERO - MERCADERIA 412-2 "}));
}

// The package kinds and goods come from the same data whichever load made the
// manifest current: the print load as well as the window's. A removed CRT
// entry prints nowhere, first or not.
TEST_P(ArmoImpresion, PrintLoadComposesPackageKindsAndRemovedEntriesPrintNowhere)
{
    agrego_crt(801, "CRT-801", {{5, 858, "1A"}});
    agrego_crt(802, "CRT-802", {{6, 858, "BA"}, {7, 858, "BA"}});
    agrego_crt(803, "CRT-803", {{8, 858, "BA"}});
    agrego_mic(8, {801, 802, 803});
    ejecuto(db, "update TR600008 set operacion = 'B' where codigo = 8 and cod_crt = 801");
    for (const bool impresion : {false, true}) {
        if (impresion)
            ASSERT_TRUE(mic->CargoXImpresion(8));
        else
            ASSERT_TRUE(mic->cargo(8));
        armo_campos_impresion(*mic, true);
        EXPECT_EQ(hojas(8), QStringList({"1|0", "3|1"})) << impresion;
        const auto cara = hoja(1, 8, 0);
        EXPECT_EQ(cara["CAMPO5-0"], QStringList{"1/2"});
        EXPECT_EQ(cara["CAMPO23-0"], QStringList{"CRT-802 "}) << impresion;
        EXPECT_EQ(cara["CAMPO30-0"], QStringList{"BA "}) << impresion;
        EXPECT_EQ(cara["CAMPO30-2"], QStringList{"BARRIL "}) << impresion;
        EXPECT_EQ(cara["CAMPO31-0"], QStringList{"13.00 "}) << impresion;
        EXPECT_EQ(cara["CAMPO38-0"],
                  QStringList({"6.00 BARRIL - MERCADERIA 802-1 ", "7.00 BARRIL - MERCADERIA 802-2 "}))
            << impresion;
        const auto h1 = hoja(3, 8, 1);
        EXPECT_EQ(h1["CAMPO23-0"], QStringList{"CRT-803 "});
        EXPECT_EQ(h1["CAMPO38-0"], QStringList{"8.00 BARRIL - MERCADERIA 803-1 "}) << impresion;
        QStringList todo;
        for (const auto &h : {cara, h1})
            for (const QStringList &l : h)
                todo << l;
        EXPECT_FALSE(todo.join("|").contains("801")) << impresion;
    }
}

// The factory compositions: the freight and insurance of the main tab when
// no leg was priced, the CRT's whole volume, the owner's tax number, the
// signature at the place of issue, and no "0.00" for an amount not there.
TEST_P(ArmoImpresion, FactoryCompositionsPrintTheDocumentsValues)
{
    agrego_crt(901, "CRT-901", {{1, 858, "BA"}, {2, 858, "BA"}});
    ejecuto(db, "update TR600003 set volumen = linea + 0.5 where numero = 901");
    ejecuto(db, "update TR600004 set monto_flete = 1200, monto_seguro = 35.5 where codigo = 901");
    ASSERT_TRUE(crt->cargo(901));
    armo_campos_impresion(*crt, true);
    auto c = hoja(2, 901, 0);
    EXPECT_EQ(c["CAMPO13-0"], QStringList{"4.00 "});
    EXPECT_EQ(c["CAMPO15-11"], QStringList{"1,200.00 "});  // international leg, paid at origin
    EXPECT_EQ(c["CAMPO15-13"], QStringList{"0.00 "});
    EXPECT_EQ(c["CAMPO15-15"], QStringList{"1,235.50 "});  // total at origin
    EXPECT_EQ(c["CAMPO15-17"], QStringList{"0.00 "});
    // Paid at destination: the other column.
    ejecuto(db, "update TR600004 set pagdestinolim = 1 where codigo = 901");
    armo_campos_impresion(*crt, true);
    c = hoja(2, 901, 0);
    EXPECT_EQ(c["CAMPO15-13"], QStringList{"1,200.00 "});
    EXPECT_EQ(c["CAMPO15-17"], QStringList{"1,235.50 "});
    EXPECT_EQ(c["CAMPO15-15"], QStringList{"0.00 "});
    // A priced leg is printed as priced.
    ejecuto(db, "update TR600004 set val_nac_or = 100, val_int_dest = 900 where codigo = 901");
    armo_campos_impresion(*crt, true);
    c = hoja(2, 901, 0);
    EXPECT_EQ(c["CAMPO15-2"], QStringList{"100.00 "});
    EXPECT_EQ(c["CAMPO15-13"], QStringList{"900.00 "});
    EXPECT_EQ(c["CAMPO15-15"], QStringList{"100.00 "});

    ejecuto(db, "update TR600006 set nro_doc = '211234560018' where codigo = 1");
    ejecuto(db, "update TR600005 set arrastre = 0 where codigo = 1");
    agrego_mic(9, {901});
    ejecuto(db, "update TR600007 set ciudad_partida = 1, ciudad_entrada = 2 where codigo = 9");
    armo_mic(9);
    const auto cara = hoja(1, 9, 0);
    EXPECT_EQ(cara["CAMPO10-0"], QStringList{"211234560018 "});
    EXPECT_EQ(cara["CAMPO39-0"], QStringList({"TRANSPORTES DEL ESTE ", "MONTEVIDEO 16/03/2024 "}));
    EXPECT_EQ(cara["CAMPO13-0"].join("").trimmed(), "");
}

// The whole goods description prints as typed ("&", "<", ">", accents), from
// the long text of each line, wrapped in its box; a box that cannot hold
// a text says so on its last line.
TEST_P(ArmoImpresion, WholeDescriptionPrintsAsTyped)
{
    agrego_crt(951, "CRT-951", {{1, 858, "BA"}, {2, 858, "BA"}});
    QString larga = "ACEITE & VINAGRE <ORGANICO> AÑEJO, CAFÉ Y TÉ";
    while (larga.size() < 300)
        larga += " CERTIFICADO DE ORIGEN MERCOSUR NUMERO " + QString::number(larga.size());
    ejecuto(db,
            "update TR600003 set descripcion = 'ACEITE &amp; VINAGRE ORGANICO ANEJO' where numero = 951 and "
            "linea = 1");
    for (int i = 0; i * 200 < larga.size(); ++i)
        ejecuto(db, QString("insert into TR600127 (cod_crt, linea, orden, texto) values (951, 1, %1, '%2')")
                        .arg(i)
                        .arg(larga.mid(i * 200, 200)));
    ASSERT_TRUE(crt->cargo(951));
    armo_campos_impresion(*crt, true);
    const QString caja11 = hoja(2, 951, 0)["CAMPO11-0"].join("\n");
    EXPECT_TRUE(caja11.contains("1.00 BARRIL " + larga)) << caja11.toStdString();
    EXPECT_TRUE(caja11.contains("2.00 BARRIL MERCADERIA 951-2")) << caja11.toStdString();

    agrego_mic(95, {951});
    armo_mic(95);
    const QString caja38 = hoja(1, 95, 0)["CAMPO38-0"].join("");
    EXPECT_EQ(caja38.simplified(), QString("1.00 BARRIL - " + larga + " 2.00 BARRIL - MERCADERIA 951-2").simplified());

    // A short copy alone (a line written before the long text was kept) prints its "&" as typed.
    ejecuto(db, "delete from TR600127 where cod_crt = 951");
    armo_campos_impresion(*crt, true);
    EXPECT_TRUE(hoja(2, 951, 0)["CAMPO11-0"].join("").contains("1.00 BARRIL ACEITE & VINAGRE ORGANICO ANEJO"));
}

// The shipped compositions compose every box of both forms from a document
// with no user configuration.
TEST_P(ArmoImpresion, ShippedCompositionsComposeEveryBoxOfBothForms)
{
    agrego_crt(501, "CRT-501", {{10, 858, "BA"}, {20, 858, "BA"}});
    agrego_crt(502, "CRT-502", {{30, 858, "BA"}});
    agrego_crt(503, "CRT-503", {{40, 858, "BA"}});
    agrego_mic(5, {501, 502, 503});
    ASSERT_TRUE(crt->cargo(501));
    armo_campos_impresion(*crt, false);
    const auto c = hoja(2, 501, 0);
    for (const QString &n : nombres(2))
        EXPECT_TRUE(c.contains(n)) << n.toStdString();
    EXPECT_EQ(c["CAMPO2-0"], QStringList{"CRT-501 "});
    EXPECT_EQ(c["CAMPO1-0"], QStringList({"REMITENTE SA ", "DIRECCION 1 ", "CIUDAD 1 URUGUAY "}));
    EXPECT_EQ(c["CAMPO11-0"], QStringList({"10.00 BARRIL MERCADERIA 501-1 ", "20.00 BARRIL MERCADERIA 501-2 "}));
    EXPECT_EQ(c["CAMPO8-0"], QStringList{"BUENOS AIRES  -  ARGENTINA "});
    EXPECT_EQ(c["CAMPO5-0"], QStringList{"  URUGUAY "});  // no place of issue: no separator

    armo_mic(5);
    const auto cara = hoja(1, 5, 0), h1 = hoja(3, 5, 1);
    for (const QString &n : nombres(1))
        EXPECT_TRUE(cara.contains(n)) << n.toStdString();
    for (const QString &n : nombres(3))
        EXPECT_TRUE(cara.contains(n) && h1.contains(n)) << n.toStdString();
    for (const QString &n : nombres(4))
        EXPECT_TRUE(h1.contains(n)) << n.toStdString();
    EXPECT_EQ(cara["CAMPO4-0"], QStringList{"M-5 "});
    EXPECT_EQ(cara["CAMPO3-0"], QStringList{"X "});
    EXPECT_EQ(cara["CAMPO3-2"], QStringList{" "});
    EXPECT_EQ(cara["CAMPO8-0"], QStringList{"BUENOS AIRES  -  ARGENTINA "});
    EXPECT_EQ(cara["CAMPO9-0"], QStringList({"PROPIETARIO SA ", "CALLE 1 ", "URUGUAY "}));
    EXPECT_EQ(cara["CAMPO6-0"], QStringList{"16/03/2024 "});
    EXPECT_EQ(h1["CAMPO24-0"], QStringList{" "});
    EXPECT_EQ(h1["CAMPO33-0B"].value(0), "REMITENTE SA ");
}

// A value the document does not have prints as an empty box, as on a form
// filled in by hand: no "0" for a missing country or year, no mark for the
// semi-trailer kind of a manifest without semi-trailer, no separator or
// caption next to nothing. The route prints whole, also where the window cut
// it inside an escape.
TEST_P(ArmoImpresion, MissingValuesLeaveTheirBoxesEmpty)
{
    ejecuto(db, "insert into TR600006 (codigo, nombre, direccion, pais) values (2, 'SIN PAIS', 'CALLE 2', 0)");
    ejecuto(db, "insert into TR600005 (codigo, matricula, propietario, ano) values (2, 'AAA1111', 2, 0)");
    ejecuto(db, "insert into TR600011 (codigo, matricula, tipo) values (1, 'SEMI-0', 0)");
    ejecuto(db, "insert into TR600011 (codigo, matricula, tipo) values (2, 'SEMI-1', 1)");
    agrego_crt(601, "CRT-601", {{10, 858, "BA"}});
    ejecuto(db, "update TR600004 set origen_mercaderia = 0, factura = '' where codigo = 601");
    agrego_mic(6, {601});
    const QString ruta = QString(238, 'a') + "#13;#10;PASO#32;DE#32;LOS#32;LIBRES";
    ejecuto(db, "update TR600007 set camion = 2, semi = 0, ruta1 = '" + ruta.left(240) + "', ruta2 = '" +
                    ruta.mid(240) + "', ruta3 = '' where codigo = 6");
    armo_mic(6);
    auto cara = hoja(1, 6, 0);
    EXPECT_EQ(cara["CAMPO9-0"], QStringList({"SIN PAIS ", "CALLE 2 ", " "}));
    EXPECT_EQ(cara["CAMPO14-0"], QStringList{" "});
    EXPECT_EQ(cara["CAMPO26-0"], QStringList{" "});
    EXPECT_EQ(cara["CAMPO40-0"], QStringList({QString(238, 'a'), "PASO DE LOS LIBRES "}));
    EXPECT_EQ(cara["CAMPO12-0"].join("").trimmed(), "");
    EXPECT_EQ(cara["CAMPO36-0"].join("").trimmed(), "");

    // The semi-trailer's kind in words, none without semi-trailer.
    for (const auto &[semi, tipo] : {std::pair{0, ""}, std::pair{1, "SEMIRREM."}, std::pair{2, "REMOLQUE"}}) {
        ejecuto(db, "update TR600007 set semi = " + QString::number(semi) + " where codigo = 6");
        armo_mic(6);
        cara = hoja(1, 6, 0);
        EXPECT_EQ(cara["CAMPO15-2"].join("").simplified(), QString(tipo)) << semi;
    }

    // The CRT of a carrier without a country.
    ejecuto(db, "update TR600110 set pais = 0 where codigo = 1");
    ASSERT_TRUE(crt->cargo(601));
    armo_campos_impresion(*crt, true);
    const auto c = hoja(2, 601, 0);
    EXPECT_EQ(c["CAMPO3-0"], QStringList({"TRANSPORTES DEL ESTE ", "RUTA 5 KM 20 ", "MONTEVIDEO  "}));
    EXPECT_EQ(c["CAMPO7-0"].join("").simplified(), "URUGUAY");
    EXPECT_EQ(c["CAMPO17-0"].join("").trimmed(), "");
    EXPECT_EQ(c["CAMPO22-0"].join("").trimmed(), "");
    const QString instrucciones = c["CAMPO18-0"].join("").simplified();
    EXPECT_TRUE(instrucciones.startsWith("HASTA BUENOS AIRES")) << instrucciones.toStdString();
    EXPECT_FALSE(instrucciones.endsWith("/")) << instrucciones.toStdString();

    // With the values there, the separators and captions are back.
    ejecuto(db,
            "update TR600004 set lugar_carga = 'COLONIA', fechacarga = '20240314', factura = 'F-1', "
            "pagorigenlim = 1 where codigo = 601");
    armo_campos_impresion(*crt, true);
    const auto d = hoja(2, 601, 0);
    EXPECT_EQ(d["CAMPO7-0"].join("").simplified(), "COLONIA - URUGUAY - 14/03/2024");
    EXPECT_EQ(d["CAMPO17-0"].join("").simplified(), "Factura Comercial: F-1");
    EXPECT_TRUE(d["CAMPO18-0"].join("").simplified().startsWith("DESDE COLONIA HASTA BUENOS AIRES"));
    EXPECT_TRUE(d["CAMPO22-0"].join("").startsWith("FLETE PAGADERO EN ")) << d["CAMPO22-0"].join("|").toStdString();
}

// A manifest with every box filled: each box of the face sheet prints what was
// typed for it, in the unit its caption gives (the towing capacity stored in
// kilograms prints in tonnes), and the PDF shows it inside the box.
TEST_P(ArmoEnPlantillas, EveryBoxOfAFilledManifestPrintsWhatWasTypedInItsUnit)
{
    agrego_crt(901, "CRT-901", {{12, 840, "BA"}});
    ejecuto(db, "update TR600004 set zezezi_destino = 101, origen_mercaderia = 76 where codigo = 901");
    agrego_mic(9, {901});
    ejecuto(db, "insert into TR600011 (codigo, matricula, marca, tipo) values (1, 'SFB1188', 'RANDON', 0)");
    ejecuto(db, "update TR600005 set arrastre = 28000 where codigo = 1");
    ejecuto(db, "update TR600007 set semi = 1, ciudad_partida = 1 where codigo = 9");
    ejecuto(db, "update TR600009 set monto_flete = 130.5, monto_seguro = 13.25 where codigo = 9");
    ejecuto(db, "insert into TR600013 (codigo, orden, precinto) values (9, 0, 'P-77')");
    armo_mic(9);
    const auto cara = hoja(1, 9, 0);
    const QString dolares = valor(dna, "select moneda from D0000010 where codigo = 840");
    const std::pair<const char *, QString> cajas[] = {
        {"CAMPO1-0", "TRANSPORTES DEL ESTE RUTA 5 KM 20 MONTEVIDEO URUGUAY"},
        {"CAMPO2-0", "EXT-1"},
        {"CAMPO4-0", "M-9"},
        {"CAMPO6-0", "16/03/2024"},
        {"CAMPO7-0", "RIVERA MONTEVIDEO - URUGUAY"},
        {"CAMPO8-0", "BUENOS AIRES - ARGENTINA"},
        {"CAMPO9-0", "PROPIETARIO SA CALLE 1 URUGUAY"},
        {"CAMPO10-0", "ROL-7"},
        {"CAMPO11-0", "STP1234"},
        {"CAMPO12-0", "VOLVO - CH-1"},
        {"CAMPO13-0", "28.00"},  // "Capacidad de arrastre (t)"
        {"CAMPO14-0", "2019"},
        {"CAMPO15-0", "SFB1188"},
        {"CAMPO15-1", "RANDON"},
        {"CAMPO15-2", "SEMIRREM."},
        {"CAMPO23-0", "CRT-901"},
        {"CAMPO24-0", "BUENOS AIRES"},
        {"CAMPO25-0", dolares},
        {"CAMPO26-0", "BRASIL"},
        {"CAMPO27-0", "120.00"},
        {"CAMPO28-0", "130.50"},
        {"CAMPO29-0", "13.25"},
        {"CAMPO31-0", "12.00"},
        {"CAMPO32-0", "24.00"},
        {"CAMPO33-0", "REMITENTE SA DIRECCION 1 CIUDAD 1 URUGUAY"},
        {"CAMPO34-0", "DESTINATARIO SRL DIRECCION 2 CIUDAD 2 ARGENTINA"},
        {"CAMPO35-0", "DESTINATARIO SRL DIRECCION 2 CIUDAD 2 ARGENTINA"},
        {"CAMPO36-0", "Factura Comercial: F-901"},
        {"CAMPO37-0", "P-77"},
        {"CAMPO40-0", "RUTA 5"},
    };
    for (const auto &[caja, esperado] : cajas)
        EXPECT_EQ(cara.value(caja).join(" ").simplified(), esperado) << caja;

    QTemporaryDir dir;
    const QString pdf = dir.filePath("mic.pdf");
    pdf_mic(9, pdf);
    for (const auto &[objeto, esperado] : {std::pair{"Campo13", "28.00"},
                                           {"Campo15-0", "SFB1188"},
                                           {"Campo15-1", "RANDON"},
                                           {"Campo15-2", "SEMIRREM."},
                                           {"Campo24", "BUENOS AIRES"},
                                           {"Campo26", "BRASIL"}})
        EXPECT_EQ(en_caja(pdf, 1, 1, objeto).simplified(), QString(esperado)) << objeto;

    // A CRT without an office of destination prints the manifest's.
    ejecuto(db, "update TR600004 set zezezi_destino = 0 where codigo = 901");
    ejecuto(db, "update TR600007 set zezezi_destino = 102 where codigo = 9");
    armo_mic(9);
    EXPECT_EQ(hoja(1, 9, 0).value("CAMPO24-0").join(" ").simplified(), "COLON");
}

namespace {

// The lines of a text box as they wrap, and those the page draws, empty ones left out.
QStringList sin_vacias(QStringList l)
{
    l.removeIf([](const QString &s) { return s.trimmed().isEmpty(); });
    return l;
}

// The goods lines of CRT `crt` as its boxes compose them ("1.00 BARRIL - MERCADERIA 1001-1").
QString mercaderia(int lineas, bool mic, int crt)
{
    QString r;
    for (int i = 1; i <= lineas; ++i)
        r += QString(mic ? "1.00 BARRIL - MERCADERIA %1-%2 \r\n" : "1.00 BARRIL MERCADERIA %1-%2 \r\n").arg(crt).arg(i);
    return r;
}

}  // namespace

// Goods that just fill and just overflow the goods boxes, at several font
// sizes: every line composed for a box is a line drawn in it, on every sheet;
// goods the box holds print whole with no notice; goods it does not hold go
// on to a continuation sheet or end with the notice, which is drawn.
TEST_P(ArmoEnPlantillas, EveryComposedLineIsDrawnInItsBoxAtEveryFontSize)
{
    // How many goods lines the goods box of a template draws whole.
    auto llenan = [&](int plantilla, const QString &caja, bool mic, int crt) {
        PlantillaImpresion_t t(dna, db);
        EXPECT_TRUE(t.CargoPorCodigoDNA(plantilla, true));
        for (int i = 0; i < t.Campos.Count(); ++i)
            if (t.Campos.get_item(i)->DataField == caja) {
                ElementoRender e = caja_de_texto(t, *t.Campos.get_item(i));
                int n = 0;
                for (e.texto = mercaderia(n + 1, mic, crt);
                     sin_vacias(lineas_dibujadas(e)).size() == sin_vacias(lineas_envueltas(e)).size();
                     e.texto = mercaderia(n + 1, mic, crt))
                    ++n;
                return n;
            }
        return 0;
    };

    QList<std::tuple<double, int, QString>> todas;
    for (int i = 0; i < 60; ++i)
        todas << std::tuple<double, int, QString>{1, 858, "BA"};
    // Codes of one width, so that every goods line is as long.
    int codigo = 1000;
    // Points; 0: the template's own size.
    for (const int puntos : {0, 6, 9, 12, 16}) {
        if (puntos > 0)
            ejecuto(dna, QString("update IMPTE002 set FontSize = 0, FontHeight = %1 where TipoCampo = 'TfrxMemoView'")
                             .arg(-std::lround(puntos * 96.0 / 72)));
        const int crt_llena = llenan(2, "CAMPO11-0", false, 9999), mic_llena = llenan(1, "CAMPO38-0", true, 9999);
        ASSERT_GT(crt_llena, 0);
        QList<int> crt_lineas{crt_llena, crt_llena + 1}, mic_lineas{mic_llena, mic_llena + 1};
        if (puntos == 0)
            crt_lineas << 45, mic_lineas << 45;
        for (const int n : crt_lineas) {
            ++codigo;
            agrego_crt(codigo, QString("CRT-%1").arg(codigo), todas.mid(0, n));
            ASSERT_TRUE(crt->cargo(codigo));
            armo_campos_impresion(*crt, true);
            const auto h = cajas(2, codigo, 0);
            for (auto c = h.begin(); c != h.end(); ++c)
                EXPECT_EQ(c->first, c->second) << puntos << " pt, " << n << " lines, " << c.key().toStdString();
            const QStringList caja11 = h.value("CAMPO11-0").second;
            if (n <= crt_llena)
                EXPECT_EQ(caja11.join("").count("MERCADERIA"), n) << puntos << " pt";
            else
                EXPECT_TRUE(caja11.last().startsWith("(texto incompleto") || caja11.last().endsWith("…"))
                    << puntos << " pt, " << n << " lines: " << caja11.join("|").toStdString();
        }
        for (const int n : mic_lineas) {
            ++codigo;
            agrego_crt(codigo, QString("CRT-%1").arg(codigo), todas.mid(0, n));
            agrego_mic(codigo, {codigo});
            armo_mic(codigo);
            const QStringList sh = hojas(codigo);
            EXPECT_EQ(sh.size() > 1, n > mic_llena) << puntos << " pt, " << n << " lines";
            QString goods;
            for (const QString &s : sh) {
                const int tipo = s.section('|', 0, 0).toInt(), orden = s.section('|', 1, 1).toInt();
                const auto h = cajas(tipo, codigo, orden);
                for (auto c = h.begin(); c != h.end(); ++c)
                    EXPECT_EQ(c->first, c->second) << puntos << " pt, " << n << " lines, sheet " << s.toStdString()
                                                   << ", " << c.key().toStdString();
                goods += h.value("CAMPO38-0").second.join("") + h.value("CAMPO38-0B").second.join("");
            }
            for (int i = 1; i <= n; ++i)
                EXPECT_TRUE(goods.contains(QString("MERCADERIA %1-%2 ").arg(codigo).arg(i)))
                    << puntos << " pt, " << n << " lines: line " << i;
            if (n > mic_llena && puntos == 0)
                EXPECT_TRUE(goods.contains("(continúa en la hoja 2)")) << goods.toStdString();
        }
    }
}

// A company's own CRT template whose goods box has a smaller font: the sheet,
// composed once, draws every line it holds both on paper (the company's
// template) and in the PDF (the factory one), and its notice in each.
TEST_P(ArmoEnPlantillas, ASheetComposedOnceDrawsEveryLineOnTheCompanysTemplateAndInThePdf)
{
    PlantillaImpresion_t propia(dna, db);
    ASSERT_TRUE(propia.CargoPorCodigoDNA(2, true));
    propia.Empresa = 1;
    propia.Pais = 0;
    propia.Tipo = "CRT";
    for (int i = 0; i < propia.Campos.Count(); ++i)
        if (propia.Campos.get_item(i)->DataField == "CAMPO11-0")
            propia.Campos.get_item(i)->FontHeight = -8;
    propia.Salvo(false);
    QList<std::tuple<double, int, QString>> lineas;
    for (int i = 0; i < 45; ++i)
        lineas << std::tuple<double, int, QString>{1, 858, "BA"};
    agrego_crt(1001, "CRT-1001", lineas);
    ASSERT_TRUE(crt->cargo(1001));
    armo_campos_impresion(*crt, true);

    PlantillaImpresion_t papel(dna, db);
    ASSERT_TRUE(papel.Cargo_X_Pais_Empresa(0, 1, 2));
    for (const auto &h : {cajas(papel, 2, 1001, 0), cajas(2, 1001, 0)}) {
        for (auto c = h.begin(); c != h.end(); ++c)
            EXPECT_EQ(c->first, c->second) << c.key().toStdString();
        EXPECT_EQ(h.value("CAMPO11-0").second.last(), "(texto incompleto: no cabe en la casilla)");
    }
}
