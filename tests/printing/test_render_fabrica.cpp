// The factory templates of the reference database, filled with sample
// documents, exported to PDF and turned into pictures (pdftoppm): compared
// pixel by pixel with the stored reference pictures, with a small tolerance
// for font rasterisation. DOVEZIRUV_REFERENCIAS_NUEVAS=1 writes the pictures
// as the new references instead.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "core/carga_sql.h"
#include "core/vlx_query.h"
#include "entorno_impresion.h"
#include "printing/datos_impresion.h"
#include "printing/impresion_salida.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "support/base_prueba.h"

#include <gtest/gtest.h>

namespace {

// Sample values: every field gets its box number, these get a document's text.
const QHash<QString, QString> kCrt{
    {"CAMPO1-0", "EXPORTADORA DEL SUR S.A.\r\nAV. ITALIA 4321\r\nMONTEVIDEO - URUGUAY"},
    {"CAMPO2-0", "UY.1234.05678"},
    {"CAMPO3-0", "TRANSPORTES ANDINOS LTDA.\r\nRUTA 5 KM 12\r\nCANELONES - URUGUAY"},
    {"CAMPO4-0", "IMPORTADORA PAULISTA LTDA.\r\nRUA AUGUSTA 1500\r\nSAO PAULO - BRASIL"},
    {"CAMPO5-0", "MONTEVIDEO - URUGUAY"},
    {"CAMPO6-0", "IMPORTADORA PAULISTA LTDA.\r\nRUA AUGUSTA 1500\r\nSAO PAULO - BRASIL"},
    {"CAMPO7-0", "MONTEVIDEO - URUGUAY - 14/03/2024"},
    {"CAMPO8-0", "SAO PAULO - BRASIL"},
    {"CAMPO9-0", "DESPACHANTE SANTOS"},
    {"CAMPO11-0",
     "20 PALLETS CON 400 CAJAS DE CARTON CONTENIENDO QUESO DANBO EN HORMAS, MARCAS: EDS 1/400. "
     "CONTENEDOR REFRIGERADO. NCM 0406.90.10\r\nPRECINTOS: 123456 - 123457"},
    {"CAMPO12-0", "12.500,00 KG\r\nNETO: 12.000,00 KG"},
    {"CAMPO13-0", "45,00"},
    {"CAMPO14-0", "USD 58.750,00"},
    {"CAMPO15-1", "FLETE"},
    {"CAMPO15-2", "1.200,00"},
    {"CAMPO15-3", "USD"},
    {"CAMPO15-15", "1.200,00"},
    {"CAMPO15-16", "USD"},
    {"CAMPO16-0", "USD 58.750,00"},
    {"CAMPO17-0", "FACTURA COMERCIAL 0001-4567\r\nCERTIFICADO DE ORIGEN"},
    {"CAMPO18-0", "DESPACHO EN ADUANA DE URUGUAIANA"},
    {"CAMPO22-0", "MERCADERIA REFRIGERADA A -18 C"},
    {"Pie", "ORIGINAL - REMITENTE"},
};

const QHash<QString, QString> kMic{
    {"CAMPO1-0", "TRANSPORTES ANDINOS LTDA.\r\nRUTA 5 KM 12\r\nCANELONES - URUGUAY"},
    {"CAMPO2-0", "214567890012"},
    {"CAMPO3-0", "X"},
    {"CAMPO4-0", "24UY000123"},
    {"CAMPO5-0", "1/2"},
    {"CAMPO6-0", "14/03/2024"},
    {"CAMPO7-0", "MONTEVIDEO - MONTEVIDEO - URUGUAY"},
    {"CAMPO8-0", "SAO PAULO - BRASIL"},
    {"CAMPO9-0", "TRANSPORTES ANDINOS LTDA.\r\nRUTA 5 KM 12 - CANELONES"},
    {"CAMPO11-0", "SAB 1234"},
    {"CAMPO12-0", "SCANIA R450"},
    {"CAMPO14-0", "2019"},
    {"CAMPO15-0", "STP 5678"},
    {"CAMPO23-0", "UY.1234.05678"},
    {"CAMPO24-0", "URUGUAIANA"},
    {"CAMPO25-0", "USD"},
    {"CAMPO26-0", "URUGUAY"},
    {"CAMPO27-0", "58.750,00"},
    {"CAMPO28-0", "1.200,00"},
    {"CAMPO29-0", "150,00"},
    {"CAMPO30-0", "CAJAS"},
    {"CAMPO31-0", "400"},
    {"CAMPO32-0", "12.500,00"},
    {"CAMPO33-0", "EXPORTADORA DEL SUR S.A."},
    {"CAMPO34-0", "IMPORTADORA PAULISTA LTDA."},
    {"CAMPO38-0", "400 CAJAS DE QUESO DANBO EN HORMAS, MARCAS: EDS 1/400"},
    {"CAMPO40-0", "RUTA 1 - 5 DIAS"},
    {"Pie", "ORIGINAL - ADUANA"},
};

// A sample continuation sheet: the values of the face sheet's CRT boxes, for
// both CRTs, and the sheet's totals.
QHash<QString, QString> continuacion()
{
    // clang-format off
    QHash<QString, QString> v{{"CAMPO4-0", "24UY000123"}, {"CAMPO5-0", "2/2"}, {"CAMPO6-0", "14/03/2024"},
                              {"CAMPO42-0B", "800.00"},    {"CAMPO43-0B", "25,000.00"},
                              {"CAMPO44-0B", "400.00"},    {"CAMPO45-0B", "12,500.00"},
                              {"CAMPO46-0B", "1,200.00"},  {"CAMPO47-0B", "37,500.00"},
                              {"Pie", "Copia "}};
    // clang-format on
    for (auto it = kMic.begin(); it != kMic.end(); ++it) {
        const int n = it.key().mid(5).section('-', 0, 0).toInt();
        if (n >= 23 && n <= 38) {
            v.insert(it.key(), it.value());
            v.insert(it.key() + "B", it.value() + " (2)");
        }
    }
    return v;
}

class PlantillasFabrica : public ::testing::Test {
protected:
    void SetUp() override
    {
        cargo_script_sql(base.db(), leo_fuente("data/dna/40_impresion.sql"));
        cargo_script_sql(base.db(), leo_fuente("data/dna/42_plantillas_fabrica.sql"));
        plantilla = std::make_unique<PlantillaImpresion_t>(base.db(), base.db());
    }

    // The factory template `codigo` filled from `valores` as one PDF page, as
    // pictures of 40 dots per inch.
    QImage pagina(int codigo, int juego, const QHash<QString, QString> &valores)
    {
        EXPECT_TRUE(plantilla->CargoPorCodigoDNA(codigo, true));
        DatosImpresion_t d(base.db());
        d.CargoPorCodigo(juego);
        for (int i = 0; i < d.Count(); ++i) {
            DatoImpresion_t *x = d.get_item(i);
            x->valor = valores.value(x->Nombre);
        }
        FuentesRender f;
        f.agrego(&d);
        const PaginaRender p(*plantilla, f);
        const QString pdf = dir.filePath(QString::number(codigo) + ".pdf");
        EXPECT_TRUE(escribo_pdf(pdf, {&p}, {}));
        const QString png = dir.filePath(QString::number(codigo));
        EXPECT_EQ(QProcess::execute("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, png}), 0);
        return QImage(png + ".png").convertToFormat(QImage::Format_RGB32);
    }

    // Compares with the stored reference: at most 0.5 % of the pixels may
    // differ by more than a quarter of the grey scale.
    void comparo(const QImage &img, const QString &nombre)
    {
        const QString ruta = QString(DOVEZIRUV_SOURCE_DIR) + "/tests/printing/referencias/" + nombre + ".png";
        if (qEnvironmentVariableIntValue("DOVEZIRUV_REFERENCIAS_NUEVAS") == 1) {
            QDir().mkpath(QFileInfo(ruta).path());
            ASSERT_TRUE(img.save(ruta));
            return;
        }
        const QImage ref = QImage(ruta).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(ref.isNull()) << ruta.toStdString();
        ASSERT_EQ(img.size(), ref.size());
        qint64 distintos = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (std::abs(qGray(img.pixel(x, y)) - qGray(ref.pixel(x, y))) > 64)
                    ++distintos;
        EXPECT_LE(distintos, img.width() * img.height() / 200) << nombre.toStdString();
    }

    BasePrueba base;
    QTemporaryDir dir;
    std::unique_ptr<PlantillaImpresion_t> plantilla;
};

TEST_F(PlantillasFabrica, TheCrtWithASampleDocumentLooksAsItsReference) { comparo(pagina(2, 2, kCrt), "crt"); }

TEST_F(PlantillasFabrica, TheManifestFaceSheetWithASampleDocumentLooksAsItsReference)
{
    comparo(pagina(1, 1, kMic), "mic");
}

TEST_F(PlantillasFabrica, TheContinuationSheetWithTwoCrtsLooksAsItsReference)
{
    comparo(pagina(3, 3, continuacion()), "continuacion");
}

TEST_F(PlantillasFabrica, EveryFieldOfTheDataSetsHasItsBoxAndEveryBoxItsFrameAndTitle)
{
    for (const auto &[codigo, juego] : {std::pair{1, 1}, {2, 2}, {3, 3}}) {
        ASSERT_TRUE(plantilla->CargoPorCodigoDNA(codigo, true));
        QSet<QString> ligados, nombres;
        for (int i = 0; i < plantilla->Campos.Count(); ++i) {
            const Campo_t *c = plantilla->Campos.get_item(i);
            ligados << c->DataField;
            nombres << c->Nombre;
        }
        DatosImpresion_t d(base.db());
        d.CargoPorCodigo(juego);
        for (int i = 0; i < d.Count(); ++i) {
            const QString campo = d.get_item(i)->Nombre;
            // Box 30 prints the package kind once, its code and its name side
            // by side ("CAMPO30-1", "CAMPO30-2"): "CAMPO30-0", the same code
            // again, has no place of its own.
            if (campo.startsWith("CAMPO30-0")) {
                EXPECT_FALSE(ligados.contains(campo)) << codigo << " " << campo.toStdString();
                continue;
            }
            EXPECT_TRUE(ligados.contains(campo)) << codigo << " " << campo.toStdString();
            if (campo == "Pie")
                continue;
            // "CAMPO30-1B" belongs to box 30 of the second CRT; the sheet totals (42 to 47) come once.
            const QString numero = campo.mid(5).section('-', 0, 0);
            const QString caja = numero + (campo.endsWith('B') && numero.toInt() <= 38 ? "B" : "");
            EXPECT_TRUE(nombres.contains("Marco" + caja)) << codigo << " " << campo.toStdString();
            EXPECT_TRUE(nombres.contains("Titulo" + caja)) << codigo << " " << campo.toStdString();
        }
    }
    // The back sides are there, named as the print dialogs list them.
    EXPECT_EQ(filas(base.db(), "select codigo, nombre from IMPTE001 order by codigo"),
              QStringList({"1|MIC", "2|CRT", "3|CONTINUACION", "5|DORSO MIC", "6|DORSO CRT", "7|DORSO CONT"}));
}

}  // namespace
