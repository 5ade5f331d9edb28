/*
 * Exercises the shared window controls by driving them as a user would and reading back their
 * state: a combo that narrows as one types, a list that sorts by column, the edit factories and
 * the accept flow of a record window. The fixtures fill a control with a few rows whose codes
 * identify them, so the tests can tell that data moved with its text. The flow tests record each
 * step and message, which makes both the order and the outcome checkable.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/dberror.h"
#include "core/ui/combobox_vlx.h"
#include "core/ui/controles.h"
#include "core/ui/listview_ex.h"
#include "core/ui/ventana_registro.h"
#include "support/dialogos_grabados.h"
#include "support/qt_gtest.h"
#include "support/ventanas_prueba.h"

namespace {

// Two names share "MON" and the third does not, so typing can leave several matches, one or none.
// They are added out of alphabetical order, so the sorted lists expected below cannot come from
// insertion order.
struct ComboCiudades : ::testing::Test {
    void SetUp() override
    {
        combo.AddItem("MONTEVIDEO", 10);
        combo.AddItem("MONTANA", 20);
        combo.AddItem("LIMA", 30);
        combo.show();
        combo.setFocus();
    }
    TComboBoxVlx combo;
};

}  // namespace

TEST_F(ComboCiudades, StartsSortedWithoutSelection)
{
    EXPECT_EQ(textos_combo(combo), QStringList({"LIMA", "MONTANA", "MONTEVIDEO"}));
    EXPECT_EQ(combo.GetCodigo(), -1);
    EXPECT_EQ(combo.Datos().size(), 3);
}

TEST_F(ComboCiudades, TypingNarrowsThenCompletesTheOnlyMatch)
{
    int cambios = 0;
    QObject::connect(&combo, &TComboBoxVlx::cambio, [&] { ++cambios; });

    // Lower case matches the capitals. With two candidates left the combo keeps the text as typed,
    // has no code and sends no signal.
    QTest::keyClicks(&combo, "mon");
    EXPECT_EQ(textos_combo(combo), QStringList({"MONTANA", "MONTEVIDEO"}));
    EXPECT_EQ(combo.currentText(), QString("mon"));
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 3);
    EXPECT_EQ(combo.GetCodigo(), -1);
    EXPECT_EQ(cambios, 0);

    // "monte" leaves one match, so the text is completed and the added "VIDEO" is selected: the
    // next key typed would replace it. texto_anterior still holds the five letters really typed.
    QTest::keyClicks(&combo, "te");
    EXPECT_EQ(textos_combo(combo), QStringList({"MONTEVIDEO"}));
    EXPECT_EQ(combo.currentText(), QString("MONTEVIDEO"));
    EXPECT_EQ(combo.lineEdit()->selectedText(), QString("VIDEO"));
    EXPECT_EQ(combo.GetCodigo(), 10);
    EXPECT_EQ(combo.texto_anterior(), QString("monte"));
    EXPECT_GE(cambios, 1);
}

TEST_F(ComboCiudades, MatchesInsideTheNameAndClearingShowsAll)
{
    // "tan" sits in the middle of MONTANA, so matching is not limited to the start of the name.
    combo.filtro_items("tan");
    EXPECT_EQ(textos_combo(combo), QStringList({"MONTANA"}));
    EXPECT_EQ(combo.GetCodigo(), 20);

    combo.filtro_items("");
    EXPECT_EQ(textos_combo(combo), QStringList({"LIMA", "MONTANA", "MONTEVIDEO"}));
    EXPECT_EQ(combo.Datos().size(), 3);  // the full list never shrinks
}

TEST_F(ComboCiudades, ErasingTheTypedTextShowsEveryEntryAgain)
{
    QTest::keyClicks(&combo, "lim");
    EXPECT_EQ(textos_combo(combo), QStringList({"LIMA"}));
    EXPECT_EQ(combo.GetCodigo(), 30);
    // Typing "lim" completed the text to LIMA with the "A" selected, so Backspace alone would
    // remove just that letter. Selecting everything first empties the field.
    combo.lineEdit()->selectAll();
    QTest::keyClick(&combo, Qt::Key_Backspace);
    EXPECT_EQ(combo.currentText(), QString());
    EXPECT_EQ(textos_combo(combo), QStringList({"LIMA", "MONTANA", "MONTEVIDEO"}));
    EXPECT_EQ(combo.GetCodigo(), -1);

    // A text that no entry contains leaves no item; erasing it brings them back.
    QTest::keyClicks(&combo, "x");
    EXPECT_EQ(combo.count(), 0);
    combo.lineEdit()->selectAll();
    QTest::keyClick(&combo, Qt::Key_Backspace);
    EXPECT_EQ(combo.count(), 3);
}

TEST_F(ComboCiudades, AddDataCopiesNamesAndCodesAndClearEmpties)
{
    TComboBoxVlx copia;
    copia.AddItem("VIEJO", 1);
    // VIEJO is gone afterwards: AddData replaces the entries instead of adding to them.
    copia.AddData(combo);
    EXPECT_EQ(textos_combo(copia), QStringList({"LIMA", "MONTANA", "MONTEVIDEO"}));
    // Index 0 is LIMA after sorting, and its code is 30, so codes follow their names and not the
    // order of insertion.
    copia.setCurrentIndex(0);
    EXPECT_EQ(copia.GetCodigo(), 30);

    copia.Clear();
    EXPECT_EQ(copia.count(), 0);
    EXPECT_TRUE(copia.Datos().isEmpty());
    EXPECT_EQ(copia.GetCodigo(), -1);
}

TEST(ComboPickOnly, ItemsFilledDirectlyAreNotNarrowed)
{
    TComboBoxVlx combo;
    combo.SetSmart(false);
    // Qt's own addItems does not fill Datos, so narrowing from that list would leave nothing to
    // show. With SetSmart(false) the key press keeps both entries.
    combo.addItems({"Microsoft Excel", "OpenOffice"});
    combo.show();
    QTest::keyClicks(&combo, "o");
    EXPECT_TRUE(combo.Datos().isEmpty());
    EXPECT_EQ(combo.count(), 2);
    EXPECT_FALSE(combo.isEditable());
}

namespace {

// Four rows with codes 1 to 4 in insertion order. Columns 1 and 2 carry a tag that selects number
// or date comparison; column 0 has none and sorts as text. Two rows share the number 2 to show
// what happens to equal keys.
struct ListaFilas : ::testing::Test {
    void SetUp() override
    {
        lista.setColumnCount(3);
        lista.setHeaderLabels({"Numero", "Nro. DNA", "Fecha"});
        lista.setTagColumna(1, TListViewEx::Numero);
        lista.setTagColumna(2, TListViewEx::Fecha);
        // caption, number, date, attached code
        const struct {
            const char *a, *b, *c;
            int cod;
            bool marcado;
        } filas[] = {
            {"b", "10", "5/3/2024", 1, true},  // short date without leading zeros
            {"a", "2", "no es fecha", 2, false},
            {"B", "1,000.5", "01/01/2023", 3, false},
            {"c", "2", "31/12/2025", 4, true},
        };
        for (const auto &f : filas) {
            auto *it = new QTreeWidgetItem(QStringList{f.a, f.b, f.c});
            it->setData(0, Qt::UserRole, f.cod);
            it->setCheckState(0, f.marcado ? Qt::Checked : Qt::Unchecked);
            lista.addTopLevelItem(it);
        }
    }
    // Reads the attached codes from top to bottom, so one comparison proves the row order and that
    // the data travelled with the rows.
    QList<int> codigos() const
    {
        QList<int> l;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            l << lista.topLevelItem(i)->data(0, Qt::UserRole).toInt();
        return l;
    }
    TListViewEx lista;
};

}  // namespace

TEST_F(ListaFilas, NumberColumnSortsAscendingThenDescendingKeepingDataAndChecks)
{
    lista.ListViewExColumnClick(1);
    EXPECT_EQ(codigos(), QList<int>({2, 4, 1, 3}));  // 2, 2 (stable), 10, 1000.5
    EXPECT_EQ(lista.topLevelItem(3)->text(1), QString("1,000.5"));
    EXPECT_EQ(lista.topLevelItem(2)->checkState(0), Qt::Checked);

    // Simply reversing the ascending order would give 3, 1, 4, 2. Rows 2 and 4 both hold the
    // number 2 and must stay in that order in either direction.
    lista.ListViewExColumnClick(1);
    EXPECT_EQ(codigos(), QList<int>({3, 1, 2, 4}));  // equal keys keep their order
    EXPECT_EQ(lista.topLevelItem(3)->checkState(0), Qt::Checked);
    EXPECT_EQ(lista.topLevelItem(0)->checkState(0), Qt::Unchecked);
}

TEST_F(ListaFilas, TextSortsByCharacterCodeAndInvalidDateSortsFirst)
{
    lista.ListViewExColumnClick(0);
    EXPECT_EQ(codigos(), QList<int>({3, 2, 1, 4}));  // "B" before "a"

    lista.ListViewExColumnClick(1);  // descending now: flip back with a click on another column
    // The direction belongs to the list, not to a column: each click flips it, whichever column is
    // hit. This third click is therefore ascending again.
    lista.ListViewExColumnClick(2);  // ascending
    // "no es fecha" comes first, then 2023, 2024 and 2025. Compared as text, "5/3/2024" would have
    // come after "31/12/2025".
    EXPECT_EQ(codigos(), QList<int>({2, 3, 1, 4}));
}

TEST_F(ListaFilas, UnknownTagOrUnsortedListLeavesRowsButFlipsDirection)
{
    lista.setTagColumna(0, 7);
    lista.ListViewExColumnClick(0);
    EXPECT_EQ(codigos(), QList<int>({1, 2, 3, 4}));
    // Ascendente gives the direction the next click will use. It flips even when the click sorted
    // nothing, so the second click below turns it back to true.
    EXPECT_FALSE(lista.Ascendente());

    lista.setSorted(false);
    lista.ListViewExColumnClick(1);
    EXPECT_EQ(codigos(), QList<int>({1, 2, 3, 4}));
    EXPECT_TRUE(lista.Ascendente());
}

TEST_F(ListaFilas, HeaderClickSorts)
{
    lista.resize(400, 200);
    lista.show();
    QHeaderView *h = lista.header();
    // The list is shown first so that the header has its final layout. The centre of the section
    // keeps the click away from the edges, where a press would start a resize.
    const QPoint centro(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(codigos(), QList<int>({2, 4, 1, 3}));
}

TEST(Controles, EachFactoryNamesItsControlSoTheWindowFindsIt)
{
    QDialog w;
    QLineEdit *texto = edit_texto(&w, "texto", 5);
    QLineEdit *mayus = edit_mayusculas(&w, "mayus");
    QLineEdit *numero = edit_numero(&w, "numero", 4);
    QLineEdit *fecha = edit_fecha(&w, "fecha");
    QComboBox *l = lista(&w, "lista");
    casilla(&w, "casilla", "Granel");
    boton(&w, "boton", "Limpiar");
    boton_nuevo(&w, "mas", "Nuevo propietario");
    for (const char *n : {"texto", "mayus", "numero", "fecha", "lista", "casilla", "boton", "mas"})
        EXPECT_NE(w.findChild<QWidget *>(n), nullptr) << n;
    EXPECT_EQ(texto->maxLength(), 5);
    EXPECT_EQ(numero->maxLength(), 4);
    EXPECT_EQ(mayus->maxLength(), 32767);  // 0: no limit of its own
    EXPECT_FALSE(l->isEditable());
    // The input mask drops blanks from text() but keeps the separators, so an untouched date is
    // "//" and a plain isEmpty() check would not catch it.
    EXPECT_EQ(fecha->text(), QString("//"));
    EXPECT_EQ(fecha->displayText(), QString("__/__/____"));
}

// A limit that falls inside an emoji drops the half, typed or loaded: a lone
// surrogate reaches no database.
TEST(Controles, ALengthLimitNeverKeepsHalfAnEmoji)
{
    QDialog w;
    // The limit counts UTF-16 units. The text before the emoji takes 11 and the emoji needs 2,
    // making 13, so it is dropped whole and 11 remain.
    QLineEdit *e = edit_texto(&w, "precinto", 12);
    e->insert(QString::fromUtf8("PR-ÑANDÚ 李 😀"));  // as typed or pasted
    EXPECT_EQ(e->text(), QString::fromUtf8("PR-ÑANDÚ 李 "));
    EXPECT_TRUE(e->isModified());
    // Ten letters and the two units of the emoji make exactly 12, so it stays.
    e->setText(QString::fromUtf8("ABCDEFGHIJ😀"));
    EXPECT_EQ(e->text(), QString::fromUtf8("ABCDEFGHIJ😀"));
    e->setText(QString::fromUtf8("ABCDEFGHIJK😀"));
    EXPECT_EQ(e->text(), QString::fromUtf8("ABCDEFGHIJK"));
    // Cutting a loaded text must not make it look edited by the user.
    EXPECT_FALSE(e->isModified());
}

TEST(Controles, UpperCaseEditTurnsTypedPastedAndLoadedTextIntoCapitals)
{
    QDialog w;
    QLineEdit *e = edit_mayusculas(&w, "nombre", 8);
    w.show();
    QTest::keyClicks(e, "ana b");
    EXPECT_EQ(e->text(), QString("ANA B"));
    EXPECT_EQ(e->cursorPosition(), 5);
    QApplication::clipboard()->setText("ñu");
    e->paste();
    EXPECT_EQ(e->text(), QString("ANA BÑU"));
    e->setText("pedro");
    EXPECT_EQ(e->text(), QString("PEDRO"));
    // Five letters are there and the limit is 8, so x, y and z fit and the w is refused.
    QTest::keyClicks(e, "xyzw");
    EXPECT_EQ(e->text(), QString("PEDROXYZ"));  // never more than its column holds
}

namespace {

// A record window over one edit: what the OK flow did, step by step.
struct VentanaPrueba : QDialog {
    VentanaPrueba()
    {
        nombre = edit_mayusculas(this, "nombre");
        otro = edit_texto(this, "otro");
        // Also sets btnAceptar and btnCancelar, which have no value before this call.
        coloco_formulario(this, formulario({{"Nombre:", nombre}, {"Otro:", otro}}), btnAceptar, btnCancelar);
        show();
    }
    // Runs the accept flow with the given save and returns whether the window was accepted. A
    // check's condition is true when the field is wrong; its message is then shown and its control
    // gets the focus.
    bool ok(const std::function<void()> &guardo)
    {
        pasos.clear();
        return acepto(this, {.chequeos = {{[this] { return nombre->text().isEmpty(); }, "Falta nombre", nombre}},
                             .copio = [this] { pasos << "copio " + nombre->text(); },
                             .guardo =
                                 [this, guardo] {
                                     // Noted before the call, so a save that throws still appears
                                     // among the steps.
                                     pasos << "guardo";
                                     guardo();
                                 },
                             .si_falla = "No se pudo guardar la prueba.",
                             .foco_si_falla = otro});
    }
    QLineEdit *nombre, *otro;
    QPushButton *btnAceptar, *btnCancelar;
    QStringList pasos;
};

}  // namespace

TEST(FlujoAceptar, ChecksThenCopyThenSaveAndOnlyASaveThatWentThroughAccepts)
{
    // One case per way through the flow: a failed check, which stops before the copy; a database
    // error; a broken rule; and a save that works.
    const struct {
        const char *nombre;
        std::function<void()> guardo;
        QStringList pasos;
        const char *mensaje;  // nullptr: accepted without a message
        const char *foco;
    } casos[] = {
        {"", [] {}, {}, "Falta nombre", "nombre"},
        {"ana",
         [] { throw DbError("insert into t values (1)", "clave duplicada"); },
         {"copio ANA", "guardo"},
         "No se pudo guardar la prueba.\rclave duplicada",
         "otro"},
        {"ana",
         [] { exijo(false, "Ya existe"); },
         {"copio ANA", "guardo"},
         "No se pudo guardar la prueba.\rYa existe",
         "otro"},
        {"ana", [] { exijo(true, "no se muestra"); }, {"copio ANA", "guardo"}, nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje ? c.mensaje : "aceptada");
        DialogosGrabados dialogos;
        VentanaPrueba w;
        w.nombre->setText(c.nombre);
        // Puts the focus on a control no case expects, so finding it elsewhere later proves that
        // the flow moved it.
        w.btnCancelar->setFocus();
        EXPECT_EQ(w.ok(c.guardo), c.mensaje == nullptr);
        EXPECT_EQ(w.pasos, c.pasos);
        if (c.mensaje) {
            // The message joins the window's own sentence and the reason with \r; the SQL
            // statement carried by the DbError is not shown.
            EXPECT_EQ(dialogos.textos(), QStringList({c.mensaje}));
            EXPECT_EQ(dialogos.mensajes[0].tipo, TipoMensaje::Error);
            EXPECT_EQ(w.focusWidget()->objectName(), QString(c.foco));
            EXPECT_TRUE(w.isVisible());
            EXPECT_NE(w.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(dialogos.mensajes.isEmpty());
            EXPECT_EQ(w.result(), QDialog::Accepted);
        }
    }
}

TEST(FlujoAceptar, FormOverButtonsNamesThemAndCancelCloses)
{
    QDialog w;
    QPushButton *aceptar = nullptr, *cancelar = nullptr;
    coloco_formulario(&w, formulario({{"Nombre:", edit_texto(&w, "nombre")}}), aceptar, cancelar,
                      {.aceptar = "BitBtn1", .cancelar = "BitBtn2", .por_defecto = true});
    EXPECT_EQ(aceptar->objectName(), QString("BitBtn1"));
    EXPECT_EQ(aceptar->text(), QString("Aceptar"));
    EXPECT_TRUE(aceptar->isDefault());
    EXPECT_EQ(cancelar->objectName(), QString("BitBtn2"));
    w.show();
    cancelar->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // A new QDialog already has the result Rejected, so this check is what shows that the click
    // closed the window.
    EXPECT_FALSE(w.isVisible());
}
