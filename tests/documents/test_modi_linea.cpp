// "Modificacion de Linea" on an allocated CRT line: whole packages, the
// proration from packages to weight and value, the CRT line's package kind,
// the container associations following the packages, and closing with changes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "core/ui/controles.h"
#include "core/vlx_query.h"
#include "documents/asos_linea_conten.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/modi_linea.h"
#include "documents/ui/panel_mic_crts.h"
#include "mic_prueba.h"
#include "test_frm_mic_entorno.h"

namespace {

class ModiLinea : public EntornoMicUi {
protected:
    // Allocates line 1 of a new CRT of `bultos` packages of `peso` kg and
    // `valor` whole, in a new manifest; the allocation.
    Mic_linea_t *afecto(const QString &numero, double bultos, double peso, double valor)
    {
        const int cod = crt_con_lineas(numero, {bultos});
        ejecuto(db, QString("update TR600003 set pesobruto=%1, valor=%2, tipobulto='BX' where numero=%3")
                        .arg(peso, 0, 'f', 3)
                        .arg(valor, 0, 'f', 2)
                        .arg(cod));
        mic->inicializo();
        w = std::make_unique<TFrm_Manifiestos>(*mic, *crt);
        w->area_crts->cargo_empresas("TRANSPORTES SUR");
        selecciono_texto(w->area_crts->crts, numero);
        w->area_crts->lista->setCurrentItem(w->area_crts->lista->topLevelItem(0));
        w->area_crts->asigno_linea();
        cod_crt = cod;
        return mic->crts.get_item(0)->lineas.get_item(0);
    }
    std::unique_ptr<Tmodi_linea> dialogo(Mic_linea_t *l)
    {
        auto d = std::make_unique<Tmodi_linea>();
        d->lin_Mic = l;
        d->manifiesto = mic;
        // The CRT as the manifest window hands it: loaded with its lines.
        crt_dialogo = std::make_unique<crt_t>(db);
        EXPECT_TRUE(crt_dialogo->cargo(cod_crt));
        d->cargo_form(crt_dialogo.get());
        return d;
    }
    static void tecleo(QLineEdit *e, const QString &texto)
    {
        e->setText(texto);
        emit e->textEdited(texto);
    }
    std::unique_ptr<TFrm_Manifiestos> w;
    std::unique_ptr<crt_t> crt_dialogo;
    int cod_crt = 0;
};

}  // namespace

EN_AMBOS_MOTORES(ModiLinea);

// Weight and value follow the packages in proportion, rounded as shown; the
// whole line gets its own figures back; a weight the user typed stays, and
// typing a weight or a value never changes the packages.
TEST_P(ModiLinea, ProrationRunsFromPackagesToWeightAndValueAndKeepsWhatWasTyped)
{
    Mic_linea_t *l = afecto("CRT-P", 7, 5146.04, 1000.01);
    auto d = dialogo(l);
    EXPECT_EQ(d->bultos->text(), QString("7"));
    EXPECT_EQ(d->peso->text(), QString("5146,040"));
    d->prorrateo->setChecked(true);
    tecleo(d->bultos, "3");
    EXPECT_EQ(d->peso->text(), QString("2205,446"));
    EXPECT_EQ(d->valor->text(), QString("428,58"));
    tecleo(d->bultos, "7");
    EXPECT_EQ(d->peso->text(), QString("5146,040"));
    EXPECT_EQ(d->valor->text(), QString("1000,01"));
    tecleo(d->peso, "2200,5");
    EXPECT_EQ(d->bultos->text(), QString("7"));
    tecleo(d->bultos, "2");
    EXPECT_EQ(d->peso->text(), QString("2200,5"));
    EXPECT_EQ(d->valor->text(), QString("285,72"));
    d->okClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(l->bultos, 2);
    EXPECT_DOUBLE_EQ(l->pesobruto, 2200.5);
    EXPECT_DOUBLE_EQ(l->valor, 285.72);
}

// Packages are whole and an ambiguous number is never taken: each refused
// naming the field, the allocation as it was.
TEST_P(ModiLinea, FractionalPackagesAndAmbiguousNumbersAreRefusedNamingTheField)
{
    Mic_linea_t *l = afecto("CRT-F", 500, 1000, 5000);
    const struct {
        const char *campo, *texto, *nombre;
    } casos[] = {{"bultos", "2,5", "\"Bultos\""},
                 {"bultos", "1.200", "\"Bultos\""},
                 {"peso", "41.600", "\"Peso Bruto\""},
                 {"valor", "45.000", "\"Valor\""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        auto d = dialogo(l);
        QLineEdit *e = d->findChild<QLineEdit *>(c.campo);
        ASSERT_NE(e, nullptr);
        tecleo(e, c.texto);
        dialogos.mensajes.clear();
        d->okClick();
        EXPECT_TRUE(dialogos.ultimo().contains(c.nombre)) << dialogos.ultimo().toStdString();
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(l->bultos, 500);
        EXPECT_EQ(l->pesobruto, 1000);
    }
}

// The package kind is the CRT line's, shown and not chosen: an allocation that
// held another one takes the line's, which is what the message sends. A
// single container that held the whole allocation follows its packages; with
// two, the user is told and a send refuses them naming the CRT and the line.
TEST_P(ModiLinea, TheAllocationTakesTheLinesKindAndItsContainersFollowItsPackages)
{
    Mic_linea_t *l = afecto("CRT-K", 500, 1000, 5000);
    l->tipoBulto = "CT";
    l->Asoc_Cont.agregar_aso("CSQU-305438-3", 500);
    l->Asoc_Cont.get_item(0)->numerado = true;
    {
        auto d = dialogo(l);
        EXPECT_EQ(d->cod_bulto->currentText(), QString("BX"));
        EXPECT_FALSE(d->cod_bulto->isEnabled());
        EXPECT_FALSE(d->tipo_bulto->isEnabled());
        tecleo(d->bultos, "480");
        d->okClick();
    }
    EXPECT_EQ(l->tipoBulto, QString("BX"));
    EXPECT_EQ(l->Asoc_Cont.get_item(0)->bultos, 480);
    EXPECT_EQ(l->Asoc_Cont.get_item(0)->operacion, QString("M"));

    l->Asoc_Cont.agregar_aso("TGHU-000000-1", 100);
    dialogos.mensajes.clear();
    auto d = dialogo(l);
    tecleo(d->bultos, "450");
    d->okClick();
    EXPECT_EQ(l->bultos, 450);
    EXPECT_EQ(l->Asoc_Cont.get_item(0)->bultos, 480);  // several: left to the user, who is told
    EXPECT_TRUE(dialogos.ultimo().contains("Contenedores")) << dialogos.ultimo().toStdString();
}

// Escape with typed work asks as every record window does: "Cancelar" keeps
// the dialog and what was typed, "No guardar" closes it and the allocation
// keeps what it had.
TEST_P(ModiLinea, EscapeWithChangesAsksBeforeDroppingThem)
{
    Mic_linea_t *l = afecto("CRT-E", 5, 10, 50);
    for (const RespuestaCambios r : {RespuestaCambios::Volver, RespuestaCambios::Descartar}) {
        auto d = dialogo(l);
        d->show();
        d->bultos->selectAll();
        QTest::keyClicks(d->bultos, "3");
        dialogos.mensajes.clear();
        dialogos.respuestas_cambios = {r};
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("¿Desea guardar los cambios?")});
        EXPECT_EQ(d->isVisible(), r == RespuestaCambios::Volver);
        EXPECT_EQ(d->bultos->text(), QString("3"));
        EXPECT_EQ(l->bultos, 5);
    }
}
