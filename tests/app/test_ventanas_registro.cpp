// Every record window of the program, opened on a started program: typing in
// it and pressing Escape asks "¿Desea guardar los cambios?" before anything
// typed is lost.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "app/modulo/frm_config.h"
#include "arranque_prueba.h"
#include "core/ui/frm_proxy.h"
#include "documents/consolidado.h"
#include "documents/crt.h"
#include "documents/ui/form_operador.h"
#include "documents/ui/frm_consolidado.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/frm_crt_imagenes.h"
#include "documents/ui/frm_desc_adicional.h"
#include "documents/ui/frm_dua_cons.h"
#include "documents/ui/frm_numera_manual.h"
#include "documents/ui/frm_pais_paso.h"
#include "documents/ui/frm_precinto.h"
#include "documents/ui/frm_precinto_cons.h"
#include "documents/ui/frmasocont.h"
#include "documents/ui/lin_crt.h"
#include "documents/ui/nuevo_cont.h"
#include "masterdata/ui/frm_aduana.h"
#include "masterdata/ui/frm_bulto.h"
#include "masterdata/ui/frm_bulto_tipo.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_ciudad_distancias.h"
#include "masterdata/ui/frm_cliente.h"
#include "masterdata/ui/frm_documentos_personales.h"
#include "masterdata/ui/frm_empresa.h"
#include "masterdata/ui/frm_numeracion.h"
#include "masterdata/ui/frm_propietario.h"
#include "masterdata/ui/frm_representante.h"
#include "masterdata/ui/frm_semi.h"
#include "masterdata/ui/frm_semi_alta.h"
#include "messaging/ui/frm_cuenta_correo.h"

namespace {

// Types into the first field the user can type in, or picks in a list.
bool tecleo_algo(QWidget *w)
{
    // Visibility is part of the test, so the window must be shown before this is called; otherwise
    // every field is skipped and the result is false. Fields with an input mask are passed over
    // because a mask may not accept a "7" at the cursor. The line edits inside spin boxes and
    // combo boxes are skipped too, being parts of another control.
    for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->inputMask().isEmpty() &&
            !qobject_cast<QWidget *>(e->parent())->inherits("QAbstractSpinBox") &&
            !qobject_cast<QWidget *>(e->parent())->inherits("QComboBox")) {
            e->setFocus();
            // Simulated keystrokes make the field emit textEdited as real typing does; setText
            // would not.
            QTest::keyClicks(e, "7");
            return true;
        }
    }
    for (QPlainTextEdit *t : w->findChildren<QPlainTextEdit *>()) {
        if (t->isVisible() && t->isEnabled() && !t->isReadOnly()) {
            QTest::keyClicks(t, "7");
            return true;
        }
    }
    // A window of lists only: the user picks with the arrow key.
    for (QComboBox *c : w->findChildren<QComboBox *>()) {
        // With fewer than two entries the arrow key has nothing to move to, so the window would
        // stay unchanged.
        if (c->isVisible() && c->isEnabled() && c->count() > 1) {
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Down);
            return true;
        }
    }
    // Nothing could be edited; the caller asserts on this, so such a window fails the test instead
    // of passing untried.
    return false;
}

using Creo = std::function<TVentanaRegistro *()>;

// Gives a factory, not a window: W is built when the loop calls it, so one window exists at a
// time. W needs a default constructor and must derive from TVentanaRegistro for the pointer to
// convert.
template <typename W>
Creo de()
{
    return [] { return new W; };
}

}  // namespace

TEST_F(ProgramaArrancado, EveryRecordWindowAsksBeforeLosingTypedWork)
{
    // Declared ahead of the table because two of its factories capture them by reference; they
    // outlive every window built in the loop.
    Consolidado_t consolidado(dbMic);
    TDuaConsolidado dua;
    const struct {
        const char *nombre;
        Creo creo;
    } ventanas[] = {
        {"cliente", de<Tfrmcliente>()},
        {"empresa", de<TfrmEmpresas>()},
        {"numeracion", de<Tfrm_numeraciones>()},
        {"propietario", de<Tprop>()},
        {"representante", de<TfrmRepresentante>()},
        {"camion", de<Tfrmcamion>()},
        {"semi", de<TfrmSemi>()},
        {"alta de semi", de<TfrmAltaSemis>()},
        {"chofer", de<TfrmChofer>()},
        {"ciudad", de<Tform_ciudades>()},
        {"distancias", de<TFrm_Distancias>()},
        {"aduana", de<Tfrm_Zezezis>()},
        {"bulto", de<TfrmBulto>()},
        {"tipo de bulto", de<TfrmTipoDeBulto>()},
        {"documentos personales", de<TFrm_DocumentosPersonales>()},
        {"crt", [] { return new TFrm_Crt(*crt); }},
        {"linea de crt", de<Tlin_crt>()},
        {"descripcion adicional", de<TfrmDescAdicional>()},
        {"operador", de<TformOperador>()},
        {"consolidado", [&] { return new TfrmConsolidado(consolidado); }},
        {"imagenes", de<TfrmCrtImagenes>()},
        {"dua", [&] { return new TfrmDuaCons(dua); }},
        {"precinto de consolidado", de<TFrmPrecintoCons>()},
        {"precinto", de<Tfrmprecinto>()},
        {"contenedor", de<Tnuevo_cont>()},
        {"pais de paso", de<Tfrm_pais_paso>()},
        {"numeracion manual", de<TFrm_numera_manual>()},
        {"asociacion", de<Tfrmasocont>()},
        {"cuenta de correo", [] { return new Tcuenta(Tcuenta::Panel::Cuenta, true); }},
        {"configuracion", de<TfrmConfig>()},
        {"proxy", de<TfrmProxy>()},
    };
    for (const auto &v : ventanas) {
        SCOPED_TRACE(v.nombre);
        // Owns the window, so it is destroyed at the end of its turn, also when an ASSERT below
        // leaves the test early.
        std::unique_ptr<TVentanaRegistro> w(v.creo());
        w->show();
        ASSERT_NE(w->boton_aceptar(), nullptr);
        ASSERT_TRUE(tecleo_algo(w.get()));
        // Drops whatever was recorded while the window opened and was typed into, so the
        // comparison below sees only what Escape caused.
        dlg->mensajes.clear();
        // The reply is set before the key press because the question is asked and answered inside
        // keyClick.
        dlg->respuestas_cambios = {RespuestaCambios::Volver};
        QTest::keyClick(w.get(), Qt::Key_Escape);
        // Comparing the whole list demands exactly one message: no question, a repeated one or an
        // extra warning all fail.
        EXPECT_EQ(dlg->textos(), QStringList{QStringLiteral("¿Desea guardar los cambios?")});
        EXPECT_TRUE(w->isVisible());
        // Answering Volver left the window open, so a second Escape with Descartar must now close
        // it.
        dlg->respuestas_cambios = {RespuestaCambios::Descartar};
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
}
