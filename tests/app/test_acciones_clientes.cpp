// The main window's client, own customs office and representative actions,
// run through their registered handlers with the windows answered as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "app/programa/acciones.h"
#include "core/referencias.h"
#include "core/ui/frmpedir.h"
#include "documents/referencias_documentos.h"
#include "masterdata/aduanas.h"
#include "masterdata/clientes.h"
#include "masterdata/paises.h"
#include "masterdata/representante.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/ui/frm_aduana.h"
#include "masterdata/ui/frm_aduana_sel.h"
#include "masterdata/ui/frm_cliente.h"
#include "masterdata/ui/frm_representante.h"
#include "masterdata/ui/frm_representante_sel.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/ventanas_prueba.h"

namespace {

// Runs the action; a window of type W that opens meanwhile is closed and counted.
template <typename W>
int abiertas_durante(const char *accion)
{
    // The handler blocks while a modal window is open, so a timer running inside that window's
    // event loop has to close it. The result is 0 when no window of type W appeared, which lets a
    // test prove that an action did nothing.
    int n = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&n] {
        // The cast gives null when no modal window is active or when it is of another type, and
        // such a window is left alone.
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget())) {
            ++n;
            w->reject();
        }
    });
    t.start(5);
    manejador_accion(accion)();
    t.stop();
    return n;
}

// The text must be in the list: findText gives -1 for a missing one, and the button would then be
// pressed with nothing chosen.
void elijo(Tfrmpedir *p, const QString &texto)
{
    p->combo->setCurrentIndex(p->combo->findText(texto));
    p->btnAceptar->click();
}

// Works with two databases: the authority's tables (countries, document types, offices) are
// created in db_dna(), while clients, own offices and representatives are stored in db. The global
// objects the handlers use are replaced by ones on these connections for the length of a test.
class AccionesClientes : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        DBConn *dna = db_dna();
        creo_paises(dna, {"858, 'URUGUAY', 1, 'UY', 1"});
        creo_tipos_documento(dna, {"2, 858, 'RUT', 'R.U.T.'"});
        ejecuto(dna,
                "create table DUA00002 (Codigo integer, Codigo_DNA varchar(10), Nombre varchar(100), Pais integer)");
        // This office shares its name with an own office that a later test creates, to see which
        // of the two a choice by name finds.
        ejecuto(dna, "insert into DUA00002 values (11, '011', 'MONTEVIDEO', 858)");
        ejecuto(db,
                "create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), hasta varchar(8), "
                "pais integer, codigo_dna varchar(50))");
        // The globals are kept before they are overwritten. The order must match the tie in
        // TearDown and the tuple's type.
        previos = {paises, Tipo_Doc_Personal, tipo_doc_DGI, clientes, aduanas, representante};
        paises = new TPaises(dna);
        Tipo_Doc_Personal = new Tipo_Doc_Personal_t(dna);
        tipo_doc_DGI = new TTipo_doc_DGI(dna);
        clientes = new clientes_t(db, db);
        // Takes both connections, since the authority's offices and the own ones are in different
        // databases.
        aduanas = new aduanas_t(dna, db);
        representante = new representante_t(db);
    }
    void TearDown() override
    {
        // The objects go in reverse order of their creation, and the earlier pointers are put back
        // only after that.
        delete representante;
        delete aduanas;
        delete clientes;
        delete tipo_doc_DGI;
        delete Tipo_Doc_Personal;
        delete paises;
        std::tie(paises, Tipo_Doc_Personal, tipo_doc_DGI, clientes, aduanas, representante) = previos;
    }
    int cliente(const QString &nombre)
    {
        clientes->inicializo();
        clientes->Nombre = nombre;
        clientes->Direccion = "D";
        clientes->ciudad = "C";
        clientes->Pais = 858;
        clientes->salvo(true);
        // The code is read before the object is cleared; clearing it means the test doesn't start
        // with this client loaded by accident.
        const int cod = clientes->Codigo;
        clientes->inicializo();
        return cod;
    }
    std::tuple<TPaises *, Tipo_Doc_Personal_t *, TTipo_doc_DGI *, clientes_t *, aduanas_t *, representante_t *> previos;
};

EN_AMBOS_MOTORES(AccionesClientes);

// The handlers are looked up by text, so a misspelt or unregistered name would show only when
// used; the failure message names the action.
TEST_P(AccionesClientes, EveryActionHasItsHandler)
{
    for (const char *a :
         {"nuevo_cliente", "modificar_cliente", "eliminar_cliente", "Nueva_zezezi", "Modificar_zezezi",
          "Eliminar_zezezi", "nuevo_representante", "modificar_representante", "eliminar_representante"})
        EXPECT_TRUE(manejador_accion(a)) << a;
}

// A "new" action after a record was loaded opens an empty window and adds a
// second record; the loaded one stays as it was.
TEST_P(AccionesClientes, NewActionsOpenEmptyAndLeaveTheLoadedRecordAlone)
{
    DialogosGrabados dlg;
    const int cod = cliente("PRIMERO");
    // Loaded on purpose: the client stays in the global object the action works with, so a window
    // that failed to start empty would show PRIMERO.
    ASSERT_TRUE(clientes->cargo_por_id(cod, true));
    // The answer is set up before the handler runs, because the handler doesn't return until the
    // window has closed.
    al_abrir<Tfrmcliente>([](Tfrmcliente *f) {
        EXPECT_EQ(f->nombre->text(), "");
        EXPECT_EQ(f->paises->currentIndex(), -1);
        f->nombre->setText("SEGUNDO");
        f->direccion->setText("D");
        f->ciudad->setText("C");
        f->paises->setCurrentIndex(f->paises->findText("URUGUAY"));
        f->r->click();
    });
    manejador_accion("nuevo_cliente")();
    // The first client keeps its name and the count is 2, so the save added a row instead of
    // overwriting the loaded one.
    EXPECT_EQ(valor(db, "select nombre from iclientes where codigo=" + QString::number(cod)), "PRIMERO");
    EXPECT_EQ(valor(db, "select count(*) from TR600001"), "2");

    aduanas->inicializo();
    aduanas->Nombre = "PROPIA";
    aduanas->Pais = 858;
    aduanas->salvo();
    // Own offices are numbered downwards from -1: this first one is -1 and the one added through
    // the window gets -2.
    ASSERT_TRUE(aduanas->Cargo(-1));
    al_abrir<Tfrm_Zezezis>([](Tfrm_Zezezis *f) {
        EXPECT_EQ(f->nombre->text(), "");
        EXPECT_TRUE(f->pais->isEnabled());
        f->pais->setCurrentIndex(f->pais->findText("URUGUAY"));
        f->codigo->setText("X2");
        f->nombre->setText("OTRA");
        f->btnAceptar->click();
    });
    manejador_accion("Nueva_zezezi")();
    EXPECT_EQ(valor(db, "select nombre from TR600118 where codigo=-1"), "PROPIA");
    EXPECT_EQ(valor(db, "select nombre from TR600118 where codigo=-2"), "OTRA");

    representante->inicializo();
    representante->nombre = "GOMEZ ANA";
    representante->tipo_doc = 2;
    representante->nro_doc = "100";
    representante->salvo();
    // GOMEZ ANA was just saved and the object not cleared, so the empty name checked here shows
    // that the action itself clears it.
    al_abrir<TfrmRepresentante>([](TfrmRepresentante *f) {
        EXPECT_EQ(f->nombre->text(), "");
        f->nombre->setText("PEREZ JUAN");
        f->nro_doc->setText("200");
        f->btnAceptar->click();
    });
    manejador_accion("nuevo_representante")();
    EXPECT_EQ(valor(db, "select count(*) from TR600029"), "2");
    // The first representative still has number 100, so the 200 typed in the window went to a new
    // row.
    EXPECT_EQ(valor(db, "select nro_doc from TR600029 where nombre='GOMEZ ANA'"), "100");
    EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.ultimo().toStdString();
}

// Runs the same delete twice, with the invoice as the only difference: first it blocks the delete,
// then it is gone. The client is also the sender of a CRT, to show what happens to references that
// don't block.
TEST_P(AccionesClientes, DeletingAClientIsRefusedWhileItsInvoicesExistAndOtherwiseClearsItsCrts)
{
    DialogosGrabados dlg;
    const int cod = cliente("FACTURADO");
    // The client is marked as invoiced as well as given a row in the invoice table.
    clientes->set_facturacion(cod, true);
    ejecuto(db, "create table TR000043 (numero integer, cod_cli integer)");
    ejecuto(db, "insert into TR000043 values (1, " + QString::number(cod) + ")");
    ejecuto(db,
            "create table TR600004 (codigo integer, Consignatario integer, remitente integer, "
            "destinatario integer, destinatario_transito integer, notificar integer)");
    ejecuto(db, "insert into TR600004 values (1, 0, " + QString::number(cod) + ", 0, 0, 0)");
    // The references as the documents register them at start-up, without
    // the protectors of their whole tables.
    registro_referencias_documentos();
    // An empty protector is registered for each of these tables, which this test doesn't set up in
    // full.
    for (const char *t : {"TR600004", "TR600007", "TR600016"})
        registro_protector_referencias(t, {});

    al_abrir<Tfrmpedir>([](Tfrmpedir *p) {
        EXPECT_EQ(p->windowTitle(), QString("Seleccione Cliente"));
        EXPECT_EQ(p->Label1->text(), QString("Cliente:"));
        elijo(p, "FACTURADO");
    });
    dlg.respuestas = {true};
    manejador_accion("eliminar_cliente")();
    // The user is asked first and the invoices stop the delete only after the yes, so two messages
    // are expected and the client remains.
    EXPECT_EQ(dlg.textos(), (QStringList{"Seguro desea eliminar el Cliente FACTURADO?",
                                         "No se eliminó el cliente FACTURADO: tiene facturas asociadas."}));
    EXPECT_EQ(dlg.mensajes.last().tipo, TipoMensaje::Error);
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), "1");

    // Without invoices: the question, then the client and its CRT references go.
    ejecuto(db, "delete from TR000043");
    // Earlier messages are dropped so that the next check counts only those of the second attempt.
    dlg.mensajes.clear();
    dlg.respuestas = {true};
    al_abrir<Tfrmpedir>([](Tfrmpedir *p) { elijo(p, "FACTURADO"); });
    manejador_accion("eliminar_cliente")();
    ASSERT_EQ(dlg.mensajes.size(), 1);
    EXPECT_EQ(dlg.mensajes[0].texto, "Seguro desea eliminar el Cliente FACTURADO?");
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), "0");
    EXPECT_EQ(valor(db, "select count(*) from TR600001"), "0");
    // The CRT itself stays; only its reference to the deleted client becomes 0.
    EXPECT_EQ(valor(db, "select remitente from TR600004"), "0");
    // The registrations outlive the fixture's objects, so they are withdrawn here to keep them
    // from later tests.
    olvido_referencias();
}

// Two windows open one after the other: the chooser, then the client. The answer for the second is
// set up inside the callback of the first, once the choice has been accepted.
TEST_P(AccionesClientes, ModifyingAClientOpensItLoadedAndSavesIt)
{
    DialogosGrabados dlg;
    const int cod = cliente("ALFA");
    al_abrir<Tfrmpedir>([](Tfrmpedir *p) {
        elijo(p, "ALFA");
        al_abrir<Tfrmcliente>([](Tfrmcliente *f) {
            EXPECT_EQ(f->nombre->text(), "ALFA");
            EXPECT_EQ(f->paises->currentText(), "URUGUAY");
            f->ciudad->setText("SALTO");
            f->r->click();
        });
    });
    manejador_accion("modificar_cliente")();
    EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.ultimo().toStdString();
    EXPECT_EQ(valor(db, "select ciunom from TR600001 where codigo=" + QString::number(cod)), "SALTO");
}

// Goes through the same action twice, leaving the window without saving and then saving, and
// expects the status line to speak only in the second case.
TEST_P(AccionesClientes, ASavedClientIsNamedWithItsNumberOnTheMainWindowsStatusLine)
{
    DialogosGrabados dlg;
    // A plain main window is enough here: the message is expected on its status bar, so it has to
    // exist and be shown before the action runs.
    QMainWindow principal;
    principal.show();
    const int cod = cliente("ALFA");
    for (const bool guardo : {false, true}) {
        // Cleared on each pass, so a text found afterwards comes from this pass.
        principal.statusBar()->clearMessage();
        al_abrir<Tfrmpedir>([guardo](Tfrmpedir *p) {
            elijo(p, "ALFA");
            al_abrir<Tfrmcliente>([guardo](Tfrmcliente *f) {
                f->ciudad->setText("SALTO");
                if (guardo)
                    f->r->click();
                else
                    f->done(QDialog::Rejected);
            });
        });
        manejador_accion("modificar_cliente")();
        // Without a save the line must stay empty; with one it names the client and its code.
        EXPECT_EQ(principal.statusBar()->currentMessage(),
                  guardo ? QString("Se grabó el cliente ALFA (código %1).").arg(cod) : QString());
    }
}

// Creates two own offices, one with a unique name and one named like the authority's, and tries to
// modify and delete each.
TEST_P(AccionesClientes, OnlyOwnCustomsOfficesAreModifiedOrDeleted)
{
    DialogosGrabados dlg;
    aduanas->inicializo();
    aduanas->Nombre = "PROPIA";
    aduanas->Pais = 858;
    aduanas->salvo();
    aduanas->inicializo();
    aduanas->Nombre = "MONTEVIDEO";  // named like the authority's office
    aduanas->Pais = 858;
    aduanas->salvo();

    // Sets up the answer for one opening of the selection window, so it is called again before
    // every action. The country is chosen before the office.
    auto elijo_aduana = [](const QString &nombre) {
        al_abrir<Tfrm_seladuana>([nombre](Tfrm_seladuana *s) {
            s->pais->setCurrentIndex(s->pais->findText("URUGUAY"));
            s->aduana->setCurrentIndex(s->aduana->findText(nombre));
            s->btnAceptar->click();
        });
    };
    // The own office named like the authority's resolves to the authority's: nothing happens.
    elijo_aduana("MONTEVIDEO");
    // Zero windows: the choice was taken as the authority's office, which can't be edited here.
    EXPECT_EQ(abiertas_durante<Tfrm_Zezezis>("Modificar_zezezi"), 0);
    elijo_aduana("MONTEVIDEO");
    manejador_accion("Eliminar_zezezi")();
    // Not even the question is asked, and both own offices are still stored.
    EXPECT_TRUE(dlg.mensajes.isEmpty());
    EXPECT_EQ(valor(db, "select count(*) from TR600118"), "2");

    elijo_aduana("PROPIA");
    // The window does open for the own office; it is closed with reject, so PROPIA is still there
    // to be deleted next.
    EXPECT_EQ(abiertas_durante<Tfrm_Zezezis>("Modificar_zezezi"), 1);
    dlg.respuestas = {true};
    elijo_aduana("PROPIA");
    manejador_accion("Eliminar_zezezi")();
    EXPECT_EQ(dlg.textos(), QStringList{"Seguro desea eliminar la Zezezi?"});
    // PROPIA was saved first and so has code -1.
    EXPECT_EQ(valor(db, "select count(*) from TR600118 where codigo=-1"), "0");
}

TEST_P(AccionesClientes, RepresentativesArePickedByNameToModifyOrDelete)
{
    DialogosGrabados dlg;
    representante->inicializo();
    representante->nombre = "GOMEZ ANA";
    representante->tipo_doc = 2;
    representante->nro_doc = "100";
    representante->salvo();
    // The object is cleared so that the number 100 seen in the window must come from the record
    // picked by name.
    representante->inicializo();

    al_abrir<TFormSelRep>([](TFormSelRep *s) {
        s->nombre->setCurrentIndex(s->nombre->findText("GOMEZ ANA"));
        s->btnAceptar->click();
        al_abrir<TfrmRepresentante>([](TfrmRepresentante *f) {
            EXPECT_EQ(f->nro_doc->text(), "100");
            f->direccion->setText("NUEVA");
            f->btnAceptar->click();
        });
    });
    manejador_accion("modificar_representante")();
    EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.ultimo().toStdString();
    // There is one representative, so the query needs no condition.
    EXPECT_EQ(valor(db, "select direccion from TR600029"), "NUEVA");

    dlg.respuestas = {true};
    al_abrir<TFormSelRep>([](TFormSelRep *s) {
        // With a single representative stored, the first entry is GOMEZ ANA.
        s->nombre->setCurrentIndex(0);
        s->btnAceptar->click();
    });
    manejador_accion("eliminar_representante")();
    EXPECT_EQ(dlg.textos(), QStringList{"Seguro desea eliminar al Representante GOMEZ ANA?"});
    EXPECT_EQ(valor(db, "select count(*) from TR600029"), "0");
}

}  // namespace
