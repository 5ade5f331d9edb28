/*
 * Drives the entry windows of trucks, trailers, drivers, owners and package types as a user would,
 * then looks at the messages, the focus, the window's result and the stored row. The fixtures
 * supply the database and dialogos, which records the messages and gives the replies. A window
 * works on a shared object, so that object is cleared or loaded before the window is used;
 * Cargo_Form() or cargo_form() shows it, and accepting stores it. setText() puts text in directly,
 * while keyClicks() passes through the limits on typed keys.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "core/descripcion_tabla.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/ui/frm_bulto.h"
#include "masterdata/ui/frm_bulto_tipo.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_propietario.h"
#include "masterdata/ui/frm_semi.h"
#include "masterdata/ui/frm_semi_alta.h"
#include "masterdata/ui/panel_vehiculo.h"
#include "masterdata/vehiculos_comun.h"
#include "ventanas_vehiculos_prueba.h"

// How the plate messages start; the expected form follows.
const QString kMatriculaInvalida = "Matricula invalida: " + texto_formato_matricula();

// Each case types a plate that is out of format and sets the reply to the offer of a corrected
// one. With yes the corrected plate is stored; with no the window stays open with the focus on the
// plate. In "--" there is no letter or digit to build a plate from, so the message comes without
// an offer and the yes changes nothing.
TEST_F(Ventanas, APlateOutOfFormatIsRefusedSayingTheFormatAndTheValidOneIsOffered)
{
    const struct {
        bool existente;
        const char *tecleado;
        bool respuesta;
        const char *guardado;  // nullptr: not saved, the window stays open
        bool pregunta;         // offered the plate of its letters and digits
    } casos[] = {
        {true, "abc-123", true, "ABC123", true}, {true, "abc-123", false, nullptr, true},
        {false, "AB 123", true, "AB123", true},  {false, "AB 123", false, nullptr, true},
        {false, "--", true, nullptr, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado + std::string(c.existente ? " existente" : " nuevo") + (c.respuesta ? " OK" : " No"));
        ejecuto(mic->db(), "delete from TR600005");
        camiones->inicializo();
        // A loaded truck makes the save an update, so the table keeps one row; the cleared object
        // makes it an insert.
        if (c.existente) {
            ASSERT_TRUE(camiones->cargo(camion("VIEJA1")));
        }
        Tfrmcamion w;
        w.show();
        if (c.existente)
            w.Cargo_Form();
        // Cargo_Form() has put VIEJA1 in the edit, and typed keys would be added to it.
        w.vehiculo->matricula->clear();
        QTest::keyClicks(w.vehiculo->matricula, c.tecleado);
        // Year and tow capacity have checks of their own; they are filled in so that the plate's
        // message is the only one.
        w.vehiculo->ano->setText("2020");
        w.vehiculo->arrastre->setText("40");
        // Item 0 is the empty owner. It counts as a choice, while a list with nothing selected is
        // refused.
        w.vehiculo->propietario->setCurrentIndex(0);
        dialogos.mensajes.clear();
        dialogos.respuestas = {c.respuesta};
        w.btnAceptar->click();
        const QString valida = normalizo_matricula(c.tecleado);
        ASSERT_EQ(dialogos.textos(),
                  QStringList(
                      {c.pregunta ? kMatriculaInvalida + "\r¿Desea cambiarla a " + valida + "?" : kMatriculaInvalida}));
        EXPECT_EQ(dialogos.mensajes[0].tipo, TipoMensaje::Error);
        const int antes = c.existente ? 1 : 0;
        if (c.guardado) {
            EXPECT_EQ(w.result(), QDialog::Accepted);
            EXPECT_EQ(celda("select matricula from TR600005"), QString(c.guardado));
            EXPECT_EQ(celda("select count(*) from TR600005"), QString("1"));
        } else {
            EXPECT_NE(w.result(), QDialog::Accepted);
            EXPECT_EQ(celda("select count(*) from TR600005"), QString::number(antes));
            EXPECT_EQ(w.focusWidget(), w.vehiculo->matricula);
        }
    }
}

// Each step mends the fault just reported, so the messages show the order of the checks: plate,
// owner, year, duplicate plate, expiry, tow capacity. Moving a check in the window changes which
// message comes first.
TEST_F(Ventanas, TruckChecksRunInOrderAndKeepTheWindowOpen)
{
    const int prop = propietario("ALFA");
    camion("OTRA1");
    // Makes the window work on a new truck, so that OTRA1 belongs to another record and counts as
    // a duplicate.
    camiones->inicializo();
    Tfrmcamion w;
    w.show();
    auto ok_con = [&](const QString &esperado) {
        dialogos.mensajes.clear();
        w.btnAceptar->click();
        EXPECT_EQ(dialogos.ultimo(), esperado);
        EXPECT_NE(w.result(), QDialog::Accepted);
    };
    ok_con("Debe digitar Matricula del Tractor");
    EXPECT_EQ(w.focusWidget(), w.vehiculo->matricula);
    w.vehiculo->matricula->setText("NUEVA1");
    ok_con("Debe seleccionar Propietario del Tractor");
    w.vehiculo->propietario->setCurrentIndex(w.vehiculo->propietario->findText("ALFA"));
    ok_con("ingrese un año valido");
    // setText() gets the letter past the key filter, so the check behind the button has to catch
    // it.
    w.vehiculo->ano->setText("20X0");
    ok_con("ingrese un año valido");
    EXPECT_EQ(w.focusWidget(), w.vehiculo->ano);
    w.vehiculo->ano->setText("2021");
    w.vehiculo->matricula->setText("OTRA1");
    ok_con("Matricula ya existe");
    w.vehiculo->matricula->setText("NUEVA1");
    // The edit's mask supplies the slashes, so these keys read as 31/02/2025, a day that does not
    // exist.
    QTest::keyClicks(w.vencimientoSeguro, "31022025");
    ok_con("Fecha de vencimiento invalida");
    EXPECT_EQ(celda("select count(*) from TR600005"), QString("1"));

    w.vencimientoSeguro->clear();
    QTest::keyClicks(w.vencimientoSeguro, "28022025");
    // Leading blanks and a decimal point are accepted, and this is stored as 12.5. The empty tow
    // capacity is then the one fault left.
    w.vehiculo->cap_carga->setText("  12.5");
    ok_con("Arrastre (t): indique la capacidad de arrastre del tractor, en toneladas (el envío a aduana la requiere)");
    EXPECT_EQ(w.focusWidget(), w.vehiculo->arrastre);
    w.vehiculo->arrastre->setText("40");
    dialogos.mensajes.clear();
    w.btnAceptar->click();
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(camiones->cargo(camiones->doy_codigo("NUEVA1")));
    EXPECT_EQ(camiones->propietario, prop);
    EXPECT_EQ(camiones->ano, 2021);
    EXPECT_DOUBLE_EQ(camiones->cap_carga, 12.5);
    EXPECT_EQ(fecha_a_pantalla(camiones->vencimientoSeguro), QString("28/02/2025"));
}

// Every edit holds what its column holds: nothing typed is cut at the save.
TEST_F(Ventanas, EditsHoldWhatTheirColumnsHold)
{
    // Pairs an edit, by its object name, with the column that stores it; the two names can differ,
    // as nroSeguro and nro_seguro do.
    struct Caso {
        const char *edit;
        const DescripcionTabla &d;
        const char *columna;
    };
    // ASSERT_NE returns from this lambda only, so a missing edit ends the list of its own window
    // and the other windows are still checked.
    auto compruebo = [](QWidget &w, std::initializer_list<Caso> casos) {
        for (const Caso &c : casos) {
            // findChild() searches at every depth, so it also reaches the edits inside the vehicle
            // panel.
            auto *e = w.findChild<QLineEdit *>(c.edit);
            ASSERT_NE(e, nullptr) << w.objectName().toStdString() << " " << c.edit;
            EXPECT_EQ(e->maxLength(), c.d.largo(c.columna)) << w.objectName().toStdString() << " " << c.edit;
        }
    };
    const DescripcionTabla &tc = camiones_t::tabla(), &ts = semis_t::tabla(), &tch = chofer_t::tabla(),
                           &tp = propietarios_t::tabla();
    Tfrmcamion camion;
    compruebo(camion, {{"matricula", tc, "matricula"},
                       {"marca", tc, "marca"},
                       {"modelo", tc, "modelo"},
                       {"chassis", tc, "chassis"},
                       {"nroSeguro", tc, "nro_seguro"}});
    TfrmSemi semi;
    compruebo(semi, {{"matricula", ts, "matricula"},
                     {"marca", ts, "marca"},
                     {"modelo", ts, "modelo"},
                     {"chassis", ts, "chassis"}});
    TfrmAltaSemis alta;
    compruebo(alta, {{"matricula", ts, "matricula"}, {"marca", ts, "marca"}, {"modelo", ts, "modelo"}});
    TfrmChofer chofer;
    compruebo(chofer, {{"nombre", tch, "nombre"},
                       {"direccion", tch, "direccion"},
                       {"nro_doc", tch, "nro_doc"},
                       {"telefono1", tch, "telefono1"}});
    Tprop prop;
    compruebo(prop, {{"nombre", tp, "nombre"},
                     {"direccion", tp, "direccion"},
                     {"nro_doc", tp, "nro_doc"},
                     {"nro_doc_rep", tp, "nro_doc_rep"},
                     {"telefono1", tp, "telefono1"},
                     {"telefono2", tp, "telefono2"},
                     {"fax", tp, "fax"},
                     {"contacto", tp, "contacto"},
                     {"email", tp, "email"},
                     {"rol", tp, "rol"}});
}

// Numeric edits keep letters out; the decimal comma is read as such, and what
// does not read as a number reaches the check that refuses it. The driver's second phone, which nothing stores, takes
// nothing.
TEST_F(Ventanas, NumericEditsKeepLettersOutAndTheChecksKeepTheirMessages)
{
    propietario("ALFA");
    camiones->inicializo();
    Tfrmcamion w;
    w.show();
    // The letter is dropped and the keys after it still count, which leaves 221.
    QTest::keyClicks(w.vehiculo->ano, "2o21");
    EXPECT_EQ(w.vehiculo->ano->text(), QString("221"));
    w.vehiculo->ano->clear();
    QTest::keyClicks(w.vehiculo->ano, "2021");
    QTest::keyClicks(w.vehiculo->cap_carga, "12,5,5 tn");
    EXPECT_EQ(w.vehiculo->cap_carga->text(), QString("12,5,5 "));
    w.vehiculo->matricula->setText("NUEVA1");
    w.vehiculo->propietario->setCurrentIndex(w.vehiculo->propietario->findText("ALFA"));
    w.btnAceptar->click();
    // The tow capacity is empty as well, yet this message comes: the load capacity is checked
    // before it.
    EXPECT_EQ(dialogos.ultimo(), QString("Capacidad invalida"));
    EXPECT_NE(w.result(), QDialog::Accepted);
    w.vehiculo->cap_carga->setText("12,5 ");
    w.vehiculo->arrastre->setText("40");
    dialogos.mensajes.clear();
    w.btnAceptar->click();
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Accepting leaves the values in the shared object, so they can be read without loading the
    // truck again.
    EXPECT_DOUBLE_EQ(camiones->cap_carga, 12.5);

    semis->inicializo();
    TfrmAltaSemis alta;
    alta.show();
    QTest::keyClicks(alta.ano, "abcd");
    EXPECT_EQ(alta.ano->text(), QString());

    TfrmChofer c;
    EXPECT_FALSE(c.telefono2->isEnabled());
}

TEST_F(Ventanas, TruckEmptyOwnerItemStoresNoOwnerAndFormShowsTheTruck)
{
    // The window fills its lists when it is made, so the trailer and the driver have to be saved
    // before that to be found in them.
    semis->inicializo();
    semis->matricula = "SEM1";
    semis->salvo();
    chofer->inicializo();
    chofer->nombre = "JUAN";
    // Saved without a document: the checks on it belong to the driver's window and not to salvo().
    chofer->salvo();
    camiones->inicializo();
    Tfrmcamion w;
    w.vehiculo->matricula->setText("TRK1");
    w.vehiculo->ano->setText("1999");
    w.vehiculo->propietario->setCurrentIndex(0);  // the empty item
    w.semi->setCurrentIndex(w.semi->findText("SEM1"));
    w.chofer->setCurrentIndex(w.chofer->findText("JUAN"));
    w.vehiculo->cap_carga->setText("3");
    w.vehiculo->arrastre->setText("40");
    w.btnAceptar->click();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(celda("select propietario from TR600005"), QString("0"));
    EXPECT_EQ(celda("select vencimiento_seguro from TR600005"), QString("18991230"));

    camiones->inicializo();
    ASSERT_TRUE(camiones->cargo(camiones->doy_codigo("TRK1")));
    Tfrmcamion v;
    v.Cargo_Form();
    EXPECT_EQ(v.semi->currentText(), QString("SEM1"));
    EXPECT_EQ(v.chofer->currentText(), QString("JUAN"));
    EXPECT_EQ(v.vehiculo->cap_carga->text(), QString("     3,000"));
    // Under an input mask text() leaves out the positions not filled, so an empty date gives just
    // its two separators.
    EXPECT_EQ(v.vencimientoSeguro->text(), QString("//"));
    EXPECT_EQ(v.vehiculo->ano->text(), QString("1999"));
}

TEST_F(Ventanas, TruckQuickAddButtonsCreateAndSelectTheNewRecord)
{
    camiones->inicializo();
    Tfrmcamion w;
    w.show();
    // al_abrir() has to come before the click, because the opened window is already closed when
    // the click returns. The function given here fills that window and accepts it.
    al_abrir([](QWidget *m) {
        auto *p = qobject_cast<Tprop *>(m);
        ASSERT_NE(p, nullptr);
        // A new owner starts with both document types on R.U.T. and no country.
        EXPECT_EQ(p->tipo_doc->currentText(), QString("R.U.T."));
        EXPECT_EQ(p->tipo_doc_rep->currentText(), QString("R.U.T."));
        EXPECT_EQ(p->pais->currentIndex(), -1);
        // Typed in lower case, and selected in the truck's list in capitals.
        QTest::keyClicks(p->nombre, "nuevo duenio");
        p->nro_doc->setText("21");
        p->nro_doc_rep->setText("22");
        p->btnAceptar->click();
    });
    w.vehiculo->btnNuevoPropietario->click();
    EXPECT_EQ(w.vehiculo->propietario->currentText(), QString("NUEVO DUENIO"));
    EXPECT_EQ(celda("select tipo_doc from TR600006"), QString("1"));

    al_abrir([](QWidget *m) {
        auto *c = qobject_cast<TfrmChofer *>(m);
        ASSERT_NE(c, nullptr);
        c->nombre->setText("PEDRO");
        // The country goes first, because choosing it refills the list of document types.
        c->pais->setCurrentIndex(c->pais->findText("ARGENTINA"));
        c->tipo_doc->setCurrentIndex(c->tipo_doc->findText("D.N.I."));
        c->nro_doc->setText("555");
        c->btnAceptar->click();
    });
    w.btnNuevoChofer->click();
    EXPECT_EQ(w.chofer->currentText(), QString("PEDRO"));
    // The list was filled again with the new driver and still begins with the empty item.
    EXPECT_EQ(w.chofer->itemText(0), QString());
    EXPECT_EQ(celda("select tipo_doc from TR600028"), QString("3"));

    al_abrir([](QWidget *m) {
        auto *s = qobject_cast<TfrmSemi *>(m);
        ASSERT_NE(s, nullptr);
        s->vehiculo->matricula->setText("SEM9");
        // A trailer can be saved without owner, but the empty item has to be chosen. The missing
        // year raises no message in this window.
        s->vehiculo->propietario->setCurrentIndex(0);
        s->btnAceptar->click();
    });
    w.btnNuevoSemi->click();
    EXPECT_EQ(w.semi->currentText(), QString("SEM9"));
}

// The trailer's window checks that there is a plate, then the owner, the plate's format and the
// duplicate, and puts the focus on the field at fault.
TEST_F(Ventanas, SemiTrailerChecksAndWhatItStores)
{
    const int prop = propietario("ALFA");
    semis->inicializo();
    semis->matricula = "OTRO1";
    semis->salvo();
    semis->inicializo();
    TfrmSemi w;
    auto ok_con = [&](const QString &esperado, QWidget *foco) {
        dialogos.mensajes.clear();
        w.show();
        w.btnAceptar->click();
        EXPECT_EQ(dialogos.ultimo(), esperado);
        EXPECT_EQ(w.focusWidget(), foco);
        EXPECT_NE(w.result(), QDialog::Accepted);
    };
    ok_con("Matricula invalida", w.vehiculo->matricula);
    // The format is already wrong here, but the missing owner is reported first.
    w.vehiculo->matricula->setText("ABC 12");
    ok_con("Seleccione un Propietario", w.vehiculo->propietario);
    w.vehiculo->propietario->setCurrentIndex(w.vehiculo->propietario->findText("ALFA"));
    ok_con(kMatriculaInvalida + "\r¿Desea cambiarla a ABC12?", w.vehiculo->matricula);
    w.vehiculo->matricula->setText("OTRO1");
    ok_con("La Matricula ya existe, verifique", w.vehiculo->matricula);
    w.vehiculo->matricula->setText("NUEVO1");
    // Only the digits before the X count: the year is stored as 19, without a message.
    w.vehiculo->ano->setText("19X0");
    w.btnAceptar->click();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(semis->cargo_semi("NUEVO1"));
    EXPECT_EQ(semis->tipo, -1);  // no kind chosen
    EXPECT_EQ(semis->ano, 19);
    EXPECT_EQ(semis->propietario, prop);

    TfrmSemi v;
    v.cargo_form();
    EXPECT_EQ(v.vehiculo->propietario->currentText(), QString("ALFA"));
    EXPECT_EQ(v.tipo->currentIndex(), -1);
    // The first item is a real kind and not an empty one, so a trailer without kind shows as index
    // -1.
    EXPECT_EQ(v.tipo->itemText(0), QString("SemiRemolque"));
}

TEST_F(Ventanas, DriverChecksAndCountryRefillsTheDocumentTypes)
{
    chofer->inicializo();
    TfrmChofer w;
    w.show();
    w.cargo_form();
    EXPECT_EQ(w.pais->currentIndex(), -1);
    EXPECT_EQ(w.tipo_doc->count(), 1);  // country 0 has no types
    auto ok_con = [&](const QString &esperado) {
        dialogos.mensajes.clear();
        w.btnAceptar->click();
        EXPECT_EQ(dialogos.ultimo(), esperado);
        EXPECT_NE(w.result(), QDialog::Accepted);
    };
    ok_con("Nombre del Chofer Incorrecto");
    QTest::keyClicks(w.nombre, "ana gomez");
    ok_con("Tipo de documento incorrecto");
    w.pais->setCurrentIndex(w.pais->findText("URUGUAY"));
    // The empty item and the two types of this country; with no country only the empty item was
    // there.
    EXPECT_EQ(w.tipo_doc->count(), 3);
    // The empty item counts as no type, so it is refused with the same message as before.
    w.tipo_doc->setCurrentIndex(0);
    ok_con("Tipo de documento incorrecto");
    w.tipo_doc->setCurrentIndex(w.tipo_doc->findText("C.I."));
    ok_con("Nro. de documento incorrecto");
    // Nineteen digits go in and fifteen stay: the edit's length limit also cuts text set by code.
    w.nro_doc->setText("1234567890123456789");
    EXPECT_EQ(w.nro_doc->text().size(), 15);
    w.btnAceptar->click();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(chofer->CargoPorNombre("ANA GOMEZ"));
    EXPECT_EQ(chofer->pais, 858);
    EXPECT_EQ(chofer->tipo_doc, 2);

    TfrmChofer v;
    // The stored type can be selected only once the list is that of the driver's country, so the
    // country has to be set before it.
    v.cargo_form();
    EXPECT_EQ(v.pais->currentText(), QString("URUGUAY"));
    EXPECT_EQ(v.tipo_doc->currentText(), QString("C.I."));
}

TEST_F(Ventanas, OwnerChecksInOrderAndOwnNameIsNoDuplicate)
{
    propietario("BETA");
    const int alfa = propietario("ALFA");
    ASSERT_TRUE(propietarios->cargo(alfa));
    Tprop w;
    w.show();
    w.Cargo_Form();
    auto ok_con = [&](const QString &esperado) {
        dialogos.mensajes.clear();
        w.btnAceptar->click();
        EXPECT_EQ(dialogos.ultimo(), esperado);
        EXPECT_NE(w.result(), QDialog::Accepted);
    };
    w.nombre->clear();
    ok_con("Debe digitar Nombre del Propietario");
    // The name is a duplicate from here on, but both document numbers are checked before it, so
    // its message comes last.
    w.nombre->setText("BETA");
    w.nro_doc->clear();
    ok_con("Debe digitar Numero de Documento del Propietario");
    w.nro_doc->setText("9");
    w.nro_doc_rep->clear();
    ok_con("Debe digitar Numero de Documento del Representante");
    w.nro_doc_rep->setText("8");
    ok_con("Nombre de Propietario ya existe");
    // The record being edited is left out of the duplicate check, so it can keep its own name.
    w.nombre->setText("ALFA");
    w.pais->setCurrentIndex(w.pais->findText("URUGUAY"));
    w.btnAceptar->click();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(celda("select pais from TR600006 where nombre='ALFA'"), QString("858"));
    EXPECT_EQ(celda("select count(*) from TR600006"), QString("2"));
}

// A new package type whose code is in use is refused and the stored CAJA stays as it was. The
// window remains open, and the same window then saves under a free code.
TEST_F(VentanasBultos, NewTypeWithAnExistingCodeIsRefusedAndTheWindowStays)
{
    bultos->inicializar();
    TfrmBulto w;
    w.show();
    w.btnAceptar->click();
    EXPECT_EQ(dialogos.ultimo(), QString("Falta codigo"));
    w.txtCodigo->setText("CJ");
    w.txtNombre->setText("OTRA");
    w.btnAceptar->click();
    EXPECT_EQ(dialogos.ultimo(),
              QString("No se pudo grabar el tipo de bulto.\rYa existe un tipo de bulto con el codigo CJ"));
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(valor(mic->db(), "select nombre from DUA00016 where codigo='CJ'"), QString("CAJA"));

    w.txtCodigo->setText("BL");
    w.txtNombre->clear();
    QTest::keyClicks(w.txtNombre, "bolsa");
    w.chkGranel->setChecked(true);
    w.btnAceptar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(valor(mic->db(), "select nombre from DUA00016 where codigo='BL'"), QString("BOLSA"));
}

TEST_F(VentanasBultos, PrintCodeWindowKeepsTheExternalCodeAndRefusesAChangeWithoutPrintCode)
{
    TfrmTipoDeBulto w;
    w.show();
    w.btnOk->click();
    EXPECT_EQ(dialogos.ultimo(), QString("Debe seleccionar un tipo de bulto"));
    // Choosing a name selects its code and fills the other fields; the second window below goes
    // the other way, from code to name.
    w.cboNombre->setCurrentIndex(w.cboNombre->findText("PALLET"));
    EXPECT_EQ(w.cboCodigo->currentText(), QString("PL"));
    EXPECT_EQ(w.txtCodigoZezezi->text(), QString("PL-A"));
    EXPECT_EQ(w.txtCodZezeziMic->text(), QString("PL-A"));
    // A changed bulk flag, or a print code cleared, is not dropped unseen.
    for (bool granel : {true, false}) {
        dialogos.mensajes.clear();
        w.txtCodZezeziMic->setText("  ");
        w.chkGranel->setChecked(granel);
        w.btnOk->click();
        EXPECT_EQ(dialogos.textos(), QStringList({"Ingrese el codigo de aduana impresion"})) << granel;
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_EQ(valor(mic->db(), "select cod_zezezi from DUA00016 where codigo='PL'"), QString("PL-A"));
    EXPECT_EQ(valor(mic->db(), "select granel from DUA00016 where codigo='PL'"), QString("0"));
    // Nothing changed: the window closes, storing nothing.
    ejecuto(mic->db(), "update DUA00016 set cod_zezezi='' where codigo='PL'");
    // Selecting the index that is already current signals no change, so the list goes to CAJA and
    // back to show PALLET with its emptied print code.
    w.cboNombre->setCurrentIndex(w.cboNombre->findText("CAJA"));
    w.cboNombre->setCurrentIndex(w.cboNombre->findText("PALLET"));
    dialogos.mensajes.clear();
    w.btnOk->click();
    EXPECT_EQ(dialogos.textos(), QStringList());
    EXPECT_EQ(w.result(), QDialog::Accepted);

    TfrmTipoDeBulto v;
    v.cboCodigo->setCurrentIndex(v.cboCodigo->findText("CJ"));
    EXPECT_EQ(v.cboNombre->currentText(), QString("CAJA"));
    v.txtCodZezeziMic->setText("CAJAS");
    v.chkGranel->setChecked(true);
    v.btnOk->click();
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(valor(mic->db(), "select cod_zezezi from DUA00016 where codigo='CJ'"), QString("CAJAS"));
    // Only the print code was edited, so the external code has to keep its C1.
    EXPECT_EQ(valor(mic->db(), "select cod_externo from DUA00016 where codigo='CJ'"), QString("C1"));
    EXPECT_EQ(valor(mic->db(), "select granel from DUA00016 where codigo='CJ'"), QString("1"));
}

// This window asks for plate, year and owner before it looks at the plate's format: AB 1 is wrong
// from the start, yet its message comes only once the other two are given.
TEST_F(Ventanas, QuickSemiTrailerEntryChecksAndStoresTheCommonKindCodes)
{
    const int prop = propietario("ALFA");
    semis->inicializo();
    TfrmAltaSemis w;
    auto ok_con = [&](const QString &esperado) {
        dialogos.mensajes.clear();
        w.btnAceptar->click();
        EXPECT_EQ(dialogos.ultimo(), esperado);
        EXPECT_NE(w.result(), QDialog::Accepted);
    };
    ok_con("Matricula invalida");
    w.matricula->setText("AB 1");
    ok_con("ingrese un año valido");
    w.ano->setText("2001");
    ok_con("Seleccione un Propietario");
    w.propietario->setCurrentIndex(w.propietario->findText("ALFA"));
    // The offered plate is not taken here, so the window stays open and the plate is corrected in
    // the edit.
    ok_con(kMatriculaInvalida + "\r¿Desea cambiarla a AB1?");
    w.matricula->setText("AB1");
    w.tipo->setCurrentIndex(w.tipo->findText("Acoplado"));
    w.btnAceptar->click();
    ASSERT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(semis->cargo_semi("AB1"));
    // Compared by name: the code stored from this window's list has to mean Acoplado to semis_t as
    // well.
    EXPECT_EQ(semis_t::nombre_tipo(semis->tipo), QString("Acoplado"));
    EXPECT_EQ(semis->propietario, prop);
    EXPECT_EQ(semis->ano, 2001);
}
