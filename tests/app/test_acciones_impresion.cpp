// The print actions on a started program: a stored manifest chosen in the
// manifest finder and exported to PDF by the menu action.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>

#include "app/acciones.h"
#include "app/aplicacion.h"
#include "app/principal.h"
#include "arranque_prueba.h"
#include "core/ajustes.h"
#include "core/fechas.h"
#include "core/ui/listview_ex.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/ui/leer_mic.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"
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

class AccionesImpresion : public Arranque {
protected:
    int cliente(const QString &nombre, int pais)
    {
        clientes->inicializo();
        clientes->Nombre = nombre;
        clientes->Direccion = "CALLE 1";
        clientes->ciudad = "CIUDAD";
        clientes->Pais = pais;
        EXPECT_TRUE(clientes->salvo(true));
        return clientes->Codigo;
    }
    // A company, one CRT of two lines and a manifest carrying both, stored
    // through the program's objects; the manifest's code.
    int manifiesto_guardado()
    {
        empresa->inicializo();
        empresa->nombre = "TRANSPORTES SUR";
        empresa->pais = 858;
        const int cod_empresa = empresa->salvo();
        propietarios->inicializo();
        propietarios->nombre = "DUENIO";
        propietarios->salvo();
        chofer->inicializo();
        chofer->nombre = "JUAN PEREZ";
        chofer->salvo();
        camiones->inicializo();
        camiones->matricula = "ABC1234";
        camiones->propietario = propietarios->id();
        camiones->salvo();
        crt->inicializo();
        crt->remitente = cliente("EXPORTADORA NORTE", 858);
        crt->destinatario = crt->consignatario = cliente("IMPORTADORA SUR", 32);
        crt->Numero = "UY-77";
        crt->empresa = cod_empresa;
        crt->PaisOrigen = 858;
        crt->PaisDestino = 32;
        for (int i = 1; i <= 2; ++i) {
            crt_lin_t *l = crt->add();
            l->linea = i;
            l->bultos = 5 * i;
            l->valor = 100 * i;
            l->pesobruto = 20 * i;
            l->setDescripcion("MERCADERIA " + QString::number(i));
        }
        EXPECT_TRUE(crt->salvo());
        mic->inicializo();
        mic->numero = "M-501";
        mic->empresa = cod_empresa;
        mic->camion = camiones->doy_codigo("ABC1234");
        mic->chofer = chofer->id();
        mic->pais_origen = 858;
        mic->pais_destino = 32;
        mic->fecha_cruce = mic->fecha_emision = hoy();
        mic->fecha_llegada = hoy() + 1;
        mic->dias = 1;
        Mic_CRT_t *e = mic->crts.agrego_crt(crt->ID());
        e->numero_crt = "UY-77";
        for (int i = 1; i <= 2; ++i) {
            Mic_linea_t *l = e->lineas.agrego_linea(i);
            l->bultos = 5 * i;
            l->valor = 100 * i;
            l->pesobruto = 20 * i;
        }
        mic->salvo(false);
        return mic->id();
    }
};

}  // namespace

TEST_F(AccionesImpresion, PdfOfAManifestTickedInTheFinderIsWrittenAndOpened)
{
    DialogosGrabados dlg;
    ASSERT_TRUE(arranco_programa({})) << dlg.textos().join("\n").toStdString();
    const int cod = manifiesto_guardado();
    ASSERT_GT(cod, 0);
    QTemporaryDir pdfs;
    ajustes::DIR_PDF.grabo_texto(pdfs.path());
    Abiertos abiertos;
    dlg.respuesta_defecto = true;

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
    ASSERT_TRUE(QFile::exists(archivo)) << dlg.textos().join("\n").toStdString();
    EXPECT_EQ(dlg.textos().value(0), QString("¿Desea exportar MIC Carátula. Numero: M-501?"));
    const QString texto = texto_pdf(archivo);
    EXPECT_EQ(texto.count('\f'), 1);
    EXPECT_TRUE(texto.contains("M-501")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("UY-77"));
    EXPECT_TRUE(texto.contains("ABC1234"));
    EXPECT_TRUE(texto.contains("EXPORTADORA NORTE"));
    ajustes::DIR_PDF.grabo_texto({});
    Principal->close();
}

#include "test_acciones_impresion.moc"
