// The listing windows' filters: their messages in order, refused before any
// query; the spreadsheet buttons on an empty list.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "entorno_listados.h"
#include "printing/celdas.h"
#include "printing/filtro_fechas.h"
#include "printing/ui/frm_afectaciones_manifiestos.h"
#include "printing/ui/frm_exportar.h"
#include "printing/ui/frm_listado_crts.h"
#include "printing/ui/frm_listado_mercaderia_por_tractor.h"
#include "printing/ui/frm_listado_miccrt.h"
#include "printing/ui/frm_listado_mics.h"
#include "support/dialogos_grabados.h"

// Runs the same pairs of date texts through the two checks, the manifests' and the CRTs', which
// word their refusals differently. An accepted pair gives no failure, and the table shows that as
// an empty message.
TEST(FiltrosListados, DateRangeMessagesInOrder)
{
    // The messages expected from each check, then the field the manifests' check must blame. In
    // the accepted rows campo is filler, since it is compared only after a failure.
    struct Caso {
        QString desde, hasta, mics, crts;
        FalloFechas::Campo campo;
    };
    const QString mayor = "fecha desde no puede ser mayor que fecha hasta.";
    // The manifests' check tells a missing date from an impossible one, such as 31/02 or month 13,
    // while the CRTs' check has one message for both. When both dates are missing, the start is
    // the one reported. Equal dates pass, and so does 31/12/2023 to 01/01/2024, which comparing
    // the texts as typed would refuse because "31" sorts after "01".
    const Caso casos[] = {
        {"  /  /    ", "01/01/2024", "Debe especificar fecha de inicio.", "Fecha desde invalida", FalloFechas::Desde},
        {"//", "//", "Debe especificar fecha de inicio.", "Fecha desde invalida", FalloFechas::Desde},
        {"01/01/2024", "__/__/____", "Debe especificar fecha de fin.", "Fecha hasta invalida", FalloFechas::Hasta},
        {"31/02/2024", "01/03/2024", "fecha desde incorrecta.", "Fecha desde invalida", FalloFechas::Desde},
        {"01/01/2024", "01/13/2024", "fecha hasta incorrecta.", "Fecha hasta invalida", FalloFechas::Hasta},
        {"02/01/2024", "01/01/2024", mayor, mayor, FalloFechas::Desde},
        {"01/01/2024", "01/01/2024", "", "", FalloFechas::Desde},
        {"31/12/2023", "01/01/2024", "", "", FalloFechas::Desde},
    };
    for (const Caso &c : casos) {
        const auto m = verifico_fechas_mics(c.desde, c.hasta);
        const auto k = verifico_fechas_crts(c.desde, c.hasta);
        // A null QString equals an empty one in Qt, so a check that finds nothing wrong matches
        // the empty text of the table.
        EXPECT_EQ(m ? m->mensaje : QString(), c.mics) << c.desde.toStdString() << " " << c.hasta.toStdString();
        EXPECT_EQ(k ? k->mensaje : QString(), c.crts) << c.desde.toStdString() << " " << c.hasta.toStdString();
        if (m) {
            EXPECT_EQ(m->campo, c.campo);
        }
    }
    // Year first, then month and day, makes text order the same as date order: "20231231" sorts
    // before "20240101" although its day is the larger.
    const RangoFechas r = rango_aaaammdd("31/12/2023", "01/01/2024");
    EXPECT_EQ(r.desde, "20231231");
    EXPECT_EQ(r.hasta, "20240101");
}

// The windows refuse before any query: no manifest or CRT object exists here,
// so a query would crash the test.
TEST(FiltrosListados, WindowsRefuseBadInputWithTheirMessageAndFocus)
{
    DialogosGrabados d;
    TfrmListadoMics mics;
    EXPECT_EQ(mics.cboEstado->currentText(), "Todos los Manifiestos");
    mics.show();
    // Only the end is changed. The start keeps its default of some weeks ago, so an end in 2000
    // leaves the range reversed.
    mics.mskHasta->setText("01/01/2000");
    mics.Buscar();
    EXPECT_EQ(d.ultimo(), "fecha desde no puede ser mayor que fecha hasta.");
    // focusWidget() gives the child that last asked for the focus within its window, so this holds
    // even if the window system never activates the window.
    EXPECT_EQ(mics.focusWidget(), mics.mskDesde);

    TfrmListadoCrts crts;
    crts.show();
    crts.mskDesde->setText("99/99/9999");
    crts.Buscar();
    EXPECT_EQ(d.ultimo(), "Fecha desde invalida");
    crts.Planilla();
    EXPECT_EQ(d.ultimo(), "No hay elementos en la lista");

    TfrmAfectacionesManifiestos af;
    // Forgets the earlier messages, so that comparing the whole list below proves exactly one was
    // shown, and not just which came last.
    d.mensajes.clear();
    af.Planilla();
    EXPECT_EQ(d.textos(), QStringList{"No hay elementos en la lista"});

    TfrmListadoMercaderiaPorTractor m;
    m.show();
    // A row planted by hand, owned by the tree. It must still be there after the refusal, which
    // shows that Buscar checks its input before emptying the list.
    new QTreeWidgetItem(m.lista, QStringList{"QUEDA"});
    m.Buscar();
    EXPECT_EQ(d.ultimo(), "Falta tractor y/o semi");
    EXPECT_EQ(m.lista->topLevelItemCount(), 1);
    EXPECT_EQ(m.focusWidget(), m.cboTractor);

    TfrmListadoMICCRT mc;
    mc.show();
    mc.mskDesde->clear();
    mc.Buscar();
    EXPECT_EQ(d.ultimo(), "Debe especificar fecha de inicio.");
    EXPECT_EQ(mc.focusWidget(), mc.mskDesde);
}

// An empty manifest listing has nothing to put in a workbook: it says so,
// and neither writes nor opens one.
TEST(FiltrosListados, ManifestSpreadsheetOfAnEmptyListSaysThereIsNothingToList)
{
    DialogosGrabados d;
    const auto antes = TCeldas::abro_planilla;
    QString abierto;
    // Replaces the shared opener with one that only notes the path. It holds a reference to a
    // local variable, so the previous opener must be put back before this test ends.
    TCeldas::abro_planilla = [&](const QString &a, int) {
        abierto = a;
        return true;
    };
    TfrmListadoMics mics;
    mics.Planilla();
    TCeldas::abro_planilla = antes;
    EXPECT_EQ(d.textos(), QStringList{"No hay elementos en la lista"});
    EXPECT_EQ(abierto, "");
    EXPECT_TRUE(mics.btnPlanilla->isEnabled());
}

namespace {
// An empty subclass, so that the parameterised tests below form a suite with its own name, which
// the macro takes.
class ListadoMics : public BasesListados {};
EN_AMBOS_MOTORES(ListadoMics);

QStringList numeros(const QTreeWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        r << l->topLevelItem(i)->text(0);
    // Sorted as text, so the comparisons don't depend on the order in which the rows were listed.
    r.sort();
    return r;
}
}  // namespace

TEST_P(ListadoMics, DefaultsListTheLast30DaysAndTheNumberMatchesAnywhere)
{
    if (IsSkipped())
        return;
    DialogosGrabados d;
    const QDate hoy = QDate::currentDate();
    struct Mic {
        int codigo;
        const char *numero;
        int dias;
    };
    // The ages sit on both sides of the default range: 30 days is still listed, 31 is not. The
    // states come out as 1, 2, 0 and 1, so a listing that filtered by state without being asked
    // would lose rows.
    for (const Mic m : {Mic{1, "A-120", 0}, Mic{2, "0012", 40}, Mic{3, "X-9", 30}, Mic{4, "B-12", 31}})
        ejecuto(db, QString("insert into TR600007 (codigo, numero, empresa, estado, fecha_cruce) "
                            "values (%1, '%2', 0, %3, '%4')")
                        .arg(m.codigo)
                        .arg(m.numero)
                        .arg(m.codigo % 3)
                        .arg(hoy.addDays(-m.dias).toString("yyyyMMdd")));
    TfrmListadoMics w;
    w.Buscar();
    EXPECT_EQ(numeros(w.lista), QStringList({"A-120", "X-9"}));
    // "12" is at the end of "0012" and "B-12" and in the middle of "A-120". With the start moved
    // back 60 days only "X-9" drops out, by its number.
    w.txtNumero->setText("12");
    w.mskDesde->setText(hoy.addDays(-60).toString("dd/MM/yyyy"));
    w.Buscar();
    EXPECT_EQ(numeros(w.lista), QStringList({"0012", "A-120", "B-12"}));
    EXPECT_TRUE(d.mensajes.isEmpty()) << d.textos().join("\n").toStdString();

    TfrmListadoCrts crts;
    crts.muestro_crts_de_mic(1);
    // isHidden() is true only for a widget hidden on purpose. isVisible() would prove nothing
    // here, as the window itself is never shown.
    EXPECT_TRUE(crts.panelFiltro->isHidden());
    EXPECT_EQ(crts.lista->topLevelItemCount(), 0);
}

// "Exportar datos": every page's "Listar" lists (the manifests too), the
// owners with their texts, once however often it is pressed, every row
// ticked, the own companies and the trucks each with its code; its
// "Planilla" hands the ticked rows to a spreadsheet.
TEST_P(ListadoMics, ExportPagesListTheirRecordsAndHandTheTickedRowsToASpreadsheet)
{
    if (IsSkipped())
        return;
    DialogosGrabados d;
    ejecuto(db,
            "insert into TR600007 (codigo, numero, empresa, estado, fecha_cruce) values (1, '0012', 0, 1, "
            "'20240315')");
    ejecuto(db,
            "insert into TR600007 (codigo, numero, empresa, estado, fecha_cruce) values (2, 'A-9', 0, 2, "
            "'20240316')");
    ejecuto(db, "insert into TR600006 (codigo, nombre, direccion) values (1, 'DUEÑO UNO', 'CALLE 1')");
    TformExportar f;
    f.cargo_form();
    // A button with any other caption fails the test and is reported by its object name.
    for (QPushButton *b : f.findChildren<QPushButton *>())
        EXPECT_TRUE(b->text() == "Listar" || b->text() == "Planilla") << b->objectName().toStdString();
    f.btnListarMic->click();
    EXPECT_EQ(f.labMic->text(), "Se listaron 2 manifiestos");
    EXPECT_EQ(numeros(f.listaManif), QStringList({"0012", "A-9"}));
    // Pressed twice on purpose: the second listing must replace the first, not add to it, so one
    // owner stays one row.
    f.btnListarPropietarios->click();
    f.btnListarPropietarios->click();
    EXPECT_EQ(f.labPropietarios->text(), "Se listaron 1 propietarios");
    ASSERT_EQ(f.listaPropietarios->topLevelItemCount(), 1);
    EXPECT_FALSE(f.listaPropietarios->isHeaderHidden());
    EXPECT_EQ(f.listaPropietarios->headerItem()->text(1), "Direccion");
    EXPECT_EQ(f.listaPropietarios->topLevelItem(0)->text(1), "CALLE 1");
    EXPECT_EQ(f.listaPropietarios->topLevelItem(0)->checkState(0), Qt::Checked);
    // The truck points to its owner by code 1. The list must show the owner's name instead, and
    // keep the truck's own code, 4, as the row's user data.
    ejecuto(db, "insert into TR600005 (codigo, matricula, propietario) values (4, 'TRK1', 1)");
    f.btnListarCamiones->click();
    EXPECT_EQ(f.labCamiones->text(), "Se listaron 1 camiones");
    ASSERT_EQ(f.listaCamiones->topLevelItemCount(), 1);
    EXPECT_EQ(f.listaCamiones->topLevelItem(0)->text(1), "DUEÑO UNO");
    EXPECT_EQ(f.listaCamiones->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 4);
    EXPECT_EQ(f.listaCamiones->topLevelItem(0)->checkState(0), Qt::Checked);
    ejecuto(db, "insert into TR600110 (codigo, nombre) values (7, 'PROPIA')");
    ejecuto(db, "insert into TR600010 (codigo) values (7)");
    f.btnListarEmpresas->click();
    f.btnListarEmpresas->click();
    EXPECT_EQ(f.labEmpresas->text(), "Se listaron 1 empresas");
    ASSERT_EQ(f.listaEmpresas->topLevelItemCount(), 1);
    EXPECT_EQ(f.listaEmpresas->topLevelItem(0)->text(0), "PROPIA");
    EXPECT_EQ(f.listaEmpresas->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 7);
    EXPECT_EQ(f.listaEmpresas->topLevelItem(0)->checkState(0), Qt::Checked);

    QStringList abiertos;
    const auto antes = TCeldas::abro_planilla;
    TCeldas::abro_planilla = [&](const QString &a, int) {
        abiertos << a;
        return true;
    };
    // With one of the two manifests unticked a spreadsheet still opens. With both unticked the
    // click is refused for lack of ticked rows, and the drivers' page, never listed, is refused as
    // empty. That makes one opening and two different refusals.
    f.listaManif->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    f.btnPlanillaMic->click();
    f.listaManif->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    f.btnPlanillaMic->click();
    f.btnPlanillaChoferes->click();
    // Put back before the ASSERT below, which leaves the test at once on failure and would leave
    // the opener pointing at a dead list.
    TCeldas::abro_planilla = antes;
    ASSERT_EQ(abiertos.size(), 1);
    // Skips the earliest message recorded and compares the rest, which must be exactly the two
    // refusals in the order of the clicks.
    EXPECT_EQ(d.textos().mid(1), QStringList({"No hay filas tildadas en la lista", "No hay elementos en la lista"}));
}

// "Listado de Mic's - Crt's" hands its list to a spreadsheet, and refuses an
// empty one.
TEST(FiltrosListados, ManifestLinesListingOffersASpreadsheet)
{
    DialogosGrabados d;
    TfrmListadoMICCRT mc;
    EXPECT_EQ(mc.btnPlanilla->text(), "Planilla");
    // Goes through the button rather than calling the method, so the test also covers the
    // connection between them.
    mc.btnPlanilla->click();
    EXPECT_EQ(d.textos(), QStringList{"No hay elementos en la lista"});
}
