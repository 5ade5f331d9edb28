// The authorized economic operators' windows, opened from the manifest window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/ui/controles.h"
#include "documents/operador_economico_autorizado.h"
#include "documents/operadores_economicos.h"
#include "documents/ui/form_oea.h"
#include "documents/ui/form_operador.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/panel_mic_ruta.h"
#include "support/ventanas_prueba.h"
#include "test_frm_mic_entorno.h"

namespace {

class VentanasOEA : public EntornoMicUi {
protected:
    void SetUp() override
    {
        EntornoMicUi::SetUp();
        // GoogleTest still runs TearDown after a skipped SetUp, but there is then no engine to
        // build the roles on.
        if (!IsSkipped())
            operador_economico_autorizado = new TOperadorEconomicoAutorizadoRol(db_dna(), false);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, because the roles were built on the environment's
        // connection.
        borro_global(operador_economico_autorizado);
        EntornoMicUi::TearDown();
    }
    // Fills the operator dialog and presses "Aceptar".
    static void lleno(TformOperador *f, const QString &pais, const QString &rol, const QString &id)
    {
        selecciono_texto(f->paises, pais);
        selecciono_texto(f->Roles, rol);
        f->idfiscal->setText(id);
        f->OKBtn->click();
    }
};

}  // namespace

EN_AMBOS_MOTORES(VentanasOEA);

TEST_P(VentanasOEA, TheOperatorDialogChecksInOrderAndCopiesCodes)
{
    const QString argentina = paises->doy_nombre(32);
    struct Caso {
        QString pais, rol, id, mensaje;
    } casos[] = {
        {"", "IMPORTADOR", "30-1", "Debe seleccionar Pais"},
        {argentina, "", "30-1", "Debe seleccionar Rol"},
        {argentina, "IMPORTADOR", "  ", "Debe indicar Identificador Fiscal del Operador"},
    };
    // One operator is shared by all the refused dialogs, so its empty fiscal id after each of them
    // shows that a failed check copies nothing into it.
    TOperadorEconomicoAutorizado op;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        dialogos.mensajes.clear();
        // A fresh dialog per case keeps the selections of the previous one from satisfying a
        // check.
        TformOperador f;
        f.Op = &op;
        lleno(&f, c.pais, c.rol, c.id);
        EXPECT_EQ(dialogos.ultimo(), c.mensaje);
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(op.IdFiscal, QString());
    }
    dialogos.mensajes.clear();
    TformOperador f;
    f.Op = &op;
    // The id contains characters that markup would escape, and it must reach the operator exactly
    // as typed.
    lleno(&f, argentina, "TRANSPORTISTA", "30-1 & <2>");
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(op.Pais, 32);
    // The operator keeps the role's code, not the text shown in the combo.
    EXPECT_EQ(op.Rol, QString("TRA"));
    EXPECT_EQ(op.IdFiscal, QString("30-1 & <2>"));

    // Shown again, the dialog selects the operator's country and role by name.
    TformOperador g;
    // The operator has to be set before cargo_form, which fills the controls from it.
    g.Op = &op;
    g.cargo_form();
    EXPECT_EQ(g.paises->currentText(), argentina);
    EXPECT_EQ(g.Roles->currentText(), QString("TRANSPORTISTA"));
    EXPECT_EQ(g.idfiscal->text(), QString("30-1 & <2>"));
}

TEST_P(VentanasOEA, TheManifestButtonEditsTheOperatorsInMemory)
{
    const QString argentina = paises->doy_nombre(32), uruguay = paises->doy_nombre(858);
    mic->inicializo();
    TFrm_Manifiestos w(*mic, *crt);
    // The answers are used in order: the first deletion is refused and the second accepted.
    dialogos.respuestas = {false, true};  // the first deletion is not confirmed
    QStringList filas;
    // The handler is registered before the button is pressed, because the click returns only once
    // the window has closed. The operator dialogs inside follow the same order: al_abrir first,
    // then the trigger.
    al_abrir<TformOEA>([&](TformOEA *f) {
        EXPECT_EQ(f->windowTitle(), QString("Operadores Economicos Autorizados"));
        al_abrir<TformOperador>([&](TformOperador *d) { lleno(d, argentina, "IMPORTADOR", "A1"); });
        f->Nuevo->trigger();
        al_abrir<TformOperador>([&](TformOperador *d) { lleno(d, uruguay, "EXPORTADOR", "B2"); });
        f->Nuevo->trigger();
        // A new operator cancelled leaves the list as it was.
        al_abrir<TformOperador>([](TformOperador *d) { d->reject(); });
        f->Nuevo->trigger();
        EXPECT_EQ(mic->OEA->Count(), 2);
        // The first row modified.
        f->Lista->setCurrentItem(f->Lista->topLevelItem(0));
        al_abrir<TformOperador>([&](TformOperador *d) {
            EXPECT_EQ(d->idfiscal->text(), QString("A1"));
            // Only the fiscal id is changed. The country and role loaded by the dialog must come
            // back unchanged, as the final row shows.
            d->idfiscal->setText("A9");
            d->OKBtn->click();
        });
        f->Modificar->trigger();
        // The second row deleted once the question is answered OK.
        f->Lista->setCurrentItem(f->Lista->topLevelItem(1));
        f->Eliminar->trigger();
        // Two operators remain because the question was answered no.
        EXPECT_EQ(mic->OEA->Count(), 2);
        f->Lista->setCurrentItem(f->Lista->topLevelItem(1));
        f->Eliminar->trigger();
        // The rows are copied while the window is still open and compared after it has closed.
        for (int i = 0; i < f->Lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = f->Lista->topLevelItem(i);
            filas << it->text(0) + "|" + it->text(1) + "|" + it->text(2);
        }
        f->btnCerrar->click();
    });
    // Everything in the handler above runs inside this click.
    w.ruta_viaje->BotonOEA->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Seguro desea eliminar Operador?", "Seguro desea eliminar Operador?"}));
    EXPECT_EQ(filas, QStringList{"IMPORTADOR|" + argentina + "|A9"});
    ASSERT_EQ(mic->OEA->Count(), 1);
    // The list shows the role's name, while the operator in memory holds its code.
    EXPECT_EQ(mic->OEA->Get_Item(0)->Rol, QString("IMP"));
    EXPECT_EQ(mic->OEA->Get_Item(0)->Pais, 32);
    EXPECT_TRUE(mic->OEA->Modificado);
}
