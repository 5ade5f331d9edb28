// The company, numbering and city windows, driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <span>
#include <utility>

#include "core/dbconn.h"
#include "masterdata/aduanas.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas.h"
#include "masterdata/entorno_empresas.h"
#include "masterdata/lugares.h"
#include "masterdata/paises.h"
#include "masterdata/representante.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_ciudad_distancias.h"
#include "masterdata/ui/frm_ciudad_reasigno.h"
#include "masterdata/ui/frm_ciudad_seleccion.h"
#include "masterdata/ui/frm_empresa.h"
#include "masterdata/ui/frm_numeracion.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/ventanas_prueba.h"

namespace {

// One step of a window's OK checks: what the test changes first, the message
// OK then shows and the control that takes the focus.
struct Paso {
    // Runs just before the click, on a window that keeps what the earlier steps filled in.
    std::function<void()> antes;
    const char *mensaje;
    QWidget *foco;
};

// Runs each step: exactly its message is shown and its control has the focus;
// `ademas` checks what else a window keeps after a refused OK.
void recorro_pasos(std::span<const Paso> pasos, QPushButton *ok, DialogosGrabados &dlg,
                   const std::function<void(const DialogosGrabados::Mensaje &)> &ademas = {})
{
    // The steps depend on their order. Each corrects the fault of the one before, so a new message
    // also shows that the previous check now passes.
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.mensaje);
        p.antes();
        // Cleared so that the count below covers this click alone.
        dlg.mensajes.clear();
        ok->click();
        // Guards the index below. A failed ASSERT leaves only this function, so callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(dlg.mensajes.size(), 1);
        EXPECT_EQ(dlg.mensajes[0].texto, QString(p.mensaje));
        // hasFocus is true only in the active window, so the window has to go through muestro
        // first.
        EXPECT_TRUE(p.foco->hasFocus());
        // An empty std::function tests as false, so callers without extra checks leave the
        // argument out.
        if (ademas)
            ademas(dlg.mensajes[0]);
    }
}

void elijo(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    // A missing text fails here by name; passing its -1 on would quietly clear the selection. The
    // failure leaves only this helper, and the calling test goes on.
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
}

}  // namespace

// Gives each test two databases, an operational and a reference one on the same engine, and the
// EntornoEmpresas through which the windows and tests reach the global `empresa` and `Ciudades`. A
// test prepares a global first, with inicializo for a new record or a load for a stored one, and
// then builds the window that works on it.
class VentanasEmpresas : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // May leave SetUp before `base` exists, which is why TearDown tests that pointer.
        SALTO_SIN_POSTGRES(GetParam());
        base = std::make_unique<BasePrueba>(GetParam());
        db = base->db();
        base_dna = std::make_unique<BasePrueba>(GetParam());
        dna = base_dna->db();
        // The reference catalogues the windows list.
        ejecuto(dna,
                "create table DUA00007 (codigo integer, nombre varchar(50), tipo integer, region integer, "
                "codigo_latu integer, prefijo varchar(2))");
        ejecuto(dna, "insert into DUA00007 values (858,'URUGUAY',1,1,0,'UY')");
        ejecuto(dna, "insert into DUA00007 values (32,'ARGENTINA',1,1,0,'AR')");
        ejecuto(dna, "insert into DUA00007 values (76,'BRASIL',1,1,0,'BR')");
        ejecuto(dna, "insert into DUA00007 values (999,'OTRO',2,0,0,'OT')");
        ejecuto(dna, "create table TR600112 (codigo integer, pais integer, Cod_doc varchar(5), Nombre varchar(50))");
        // The tests expect these codes back: R.U.T. is 1 and C.I. is 2, both of Uruguay, and
        // C.U.I.T. is 3, of Argentina.
        ejecuto(dna, "insert into TR600112 values (1,858,'RUT','R.U.T.')");
        ejecuto(dna, "insert into TR600112 values (2,858,'CI','C.I.')");
        ejecuto(dna, "insert into TR600112 values (3,32,'CUIT','C.U.I.T.')");
        ejecuto(dna, "create table DGI00018 (codigo integer, nombre varchar(100))");
        ejecuto(dna, "insert into DGI00018 values (2,'RUT')");
        ejecuto(dna, "create table DUA00132 (pais varchar(2), nombre varchar(50), lugar varchar(3))");
        // The city window joins country and place with a blank, so this row gives the code "UY
        // MVD".
        ejecuto(dna, "insert into DUA00132 values ('UY','MONTEVIDEO','MVD')");
        ejecuto(dna, "insert into DUA00132 values ('UY','COLONIA','COL')");
        // Built last, over tables already filled.
        entorno = std::make_unique<EntornoEmpresas>(db, dna);
    }
    void TearDown() override
    {
        if (!base)
            return;  // skipped before anything was set
        // Goes first, while both connections it was given are still open.
        entorno.reset();
    }
    // Shows the window and makes it the active one, so focus can be checked.
    static void muestro(QWidget &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowActive(&w);
    }
    int empresa_guardada(const QString &nombre)
    {
        empresa->inicializo();
        empresa->nombre = nombre;
        // Both numbers are filled because a window opened on this company refuses OK without them.
        empresa->nro_doc = "1";
        empresa->nro_doc_rep = "2";
        // One numbering row, for Argentina with mic 5. Tests count on it as the first row of the
        // list, and it shows in TR600018 what is stored before OK.
        auto *n = empresa->Numeraciones.add();
        n->pais = 32;
        n->mic = 5;
        n->formato_mic = "AR@0000";
        return empresa->salvo();
    }

    std::unique_ptr<BasePrueba> base, base_dna;  // the operational and the reference database
    DBConn *db = nullptr, *dna = nullptr;
    // Declared after the databases, so it is also destroyed before them.
    std::unique_ptr<EntornoEmpresas> entorno;
};

INSTANTIATE_TEST_SUITE_P(Motores, VentanasEmpresas, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto &i) { return std::string(nombre_motor(i.param)); });

TEST_P(VentanasEmpresas, CompanyWindowChecksInOrderFocusingTheFieldAndSaves)
{
    // Takes the name that the last refused step runs into.
    empresa_guardada("EXISTENTE");
    DialogosGrabados dlg;
    // Cleared before the window is built, so that it opens on a new company and not on the one
    // just saved.
    empresa->inicializo();
    TfrmEmpresas w;
    muestro(w);
    // A new company starts with "R.U.T." for company and representative.
    EXPECT_EQ(w.tipo_doc->currentText(), QString("R.U.T."));
    EXPECT_EQ(w.tipo_doc_rep->currentText(), QString("R.U.T."));

    const Paso pasos[] = {
        {[&] { w.paginas->setCurrentWidget(w.numeraciones); }, "Debe digitar Nombre de la Empresa", w.nombre},
        {[&] {
             // Typed in lower case to show that the comparison with "EXISTENTE" ignores case. The
             // clash is reported only in the last step, after the number and date checks pass.
             w.nombre->setText("existente");
             w.paginas->setCurrentWidget(w.numeraciones);
         },
         "Debe digitar Numero de Documento de la Empresa (\"Nro. Doc. Empresa\")", w.nro_doc},
        {[&] { w.nro_doc->setText("210000000011"); },
         "Debe digitar Numero de Documento del Representante (\"Nro. Doc. Representante\")", w.nro_doc_rep},
        {[&] {
             w.nro_doc_rep->setText("12345678");
             // 31/02/2024 is not a day of the calendar. The next step's 3/02/2024 is one, but its
             // one-digit day is refused too; 28/02/2024 passes and lets the name check be reached.
             w.txtSeguroVencimiento->setText("31/02/2024");
         },
         "Fecha de vencimiento invalida", w.txtSeguroVencimiento},
        {[&] { w.txtSeguroVencimiento->setText("3/02/2024"); }, "Fecha de vencimiento invalida",
         w.txtSeguroVencimiento},
        {[&] { w.txtSeguroVencimiento->setText("28/02/2024"); }, "Nombre de Empresa ya existe", w.nombre},
    };
    ASSERT_NO_FATAL_FAILURE(recorro_pasos(pasos, w.BitBtn1, dlg, [&](const DialogosGrabados::Mensaje &m) {
        EXPECT_EQ(m.tipo, TipoMensaje::Error);
        // The first two steps leave the numbering page in front, so a refused OK has to bring back
        // the page with the field before it can take the focus.
        EXPECT_EQ(w.paginas->currentWidget(), w.datos_generales);
        EXPECT_TRUE(w.isVisible());
    }));
    // Still only EXISTENTE: none of the refused clicks stored a company.
    EXPECT_EQ(valor(db, "select count(*) from TR600110"), QString("1"));

    // Each document number has a caption of its own, and a message about one
    // names the caption of the field it puts the focus on.
    const auto caption = [&w](QWidget *campo) {
        // Finds the caption through the label's buddy, so a field with no label tied to it gives
        // an empty text.
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->buddy() == campo)
                return l->text().chopped(1);  // without its colon
        return QString();
    };
    const QStringList numeros{caption(w.nro_doc_ex), caption(w.nro_doc_rep), caption(w.nro_doc)};
    // A set drops repeats, so 3 means that no two of the captions are equal.
    EXPECT_EQ(QSet<QString>(numeros.begin(), numeros.end()).size(), 3) << numeros.join(" | ").toStdString();
    for (const Paso &p : pasos)
        if (p.foco == w.nro_doc || p.foco == w.nro_doc_rep)
            EXPECT_TRUE(QString(p.mensaje).contains("\"" + caption(p.foco) + "\"")) << p.mensaje;

    w.nombre->setText("NUEVA");
    // The country goes before tipo_doc_ex, because C.U.I.T. is a type of Argentina. The box
    // tipo_doc still offers C.I., a type of Uruguay, after the change.
    elijo(w.paises, "ARGENTINA");
    elijo(w.tipo_doc_ex, "C.U.I.T.");
    elijo(w.tipo_doc, "C.I.");
    w.oea->setChecked(true);
    w.celular->setText("099");
    dlg.mensajes.clear();
    w.BitBtn1->click();
    EXPECT_TRUE(dlg.mensajes.isEmpty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const int cod = empresa->doy_codigo("NUEVA");
    ASSERT_GT(cod, 0);
    // Read into a separate object, so the values come from the database and not from the global
    // the window filled.
    empresa_t e(db);
    ASSERT_TRUE(e.cargo(cod));
    EXPECT_EQ(e.pais, 32);
    EXPECT_EQ(e.tipo_doc_ex, 3);
    EXPECT_EQ(e.tipo_doc, 2);
    // Never touched in this test, so it keeps the R.U.T. the window started with, code 1.
    EXPECT_EQ(e.tipo_doc_rep, 1);
    EXPECT_EQ(e.vencimientoSeguro, QDate(2024, 2, 28));
    EXPECT_EQ(e.celular, QString("099"));
}

TEST_P(VentanasEmpresas, CompanyWindowShowsTheLoadedCompanyAndUntickingOeaSavesNoPhone)
{
    DialogosGrabados dlg;
    const int cod = empresa_guardada("ACME");
    ASSERT_TRUE(empresa->cargo(cod));
    // Saved and loaded again below, so that the window shows stored values.
    empresa->oea = true;
    empresa->celular = "099";
    empresa->pais = 858;
    empresa->salvo();
    ASSERT_TRUE(empresa->cargo(cod));

    TfrmEmpresas w;
    w.Cargo_Form();
    EXPECT_EQ(w.nombre->text(), QString("ACME"));
    EXPECT_EQ(w.paises->currentText(), QString("URUGUAY"));
    EXPECT_TRUE(w.celular->isEnabled());
    EXPECT_EQ(w.celular->text(), QString("099"));
    // The edit may keep its slashes when there is no date, so they and the blanks are removed
    // before comparing.
    EXPECT_EQ(w.txtSeguroVencimiento->text().remove('/').trimmed(), QString());  // no date
    // Stops here if the row is missing, since topLevelItem(0) would then be null.
    ASSERT_EQ(w.lista_numeraciones->topLevelItemCount(), 1);
    EXPECT_EQ(w.lista_numeraciones->topLevelItem(0)->text(0), QString("ARGENTINA"));
    EXPECT_EQ(w.lista_numeraciones->topLevelItem(0)->text(1), QString("5"));

    // Unticking empties the phone as well as disabling it; a disabled edit that kept "099" could
    // still be saved.
    w.oea->setChecked(false);
    EXPECT_FALSE(w.celular->isEnabled());
    EXPECT_TRUE(w.celular->text().isEmpty());
    w.BitBtn1->click();
    EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.ultimo().toStdString();
    empresa_t e(db);
    ASSERT_TRUE(e.cargo(cod));
    EXPECT_FALSE(e.oea);
    EXPECT_TRUE(e.celular.isEmpty());
    // A company without an expiry date is stored with the day 18991230, which the window shows as
    // empty.
    EXPECT_EQ(valor(db, "select vencimiento_seguro from TR600010 where codigo=" + QString::number(cod)),
              QString("18991230"));
}

// The representative's box offers the representatives that exist; choosing
// one writes its number and selects its document type, so the company never
// names a representative under another type than the one stored.
TEST_P(VentanasEmpresas, CompanyWindowOffersTheRepresentativesWithTheirDocumentType)
{
    representante_t reps(db);
    // Inserted before the window is built, which has both representatives to offer from the start.
    // ANA has type 2, C.I., and LUIS type 1, R.U.T.
    ejecuto(db, "insert into TR600029 (codigo, nombre, nro_doc, tipo_doc) values (1, 'ANA', '41234567', 2)");
    ejecuto(db, "insert into TR600029 (codigo, nombre, nro_doc, tipo_doc) values (2, 'LUIS', '41299999', 1)");
    // Sets the global for this test only. The destructor clears it even when an ASSERT leaves
    // early, so it does not go on pointing at the local `reps`. Being declared before the window,
    // it is undone after the window is gone.
    struct Global {
        explicit Global(representante_t *r) { representante = r; }
        ~Global() { representante = nullptr; }
    } global(&reps);
    TfrmEmpresas w;
    ASSERT_TRUE(w.elijo_rep->isEnabled());
    ASSERT_EQ(w.representantes->model()->rowCount(), 2);
    EXPECT_EQ(w.representantes->model()->index(0, 0).data().toString(), "41234567  ANA (C.I.)");
    // The two numbers part at the fourth digit, 4123 against 4129, so this prefix leaves ANA
    // alone.
    w.representantes->setCompletionPrefix("412345");
    ASSERT_EQ(w.representantes->completionCount(), 1);
    // The type must differ from ANA's beforehand, or the change below would prove nothing.
    ASSERT_EQ(w.tipo_doc_rep->currentText(), "R.U.T.");
    // Stands for the user's pick in the popup. The index is taken from the completion model, where
    // row 0 is the first match, and not from the full list.
    emit w.representantes->activated(w.representantes->completionModel()->index(0, 0));
    EXPECT_EQ(w.nro_doc_rep->text(), "41234567");
    EXPECT_EQ(w.tipo_doc_rep->currentText(), "C.I.");
}

// Every edit holds what its column holds; the numbering counters take digits only.
TEST_P(VentanasEmpresas, CompanyEditsHoldWhatTheirColumnsHoldAndCountersTakeDigits)
{
    empresa->inicializo();
    TfrmEmpresas w;
    // The window's fields are spread over two tables, so each case names the table as well as the
    // column. The names do not run in step: the edit telefono1 goes with the column telefono, and
    // telefono2 with telefono1.
    const DescripcionTabla &te = empresas_t::tabla(), &td = empresa_t::tabla_datos();
    const struct {
        const char *edit;
        const DescripcionTabla &d;
        const char *columna;
        // clang-format off
    } casos[] = {{"nombre", te, "nombre"},        {"direccion", te, "direccion"},     {"ciudad", te, "ciudad"},
                 {"telefono1", te, "telefono"},   {"telefono2", te, "telefono1"},     {"fax", te, "fax"},
                 {"nro_doc", te, "nro_doc"},      {"nro_doc_ex", td, "nro_doc_ext"},  {"nro_doc_rep", td, "nro_doc_rep"},
                 {"casilla", td, "lugar"},        {"celular", td, "celular"},         {"txtnroPermiso", td, "nro_permiso"},
                 {"txtnroSeguro", td, "nro_seguro"}};
    // clang-format on
    for (const auto &c : casos) {
        auto *e = w.findChild<QLineEdit *>(c.edit);
        // The edits are found by object name, so renaming one in the form stops the test here and
        // not on a null pointer.
        ASSERT_NE(e, nullptr) << c.edit;
        EXPECT_EQ(e->maxLength(), c.d.largo(c.columna)) << c.edit;
    }

    Tfrm_numeraciones n;
    n.show();
    // Typed key by key because setText is not held to an edit's validator. The three letters are
    // dropped and 12 remains.
    QTest::keyClicks(n.ultimo_mic, "abc12");
    EXPECT_EQ(n.ultimo_mic->text(), QString("12"));
}

TEST_P(VentanasEmpresas, NumberingIsAddedEditedAndDeletedInMemoryAndStoredOnOk)
{
    DialogosGrabados dlg;
    const int cod = empresa_guardada("ACME");
    ASSERT_TRUE(empresa->cargo(cod));
    TfrmEmpresas w;
    w.Cargo_Form();

    // Added and cancelled: nothing changes.
    al_abrir<Tfrm_numeraciones>([](Tfrm_numeraciones *f) { f->BitBtn2->click(); });
    // The reply is set up before this call, which comes back only when the numbering window has
    // closed.
    w.Agregar1Click();
    EXPECT_EQ(w.lista_numeraciones->topLevelItemCount(), 1);
    EXPECT_EQ(empresa->Numeraciones.count(), 1);

    // Added for any country.
    al_abrir<Tfrm_numeraciones>([](Tfrm_numeraciones *f) {
        EXPECT_EQ(f->windowTitle(), QString("Numeracion de Documentos"));
        // No country selected means any country. The row then shows an empty name and is stored
        // with pais 0.
        EXPECT_EQ(f->pais->currentIndex(), -1);
        // Set by code, the letters do get into the edit. On OK the counter is read as 12, and the
        // empty one below as 0.
        f->ultimo_mic->setText("12abc");
        f->ultimo_crt->setText("");
        f->formato_mic->setText("UY1006@00##@yy");
        f->formato_crt->setText("@0000");
        f->BitBtn1->click();
    });
    w.Agregar1Click();
    ASSERT_EQ(w.lista_numeraciones->topLevelItemCount(), 2);
    EXPECT_EQ(w.lista_numeraciones->topLevelItem(1)->text(0), QString());
    EXPECT_EQ(w.lista_numeraciones->topLevelItem(1)->text(1), QString("12"));
    EXPECT_EQ(w.lista_numeraciones->topLevelItem(1)->text(2), QString("0"));

    // Edited: the first row moves to Brazil.
    w.lista_numeraciones->setCurrentItem(w.lista_numeraciones->topLevelItem(0));
    al_abrir<Tfrm_numeraciones>([](Tfrm_numeraciones *f) {
        EXPECT_EQ(f->pais->currentText(), QString("ARGENTINA"));
        EXPECT_EQ(f->formato_mic->text(), QString("AR@0000"));
        elijo(f->pais, "BRASIL");
        f->BitBtn1->click();
    });
    w.Modificar1Click();
    EXPECT_EQ(w.lista_numeraciones->topLevelItem(0)->text(0), QString("BRASIL"));

    // Deleting from a saved company asks first; No keeps the row.
    w.lista_numeraciones->setCurrentItem(w.lista_numeraciones->topLevelItem(0));
    // Answers the next question with No.
    dlg.respuestas = {false};
    w.Eliminar1Click();
    ASSERT_EQ(dlg.mensajes.size(), 1);
    EXPECT_EQ(dlg.mensajes[0].texto, QString("Seguro desea eliminar la Numeracion de ACME para BRASIL"));
    EXPECT_TRUE(dlg.mensajes[0].pregunta);
    EXPECT_EQ(w.lista_numeraciones->topLevelItemCount(), 2);
    dlg.respuestas = {true};
    // Selected again before the second try, so that the deletion surely has a current row.
    w.lista_numeraciones->setCurrentItem(w.lista_numeraciones->topLevelItem(0));
    w.Eliminar1Click();
    EXPECT_EQ(w.lista_numeraciones->topLevelItemCount(), 1);
    // Nothing stored yet.
    EXPECT_EQ(valor(db, "select pais from TR600018 where codigo=" + QString::number(cod)), QString("32"));

    dlg.mensajes.clear();
    w.BitBtn1->click();
    EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.ultimo().toStdString();
    // OK makes the table match the list: the old row is gone and the one for any country, added as
    // "12abc", is there with pais 0 and mic 12.
    EXPECT_EQ(valor(db, "select count(*) from TR600018 where codigo=" + QString::number(cod)), QString("1"));
    EXPECT_EQ(valor(db, "select pais from TR600018 where codigo=" + QString::number(cod)), QString("0"));
    EXPECT_EQ(valor(db, "select mic from TR600018 where codigo=" + QString::number(cod)), QString("12"));
    EXPECT_EQ(valor(db, "select formato_crt from TR600018 where codigo=" + QString::number(cod)), QString("@0000"));
}

// The numbering rows: an empty list says how to add one; its buttons and the
// keys Insert and Delete reach the menu's actions, and each edit is a change
// the window asks about before closing.
TEST_P(VentanasEmpresas, NumberingRowsAreReachedByButtonsAndKeysAndAnEmptyListSaysHow)
{
    DialogosGrabados dlg;
    empresa->inicializo();
    TfrmEmpresas w;
    // The notice counts as visible only if the page that holds the list is in front and the window
    // is shown.
    w.paginas->setCurrentWidget(w.numeraciones);
    w.show();
    auto *aviso = w.lista_numeraciones->viewport()->findChild<QLabel *>("aviso_lista_vacia");
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_TRUE(aviso->text().contains("Insert")) << aviso->text().toStdString();

    // Fills both formats with one that is accepted, so the numbering window closes with OK.
    auto agrego = [](Tfrm_numeraciones *f) {
        f->formato_mic->setText("@0000");
        f->formato_crt->setText("@0000");
        f->BitBtn1->click();
    };
    al_abrir<Tfrm_numeraciones>(agrego);
    w.lista_numeraciones->setFocus();
    QTest::keyClick(w.lista_numeraciones, Qt::Key_Insert);
    ASSERT_EQ(w.lista_numeraciones->topLevelItemCount(), 1);
    EXPECT_FALSE(aviso->isVisible());
    // The added row alone makes the window count as changed; no field was typed in.
    EXPECT_TRUE(w.con_cambios());

    auto *agregar = w.findChild<QToolButton *>("btnAgregar1");
    ASSERT_NE(agregar, nullptr);
    // Set up again, one reply for each window opened.
    al_abrir<Tfrm_numeraciones>(agrego);
    agregar->click();
    EXPECT_EQ(w.lista_numeraciones->topLevelItemCount(), 2);

    // A new company deletes without asking.
    w.lista_numeraciones->setCurrentItem(w.lista_numeraciones->topLevelItem(0));
    QTest::keyClick(w.lista_numeraciones, Qt::Key_Delete);
    EXPECT_EQ(w.lista_numeraciones->topLevelItemCount(), 1);
    // The deletion may leave no current row, so the remaining one is selected for the button.
    w.lista_numeraciones->setCurrentItem(w.lista_numeraciones->topLevelItem(0));
    w.findChild<QToolButton *>("btnEliminar1")->click();
    EXPECT_EQ(w.lista_numeraciones->topLevelItemCount(), 0);
    EXPECT_TRUE(aviso->isVisible());
}

TEST_P(VentanasEmpresas, NumberingWindowRefusesAFormatItCannotReadBack)
{
    DialogosGrabados dlg;
    Numeracion_t n;
    // An acceptable format here leaves formato_crt as the cause of the refusal.
    n.formato_mic = "UY@00";
    Tfrm_numeraciones f;
    f.n = &n;
    f.cargo_form();
    muestro(f);
    f.formato_crt->setText("@ABC@000");
    f.BitBtn1->click();
    ASSERT_EQ(dlg.mensajes.size(), 1);
    EXPECT_TRUE(dlg.mensajes[0].texto.contains("@ABC@000"));
    EXPECT_TRUE(f.formato_crt->hasFocus());
    EXPECT_TRUE(f.isVisible());
    // The refused text stays in the edit to be corrected but does not reach the row; only the
    // accepted OK below writes it.
    EXPECT_TRUE(n.formato_crt.isEmpty());
    f.formato_crt->setText("B@000");
    f.BitBtn1->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(n.formato_crt, QString("B@000"));
}

TEST_P(VentanasEmpresas, CityWindowChecksInOrderAndSaves)
{
    DialogosGrabados dlg;
    // A stored city for the duplicate check to find.
    Ciudades->inicializo();
    Ciudades->Pais = 858;
    Ciudades->Nombre = "SALTO";
    Ciudades->SalvoCiudad();

    // Cleared so that the window opens on a new city and not on SALTO.
    Ciudades->inicializo();
    Tform_ciudades w;
    muestro(w);
    EXPECT_EQ(w.windowTitle(), QString("Mantenimiento de Ciudades"));
    EXPECT_EQ(w.edtNombre->maxLength(), 50);
    // Just enough for a code such as "UY MVD": two letters, a blank and three more.
    EXPECT_EQ(w.codigo->maxLength(), 6);
    const Paso pasos[] = {
        {[] {}, "Debe seleccionar el Pais", w.cmbPais},
        {[&] {
             elijo(w.cmbPais, "URUGUAY");
             // Blanks alone count as no name.
             w.edtNombre->setText("   ");
         },
         "Debe indicar el nombre de la Ciudad", w.edtNombre},
        {[&] { w.edtNombre->setText("SALTO"); }, "Ciudad ya existe", w.edtNombre},
    };
    ASSERT_NO_FATAL_FAILURE(
        recorro_pasos(pasos, w.BitBtn1, dlg, [&](const DialogosGrabados::Mensaje &) { EXPECT_TRUE(w.isVisible()); }));
    // The places of the country fill the code.
    ASSERT_EQ(w.lugares->count(), 2);
    elijo(w.lugares, "MONTEVIDEO");
    // setCurrentIndex does not emit activated, the signal of a choice by the user, so the test
    // sends it for the code to be filled.
    emit w.lugares->activated(w.lugares->currentIndex());
    EXPECT_EQ(w.codigo->text(), QString("UY MVD"));
    w.edtNombre->setText("MONTEVIDEO");
    dlg.mensajes.clear();
    w.BitBtn1->click();
    EXPECT_TRUE(dlg.mensajes.isEmpty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const int cod = Ciudades->doy_Codigo_Por_Pais_y_Nombre(858, "MONTEVIDEO");
    ASSERT_GT(cod, 0);
    EXPECT_EQ(Ciudades->doy_Codigo_ISO(cod), QString("UY MVD"));

    // Opened on a stored city, the country is fixed.
    ASSERT_TRUE(Ciudades->CargoCiudad(cod));
    Tform_ciudades m;
    m.Cargo_form();
    EXPECT_FALSE(m.cmbPais->isEnabled());
    EXPECT_EQ(m.cmbPais->currentText(), QString("URUGUAY"));
    EXPECT_EQ(m.edtNombre->text(), QString("MONTEVIDEO"));
}

TEST_P(VentanasEmpresas, CityPickerRefusesWithoutCountryOrCity)
{
    DialogosGrabados dlg;
    Ciudades->inicializo();
    Ciudades->Pais = 32;
    Ciudades->Nombre = "ROSARIO";
    const int cod = Ciudades->SalvoCiudad();
    TFrm_SeleccionarCiudad s;
    EXPECT_EQ(s.windowTitle(), QString("Seleccione ciudad"));
    // Clicked with nothing chosen and again with only the country. Both messages stay in the
    // recorder and are compared together, in that order.
    s.BitBtn1->click();
    s.cmbPais->setCurrentIndex(s.cmbPais->findText("ARGENTINA"));
    s.BitBtn1->click();
    EXPECT_EQ(dlg.textos(), QStringList({"Debe seleccionar un pais", "Debe seleccionar un ciudad"}));
    // The list has no empty item, yet the refusal above shows that its one city is not selected by
    // itself.
    ASSERT_EQ(s.cmbCiudad->count(), 1);
    s.cmbCiudad->setCurrentIndex(0);
    s.BitBtn1->click();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(s.codigo_ciudad(), cod);
}

TEST_P(VentanasEmpresas, MergeWindowRefusesTheSameCityAndMergesTwo)
{
    DialogosGrabados dlg;
    // Saves a city through the global and returns its code.
    auto nueva = [](const QString &n) {
        Ciudades->inicializo();
        Ciudades->Pais = 858;
        Ciudades->Nombre = n;
        return Ciudades->SalvoCiudad();
    };
    const int a = nueva("MVD");
    const int b = nueva("MONTEVIDEO");
    // A table that refers to a city by `destino`. Its one row points at MVD, so the merge has a
    // single reference to move.
    ejecuto(db, "create table TR600004 (codigo integer, destino integer)");
    ejecuto(db, "insert into TR600004 values (1," + QString::number(a) + ")");

    Tfrmreasigno_ciudad w;
    EXPECT_EQ(w.windowTitle(), QString("Reasignar Ciudades"));
    elijo(w.pais, "URUGUAY");
    elijo(w.ciudad1, "MVD");
    elijo(w.ciudad2, "MVD");
    w.btnConvertir->click();
    // One message only: the same city twice is refused before any question is asked.
    EXPECT_EQ(dlg.mensajes.size(), 1);
    EXPECT_EQ(Ciudades->Doy_nombre(a), QString("MVD"));

    // It asks first, naming both cities; No changes nothing.
    elijo(w.ciudad1, "MVD");
    elijo(w.ciudad2, "MONTEVIDEO");
    dlg.mensajes.clear();
    // With No, both the city and the reference to it must stay as they were.
    dlg.respuestas = {false};
    w.btnConvertir->click();
    const QString pregunta =
        "Seguro desea convertir la Ciudad \"MVD\" en \"MONTEVIDEO\" de URUGUAY?\rLos documentos "
        "que usan \"MVD\" pasan a usar \"MONTEVIDEO\" y \"MVD\" se elimina.";
    EXPECT_EQ(dlg.textos(), QStringList({pregunta}));
    EXPECT_EQ(Ciudades->Doy_nombre(a), QString("MVD"));
    EXPECT_EQ(valor(db, "select destino from TR600004"), QString::number(a));

    // OK merges and says what moved.
    dlg.mensajes.clear();
    dlg.respuestas = {true};
    w.btnConvertir->click();
    EXPECT_EQ(dlg.textos(), QStringList({pregunta,
                                         "Se reasigno 1 referencia de \"MVD\" a \"MONTEVIDEO\"; la Ciudad "
                                         "\"MVD\" fue eliminada."}));
    // An empty name means that the code no longer exists.
    EXPECT_TRUE(Ciudades->Doy_nombre(a).isEmpty());
    // The reference follows to the city that stays, so no row is left pointing at the deleted
    // code.
    EXPECT_EQ(valor(db, "select destino from TR600004"), QString::number(b));
    EXPECT_EQ(w.ciudad1->count(), 1);  // the lists are filled again
}

TEST_P(VentanasEmpresas, DistanceWindowChecksInOrderAndStoresTheDirectionGiven)
{
    DialogosGrabados dlg;
    auto nueva = [](int pais, const QString &n) {
        Ciudades->inicializo();
        Ciudades->Pais = pais;
        Ciudades->Nombre = n;
        return Ciudades->SalvoCiudad();
    };
    // One city in each of two countries; their codes serve to read the distance back at the end.
    const int mvd = nueva(858, "MONTEVIDEO");
    const int bsas = nueva(32, "BUENOS AIRES");
    ejecuto(dna, "create table DUA00002 (Codigo integer, Codigo_DNA varchar(5), Nombre varchar(50), Pais integer)");
    // The border office with code 7, the middle argument when the distance is looked up.
    ejecuto(dna, "insert into DUA00002 values (7,'FRAY','FRAY BENTOS',858)");
    // The own offices' table, as the schema upgrades leave it.
    ejecuto(db,
            "create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), hasta varchar(8), "
            "pais integer, codigo_dna varchar(50))");

    TFrm_Distancias w;
    muestro(w);
    EXPECT_EQ(w.windowTitle(), QString("Distancias entre Puntos "));
    const Paso pasos[] = {
        {[] {}, "Debe seleccionar el pais de origen", w.pais_origen},
        {[&] { elijo(w.pais_origen, "URUGUAY"); }, "Debe seleccionar la ciudad de origen", w.ciudad_origen},
        {[&] { elijo(w.ciudad_origen, "MONTEVIDEO"); }, "Debe seleccionar el pais de destino", w.pais_destino},
        {[&] { elijo(w.pais_destino, "URUGUAY"); }, "Debe seleccionar la ciudad de Destino", w.ciudad_destino},
        {[&] {
             // The same city is already chosen at both ends here, but that is reported only once
             // the distance is valid. "12km" is not a number, and "inf", which a conversion to
             // double can accept, is refused as well.
             elijo(w.ciudad_destino, "MONTEVIDEO");
             w.distancia->setText("12km");
         },
         "Debe ingresar una distancia correcta", w.distancia},
        {[&] { w.distancia->setText("inf"); }, "Debe ingresar una distancia correcta", w.distancia},
        {[&] { w.distancia->setText("12.5"); }, "la ciudad origen y destino no pueden ser la misma", w.ciudad_destino},
    };
    ASSERT_NO_FATAL_FAILURE(recorro_pasos(pasos, w.BitBtn1, dlg));
    // Clears the last refusal. The country goes first, since BUENOS AIRES is listed under
    // Argentina.
    elijo(w.pais_destino, "ARGENTINA");
    elijo(w.ciudad_destino, "BUENOS AIRES");
    elijo(w.pais_frontera, "URUGUAY");
    ASSERT_EQ(w.frontera->count(), 2);  // an empty item first
    EXPECT_TRUE(w.frontera->itemText(0).isEmpty());
    elijo(w.frontera, "FRAY BENTOS");
    dlg.mensajes.clear();
    w.BitBtn1->click();
    EXPECT_TRUE(dlg.mensajes.isEmpty());
    EXPECT_DOUBLE_EQ(Ciudades->DoyDistanciaDosPuntos(mvd, 7, bsas), 12.5);
    // The distance is kept for one direction: from MONTEVIDEO to BUENOS AIRES it is 12.5, and the
    // way back, never entered, gives -1.
    EXPECT_EQ(Ciudades->DoyDistanciaDosPuntos(bsas, 7, mvd), -1);
}

TEST_P(VentanasEmpresas, WindowsReadTheCatalogueObjectsWhenPresent)
{
    // Created after the fixture's objects, so the offices must be read when a window lists them.
    ejecuto(dna, "create table DUA00002 (Codigo integer, Codigo_DNA varchar(5), Nombre varchar(50), Pais integer)");
    ejecuto(dna, "insert into DUA00002 values (7,'FRAY','FRAY BENTOS',858)");
    // The own offices' table, as the schema upgrades leave it.
    ejecuto(db,
            "create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), hasta varchar(8), "
            "pais integer, codigo_dna varchar(50))");
    // An office of the company's own, for the same country as FRAY BENTOS, so choosing Uruguay has
    // to list both.
    ejecuto(db, "insert into TR600118 values (-1,'PROPIA','','',858,'X')");
    {
        TfrmEmpresas e;
        EXPECT_EQ(e.tipo_doc->currentText(), QString("R.U.T."));
        EXPECT_EQ(e.tipo_doc->count(), 3);  // an empty item, then the types of 858
        Tform_ciudades c;
        elijo(c.cmbPais, "URUGUAY");
        ASSERT_EQ(c.lugares->count(), 2);
        elijo(c.lugares, "COLONIA");
        // Sent by hand, as in the city window's test, because choosing by index does not count as
        // a choice by the user.
        emit c.lugares->activated(c.lugares->currentIndex());
        EXPECT_EQ(c.codigo->text(), QString("UY COL"));
        TFrm_Distancias d;
        elijo(d.pais_frontera, "URUGUAY");
        ASSERT_EQ(d.frontera->count(), 3);  // an empty item, the authority's offices, the own ones
        EXPECT_TRUE(d.frontera->itemText(0).isEmpty());
        EXPECT_EQ(d.frontera->itemText(1), QString("FRAY BENTOS"));
        EXPECT_EQ(d.frontera->itemText(2), QString("PROPIA"));
    }
}

// Needs neither the fixture nor a database: the names are passed in and the answer comes from the
// recorder.
TEST(PreguntaCiudad, DeleteQuestionNamesTheCityInQuotesAndItsCountry)
{
    DialogosGrabados dlg;
    // The answer given here is what the function returns, so true stands for a confirmed deletion.
    dlg.respuestas = {true};
    EXPECT_TRUE(pregunto_eliminar_ciudad("MONTEVIDEO", "URUGUAY"));
    ASSERT_EQ(dlg.mensajes.size(), 1);
    EXPECT_EQ(dlg.mensajes[0].texto, QString("Seguro desea eliminar la Ciudad \"MONTEVIDEO\" de URUGUAY?"));
    EXPECT_EQ(dlg.mensajes[0].tipo, TipoMensaje::Informacion);
    EXPECT_TRUE(dlg.mensajes[0].pregunta);
}
