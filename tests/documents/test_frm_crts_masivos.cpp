// The bulk windows and the picker over a few CRTs: deletion of the CRTs no
// manifest carries in a date range, settlement, and the CRT picker's limit.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "core/ui/controles.h"
#include "core/ui/listview_ex.h"
#include "documentos_prueba.h"
#include "documents/crt.h"
#include "documents/ui/frm_crts_eliminar.h"
#include "documents/ui/frm_crts_saldar.h"
#include "documents/ui/sel_crt.h"
#include "test_frm_crt_entorno.h"

namespace {

// Column 0 of the top-level rows, in the order shown, so a comparison with its result checks the
// order of the list as well as its content.
QStringList filas(const QTreeWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        r << l->topLevelItem(i)->text(0);
    return r;
}

class CrtsMasivos : public EntornoCrt {};
EN_AMBOS_MOTORES(CrtsMasivos);

// Two moments of the same rule are covered: C4 is on a manifest before the search and is never
// listed, while C3 is put on one after being listed and must survive the deletion itself.
TEST_P(CrtsMasivos, DeletionListsTheRangeInclusiveAndDeletesOnlyWhatNoManifestCarries)
{
    const int emp = empresa_propia("ACME");
    const int rem = cliente("REMITENTE SA", 858);
    crt_guardado("C1", emp, rem, "20240101");
    const int c2 = crt_guardado("C2", emp, rem, "20240110");
    const int c3 = crt_guardado("C3", emp, rem, "20240110");
    const int c4 = crt_guardado("C4", emp, rem, "20240105");
    crt_guardado("C5", emp, rem, "20240111");
    en_manifiesto(1, c4);

    Tfrmelimino_crt f;
    // With nothing filled in, the missing company is what gets reported.
    f.btnBuscar->click();
    EXPECT_EQ(dialogos.ultimo(), "Es necesario seleccionar una empresa");
    selecciono_texto(f.empresa, "ACME");
    f.txtFechaDesde->setText("02/01/2024");
    // February has no 31st, so the text looks like a date but is refused. The button must stay
    // enabled afterwards, or the user could not correct the date and search again.
    f.txtFechaHasta->setText("31/02/2024");
    f.btnBuscar->click();
    EXPECT_EQ(dialogos.ultimo(), "Fecha hasta incorrecta");
    EXPECT_TRUE(f.btnBuscar->isEnabled());
    // From 02/01 to 10/01, C1 (01/01) falls before the range and C5 (11/01) after it.
    f.txtFechaHasta->setText("10/01/2024");
    dialogos.mensajes.clear();
    f.btnBuscar->click();
    EXPECT_EQ(filas(f.lista), (QStringList{"C2", "C3"}));  // the "Hasta" day counts; C4 travels
    EXPECT_EQ(f.lista->topLevelItem(0)->text(1), "REMITENTE SA");
    EXPECT_EQ(f.lista->topLevelItem(0)->text(3), "10/01/2024");

    // A manifest takes C3 after the search: it is not deleted.
    en_manifiesto(2, c3);
    f.CheckBox1->click();
    // A "no" must leave all five CRTs stored. The question says 2 because it counts the ticked
    // rows, C3 included, although a manifest already carries it.
    dialogos.respuestas = {false};
    f.SpeedButton1->click();
    EXPECT_EQ(dialogos.ultimo(), "Se eliminaran 2 Crt's marcados. ¿Desea continuar?");
    EXPECT_EQ(valor(db, "select count(*) from TR600004"), "5");
    dialogos.respuestas = {true};
    f.SpeedButton1->click();
    EXPECT_EQ(valor(db, "select count(*) from TR600004 where codigo=" + QString::number(c2)), "0");
    EXPECT_EQ(valor(db, "select count(*) from TR600004 where codigo=" + QString::number(c3)), "1");
    // C3 is still stored, yet it is gone from the list along with C2.
    EXPECT_TRUE(filas(f.lista).isEmpty());

    // A range read backwards lists nothing.
    f.txtFechaDesde->setText("11/01/2024");
    f.txtFechaHasta->setText("01/01/2024");
    f.btnBuscar->click();
    EXPECT_TRUE(filas(f.lista).isEmpty());
}

TEST_P(CrtsMasivos, SettledCrtsLeaveTheList)
{
    const int emp = empresa_propia("ACME");
    crt_guardado("C1", emp);
    const int c2 = crt_guardado("C2", emp);
    Tfrm_saldar_crts f;
    selecciono_texto(f.empresa, "ACME");
    // Choosing the company is enough to fill this list; no search button is pressed.
    EXPECT_EQ(filas(f.lista), (QStringList{"C1", "C2"}));
    f.lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
    f.SpeedButton1->click();
    EXPECT_EQ(filas(f.lista), QStringList{"C1"});
    EXPECT_FALSE(tiene_saldo(db, c2));
}

TEST_P(CrtsMasivos, PickerListsTwentyNewestUntilAllAreAskedForAndNeedsAChoice)
{
    const int emp = empresa_propia("ACME");
    // Two CRTs more than the picker's limit of 20, so N01 and N02 stay out until all are asked
    // for. The newest, N22, comes first.
    for (int i = 1; i <= 22; ++i)
        crt_guardado(QString("N%1").arg(i, 2, 10, QChar('0')), emp);
    Tsel_crt s;
    EXPECT_EQ(s.empresa->currentText(), "ACME");
    EXPECT_EQ(s.Lista->topLevelItemCount(), 20);
    EXPECT_EQ(s.Lista->topLevelItem(0)->text(0), "N22");
    s.ok->click();
    EXPECT_EQ(dialogos.ultimo(), "Debe seleccionar el CRT a editar");
    s.chkTodos->setChecked(true);
    s.SpeedButton1->click();
    EXPECT_EQ(s.Lista->topLevelItemCount(), 22);
    s.Lista->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(crt->doy_numero(s.codigo_seleccionado()), "N21");

    s.chequeo_seleccionado = false;
    // With the check boxes on, "ok" asks for a ticked row instead of a selected one, and its
    // message changes accordingly.
    s.con_casillas(true);
    s.ok->click();
    EXPECT_EQ(dialogos.ultimo(), "Debe seleccionar al menos un CRT de la lista");
    s.Lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
    s.ok->click();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(s.codigos_marcados().size(), 1);
}

}  // namespace
