// The CRT window driven as a user would: a new CRT filled through its checks,
// saved with its company's numbering and reopened; the automatic number; the
// lines that manifests carry.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "core/empresa_def.h"
#include "core/ui/controles.h"
#include "documents/crt.h"
#include "documents/ui/desglose_flete.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/lin_crt.h"
#include "documents/ui/panel_crt_adicionales.h"
#include "documents/ui/panel_crt_flete.h"
#include "documents/ui/panel_crt_generales.h"
#include "documents/ui/panel_crt_lineas.h"
#include "documents/ui/panel_crt_partes.h"
#include "support/base_prueba.h"
#include "support/ventanas_prueba.h"
#include "test_frm_crt_entorno.h"

namespace {

constexpr int kUruguay = 858, kArgentina = 32;

void elijo_pais(QComboBox *c, const QString &nombre)
{
    selecciono_texto(c, nombre);
    emit c->activated(c->currentIndex());
}

class FrmCrt : public EntornoCrt {};
EN_AMBOS_MOTORES(FrmCrt);

// Every check of "Aceptar" is reached in order with its message, the
// "Datos Generales" tab brought forward and its control focused; then the CRT
// is saved with the company's next number, and comes back through Cargo_Form.
TEST_P(FrmCrt, NewCrtWalksEveryCheckInOrderThenSavesAndReopens)
{
    const int emp = empresa_propia("ACME", {{0, 5, "A@0000"}, {kArgentina, 10, "AR@0000"}});
    const int rem = cliente("REMITENTE SA", kUruguay);
    const int des = cliente("DESTINATARIO SA", kArgentina);
    const int ciu = ciudad("ROSARIO", kArgentina);
    crt_guardado("AR0099", emp);  // a number the company already used
    std::vector<int> rearmados;
    instalo_rearmo_impresion_crt([&](const crt_t &c) { rearmados.push_back(c.Codigo); });

    crt->inicializo();
    TFrm_Crt f(*crt);
    f.show();
    Panel_crt_partes *p = f.partes();
    Panel_crt_generales *g = f.generales;
    EXPECT_EQ(f.empresa->currentText(), "ACME");
    EXPECT_EQ(f.numero->text(), "A0006");  // the country-0 entry

    auto acepto_con = [&](const QString &mensaje, QWidget *foco) {
        f.paginas->setCurrentIndex(1);
        dialogos.mensajes.clear();
        f.ok->click();
        EXPECT_EQ(dialogos.ultimo(), mensaje);
        EXPECT_EQ(f.paginas->currentIndex(), 0) << mensaje.toStdString();
        if (foco) {
            EXPECT_EQ(f.focusWidget(), foco) << mensaje.toStdString();
        }
        EXPECT_EQ(f.result(), 0);
    };

    f.numero->setText("  ");
    acepto_con("CRT debe tener Numero", f.numero);
    f.numero->setText("X");
    f.empresa->setCurrentIndex(-1);
    acepto_con("Debe Declararse Empresa", f.empresa);
    selecciono_texto(f.empresa, "ACME");
    f.numero->setText(" AR0099 ");  // blanks do not slip past the check
    acepto_con("Numero de CRT ya existe para esa empresa", f.numero);
    elijo_pais(p->pais_embarque, "URUGUAY");
    elijo_pais(p->pais_destino, "ARGENTINA");
    EXPECT_EQ(f.numero->text(), "AR0011");  // the destination's own entry
    acepto_con("CRT debe tener Remitente", p->remitente);
    selecciono_texto(p->remitente, "REMITENTE SA");
    acepto_con("CRT debe tener Destinatario", p->destinatario);
    selecciono_texto(p->destinatario, "DESTINATARIO SA");
    acepto_con("CRT debe tener Ciudad de Destino", p->destino);
    selecciono_texto(p->destino, "ROSARIO");
    g->edtMontoFlete->setText("12abc");  // never read as 12, nor as 0
    acepto_con("El monto flete no es un numero valido", g->edtMontoFlete);
    g->edtMontoFlete->setText("");
    acepto_con("CRT debe tener al menos una linea", nullptr);
    // The empty list says how to add a line; Insert opens the line dialog
    // (cancelled here: nothing is added).
    QTreeWidget *lista = g->lineas->lista;
    auto *aviso = lista->viewport()->findChild<QLabel *>("aviso_lista_vacia");
    ASSERT_NE(aviso, nullptr);
    EXPECT_FALSE(aviso->isHidden());
    bool abierta = false;
    al_abrir<Tlin_crt>([&](Tlin_crt *d) {
        abierta = true;
        d->reject();
    });
    QTest::keyClick(lista, Qt::Key_Insert);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(crt->Count(), 0);
    // "Modificar" and "Eliminar" under the empty list say why they do nothing.
    for (const auto &[boton, texto] :
         {std::pair{"btnmnuModificar", "No hay ninguna fila que modificar: la lista esta vacia."},
          std::pair{"btnmnuEliminar", "No hay ninguna fila que eliminar: la lista esta vacia."}}) {
        auto *b = g->lineas->findChild<QToolButton *>(boton);
        ASSERT_NE(b, nullptr) << boton;
        dialogos.mensajes.clear();
        b->click();
        EXPECT_EQ(dialogos.textos(), QStringList{texto});
    }
    dialogos.mensajes.clear();
    crt_lin_t *l = crt->add();
    l->setDescripcion("CAJAS DE VINO");
    l->tipobulto = "CJ";
    g->lineas->refresco();
    EXPECT_TRUE(aviso->isHidden());
    acepto_con("Existen Lineas del Crt con Bultos 0", nullptr);
    l->bultos = 20;
    g->edtMontoFlete->setText("0");
    acepto_con("El valor en monto flete no es valido", g->edtMontoFlete);
    g->edtMontoFlete->setText("1000");
    g->edtMontoSeguro->setText(" 12.5");
    g->prorrateo_flete->setCurrentIndex(-1);
    acepto_con("Debe indicar el metodo de Prorrateo de Flete", g->prorrateo_flete);
    g->prorrateo_flete->setCurrentIndex(0);
    g->prorrateo_seguro->setCurrentIndex(-1);
    acepto_con("Debe indicar el metodo de Prorrateo de Seguro", g->prorrateo_seguro);
    g->prorrateo_seguro->setCurrentIndex(1);

    Panel_crt_flete *fl = f.flete();
    fl->edtPorCru->setText("10");
    fl->edtporNac->setText("30");
    fl->edtporInt->setText("60");
    fl->SpeedButton4->click();
    fl->chkOrigenLim->setChecked(true);
    fl->chkDestinoCru->setChecked(true);
    // A flete amount that is no number stops the OK on the page of the flete.
    const QString val_int = fl->edtValInt->text();
    fl->edtValInt->setText("1e400");
    f.paginas->setCurrentIndex(0);
    dialogos.mensajes.clear();
    f.ok->click();
    EXPECT_EQ(dialogos.ultimo(), "El valor internacional no es un numero valido");
    EXPECT_EQ(f.paginas->currentIndex(), 1);
    EXPECT_EQ(f.focusWidget(), fl->edtValInt);
    EXPECT_EQ(f.result(), 0);
    fl->edtValInt->setText(val_int);
    f.adicionales->fecha_emision->setText("15/03/2024");
    EXPECT_TRUE(f.cambio_datos);

    dialogos.mensajes.clear();
    f.ok->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << dialogos.textos().join("|").toStdString();
    const int cod = crt->Codigo;
    ASSERT_GT(cod, 0);
    EXPECT_EQ(rearmados, std::vector<int>{cod});  // a new CRT is rebuilt without asking
    EXPECT_EQ(empresa_def, "ACME");
    EXPECT_EQ(valor(db, "select crt from TR600018 where codigo=" + QString::number(emp) + " and pais=32"), "11");
    EXPECT_EQ(valor(db, "select numero from TR600004 where codigo=" + QString::number(cod)), "AR0011");
    EXPECT_EQ(valor(db, "select fecha_creado from TR600004 where codigo=" + QString::number(cod)), "20240315");

    // Reopened for change: the manifests that carry it are named.
    en_manifiesto(7, cod);
    ASSERT_TRUE(crt->cargo(cod));
    TFrm_Crt r(*crt);
    r.alta = false;
    dialogos.mensajes.clear();
    r.Cargo_Form(true);
    EXPECT_EQ(dialogos.textos(), QStringList{"Crt afectado en los Mic: \rM7."});
    Panel_crt_partes *q = r.partes();
    EXPECT_EQ(r.numero->text(), "AR0011");
    EXPECT_EQ(q->remitente->currentText(), "REMITENTE SA");
    EXPECT_EQ(q->destinatario->currentText(), "DESTINATARIO SA");
    EXPECT_EQ(q->cod_destino(), ciu);
    EXPECT_EQ(r.generales->edtMontoFlete->text().trimmed(), "1000,00");
    EXPECT_EQ(r.generales->edtMontoSeguro->text().trimmed(), "12,50");
    EXPECT_EQ(r.flete()->edtValCru->text().trimmed(), "100,00");
    EXPECT_EQ(r.flete()->edtValInt->text().trimmed(), "600,00");
    EXPECT_TRUE(r.flete()->chkOrigenLim->isChecked());
    EXPECT_EQ(r.adicionales->fecha_emision->text(), "15/03/2024");
    EXPECT_EQ(r.generales->lineas->lista->topLevelItemCount(), 1);
    EXPECT_FALSE(r.cambio_datos);
    EXPECT_EQ(crt->remitente, rem);
    EXPECT_EQ(crt->destinatario, des);

    // The line a manifest carries cannot be deleted, by the Delete key either.
    r.generales->lineas->lista->setCurrentItem(r.generales->lineas->lista->topLevelItem(0));
    dialogos.mensajes.clear();
    QTest::keyClick(r.generales->lineas->lista, Qt::Key_Delete);
    EXPECT_EQ(crt->Count(), 1);
    EXPECT_EQ(dialogos.ultimo(), "La linea 1 no se puede eliminar porque esta afectada a un manifiesto");
    instalo_rearmo_impresion_crt({});
}

// The automatic number: the destination's own entry once the destination is
// left, none with a foreign embarkation country, and a company without
// numbering clears a proposed number while leaving the destination does not.
TEST_P(FrmCrt, AutomaticNumberFollowsCompanyAndDestination)
{
    empresa_propia("ACME", {{0, 5, "A@0000"}, {kArgentina, 10, "AR@0000"}});
    empresa_propia("SIN NUMERO");
    crt->inicializo();
    TFrm_Crt f(*crt);
    Panel_crt_partes *p = f.partes();
    EXPECT_EQ(f.numero->text(), "A0006");
    EXPECT_EQ(crt->numero_automatico, 6);
    elijo_pais(p->pais_destino, "ARGENTINA");
    EXPECT_EQ(f.numero->text(), "AR0011");
    EXPECT_EQ(crt->numero_automatico, 11);

    selecciono_texto(f.empresa, "SIN NUMERO");
    EXPECT_EQ(f.numero->text(), "");
    f.numero->setText("MANUAL1");
    elijo_pais(p->pais_destino, "BRASIL");
    EXPECT_EQ(f.numero->text(), "MANUAL1");

    selecciono_texto(f.empresa, "ACME");
    elijo_pais(p->pais_embarque, "ARGENTINA");
    f.numero->setText("MANUAL2");
    elijo_pais(p->pais_destino, "ARGENTINA");
    EXPECT_EQ(f.numero->text(), "MANUAL2");
}

// A complete stored CRT, and the window opened on it for change.
class FrmCrtGuardado : public EntornoCrt {
protected:
    int guardado()
    {
        const int emp = empresa_propia("ACME");
        const int cod = crt_guardado("C-1", emp, cliente("REMITENTE SA", kUruguay));
        EXPECT_TRUE(crt->cargo(cod));
        crt->destinatario = cliente("DESTINATARIO SA", kArgentina);
        crt->destino = ciudad("ROSARIO", kArgentina);
        crt->PaisOrigen = kUruguay;
        crt->PaisDestino = kArgentina;
        crt->Monto_Flete = 100;
        crt->Prorrateo_Flete = ProrrateoPeso;
        crt->Prorrateo_Seguro = ProrrateoBultos;
        crt->salvo();
        return cod;
    }
    static std::unique_ptr<TFrm_Crt> abierto(int cod)
    {
        EXPECT_TRUE(crt->cargo(cod));
        auto f = std::make_unique<TFrm_Crt>(*crt);
        f->alta = false;
        f->Cargo_Form(false);
        f->show();
        return f;
    }
};
EN_AMBOS_MOTORES(FrmCrtGuardado);

// A date that is not one is refused on its tab with its field focused, not
// stored as "no date"; an empty date passes.
TEST_P(FrmCrtGuardado, AnImpossibleDateIsRefusedNotDropped)
{
    auto f = abierto(guardado());
    const struct {
        QLineEdit *campo;
        QString mensaje;
    } casos[] = {{f->adicionales->fecha_emision, "Fecha de Emision Incorrecta"},
                 {f->adicionales->fecha_carga, "Fecha de Carga Incorrecta"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        c.campo->setText("31/02/2026");
        f->paginas->setCurrentIndex(0);
        dialogos.mensajes.clear();
        f->ok->click();
        EXPECT_EQ(dialogos.ultimo(), c.mensaje);
        EXPECT_EQ(f->paginas->currentIndex(), 1);
        EXPECT_EQ(f->focusWidget(), c.campo);
        EXPECT_NE(f->result(), QDialog::Accepted);
        c.campo->clear();
    }
    f->adicionales->fecha_carga->setText("28/02/2026");
    f->ok->click();
    ASSERT_EQ(f->result(), QDialog::Accepted) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(valor(db, "select fechacarga from TR600004 where codigo=" + QString::number(crt->Codigo)), "20260228");
}

// Closing with something typed asks whether to save it; untouched, the
// window just closes. Escape in an open list closes only the list.
TEST_P(FrmCrtGuardado, ClosingWithChangesAsksWhetherToSaveThem)
{
    struct Caso {
        const char *nombre;
        QString tecleo;
        QList<RespuestaCambios> respuestas;
        bool abierta;
        QString numero;
    };
    const QList<Caso> casos = {
        {"sin cambios", "", {}, false, "C-1"},
        {"volver", "X", {RespuestaCambios::Volver}, true, "C-1"},
        {"descartar", "Y", {RespuestaCambios::Descartar}, false, "C-1"},
        {"guardar", "Z", {RespuestaCambios::Guardar}, false, "C-1Z"},
    };
    const int cod = guardado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto f = abierto(cod);
        EXPECT_FALSE(f->con_cambios());
        f->numero->end(false);
        QTest::keyClicks(f->numero, c.tecleo);
        dialogos.mensajes.clear();
        dialogos.respuestas_cambios = c.respuestas;
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_EQ(dialogos.textos(),
                  c.tecleo.isEmpty() ? QStringList{} : QStringList{QStringLiteral("¿Desea guardar los cambios?")});
        EXPECT_EQ(f->isVisible(), c.abierta);
        EXPECT_EQ(valor(db, "select numero from TR600004"), c.numero);
    }

    auto f = abierto(cod);
    f->empresa->showPopup();
    ASSERT_TRUE(f->empresa->view()->isVisible());
    dialogos.mensajes.clear();
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->empresa->view()->isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(dialogos.textos().isEmpty());
}

// Renumbering after a deletion: carried lines keep their numbers.
TEST(RenumeroLineas, CarriedLinesKeepTheirNumbersAndFreeOnesFillAround)
{
    const struct {
        QList<int> actuales;
        QSet<int> en_mics;
        QList<int> esperado;
    } casos[] = {
        {{1, 3, 4}, {}, {1, 2, 3}}, {{1, 3, 4}, {1, 3}, {1, 3, 4}}, {{1, 3, 4, 0}, {1, 4}, {1, 2, 4, 5}},
        {{2, 3}, {3}, {1, 3}},      {{1, 2, 4}, {2}, {1, 2, 3}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(renumero_lineas(c.actuales, c.en_mics), c.esperado);
}

}  // namespace
