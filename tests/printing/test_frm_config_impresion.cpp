// "Configuración de Impresión": each action with its checks, questions and
// messages and the template rows it leaves, as one table; the copy-source
// window; the template list; a designed back side and a moved box rendered
// to PDF.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "core/carga_sql.h"
#include "entorno_impresion.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "printing/render.h"
#include "printing/ui/disenador_plantilla.h"
#include "printing/ui/frm_config_impresion.h"
#include "printing/ui/frm_lista_configuradas.h"
#include "support/dialogos_grabados.h"
#include "support/ventanas_prueba.h"

#include <gtest/gtest.h>

namespace {

// Drives the configuration window through its slots and widgets, over a program database holding
// one company and a reference database holding two countries and the factory templates. The window
// and the tests share the company, country and template objects through globals, so SetUp fills
// those before it builds the window and TearDown destroys the window before clearing them. One
// test runs a table of actions, each from a fresh window, and compares the recorded dialogs and
// the assignment rows left. The remaining tests cover rendering an edited design, the list window
// and the questions over unsaved edits.
class ConfigImpresion : public BasesImpresion {
protected:
    void SetUp() override
    {
        BasesImpresion::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be tested
        // here before anything uses the databases.
        if (IsSkipped())
            return;
        cargo_script_sql(dna, leo_fuente("data/dna/42_plantillas_fabrica.sql"));
        emp = std::make_unique<empresa_t>(db);
        // The expected rows below carry these codes: 7 for ACME, 858 for URUGUAY, 32 for
        // ARGENTINA.
        ejecuto(db, "insert into TR600110 (codigo, nombre) values (7, 'ACME')");
        ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (7, 3)");
        creo_paises(dna, {"858, 'URUGUAY', 1, 'UY', 0", "32, 'ARGENTINA', 1, 'AR', 0"});
        pa = std::make_unique<TPaises>(dna);
        empresa = emp.get();
        paises = pa.get();
        PlantillaImpresion = plantilla.get();
        f = std::make_unique<TfrmConfigImpresion>(db, dna);
        f->cargo_form();
    }
    void TearDown() override
    {
        f.reset();
        PlantillaImpresion = nullptr;
        empresa = nullptr;
        paises = nullptr;
        BasesImpresion::TearDown();
    }

public:
    // The same object as the global PlantillaImpresion, so what a case loads through it changes
    // the template the window shares. Public, like the rest of this section, because the table's
    // lambdas hold a plain ConfigImpresion reference, through which a derived test class has no
    // protected access.
    PlantillaImpresion_t *pl() { return plantilla.get(); }
    // A name missing from a combo makes findText return -1, which leaves that combo with nothing
    // selected instead of failing here.
    void filtro(const QString &e, const QString &p, const QString &t, bool dna_ = false)
    {
        f->chkPlantillasDNA->setChecked(dna_);
        f->empresas->setCurrentIndex(f->empresas->findText(e));
        // A null country leaves the combo as it is, as the "Predeterminada" cases need; an empty
        // but non-null one, "", is looked up like any other text.
        if (!p.isNull())
            f->paises->setCurrentIndex(f->paises->findText(p));
        f->tipos->setCurrentIndex(f->tipos->findText(t));
    }
    // A window over empty template tables.
    void nuevo_caso()
    {
        // The old window goes first, while the template object it shares is still untouched. That
        // object outlives every window and the cases alter it, so it is reset together with the
        // tables.
        f.reset();
        plantilla->EliminaTodo();
        plantilla->inicializo();
        f = std::make_unique<TfrmConfigImpresion>(db, dna);
        f->cargo_form();
    }
    // Template assignments: "company|country|type|template name".
    QStringList asignaciones()
    {
        // Reads only the program database, so a template saved to the DNA adds nothing here. The
        // order puts the default, company 0 and country 0, ahead of the rows of company 7.
        return filas(db,
                     "select e.empresa, e.pais, e.tipo, p.nombre from IMPTE006 e, IMPTE001 p "
                     "where p.codigo = e.codigoplantilla order by e.empresa, e.pais, p.codigo");
    }

    std::unique_ptr<empresa_t> emp;
    std::unique_ptr<TPaises> pa;
    std::unique_ptr<TfrmConfigImpresion> f;
};

EN_AMBOS_MOTORES(ConfigImpresion);

struct Caso {
    const char *nombre;
    // Runs before the loop creates its recorder, so dialogs shown in this step are not part of the
    // case's expected messages.
    std::function<void(ConfigImpresion &)> previo;  // filter and earlier steps
    // Holds either a lambda or a pointer to a window method, which is then called on the window
    // passed in.
    std::function<void(TfrmConfigImpresion &)> accion;
    // Consumed in order by the questions only; plain notices take none, so this list can be
    // shorter than the messages.
    QList<bool> respuestas;
    // Questions and notices together, in the order shown. A null string accepts whatever text
    // appears at that position.
    QStringList mensajes;
    QStringList asignaciones;  // after the action
};

TEST_P(ConfigImpresion, ActionsMessagesAndStoredTemplates)
{
    const std::vector<Caso> casos{
        {"sin tipo",
         [](ConfigImpresion &t) { t.filtro("ACME", "", ""); },
         &TfrmConfigImpresion::Button1Click,
         {},
         {"Debe seleccionar un tipo de documento"},
         {}},
        {"dorso fuera del modo de fabrica",
         [](ConfigImpresion &t) { t.filtro("ACME", "", "DORSO MIC"); },
         &TfrmConfigImpresion::Button1Click,
         {},
         {"Este tipo de documento pertenece a la DNA, no a las plantillas del cliente"},
         {}},
        {"predeterminada sin plantilla",
         [](ConfigImpresion &t) { t.filtro("Predeterminada", QString(), "MIC"); },
         &TfrmConfigImpresion::Button1Click,
         {},
         {"No se encontro ninguna plantilla"},
         {}},
        {"fabrica: definir, salvar el dorso en la DNA y eliminar rechazado",
         [](ConfigImpresion &t) {
             t.filtro("ACME", "", "DORSO MIC", true);
             // The same type was refused in the case above; with the factory mode ticked it can be
             // defined.
             t.f->Button1Click();
             EXPECT_TRUE(t.f->btnEliminar->isHidden());
             // A disabled type combo is how these cases tell that a template has been defined: the
             // filter stays locked to it.
             EXPECT_FALSE(t.f->tipos->isEnabled());
         },
         [](TfrmConfigImpresion &f) {
             f.Button2Click();
             // Calling the slot directly gets past the hidden button, so the handler's own refusal
             // is what gets tested.
             f.btnEliminarClick();
         },
         {true},
         {"Reemplazara los datos existentes. Continua?", "Las plantillas de la DNA no se eliminan desde esta ventana"},
         {}},
        {"empresa sin plantilla propia: salvar dice que guarda una nueva, y la predeterminada aparte",
         [](ConfigImpresion &t) {
             // A default MIC made from the factory's.
             t.pl()->CargoPorCodigoDNA(1, true);
             t.pl()->SetCodigo(-1);
             t.pl()->Nombre = "Predeterminado-MIC-0";
             t.pl()->Tipo = "MIC";
             t.pl()->Salvo(true);
             t.filtro("ACME", "URUGUAY", "MIC");
             t.f->Button1Click();
             // Found by the fallback: a copy, defined as the filter's new template.
             EXPECT_FALSE(t.f->tipos->isEnabled());
             EXPECT_EQ(t.f->lblReferencia->text(), "Plantilla nueva, copia de \"Predeterminado-MIC-0\"");
             // With this ticked, one question and one answer cover two saves: the default keeps
             // its name under 0|0, and the company's copy is stored under 7|858 as ACME-MIC-858,
             // made of company, type and country.
             t.f->chkPredeterminada->setChecked(true);
         },
         &TfrmConfigImpresion::Button2Click,
         {true},
         {"Se guardara una plantilla nueva de MIC para ACME y el pais URUGUAY. Tambien reemplazara la plantilla "
          "predeterminada. Continua?"},
         {"0|0|MIC|Predeterminado-MIC-0", "7|858|MIC|ACME-MIC-858"}},
        {"nada definido ni importado: salvar no guarda nada",
         [](ConfigImpresion &t) { t.filtro("ACME", "URUGUAY", "CRT"); },
         &TfrmConfigImpresion::Button2Click,
         {},
         {"Debe definir la plantilla primero"},
         {}},
        {"la primera plantilla de la empresa, importada de la de fabrica: salvar la guarda como nueva, y otra "
         "vez sobre ella",
         [](ConfigImpresion &t) {
             static QTemporaryDir dir;
             const QString archivo = dir.filePath("crt.fr3");
             // A failed ASSERT inside this lambda leaves only the lambda; the loop would still run
             // the case's action.
             ASSERT_TRUE(t.pl()->CargoPorCodigoDNA(2, true));
             t.pl()->SalvoEnArchivo(archivo, nullptr);
             // The window shares this object, so it is reset once the file is written; what the
             // case later saves then has to come from the import.
             t.pl()->inicializo();
             t.filtro("ACME", "URUGUAY", "CRT");
             // A recorder just for the import: it supplies the file to pick and is gone before the
             // loop creates its own.
             DialogosGrabados g;
             g.archivos = {archivo};
             t.f->Importar();
             ASSERT_TRUE(g.textos().isEmpty()) << g.textos().join("\n").toStdString();
         },
         [](TfrmConfigImpresion &f) {
             f.Button2Click();  // declined: nothing stored
             f.Button2Click();
             EXPECT_FALSE(f.tipos->isEnabled());
             // The answers are false, true, true. The declined save leaves no row, so the second
             // call asks the same "plantilla nueva" question again; the third finds the row just
             // stored and asks about replacing it.
             f.Button2Click();  // now over the one stored
         },
         {false, true, true},
         {"Se guardara una plantilla nueva de CRT para ACME y el pais URUGUAY. Continua?",
          "Se guardara una plantilla nueva de CRT para ACME y el pais URUGUAY. Continua?",
          "Reemplazara los datos existentes. Continua?"},
         {"7|858|CRT|ACME-CRT-858"}},
        {"eliminar todas sin pais: la pregunta no nombra pais",
         [](ConfigImpresion &t) {
             t.pl()->CargoPorCodigoDNA(2, true);
             t.pl()->Tipo = "CRT";
             t.pl()->Empresa = 7;
             t.pl()->Nombre = "Propia";
             t.pl()->Salvo(false);
             t.filtro("ACME", "", "CRT");
         },
         &TfrmConfigImpresion::EliminarTodas,
         {true},
         {"Eliminara TODAS las plantillas del CRT de ACME. Continua?", "Proceso terminado"},
         {}},
        {"eliminar la definida",
         [](ConfigImpresion &t) {
             t.pl()->CargoPorCodigoDNA(2, true);
             t.pl()->Tipo = "CRT";
             t.pl()->Empresa = 7;
             t.pl()->Pais = 858;
             t.pl()->Nombre = "Propia";
             t.pl()->Salvo(false);
             t.filtro("ACME", "URUGUAY", "CRT");
             t.f->Button1Click();
             // The delete button shows here because the filter has a stored template of its own,
             // unlike the factory mode case.
             EXPECT_FALSE(t.f->btnEliminar->isHidden());
         },
         &TfrmConfigImpresion::btnEliminarClick,
         {true},
         {QString(), "Proceso terminado"},
         {}},
        {"copiar desde otro pais: la ventana de origen exige una empresa",
         [](ConfigImpresion &t) {
             t.pl()->CargoPorCodigoDNA(1, true);
             t.pl()->Tipo = "MIC";
             t.pl()->Empresa = 7;
             t.pl()->Pais = 858;
             t.pl()->Nombre = "Propia";
             t.pl()->Salvo(false);
             t.filtro("ACME", "ARGENTINA", "MIC");
         },
         [](TfrmConfigImpresion &f) {
             // The handler has to be in place before CopiarDesde opens the window, since it does
             // the choosing while that call is still running.
             al_abrir<Tform_config_impresion_copiar>([](Tform_config_impresion_copiar *c) {
                 EXPECT_EQ(c->lblEmpresa->text(), "Empresa: ACME");
                 EXPECT_EQ(c->lblPais->text(), "Pais: ARGENTINA");
                 // Adds the first expected message, a notice that takes no answer, so the single
                 // true is left for the replace question.
                 c->btnAceptar->click();  // no company chosen: stays open
                 EXPECT_TRUE(c->isVisible());
                 c->empresasCopiar->setCurrentIndex(c->empresasCopiar->findText("ACME"));
                 c->paisesCopiar->setCurrentIndex(c->paisesCopiar->findText("URUGUAY"));
                 c->btnAceptar->click();
             });
             f.CopiarDesde();
             // The source row 7|858 must survive next to the new 7|32, both named "Propia".
             EXPECT_FALSE(f.tipos->isEnabled());  // the copy is defined for the filter
         },
         {true},
         {"Debe seleccionar una empresa",
          "Reemplazara toda la informacion de la empresa seleccionada como origen. Continua?"},
         {"7|32|MIC|Propia", "7|858|MIC|Propia"}},
        {"copiar sin empresa de destino",
         [](ConfigImpresion &t) { t.filtro("Predeterminada", QString(), "MIC"); },
         &TfrmConfigImpresion::CopiarDesde,
         {},
         {"Debe seleccionar el tipo de documento y la empresa"},
         {}},
    };
    // All cases run inside one test, so the trace is what names the failing one.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        nuevo_caso();
        c.previo(*this);
        DialogosGrabados d;
        d.respuestas = c.respuestas;
        c.accion(*f);
        QStringList esperados = c.mensajes;
        // Copies the recorded text over each null expectation. Both sizes bound the loop, so a
        // missing or extra dialog still fails: with nothing recorded, "eliminar la definida"
        // compares an empty list with two entries.
        for (int i = 0; i < esperados.size() && i < d.textos().size(); ++i)
            if (esperados[i].isNull())
                esperados[i] = d.textos()[i];
        EXPECT_EQ(d.textos(), esperados);
        EXPECT_EQ(asignaciones(), c.asignaciones);
    }
}

}  // namespace

namespace {

// A back side laid out in the designer and a box moved on it, drawn to a PDF
// by the renderer: the moved box is drawn where the designer left it.
// DOVEZIRUV_PDF_DISENO names a folder to keep the PDF in for a look.
TEST_P(ConfigImpresion, DesignedBackSideRendersToPdfWithTheMovedBox)
{
    filtro("ACME", "", "DORSO MIC", true);
    f->Button1Click();
    DisenadorPlantilla &d = *f->Designer;
    // Positions and sizes are in millimetres, and agrego returns the index by which the later
    // calls address the object.
    const int titulo = d.agrego("TfrxMemoView", QRectF(20, 20, 170, 12));
    d.cambio_texto(titulo, "CONDICIONES GENERALES DEL TRANSPORTE");
    // A copy is edited and handed back through cambio_objeto, so the change goes through the
    // designer and not behind its back.
    Campo_t c = *d.plantilla()->Campos.get_item(titulo);
    c.HAlign = "haCenter";
    c.FontStyle = 1;
    c.FontHeight = -20;
    c.FontName = "DejaVu Sans";
    d.cambio_objeto(titulo, c);
    // The frame runs from 15 to 195 mm across and 15 to 275 mm down, and the line lies at 40 mm,
    // so neither they nor the title cross the two areas measured at the end.
    d.agrego("TfrxShapeView", QRectF(15, 15, 180, 260));
    d.agrego("TfrxLineView", QRectF(20, 40, 170, 0));
    const int caja = d.agrego("TfrxMemoView", QRectF(20, 50, 80, 30));
    d.cambio_texto(caja, "Firma y sello\r\ndel transportista");
    Campo_t marco = *d.plantilla()->Campos.get_item(caja);
    marco.FontName = "DejaVu Sans";
    d.cambio_objeto(caja, marco);
    d.selecciono({caja});
    // An offset, not a target: from (20, 50), moving by (90, 180) gives (110, 230).
    d.muevo_seleccion(90, 180);
    EXPECT_EQ(d.rect_mm(caja).topLeft(), QPointF(110, 230));

    QTemporaryDir tmp;
    const QString carpeta =
        qEnvironmentVariableIsEmpty("DOVEZIRUV_PDF_DISENO") ? tmp.path() : qEnvironmentVariable("DOVEZIRUV_PDF_DISENO");
    const QString ruta = carpeta + "/dorso_disenado.pdf";
    FuentesRender fuentes;
    const PaginaRender pagina(d.escena() ? *d.plantilla() : *d.plantilla(), fuentes);
    {
        // The painter is declared after the writer and so ends first; the closing brace then
        // finishes the file before its size is read.
        QPdfWriter pdf(ruta);
        pdf.setPageSize(QPageSize(pagina.papel_mm(), QPageSize::Millimeter));
        pdf.setPageMargins({});
        pdf.setResolution(300);
        QPainter p(&pdf);
        pagina.dibujo(p, destino_papel(pdf, pagina.papel_mm(), {}));
    }
    EXPECT_GT(QFileInfo(ruta).size(), 1000);
    // The moved box's text is drawn at its new place and not at the old one.
    const QImage img = pagina.imagen(4);
    // Counts the pixels darker than mid grey. For the area at (111, 231) of 60 by 8 mm it scans x
    // from 444 to 683 and y from 924 to 955.
    const auto tinta = [&](QRectF mm) {
        int n = 0;
        for (int y = int(mm.top() * 4); y < int(mm.bottom() * 4); ++y)
            for (int x = int(mm.left() * 4); x < int(mm.right() * 4); ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    // Both areas start 1 mm inside the box's corner, which keeps a border drawn on its top or left
    // edge out of the count.
    EXPECT_GT(tinta(QRectF(111, 231, 60, 8)), 20);
    EXPECT_EQ(tinta(QRectF(21, 51, 60, 8)), 0);
}

}  // namespace

namespace {

// "Lista de Configuradas", in the "Plantilla" menu: every template assignment
// by company, country and document.
TEST_P(ConfigImpresion, TheTemplateListOpensFromThePlantillaMenu)
{
    // Inserted after the main window was built, so the list has to read the table when it opens.
    ejecuto(db, "insert into IMPTE006 (CodigoPlantilla, Empresa, Pais, tipo) values (1, 7, 858, 'MIC')");
    QStringList filas_lista;
    al_abrir<TfrmListaConfiguradas>([&](TfrmListaConfiguradas *l) {
        EXPECT_EQ(l->windowTitle(), "Lista de Configuradas");
        for (int i = 0; i < l->lstPlantillas->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = l->lstPlantillas->topLevelItem(i);
            filas_lista << it->text(0) + "|" + it->text(1) + "|" + it->text(2);
        }
        // Closes the list so that trigger can return; the rows were collected before that, through
        // the captured reference.
        l->reject();
    });
    ASSERT_EQ(f->accLista->text(), "Lista de Configuradas");
    f->accLista->trigger();
    EXPECT_EQ(filas_lista, QStringList{"ACME|URUGUAY|MIC"});
}

// Return in a property field applies that field and presses no button: the
// edit stays. "Definir" and closing over unsaved edits ask first; after
// "Salvar" they do not. The window says that a company's templates print
// but never reach the PDF export.
TEST_P(ConfigImpresion, ReturnInAFieldAppliesItAndReloadingOverEditsAsksFirst)
{
    DialogosGrabados d;
    filtro("ACME", "", "MIC", true);
    // isVisibleTo answers as if the window were shown, which it is not yet; isVisible would be
    // false whatever the mode.
    EXPECT_FALSE(f->lblSoloImpresion->isVisibleTo(f.get()));
    f->Button1Click();
    f->show();
    DisenadorPlantilla &dis = *f->Designer;
    // Kept to show later that Return did not press a button that adds or removes an object.
    const int objetos = dis.plantilla()->Campos.Count();
    ASSERT_GT(objetos, 0);
    dis.selecciono({0});
    auto *ancho = dis.panel()->findChild<QDoubleSpinBox *>("ancho");
    ASSERT_NE(ancho, nullptr);
    ancho->setFocus();
    // Selects the current value so that the typed 55 replaces it instead of being inserted into
    // it.
    ancho->selectAll();
    QTest::keyClicks(ancho, "55");
    QTest::keyClick(ancho, Qt::Key_Return);
    EXPECT_NEAR(dis.rect_mm(0).width(), 55, 0.05);
    EXPECT_EQ(dis.plantilla()->Campos.Count(), objetos);
    EXPECT_TRUE(d.mensajes.isEmpty()) << d.textos().join("\n").toStdString();
    EXPECT_TRUE(f->hay_cambios());

    const QString pregunta = "La plantilla tiene cambios sin salvar que se perderan. Continua?";
    // One refusal for "Definir" and one for closing; after both, the window and the 55 mm width
    // must still be there.
    d.respuestas << false << false;
    f->Button1Click();
    f->reject();
    EXPECT_EQ(d.textos(), QStringList({pregunta, pregunta}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_NEAR(dis.rect_mm(0).width(), 55, 0.05);

    d.respuestas << true;  // "Reemplazara los datos existentes. Continua?"
    f->Button2Click();
    EXPECT_FALSE(f->hay_cambios());
    // The recorder keeps everything since the start of the test, so it is emptied to see whether
    // defining again asks anything.
    d.mensajes.clear();
    f->Button1Click();
    EXPECT_TRUE(d.mensajes.isEmpty()) << d.textos().join("\n").toStdString();

    f->chkPlantillasDNA->setChecked(false);
    EXPECT_TRUE(f->lblSoloImpresion->isVisibleTo(f.get()));
    EXPECT_FALSE(f->accAplicar->isVisible());  // it would apply nothing
    EXPECT_TRUE(f->lblSoloImpresion->text().contains("PDF"));
}

}  // namespace
