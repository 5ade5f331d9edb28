// Building a manifest from CRT lines in the window, and the item dialogs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "core/ui/controles.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/frm_crt_imagenes.h"
#include "documents/ui/frm_img_lineas_crt.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/frm_precintos.h"
#include "documents/ui/modi_linea.h"
#include "documents/ui/nuevo_cont.h"
#include "documents/ui/panel_crt_generales.h"
#include "documents/ui/panel_crt_lineas.h"
#include "documents/ui/panel_mic_cabezal.h"
#include "documents/ui/panel_mic_contenedores.h"
#include "documents/ui/panel_mic_crts.h"
#include "documents/ui/panel_mic_general.h"
#include "mic_prueba.h"
#include "support/ventanas_prueba.h"
#include "test_frm_mic_entorno.h"

namespace {

class LineasMic : public EntornoMicUi {
protected:
    // The window on a new manifest with the CRT chosen in its CRT area.
    std::unique_ptr<TFrm_Manifiestos> ventana_con_crt(const QString &numero_crt)
    {
        mic->inicializo();
        auto w = std::make_unique<TFrm_Manifiestos>(*mic, *crt);
        w->area_crts->cargo_empresas("TRANSPORTES SUR");
        selecciono_texto(w->area_crts->crts, numero_crt);
        return w;
    }
    // Drops line n (from 1) of the chosen CRT on the allocated lines.
    static void suelto(TFrm_Manifiestos &w, int n)
    {
        w.area_crts->lista->setCurrentItem(w.area_crts->lista->topLevelItem(n - 1));
        w.area_crts->asigno_linea();
    }
    // CRT `cod` loaded with its lines, as the manifest window hands it to the line dialog.
    crt_t &crt_cargado(int cod)
    {
        crt_dialogo = std::make_unique<crt_t>(db);
        EXPECT_TRUE(crt_dialogo->cargo(cod));
        return *crt_dialogo;
    }
    std::unique_ptr<crt_t> crt_dialogo;
};

}  // namespace

EN_AMBOS_MOTORES(LineasMic);

// Without any CRT line with balance the CRT area says so instead of an empty list.
TEST_P(LineasMic, TheCrtAreaSaysWhenNoCrtHasBalance)
{
    for (bool con_saldo : {false, true}) {
        SCOPED_TRACE(con_saldo);
        if (con_saldo)
            crt_con_lineas("CRT-S", {1});
        auto w = ventana_con_crt("CRT-S");
        EXPECT_EQ(w->area_crts->sin_saldo->isHidden(), con_saldo);
        EXPECT_EQ(w->area_crts->empresa_crt->count(), con_saldo ? 1 : 0);
    }
}

// Opening the window reads neither the companies with balance nor their CRTs:
// the first use of the CRT area does, for the company chosen by then.
TEST_P(LineasMic, TheCrtAreaReadsItsListsOnFirstUseForTheChosenCompany)
{
    crt_con_lineas("CRT-1", {1, 3});
    mic->inicializo();
    TFrm_Manifiestos w(*mic, *crt);
    selecciono_texto(w.cabezal->empresa, "TRANSPORTES SUR");
    EXPECT_EQ(w.area_crts->empresa_crt->count(), 0);
    EXPECT_EQ(w.area_crts->crts->count(), 0);
    QFocusEvent foco(QEvent::FocusIn);
    QCoreApplication::sendEvent(w.area_crts->crts, &foco);
    EXPECT_EQ(w.area_crts->empresa_crt->currentText(), QString("TRANSPORTES SUR"));
    EXPECT_GE(w.area_crts->crts->findText("CRT-1"), 0);
}

TEST_P(LineasMic, DroppedLinesTakeTheirRemainderWithProratedFreightAndDropsRepeatNothing)
{
    crt_con_lineas("CRT-1", {1, 3});
    auto w = ventana_con_crt("CRT-1");
    ASSERT_EQ(w->area_crts->lista->topLevelItemCount(), 2);
    suelto(*w, 1);
    suelto(*w, 2);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    suelto(*w, 2);  // already allocated: said, nothing else
    EXPECT_EQ(dialogos.ultimo(), QString("La linea 2 del CRT CRT-1 ya esta en el manifiesto."));
    EXPECT_EQ(w->area_crts->lista->topLevelItem(1)->text(1), QString("MERCADERIA 2"));
    ASSERT_EQ(mic->crts.Count(), 1);
    const Mic_CRT_t *e = mic->crts.get_item(0);
    ASSERT_EQ(e->lineas.Count(), 2);
    EXPECT_DOUBLE_EQ(e->lineas.get_item(0)->monto_flete, 25);
    EXPECT_DOUBLE_EQ(e->lineas.get_item(1)->monto_flete, 75);
    EXPECT_DOUBLE_EQ(e->lineas.get_item(1)->bultos, 3);
    EXPECT_DOUBLE_EQ(e->lineas.get_item(1)->pesobruto, 6);
    EXPECT_EQ(e->numero_crt, QString("CRT-1"));
    QTreeWidget *l = w->area_crts->lineas;
    ASSERT_EQ(l->topLevelItemCount(), 2);
    EXPECT_EQ(l->topLevelItem(1)->text(2), QString("  2"));
    EXPECT_EQ(l->topLevelItem(1)->text(3), QString("MERCADERIA 2"));
    EXPECT_EQ(l->topLevelItem(1)->text(4), QString("3"));
    EXPECT_TRUE(w->boton_precintos->isEnabled());
    EXPECT_TRUE(w->general->oficializaWeb->isHidden());
}

// Every share is stored rounded to its currency's decimals; the allocation
// that completes the CRT takes the residue, counting what another manifest
// stored, so the shares add up to the amount.
TEST_P(LineasMic, ProratedSharesAreRoundedAndTheLastOneTakesTheResidue)
{
    const struct {
        int moneda;
        double flete;
        bool otro_mic;  // line 1 already stored by another manifest
        QList<double> partes;
    } casos[] = {
        {840, 100, false, {33.33, 33.33, 33.34}},
        {600, 1000, false, {333, 333, 334}},
        {840, 100, true, {33.33, 33.34}},
    };
    int i = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(i);
        const QString numero = QString("CRT-R%1").arg(++i);
        const int cod = crt_con_lineas(numero, {1, 1, 1}, c.flete);
        ejecuto(db,
                QString("update TR600004 set monedaFlete=%1, monedaSeguro=840 where codigo=%2").arg(c.moneda).arg(cod));
        double suma = 0;
        if (c.otro_mic) {
            ejecuto(db, QString("insert into TR600009 (codigo, cod_crt, orden, linea, bultos, pesobruto, valor, "
                                "monto_flete, monto_seguro) values (77, %1, 0, 1, 1, 2, 10, 33.33, 3.33)")
                            .arg(cod));
            suma = 33.33;
        }
        auto w = ventana_con_crt(numero);
        for (int n = c.otro_mic ? 2 : 1; n <= 3; ++n)
            suelto(*w, n);
        const Mic_lineas_t &lineas = mic->crts.get_item(0)->lineas;
        ASSERT_EQ(lineas.Count(), c.partes.size());
        for (int k = 0; k < lineas.Count(); ++k) {
            EXPECT_DOUBLE_EQ(lineas.get_item(k)->monto_flete, c.partes[k]) << k;
            suma += lineas.get_item(k)->monto_flete;
        }
        EXPECT_NEAR(suma, c.flete, 1e-9);
        EXPECT_DOUBLE_EQ(lineas.get_item(lineas.Count() - 1)->monto_seguro, 3.34);
    }
}

TEST_P(LineasMic, ALineRemovedAndDroppedAgainTakesWhatStoredAllocationsLeft)
{
    const int cod = crt_con_lineas("CRT-2", {10});
    // Another manifest holds 4 of the 10 packages.
    ejecuto(db, QString("insert into TR600009 (codigo, cod_crt, orden, linea, bultos, pesobruto, valor) "
                        "values (77, %1, 0, 1, 4, 8, 40)")
                    .arg(cod));
    auto w = ventana_con_crt("CRT-2");
    suelto(*w, 1);
    EXPECT_DOUBLE_EQ(mic->crts.get_item(0)->lineas.get_item(0)->bultos, 6);
    dialogos.respuestas = {true};
    w->area_crts->lineas->setCurrentItem(w->area_crts->lineas->topLevelItem(0));
    w->area_crts->elimino_linea();
    EXPECT_EQ(dialogos.ultimo(), QString("Va a desafectar la linea 1 del CRT CRT-2.\r¿Confirma?"));
    EXPECT_TRUE(mic->crts.vacia());  // the unregistered entry goes with its last line
    suelto(*w, 1);
    EXPECT_DOUBLE_EQ(mic->crts.get_item(0)->lineas.get_item(0)->bultos, 6);
    // A registered line is marked instead, and its entry with it.
    Mic_linea_t *li = mic->crts.get_item(0)->lineas.get_item(0);
    li->numerado = true;
    w->area_crts->mostrar_crt_afectados();
    dialogos.respuestas = {true};
    w->area_crts->lineas->setCurrentItem(w->area_crts->lineas->topLevelItem(0));
    w->area_crts->elimino_linea();
    EXPECT_EQ(li->operacion, QString("B"));
    EXPECT_EQ(mic->crts.get_item(0)->operacion, QString("B"));
}

TEST_P(LineasMic, DropsAreAcceptedOnlyFromTheCrtLinesWithBalance)
{
    const int cod = crt_con_lineas("CRT-3", {2, 5});
    ejecuto(db, QString("update TR600003 set saldo=0 where numero=%1 and linea=2").arg(cod));
    auto w = ventana_con_crt("CRT-3");
    w->show();
    panel_mic_crts_t *a = w->area_crts;
    auto suelto_evento = [&](int fila) {
        a->lista->setCurrentItem(a->lista->topLevelItem(fila));
        // What the drag events ask of the drop target, then the drop itself.
        EXPECT_EQ(a->lineas->acepto_arrastre(a->lista), fila == 0);
        if (a->lineas->acepto_arrastre(a->lista))
            emit a->lineas->soltada();
    };
    suelto_evento(1);
    EXPECT_TRUE(mic->crts.vacia());
    EXPECT_FALSE(a->lineas->acepto_arrastre(a->lineas));  // not from the CRT lines: refused
    suelto_evento(0);
    EXPECT_EQ(a->lineas->topLevelItemCount(), 1);
    EXPECT_EQ(a->lista->topLevelItem(1)->background(0).color(), QColor(192, 192, 192));
}

TEST_P(LineasMic, ContainersAssociateWithTheLinesAndTakeTheirAssociationsAway)
{
    crt_con_lineas("CRT-4", {2, 3});
    auto w = ventana_con_crt("CRT-4");
    Contenedor_t *c = mic->Contenedores.add();
    c->numero = "CSQU-305438-3";
    suelto(*w, 1);  // a line dropped after the container gets it
    EXPECT_EQ(mic->crts.get_item(0)->lineas.get_item(0)->Asoc_Cont.Count(), 1);
    suelto(*w, 2);
    asociar_contenedor_a_todas_las_lineas(*mic, "TGHU-000000-1");
    Mic_linea_t *l1 = mic->crts.get_item(0)->lineas.get_item(0);
    Mic_linea_t *l2 = mic->crts.get_item(0)->lineas.get_item(1);
    EXPECT_EQ(l2->Asoc_Cont.Count(), 2);
    l1->Asoc_Cont.get_contenedor("CSQU-305438-3")->numerado = true;
    w->conts->muestro_contenedores();
    w->conts->contenedores->setCurrentItem(w->conts->contenedores->topLevelItem(0));
    w->conts->elimino();
    EXPECT_TRUE(mic->Contenedores.vacia());
    // Registered: marked for removal; not registered: gone.
    EXPECT_EQ(l1->Asoc_Cont.get_contenedor("CSQU-305438-3")->operacion, QString("B"));
    EXPECT_EQ(l2->Asoc_Cont.get_contenedor("CSQU-305438-3"), nullptr);
    EXPECT_NE(l2->Asoc_Cont.get_contenedor("TGHU-000000-1"), nullptr);
}

// Insert on the container list adds a container as its menu's "Agregar"
// does: the container's window opens, and cancelling it adds nothing.
TEST_P(LineasMic, InsertOnTheContainerListAddsAContainer)
{
    crt_con_lineas("CRT-6", {2});
    auto w = ventana_con_crt("CRT-6");
    w->paginas->setCurrentWidget(w->tab_contenedores);
    w->conts->contenedores->setFocus();
    bool abierta = false;
    al_abrir<Tnuevo_cont>([&](Tnuevo_cont *d) {
        abierta = true;
        d->reject();
    });
    QTest::keyClick(w->conts->contenedores, Qt::Key_Insert);
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(mic->Contenedores.vacia());
    EXPECT_NE(w->conts->findChild<QWidget *>("btnAgregar2"), nullptr);
}

TEST_P(LineasMic, TheLineDialogProratesAndStoresTheAmountsItShows)
{
    crt_con_lineas("CRT-5", {3});
    auto w = ventana_con_crt("CRT-5");
    suelto(*w, 1);
    Mic_linea_t *l = mic->crts.get_item(0)->lineas.get_item(0);
    {
        Tmodi_linea d;
        d.lin_Mic = l;
        d.cargo_form(&crt_cargado(crt->ID()));
        d.okClick();  // no change: amounts rounded as shown, pending change as it was
        EXPECT_DOUBLE_EQ(l->monto_flete, 100);
        EXPECT_EQ(l->operacion, QString("A"));
    }
    Tmodi_linea d;
    d.lin_Mic = l;
    d.cargo_form(&crt_cargado(crt->ID()));
    d.prorrateo->setChecked(true);
    d.bultos->setText("1");
    emit d.bultos->textEdited("1");
    EXPECT_EQ(d.peso->text(), QString("2,000"));
    EXPECT_EQ(d.valor->text(), QString("10,00"));
    EXPECT_EQ(d.costoflete->text(), QString("33,33"));
    d.okClick();
    EXPECT_DOUBLE_EQ(l->monto_flete, 33.33);
    EXPECT_DOUBLE_EQ(l->bultos, 1);
    EXPECT_DOUBLE_EQ(l->pesobruto, 2);
}

// Editing an allocation changes the allocation only: the CRT line keeps its
// package type and currency, and a type outside the catalogue stays on both.
// The package type is the CRT line's, not chosen in the dialog.
TEST_P(LineasMic, TheLineDialogChangesTheAllocationOnlyAndKeepsAPackageTypeOutsideTheCatalogue)
{
    const int cod = crt_con_lineas("CRT-K", {4});
    ejecuto(db, QString("update TR600003 set tipobulto='ZZ9', moneda=840 where numero=%1").arg(cod));
    auto w = ventana_con_crt("CRT-K");
    suelto(*w, 1);
    Mic_linea_t *l = mic->crts.get_item(0)->lineas.get_item(0);
    ASSERT_EQ(l->tipoBulto, QString("ZZ9"));
    auto linea_crt = [&] {
        TVlxQuery q(db);
        q.Open({QString("select tipobulto, moneda from TR600003 where numero=%1 and linea=1").arg(cod)});
        return std::pair{q.FieldByName("tipobulto").AsString(), q.FieldByName("moneda").AsInteger()};
    };
    {
        Tmodi_linea d;
        d.lin_Mic = l;
        d.cargo_form(&crt_cargado(cod));
        EXPECT_EQ(d.cod_bulto->currentText(), QString("ZZ9"));
        d.bultos->setText("2");
        emit d.bultos->textEdited("2");
        d.okClick();
    }
    EXPECT_DOUBLE_EQ(l->bultos, 2);
    EXPECT_EQ(l->tipoBulto, QString("ZZ9"));
    EXPECT_EQ(linea_crt(), (std::pair{QString("ZZ9"), 840}));
    // A currency chosen in the dialog goes to the allocation alone.
    Tmodi_linea d;
    d.lin_Mic = l;
    d.cargo_form(&crt_cargado(cod));
    EXPECT_FALSE(d.cod_bulto->isEnabled());
    selecciono_texto(d.monedas, "EURO");
    d.okClick();
    EXPECT_EQ(l->tipoBulto, QString("ZZ9"));
    EXPECT_EQ(l->moneda, 902);
    EXPECT_EQ(linea_crt(), (std::pair{QString("ZZ9"), 840}));
}

// Letters and negatives are refused with their message and the focus, and
// the allocation keeps what it had.
TEST_P(LineasMic, TheLineDialogRefusesNumbersItCannotRead)
{
    crt_con_lineas("CRT-6", {3});
    auto w = ventana_con_crt("CRT-6");
    suelto(*w, 1);
    Mic_linea_t *l = mic->crts.get_item(0)->lineas.get_item(0);
    Tmodi_linea d;
    d.lin_Mic = l;
    d.cargo_form(&crt_cargado(crt->ID()));
    const struct {
        QLineEdit *campo;
        QString texto, mensaje;
    } casos[] = {
        // clang-format off
        {d.bultos, "DOS", "Cantidad de Bultos Incorrecta"}, {d.bultos, "0", "Cantidad de Bultos Incorrecta"},
        {d.peso, "-5", "Peso Bruto Incorrecto"},           {d.peso, "5kg", "Peso Bruto Incorrecto"},
        {d.valor, "-1", "Valor Incorrecto"},               {d.costoflete, "abc", "Flete Incorrecto"},
        {d.costo_seguro, "-0.01", "Seguro Incorrecto"},
    };
    // clang-format on
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const QString antes = c.campo->text();
        c.campo->setText(c.texto);
        emit c.campo->textEdited(c.texto);
        dialogos.mensajes.clear();
        d.okClick();
        EXPECT_EQ(dialogos.ultimo(), c.mensaje);
        EXPECT_EQ(d.focusWidget(), c.campo);
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        EXPECT_DOUBLE_EQ(l->bultos, 3);
        EXPECT_DOUBLE_EQ(l->pesobruto, 6);
        c.campo->setText(antes);
        emit c.campo->textEdited(antes);
    }
    d.okClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

TEST_P(LineasMic, ContainerDialogRules)
{
    {
        // The shipped qualifiers hold the dialog's default.
        Tnuevo_cont d;
        EXPECT_EQ(d.calif->currentText(), QString("CONTAINER"));
    }
    Contenedor_t c;
    {
        // A wrong check digit asks; OK keeps the number.
        Tnuevo_cont d;
        d.c = &c;
        d.edtnumero->setText("CSQU3054385");
        EXPECT_EQ(d.edtnumero->text(), QString("CSQU-305438-5"));
        selecciono_texto(d.tamano, d.tamano->itemText(0));
        selecciono_texto(d.calif, "USO GENERAL");
        d.edtPesoBruto->setText("1000");
        dialogos.respuestas = {false};
        d.okClick();
        EXPECT_EQ(dialogos.ultimo(),
                  QString("Atencion: Formula NO Verifica\rDigito Ingresado: 5\rDigito Calculado: 3\rContinua??"));
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        dialogos.respuestas = {true};
        d.okClick();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(c.numero, QString("CSQU-305438-5"));
        EXPECT_TRUE(c.lleno);
    }
    {
        // "VACIO" puts "NC" into an empty seal and disables the further seals.
        Tnuevo_cont d;
        d.c = &c;
        d.Cargo_Form();
        EXPECT_FALSE(d.edtnumero->isEnabled());
        d.edtPrecinto1->clear();
        selecciono_texto(d.cmbIndicador, "VACIO");
        EXPECT_EQ(d.edtPrecinto1->text(), QString("NC"));
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        // Eight further seals fit; a ninth is refused.
        QStringList ocho;
        for (int i = 2; i <= 9; ++i)
            ocho << "P" + QString::number(i);
        EXPECT_TRUE(d.tomo_precintos(ocho));
        EXPECT_FALSE(d.tomo_precintos(ocho + QStringList{"P10"}));
        EXPECT_TRUE(dialogos.ultimo().startsWith("Un contenedor admite hasta 8 precintos"));
        d.edtPesoBruto->setText("0");
        d.okClick();
        EXPECT_EQ(dialogos.ultimo(), QString("El Peso Bruto debe ser mayor que 0"));
        d.edtPesoBruto->setText("10");
        d.okClick();
        EXPECT_EQ(c.precinto[0], QString("NC"));
        EXPECT_EQ(c.precinto[8], QString("P9"));
        EXPECT_FALSE(c.lleno);
    }
}

TEST_P(LineasMic, SealsDialogRefusesARepeatedNumber)
{
    Tprecintos d;
    d.pongo({"A1", "B2"});
    EXPECT_FALSE(d.agrego("A1"));
    EXPECT_EQ(dialogos.ultimo(), QString("Precinto ya esta declarado"));
    EXPECT_TRUE(d.modifico(0, "A1"));  // the same row keeps its number
    EXPECT_FALSE(d.modifico(1, "A1"));
    EXPECT_TRUE(d.agrego("C3"));
    EXPECT_EQ(d.precintos(), (QStringList{"A1", "B2", "C3"}));
}

// On a registered manifest each edit is marked for customs: a new number "A",
// a registered one removed "B" (kept out of sight), a registered number changed
// is removed and the new one added; a seal not yet sent just changes or goes.
TEST_P(LineasMic, SealsDialogMarksTheEditsOfARegisteredManifestsSeals)
{
    const auto vista = [](const QList<precinto_t> &l) {
        QStringList r;
        for (const precinto_t &p : l)
            r << p.precinto + ":" + p.operacion;
        return r;
    };
    precintos_t sellos;
    for (const char *n : {"R1", "R2", "R3"})
        sellos.add()->precinto = n;
    Tprecintos d;
    d.pongo(sellos, true);
    EXPECT_TRUE(d.agrego("N1"));
    EXPECT_TRUE(d.modifico(0, "R9"));  // R1 goes, R9 comes
    d.lista->setCurrentItem(d.lista->topLevelItem(1));
    dialogos.respuestas << true;
    d.eliminarClick();                 // R2
    EXPECT_TRUE(d.modifico(2, "N2"));  // N1 was never sent: it just changes
    EXPECT_EQ(d.precintos(), (QStringList{"R9", "R3", "N2"}));
    EXPECT_EQ(vista(d.sellos()), (QStringList{"R9:A", "R3:", "N2:A", "R1:B", "R2:B"}));
    // A removed registered number typed again is the registered seal again.
    EXPECT_TRUE(d.agrego("R2"));
    EXPECT_FALSE(d.agrego("R3"));
    EXPECT_EQ(vista(d.sellos()), (QStringList{"R9:A", "R3:", "N2:A", "R2:", "R1:B"}));

    // Before registration nothing is marked: every seal goes as new.
    Tprecintos n;
    n.pongo(sellos, false);
    EXPECT_TRUE(n.agrego("N1"));
    n.lista->setCurrentItem(n.lista->topLevelItem(0));
    dialogos.respuestas << true;
    n.eliminarClick();
    EXPECT_EQ(vista(n.sellos()), (QStringList{"R2:", "R3:", "N1:"}));
}

TEST_P(LineasMic, TheAllocatedLinesMenuOpensTheCrtAndImageWindowsOnTheEntrysCrt)
{
    const int cod = crt_con_lineas("CRT-7", {2});
    auto w = ventana_con_crt("CRT-7");
    suelto(*w, 1);
    Mic_CRT_t *e = mic->crts.get_item(0);
    w->area_crts->lineas->setCurrentItem(w->area_crts->lineas->topLevelItem(0));

    // The CRT window on the stored CRT; cancelled, the entry stays as it was.
    al_abrir<TFrm_Crt>([](TFrm_Crt *f) {
        EXPECT_FALSE(f->alta);
        EXPECT_EQ(f->numero->text(), QString("CRT-7"));
        f->reject();
    });
    w->area_crts->ModificarCRT1->trigger();
    EXPECT_EQ(e->operacion, QString("A"));
    EXPECT_TRUE(e->imagenes.vacia());

    // The image window of the CRT over every manifest that carries it.
    al_abrir<TfrmCrtImagenes>([cod](TfrmCrtImagenes *f) {
        EXPECT_EQ(f->codCrt, cod);
        EXPECT_EQ(f->txtCrt->text(), QString("CRT-7"));
        f->reject();
    });
    w->area_crts->Imagenes1->trigger();

    // The older window changes the entry at once: an image to report marks it
    // "I", but a pending addition or change keeps its code.
    for (auto [antes, despues] : {std::pair{"A", "A"}, {"M", "M"}, {"", "I"}}) {
        SCOPED_TRACE(antes);
        e->operacion = antes;
        e->imagen = e->imagen_num = 0;
        w->area_crts->lineas->setCurrentItem(w->area_crts->lineas->topLevelItem(0));
        al_abrir<TfrmImgLineasCrt>([e](TfrmImgLineasCrt *f) {
            EXPECT_EQ(f->crt, e);
            f->txtImagen->setText("5");
            f->txtSecuencialDNA->setText("1");
            selecciono_texto(f->cboOperacion, "Alta");
            f->btnActualizar->click();
            f->reject();
        });
        w->area_crts->QuemarTodo1->trigger();
        EXPECT_EQ(e->imagen, 5);
        EXPECT_EQ(e->operacion, QString(despues));
    }
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.ultimo().toStdString();
}

TEST_P(LineasMic, ACrtLineOnlyTheOpenManifestAllocatesKeepsItsNumberAndCannotBeDeleted)
{
    const int cod = crt_con_lineas("CRT-9", {1, 2, 3});
    ejecuto(db, QString("delete from TR600003 where numero=%1 and linea=2").arg(cod));  // lines 1 and 3
    auto w = ventana_con_crt("CRT-9");
    ASSERT_EQ(w->area_crts->lista->topLevelItemCount(), 2);
    suelto(*w, 2);  // line 3, allocated in memory only
    w->area_crts->lineas->setCurrentItem(w->area_crts->lineas->topLevelItem(0));
    QStringList numeros;
    al_abrir<TFrm_Crt>([&numeros](TFrm_Crt *f) {
        QTreeWidget *l = f->generales->lineas->lista;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            numeros << l->topLevelItem(i)->text(0);
        if (l->topLevelItemCount() == 2) {
            l->setCurrentItem(l->topLevelItem(1));
            f->generales->lineas->elimino();
            EXPECT_EQ(l->topLevelItemCount(), 2);
        }
        f->reject();
    });
    w->area_crts->ModificarCRT1->trigger();
    EXPECT_EQ(numeros, (QStringList{"1", "3"}));
    EXPECT_EQ(dialogos.ultimo(), QString("La linea 3 no se puede eliminar porque esta afectada a un manifiesto"));
    EXPECT_DOUBLE_EQ(mic->crts.get_item(0)->lineas.get_item(0)->bultos, 3);
}

// The remainder of a dropped line leaves out this manifest's last save: a
// line removed and dropped again takes all that other manifests leave free.
TEST_P(LineasMic, ALineRemovedAndDroppedAgainTakesWhatOtherManifestsLeave)
{
    const int cod = crt_con_lineas("CRT-8", {10});
    ejecuto(db, QString("insert into TR600009 (codigo, cod_crt, orden, linea, bultos, pesobruto, valor) "
                        "values (77, %1, 0, 1, 4, 8, 40)")
                    .arg(cod));
    // This manifest was saved with 3 of the 10 packages.
    mic->inicializo();
    mic->numero = "M-8";
    Mic_linea_t *guardada = mic->crts.agrego_crt(cod)->lineas.agrego_linea(1);
    guardada->bultos = 3;
    guardada->pesobruto = 6;
    guardada->valor = 30;
    mic->salvo();
    mic->cargo(mic->id());
    TFrm_Manifiestos w(*mic, *crt);
    w.alta = false;
    w.Cargo_form();
    w.area_crts->cargo_empresas("TRANSPORTES SUR");
    selecciono_texto(w.area_crts->crts, "CRT-8");
    ASSERT_EQ(w.area_crts->lineas->topLevelItemCount(), 1);
    dialogos.respuestas = {true};
    w.area_crts->lineas->setCurrentItem(w.area_crts->lineas->topLevelItem(0));
    w.area_crts->elimino_linea();
    ASSERT_TRUE(mic->crts.vacia());
    suelto(w, 1);
    ASSERT_EQ(mic->crts.Count(), 1);
    const Mic_linea_t *l = mic->crts.get_item(0)->lineas.get_item(0);
    EXPECT_DOUBLE_EQ(l->bultos, 6);
    EXPECT_DOUBLE_EQ(l->pesobruto, 12);
    EXPECT_DOUBLE_EQ(l->valor, 60);
    EXPECT_DOUBLE_EQ(l->monto_flete, 60);
}

// Besides a drag, a double click or Enter on a CRT line allocates it; a line
// without balance is refused all the same, saying why, and Enter does not
// accept the window.
TEST_P(LineasMic, ADoubleClickOrEnterOnACrtLineAllocatesItAsADrop)
{
    const int cod = crt_con_lineas("CRT-6", {2, 5});
    ejecuto(db, QString("update TR600003 set saldo=0 where numero=%1 and linea=2").arg(cod));
    const std::pair<const char *, std::function<void(QTreeWidget *, QTreeWidgetItem *)>> formas[] = {
        {"doble clic",
         [](QTreeWidget *l, QTreeWidgetItem *it) {
             // What a mouse sends: a click, then the double click.
             const QPoint p = l->visualItemRect(it).center();
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
         }},
        {"Enter", [](QTreeWidget *l, QTreeWidgetItem *) { QTest::keyClick(l, Qt::Key_Return); }},
    };
    for (const auto &[nombre, accion] : formas) {
        SCOPED_TRACE(nombre);
        auto w = ventana_con_crt("CRT-6");
        w->show();
        QTreeWidget *l = w->area_crts->lista;
        auto *ayuda = w->findChild<QLabel *>("ayuda_afectar");
        ASSERT_NE(ayuda, nullptr);
        EXPECT_TRUE(ayuda->text().contains("arrastrela"));
        l->setCurrentItem(l->topLevelItem(1));
        dialogos.mensajes.clear();
        accion(l, l->topLevelItem(1));
        EXPECT_TRUE(mic->crts.vacia());
        EXPECT_EQ(dialogos.textos(), QStringList{"La linea 2 del CRT CRT-6 no tiene saldo para afectar: sus bultos, "
                                                 "peso y valor ya estan afectados a manifiestos."});
        dialogos.mensajes.clear();
        l->setCurrentItem(l->topLevelItem(0));
        accion(l, l->topLevelItem(0));
        ASSERT_EQ(mic->crts.Count(), 1);
        EXPECT_DOUBLE_EQ(mic->crts.get_item(0)->lineas.get_item(0)->bultos, 2);
        EXPECT_EQ(w->area_crts->lineas->topLevelItemCount(), 1);
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->result(), int(QDialog::Accepted));
    }
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.ultimo().toStdString();
}
