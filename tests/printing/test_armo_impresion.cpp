// Composing and storing a document's print values: the CRT sheet, the
// manifest's face sheet and continuation sheets with their numbering, package
// kinds, goods boxes, sheet sums and carried totals, with the shipped
// compositions.
#include "core/consultas_generales.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "entorno_armado.h"
#include "printing/armado_campos.h"
#include "printing/armo_impresion.h"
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
        armo_campos_impresion(1, codigo, rearmar);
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

}  // namespace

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

TEST_P(ArmoImpresion, StoredValuesStayUnlessTheDocumentIsRebuilt)
{
    mic_de(2, {5, 6});
    armo_mic(2);
    EXPECT_EQ(hojas(2), QStringList({"1|0", "3|1"}));
    EXPECT_EQ(hoja(1, 2, 0)["CAMPO5-0"], QStringList{"1/2"});
    EXPECT_EQ(hoja(3, 2, 1)["CAMPO5-0"], QStringList{"2/2"});
    // A sheet ending with one CRT carries no totals.
    EXPECT_FALSE(hoja(3, 2, 1).contains("CAMPO42-0B"));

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

// A CRT whose lines carry two currencies takes one place: the stored sheets
// are the ones the manifest's CRT count prints.
TEST_P(ArmoImpresion, CrtWithTwoCurrenciesCountsOnce)
{
    agrego_crt(401, "CRT-401", {{1, 858, "BA"}});
    agrego_crt(402, "CRT-402", {{2, 858, "BA"}, {3, 840, "1A"}});
    agrego_crt(403, "CRT-403", {{4, 858, "BA"}});
    agrego_mic(4, {401, 402, 403});
    armo_mic(4);
    EXPECT_EQ(hojas(4), QStringList({"1|0", "3|1"}));
    EXPECT_EQ(cantidad_hojas_mic(mic->crts.Count()), 2);
    EXPECT_EQ(mic->doy_cantidad_continuacion() + 1, 2);
    const auto h1 = hoja(3, 4, 1);
    EXPECT_EQ(h1["CAMPO5-0"], QStringList{"2/2"});
    EXPECT_EQ(h1["CAMPO23-0"], QStringList{"CRT-402 "});
    EXPECT_EQ(h1["CAMPO23-0B"], QStringList{"CRT-403 "});
    EXPECT_EQ(h1["CAMPO31-0"], QStringList{"5.00 "});
    // Lines of different package kinds print "PKG".
    EXPECT_EQ(h1["CAMPO30-0"], QStringList{"PKG "});
    EXPECT_EQ(h1["CAMPO38-0"],
              QStringList({"2.00 BARRIL - MERCADERIA 402-1 ", "3.00 TAMBOR DE ACERO - MERCADERIA 402-2 "}));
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
    armo_campos_impresion(2, 501, false);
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

    // The semi-trailer's kind marks one of the two boxes.
    for (const auto &[semi, marcas] : {std::pair{0, QStringList{" ", " "}}, std::pair{1, QStringList{"X ", " "}},
                                       std::pair{2, QStringList{" ", "X "}}}) {
        ejecuto(db, "update TR600007 set semi = " + QString::number(semi) + " where codigo = 6");
        armo_mic(6);
        cara = hoja(1, 6, 0);
        EXPECT_EQ(QStringList({cara["CAMPO15-1"].join("|"), cara["CAMPO15-2"].join("|")}), marcas) << semi;
    }

    // The CRT of a carrier without a country.
    ejecuto(db, "update TR600110 set pais = 0 where codigo = 1");
    ASSERT_TRUE(crt->cargo(601));
    armo_campos_impresion(2, 601, true);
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
    armo_campos_impresion(2, 601, true);
    const auto d = hoja(2, 601, 0);
    EXPECT_EQ(d["CAMPO7-0"].join("").simplified(), "COLONIA - URUGUAY - 14/03/2024");
    EXPECT_EQ(d["CAMPO17-0"].join("").simplified(), "Factura Comercial: F-1");
    EXPECT_TRUE(d["CAMPO18-0"].join("").simplified().startsWith("DESDE COLONIA HASTA BUENOS AIRES"));
    EXPECT_TRUE(d["CAMPO22-0"].join("").startsWith("FLETE PAGADERO EN ")) << d["CAMPO22-0"].join("|").toStdString();
}
