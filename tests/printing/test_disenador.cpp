// The template designer driven as a user drives it, without a screen: adding,
// binding, moving (mouse and keys), resizing by a handle, undo and redo, and
// the template it leaves written to a file and read back.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "core/carga_sql.h"
#include "entorno_impresion.h"
#include "platform/archivos_protegidos.h"
#include "printing/datos_impresion.h"
#include "printing/lector_pdf.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "printing/ui/disenador_plantilla.h"
#include "support/dialogos_grabados.h"
#include "support/qt_gtest.h"

#include <gtest/gtest.h>

namespace {

// Compares the four measures one by one, so a failure tells which one moved, with a tolerance that
// only absorbs floating point rounding.
void casi_igual(const QRectF &a, const QRectF &b)
{
    EXPECT_NEAR(a.left(), b.left(), 1e-6);
    EXPECT_NEAR(a.top(), b.top(), 1e-6);
    EXPECT_NEAR(a.width(), b.width(), 1e-6);
    EXPECT_NEAR(a.height(), b.height(), 1e-6);
}

class Disenador : public BasesImpresion {
protected:
    void SetUp() override
    {
        BasesImpresion::SetUp();
        // A skip in the base class only leaves the base's SetUp, so this one has to stop by itself
        // before it uses the databases.
        if (IsSkipped())
            return;
        cargo_script_sql(dna, leo_fuente("data/dna/42_plantillas_fabrica.sql"));
        t = std::make_unique<PlantillaImpresion_t>(dna, db);
        t->Ancho = 210;
        t->Alto = 297;
        t->TamanoPapel = 9;
        t->MargenIZQ = 10;
        t->MargenARR = 5;
        t->GuiasH = "37.79";
        mic.setNombre("XMLCabezalMIC");
        for (const char *n : {"CAMPO1-0", "CAMPO11-0", "Pie"})
            mic.add()->Nombre = n;
        mic.Modifico_Valor("CAMPO11-0", "URUGUAY");
        guardado = datos_impresion[0];
        // The list of data sets is global, so slot 0 is lent to the test's own set, which carries
        // the name and fields the panel must offer. TearDown puts the former pointer back; without
        // that, later tests would reach a destroyed object.
        datos_impresion[0] = &mic;
        d = std::make_unique<DisenadorPlantilla>(db);
        d->resize(1000, 700);
        // The designer works on this very template and not on a copy, which is why the tests can
        // read each change straight from t->Campos.
        d->edito(t.get());
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    }
    void TearDown() override
    {
        // The designer goes first, while the template it was given and the data set in slot 0 are
        // still there.
        d.reset();
        datos_impresion[0] = guardado;
        BasesImpresion::TearDown();
    }

    // The scene is measured in millimetres, so the tests can name points on the paper and get the
    // viewport pixels the mouse events need, whatever the zoom or scroll.
    QPoint en_pantalla(QPointF mm) const { return d->vista()->mapFromScene(mm); }
    QGraphicsItem *item(int i) const
    {
        for (QGraphicsItem *g : d->escena()->items())
            if (g->flags() & QGraphicsItem::ItemIsSelectable && int(g->zValue()) == i)
                return g;
        return nullptr;
    }

    std::unique_ptr<PlantillaImpresion_t> t;
    DatosImpresion_t mic{nullptr};
    DatosImpresion_t *guardado = nullptr;
    std::unique_ptr<DisenadorPlantilla> d;
};

EN_AMBOS_MOTORES(Disenador);

TEST_P(Disenador, BoundBoxMovedResizedUndoneRedoneSavedAndLoaded)
{
    // agrego returns the object's index in Campos, or -1 when nothing was added.
    const int i = d->agrego("TfrxMemoView", QRectF(30, 40, 50, 10));
    ASSERT_EQ(i, 0);
    EXPECT_EQ(t->Campos.get_item(0)->Nombre, "Memo1");
    casi_igual(d->rect_mm(0), QRectF(30, 40, 50, 10));

    // Bound by picking the data set and the field in the panel.
    auto *juego = d->findChild<QComboBox *>("juego");
    auto *campo = d->findChild<QComboBox *>("campo");
    juego->setCurrentIndex(juego->findText("XMLCabezalMIC"));
    // QComboBox sends activated only when a user chooses, not on setCurrentIndex, so the test
    // emits it by hand. The field list is looked at afterwards because it depends on the set
    // chosen here.
    emit juego->activated(juego->currentIndex());
    ASSERT_GE(campo->findText("CAMPO11-0"), 0);
    campo->setCurrentIndex(campo->findText("CAMPO11-0"));
    emit campo->activated(campo->currentIndex());
    EXPECT_EQ(t->Campos.get_item(0)->DataSetName, "XMLCabezalMIC");
    EXPECT_EQ(t->Campos.get_item(0)->DataField, "CAMPO11-0");

    // Dragged by the mouse 20.4 mm right and 10.3 mm down: lands on whole millimetres.
    QWidget *vp = d->vista()->viewport();
    // The press falls inside the box, which covers 30 to 80 by 40 to 50, and away from its edges.
    // The drag would leave it at 50.4, 50.3, and it must end at 50, 50.
    const QPoint desde = en_pantalla(QPointF(45, 45));
    QTest::mousePress(vp, Qt::LeftButton, {}, desde);
    QTest::mouseMove(vp, en_pantalla(QPointF(55, 50)));
    QTest::mouseMove(vp, en_pantalla(QPointF(65.4, 55.3)));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, en_pantalla(QPointF(65.4, 55.3)));
    casi_igual(d->rect_mm(0), QRectF(50, 50, 50, 10));
    EXPECT_EQ(d->pila()->undoText(), "Mover");

    // The arrow keys move a millimetre.
    d->vista()->setFocus();
    QTest::keyClick(d->vista(), Qt::Key_Right);
    QTest::keyClick(d->vista(), Qt::Key_Up);
    casi_igual(d->rect_mm(0), QRectF(51, 49, 50, 10));

    // The bottom-right handle resizes it.
    const QPoint asa = en_pantalla(QPointF(101, 59));
    QTest::mousePress(vp, Qt::LeftButton, {}, asa);
    QTest::mouseMove(vp, en_pantalla(QPointF(111, 64)));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, en_pantalla(QPointF(111, 64)));
    casi_igual(d->rect_mm(0), QRectF(51, 49, 60, 15));
    EXPECT_EQ(d->pila()->undoText(), "Tamaño");
    // A place typed in the panel is a move too.
    auto *izquierda = d->findChild<QDoubleSpinBox *>("izquierda");
    izquierda->setValue(izquierda->value() + 1);
    casi_igual(d->rect_mm(0), QRectF(52, 49, 60, 15));
    EXPECT_EQ(d->pila()->undoText(), "Mover");
    d->pila()->undo();
    casi_igual(d->rect_mm(0), QRectF(51, 49, 60, 15));

    // Undo to the added box, redo to the resized one.
    QUndoStack *pila = d->pila();
    // The step count is taken after the panel move was undone, so it marks the resized state. The
    // redo loop stops at this number and not at the end of the stack, where that undone move still
    // waits and would put the left edge at 52.
    const int pasos = pila->index();
    // Index 1 leaves only the adding of the box done. The empty DataField below shows that the
    // binding was an undo step too.
    while (pila->canUndo() && pila->index() > 1)
        pila->undo();
    casi_igual(d->rect_mm(0), QRectF(30, 40, 50, 10));
    EXPECT_TRUE(t->Campos.get_item(0)->DataField.isEmpty());
    while (pila->index() < pasos)
        pila->redo();
    casi_igual(d->rect_mm(0), QRectF(51, 49, 60, 15));
    EXPECT_EQ(t->Campos.get_item(0)->DataField, "CAMPO11-0");

    // With this variable set, the test loads another template, saves a picture of the designer in
    // that folder and ends here. The checks below could not follow, as they expect the single box
    // drawn above.
    if (!qEnvironmentVariableIsEmpty("DOVEZIRUV_PDF_DISENO")) {
        t->CargoPorCodigoDNA(1, true);
        d->edito(t.get());
        d->zoom(1.6);
        d->selecciono({40, 41});
        d->grab().save(qEnvironmentVariable("DOVEZIRUV_PDF_DISENO") + "/disenador.png");
        return;
    }
    // Saved as a user template and loaded back.
    t->Nombre = "Disenada";
    t->Tipo = "MIC";
    t->Empresa = 3;
    t->Salvo(false);
    PlantillaImpresion_t otra(dna, db);
    // Codigo is read after Salvo, so the second template is looked up by the code the saved one
    // now has. It is a separate object, so what it shows can only come from the database.
    ASSERT_TRUE(otra.CargoPorCodigo(t->Codigo));
    ASSERT_EQ(otra.Campos.Count(), 1);
    casi_igual(rect_objeto_mm(otra, *otra.Campos.get_item(0)), QRectF(51, 49, 60, 15));
    EXPECT_EQ(otra.Campos.get_item(0)->DataSetName, "XMLCabezalMIC");
    EXPECT_EQ(otra.Campos.get_item(0)->DataField, "CAMPO11-0");
    EXPECT_EQ(otra.Campos.get_item(0)->Nombre, "Memo1");
}

TEST_P(Disenador, ObjectsKeepThePageNamesStayUniqueAndSeveralMoveTogether)
{
    d->agrego("TfrxMemoView", QRectF(20, 20, 30, 8));
    d->agrego("TfrxShapeView", QRectF(20, 40, 30, 8));
    d->agrego("TfrxLineView", QRectF(20, 60, 30, 0));
    d->selecciono({0});
    d->elimino_seleccion();
    // A new box never takes a name still held; deleted names may return.
    d->agrego("TfrxMemoView", QRectF(20, 80, 30, 8));
    d->agrego("TfrxMemoView", QRectF(20, 90, 30, 8));
    QStringList nombres;
    for (int i = 0; i < t->Campos.Count(); ++i)
        nombres << t->Campos.get_item(i)->Nombre;
    EXPECT_EQ(nombres, (QStringList{"Shape1", "Line1", "Memo1", "Memo2"}));

    // A picture from a file; a file that is no picture adds nothing.
    QTemporaryDir tmp;
    QImage png(20, 10, QImage::Format_RGB32);
    png.fill(Qt::red);
    png.save(tmp.path() + "/logo.png");
    QFile malo(tmp.path() + "/malo.png");
    ASSERT_TRUE(malo.open(QIODevice::WriteOnly));
    malo.write("no");
    malo.close();
    DialogosGrabados dlg;
    // The recorded dialogs hand out these paths in order, one per picture added: first the file
    // that is no image, then the good one.
    dlg.archivos = QStringList{tmp.path() + "/malo.png", tmp.path() + "/logo.png"};
    EXPECT_EQ(d->agrego("TfrxPictureView", QRectF(100, 100, 20, 10)), -1);
    EXPECT_EQ(dlg.textos(), QStringList{"El archivo " + tmp.path() + "/malo.png no es una imagen"});
    const int img = d->agrego("TfrxPictureView", QRectF(100, 100, 20, 10));
    // Four objects are left at this point, so the picture gets index 4; the refused file took no
    // place in the list.
    ASSERT_EQ(img, 4);
    EXPECT_EQ(t->Campos.get_item(img)->Nombre, "Picture1");
    // The picture is kept as lines of hexadecimal text, which must be joined before they can be
    // decoded.
    EXPECT_FALSE(imagen_de_hex(t->Campos.get_item(img)->Img.join(QString())).isNull());
    d->selecciono({img});
    d->elimino_seleccion();

    d->selecciono({0, 1});
    // Both objects start at 20, so the 500 is cut to 20 for the pair and they stay aligned. The 3
    // mm down apply in full: 40 becomes 43 and 60 becomes 63.
    d->muevo_seleccion(-500, 3);  // off the page to the left: stops at its edge
    casi_igual(d->rect_mm(0), QRectF(0, 43, 30, 8));
    casi_igual(d->rect_mm(1), QRectF(0, 63, 30, 0));
    // The minimum applies to this text box, which goes from 0 by 0 to 1 by 1. The line at index 1
    // keeps its height of 0, as the check above shows.
    d->cambio_rect(2, QRectF(20, 80, 0, 0));  // a box keeps a millimetre
    casi_igual(d->rect_mm(2), QRectF(20, 80, 1, 1));
    // The first undo takes back the resize and the second the joint move, which returns the shape
    // to 20, 40.
    d->pila()->undo();
    d->pila()->undo();
    casi_igual(d->rect_mm(0), QRectF(20, 40, 30, 8));
}

TEST_P(Disenador, ThePictureAndThePdfReaderRefuseTheDatabaseFilesByName)
{
    // Pictures under the names of a database's files: refused by name, never opened.
    QTemporaryDir tmp;
    const QString base = tmp.filePath("mic.db");
    QImage png(20, 10, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QStringList archivos = {base, base + "-wal", base + "-shm"};
    // These are valid pictures, so a refusal can only come from the name. The format is given
    // explicitly because the endings say nothing to QImage.
    for (const QString &f : archivos)
        ASSERT_TRUE(png.save(f, "PNG"));
    // Only the main file is registered; the names ending in -wal and -shm, which SQLite keeps
    // beside a database, must be covered by it.
    protejo_archivo(base);
    // The registration outlives the test body, so a destructor clears it even when an ASSERT
    // leaves early; otherwise later tests would find these names still refused.
    struct Limpio {
        ~Limpio() { olvido_archivos_protegidos(); }
    } limpio;
    DialogosGrabados dlg;
    const int antes = t->Campos.Count();
    for (const QString &f : archivos) {
        SCOPED_TRACE(f.toStdString());
        dlg.mensajes.clear();
        dlg.archivos = {f};
        EXPECT_EQ(d->agrego("TfrxPictureView", QRectF(100, 100, 20, 10)), -1);
        EXPECT_EQ(dlg.textos(), QStringList{rechazo_archivo_protegido(f)});
        // The reading module sees what the program registered.
        EXPECT_EQ(leo_pdf(f).error, rechazo_archivo_protegido(f));
    }
    EXPECT_EQ(t->Campos.Count(), antes);
}

TEST_P(Disenador, TextEditedInPlaceKeepsItsLinesAndTheFileGivesTheSameTemplate)
{
    d->agrego("TfrxMemoView", QRectF(20, 20, 60, 20));
    QPlainTextEdit *e = d->edito_en_sitio(0);
    ASSERT_TRUE(e);
    e->setPlainText("Primera  linea\ncon [XMLCabezalMIC. CAMPO1-0 ] y  blancos ");
    // Ctrl+Return closes the edit and stores the text, since a plain Return is needed for a new
    // line. Double and trailing blanks must come through untouched.
    QTest::keyClick(e, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(t->Campos.get_item(0)->Texto.join("\r\n"),
              "Primera  linea\r\ncon [XMLCabezalMIC. CAMPO1-0 ] y  blancos ");
    d->agrego("TfrxMemoView", QRectF(20, 50, 60, 20));
    d->cambio_texto(1, QString());
    Campo_t *c = t->Campos.get_item(1);
    // The change is made on a copy and handed to cambio_objeto, so that the designer applies it
    // instead of the object being altered behind its back.
    Campo_t cambio = *c;
    cambio.Texto = QStringList{"uno", "", "  tres  "};
    d->cambio_objeto(1, cambio);

    PlantillaImpresion_t leida(dna, db);
    DialogosGrabados dlg;
    ASSERT_NO_THROW(leida.CargoDesdeTexto(t->TextoArchivo()));
    ASSERT_EQ(leida.Campos.Count(), 2);
    EXPECT_EQ(leida.Campos.get_item(0)->Texto.join("\r\n"), t->Campos.get_item(0)->Texto.join("\r\n"));
    // The empty middle line and the blanks around "tres" are what a careless reader of the file
    // would drop; all three lines must return as they were.
    EXPECT_EQ(leida.Campos.get_item(1)->Texto, (QStringList{"uno", "", "  tres  "}));
    EXPECT_TRUE(dlg.mensajes.isEmpty());
}

}  // namespace

namespace {

// The panel's "Visible" and "Ajuste de línea" set the object's visibility and
// word wrap, each one undo step; word wrap is a text box's only.
TEST_P(Disenador, ThePanelSetsVisibilityAndWordWrapWithUndo)
{
    const int texto = d->agrego("TfrxMemoView", QRectF(30, 40, 50, 10));
    auto *visible = d->findChild<QCheckBox *>("visible");
    auto *ajuste = d->findChild<QCheckBox *>("ajuste");
    ASSERT_TRUE(visible && ajuste);
    d->selecciono({texto});
    EXPECT_TRUE(visible->isChecked());
    EXPECT_TRUE(ajuste->isChecked());
    ajuste->click();
    EXPECT_FALSE(t->Campos.get_item(texto)->WordWrap);
    visible->click();
    EXPECT_FALSE(t->Campos.get_item(texto)->Visible);
    // Undo goes backwards: the last click, on visibility, returns first while word wrap stays off,
    // which proves that the two clicks are separate steps.
    d->pila()->undo();
    EXPECT_TRUE(t->Campos.get_item(texto)->Visible);
    EXPECT_FALSE(t->Campos.get_item(texto)->WordWrap);
    d->pila()->undo();
    EXPECT_TRUE(t->Campos.get_item(texto)->WordWrap);
    d->pila()->redo();
    d->pila()->redo();
    d->selecciono({texto});
    // After both redos the panel must show the stored state again, not only the object.
    EXPECT_FALSE(visible->isChecked());
    EXPECT_FALSE(ajuste->isChecked());

    const int forma = d->agrego("TfrxShapeView", QRectF(100, 40, 20, 20));
    d->selecciono({forma});
    EXPECT_FALSE(ajuste->isEnabled());
    EXPECT_TRUE(visible->isEnabled());
    visible->click();
    EXPECT_FALSE(t->Campos.get_item(forma)->Visible);
}

}  // namespace

// The millimetre fields read as the program reads every number typed ("28,2"
// is 28.2 mm, not 282); a text that is no measure, or a place that would
// take the object off the paper, is refused with a word and changes nothing.
TEST_P(Disenador, MillimetreFieldsReadTheDecimalCommaAndRefuseWhatLeavesThePage)
{
    DialogosGrabados dlg;
    const int i = d->agrego("TfrxMemoView", QRectF(30, 40, 50, 10));
    d->selecciono({i});
    // Types as a user would: the selection makes the new text replace the old, and Return confirms
    // it. Pending events are then processed, so that anything queued by the field is done before
    // the checks.
    const auto tecleo = [this](const char *campo, const QString &texto) {
        auto *s = d->panel()->findChild<QDoubleSpinBox *>(campo);
        EXPECT_NE(s, nullptr);
        if (!s)
            return;
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, texto);
        QTest::keyClick(s, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // The cases run in order on the same box, so each queda is also the starting point of the
    // next, and a refused one repeats the previous rectangle. On a 210 by 297 sheet, 170 + 60.5
    // passes the right edge and 40 + 290 the bottom, while 287 + 10 ends exactly at 297 and is
    // accepted.
    const struct {
        const char *campo, *texto;
        QRectF queda;
        const char *aviso;  // the start of the word said, or none
    } casos[] = {
        {"izquierda", "28,2", {28.2, 40, 50, 10}, nullptr},
        {"ancho", "60.5", {28.2, 40, 60.5, 10}, nullptr},
        {"izquierda", "170", {28.2, 40, 60.5, 10}, "El objeto quedaria fuera de la hoja, que mide 210.0 x 297.0 mm"},
        {"alto", "290", {28.2, 40, 60.5, 10}, "El objeto quedaria fuera de la hoja"},
        {"arriba", "4,0,1", {28.2, 40, 60.5, 10}, "Arriba: \"4,0,1\" no es una medida en milimetros"},
        {"arriba", "287", {28.2, 287, 60.5, 10}, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        dlg.mensajes.clear();
        tecleo(c.campo, c.texto);
        const QRectF r = d->rect_mm(i);
        EXPECT_NEAR(r.left(), c.queda.left(), 0.05);
        EXPECT_NEAR(r.top(), c.queda.top(), 0.05);
        EXPECT_NEAR(r.width(), c.queda.width(), 0.05);
        EXPECT_NEAR(r.height(), c.queda.height(), 0.05);
        if (c.aviso) {
            // Exactly one message is wanted, and the ASSERT also protects the indexing below from
            // an empty list.
            ASSERT_EQ(dlg.textos().size(), 1);
            EXPECT_TRUE(dlg.textos()[0].startsWith(QString::fromUtf8(c.aviso))) << dlg.textos()[0].toStdString();
        } else {
            EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.textos().join("\n").toStdString();
        }
        // The panel shows the object as it stands.
        const auto v = [this](const char *campo) { return d->panel()->findChild<QDoubleSpinBox *>(campo)->value(); };
        EXPECT_NEAR(v("izquierda"), c.queda.left(), 0.05);
        EXPECT_NEAR(v("arriba"), c.queda.top(), 0.05);
        EXPECT_NEAR(v("ancho"), c.queda.width(), 0.05);
        EXPECT_NEAR(v("alto"), c.queda.height(), 0.05);
    }
}
