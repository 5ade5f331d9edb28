/*
 * Builds vouchers from a stored manifest and the templates of table TR600114, and checks the
 * result from the page text up to the printed PDF. Template 1 is the page and template 2 the row
 * repeated for each manifest line, whose rows replace <#LINEAS>. The fixture stores one manifest
 * with three lines over two CRTs; each test then stores its templates, which must be there before
 * ArmarMail reads them and appends a page to the caller's list. The last test goes through
 * imprimo_vouchers, which takes manifest codes, a folder and a function that supplies printers.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/carga_sql.h"
#include "core/dberror.h"
#include "documents/mic.h"
#include "mensaje_dae_prueba.h"
#include "messaging/voucher.h"
#include "messaging/voucher_impresion.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
QString leo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The base manifest, stored with CRT 10 (lines 1 and 2) and CRT 20 (line 3),
// and the voucher templates of the test: a placeholder written in small
// letters, one the voucher does not set, and rows of two lines.
class Voucher : public MensajeDaeEnMotor {
protected:
    void SetUp() override
    {
        MensajeDaeEnMotor::SetUp();
        // A skip inside the base SetUp only returns from that function. Without this check the
        // lines below would go on with an engine that was never prepared.
        if (IsSkipped())
            return;
        v_ = std::make_unique<voucher_t>(db_dna(), db);
        voucher = v_.get();
        // More packages in the CRT lines let several manifests draw on the same ones, as the
        // printing test does with M-0002.
        ejecuto(db, "update TR600003 set bultos = bultos * 100");
        lleno_base();
        mic->fecha_cruce = 46000;  // 9 December 2025
        Mic_CRT_t *e = mic->crts.agrego_crt(20);
        e->numero_crt = "UY0020";
        e->numero_dna = 2;
        Mic_linea_t *l = e->lineas.agrego_linea(3);
        l->bultos = 12;
        l->pesobruto = 1500.5;
        l->valor = 0;
        mic->salvo(false);
        codigo = mic->id();
    }
    void TearDown() override
    {
        // The object belongs to v_, which lives until the fixture is destroyed. The plain pointer
        // is cleared first so that it never points to a destroyed voucher.
        voucher = nullptr;
        MensajeDaeEnMotor::TearDown();
    }
    void plantilla(int tipo, const QStringList &lineas)
    {
        // The position in the list becomes `orden`, from 0. Quotes are doubled for the SQL
        // literal, and the text is filled in last so that a percent sequence inside it is not
        // taken for a placeholder still to be replaced.
        for (int i = 0; i < lineas.size(); ++i)
            ejecuto(db_dna(), QString("insert into TR600114 (codigo, orden, texto) values (%1, %2, '%3')")
                                  .arg(tipo)
                                  .arg(i)
                                  .arg(QString(lineas[i]).replace("'", "''")));
    }
    void plantillas_prueba()
    {
        // Stored out of order: the template follows `orden`.
        plantilla(2, {"<tr><#CRT>|<#DNA>|<#LINEA>|<#BULTOS>|<#BRUTO>|<#VALOR>"});
        ejecuto(db_dna(),
                "insert into TR600114 (codigo, orden, texto) values "
                "(2, 1, '<#REMITENTE>|<#DESTINATARIO>|<#DESCRIPCION></tr>')");
        plantilla(1, {"<p><#mic>|<#DNA>|<#TRANSPORTISTA>|<#FECHA></p>",
                      "<p><#PARTIDA>-<#DESTINO>|<#CAMION>/<#SEMI>|<#ZEZEZI_INGRESO>|<#ZEZEZI_SALIDA>|<#OTRO></p>",
                      "<table>", "<#LINEAS>", "</table>"});
    }
    std::unique_ptr<voucher_t> v_;
    int codigo = 0;
};

TEST_P(Voucher, ThePageIsBuiltByteForByteWithEveryValueEscaped)
{
    plantillas_prueba();
    // The list starts with an entry to show that ArmarMail appends and keeps what was there.
    QStringList paginas{"antes"};
    voucher->ArmarMail(codigo, paginas);
    ASSERT_EQ(paginas.size(), 2);
    const QString esperada =
        "<p>M-0001|26UY000123|Transportes &lt;Sur&gt; del Litora&amp; Asociados|09/12/2025</p>\n"
        "<p>Montevideo-Buenos Aires|ABC1234/SEMI001||Chuy|<#OTRO></p>\n"
        "<table>\n"
        "<tr>UY001&amp;2|1|1|10.000 CJ|250.125|1500.500\n"
        "Exportadora &lt;Andina&gt; SA|Importadora &amp; Cía|Repuestos &lt;varios&gt; &amp; herramientas</tr>\r\n"
        "<tr>UY001&amp;2|1|2|3.000 PL|0.000|0.000\n"
        "Exportadora &lt;Andina&gt; SA|Importadora &amp; Cía|Pallets</tr>\r\n"
        "<tr>UY0020|2|3|12.000 BU|1500.500|0.000\n"
        "Importadora &amp; Cía|Exportadora &lt;Andina&gt; SA|Linea 3</tr>\n"
        "</table>";
    EXPECT_EQ(paginas[1].toStdString(), esperada.toStdString());
}

TEST_P(Voucher, EmptyTemplatesUnknownManifestsAndTheZeroDate)
{
    QStringList paginas;
    voucher->ArmarMail(codigo, paginas);
    // Without any template a page is still appended, an empty one, so the list grows by one per
    // call.
    EXPECT_EQ(paginas, QStringList{""});
    plantilla(1, {"[<#MIC>|<#FECHA>|<#LINEAS>]"});
    voucher->ArmarMail(codigo, paginas);
    // The manifest has three lines, yet <#LINEAS> comes out empty because no row template is
    // stored at this point.
    EXPECT_EQ(paginas[1], "[M-0001|09/12/2025|]");
    // A code that does not exist: the cleared manifest, without rows.
    plantilla(2, {"<tr><#CRT></tr>"});
    ejecuto(db_dna(), "update TR600114 set texto = '[<#MIC>|<#LINEAS>]' where codigo = 1");
    voucher->ArmarMail(codigo + 100, paginas);
    EXPECT_EQ(paginas[2], "[|]");
    // A manifest without a crossing date.
    ejecuto(db_dna(), "update TR600114 set texto = '[<#FECHA>]' where codigo = 1");
    // The manifest is loaded again before the change so that saving it back alters its date alone.
    // Dates are day counts from 30/12/1899: 0 prints that day itself, and 46000 prints 09/12/2025.
    mic->cargo(codigo);
    mic->fecha_cruce = 0;
    mic->salvo(true);
    voucher->ArmarMail(codigo, paginas);
    EXPECT_EQ(paginas[3], "[30/12/1899]");
}

TEST_P(Voucher, AManifestLineBeyondItsCrtLinesAppendsNothing)
{
    plantillas_prueba();
    // Leaves the manifest pointing at a line that CRT 20 does not have, while its lines of CRT 10
    // stay valid.
    ejecuto(db, "update TR600009 set linea = 9 where cod_crt = 20");
    QStringList paginas;
    try {
        voucher->ArmarMail(codigo, paginas);
        ADD_FAILURE() << "sin error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "El CRT UY0020 no tiene la linea 9 que lleva el manifiesto M-0001.");
    }
    // The lines of CRT 10 could be built, but a page goes into the list only once it is complete,
    // so the failure leaves no partial page.
    EXPECT_TRUE(paginas.isEmpty());
}

// The factory templates load twice without doubling and leave no
// placeholder of the voucher unfilled.
TEST_P(Voucher, TheFactoryTemplatesFillEveryPlaceholder)
{
    const QString script = leo(QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna/50_vouchers.sql");
    cargo_script_sql(db_dna(), script);
    const QString filas = valor(db_dna(), "select count(*) from TR600114");
    // The second load must change no rows, and the equal count below confirms that none were
    // doubled.
    EXPECT_EQ(cargo_script_sql(db_dna(), script).filas, 0);
    EXPECT_EQ(valor(db_dna(), "select count(*) from TR600114"), filas);
    QStringList paginas;
    voucher->ArmarMail(codigo, paginas);
    EXPECT_FALSE(paginas[0].contains("<#")) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains(">Transportes &lt;Sur&gt; del Litora&amp; Asociados</td>"));
    EXPECT_TRUE(paginas[0].contains("<td>Repuestos &lt;varios&gt; &amp; herramientas</td>"));
    // One row per manifest line: two from CRT 10 and one from CRT 20.
    EXPECT_EQ(paginas[0].count("<tr><td>"), 3);
}

// "Imprimir" of the send window: one file and one job per voucher; a
// voucher that cannot be built is raised after the others printed.
TEST_P(Voucher, EachVoucherIsSavedAndPrintedOnItsOwnJob)
{
    plantilla(1, {"<html><body><p>Voucher <#MIC></p></body></html>"});
    const int roto = [&] {
        lleno_base();
        mic->numero = "M-0002";
        mic->salvo(false);
        ejecuto(db, "update TR600009 set linea = 9 where codigo = " + QString::number(mic->id()));
        return mic->id();
    }();
    // The page template does not use <#LINEAS>, yet M-0002 is expected to fail: the rows are built
    // whether or not the page shows them.
    plantilla(2, {"x"});
    QTemporaryDir dir;
    QStringList pdfs;
    // Each call hands over a new printer and records its file, so the size of pdfs is also the
    // number of printers requested.
    const auto impresora = [&] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        pdfs << dir.filePath(QString("v%1.pdf").arg(pdfs.size()));
        p->setOutputFileName(pdfs.last());
        return p;
    };
    try {
        // The broken voucher stands between two good ones, so the third proves that the loop
        // continues after a failure.
        imprimo_vouchers({codigo, roto, codigo}, dir.path(), impresora);
        ADD_FAILURE() << "sin error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith("No se pudo imprimir el voucher del manifiesto M-0002.\r"));
        EXPECT_FALSE(e.message().contains("M-0001"));
    }
    // Two printers for three vouchers: none is requested for the one that could not be built.
    ASSERT_EQ(pdfs.size(), 2);
    for (const QString &p : pdfs)
        EXPECT_TRUE(leo(p).startsWith("%PDF")) << p.toStdString();
    EXPECT_EQ(leo(dir.filePath("rep0.html")), "<html><body><p>Voucher M-0001</p></body></html>");
    // The HTML files are numbered by position in the list, so the failed second voucher leaves a
    // gap at rep1 and the third is rep2. The PDFs count printers instead and have no gap.
    EXPECT_FALSE(QFile::exists(dir.filePath("rep1.html")));
    EXPECT_TRUE(QFile::exists(dir.filePath("rep2.html")));
    EXPECT_EQ(imprimo_vouchers({codigo}, dir.path(), impresora), 1);
    // Without a printer nothing is printed, and that is said once.
    try {
        // A null printer stands for having none. Two vouchers are sent, and the exact comparison
        // below fails if the message is repeated for each.
        imprimo_vouchers({codigo, codigo}, dir.path(), [] { return std::unique_ptr<QPrinter>(); });
        ADD_FAILURE() << "sin error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "No hay impresora para imprimir los vouchers.");
    }
    // Failures reach the caller as exceptions alone; no dialog may be shown along the way.
    EXPECT_TRUE(dialogos.textos().isEmpty());
}

EN_AMBOS_MOTORES(Voucher);

}  // namespace
