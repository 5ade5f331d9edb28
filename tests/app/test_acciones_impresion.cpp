// The print actions on a started program: a stored manifest chosen in the
// manifest finder and exported to PDF by the menu action.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>

#include "app/programa/acciones.h"
#include "arranque_prueba.h"
#include "core/ajustes.h"
#include "core/ui/controles.h"
#include "core/ui/listview_ex.h"
#include "documents/ui/leer_mic.h"
#include "documents/ui/sel_crt.h"
#include "printing/impresion.h"
#include "printing/ui/frm_campos_impresion.h"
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

// Without a folder set, PDFs go to a folder of the user's documents: the
// user is told where, each file opens, and the next export (which clears the
// program's temporary files) keeps the earlier ones.
TEST_F(AccionesImpresion, PdfsWithoutAFolderGoToTheUsersDocumentsAreNamedAndKept)
{
    ajustes::DIR_PDF.grabo_texto({});
    // The user's documents folder inside a folder of the test's own.
    QTemporaryDir casa;
    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", casa.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (casa.path() + "/.config").toUtf8());
    ASSERT_GT(crt_completo("UY-81"), 0);
    ASSERT_GT(crt_completo("UY-82"), 0);
    Abiertos abiertos;
    dlg->respuesta_defecto = true;
    auto exporto = [](const QString &numero) {
        al_abrir<Tsel_crt>([numero](Tsel_crt *f) {
            selecciono_texto(f->empresa, "TRANSPORTES SUR");
            for (int i = 0; i < f->Lista->topLevelItemCount(); ++i)
                if (f->Lista->topLevelItem(i)->text(0) == numero)
                    f->Lista->topLevelItem(i)->setCheckState(0, Qt::Checked);
            f->ok->click();
        });
        manejador_accion("pdf_crt")();
    };
    exporto("UY-81");
    exporto("UY-82");

    const QString carpeta = casa.path() + "/Documents/Doveziruv PDF";
    const QString a = carpeta + "/UY-81.pdf", b = carpeta + "/UY-82.pdf";
    EXPECT_EQ(abiertos.archivos, QStringList({a, b}));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_TRUE(dlg->textos().contains("Se guardo el archivo PDF en:\n" + QDir::toNativeSeparators(a)))
        << dlg->textos().join("\n").toStdString();
    EXPECT_TRUE(texto_pdf(a).contains("UY-81"));
    // Only their user reads them, and the folder made for them.
    const auto propias = QFile::ReadOwner | QFile::WriteOwner;
    for (const QString &f : {a, b})
        EXPECT_EQ(QFileInfo(f).permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser), propias)
            << f.toStdString();
    EXPECT_EQ(QFileInfo(carpeta).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    qputenv("HOME", home);
    if (xdg.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdg);
}

// A new installation previews a CRT and a manifest on the factory templates:
// pages with the form and the document's values, no message.
TEST_F(AccionesImpresion, ANewInstallationPreviewsOnTheFactoryTemplates)
{
    const int c = crt_completo("UY-90");
    ASSERT_GT(manifiesto_con("M-90", c), 0);
    // Dark pixels of a page: the form's lines and text.
    auto tinta = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    QList<QList<QImage>> vistas;
    for (int i = 0; i < 2; ++i)
        al_abrir<TfrmCamposImpresion>([&](TfrmCamposImpresion *f) {
            vistas << f->imagenes();
            f->reject();
        });
    al_abrir<Tsel_crt>([](Tsel_crt *f) {
        selecciono_texto(f->empresa, "TRANSPORTES SUR");
        if (f->con_saldo->isChecked())
            f->con_saldo->click();  // the CRT travels whole on the manifest
        if (f->Lista->topLevelItemCount() == 0) {
            ADD_FAILURE() << "sin CRT";
            f->reject();
            return;
        }
        f->Lista->setCurrentItem(f->Lista->topLevelItem(0));
        f->Lista->topLevelItem(0)->setSelected(true);
        f->ok->click();
    });
    manejador_accion("preview_crt_impr")();
    al_abrir<Tleer_mic>([](Tleer_mic *f) {
        if (f->Lista->topLevelItemCount() != 1) {
            ADD_FAILURE() << "sin manifiesto";
            f->reject();
            return;
        }
        f->Lista->setCurrentItem(f->Lista->topLevelItem(0));
        f->Lista->topLevelItem(0)->setSelected(true);
        f->OK->click();
    });
    manejador_accion("preview_mic_impr")();
    EXPECT_TRUE(dlg->textos().isEmpty()) << dlg->textos().join("\n").toStdString();
    ASSERT_EQ(vistas.size(), 2);
    for (const QList<QImage> &v : vistas) {
        ASSERT_FALSE(v.isEmpty());
        EXPECT_GT(tinta(v.first()), 2000);
    }
    (void)c;
}

#include "test_acciones_impresion.moc"
