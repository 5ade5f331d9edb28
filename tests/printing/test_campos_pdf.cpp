// The PDF field map and the reading back of this program's own PDF exports:
// the map is created once, each exported box is found again in its place,
// a file already stored or one that cannot be read imports nothing, and the
// font list names the fonts the export embeds.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "core/ajustes.h"
#include "core/carga_sql.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "entorno_armado.h"
#include "exportacion_pdf_prueba.h"
#include "masterdata/empresas.h"
#include "printing/campos_pdf.h"
#include "printing/crt_bultos.h"
#include "printing/documentos.h"
#include "printing/impresion.h"
#include "printing/impresion_opciones.h"
#include "printing/lector_pdf.h"
#include "printing/leyendas.h"
#include "printing/ui/frm_importando_pdf.h"
#include "printing/ui/frm_listo_fuentes_pdf.h"
#include "printing/ui/importo_pdf.h"
#include "printing/ui/pregunto_parte_pdf.h"
#include "support/dialogos_grabados.h"

namespace {

class CamposPdf : public ExportacionPdf {
protected:
    // Manifest `codigo` carrying `n` CRTs exported with its continuation sheets.
    QString exporto_mic(int codigo, int n)
    {
        QList<int> crts;
        for (int i = 1; i <= n; ++i) {
            agrego_crt(codigo * 100 + i, QString("CRT-%1").arg(codigo * 100 + i), {{double(i), 858, "BA"}});
            crts << codigo * 100 + i;
        }
        agrego_mic(codigo, crts);
        dialogos->respuestas = {true, true};
        return mic->CargoXImpresion(codigo) ? exporto_mic_pdf(*mic, pregunto_parte_pdf) : QString();
    }
};

EN_AMBOS_MOTORES(CamposPdf);

}  // namespace

// The seed goes in once, with its telling rows; a second start (tables in the
// operational database, none in the reference one) tries again and adds nothing.
TEST_P(CamposPdf, FieldMapIsCreatedOnce)
{
    const QString semilla = "select count(*) from TRCamposPDF where validodesde = '19000101'";
    {
        CamposPDF_t c(dna, db);
        EXPECT_TRUE(c.se_creo_tabla);
    }
    EXPECT_EQ(valor(db, semilla), "110");
    for (int t : {1, 2, 3})
        EXPECT_EQ(
            valor(db, QString("select count(*) from TRCamposPDF where validodesde = '19000101' and tipo = %1").arg(t)),
            QString::number(t == 1   ? 35
                            : t == 2 ? 41
                                     : 34));
    EXPECT_EQ(valor(db,
                    "select count(*) from TRCamposPDF where tipo = 3 and x1 = 41 and y1 = 148 and x2 = 50 and "
                    "y2 = 149 and campo = 15.1"),
              "1");
    const QString fabrica = valor(db, "select count(*) from TRCamposPDF where validodesde = '20260101'");
    EXPECT_GT(fabrica.toInt(), 100);
    {
        // The tables are probed where they live: a second start creates nothing.
        CamposPDF_t c(dna, db);
        EXPECT_FALSE(c.se_creo_tabla);
    }
    EXPECT_EQ(valor(db, semilla), "110");
    EXPECT_EQ(valor(db, "select count(*) from TRCamposPDF where validodesde = '20260101'"), fabrica);
    EXPECT_EQ(valor(db, "select count(*) from TRRelImpoPDF"), "0");

    Crt_Bultos_t b(dna);
    ejecuto(dna, "insert into TRAsocCrtBultos values (1, 858, 'PALLETS', 'PLT', '20240101')");
    EXPECT_EQ(b.DoyCodigoNacional("PALLETS", 858), "PLT");
    EXPECT_EQ(b.DoyCodigoNacional("PALLETS", 32), "");
    EXPECT_EQ(b.DoyCodigoNacional("PALLET", 858), "");
}

// A manifest of five CRTs (face sheet and two continuation sheets) and a CRT,
// exported by this program, read back: every box holds what was printed.
TEST_P(CamposPdf, ExportedManifestAndCrtReadBackBoxByBox)
{
    const QString mic_pdf = exporto_mic(7, 5);
    ASSERT_FALSE(mic_pdf.isEmpty());
    agrego_crt(901, "UY/901", {{3, 858, "BA"}});
    ASSERT_TRUE(crt->cargo(901));
    dialogos->respuestas = {true};
    const QString crt_pdf = exporto_crt_pdf(*crt, pregunto_parte_pdf);
    ASSERT_FALSE(crt_pdf.isEmpty());

    CamposPDF_t c(dna, db);
    ASSERT_TRUE(c.leo(mic_pdf)) << c.error().toStdString();
    const QList<DocumentoPdf> m = c.documentos(1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m.first().paginas, (QList<int>{0, 1, 2}));
    mic->inicializo();
    ASSERT_TRUE(c.importo(1, *mic));
    ASSERT_TRUE(c.leo(crt_pdf)) << c.error().toStdString();
    const QList<DocumentoPdf> k = c.documentos(3);
    ASSERT_EQ(k.size(), 1);
    crt->inicializo();
    ASSERT_TRUE(c.importo(1, *crt));

    struct Caso {
        const DocumentoPdf &doc;
        QString caja, esperado;
    } casos[] = {
        {m.first(), "4", "M-7"},           {m.first(), "5", "1/3"},           {m.first(), "23", "CRT-701"},
        {m.first(), "H1/23.1", "CRT-702"}, {m.first(), "H1/23.2", "CRT-703"}, {m.first(), "H2/23.1", "CRT-704"},
        {m.first(), "H2/23.2", "CRT-705"}, {k.first(), "2", "UY/901"},
    };
    for (const Caso &x : casos) {
        SCOPED_TRACE(x.caja.toStdString());
        EXPECT_EQ(x.doc.cajas.value(x.caja).join(' ').simplified(), x.esperado);
    }
    EXPECT_EQ(m.first().numero, "M-7");
    EXPECT_EQ(k.first().numero, "UY/901");

    // The documents filled from those boxes, as the fixture stored them.
    const QString emision = QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 16)));
    struct Campo {
        const char *nombre;
        QString leido, guardado;
    } campos[] = {
        {"mic.numero", mic->numero, "M-7"},
        {"mic.fecha_emision", QString::number(mic->fecha_emision), emision},
        {"mic.empresa", QString::number(mic->empresa), "1"},
        {"mic.camion", QString::number(mic->camion), "1"},
        {"mic.ruta1", mic->ruta1, "RUTA 5"},
        {"mic.crts", m.first().crts().join(','), "CRT-701,CRT-702,CRT-703,CRT-704,CRT-705"},
        {"crt.Numero", crt->Numero, "UY/901"},
        {"crt.remitente", QString::number(crt->remitente), "1"},
        {"crt.destinatario", QString::number(crt->destinatario), "2"},
        {"crt.consignatario", QString::number(crt->consignatario), "2"},
        {"crt.factura", crt->factura, "F-901"},
    };
    for (const Campo &x : campos)
        EXPECT_EQ(x.leido, x.guardado) << x.nombre;
}

// A manifest already stored says so and imports nothing; after it is gone the
// same file imports its number.
TEST_P(CamposPdf, StoredManifestImportsNothing)
{
    const QString mic_pdf = exporto_mic(8, 1);
    ASSERT_FALSE(mic_pdf.isEmpty());
    CamposPDF_t c(dna, db);
    dialogos->mensajes.clear();
    EXPECT_FALSE(Importar_Desde_PDF(c, mic_pdf, *mic));
    EXPECT_EQ(dialogos->ultimo(), "El Mic ya esta presente en la base de datos :M-8");
    ejecuto(db, "delete from TR600007 where codigo = 8");
    EXPECT_TRUE(Importar_Desde_PDF(c, mic_pdf, *mic));
    EXPECT_EQ(mic->numero, "M-8");
}

// Files that are no PDF, empty, or without text import nothing and say why.
TEST_P(CamposPdf, UnreadableFilesSayWhy)
{
    CamposPDF_t c(dna, db);
    struct Caso {
        QByteArray contenido;
        QString mensaje;
    } casos[] = {
        {"hola", "no es un PDF"},
        {"", "no es un PDF"},
        {"%PDF-1.4\n%%EOF\n", "no es un PDF o esta dañado"},
    };
    for (const Caso &x : casos) {
        const QString ruta = pdfs.path() + "/malo.pdf";
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(x.contenido);
        f.close();
        EXPECT_FALSE(c.leo(ruta));
        EXPECT_TRUE(c.error().contains(x.mensaje)) << c.error().toStdString();
        EXPECT_TRUE(c.documentos(1).isEmpty());
    }
}

// The font list names the fonts the export embeds.
TEST_P(CamposPdf, FontListNamesTheEmbeddedFonts)
{
    const QString mic_pdf = exporto_mic(9, 1);
    ASSERT_FALSE(mic_pdf.isEmpty());
    const QStringList f = CamposPDF_t(dna, db).ListoFuentes(mic_pdf);
    ASSERT_FALSE(f.isEmpty());
    EXPECT_TRUE(f.filter("DejaVu").size() >= 1) << f.join(", ").toStdString();

    // The window opens on the program's PDF folder; its chooser starts there,
    // and the file picked is listed at once.
    TFrm_ListoFuentesPDF w;
    EXPECT_EQ(QDir::fromNativeSeparators(w.Edit1->text()), carpeta_pdf() + "/");
    dialogos->archivos << mic_pdf;
    w.btnElegir->click();
    EXPECT_EQ(QDir::fromNativeSeparators(w.Edit1->text()), mic_pdf);
    EXPECT_EQ(w.ListBox1->count(), f.size());
}

// A failed import shows one message, with the reason; "Cancelar" in the
// progress window stops the reading at the next page and shows nothing.
TEST_P(CamposPdf, AFailedImportShowsOneMessageAndCancelShowsNone)
{
    CamposPDF_t c(dna, db);
    const QString malo = pdfs.path() + "/malo.pdf";
    {
        QFile f(malo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("hola");
    }
    dialogos->mensajes.clear();
    EXPECT_FALSE(Importar_Desde_PDF(c, malo, *mic));
    ASSERT_EQ(dialogos->mensajes.size(), 1);
    EXPECT_TRUE(dialogos->ultimo().contains("no es un PDF")) << dialogos->ultimo().toStdString();

    // A CRT's file holds no manifest: one message says so, and what it is.
    agrego_crt(902, "UY/902", {{3, 858, "BA"}});
    ASSERT_TRUE(crt->cargo(902));
    dialogos->respuestas = {true};
    const QString crt_pdf = exporto_crt_pdf(*crt, pregunto_parte_pdf);
    ASSERT_FALSE(crt_pdf.isEmpty());
    dialogos->mensajes.clear();
    EXPECT_FALSE(Importar_Desde_PDF(c, crt_pdf, *mic));
    EXPECT_EQ(dialogos->textos(), QStringList{"No se importo ningun Manifiesto de este archivo: es el PDF de un CRT. "
                                              "Use \"Importar CRT desde PDF\"."});

    const QString mic_pdf = exporto_mic(11, 5);
    ASSERT_FALSE(mic_pdf.isEmpty());
    dialogos->mensajes.clear();
    int paginas = 0;
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Tfrm_ImportandoPDF *>(w); f && f->isVisible())
                f->btnCancelar->click();
    });
    EXPECT_FALSE(Importar_Desde_PDF(c, mic_pdf, *mic));
    EXPECT_TRUE(c.cancelado());
    EXPECT_TRUE(dialogos->mensajes.isEmpty()) << dialogos->textos().join("|").toStdString();
    // The reading itself stops after the page during which it was asked.
    const LecturaPdf l = leo_pdf(mic_pdf, [&paginas](int p, int) {
        paginas = p;
        return false;
    });
    EXPECT_TRUE(l.cancelado);
    EXPECT_EQ(paginas, 1);
}

namespace {

// A one-page PDF whose content stream is `contenido` compressed `capas` times
// with FlateDecode.
QByteArray pdf_con_contenido(const QByteArray &contenido, int capas)
{
    QByteArray datos = contenido;
    for (int i = 0; i < capas; ++i)
        datos = qCompress(datos).mid(4);  // without Qt's size prefix: a zlib stream
    QByteArray filtro = capas == 1 ? "/FlateDecode" : "[" + QByteArray("/FlateDecode ").repeated(capas) + "]";
    QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
        "<< /Length " + QByteArray::number(datos.size()) + " /Filter " + filtro + " >>\nstream\n" + datos +
            "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posiciones;
    for (int i = 0; i < objetos.size(); ++i) {
        posiciones << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype p : posiciones)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

// A page whose content inflates beyond the limit is refused before it is
// read, however many compression layers hide it; a page within it is read.
TEST(LectorPdf, APageAboveTheSizeLimitIsRefusedUnread)
{
    QTemporaryDir dir;
    const QByteArray texto = "BT /F1 12 Tf 72 700 Td (Hola) Tj ET\n";
    struct Caso {
        const char *nombre;
        QByteArray pdf;
        bool refusado;
    } casos[] = {
        {"pequeno", pdf_con_contenido(texto, 1), false},
        {"una capa", pdf_con_contenido(texto + QByteArray(3 * 1024 * 1024, ' '), 1), true},
        {"tres capas", pdf_con_contenido(texto + QByteArray(3 * 1024 * 1024, ' '), 3), true},
    };
    for (const Caso &k : casos) {
        const QString ruta = dir.filePath(QString(k.nombre) + ".pdf");
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(k.pdf);
        f.close();
        const QString error = reviso_tamano_pdf(ruta, 2 * 1024 * 1024);
        EXPECT_EQ(!error.isEmpty(), k.refusado) << k.nombre << " " << error.toStdString();
        if (k.refusado) {
            EXPECT_TRUE(error.contains("tiene una página cuyo contenido pasa de 2 MB")) << error.toStdString();
        }
    }
    // The reader applies the program's limit.
    const QString grande = dir.filePath("grande.pdf");
    QFile f(grande);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf_con_contenido(texto + QByteArray(kMaximoContenidoPdf + 1, ' '), 2));
    f.close();
    const LecturaPdf l = leo_pdf(grande);
    EXPECT_TRUE(l.error.contains("pasa de 32 MB")) << l.error.toStdString();
    EXPECT_TRUE(l.textos.isEmpty());
    EXPECT_TRUE(leo_pdf(dir.filePath("pequeno.pdf")).error.isEmpty());
}

// Without its reader program (missing, or not a program) every file reads as
// one that cannot be read, saying why; the size check needs no reader, and
// the reading works again once the reader is found.
TEST(LectorPdf, WithoutTheReaderProgramNothingIsRead)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("pequeno.pdf"), no_biblioteca = dir.filePath("no_programa");
    for (const auto &[ruta, datos] : {std::pair{pdf, pdf_con_contenido("BT /F1 12 Tf 72 700 Td (Hola) Tj ET\n", 1)},
                                      std::pair{no_biblioteca, QByteArray("no es una biblioteca")}}) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    struct Restauro {
        ~Restauro() { busco_lector_pdf_en({}); }
    } restauro;
    for (const QString &modulo : {dir.filePath("falta"), no_biblioteca}) {
        busco_lector_pdf_en(modulo);
        const LecturaPdf l = leo_pdf(pdf);
        EXPECT_TRUE(l.error.startsWith("No se pudo ejecutar el lector de PDF: ")) << l.error.toStdString();
        EXPECT_TRUE(l.error.contains(modulo)) << l.error.toStdString();
        EXPECT_EQ(l.paginas, 0);
        EXPECT_TRUE(l.textos.isEmpty());
        EXPECT_TRUE(fuentes_pdf(pdf).isEmpty());
        EXPECT_TRUE(reviso_tamano_pdf(pdf).isEmpty());
    }
    busco_lector_pdf_en({});
    const LecturaPdf l = leo_pdf(pdf);
    EXPECT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    ASSERT_EQ(l.textos.size(), 1);
    EXPECT_EQ(l.textos[0].texto, "Hola");
    EXPECT_EQ(fuentes_pdf(pdf), QStringList{"Helvetica"});
}
