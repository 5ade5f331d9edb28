// The manifest window's "+" and "..." buttons beside its lists of trucks,
// semi-trailers, drivers, cities and companies: each opens its record's window
// on the record its list needs, and a record stored there is listed and chosen
// in that list. Also what follows a truck or a driver, and a stored manifest
// shown as it was stored.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "core/ui/controles.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/panel_mic_cabezal.h"
#include "documents/ui/panel_mic_general.h"
#include "documents/ui/panel_mic_ruta.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_empresa.h"
#include "masterdata/ui/frm_semi.h"
#include "support/ventanas_prueba.h"
#include "support/vuelcos_prueba.h"
#include "test_frm_mic_entorno.h"

namespace {

using Boton = std::function<QAbstractButton *(TFrm_Manifiestos &)>;
using Lista = std::function<QComboBox *(TFrm_Manifiestos &)>;

// Runs `f` on the next window of type W and closes it, accepted or not.
template <class W>
std::function<void(std::function<bool()>)> en_ventana()
{
    return [](std::function<bool()> f) {
        al_abrir<W>([f](W *w) {
            if (f())
                w->accept();
            else
                w->reject();
        });
    };
}

class MaestrosMic : public EntornoMicUi {
protected:
    void SetUp() override
    {
        EntornoMicUi::SetUp();
        if (IsSkipped())
            return;
        semis->inicializo();
        semis->matricula = "SEMI01";
        semis->salvo();
        chofer->inicializo();
        chofer->nombre = "OTRO CHOFER";
        chofer->telefono1 = "097333444";
        chofer->salvo();
    }

    // A new manifest window with both countries, their places and cities,
    // the truck, the semi-trailer and both drivers chosen.
    std::unique_ptr<TFrm_Manifiestos> ventana()
    {
        mic->inicializo();
        auto w = std::make_unique<TFrm_Manifiestos>(*mic, *crt);
        w->show();
        selecciono_texto(w->general->paisorigen, "URUGUAY");
        selecciono_texto(w->general->partida, "MONTEVIDEO");
        selecciono_texto(w->general->paisdestino, "ARGENTINA");
        selecciono_texto(w->general->destino, "BUENOS AIRES");
        selecciono_texto(w->general->mat_trac, "ABC1234");
        selecciono_texto(w->general->mat_ac, "SEMI01");
        selecciono_texto(w->general->choferes, "JUAN PEREZ");
        selecciono_texto(w->general->cmbSegundoChofer, "OTRO CHOFER");
        selecciono_texto(w->ruta_viaje->ciudad_salida, "FRAY BENTOS");
        selecciono_texto(w->ruta_viaje->ciudad_entrada, "BUENOS AIRES");
        return w;
    }

    void olvido_registros()
    {
        camiones->inicializo();
        semis->inicializo();
        chofer->inicializo();
        Ciudades->inicializo();
        empresa->inicializo();
    }
};

}  // namespace

EN_AMBOS_MOTORES(MaestrosMic);

TEST_P(MaestrosMic, EachEditButtonOpensTheRecordItsListShows)
{
    const auto ciudad = [] { return Ciudades->Nombre + "|" + QString::number(Ciudades->Pais); };
    const struct {
        const char *nombre;
        Boton boton;
        std::function<void(std::function<bool()>)> ventana;
        std::function<QString()> cargado;
        QString esperado;
    } casos[] = {
        {"camion", [](auto &w) { return w.general->SpeedButton3; }, en_ventana<Tfrmcamion>(),
         [] { return camiones->matricula; }, "ABC1234"},
        {"semi", [](auto &w) { return w.general->SpeedButton4; }, en_ventana<TfrmSemi>(),
         [] { return semis->matricula; }, "SEMI01"},
        {"chofer", [](auto &w) { return w.general->SpeedButton15; }, en_ventana<TfrmChofer>(),
         [] { return chofer->nombre; }, "JUAN PEREZ"},
        {"segundo chofer", [](auto &w) { return w.general->btnModSegChofer; }, en_ventana<TfrmChofer>(),
         [] { return chofer->nombre; }, "OTRO CHOFER"},
        {"partida", [](auto &w) { return w.general->SpeedButton11; }, en_ventana<Tform_ciudades>(), ciudad,
         "MONTEVIDEO|858"},
        {"destino", [](auto &w) { return w.general->SpeedButton12; }, en_ventana<Tform_ciudades>(), ciudad,
         "BUENOS AIRES|32"},
        {"ciudad de salida", [](auto &w) { return w.ruta_viaje->SpeedButton13; }, en_ventana<Tform_ciudades>(), ciudad,
         "FRAY BENTOS|858"},
        {"ciudad de entrada", [](auto &w) { return w.ruta_viaje->SpeedButton14; }, en_ventana<Tform_ciudades>(), ciudad,
         "BUENOS AIRES|32"},
        {"empresa", [](auto &w) { return w.cabezal->btnModEmpresa; }, en_ventana<TfrmEmpresas>(),
         [] { return empresa->nombre; }, "TRANSPORTES SUR"},
    };
    auto w = ventana();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        olvido_registros();
        QString visto;
        c.ventana([&] {
            visto = c.cargado();
            return false;
        });
        c.boton(*w)->click();
        EXPECT_EQ(visto, c.esperado);
    }
    EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join("|").toStdString();
}

TEST_P(MaestrosMic, ANewRecordStoredIsListedAndChosen)
{
    // The record stored through its window, as its own "Aceptar" would.
    const auto camion = [](QString plate) {
        return [plate] {
            camiones->matricula = plate;
            camiones->chofer = chofer->doy_codigo("OTRO CHOFER");
            camiones->salvo();
            return true;
        };
    };
    const auto semi = [] {
        semis->matricula = "SNUE01";
        semis->salvo();
        return true;
    };
    const auto conductor = [](QString nombre) {
        return [nombre] {
            chofer->nombre = nombre;
            chofer->salvo();
            return true;
        };
    };
    // A new city takes the country of the list it is asked for.
    const auto ciudad = [](int pais, QString nombre) {
        return [pais, nombre] {
            EXPECT_EQ(Ciudades->Pais, pais);
            Ciudades->Nombre = nombre;
            Ciudades->SalvoCiudad();
            return true;
        };
    };
    const struct {
        const char *nombre;
        Boton boton;
        std::function<void(std::function<bool()>)> ventana;
        std::function<bool()> guardo;
        Lista lista;
        QString elegido;
    } casos[] = {
        {"camion", [](auto &w) { return w.general->SpeedButton1; }, en_ventana<Tfrmcamion>(), camion("NUE0001"),
         [](auto &w) { return w.general->mat_trac; }, "NUE0001"},
        {"semi", [](auto &w) { return w.general->SpeedButton2; }, en_ventana<TfrmSemi>(), semi,
         [](auto &w) { return w.general->mat_ac; }, "SNUE01"},
        {"chofer", [](auto &w) { return w.general->SpeedButton7; }, en_ventana<TfrmChofer>(), conductor("CHOFER A"),
         [](auto &w) { return w.general->choferes; }, "CHOFER A"},
        {"segundo chofer", [](auto &w) { return w.general->SpeedButton10; }, en_ventana<TfrmChofer>(),
         conductor("CHOFER B"), [](auto &w) { return w.general->cmbSegundoChofer; }, "CHOFER B"},
        {"partida", [](auto &w) { return w.general->boton_nueva_ciudad_partida; }, en_ventana<Tform_ciudades>(),
         ciudad(858, "PAYSANDU"), [](auto &w) { return w.general->partida; }, "PAYSANDU"},
        {"destino", [](auto &w) { return w.general->SpeedButton6; }, en_ventana<Tform_ciudades>(),
         ciudad(32, "ROSARIO"), [](auto &w) { return w.general->destino; }, "ROSARIO"},
        {"ciudad de salida", [](auto &w) { return w.ruta_viaje->SpeedButton8; }, en_ventana<Tform_ciudades>(),
         ciudad(858, "SALTO"), [](auto &w) { return w.ruta_viaje->ciudad_salida; }, "SALTO"},
        {"ciudad de entrada", [](auto &w) { return w.ruta_viaje->SpeedButton9; }, en_ventana<Tform_ciudades>(),
         ciudad(32, "CORDOBA"), [](auto &w) { return w.ruta_viaje->ciudad_entrada; }, "CORDOBA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto w = ventana();
        // Cancelled, the list stays as it was.
        const QString antes = c.lista(*w)->currentText();
        const int filas = c.lista(*w)->count();
        c.ventana([] { return false; });
        c.boton(*w)->click();
        EXPECT_EQ(c.lista(*w)->currentText(), antes);
        // Stored, it is listed beside every record listed before, and chosen.
        c.ventana(c.guardo);
        c.boton(*w)->click();
        EXPECT_EQ(c.lista(*w)->count(), filas + 1);
        EXPECT_EQ(c.lista(*w)->currentText(), c.elegido);
        // The lists that may stay empty keep their empty first entry.
        for (QComboBox *l : {w->general->mat_ac, w->general->cmbSegundoChofer})
            EXPECT_EQ(l->itemText(0), QString());
    }
    // A new truck brings its usual driver, and the driver brings the phone.
    auto w = ventana();
    en_ventana<Tfrmcamion>()(camion("NUE0002"));
    w->general->SpeedButton1->click();
    EXPECT_EQ(w->general->mat_trac->currentText(), QString("NUE0002"));
    EXPECT_EQ(w->general->choferes->currentText(), QString("OTRO CHOFER"));
    EXPECT_EQ(w->ruta_viaje->celular->text(), QString("097333444"));
}

TEST_P(MaestrosMic, ANewCityNeedsItsCountryAndAnEditedDriverGivesItsPhone)
{
    auto w = ventana();
    w->general->paisdestino->setCurrentIndex(-1);
    dialogos.mensajes.clear();
    w->ruta_viaje->SpeedButton9->click();
    w->general->SpeedButton6->click();
    EXPECT_EQ(dialogos.textos(), QStringList(2, "Debe indicar el Pais de la Nueva Ciudad"));

    // The phone follows the first driver's, edited from either list.
    for (QToolButton *b : {w->general->SpeedButton15, w->general->btnModSegChofer}) {
        w->ruta_viaje->celular->clear();
        en_ventana<TfrmChofer>()([] {
            chofer->telefono1 = chofer->nombre == "JUAN PEREZ" ? "091555666" : "092000000";
            chofer->salvo();
            return false;
        });
        b->click();
        EXPECT_EQ(w->ruta_viaje->celular->text(), QString("091555666")) << b->objectName().toStdString();
    }
}

// Shown, a stored manifest keeps the driver, semi-trailer, cities and places
// it was stored with, whatever its truck and countries would propose.
TEST_P(MaestrosMic, AStoredManifestIsShownAsStored)
{
    camiones->cargo(cod_camion);
    camiones->chofer = chofer->doy_codigo("OTRO CHOFER");
    camiones->acoplado = semis->doy_codigo("SEMI01");
    camiones->salvo();
    mic->inicializo();
    mic->repongo_id(7);
    mic->pais_origen = 858;
    mic->pais_destino = 32;
    mic->ciudad_partida = Ciudades->doy_Codigo_Por_Pais_y_Nombre(858, "MONTEVIDEO");
    mic->ciudad_destino = Ciudades->doy_Codigo_Por_Pais_y_Nombre(32, "BUENOS AIRES");
    mic->ciudad_salida = Ciudades->doy_Codigo_Por_Pais_y_Nombre(858, "FRAY BENTOS");
    mic->camion = cod_camion;
    mic->chofer = chofer->doy_codigo("JUAN PEREZ");
    mic->zezezi_entrada = mic->zezezi_destino = 101;
    mic->lugar_op_entrada = mic->lugar_op_destino = 50;
    mic->celular = "090000001";
    mic->ruta1 = "RUTA#32;GUARDADA";
    TFrm_Manifiestos w(*mic, *crt);
    w.alta = false;
    w.Cargo_form();
    w.show();
    EXPECT_EQ(w.general->mat_trac->currentText(), QString("ABC1234"));
    EXPECT_EQ(w.general->choferes->currentText(), QString("JUAN PEREZ"));
    EXPECT_EQ(w.general->mat_ac->currentText(), QString());
    EXPECT_EQ(w.general->partida->currentText(), QString("MONTEVIDEO"));
    EXPECT_EQ(w.ruta_viaje->ciudad_salida->currentText(), QString("FRAY BENTOS"));
    EXPECT_EQ(w.ruta_viaje->lugar_op_entrada->currentText(), QString("PUERTO BUENOS AIRES"));
    EXPECT_EQ(w.ruta_viaje->lugar_op_destino->currentText(), QString("PUERTO BUENOS AIRES"));
    EXPECT_EQ(w.ruta_viaje->celular->text(), QString("090000001"));
    EXPECT_EQ(w.ruta_viaje->ruta->toPlainText(), QString("RUTA GUARDADA"));
    EXPECT_FALSE(w.editado());

    // Chosen afterwards by the user, the truck proposes its usual driver and
    // semi-trailer, and another destination country lists its own offices.
    w.general->mat_trac->setCurrentIndex(-1);
    selecciono_texto(w.general->mat_trac, "ABC1234");
    EXPECT_EQ(w.general->choferes->currentText(), QString("OTRO CHOFER"));
    EXPECT_EQ(w.general->mat_ac->currentText(), QString("SEMI01"));
    EXPECT_EQ(w.ruta_viaje->celular->text(), QString("097333444"));
    selecciono_texto(w.general->paisdestino, "URUGUAY");
    EXPECT_EQ(w.ruta_viaje->lugar_op_entrada->count(), 0);
    EXPECT_EQ(w.ruta_viaje->zezezi_entrada->findText("BUENOS AIRES"), -1);
    EXPECT_TRUE(w.editado());
}

// The company chosen in the manifest's list is the own company listed there,
// by its code, also when a carrier of the same name was stored before it.
TEST_P(MaestrosMic, TheCompanyChosenIsTheOwnCompanyListedNotAnotherOfTheSameName)
{
    transportista_t transportista(db);
    transportista.inicializo();
    transportista.nombre = "TRANSPORTES NORTE";
    transportista.pais = 858;
    const int ajena = transportista.salvo();
    empresa->inicializo();
    empresa->nombre = "TRANSPORTES NORTE";
    empresa->pais = 858;
    Numeracion_t *n = empresa->Numeraciones.add();
    n->pais = 0;
    n->mic = 7;
    n->formato_mic = "NO@000";
    const int propia = empresa->salvo();
    ASSERT_NE(ajena, propia);
    EXPECT_EQ(empresa->doy_codigo("TRANSPORTES NORTE"), propia);

    auto w = ventana();
    selecciono_texto(w->cabezal->tipo, "EGRESO");
    selecciono_texto(w->cabezal->empresa, "TRANSPORTES NORTE");
    QFocusEvent e(QEvent::FocusOut);
    QApplication::sendEvent(w->cabezal->empresa, &e);
    EXPECT_EQ(w->cabezal->numero->text(), QString("NO008"));  // the own company's numbering
    mic_t leido(db);
    w->cabezal->leo(leido);
    EXPECT_EQ(leido.empresa, propia);
    // Shown again from the manifest, the same company is chosen.
    w->cabezal->empresa->setCurrentIndex(-1);
    w->cabezal->muestro(leido);
    EXPECT_EQ(w->cabezal->codigo_empresa(), propia);
}

// Leaving the company or the destination country puts the company's next
// number back over a typed one; leaving the company again without changing
// it leaves the typed number alone.
TEST_P(MaestrosMic, LeavingTheCompanyOrTheDestinationCountryProposesTheNumber)
{
    auto w = ventana();
    selecciono_texto(w->cabezal->tipo, "EGRESO");
    const auto salgo = [](QWidget *control) {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(control, &e);
    };
    w->cabezal->numero->setText("PROPIO");
    salgo(w->cabezal->empresa);
    EXPECT_EQ(w->cabezal->numero->text(), QString("PROPIO"));
    w->cabezal->empresa->setCurrentIndex(-1);
    salgo(w->cabezal->empresa);
    selecciono_texto(w->cabezal->empresa, "TRANSPORTES SUR");
    salgo(w->cabezal->empresa);
    EXPECT_EQ(w->cabezal->numero->text(), QString("UY00042"));
    w->cabezal->numero->setText("PROPIO");
    salgo(w->general->paisdestino);
    EXPECT_EQ(w->cabezal->numero->text(), QString("UY00042"));
}
