/*
 * Tests the mail accounts and the recipients at two levels: first the destinos and origenes
 * objects, then the entry dialog and the address book window that work over them. The fixture
 * creates those objects on a test database and publishes them through the global pointers the
 * windows use, so they must exist before a window is made. Results are checked in the tables
 * carga037 and carga038, in the window's lists and in the recorded dialogs. The rules that run
 * through the tests are that names are unique, that one account carries the default mark and that
 * a refused entry changes nothing.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/dberror.h"
#include "core/registro.h"
#include "masterdata/aduanas.h"
#include "messaging/destinos.h"
#include "messaging/origenes.h"
#include "messaging/ui/frm_cuenta_correo.h"
#include "messaging/ui/frm_direcc_correo.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/ventanas_prueba.h"
#include "support/vuelcos_prueba.h"

namespace {

// The address book on a fresh operational database, with the customs
// offices of country 858 the recipients point to.
class Correo : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        // The offices come from the customs database; the operational table of the same kind is
        // created empty. Posadas belongs to country 32, outside the country the recipients use.
        creo_tabla(db_dna(), "DUA00002 (codigo integer, Codigo_DNA varchar(10), nombre varchar(50), pais integer)",
                   {"5, '005', 'Chuy', 858", "6, '006', 'Rivera', 858", "7, '007', 'Posadas', 32"});
        creo_tabla(db, "TR600118 (codigo integer, codigo_dna varchar(10), nombre varchar(50), pais integer)");
        aduanas_ = std::make_unique<aduanas_t>(db_dna(), db);
        aduanas = aduanas_.get();
        destinos_ = std::make_unique<destinos_t>(db);
        destinos = destinos_.get();
        origenes_ = std::make_unique<origenes_t>(db);
        origenes = origenes_.get();
    }
    void TearDown() override
    {
        // The globals are cleared so that nothing can reach, through them, objects that are freed
        // along with this fixture.
        aduanas = nullptr;
        destinos = nullptr;
        origenes = nullptr;
    }
    // Writes the row directly, so a test can set up states such as two default accounts. The name
    // goes into the SQL as it is, so it must not contain an apostrophe.
    void cuenta(const QString &nombre, int def)
    {
        ejecuto(db, QString("insert into carga038 (nombre, usuario, servidor, casilla, def) values "
                            "('%1', 'u', 's', '%1@x.uy', %2)")
                        .arg(nombre)
                        .arg(def));
    }
    QStringList cuentas() { return filas(db, "select nombre, def from carga038 order by nombre"); }
    QStringList destinos_guardados()
    {
        return filas(db, "select nombre, casilla, frontera from carga037 order by nombre");
    }
    static QStringList renglones(const QTreeWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList c;
            for (int j = 0; j < l->columnCount(); ++j)
                c << l->topLevelItem(i)->text(j);
            r << c.join('|');
        }
        return r;
    }

    DialogosGrabados dialogos;
    std::unique_ptr<aduanas_t> aduanas_;
    std::unique_ptr<destinos_t> destinos_;
    std::unique_ptr<origenes_t> origenes_;
};

TEST_P(Correo, SavingInsertsOnceAndLoadingAMissingNameKeepsTheFields)
{
    // The apostrophe would break a statement that pasted the name in unescaped.
    destinos->nombre = "Ana O'Neil";
    destinos->casilla = "ana@chuy.uy";
    destinos->frontera = 5;
    destinos->salvo();
    destinos->casilla = "ana@rivera.uy";
    destinos->frontera = 99;
    // The name is already stored, so this second save updates its row: one recipient is left, with
    // the new address and office.
    destinos->salvo();
    EXPECT_EQ(destinos_guardados(), QStringList{"Ana O'Neil|ana@rivera.uy|99"});
    EXPECT_FALSE(destinos->cargo("Nadie"));
    EXPECT_EQ(destinos->casilla, "ana@rivera.uy");
    // An office that does not exist shows no name.
    EXPECT_EQ(destinos->filas(), (QList<QStringList>{{"Ana O'Neil", "ana@rivera.uy", ""}}));
    origenes->nombre = "Oficina";
    origenes->casilla = "of@x.uy";
    origenes->def = 1;
    origenes->salvo();
    // An account follows the same rule, and a mark of 0 has to be written over the 1.
    origenes->def = 0;
    origenes->salvo();
    EXPECT_EQ(cuentas(), QStringList{"Oficina|0"});
}

// The default mark clears on every account (an UPDATE of the whole table),
// so exactly one account stays the default.
TEST_P(Correo, OneDefaultAccountAndTheComboChoosesIt)
{
    // Two marks at once, a state the combo has to cope with by choosing a single account.
    cuenta("Ventas", 1);
    cuenta("Central", 1);
    cuenta("Otra", 0);
    QComboBox c;
    origenes->cargo_combo(&c);
    EXPECT_EQ(c.currentText(), "Ventas");  // the later of two in name order
    // The account to be marked is the one loaded, so it has to be loaded first.
    ASSERT_TRUE(origenes->cargo("Otra"));
    origenes->salvo_como_predeterminada();
    EXPECT_EQ(cuentas(), (QStringList{"Central|0", "Otra|1", "Ventas|0"}));
    origenes->elimino_predeterminadas();
    EXPECT_EQ(cuentas(), (QStringList{"Central|0", "Otra|0", "Ventas|0"}));
    origenes->cargo_combo(&c);
    // With three accounts and no mark the combo selects nothing, and does not fall back on the
    // first. Only when a single account is left is it chosen without a mark.
    EXPECT_EQ(c.currentIndex(), -1);
    ejecuto(db, "delete from carga038 where nombre <> 'Otra'");
    origenes->cargo_combo(&c);
    EXPECT_EQ(c.currentText(), "Otra");  // the only one
}

TEST_P(Correo, ARecipientIsRenamedInPlaceAndNeverOntoAnother)
{
    ejecuto(db, "insert into carga037 (nombre, casilla, frontera) values ('Ana', 'ana@x.uy', 5)");
    ejecuto(db, "insert into carga037 (nombre, casilla, frontera) values ('Beto', 'beto@x.uy', 6)");
    ASSERT_TRUE(destinos->cargo("Ana"));
    destinos->nombre = "Beto";
    // The object holds the new name and the argument is the old one, which finds the row. The new
    // name belongs to Beto, so it throws before either row changes.
    EXPECT_THROW(destinos->renombro("Ana"), AppError);
    EXPECT_EQ(destinos_guardados(), (QStringList{"Ana|ana@x.uy|5", "Beto|beto@x.uy|6"}));
    destinos->nombre = "Ana Maria";
    destinos->casilla = "am@x.uy";
    // Saves the other fields along with the name: the address changes too, and office 5 stays as
    // it was loaded.
    destinos->renombro("Ana");
    EXPECT_EQ(destinos_guardados(), (QStringList{"Ana Maria|am@x.uy|5", "Beto|beto@x.uy|6"}));
}

// The checks of "Aceptar", in order, each keeping the dialog open and
// saving nothing.
TEST_P(Correo, TheAccountDialogRefusesIncompleteEntries)
{
    cuenta("Ventas", 0);
    struct Caso {
        const char *nombre, *casilla, *servidor, *usuario, *mensaje;
    };
    // Each row has one bad entry and the rest valid, so the message can only come from the check
    // meant. The last is complete but repeats the name stored above.
    const Caso casos[] = {
        {"", "a@x.uy", "s", "u", "Debe digitar nombre de la cuenta"},
        {"Nueva", "", "s", "u", "Debe digitar Casilla de correo de la cuenta"},
        {"Nueva", "ax.uy", "s", "u", "Casilla de correo incorrecta"},
        {"Nueva", "a@x.uy", "", "u", "Debe indicar Servidor de Correo Saliente"},
        {"Nueva", "a@x.uy", "s", "", "Debe indicar Usuario"},
        {"Ventas", "a@x.uy", "s", "u", "Ya existe casilla con ese nombre"},
    };
    for (const Caso &c : casos) {
        Tcuenta d(Tcuenta::Panel::Cuenta, true);
        d.nombre->setText(c.nombre);
        d.casilla->setText(c.casilla);
        d.servidor->setText(c.servidor);
        d.usuario->setText(c.usuario);
        dialogos.mensajes.clear();
        d.AceptarClick();
        // Compares the whole list of dialogs, so a second message after the first refusal would
        // also fail.
        EXPECT_EQ(dialogos.textos(), QStringList{c.mensaje}) << c.mensaje;
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    // The recipient's panel asks for an office in place of a server and a user; here the name and
    // address are valid and only the office is missing.
    Tcuenta d(Tcuenta::Panel::Destino, true);
    d.nombre->setText("Ana");
    d.casilla->setText("ana@x.uy");
    dialogos.mensajes.clear();
    d.AceptarClick();
    EXPECT_EQ(dialogos.textos(), QStringList{"Debe seleccionar Zezezi"});
    EXPECT_EQ(cuentas(), QStringList{"Ventas|0"});
    EXPECT_TRUE(destinos_guardados().isEmpty());
}

// The address book: the first account becomes the default, a later one
// checked "Predeterminada" takes the mark, deleting the default passes it on.
TEST_P(Correo, TheAddressBookKeepsExactlyOneDefaultAccount)
{
    TfrmDireccCorreo w;
    w.CargoForm();
    auto alta = [&](const QString &nombre, bool predeterminada) {
        // The handler is set before the click because the window waits there for the dialog to
        // close. It captures by value, keeping its own copies of the name and the mark for when
        // the dialog opens.
        al_abrir<Tcuenta>([=](Tcuenta *d) {
            d->nombre->setText(nombre);
            d->casilla->setText(nombre.toLower() + "@x.uy");
            d->servidor->setText("smtp.x.uy");
            d->usuario->setText("u");
            d->predeterminada->setChecked(predeterminada);
            d->AceptarClick();
        });
        w.AgregarCuentaClick();
    };
    alta("Ventas", false);
    // The box was left unticked, yet the account takes the mark because there is no other to carry
    // it.
    EXPECT_EQ(cuentas(), QStringList{"Ventas|1"});
    alta("Central", false);
    alta("Otra", true);
    EXPECT_EQ(renglones(w.cuentas),
              (QStringList{"Central|central@x.uy|", "Otra|otra@x.uy|Predeterminada", "Ventas|ventas@x.uy|"}));
    // The list is in name order, so row 2 is Ventas, after Central and Otra.
    w.cuentas->setCurrentItem(w.cuentas->topLevelItem(2));
    w.PredeterminarClick();
    EXPECT_EQ(cuentas(), (QStringList{"Central|0", "Otra|0", "Ventas|1"}));
    w.cuentas->setCurrentItem(w.cuentas->topLevelItem(2));
    // The recorded answer to the confirmation; the second text is a notice that follows the
    // deletion.
    dialogos.respuestas = {true};
    w.EliminarCuentaClick();
    EXPECT_EQ(dialogos.textos(),
              (QStringList{"Seguro quiere eliminar la cuenta Ventas?",
                           "Se ha eliminado la cuenta Predeterminada. La cuenta Central se establecio como "
                           "predeterminada"}));
    // Of the two left, the mark passes to Central, the first in name order.
    EXPECT_EQ(cuentas(), (QStringList{"Central|1", "Otra|0"}));
}

// A recipient's name typed over: renamed in place; another's name: refused
// with the dialog still open.
TEST_P(Correo, TheAddressBookRenamesARecipient)
{
    ejecuto(db, "insert into carga037 (nombre, casilla, frontera) values ('Ana', 'ana@x.uy', 5)");
    ejecuto(db, "insert into carga037 (nombre, casilla, frontera) values ('Beto', 'beto@x.uy', 6)");
    TfrmDireccCorreo w;
    w.CargoForm();
    EXPECT_EQ(renglones(w.destinos_lista), (QStringList{"Ana|ana@x.uy|Chuy", "Beto|beto@x.uy|Rivera"}));
    w.destinos_lista->setCurrentItem(w.destinos_lista->topLevelItem(0));
    // Both attempts happen in one opening of the dialog: the refused name leaves it visible, and
    // the corrected one is accepted without starting again.
    al_abrir<Tcuenta>([&](Tcuenta *d) {
        EXPECT_EQ(d->zezezi->currentText(), "Chuy");
        d->nombre->setText("Beto");
        d->AceptarClick();
        EXPECT_EQ(dialogos.ultimo(), "Ya existe una cuenta de correo con ese nombre");
        EXPECT_TRUE(d->isVisible());
        d->nombre->setText("Ana Maria");
        d->zezezi->setCurrentIndex(d->zezezi->findText("Rivera"));
        d->AceptarClick();
    });
    w.ModificarDestinoClick();
    // Rivera is stored as office 6 and the untouched address is kept. There are still two rows, so
    // the rename added none.
    EXPECT_EQ(destinos_guardados(), (QStringList{"Ana Maria|ana@x.uy|6", "Beto|beto@x.uy|6"}));
    EXPECT_EQ(renglones(w.destinos_lista), (QStringList{"Ana Maria|ana@x.uy|Rivera", "Beto|beto@x.uy|Rivera"}));
}

EN_AMBOS_MOTORES(Correo);

}  // namespace
