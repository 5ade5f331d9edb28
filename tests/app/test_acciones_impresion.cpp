// The print actions on a started program: a stored manifest chosen in the
// manifest finder and exported to PDF by the menu action.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>

#include "app/acciones.h"
#include "arranque_prueba.h"
#include "core/ajustes.h"
#include "core/ui/controles.h"
#include "core/ui/listview_ex.h"
#include "documents/ui/leer_mic.h"
#include "documents/ui/sel_crt.h"
#include "support/dialogos_grabados.h"
#include "support/ventanas_prueba.h"

namespace {

// Keeps the files the program asks the desktop to open.
class Abiertos : public QObject {
    Q_OBJECT
public:
    Abiertos() { QDesktopServices::setUrlHandler("file", this, "abro"); }
    ~Abiertos() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList archivos;
public slots:
    void abro(const QUrl &url) { archivos << url.toLocalFile(); }
};

QString texto_pdf(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class AccionesImpresion : public ProgramaArrancado {};

}  // namespace

TEST_F(AccionesImpresion, PdfOfAManifestTickedInTheFinderIsWrittenAndOpened)
{
    ASSERT_GT(manifiesto_con("M-501", crt_completo("UY-77")), 0);
    QTemporaryDir pdfs;
    ajustes::DIR_PDF.grabo_texto(pdfs.path());
    Abiertos abiertos;
    dlg->respuesta_defecto = true;

    al_abrir<Tleer_mic>([](Tleer_mic *f) {
        EXPECT_EQ(f->windowTitle(), QString("Seleccionar MIC/DTA"));
        EXPECT_TRUE(f->chkMarcarTodos->isVisibleTo(f));
        ASSERT_EQ(f->Lista->topLevelItemCount(), 1);
        EXPECT_EQ(f->Lista->topLevelItem(0)->text(0), QString("M-501"));
        f->Lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
        f->OK->click();
    });
    manejador_accion("pdf_manifiesto")();

    const QString archivo = pdfs.path() + "/M-501_MIC.pdf";
    EXPECT_EQ(abiertos.archivos, QStringList{archivo});
    ASSERT_TRUE(QFile::exists(archivo)) << dlg->textos().join("\n").toStdString();
    EXPECT_EQ(dlg->textos().value(0), QString("¿Desea exportar MIC Carátula. Numero: M-501?"));
    const QString texto = texto_pdf(archivo);
    EXPECT_EQ(texto.count('\f'), 1);
    EXPECT_TRUE(texto.contains("M-501")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("UY-77"));
    EXPECT_TRUE(texto.contains("ABC1234"));
    EXPECT_TRUE(texto.contains("EXPORTADORA NORTE"));
    // The owner has no country, the truck no year and no semi-trailer: their
    // boxes print empty, and the one mark is the transit box's "No".
    EXPECT_EQ(texto.count(QRegularExpression("(^|\\s)0(\\s|$)")), 0) << texto.toStdString();
    EXPECT_EQ(texto.count(QRegularExpression("\\bX\\b")), 1) << texto.toStdString();
    ajustes::DIR_PDF.grabo_texto({});
}

TEST_F(AccionesImpresion, PdfOfACrtTickedInThePickerIsWrittenAndOpened)
{
    ASSERT_GT(crt_completo("UY-77"), 0);
    QTemporaryDir pdfs;
    ajustes::DIR_PDF.grabo_texto(pdfs.path());
    Abiertos abiertos;
    dlg->respuesta_defecto = true;

    al_abrir<Tsel_crt>([](Tsel_crt *f) {
        selecciono_texto(f->empresa, "TRANSPORTES SUR");
        ASSERT_EQ(f->Lista->topLevelItemCount(), 1);
        f->Lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
        f->ok->click();
    });
    manejador_accion("pdf_crt")();

    const QString archivo = pdfs.path() + "/UY-77.pdf";
    EXPECT_EQ(abiertos.archivos, QStringList{archivo});
    ASSERT_TRUE(QFile::exists(archivo)) << dlg->textos().join("\n").toStdString();
    const QString texto = texto_pdf(archivo);
    EXPECT_EQ(texto.count('\f'), 1);
    for (const char *t : {"UY-77", "EXPORTADORA NORTE", "IMPORTADORA SUR", "BUENOS AIRES", "MERCADERIA 2"})
        EXPECT_TRUE(texto.contains(t)) << t;
    EXPECT_EQ(texto.count(QRegularExpression("(^|\\s)0(\\s|$)")), 0) << texto.toStdString();
    ajustes::DIR_PDF.grabo_texto({});
}

#include "test_acciones_impresion.moc"
