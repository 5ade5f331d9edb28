// Printing and PDF export of manifests and CRTs from their stored print
// values: the PDF pages and where each value lands, the passes and legends of
// a print on printers that write PDF files, the refusals without a template,
// the batch and back-side windows, and the program's own temporary files.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/ajustes.h"
#include "core/carga_sql.h"
#include "core/registro.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "entorno_armado.h"
#include "masterdata/empresas.h"
#include "printing/armo_impresion.h"
#include "printing/documentos.h"
#include "printing/impresion.h"
#include "printing/impresion_impresoras.h"
#include "printing/impresion_opciones.h"
#include "printing/impresion_temporales.h"
#include "printing/leyendas.h"
#include "printing/ui/aviso_faltantes.h"
#include "printing/ui/frm_mandando_a_imprimir.h"
#include "printing/ui/frm_selimpresion.h"
#include "printing/ui/pregunto_parte_pdf.h"
#include "support/dialogos_grabados.h"
#include "support/sentencias_grabadas.h"
#include "support/ventanas_prueba.h"

namespace {

// Printers that write each job to a PDF file of their own.
class ImpresorasPdf : public TImpresoras {
public:
    struct Trabajo {
        QString impresora;
        int copias = 0;
        QString archivo;
    };
    QStringList nombres() const override { return {"Oficina", "Deposito"}; }
    std::unique_ptr<QPrinter> abro(const QString &n) override
    {
        if (falla)
            return nullptr;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QString("%1-%2.pdf").arg(n).arg(trabajos.size())));
        return p;
    }
    bool dialogo(QPrinter &p) override
    {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(dir.filePath(QString("Dialogo-%1.pdf").arg(trabajos.size())));
        return !cancelo;
    }
    void impreso(QPrinter &p) override
    {
        trabajos << Trabajo{QFileInfo(p.outputFileName()).baseName().section('-', 0, 0), p.copyCount(),
                            p.outputFileName()};
    }
    // "printer|copies|foot legend" of every job.
    QStringList resumen() const
    {
        QStringList r;
        for (const Trabajo &t : trabajos)
            r << QString("%1|%2|%3").arg(t.impresora).arg(t.copias).arg(pie(t.archivo));
        return r;
    }
    static QString texto(const QString &pdf, const QStringList &mas = {})
    {
        QProcess p;
        p.start("pdftotext", mas + QStringList{pdf, "-"});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The foot legend: the text of the strip at the form's foot (from 286 mm down, at 72 dpi).
    static QString pie(const QString &pdf)
    {
        return texto(pdf, {"-x", "0", "-y", "810", "-W", "600", "-H", "30"}).remove(QChar('\f')).trimmed();
    }

    QTemporaryDir dir;
    QList<Trabajo> trabajos;
    bool cancelo = false;
    bool falla = false;  // no job can be opened
};

class Impresion : public BasesArmado {
protected:
    void SetUp() override
    {
        BasesArmado::SetUp();
        if (IsSkipped())
            return;
        cargo_script_sql(dna, leo_fuente("data/dna/42_plantillas_fabrica.sql"));
        ejecuto(db, "create table Tr000036 (leytip varchar(3), leynro integer, leydes varchar(85))");
        for (const char *f : {"'MIC', 1, 'ORIGINAL - ADUANA'", "'MIC', 2, 'DUPLICADO - TRANSPORTISTA'",
                              "'MIC', 3, 'TRIPLICADO'", "'CRT', 1, 'ORIGINAL - REMITENTE'"})
            ejecuto(db, QString("insert into Tr000036 values (") + f + ")");
        leyendas_obj = std::make_unique<leyendas_t>(db);
        leyendas = leyendas_obj.get();
        empresa_obj = std::make_unique<empresa_t>(db);
        empresa = empresa_obj.get();
        documentos_obj = std::make_unique<TDocumentos>(dna, db);
        documentos = documentos_obj.get();
        instalo_impresoras(&imp);
        ajustes::DIR_PDF.grabo_texto(pdfs.path());
        reinicio_opciones_impresion();
        opciones_impresion.impresora_cont = -1;
        aviso_faltantes();  // nothing noted by an earlier test
        dialogos->mensajes.clear();
    }
    void TearDown() override
    {
        instalo_impresoras(nullptr);
        ajustes::DIR_PDF.grabo_texto({});
        leyendas = nullptr;
        empresa = nullptr;
        documentos = nullptr;
        BasesArmado::TearDown();
    }

    // A manifest of `n` CRTs, one line each, its values composed and stored.
    void mic_de(int codigo, int n)
    {
        QList<int> crts;
        for (int i = 1; i <= n; ++i) {
            agrego_crt(codigo * 100 + i, QString("CRT-%1").arg(codigo * 100 + i), {{double(i), 858, "BA"}});
            crts << codigo * 100 + i;
        }
        agrego_mic(codigo, crts);
    }
    // The PDF of manifest `codigo`, loaded for printing.
    static QString pdf_mic(int codigo)
    {
        return mic->CargoXImpresion(codigo) ? exporto_mic_pdf(*mic, pregunto_parte_pdf) : QString();
    }
    // The factory template `codigo` as the user's template of company 1 for every country.
    void plantilla_usuario(int codigo, const QString &tipo)
    {
        PlantillaImpresion_t p(dna, db);
        ASSERT_TRUE(p.CargoPorCodigoDNA(codigo, true));
        p.Empresa = 1;
        p.Pais = 0;
        p.Tipo = tipo;
        p.Salvo(false);
    }
    // Answers the print dialog: printers 0 and 1, legends ticked by index,
    // plain copies, prints of each legend copy and, when given, one sheet.
    void respondo_dialogo(QList<int> marcadas, const QString &copias, const QString &impresiones = "1", int hoja = 0)
    {
        al_abrir<TfrmSelimpresion>([=](TfrmSelimpresion *f) {
            f->impresoraDoc->setCurrentIndex(0);
            f->ImpresoraCont->setCurrentIndex(1);
            for (int i : marcadas)
                f->chkLeyendas->item(i)->setCheckState(Qt::Checked);
            f->txtCopias->setText(copias);
            f->txtCantImpresiones->setText(impresiones);
            if (hoja) {
                f->chkPorHoja->setChecked(true);
                f->txtPorHojaNro->setText(QString::number(hoja));
            }
            f->Ok->click();
        });
    }

    ImpresorasPdf imp;
    QTemporaryDir pdfs;
    std::unique_ptr<leyendas_t> leyendas_obj;
    std::unique_ptr<empresa_t> empresa_obj;
    std::unique_ptr<TDocumentos> documentos_obj;
};

EN_AMBOS_MOTORES(Impresion);

}  // namespace

// Five CRTs: the face sheet and two continuation sheets, one PDF of three
// pages, each value inside its box.
TEST_P(Impresion, AManifestWithTwoContinuationSheetsExportsThreePagesWithEachValueInItsBox)
{
    mic_de(7, 5);
    dialogos->respuestas = {true, true};
    const QString archivo = pdf_mic(7);
    EXPECT_EQ(archivo, pdfs.path() + "/M-7_MIC.pdf");
    EXPECT_EQ(dialogos->textos(),
              QStringList({"¿Desea exportar MIC Carátula. Numero: M-7?", "¿Desea exportar continuaciones?"}));
    ASSERT_TRUE(QFile::exists(archivo));
    EXPECT_EQ(ImpresorasPdf::texto(archivo).count('\f'), 3);

    // The box of a field on a page, cut out of the page's text (pdftotext at 72 dpi).
    PlantillaImpresion_t t(dna, db);
    auto en_caja = [&](int pagina, int plantilla, const QString &objeto) {
        EXPECT_TRUE(t.CargoPorCodigoDNA(plantilla, true));
        for (int i = 0; i < t.Campos.Count(); ++i)
            if (t.Campos.get_item(i)->Nombre == objeto) {
                const QRectF r = rect_objeto_mm(t, *t.Campos.get_item(i));
                auto pt = [](double mm) { return QString::number(int(mm * 72 / 25.4)); };
                return ImpresorasPdf::texto(archivo,
                                            {"-f", QString::number(pagina), "-l", QString::number(pagina), "-x",
                                             pt(r.x()), "-y", pt(r.y()), "-W", pt(r.width()), "-H", pt(r.height())})
                    .simplified();
            }
        return QString("sin objeto ") + objeto;
    };
    EXPECT_EQ(en_caja(1, 1, "Campo5"), "1/3");
    EXPECT_EQ(en_caja(1, 1, "Campo23"), "CRT-701");
    EXPECT_EQ(en_caja(2, 3, "Campo5"), "2/3");
    EXPECT_EQ(en_caja(2, 3, "Campo23"), "CRT-702");
    EXPECT_EQ(en_caja(2, 3, "Campo23B"), "CRT-703");
    EXPECT_EQ(en_caja(2, 3, "Campo42"), "5.00");  // packages of CRTs 2 and 3
    EXPECT_EQ(en_caja(3, 3, "Campo5"), "3/3");
    EXPECT_EQ(en_caja(3, 3, "Campo23"), "CRT-704");
    EXPECT_EQ(en_caja(3, 3, "Campo23B"), "CRT-705");
}

TEST_P(Impresion, DeclinedPartsLeaveThemOutAndDecliningAllWritesNoFile)
{
    mic_de(8, 3);
    dialogos->respuestas = {false, true};
    const QString solo_cont = pdf_mic(8);
    ASSERT_FALSE(solo_cont.isEmpty());
    const QString texto = ImpresorasPdf::texto(solo_cont);
    EXPECT_EQ(texto.count('\f'), 1);
    EXPECT_TRUE(texto.contains("HOJA DE CONTINUACIÓN"));

    QFile::remove(solo_cont);
    dialogos->respuestas = {false, false};
    EXPECT_EQ(pdf_mic(8), QString());
    EXPECT_FALSE(QFile::exists(solo_cont));

    // A folder that cannot be written: an error, no file.
    ajustes::DIR_PDF.grabo_texto(pdfs.path() + "/no/existe");
    dialogos->respuestas = {true, true};
    try {
        pdf_mic(8);
        ADD_FAILURE() << "written";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "No se pudo guardar el archivo.");
    }
}

TEST_P(Impresion, ACrtExportsItsFactoryPageNamedAfterItsNumber)
{
    agrego_crt(901, "UY/901", {{3, 858, "BA"}});
    ASSERT_TRUE(crt->cargo(901));
    dialogos->respuestas = {true};
    const QString archivo = exporto_crt_pdf(*crt, pregunto_parte_pdf);
    EXPECT_EQ(archivo, pdfs.path() + "/UY-901.pdf");
    EXPECT_TRUE(ImpresorasPdf::texto(archivo).contains("UY/901"));
    dialogos->respuestas = {false};
    EXPECT_EQ(exporto_crt_pdf(*crt, pregunto_parte_pdf), QString());
    // A second export asks before it replaces the first.
    const QString pregunta = "El archivo " + QDir::toNativeSeparators(archivo) + " ya existe. ¿Desea reemplazarlo?";
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("%% marca\n");
    f.close();
    const QByteArray primero = [&] {
        QFile l(archivo);
        return l.open(QIODevice::ReadOnly) ? l.readAll() : QByteArray();
    }();
    dialogos->respuestas = {true, false};
    EXPECT_EQ(exporto_crt_pdf(*crt, pregunto_parte_pdf), QString());
    EXPECT_EQ(dialogos->ultimo(), pregunta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), primero);
    f.close();
    dialogos->respuestas = {true, true};
    EXPECT_EQ(exporto_crt_pdf(*crt, pregunto_parte_pdf), archivo);
    EXPECT_EQ(dialogos->ultimo(), pregunta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("%% marca"));
}

// Legends times passes times copies, the foot legend of every pass.
TEST_P(Impresion, PrintingAManifestPrintsOnePassPerMarkedLegendThenThePlainCopies)
{
    mic_de(9, 3);  // the face sheet and one continuation sheet
    plantilla_usuario(1, "MIC");
    plantilla_usuario(3, "MICCRT");
    respondo_dialogo({0, 2}, "2", "3");
    imprimo_mic(9, TfrmSelimpresion::pregunto);
    EXPECT_EQ(imp.resumen(),
              QStringList({"Oficina|3|ORIGINAL - ADUANA", "Oficina|3|TRIPLICADO", "Oficina|2|Copia",
                           "Deposito|3|ORIGINAL - ADUANA", "Deposito|3|TRIPLICADO", "Deposito|2|Copia"}));
    EXPECT_EQ(documentos->get_Doc()->TotImpresiones, 3);
    EXPECT_EQ(documentos->get_Doc()->TotMarcadas, 2);
}

TEST_P(Impresion, PassesFollowTheLegendCases)
{
    struct Caso {
        QList<bool> marcadas;
        int copias, impresiones;
        QString pie_copia;
        bool vacia_es_copia;
        QStringList esperado;  // foot legend|copies
    };
    const Caso casos[] = {
        {{false, false, false}, 1, 1, "Copia", false, {"Copia|1"}},
        {{true, false, true}, 0, 1, "Copia", false, {"ORIGINAL - ADUANA|1", "TRIPLICADO|1"}},
        {{true, true, false}, 2, 4, "Copia", false, {"ORIGINAL - ADUANA|4", "DUPLICADO - TRANSPORTISTA|4", "Copia|2"}},
        {{false, true, false}, 1, 1, "Copia ", true, {"DUPLICADO - TRANSPORTISTA|1", "Copia |1"}},
    };
    for (const Caso &c : casos) {
        leyendas->CargoXTipo(1);
        for (int i = 0; i < c.marcadas.size(); ++i)
            leyendas->get_item(i)->Marcada = c.marcadas[i];
        leyendas->copias = c.copias;
        QStringList r;
        for (const Pasada &p : pasadas(*leyendas, c.impresiones, c.pie_copia, c.vacia_es_copia))
            r << p.pie + "|" + QString::number(p.copias);
        EXPECT_EQ(r, c.esperado);
    }
    // An empty legend prints "Copia " on continuation sheets only.
    leyendas->CargoXTipo(1);
    leyendas->get_item(0)->Texto.clear();
    leyendas->get_item(0)->Marcada = true;
    leyendas->copias = 0;
    EXPECT_EQ(pasadas(*leyendas, 1, "Copia ", true).front().pie, "Copia ");
    EXPECT_EQ(pasadas(*leyendas, 1, "Copia", false).front().pie, "");
}

TEST_P(Impresion, OneContinuationSheetChosenPrintsOnlyThatOneAndAboveTheLastPrintsTheLast)
{
    mic_de(10, 5);  // two continuation sheets
    plantilla_usuario(1, "MIC");
    plantilla_usuario(3, "MICCRT");
    respondo_dialogo({}, "0", "1", 9);
    imprimo_mic(10, TfrmSelimpresion::pregunto);
    ASSERT_EQ(imp.trabajos.size(), 2);
    EXPECT_TRUE(ImpresorasPdf::texto(imp.trabajos[1].archivo).contains("3/3"));
}

// The statements of a stored manifest's print: the manifest, its sheet count,
// its two templates, then every sheet it prints, read before the first page,
// and the continuation template loaded again for those pages.
TEST_P(Impresion, APrintReadsEverySheetBeforeItsFirstPage)
{
    mic_de(10, 5);  // two continuation sheets
    plantilla_usuario(1, "MIC");
    plantilla_usuario(3, "MICCRT");
    ASSERT_TRUE(mic->CargoXImpresion(10));
    armo_campos_impresion(*mic, false);
    respondo_dialogo({}, "0");
    const auto plantilla = [](const QString &tipo, int codigo) {
        const QString c = QString::number(codigo);
        return QStringList{
            "select CodigoPlantilla, solodatos\\nfrom IMPTE006\\nwhere empresa = 1\\nand Pais = 32\\nand tipo = '" +
                tipo + "'\\norder by codigoPlantilla desc\\n",
            "select CodigoPlantilla, solodatos\\nfrom IMPTE006\\nwhere empresa = 1\\nand Pais = 0\\nand tipo = '" +
                tipo + "'\\n",
            "select p.*, EP.empresa, EP.pais, EP.tipo\\nfrom IMPTE001 P, IMPTE006 EP\\nwhere P.codigo = " + c +
                "\\nand P.codigo=EP.codigoplantilla\\n",
            "select Linea from IMPTE009\\nwhere idPlantilla = " + c + "\\norder by orden\\n",
            "select * from IMPTE002 where IDPlantilla = " + c + "\\norder by orden\\n",
            "select orden, ordinal, texto from IMPTE003\\nwhere IDPlantilla = " + c + "\\norder by orden, ordinal\\n",
            "select campo, orden, Linea from IMPTE010\\nwhere IDPlantilla = " + c + "\\norder by campo, orden\\n",
        };
    };
    const auto hoja = [](int tipo, int orden) {
        return QString(
                   "select * from TR600023\\nwhere tipo=%1\\nand codigo=10\\nand orden=%2\\norder by "
                   "campo,orden_texto\\n")
            .arg(tipo)
            .arg(orden);
    };
    compruebo(
        db, dna, [] { imprimo_mic(10, TfrmSelimpresion::pregunto); },
        QStringList{
            "select * from TR600007\\nwhere codigo=10\\n",
            "select a.*, c.numero as numero_crt\\nfrom TR600008 a left join TR600004 c on c.codigo=a.cod_crt\\nwhere "
            "a.codigo = 10\\norder by a.orden\\n",
            "select *\\nfrom TR600009\\nwhere codigo=10\\norder by orden\\n",
            "select * from TR600019\\nwhere codigo=10\\norder by contenedor\\n",
            "SELECT *\\nFROM TR600128\\nWHERE mic = 10\\nORDER BY crt, orden\\n",
            "select * from TR600013 where codigo=10\\norder by orden\\n",
            "select * from TR600016 where codigo=10\\norder by orden\\n",
            "select * from TR600015 where codigo=10\\norder by orden\\n",
            "select * from DUA00207\\nwhere cod=10\\norder by orden\\n",
            "select a.*, c.numero as numero_crt\\nfrom TR600008 a left join TR600004 c on c.codigo=a.cod_crt\\nwhere "
            "a.codigo = 10 and (a.operacion is null or a.operacion <> 'B')\\norder by a.orden\\n",
            "select *\\nfrom TR600009\\nwhere codigo=10\\norder by orden\\n",
            // the composition is stored: nothing is composed
            "select * from TR600023\\nwhere tipo=1\\nand codigo=10\\norder by campo,orden_texto\\n",
            "select max(orden) from TR600023\\nwhere codigo = 10 and tipo = 3\\n",
        } + plantilla("MICCRT", 2) +
            plantilla("MIC", 1) +
            QStringList{
                hoja(1, 0),
                "select nombre from TR600110 where codigo=1\\n",
                "select * from Tr000036\\nwhere leytip = 'MIC'\\norder by leytip, leynro\\n",
                // both continuation sheets, read and measured before the face sheet prints
                hoja(3, 1),
                hoja(3, 2),
            } +
            plantilla("MICCRT", 2),
        // the data sets of the face sheet and of the continuation sheets
        {
            "select nombre, lineas from IMPTE004 where codigo = 1\\n",
            "select * from IMPTE005\\nwhere codigoJuego=1\\norder by orden\\n",
            "select nombre, lineas from IMPTE004 where codigo = 3\\n",
            "select * from IMPTE005\\nwhere codigoJuego=3\\norder by orden\\n",
        });
}

// A new installation: nobody has laid out a template. Every document prints
// on the factory template of its type, form and values; only without the
// factory template as well does a print stop, naming the country.
TEST_P(Impresion, WithoutUserTemplatesTheFactoryOnesPrintAndWithoutThoseTheMessageNamesTheCountry)
{
    agrego_crt(950, "CRT-950", {{1, 858, "BA"}});
    mic_de(11, 3);  // the face sheet and one continuation sheet
    respondo_dialogo({}, "1");
    imprimo_crt(950, TfrmSelimpresion::pregunto);
    respondo_dialogo({}, "1");
    imprimo_mic(11, TfrmSelimpresion::pregunto);
    EXPECT_TRUE(dialogos->textos().isEmpty()) << dialogos->textos().join("\n").toStdString();
    ASSERT_EQ(imp.trabajos.size(), 3);
    const QString crt_pag = ImpresorasPdf::texto(imp.trabajos[0].archivo);
    EXPECT_TRUE(crt_pag.contains("CRT-950")) << crt_pag.toStdString();
    const QString cara = ImpresorasPdf::texto(imp.trabajos[1].archivo);
    for (const char *t : {"CRT-1101", "1/2"})
        EXPECT_TRUE(cara.contains(t)) << t << cara.toStdString();
    const QString cont = ImpresorasPdf::texto(imp.trabajos[2].archivo);
    for (const char *t : {"HOJA DE CONTINUACIÓN", "CRT-1102", "CRT-1103", "2/2"})
        EXPECT_TRUE(cont.contains(t)) << t << cont.toStdString();

    // Without the factory templates either: the message, nothing printed, and
    // a manifest never prints on the layout an earlier document left in the job.
    ejecuto(dna, "delete from IMPTE001 where codigo in (1, 2, 3)");
    dialogos->mensajes.clear();
    const struct {
        std::function<void()> imprimo;
        QString error;
    } sin_plantilla[] = {
        {[] { imprimo_crt(950, TfrmSelimpresion::pregunto); },
         "No se encontro Plantilla de CRT para esa Empresa y Pais Destino: ARGENTINA"},
        {[] { imprimo_mic(11, TfrmSelimpresion::pregunto); },
         "No se encontro Plantilla de MIC para esa Empresa y Pais Destino: ARGENTINA"},
    };
    for (const auto &c : sin_plantilla) {
        try {
            c.imprimo();
            ADD_FAILURE() << c.error.toStdString();
        } catch (const PlantillaFaltante &e) {
            EXPECT_EQ(e.message(), c.error);
        }
    }
    EXPECT_TRUE(dialogos->textos().isEmpty());
    // In a batch each is said and the batch goes on to the next one.
    TfrmMandandoAImprimir f;
    f.tipo = "CRT";
    f.lista.addItem(950, 2, "CRT-950");
    f.lista.addItem(950, 2, "CRT-950");
    EXPECT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_EQ(f.posiciones, QList<int>({50, 100}));
    EXPECT_EQ(dialogos->textos(), QStringList(2, sin_plantilla[0].error));
    EXPECT_EQ(imp.trabajos.size(), 3);
}

// A factory template missing from the reference database leaves out only
// its own part, in prints and PDF exports alike, and is named once.
TEST_P(Impresion, AMissingTemplateLeavesOutOnlyItsPartAndIsNamedOnce)
{
    mic_de(12, 3);
    mic_de(13, 3);
    ejecuto(dna, "delete from IMPTE001 where codigo = 1");
    dialogos->respuesta_defecto = true;
    for (int m : {12, 13}) {
        const QString pdf = pdf_mic(m);
        ASSERT_FALSE(pdf.isEmpty()) << m;
        const QString texto = ImpresorasPdf::texto(pdf);
        EXPECT_EQ(texto.count('\f'), 1);
        EXPECT_TRUE(texto.contains("HOJA DE CONTINUACIÓN"));
    }
    respondo_dialogo({}, "1");
    imprimo_mic(12, TfrmSelimpresion::pregunto);
    ASSERT_EQ(imp.trabajos.size(), 1);
    EXPECT_TRUE(ImpresorasPdf::texto(imp.trabajos[0].archivo).contains("HOJA DE CONTINUACIÓN"));
    EXPECT_EQ(faltantes_impresion(),
              QStringList({"Plantilla de fabrica del MIC (codigo 1)",
                           "No se encontro Plantilla de MIC para esa Empresa y Pais Destino: ARGENTINA"}));
    dialogos->mensajes.clear();
    aviso_faltantes();
    aviso_faltantes();
    ASSERT_EQ(dialogos->textos().size(), 1);
    EXPECT_TRUE(dialogos->ultimo().contains("Plantilla de fabrica del MIC (codigo 1)"));
    EXPECT_TRUE(faltantes_impresion().isEmpty());
}

// A converted older template names a field the data sets lack: every CRT of
// the batch prints the rest, the field is named once at the batch's end. A
// printer that fails ends the batch with the print error.
TEST_P(Impresion, AFieldOutsideTheDataSetsPrintsTheRestAndAFailingPrinterEndsTheBatch)
{
    agrego_crt(960, "CRT-960", {{1, 858, "BA"}});
    agrego_crt(961, "CRT-961", {{1, 858, "BA"}});
    plantilla_usuario(2, "CRT");
    ejecuto(db, "update IMPTE002 set DataField = 'CAMPO99-0' where DataField = 'CAMPO2-0'");
    auto lote = [] {
        TfrmMandandoAImprimir f;
        f.tipo = "CRT";
        f.lista.addItem(960, 2, "CRT-960");
        f.lista.addItem(961, 2, "CRT-961");
        al_abrir<TfrmSelimpresion>([](TfrmSelimpresion *s) {
            s->impresoraDoc->setCurrentIndex(0);
            s->chkMantenerCfg->setChecked(true);
            s->Ok->click();
        });
        return f.exec();
    };
    EXPECT_EQ(lote(), QDialog::Accepted);
    ASSERT_EQ(imp.trabajos.size(), 2);
    EXPECT_TRUE(ImpresorasPdf::texto(imp.trabajos[1].archivo).contains("MERCADERIA 961-1"));
    ASSERT_EQ(dialogos->textos().size(), 1) << dialogos->textos().join("\n").toStdString();
    EXPECT_EQ(dialogos->ultimo().count("CAMPO99-0"), 1) << dialogos->ultimo().toStdString();

    imp.falla = true;
    dialogos->mensajes.clear();
    EXPECT_EQ(lote(), QDialog::Accepted);
    EXPECT_EQ(imp.trabajos.size(), 2);
    ASSERT_EQ(dialogos->textos().size(), 2) << dialogos->textos().join("\n").toStdString();
    EXPECT_TRUE(dialogos->textos()[0].startsWith(kErrorImpresion)) << dialogos->textos()[0].toStdString();
}

TEST_P(Impresion, ABatchOfFourShowsQuarterPositionsAndKeptOptionsAskOnce)
{
    for (int c = 970; c < 974; ++c)
        agrego_crt(c, QString("CRT-%1").arg(c), {{1, 858, "BA"}});
    plantilla_usuario(2, "CRT");
    al_abrir<TfrmSelimpresion>([](TfrmSelimpresion *f) {
        f->impresoraDoc->setCurrentIndex(1);
        f->chkMantenerCfg->setChecked(true);
        f->Ok->click();
    });
    TfrmMandandoAImprimir f;
    f.tipo = "crt";
    for (int c = 970; c < 974; ++c)
        f.lista.addItem(c, 2, QString("CRT-%1").arg(c));
    f.exec();
    EXPECT_EQ(f.posiciones, QList<int>({25, 50, 75, 100}));
    ASSERT_EQ(imp.trabajos.size(), 4);
    for (const auto &t : imp.trabajos)
        EXPECT_EQ(t.impresora, "Deposito");
    EXPECT_EQ(PRINTER.texto("CRT"), "Deposito");
}

// An empty back side says so and prints no blank sheets.
TEST_P(Impresion, TheBackSidePrintsTheFactoryTemplateOnTheDialogsPrinterWithItsCopies)
{
    try {
        imprimo_dorso(7, 2);
        ADD_FAILURE() << "an empty back side printed";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("no tiene nada que imprimir")) << e.message().toStdString();
    }
    EXPECT_TRUE(imp.trabajos.isEmpty());
    for (const int codigo : {5, 7})
        ejecuto(dna, QString("insert into IMPTE002 (IDPlantilla, Orden, TipoCampo, Nombre, CTop, CLeft, Height, "
                             "Width, Diagonal, FontCharset, FontColor, FontHeight, FontName, FontStyle, ParentFont, "
                             "HAlign, FrameWidth, FrameColor, Shape, DataField, DataSetName, DataSet) values (%1, 0, "
                             "'TfrxShapeView', 'Marco', 10, 10, 100, 100, 0, 1, 0, -11, 'DejaVu Sans', 0, 0, "
                             "'haLeft', '1', '', 'skRectangle', '', '', '')")
                         .arg(codigo));
    imprimo_dorso(7, 2);
    ASSERT_EQ(imp.trabajos.size(), 1);
    EXPECT_EQ(imp.trabajos[0].impresora, "Dialogo");
    EXPECT_EQ(imp.trabajos[0].copias, 2);
    imp.cancelo = true;
    imprimo_dorso(5, 1);
    EXPECT_EQ(imp.trabajos.size(), 1);
}

namespace {

// The stored values of a document against the template a print uses: a
// company template saved after a document was composed has other boxes.
class ImpresionRearmada : public Impresion {
protected:
    // The factory template `codigo` as company 1's template of type `tipo`,
    // its boxes `cajas` `alto` report units high with a font of `px` pixels.
    void plantilla_con_cajas(int codigo, const QString &tipo, const QStringList &cajas, double alto, int px)
    {
        PlantillaImpresion_t p(dna, db);
        ASSERT_TRUE(p.CargoPorCodigoDNA(codigo, true));
        for (int i = 0; i < p.Campos.Count(); ++i)
            if (Campo_t &c = *p.Campos.get_item(i); cajas.contains(c.DataField.trimmed())) {
                c.Height = alto;
                c.FontSize = 0;
                c.FontHeight = -px;
            }
        p.Empresa = 1;
        p.Pais = 0;
        p.Tipo = tipo;
        p.Nombre = tipo + "-" + QString::number(alto);
        p.Salvo(false);
    }
    // A CRT of `n` goods lines.
    void crt_de(int codigo, int n)
    {
        QList<std::tuple<double, int, QString>> lineas;
        for (int i = 0; i < n; ++i)
            lineas << std::tuple<double, int, QString>{1, 858, "BA"};
        agrego_crt(codigo, QString("CRT-%1").arg(codigo), lineas);
    }
    // Every stored line of the goods boxes of each sheet of a document is in
    // the text of the job that printed that sheet (jobs from `primero`, one
    // per sheet in order); the goods lines printed, joined.
    QString compruebo_hojas(int tipo_cara, int codigo, const QStringList &cajas, int primero)
    {
        QList<std::pair<int, int>> hojas{{tipo_cara, 0}};
        for (const QString &o :
             filas(db, QString("select distinct orden from TR600023 where codigo = %1 and tipo = 3 order by orden")
                           .arg(codigo)))
            hojas << std::pair{3, o.toInt()};
        EXPECT_EQ(imp.trabajos.size() - primero, hojas.size());
        QString impreso;
        for (int i = 0; i < hojas.size() && primero + i < imp.trabajos.size(); ++i) {
            const QString texto = ImpresorasPdf::texto(imp.trabajos[primero + i].archivo).simplified();
            impreso += texto + " ";
            const auto h = hoja(hojas[i].first, codigo, hojas[i].second);
            for (const QString &caja : cajas)
                for (const QString &l : h.value(caja))
                    EXPECT_TRUE(texto.contains(l.simplified()))
                        << "sheet " << i + 1 << ", " << caja.toStdString() << ": " << l.toStdString();
        }
        return impreso;
    }
};

EN_AMBOS_MOTORES(ImpresionRearmada);

}  // namespace

// A manifest composed and exported on the factory templates, then a company
// continuation template with a smaller goods box: the print says so and,
// declined, prints nothing; accepted, composes the manifest again and every
// goods line lands on paper. A larger box prints the stored values as they are.
TEST_P(ImpresionRearmada, AManifestComposedForAnotherTemplateIsComposedAgainOrRefusedNeverCut)
{
    crt_de(4600, 46);
    agrego_mic(46, {4600});
    dialogos->respuestas = {true, true};
    ASSERT_FALSE(pdf_mic(46).isEmpty());
    const int hojas_fabrica = continuaciones_guardadas(db, 46);
    plantilla_con_cajas(3, "MICCRT", {"CAMPO38-0", "CAMPO38-0B"}, 84.7, 13);

    dialogos->mensajes.clear();
    dialogos->respuestas = {false};
    respondo_dialogo({}, "1");
    try {
        imprimo_mic(46, TfrmSelimpresion::pregunto);
        ADD_FAILURE() << "printed";
    } catch (const PlantillaFaltante &e) {
        EXPECT_TRUE(
            e.message().startsWith("No se imprimio el MIC M-46: la casilla CAMPO38-0 de la hoja 2 no entra "
                                   "en la plantilla \"MICCRT-84.7\""))
            << e.message().toStdString();
    }
    ASSERT_EQ(dialogos->textos().size(), 1);
    EXPECT_TRUE(dialogos->ultimo().startsWith("La impresion guardada del MIC M-46 fue armada para otra plantilla"))
        << dialogos->ultimo().toStdString();
    EXPECT_TRUE(imp.trabajos.isEmpty());
    EXPECT_EQ(continuaciones_guardadas(db, 46), hojas_fabrica);

    dialogos->respuestas = {true};
    respondo_dialogo({}, "1");
    imprimo_mic(46, TfrmSelimpresion::pregunto);
    EXPECT_EQ(dialogos->textos().size(), 2);
    EXPECT_GT(continuaciones_guardadas(db, 46), hojas_fabrica);
    const QString impreso = compruebo_hojas(1, 46, {"CAMPO38-0", "CAMPO38-0B"}, 0);
    for (int i = 1; i <= 46; ++i)
        EXPECT_TRUE(impreso.contains(QString("MERCADERIA 4600-%1 ").arg(i))) << i;

    // A larger box holds what was composed for the smaller one: no question.
    plantilla_con_cajas(3, "MICCRT", {"CAMPO38-0", "CAMPO38-0B"}, 200, 9);
    const qsizetype antes = imp.trabajos.size();
    respondo_dialogo({}, "1");
    imprimo_mic(46, TfrmSelimpresion::pregunto);
    EXPECT_EQ(dialogos->textos().size(), 2);
    compruebo_hojas(1, 46, {"CAMPO38-0", "CAMPO38-0B"}, int(antes));
}

// The same for a CRT, whose one sheet ends its goods with a notice.
TEST_P(ImpresionRearmada, ACrtComposedForAnotherTemplateIsComposedAgainBeforeItPrints)
{
    crt_de(4700, 46);
    ASSERT_TRUE(crt->cargo(4700));
    armo_campos_impresion(*crt, false);
    const QStringList fabrica = hoja(2, 4700, 0).value("CAMPO11-0");

    plantilla_con_cajas(2, "CRT", {"CAMPO11-0"}, 60, 13);
    dialogos->respuestas = {true};
    respondo_dialogo({}, "1");
    imprimo_crt(4700, TfrmSelimpresion::pregunto);
    ASSERT_EQ(dialogos->textos().size(), 1);
    EXPECT_TRUE(dialogos->ultimo().contains("la casilla CAMPO11-0 de la hoja 1")) << dialogos->ultimo().toStdString();
    const QStringList rearmada = hoja(2, 4700, 0).value("CAMPO11-0");
    EXPECT_LT(rearmada.size(), fabrica.size());
    EXPECT_EQ(rearmada.last(), "(texto incompleto: no cabe en la casilla)");
    compruebo_hojas(2, 4700, {"CAMPO11-0"}, 0);

    plantilla_con_cajas(2, "CRT", {"CAMPO11-0"}, 400, 9);
    respondo_dialogo({}, "1");
    imprimo_crt(4700, TfrmSelimpresion::pregunto);
    EXPECT_EQ(dialogos->textos().size(), 1);
    compruebo_hojas(2, 4700, {"CAMPO11-0"}, 1);
}

TEST(ImpresionTemporales, ClearingTheTemporaryFolderDeletesOnlyTheProgramsOwnFiles)
{
    QTemporaryDir d;
    const QString propio = d.filePath("M-1-Caratula.fr3"), ajeno = d.filePath("informe.pdf"),
                  exportado = d.filePath("M-1_MIC.pdf");
    for (const QString &r : {propio, ajeno, exportado}) {
        QFile f(r);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    registro_temporal(propio);
    registro_temporal(exportado);  // as an earlier version noted its exports
    EXPECT_EQ(limpio_temporales(d.path()), 1);
    EXPECT_FALSE(QFile::exists(propio));
    EXPECT_TRUE(QFile::exists(ajeno));
    EXPECT_TRUE(QFile::exists(exportado));
    EXPECT_EQ(limpio_temporales(d.path()), 0);
}
