// The print dialog's rules: printers, the continuation sheet number, copies
// and number of prints, as one table of cases.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "printing/impresion_impresoras.h"
#include "printing/leyendas.h"
#include "printing/ui/frm_selimpresion.h"
#include "support/dialogos_grabados.h"

namespace {

// Feeds the print dialog one combination of printers, sheet, copies and prints per case, presses
// Ok and checks either the refusal text or the values the dialog stored. The two printers exist
// only as names, index 0 "Oficina" and index 1 "Deposito"; opening one yields nothing, since the
// test ends at the choice and prints nothing. The fixture installs them before each dialog is
// built and removes them afterwards.
class DosImpresoras : public TImpresoras {
public:
    QStringList nombres() const override { return {"Oficina", "Deposito"}; }
    std::unique_ptr<QPrinter> abro(const QString &) override { return nullptr; }
    bool dialogo(QPrinter &) override { return false; }
};

struct Caso {
    const char *nombre;
    int tipo;       // 1 MIC, 2 CRT
    int doc, cont;  // printer indexes chosen (-1 none)
    int hojas;      // continuation sheets of the document
    // Left empty, the sheet option is not touched and the stored sheet number is expected to be 0.
    QString hoja;   // "" = "Todos", else the sheet number typed
    QString copias;
    bool leyenda;  // a legend line ticked
    QString impresiones;
    QString mensaje;  // the refusal; "" = accepted
    // Compared only when the dialog accepts; a refused case returns before reading them, so its
    // zeros mean nothing.
    int copias_final, hoja_final, impresiones_final;
};

class DialogoImpresion : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override { instalo_impresoras(&impresoras); }
    // The installed pointer refers to a member of this fixture, so it is withdrawn before that
    // member is destroyed.
    void TearDown() override { instalo_impresoras(nullptr); }
    DosImpresoras impresoras;
    DialogosGrabados dialogos;
};

// Without a ticked legend, a copy count below one becomes one, so "-3" gives 1; with a legend it
// gives 0, as the legend itself is printed. An empty or negative number of prints counts as 1.
// "1.000.000" is read as a million, while "1.200" is refused because it could also be a decimal.
const Caso casos[] = {
    {"SinImpresoraDeDocumentos", 1, -1, 0, 0, "", "0", false, "1", "No ha seleccionado Impresora de Documentos", 0, 0,
     0},
    {"SinImpresoraDeContinuaciones", 1, 0, -1, 0, "", "0", false, "1", "No ha seleccionado Impresora de Continuaciones",
     0, 0, 0},
    {"UnCrtNoPideImpresoraDeContinuaciones", 2, 0, -1, 0, "", "2", false, "1", "", 2, 0, 1},
    {"HojaCero", 1, 0, 1, 3, "0", "0", false, "1", "Numero de hoja de continuacion invalida", 0, 0, 0},
    {"HojaNegativa", 1, 0, 1, 3, "-2", "0", false, "1", "Numero de hoja de continuacion invalida", 0, 0, 0},
    {"HojaQueNoEsNumero", 1, 0, 1, 3, "dos", "0", false, "1",
     "El valor de \"Numero continuacion\" (dos) no es un numero entero.", 0, 0, 0},
    {"HojaElegida", 1, 0, 1, 3, "2", "0", false, "1", "", 1, 2, 1},
    {"TodasLasHojas", 1, 0, 1, 3, "", "0", false, "1", "", 1, 0, 1},
    {"SinLeyendaNiCopiasImprimeUna", 1, 0, 1, 0, "", "", false, "", "", 1, 0, 1},
    {"CopiasQueNoSonNumero", 1, 0, 1, 0, "", "x", false, "1", "El valor de \"Via Copias\" (x) no es un numero entero.",
     0, 0, 0},
    {"CopiasDemasiadas", 1, 0, 1, 0, "", "99999999999", false, "1",
     "El valor de \"Via Copias\" (99999999999) es demasiado grande.", 0, 0, 0},
    {"CopiasNegativasSinLeyendaImprimeUna", 1, 0, 1, 0, "", "-3", false, "1", "", 1, 0, 1},
    {"CopiasNegativasConLeyendaNoSumanCopias", 1, 0, 1, 0, "", "-3", true, "1", "", 0, 0, 1},
    {"CopiasConLeyenda", 1, 0, 1, 0, "", "2", true, "3", "", 2, 0, 3},
    {"ImpresionesNegativasCuentanUna", 1, 0, 1, 0, "", "1", false, "-4", "", 1, 0, 1},
    // A fraction or an ambiguous number is refused naming the field, never read as another count.
    {"CopiasConFraccion", 1, 0, 1, 0, "", "1,5", false, "1",
     "El valor de \"Via Copias\" (1,5) debe ser un numero entero.", 0, 0, 0},
    {"ImpresionesAmbiguas", 1, 0, 1, 0, "", "1", false, "1.200",
     "El valor de \"Cantidad de impresiones\" (1.200) es ambiguo: escriba 1200 (sin punto) para un numero entero, "
     "o 1,200 con coma decimal.",
     0, 0, 0},
    {"HojaConFraccion", 1, 0, 1, 3, "2,5", "0", false, "1",
     "El valor de \"Numero continuacion\" (2,5) debe ser un numero entero.", 0, 0, 0},
    {"CopiasConMilesYLeyenda", 1, 0, 1, 0, "", "1.000.000", true, "1", "", 1000000, 0, 1},
};

}  // namespace

TEST_P(DialogoImpresion, OkRefusesOrStoresTheChoice)
{
    const Caso &c = GetParam();
    TfrmSelimpresion f;
    f.CargoForm(c.tipo);
    f.muestro_continuaciones(c.hojas);
    // The printers are chosen after CargoForm, and -1 clears the choice, which is how the missing
    // printer cases are made.
    f.impresoraDoc->setCurrentIndex(c.doc);
    f.ImpresoraCont->setCurrentIndex(c.cont);
    if (!c.hoja.isEmpty()) {
        f.chkPorHoja->setChecked(true);
        f.txtPorHojaNro->setText(c.hoja);
    }
    f.txtCopias->setText(c.copias);
    f.txtCantImpresiones->setText(c.impresiones);
    // The legend is added by hand, so the case depends on no stored legends; the list widget owns
    // the new item.
    if (c.leyenda)
        (new QListWidgetItem("ORIGINAL", f.chkLeyendas))->setCheckState(Qt::Checked);
    f.Ok->click();
    // A refusal must show exactly one text and leave the dialog not accepted.
    if (!c.mensaje.isEmpty()) {
        EXPECT_EQ(dialogos.textos(), QStringList{c.mensaje});
        EXPECT_NE(f.result(), QDialog::Accepted);
        return;
    }
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.ultimo().toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // For "CopiasConLeyenda" the typed 2 copies and 3 prints are stored unchanged as 2 and 3, with
    // sheet 0 because no sheet was chosen.
    EXPECT_EQ(f.CantCopias, c.copias_final);
    EXPECT_EQ(f.nroHojaContinuacion, c.hoja_final);
    EXPECT_EQ(f.getCantImpresiones(), c.impresiones_final);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, DialogoImpresion, ::testing::ValuesIn(casos),
                         [](const auto &i) { return std::string(i.param.nombre); });
