// A CRT keeps every text as typed on both engines; a number typed by hand
// that another workstation stores while the window saves is refused with the
// window's own sentence; the image number takes digits only.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/ui/controles.h"
#include "documents/crt.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/panel_crt_adicionales.h"
#include "documents/ui/panel_crt_flete.h"
#include "documents/ui/panel_crt_generales.h"
#include "documents/ui/panel_crt_lineas.h"
#include "documents/ui/panel_crt_partes.h"
#include "support/base_prueba.h"
#include "test_frm_crt_entorno.h"

namespace {

constexpr int kUruguay = 858, kArgentina = 32;

class CrtTextos : public EntornoCrt {};
EN_AMBOS_MOTORES(CrtTextos);

TEST_P(CrtTextos, EveryTextOfACrtIsStoredAndReadBackAsTyped)
{
    const int emp = empresa_propia("ACME");
    const struct {
        const char *caso, *texto;
    } casos[] = {
        {"latin", "CAJAS DE VINO"},
        {"accents and quotes", "AÑEJO 'RESERVA' ÇÜ"},
        {"CJK", "葡萄酒箱"},
        {"Arabic", "صناديق النبيذ"},
        {"emoji", "VINO \U0001F377 FRAGIL \U0001F4E6"},
        {"rare ideograph", "\U00020BB7 CAJA"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString t = QString::fromUtf8(c.texto);
        crt->inicializo();
        // The counter keeps the numbers distinct even if two texts began alike. left(10) counts
        // UTF-16 units and could split a surrogate pair. In the emoji case the first one takes
        // units 6 and 7, so it stays whole.
        crt->Numero = "T" + QString::number(++n) + t.left(10);
        crt->empresa = emp;
        crt->lugar_emision = t;
        crt->lugar_carga = t;
        crt->factura = t;
        crt_lin_t *l = crt->add();
        l->linea = 1;
        l->bultos = 1;
        l->setDescripcion(t + "\n" + t);
        crt->salvo();
        const int cod = crt->Codigo;
        const QString numero = crt->Numero;
        // Empties the object so that the comparisons below see what cargo read, not what was typed
        // above.
        crt->inicializo();
        ASSERT_TRUE(crt->cargo(cod));
        EXPECT_EQ(crt->Numero, numero);
        EXPECT_EQ(crt->lugar_emision, t);
        EXPECT_EQ(crt->lugar_carga, t);
        EXPECT_EQ(crt->factura, t);
        ASSERT_EQ(crt->Count(), 1);
        // trimmed() removes blanks at the ends only, so the line break between the two copies must
        // survive storage.
        EXPECT_EQ(crt->get_item(0)->descripcion().trimmed(), t + "\n" + t);
        // The number must also work as a search key, not just come back intact.
        EXPECT_EQ(crt->doy_codigo(numero, emp), cod);
    }
}

// The window filled up to its save: company ACME, a line, freight and its shares.
void lleno(TFrm_Crt &f)
{
    Panel_crt_partes *p = f.partes();
    Panel_crt_generales *g = f.generales;
    for (QComboBox *c : {p->pais_embarque, p->pais_destino}) {
        selecciono_texto(c, c == p->pais_embarque ? "URUGUAY" : "ARGENTINA");
        // QComboBox emits activated only when a user picks an entry. A selection made from code
        // has to emit it, or the window would not react to the country.
        emit c->activated(c->currentIndex());
    }
    selecciono_texto(p->remitente, "REMITENTE SA");
    selecciono_texto(p->destinatario, "DESTINATARIO SA");
    selecciono_texto(p->destino, "ROSARIO");
    // The line goes into the global crt directly, so this helper only suits a window built on that
    // object, and the list needs the refresco below to show it.
    crt_lin_t *l = crt->add();
    l->setDescripcion("CAJAS");
    l->tipobulto = "CJ";
    l->bultos = 20;
    g->lineas->refresco();
    g->edtMontoFlete->setText("1000");
    g->edtMontoSeguro->setText("10");
    g->prorrateo_flete->setCurrentIndex(0);
    g->prorrateo_seguro->setCurrentIndex(1);
    Panel_crt_flete *fl = f.flete();
    fl->edtPorCru->setText("10");
    fl->edtporNac->setText("30");
    fl->edtporInt->setText("60");
    // The three percentages add up to 100. The button turns them into amounts of the freight: 10
    // percent of 1000 is 100, and 60 percent is 600.
    fl->SpeedButton4->click();
    f.adicionales->fecha_emision->setText("15/03/2024");
}

TEST_P(CrtTextos, ATypedNumberStoredElsewhereWhileSavingGetsTheWindowsSentence)
{
    const int emp = empresa_propia("ACME", {{kArgentina, 10, "AR@0000"}});
    cliente("REMITENTE SA", kUruguay);
    cliente("DESTINATARIO SA", kArgentina);
    ciudad("ROSARIO", kArgentina);
    auto otra = base->otra_conexion();
    // The other workstation is a second CRT object on its own connection. otra is declared first
    // so that the connection outlives the object using it.
    crt_t otro(otra.get());

    crt->inicializo();
    TFrm_Crt f(*crt);
    f.show();
    lleno(f);
    // Typed after lleno, because choosing the destination there puts the company's next number,
    // AR0011, in this field.
    f.numero->setText("AR0050");
    // The other workstation stores AR0050 once this one's checks passed:
    // at the company's reload of the last check.
    bool guardado_alla = false;
    // Statements from the other connection are ignored, so the hook does not react to the save it
    // starts itself.
    observo_sql([&](const DBConn *c, const QString &sql) {
        if (c != db || guardado_alla || !sql.startsWith("select * from TR600018"))
            return;
        // Raised before the save so that a later reload of the company cannot store the CRT a
        // second time.
        guardado_alla = true;
        otro.Numero = "AR0050";
        otro.empresa = emp;
        crt_lin_t *l = otro.add();
        l->linea = 1;
        l->bultos = 1;
        l->setDescripcion("OTRA");
        EXPECT_NO_THROW(otro.salvo());
    });
    dialogos.mensajes.clear();
    f.ok->click();
    // The hook refers to local variables of this test, so it is removed as soon as the click is
    // over.
    observo_sql({});
    // If the hook had not fired there would have been no clash, and the checks below would prove
    // nothing.
    ASSERT_TRUE(guardado_alla);
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(dialogos.textos(), QStringList{"Numero de CRT ya existe para esa empresa"});
    EXPECT_EQ(f.focusWidget(), f.numero);
    EXPECT_EQ(valor(db, "select count(*) from TR600004 where numero='AR0050'"), "1");
    // The only header is the other workstation's: the refused save left no row of its own.
    EXPECT_EQ(valor(db, "select count(*) from TR600004"), "1");
}

TEST_P(CrtTextos, TheImageNumberTakesDigitsOnlyAndRefusesWhatIsNoNumber)
{
    empresa_propia("ACME", {{kArgentina, 10, "AR@0000"}});
    cliente("REMITENTE SA", kUruguay);
    cliente("DESTINATARIO SA", kArgentina);
    ciudad("ROSARIO", kArgentina);
    crt->inicializo();
    TFrm_Crt f(*crt);
    f.show();
    lleno(f);
    QLineEdit *imagen = f.generales->imagen;
    imagen->clear();
    // Keystrokes pass through the field's input filter, which drops the letters.
    QTest::keyClicks(imagen, "1a2b");
    EXPECT_EQ(imagen->text(), "12");
    // setText skips that filter, so the value reaches the check made on OK. It is all digits but
    // too large for a 32-bit integer, whose limit is 2147483647.
    imagen->setText("99999999999");  // pasted past the keyboard
    dialogos.mensajes.clear();
    f.ok->click();
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(dialogos.ultimo(), "La imagen no es un numero valido");
    EXPECT_EQ(valor(db, "select count(*) from TR600004"), "0");
    // The same window must accept a valid number after the refusal.
    imagen->setText("12");
    dialogos.mensajes.clear();
    f.ok->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(valor(db, "select imagen from TR600004"), "12");
}

}  // namespace
