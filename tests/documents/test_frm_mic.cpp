// The manifest window: its checks in their order, the pending action it
// decides, the number and itinerary proposals and the save.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/fechas.h"
#include "core/ui/controles.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/frm_numera_manual.h"
#include "documents/ui/panel_mic_cabezal.h"
#include "documents/ui/panel_mic_doc_pre.h"
#include "documents/ui/panel_mic_general.h"
#include "documents/ui/panel_mic_oficializacion.h"
#include "documents/ui/panel_mic_ruta.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/propietarios.h"
#include "masterdata/ui/frm_camion.h"
#include "mic_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/ventanas_prueba.h"
#include "test_frm_mic_entorno.h"

namespace {

// Used whole, with its carriage return, because the tests compare it with the exact text the
// dialog recorder kept.
const QString kPreguntaLastre = QStringLiteral(
    "El manifiesto no tiene lineas de CRT afectadas.\r¿Desea guardarlo como manifiesto en lastre (sin carga)?");

// Fixture for the manifest window. The window works directly on the fixture's mic record, so after
// a save mic->id() is the stored manifest. The filled window lacks one thing: no driver is chosen,
// because the truck brings none, so the tests pick JUAN PEREZ themselves before they expect a
// save.
class VentanaMic : public EntornoMicUi {
protected:
    // A new manifest window filled so that "Aceptar" saves: EGRESO from
    // Montevideo to Buenos Aires through Fray Bentos.
    std::unique_ptr<TFrm_Manifiestos> ventana_valida()
    {
        // The record is shared between windows of the same test, so it is reset before each new
        // one; otherwise the window would start from the manifest saved last.
        mic->inicializo();
        auto w = std::make_unique<TFrm_Manifiestos>(*mic, *crt);
        w->show();
        dialogos.respuesta_defecto = true;  // saved in ballast (no CRT lines) when asked
        selecciono_texto(w->cabezal->tipo, "EGRESO");
        // The order of these choices matters: a country goes before its city and an office before
        // its operative place, since the later list depends on the earlier choice.
        selecciono_texto(w->general->paisorigen, "URUGUAY");
        selecciono_texto(w->general->partida, "MONTEVIDEO");
        selecciono_texto(w->general->paisdestino, "ARGENTINA");
        selecciono_texto(w->general->destino, "BUENOS AIRES");
        selecciono_texto(w->general->mat_trac, "ABC1234");
        selecciono_texto(w->general->salida, "FRAY BENTOS");
        selecciono_texto(w->ruta_viaje->ciudad_salida, "FRAY BENTOS");
        selecciono_texto(w->ruta_viaje->ciudad_entrada, "BUENOS AIRES");
        selecciono_texto(w->ruta_viaje->zezezi_entrada, "BUENOS AIRES");
        selecciono_texto(w->ruta_viaje->lugar_op_entrada, "PUERTO BUENOS AIRES");
        selecciono_texto(w->ruta_viaje->zezezi_destino, "BUENOS AIRES");
        selecciono_texto(w->ruta_viaje->lugar_op_destino, "PUERTO BUENOS AIRES");
        // One day between crossing and arrival. Several tests rely on these values, such as the
        // one that sets the arrival to 09/03/2024 to place it before the crossing.
        w->cabezal->fecha->setText("10/03/2024");
        w->cabezal->fecha_llegada->setText("11/03/2024");
        w->cabezal->fecha_emision->setText("10/03/2024");
        return w;
    }
};

}  // namespace

EN_AMBOS_MOTORES(VentanaMic);

// Follows a new manifest from the proposals to the stored row, then opens a second window to see
// what the first save left behind for the next one: the numbering, the default company and the
// remembered route.
TEST_P(VentanaMic, ANewWindowProposesTheCompanysNextNumberAndTheRouteTextAndSaves)
{
    auto w = ventana_valida();
    EXPECT_EQ(w->cabezal->numero->text(), QString("UY00042"));
    EXPECT_EQ(w->general->choferes->currentText(), QString(""));  // the truck has no usual driver
    // Choosing the driver also brings his phone into the route panel, checked on the next line.
    selecciono_texto(w->general->choferes, "JUAN PEREZ");
    EXPECT_EQ(w->ruta_viaje->celular->text(), QString("099111222"));
    // The proposal is built from the earlier choices: departure city and country, destination city
    // and country, and on a second line the exit office as the crossing.
    EXPECT_EQ(w->ruta_viaje->ruta->toPlainText(),
              QString("MONTEVIDEO - URUGUAY - BUENOS AIRES - ARGENTINA\nCRUCE FRAY BENTOS"));
    w->okClick();
    // Without CRT lines the manifest is saved in ballast only once the user says so.
    EXPECT_EQ(dialogos.textos(), QStringList{kPreguntaLastre}) << dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    // In the column each blank is kept as #32; and the line break as #13;#10;, so the stored text
    // is much longer than the one on screen. The helper joins the columns of a row with a bar.
    EXPECT_EQ(filas(db, "select numero, tipo_reg, estado, modificado, ruta1 from TR600007"),
              QStringList{"UY00042|A|0|1|MONTEVIDEO#32;-#32;URUGUAY#32;-#32;BUENOS#32;AIRES#32;-#32;ARGENTINA#13;#10;"
                          "CRUCE#32;FRAY#32;BENTOS"});
    // The numbering advanced, the route is remembered and the company is the default.
    empresa->cargo(cod_empresa);
    // The counter holds the last number used, not the next one: it reads 42 once UY00042 is saved,
    // and the following window proposes UY00043.
    EXPECT_EQ(empresa->Numeraciones.doy_numeracion_para_pais(0)->mic, 42);
    EXPECT_EQ(empresa_def, QString("TRANSPORTES SUR"));
    // A second window in the same test sees the state the first save left, without any reload by
    // the test.
    auto otra = ventana_valida();
    EXPECT_EQ(otra->cabezal->numero->text(), QString("UY00043"));
    // The route table keeps the memo's lines joined by blanks.
    EXPECT_EQ(otra->ruta_viaje->ruta->toPlainText(),
              QString("MONTEVIDEO - URUGUAY - BUENOS AIRES - ARGENTINA CRUCE FRAY BENTOS"));
}

// Calls the handler for leaving the destination country directly and looks at whether it
// overwrites the number. It does so only for an EGRESO in a window whose alta is set; in the other
// two situations the text already there stays.
TEST_P(VentanaMic, TheNumberProposalFollowsDirectionAndOnlyNewManifests)
{
    auto w = ventana_valida();
    selecciono_texto(w->cabezal->tipo, "INGRESO");
    w->cabezal->numero->setText("PROPIO");
    w->salgo_paisdestino();
    EXPECT_EQ(w->cabezal->numero->text(), QString("PROPIO"));  // INGRESO: no proposal
    // A number the user wrote must not stay flagged as automatic.
    EXPECT_EQ(mic->numero_automatico, 0);
    selecciono_texto(w->cabezal->tipo, "EGRESO");
    w->salgo_paisdestino();
    EXPECT_EQ(w->cabezal->numero->text(), QString("UY00042"));
    // From here the window behaves as one opened on a stored manifest, whose number must not be
    // replaced by a proposal.
    w->alta = false;
    w->cabezal->numero->setText("OTRO");
    w->salgo_paisdestino();
    EXPECT_EQ(w->cabezal->numero->text(), QString("OTRO"));
}

// Each case starts from a valid window and spoils one thing, so the message seen belongs to that
// check and not to another one. Besides the message, the test demands that the offending field
// gets the focus on its own tab, and that the window is not accepted.
TEST_P(VentanaMic, ChecksRunInOrderWithTheirMessageTabAndFocus)
{
    // One refused save: estropeo spoils the valid window, and the remaining members say what the
    // user must then see. foco is compared with the objectName of the focused widget, so renaming
    // a widget breaks its case.
    struct Caso {
        const char *nombre;
        std::function<void(TFrm_Manifiestos &)> estropeo;
        QString mensaje;
        QString foco;
        int pestania;  // -1: the tab stays as it was (1)
    };
    // Index -1 leaves a combo with no current entry at all, which is different from choosing a
    // blank entry at index 0.
    auto vacio = [](QComboBox *c) { c->setCurrentIndex(-1); };
    // The two country rules depend on the direction: an EGRESO may not end in URUGUAY, and an
    // INGRESO may not start there. The INGRESO case needs only the kind changed, because the valid
    // window already departs from MONTEVIDEO.
    const QList<Caso> casos = {
        {"numero", [](TFrm_Manifiestos &w) { w.cabezal->numero->clear(); }, "Debe declarar Nro de MIC/DTA", "numero",
         0},
        {"empresa", [&](TFrm_Manifiestos &w) { vacio(w.cabezal->empresa); }, "Debe declarar Empresa de MIC/DTA",
         "empresa", 0},
        {"origen", [&](TFrm_Manifiestos &w) { vacio(w.general->paisorigen); }, "Debe seleccionar pais de Origen",
         "paisorigen", 0},
        {"destino pais", [&](TFrm_Manifiestos &w) { vacio(w.general->paisdestino); },
         "Debe seleccionar pais de Destino", "paisdestino", 0},
        {"cruce", [](TFrm_Manifiestos &w) { w.cabezal->fecha->clear(); }, "Fecha de Cruce Incorrecta", "fecha", 0},
        {"emision", [](TFrm_Manifiestos &w) { w.cabezal->fecha_emision->setText("32/01/2024"); },
         "Fecha de Emision Incorrecta", "fecha_emision", 0},
        {"llegada", [](TFrm_Manifiestos &w) { w.cabezal->fecha_llegada->clear(); }, "Fecha de Llegada Incorrecta",
         "fecha_llegada", 0},
        {"dias", [](TFrm_Manifiestos &w) { w.cabezal->dias->setText("0"); }, "Dias de duracion del viaje Incorrecto",
         "dias", 0},
        {"orden fechas", [](TFrm_Manifiestos &w) { w.cabezal->fecha_llegada->setText("09/03/2024"); },
         "Fecha de llegada menor a fecha de cruce", "fecha_llegada", 0},
        {"repetido",
         [&](TFrm_Manifiestos &w) {
             // Plants another manifest with the same number for the same company, which is what
             // makes the number a duplicate. Its code 900 lets the end of the loop remove it.
             ejecuto(db, QString("insert into TR600007 (codigo, numero, empresa) values (900, 'UY00042', %1)")
                             .arg(cod_empresa));
             // Typed by hand: the company's next number would be taken at the save instead.
             w.cabezal->numero->setText("");
             // The field already holds UY00042, and QLineEdit emits textChanged only when the text
             // differs. Emptying it first makes this second setText a real change, so the number
             // counts as typed.
             w.cabezal->numero->setText("UY00042");
         },
         "Nro de MIC/DTA ya existe", "numero", -1},
        {"partida", [&](TFrm_Manifiestos &w) { vacio(w.general->partida); }, "Debe indicar Lugar de partida del viaje",
         "partida", 0},
        {"destino", [&](TFrm_Manifiestos &w) { vacio(w.general->destino); }, "Debe indicar Lugar de Destino del viaje",
         "destino", 0},
        {"camion", [&](TFrm_Manifiestos &w) { vacio(w.general->mat_trac); }, "Debe declarar Matricula del Tractor",
         "mat_trac", 0},
        {"tipo", [&](TFrm_Manifiestos &w) { vacio(w.cabezal->tipo); }, "Debe declarar Tipo de Manifiesto", "tipo", 0},
        {"egreso a 858",
         [](TFrm_Manifiestos &w) {
             // The country gets a city of its own, so that a missing destination city is not what
             // stops the save and the rule on direction is reached.
             selecciono_texto(w.general->paisdestino, "URUGUAY");
             selecciono_texto(w.general->destino, "MONTEVIDEO");
         },
         "Si es MIC de egreso Pais de Destino no puede ser URUGUAY", "paisdestino", 0},
        {"egreso sin salida", [](TFrm_Manifiestos &w) { w.general->salida->setCurrentIndex(0); },
         "Debe seleccionar Zezezi de Salida", "salida", 0},
        {"egreso con ingreso", [](TFrm_Manifiestos &w) { selecciono_texto(w.general->ingreso, "RIVERA"); },
         "En manifiesto de EGRESO no se debe seleccionar Zezezi de Ingreso", "ingreso", 0},
        {"ingreso desde 858", [](TFrm_Manifiestos &w) { selecciono_texto(w.cabezal->tipo, "INGRESO"); },
         "Si es MIC de ingreso Pais de origen no puede ser URUGUAY", "paisorigen", 0},
        {"ruta", [](TFrm_Manifiestos &w) { w.ruta_viaje->ruta->setPlainText("   "); }, "Debe indicar la Ruta", "ruta",
         1},
        {"ciudad salida", [&](TFrm_Manifiestos &w) { vacio(w.ruta_viaje->ciudad_salida); },
         "Debe indicar ciudad de Salida", "ciudad_salida", 1},
        {"lugar destino", [&](TFrm_Manifiestos &w) { vacio(w.ruta_viaje->lugar_op_destino); },
         "Debe indicar Lugar operativo de Destino", "lugar_op_destino", 1},
        {"chofer", [&](TFrm_Manifiestos &w) { vacio(w.general->choferes); }, "Debe seleccionar un chofer", "choferes",
         0},
    };
    // A new window for each case keeps one case's damage away from the next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto w = ventana_valida();
        selecciono_texto(w->general->choferes, "JUAN PEREZ");
        c.estropeo(*w);
        // The starting tab is chosen so that the final one proves something. Cases that expect tab
        // 0 or 1 start on 3, so the window must have moved; the case marked -1 starts on 1 and
        // must still be there.
        w->paginas->setCurrentIndex(c.pestania < 0 ? 1 : 3);
        // Messages from filling the window are dropped, so that the last one can come only from
        // "Aceptar".
        dialogos.mensajes.clear();
        w->okClick();
        EXPECT_EQ(dialogos.ultimo(), c.mensaje);
        // Without a focused widget the next line would dereference null, so this one stops the
        // test.
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), c.foco);
        EXPECT_EQ(w->paginas->currentIndex(), c.pestania < 0 ? 1 : c.pestania);
        EXPECT_NE(w->result(), int(QDialog::Accepted));
        // Runs after every case, though only "repetido" plants the row; the others delete nothing.
        // Left in place, it would clash with later cases that keep the proposed number.
        ejecuto(db, "delete from TR600007 where codigo=900");
    }
    // No refused save may leave a row behind.
    EXPECT_EQ(valor(db, "select count(*) from TR600007"), QString("0"));
}

// The manifest's whole-number fields: a fraction, an ambiguous number or a
// blank "Dias" is refused naming the field, on its tab, and nothing is saved
// (never a 0 over what was there); a whole number is stored as typed.
TEST_P(VentanaMic, WholeNumberFieldsRefuseWhatIsNotAWholeNumberNamingTheField)
{
    // aviso and guardado exclude each other: a refused text has a warning and no stored value, an
    // accepted one has the reverse. A blank passenger count is accepted and stored as 0, while a
    // blank "Dias" is refused.
    const struct {
        const char *campo;
        const char *texto;
        const char *aviso;  // nullptr: saved
        const char *guardado;
    } casos[] = {
        // "Pasajeros Adicionales" holds two characters, "Dias" three.
        {"txtCantidadPasajeros", ",5",
         "El valor de \"Pasajeros Adicionales\" (,5) debe ser un numero entero de pasajeros.", nullptr},
        {"txtCantidadPasajeros", "x", "El valor de \"Pasajeros Adicionales\" (x) no es un numero entero", nullptr},
        {"txtCantidadPasajeros", "", nullptr, "0"},
        {"txtCantidadPasajeros", "12", nullptr, "12"},
        {"dias", "1,5", "El valor de \"Dias\" (1,5) debe ser un numero entero de dias.", nullptr},
        {"dias", "1.2", "El valor de \"Dias\" (1.2) debe ser un numero entero de dias.", nullptr},
        {"dias", "", "Debe indicar \"Dias\": un numero entero de dias.", nullptr},
        {"dias", "4", nullptr, "4"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        auto w = ventana_valida();
        selecciono_texto(w->general->choferes, "JUAN PEREZ");
        // Found by object name, so the names in the table must match those of the widgets.
        QLineEdit *campo = w->findChild<QLineEdit *>(c.campo);
        ASSERT_NE(campo, nullptr);
        campo->setText(c.texto);
        // Both fields live on tab 0; starting on 3 shows that a refusal brings the user back to
        // the field.
        w->paginas->setCurrentIndex(3);
        dialogos.mensajes.clear();
        w->okClick();
        // "Dias" has a column of the same name; the passengers' field and its column are named
        // differently.
        const QString columna = QString(c.campo) == "dias" ? "dias" : "cantidadPasajeros";
        if (c.aviso) {
            // Only the beginning is compared, so the warning may go on with further advice after
            // it.
            EXPECT_TRUE(dialogos.ultimo().startsWith(c.aviso)) << dialogos.ultimo().toStdString();
            EXPECT_EQ(w->focusWidget(), campo);
            EXPECT_EQ(w->paginas->currentIndex(), 0);
            EXPECT_NE(w->result(), int(QDialog::Accepted));
            EXPECT_EQ(valor(db, "select count(*) from TR600007"), QString("0"));
        } else {
            EXPECT_EQ(w->result(), int(QDialog::Accepted)) << dialogos.textos().join(" | ").toStdString();
            EXPECT_EQ(valor(db, "select " + columna + " from TR600007"), QString(c.guardado));
            // The table must be empty again, because the refused cases count its rows and the
            // accepted ones read a single value from it.
            ejecuto(db, "delete from TR600007");
        }
    }
}

// Typed key by key, "Pasajeros Adicionales" (two characters) and "Dias"
// (three) take digits alone, while they fit: what is saved is what the field
// shows, never a number cut from a longer text.
TEST_P(VentanaMic, WholeNumberFieldsTypedKeyByKeySaveWhatTheyShow)
{
    // muestra serves twice, as the text on screen after typing and as the value read from the
    // column; that is how the test ties what is saved to what is seen. For "10,5" the comma is
    // dropped and the digits go on, giving 105, and the long number stops at 123 because the
    // fourth digit no longer fits.
    const struct {
        const char *campo, *columna;
        QString tecleo;
        const char *muestra;
    } casos[] = {
        {"txtCantidadPasajeros", "cantidadPasajeros", "1,5", "15"},
        {"txtCantidadPasajeros", "cantidadPasajeros", QString(QChar(0x00a0)) + "3", "3"},
        {"txtCantidadPasajeros", "cantidadPasajeros", "2e3", "23"},
        {"txtCantidadPasajeros", "cantidadPasajeros", "98765432109876543210", "98"},
        {"dias", "dias", "10,5", "105"},
        {"dias", "dias", "2e3", "23"},
        {"dias", "dias", "12345678901234567890", "123"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " <- " + c.tecleo.toStdString());
        auto w = ventana_valida();
        selecciono_texto(w->general->choferes, "JUAN PEREZ");
        auto *campo = w->findChild<QLineEdit *>(c.campo);
        ASSERT_NE(campo, nullptr);
        // Emptied first so that the keys are not added to a value the window already put there.
        campo->clear();
        // Each character arrives as a key press and goes through the field's own filtering. The
        // previous test uses setText, which is how it gets an "x" into a field that refuses it
        // here.
        QTest::keyClicks(campo, c.tecleo);
        EXPECT_EQ(campo->text(), QString(c.muestra));
        dialogos.mensajes.clear();
        w->okClick();
        ASSERT_EQ(w->result(), int(QDialog::Accepted)) << dialogos.textos().join(" | ").toStdString();
        EXPECT_EQ(valor(db, QString("select ") + c.columna + " from TR600007"), QString(c.muestra));
        ejecuto(db, "delete from TR600007");
    }
}

// The insurance a manifest printed on the official form needs is its own
// truck's, whatever truck the global record was left holding.
TEST_P(VentanaMic, TheInsuranceCheckReadsTheManifestsOwnTruck)
{
    // A second truck with an owner but no insurance data. Saving it moves the global truck record,
    // so its code is looked up by plate.
    camiones->inicializo();
    camiones->matricula = "XYZ9876";
    camiones->propietario = propietarios->id();
    camiones->salvo();
    const int sin_seguro = camiones->doy_codigo("XYZ9876");
    // The office must be the one the valid window leaves through, FRAY BENTOS, so that the customs
    // row below applies to its manifests.
    const int aduana = aduanas->Doy_Codigo_Por_Nombre_y_Pais("FRAY BENTOS", 858);
    // The date range is wide enough to cover the crossing on 10/03/2024, so the insurance check
    // comes into play for both trucks.
    ejecuto(db_dna(),
            "insert into IMPTE010 (tipoDocumento, tipoOperacion, aduana, desde, hasta, tipoImpresion) "
            "values (1, 1, " +
                QString::number(aduana) + ", '20000101', '99991231', 1)");
    // The trucks are crossed on purpose: each manifest is saved while the global record holds the
    // other one. A check that read the global record would refuse ABC1234 and accept XYZ9876, the
    // reverse of what is expected here.
    const struct {
        const char *matricula;
        int global;  // the truck the global record holds at "Aceptar"
        bool acepta;
    } casos[] = {{"ABC1234", sin_seguro, true}, {"XYZ9876", cod_camion, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.matricula);
        auto w = ventana_valida();
        selecciono_texto(w->general->mat_trac, c.matricula);
        selecciono_texto(w->general->choferes, "JUAN PEREZ");
        // Loaded after the window has been filled, so that nothing done while choosing the truck
        // can replace the one the case needs in the global record.
        ASSERT_TRUE(camiones->cargo(c.global));
        dialogos.mensajes.clear();
        w->okClick();
        if (c.acepta) {
            EXPECT_EQ(w->result(), int(QDialog::Accepted)) << dialogos.textos().join(" | ").toStdString();
            // Removes the accepted manifest before the next truck gets its turn.
            ejecuto(db, "delete from TR600007");
        } else {
            EXPECT_TRUE(dialogos.ultimo().startsWith("Faltan datos de poliza en el camion XYZ9876"))
                << dialogos.ultimo().toStdString();
            EXPECT_NE(w->result(), int(QDialog::Accepted));
        }
    }
}

// The CRT's manual numbering: each field that is not a whole number is
// refused naming it and the dialog stays open (never a 0 over the customs
// number); blank fields are 0.
TEST(NumeracionManual, RefusesWhatIsNotAWholeNumberNamingTheField)
{
    DialogosGrabados dialogos;
    // One dialog serves all the cases, which works because a refusal does not close it or set its
    // result to accepted.
    TFrm_numera_manual d;
    // The three texts fail for different reasons: a fraction, a number whose point could separate
    // thousands or decimals, and plain words.
    const struct {
        QLineEdit *campo;
        const char *texto, *aviso;
    } casos[] = {
        {d.nro_dna, "1,5", "El valor de \"Nro Dna\" (1,5) debe ser un numero entero."},
        {d.imagen, "1.200", "El valor de \"Nro de Imagen\" (1.200) es ambiguo"},
        {d.secuencial, "dos", "El valor de \"Secuencial\" (dos) no es un numero entero."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // All three fields are emptied, not just the one under test: the "1,5" left in nro_dna by
        // the first case could otherwise be reported in place of the next one.
        for (QLineEdit *e : {d.nro_dna, d.imagen, d.secuencial})
            e->clear();
        c.campo->setText(c.texto);
        dialogos.mensajes.clear();
        d.btnAceptar->click();
        EXPECT_TRUE(dialogos.ultimo().startsWith(c.aviso)) << dialogos.ultimo().toStdString();
        EXPECT_NE(d.result(), int(QDialog::Accepted));
    }
    // The last round leaves one field blank among two valid ones: a blank must neither warn nor
    // stop the dialog.
    d.nro_dna->setText("12");
    d.imagen->clear();
    d.secuencial->setText("3");
    dialogos.mensajes.clear();
    d.btnAceptar->click();
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.ultimo().toStdString();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

// The arrival date follows the days typed: the crossing date plus the days.
TEST_P(VentanaMic, TypingTheDaysMovesTheArrivalDate)
{
    auto w = ventana_valida();
    // From the crossing on 10/03/2024, 3 days give 13/03 and 1 day gives 11/03. With 0 the date
    // stays at the 11/03 of the case before and does not go back to 10/03, so the order of the
    // pairs matters.
    for (auto [dias, llegada] : {std::pair{"3", "13/03/2024"}, {"1", "11/03/2024"}, {"0", "11/03/2024"}}) {
        w->cabezal->dias->setText(dias);
        // setText does not emit textEdited, which Qt keeps for edits made by the user, so the
        // signal is sent by hand to act as typing.
        emit w->cabezal->dias->textEdited(dias);
        EXPECT_EQ(w->cabezal->fecha_llegada->text(), QString(llegada)) << dias;
    }
}

// A route too long for its columns must be refused whole, since a cut one would lose part of the
// itinerary. The same window then saves a shorter text, so the refusal must leave it usable.
TEST_P(VentanaMic, AnItineraryLongerThanItsThreePiecesIsRefusedNotCut)
{
    auto w = ventana_valida();
    selecciono_texto(w->general->choferes, "JUAN PEREZ");
    // 200 blanks become 800 characters once converted.
    w->ruta_viaje->ruta->setPlainText("A" + QString(200, ' ') + "B");
    // Each blank turns into the four characters of #32;, so with the two letters the text reaches
    // 802 characters although only 202 are on screen.
    w->okClick();
    EXPECT_TRUE(dialogos.ultimo().startsWith("La descripcion del itinerario es demasiado larga"));
    EXPECT_EQ(w->paginas->currentIndex(), 1);
    EXPECT_EQ(valor(db, "select count(*) from TR600007"), QString("0"));
    // With line breaks it is stored with their marks and shown back with them.
    w->ruta_viaje->ruta->setPlainText("LINEA UNO\nLINEA DOS");
    w->okClick();
    ASSERT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(valor(db, "select ruta1 from TR600007"), QString("LINEA#32;UNO#13;#10;LINEA#32;DOS"));
    mic->cargo(mic->id());
    // This is how the tests open a stored manifest: load the record, build the window on it, set
    // alta to false and then call Cargo_form. The marks in the column must come back as real
    // blanks and line breaks.
    TFrm_Manifiestos otra(*mic, *crt);
    otra.alta = false;
    otra.Cargo_form();
    EXPECT_EQ(otra.ruta_viaje->ruta->toPlainText(), QString("LINEA UNO\nLINEA DOS"));
}

TEST_P(VentanaMic, DoubleClickingADatePutsTodayIntoThatField)
{
    auto w = ventana_valida();
    const QString hoy_texto = fecha_a_pantalla(hoy());
    // Only the arrival is double-clicked; the crossing date checked below shows that the other
    // fields keep their value.
    QTest::mouseDClick(w->cabezal->fecha_llegada, Qt::LeftButton);
    EXPECT_EQ(w->cabezal->fecha_llegada->text(), hoy_texto);
    EXPECT_EQ(w->cabezal->fecha->text(), QString("10/03/2024"));
}

// With one manifest kind its box is hidden: a stored manifest without a kind
// (made before the kinds existed) opens with that kind and saves.
TEST_P(VentanaMic, AManifestWithoutKindTakesTheOnlyOneOnSave)
{
    auto w = ventana_valida();
    selecciono_texto(w->general->choferes, "JUAN PEREZ");
    w->okClick();
    ASSERT_EQ(w->result(), int(QDialog::Accepted)) << dialogos.textos().join("|").toStdString();
    const int cod = mic->id();
    // The kind the first save stored is read back and used as the expected value, so the test does
    // not depend on its code.
    const QStringList tipo = filas(db, "select tipo_transp from TR600007 where codigo=" + QString::number(cod));
    // Written straight into the table, since the window would not store a manifest without a kind.
    // The record has to be loaded again to see it.
    ejecuto(db, "update TR600007 set tipo_transp = 0 where codigo=" + QString::number(cod));
    mic->cargo(cod);
    TFrm_Manifiestos e(*mic, *crt);
    e.alta = false;
    e.Cargo_form();
    e.show();
    // Makes sure the situation is the intended one: with the box hidden, the user could not choose
    // a kind, so a refusal would leave no way to save.
    ASSERT_TRUE(e.cabezal->tipotransporte->isHidden());
    e.okClick();
    EXPECT_EQ(e.result(), int(QDialog::Accepted)) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(filas(db, "select tipo_transp from TR600007 where codigo=" + QString::number(cod)), tipo);
}

// Each case saves a manifest, rewrites its row as if it had been through customs, reopens it and
// saves again. What is checked is the action and state that second save leaves in tipo_reg and
// estado.
TEST_P(VentanaMic, PendingActionAfterSave)
{
    struct Caso {
        const char *nombre;
        bool numerado;
        QString dna;
        bool sin_crts_oficializar;  // a registered ballast manifest with "Oficializar Lastre" ticked
        bool cambio;
        QString tipo_reg;
        int estado;
    };
    // All rows start the second save as X with state 3. A change turns a registered one into M
    // with state 5; ticking the officialisation gives O and keeps 3, even with a change; with
    // nothing touched, X and 3 survive. The unregistered one goes to A and 0.
    const QList<Caso> casos = {
        {"nuevo", false, "", false, false, "A", 0},
        {"numerado cambiado", true, "26001MIC000001K", false, true, "M", 5},
        {"numerado oficializar", true, "26001MIC000002K", true, true, "O", 3},
        {"numerado sin cambios", true, "26001MIC000003K", false, false, "X", 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto w = ventana_valida();
        selecciono_texto(w->general->choferes, "JUAN PEREZ");
        // Manifests stay in the table from one case to the next, so each needs its own number.
        w->cabezal->numero->setText(QString("N-") + c.nombre);
        w->okClick();
        ASSERT_EQ(w->result(), int(QDialog::Accepted)) << dialogos.textos().join("|").toStdString();
        const int cod = mic->id();
        // The starting values differ from what a change would write, so an untouched row can be
        // told from one that was decided again.
        ejecuto(db, QString("update TR600007 set numero_dna='%1', estado=3, tipo_reg='X', modificado=0, "
                            "fecha_manif='20240310', deposito='D' where codigo=%2")
                        .arg(c.dna)
                        .arg(cod));
        if (c.numerado)
            mic->seteo_numerado(cod, true);
        // The row was changed behind the record's back, so it is loaded again before the window is
        // built on it.
        mic->cargo(cod);
        TFrm_Manifiestos e(*mic, *crt);
        e.alta = false;
        e.Cargo_form();
        e.show();
        if (c.sin_crts_oficializar)
            e.general->oficializacion->chkOficializar->setChecked(true);
        // One edit, the phone, is enough for the manifest to count as changed.
        if (c.cambio)
            e.ruta_viaje->celular->setText("091000000");
        e.okClick();
        ASSERT_EQ(e.result(), int(QDialog::Accepted)) << dialogos.textos().join("|").toStdString();
        // For the unregistered case the expected A and 0 are fixed here, whatever the table of
        // cases says.
        const QString esperado = c.numerado ? c.tipo_reg : QString("A");
        EXPECT_EQ(filas(db, "select tipo_reg, estado from TR600007 where codigo=" + QString::number(cod)),
                  QStringList{esperado + "|" + QString::number(c.numerado ? c.estado : 0)});
    }
}

TEST_P(VentanaMic, AMidnightOfficialisationTimeIsValidAndABadOneIsRefused)
{
    auto w = ventana_valida();
    selecciono_texto(w->general->choferes, "JUAN PEREZ");
    w->okClick();
    ASSERT_EQ(w->result(), int(QDialog::Accepted));
    // No condition is needed, as this test stores a single manifest. The window shows the
    // officialisation panel once the manifest is registered, which the assertion in the loop
    // confirms.
    ejecuto(db, "update TR600007 set numero_dna='26001MIC000009K', fecha_manif='20240310', deposito='D'");
    mic->seteo_numerado(mic->id(), true);
    mic->cargo(mic->id());
    // The bad hour goes first because it must leave the manifest unsaved and ready for another
    // try. Midnight is the delicate value: all zeros must count as a time given, not as an empty
    // one.
    for (auto [hora, ok] : {std::pair{"25:00:00", false}, {"00:00:00", true}}) {
        SCOPED_TRACE(hora);
        TFrm_Manifiestos e(*mic, *crt);
        e.alta = false;
        e.Cargo_form();
        e.show();
        ASSERT_TRUE(e.general->oficializacion->isVisible());
        e.general->oficializacion->fecha_ofi->setText("15/03/2024");
        e.general->oficializacion->hora_ofi->setText(hora);
        dialogos.mensajes.clear();
        e.okClick();
        EXPECT_EQ(e.result() == QDialog::Accepted, ok);
        if (!ok) {
            EXPECT_EQ(dialogos.ultimo(), QString("Hora de Oficializacion Invalida"));
        }
    }
    // Date and time are stored together as digits, so 15/03/2024 at 00:00:00 becomes
    // 20240315000000.
    EXPECT_EQ(valor(db, "select oficializacion from TR600007"), QString("20240315000000"));
}

// A new manifest is stored with the web officialisation the configuration
// gives (the lines-list refresh shows the box from the manifest).
TEST_P(VentanaMic, ANewManifestKeepsTheWebOfficialisationTheConfigurationGives)
{
    for (const bool no_envio : {false, true}) {
        SCOPED_TRACE(no_envio);
        // Set before the window is built, because the new manifest takes its value from the
        // configuration at that point.
        config->noEnvioWebLastre = no_envio;
        auto w = ventana_valida();
        selecciono_texto(w->general->choferes, "JUAN PEREZ");
        w->cabezal->numero->setText(no_envio ? "SIN-WEB" : "CON-WEB");
        // The setting is negative and the box positive, so one is the opposite of the other:
        // no_envio true leaves the box clear and stores 0.
        EXPECT_EQ(w->general->oficializaWeb->isChecked(), !no_envio);
        w->okClick();
        ASSERT_EQ(w->result(), int(QDialog::Accepted)) << dialogos.textos().join("|").toStdString();
        EXPECT_EQ(valor(db, "select oficializaweb from TR600007 where codigo=" + QString::number(mic->id())),
                  no_envio ? "0" : "1");
    }
    // The configuration outlives the loop, so the value is put back for whatever runs later.
    config->noEnvioWebLastre = false;
}

// On the shipped reference data alone, every office of both neighbour
// countries offers operative places, and a manifest to each saves.
TEST_P(VentanaMic, AManifestToEachNeighbourCountrySavesOnTheShippedPlaces)
{
    ejecuto(db_dna(), "delete from TR600099 where codigo=50");  // the fixture's own place
    Ciudades->inicializo();
    // The city is stored under country 76, the one the BRASIL case needs in order to offer PORTO
    // ALEGRE as its destination.
    Ciudades->Pais = 76;
    Ciudades->Nombre = "PORTO ALEGRE";
    Ciudades->SalvoCiudad();
    const struct {
        QString pais, ciudad, oficina;
    } casos[] = {{"ARGENTINA", "BUENOS AIRES", "COLON"}, {"BRASIL", "PORTO ALEGRE", "SANTANA DO LIVRAMENTO"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pais.toStdString());
        auto w = ventana_valida();
        selecciono_texto(w->general->choferes, "JUAN PEREZ");
        selecciono_texto(w->general->paisdestino, c.pais);
        selecciono_texto(w->general->destino, c.ciudad);
        selecciono_texto(w->ruta_viaje->ciudad_entrada, c.ciudad);
        // Entry 0 is skipped by the loop, so a count above 2 means at least two real offices to
        // walk through.
        ASSERT_GT(w->ruta_viaje->zezezi_entrada->count(), 2);
        for (int i = 1; i < w->ruta_viaje->zezezi_entrada->count(); ++i) {
            // Changing the office refills the list of operative places; one left empty would make
            // a manifest through that office impossible to save.
            w->ruta_viaje->zezezi_entrada->setCurrentIndex(i);
            EXPECT_GT(w->ruta_viaje->lugar_op_entrada->count(), 0)
                << w->ruta_viaje->zezezi_entrada->itemText(i).toStdString();
        }
        // The loop above left the last office chosen. The entry and destination offices are now
        // set to the named one, and only then is a place picked for each.
        for (QComboBox *o : {w->ruta_viaje->zezezi_entrada, w->ruta_viaje->zezezi_destino})
            selecciono_texto(o, c.oficina);
        for (QComboBox *l : {w->ruta_viaje->lugar_op_entrada, w->ruta_viaje->lugar_op_destino})
            l->setCurrentIndex(0);
        w->cabezal->numero->setText("A-" + c.pais);
        w->okClick();
        EXPECT_EQ(w->result(), int(QDialog::Accepted)) << dialogos.textos().join("|").toStdString();
    }
    // The acceptance alone would not show that the places reached the row, so both manifests are
    // counted by their stored places.
    EXPECT_EQ(valor(db, "select count(*) from TR600007 where lugar_op_entrada > 0 and lugar_op_destino > 0"), "2");
}

// Closing the window (Escape, "Cancelar", the title bar) with changes asks
// whether to save them; without changes it just closes. Escape in an open
// list closes only the list.
TEST_P(VentanaMic, ClosingWithChangesAsksWhetherToSaveThem)
{
    // respuestas holds what the user answers to the question about changes, in order; it is empty
    // when no question should appear. abierta and guardado are the two outcomes checked: window
    // still open, manifest stored.
    struct Caso {
        const char *nombre;
        bool cambio;
        QList<RespuestaCambios> respuestas;
        std::function<void(TFrm_Manifiestos &)> cierro;
        bool abierta, guardado;
    };
    const auto escape = [](TFrm_Manifiestos &w) { QTest::keyClick(&w, Qt::Key_Escape); };
    const auto cancelar = [](TFrm_Manifiestos &w) { w.cancelar->click(); };
    const auto cruz = [](TFrm_Manifiestos &w) { w.close(); };
    // Each way of closing is used at least once, and each answer once. "Guardar" runs the normal
    // save, so the ballast question follows the one about changes.
    const QList<Caso> casos = {
        {"sin cambios", false, {}, escape, false, false},
        {"volver", true, {RespuestaCambios::Volver}, escape, true, false},
        {"descartar", true, {RespuestaCambios::Descartar}, cancelar, false, false},
        {"guardar", true, {RespuestaCambios::Guardar}, cruz, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<TFrm_Manifiestos> w;
        if (c.cambio) {
            w = ventana_valida();
            selecciono_texto(w->general->choferes, "JUAN PEREZ");
            w->cabezal->numero->setText(QString("C-") + c.nombre);
        } else {
            // The unchanged window cannot come from ventana_valida, whose filling already counts
            // as changes.
            mic->inicializo();
            w = std::make_unique<TFrm_Manifiestos>(*mic, *crt);
            w->show();
        }
        dialogos.mensajes.clear();
        dialogos.respuestas_cambios = c.respuestas;
        c.cierro(*w);
        // The expected questions are built in the order they must appear, and the comparison also
        // fails if there is an extra one.
        QStringList textos;
        if (c.cambio)
            textos << QStringLiteral("¿Desea guardar los cambios?");
        if (c.guardado)
            textos << kPreguntaLastre;
        EXPECT_EQ(dialogos.textos(), textos);
        EXPECT_EQ(w->isVisible(), c.abierta);
        EXPECT_EQ(w->result() == QDialog::Accepted, c.guardado);
    }
    // Only the "guardar" case leaves a row. Its number was set as "C-guardar" and is stored in
    // capitals.
    EXPECT_EQ(filas(db, "select numero from TR600007"), QStringList{"C-GUARDAR"});

    // This window has changes pending, so an Escape that reached it would bring up the question.
    // With the list open, the key must close the list and go no further, even though it is sent to
    // the window.
    auto w = ventana_valida();
    w->general->paisdestino->showPopup();
    ASSERT_TRUE(w->general->paisdestino->view()->isVisible());
    dialogos.mensajes.clear();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->general->paisdestino->view()->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogos.textos().isEmpty());
}

// The previous manifest's deposit takes what its column keeps.
TEST_P(VentanaMic, ThePreviousManifestsDepositTakesAtMostFourCharacters)
{
    auto w = ventana_valida();
    selecciono_texto(w->general->choferes, "JUAN PEREZ");
    w->paginas->setCurrentWidget(w->tab_doc_pre);
    w->doc_pre->tipo_doc_pre->setCurrentIndex(1);
    // Typed key by key so that the limit acts as it does for the user: the fifth and sixth
    // characters never enter, and the text on screen equals the one stored.
    QTest::keyClicks(w->doc_pre->recinto_doc_pre, "DEPO12");
    EXPECT_EQ(w->doc_pre->recinto_doc_pre->text(), QString("DEPO"));
    w->okClick();
    ASSERT_EQ(w->result(), int(QDialog::Accepted)) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(valor(db, "select depo_mic_doc_pre from TR600007"), QString("DEPO"));
}

// Un-registering a manifest: the CRTs' image rows are written by the save and
// in its unit, so a failed save leaves the registered manifest's CRTs whole.
TEST_P(VentanaMic, UnregisteringWritesTheCrtImageRowsOnlyWithTheSave)
{
    // The CRT has one line of 2 packages, and the manifest below takes both, so it is saved with
    // cargo and not in ballast.
    const QString crt_cod = QString::number(crt_con_lineas("CRT-1", {2}));
    ejecuto(db, "update TR600004 set imagen=9 where codigo=" + crt_cod);
    // Two image rows for the same CRT line, 8 with order 0 and 9 with order 1. The CRT itself
    // points to image 9, the one that must remain after un-registering.
    for (auto [orden, img] : {std::pair{0, 8}, {1, 9}})
        ejecuto(db, QString("insert into TR600126 (linea, orden, imagen, secuencial, estado, operacion, codcrt, "
                            "numerado) values (1, %1, %2, %1, 3, 'X', %3, 1)")
                        .arg(orden)
                        .arg(img)
                        .arg(crt_cod));
    auto w = ventana_valida();
    selecciono_texto(w->general->choferes, "JUAN PEREZ");
    mic->crts.agrego_crt(crt_cod.toInt())->lineas.agrego_linea(1)->bultos = 2;
    w->okClick();
    ASSERT_EQ(w->result(), int(QDialog::Accepted)) << dialogos.textos().join("|").toStdString();
    const QString cod = QString::number(mic->id());
    ejecuto(db, "update TR600007 set numero_dna='26001MIC000001K', fecha_manif='20240310', deposito='D' where codigo=" +
                    cod);
    // Manifest and CRT are both put in the registered state by hand, so that un-registering has
    // something to undo in each table.
    ejecuto(db, "update TR600008 set numero_dna=1, operacion='' where codigo=" + cod);
    mic->seteo_numerado(mic->id(), true);
    const QString imagenes =
        "select imagen, estado, operacion, numerado from TR600126 where codcrt=" + crt_cod + " order by imagen";
    const QString estado =
        "select m.numerado, c.numero_dna, c.operacion from TR600007 m, TR600008 c "
        "where c.codigo=m.codigo and m.codigo=" +
        cod;
    // Kept as the reference for the failed save, after which the rows must be exactly these.
    const QStringList antes = filas(db, imagenes);
    ASSERT_EQ(antes, (QStringList{"8|3|X|1", "9|3|X|1"}));
    mic->cargo(mic->id());
    TFrm_Manifiestos e(*mic, *crt);
    e.alta = false;
    e.Cargo_form();
    e.show();
    e.rayo->click();
    // Clearing the customs number, after pressing the button before it, is what turns the next
    // save into an un-registration. Nothing may be written until then.
    e.nro->clear();
    ejecuto(db, "alter table TR600015 rename to TR600015X");  // the save fails
    e.okClick();
    EXPECT_NE(e.result(), int(QDialog::Accepted));
    // Neither the image rows nor the manifest and its CRT may show a trace of the failed save:
    // both are still numbered.
    EXPECT_EQ(filas(db, imagenes), antes);
    EXPECT_EQ(filas(db, estado), QStringList{"1|1|"});
    ejecuto(db, "alter table TR600015X rename to TR600015");
    dialogos.mensajes.clear();
    // The same window is tried again without repeating the steps, so the failure must not have
    // lost the request to un-register.
    e.okClick();
    ASSERT_EQ(e.result(), int(QDialog::Accepted)) << dialogos.textos().join("|").toStdString();
    // Image 8 is gone and 9 is back to a row not yet sent: state 0, action A and not numbered.
    EXPECT_EQ(filas(db, imagenes), QStringList{"9|0|A|0"});
    EXPECT_EQ(filas(db, estado), QStringList{"0|0|A"});
}

// A semi-trailer or driver stored through the truck window's "+" (new truck
// or edited one) is offered at once, and what the lists showed stays chosen.
TEST_P(VentanaMic, SemisAndDriversAddedFromTheTruckWindowAreOfferedAtOnce)
{
    auto w = ventana_valida();
    selecciono_texto(w->general->choferes, "JUAN PEREZ");
    // Two buttons open the truck window, and each run stores its own plate, so the second cannot
    // pass thanks to what the first one added.
    const std::pair<QToolButton *, QString> botones[] = {{w->general->SpeedButton1, "SEM1001"},
                                                         {w->general->SpeedButton3, "SEM1002"}};
    for (const auto &[boton, plate] : botones) {
        SCOPED_TRACE(plate.toStdString());
        // The handler is prepared before the click, because the click opens the truck window and
        // does not return until it closes. Inside it, the semi-trailer and the driver are stored
        // through the global records.
        al_abrir<Tfrmcamion>([plate](Tfrmcamion *f) {
            semis->inicializo();
            semis->matricula = plate;
            semis->salvo();
            chofer->inicializo();
            chofer->nombre = "CHOFER " + plate;
            chofer->salvo();
            // The truck window is cancelled on purpose: what was stored from inside it must be
            // offered even when the truck itself is not saved.
            f->reject();
        });
        boton->click();
        // A result of 1 or more also proves that the blank entry is still at index 0 after the
        // refill. The list of first drivers is only required to contain the name.
        EXPECT_GE(w->general->mat_ac->findText(plate), 1);
        EXPECT_EQ(w->general->mat_ac->itemText(0), QString());
        EXPECT_GE(w->general->choferes->findText("CHOFER " + plate), 0);
        EXPECT_GE(w->general->cmbSegundoChofer->findText("CHOFER " + plate), 1);
        // Refilling a combo can drop its current entry, so the driver, the empty second driver and
        // the truck chosen before are checked again.
        EXPECT_EQ(w->general->choferes->currentText(), QString("JUAN PEREZ"));
        EXPECT_EQ(w->general->cmbSegundoChofer->currentText(), QString());
        EXPECT_EQ(w->general->mat_trac->currentText(), QString("ABC1234"));
    }
}
