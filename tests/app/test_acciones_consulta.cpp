// The main window's actions that bring manifests from the customs register,
// run through their handlers with the finder and the restore window answered
// as a user would, and the maker's web host played by a local server.
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/elijo_mic.h"
#include "app/programa/acciones.h"
#include "documents/test_frm_mic_entorno.h"
#include "documents/ui/frm_manifiestos.h"
#include "messaging/ui/restaurar.h"
#include "support/dna_prueba.h"
#include "support/servidor_http.h"
#include "support/ventanas_prueba.h"
#include "support/vuelcos_prueba.h"

namespace {

// Prepares two manifests that differ in what a restore depends on: M-1 has a customs number that
// the local server can answer for, M-2 has none.
class AccionesConsulta : public EntornoMicUi {
protected:
    void SetUp() override
    {
        EntornoMicUi::SetUp();
        if (IsSkipped())
            return;
        dna_ = std::make_unique<DnaDePrueba>(db_dna(), servidor.url(""));
        // The reply gives deposit D9 while the stored row has D1, so the deposit shows whether the
        // answer was saved.
        servidor.ruta("GET", "/ws/afmtexml.exe?26UY000001", 200,
                      "<MIC><NRO_ORIGINAL>M-1</NRO_ORIGINAL><NRO_DNA>26UY000001</NRO_DNA>"
                      "<CTFCHNUM>20261211</CTFCHNUM><CTDEPO>D9</CTDEPO></MIC>");
        // Each text fills the first four columns: code, number, customs number and state. The
        // remaining values are the same for both rows.
        for (const char *m : {"1, 'M-1', '26UY000001', 3", "2, 'M-2', '', 1"})
            ejecuto(db,
                    QString("insert into TR600007 (codigo, numero, numero_dna, estado, fecha_cruce, empresa, camion, "
                            "numerado, mic_aut, tipo_reg, modificado, deposito) values (%1, '20240301', %2, %3, 1, "
                            "1, 'M', 1, 'D1')")
                        .arg(m)
                        .arg(cod_empresa)
                        .arg(cod_camion));
        // Questions without a prepared reply are answered yes.
        dialogos.respuesta_defecto = true;
    }
    void TearDown() override
    {
        // Released before the base takes down the connection it was given.
        dna_.reset();
        EntornoMicUi::TearDown();
    }
    // Picks the manifest of that number in the finder and accepts.
    static void elijo(const QString &numero) { elijo_mic(numero); }
    // Restores M-1, leaving the restore window as `salgo` says.
    void restauro(const std::function<void(Trestaurar *)> &salgo)
    {
        elijo("M-1");
        al_abrir<Trestaurar>([salgo](Trestaurar *w) {
            // The timer's step is called directly, so the test doesn't wait for it; salgo then
            // decides how the window is left.
            w->timerTimer();
            salgo(w);
        });
        manejador_accion("restaurar_manif")();
    }
    // Gives the columns a restore touches as one text, in the query's order: M-1 starts as
    // 3|1|1|M|1|D1.
    QString fila(int codigo)
    {
        return filas(db,
                     "select estado, numerado, modificado, tipo_reg, mic_aut, deposito from TR600007 where codigo=" +
                         QString::number(codigo))
            .join(";");
    }

    ServidorHttp servidor;
    std::unique_ptr<DnaDePrueba> dna_;
};

}  // namespace

EN_AMBOS_MOTORES(AccionesConsulta);

TEST_P(AccionesConsulta, TheQueryActionsHaveTheirHandlers)
{
    for (const char *a : {"autorizar_mic", "mic_descargar", "restaurar_manif"})
        EXPECT_TRUE(bool(manejador_accion(a))) << a;
}

TEST_P(AccionesConsulta, ARestoreIsSavedOnlyThroughTheWindowsButtons)
{
    // Leaving by reject keeps the row unchanged although the answer had been requested.
    restauro([](Trestaurar *w) { w->reject(); });
    EXPECT_EQ(dialogos.textos().first(), "Seguro desea restaurar el Mic M-1?");
    EXPECT_EQ(fila(1), "3|1|1|M|1|D1");

    restauro([](Trestaurar *w) { w->btnGuardar->click(); });
    // State goes from 3 to 1, the modified and authorised marks to 0, the type is emptied and the
    // deposit becomes D9; numerado stays 1.
    EXPECT_EQ(fila(1), "1|1|0||0|D9");

    // Puts back old values, since otherwise the second save would have nothing to change and would
    // prove nothing.
    ejecuto(db, "update TR600007 set estado=3, mic_aut=1, deposito='D1' where codigo=1");
    bool abierto = false;
    al_abrir<TFrm_Manifiestos>([&abierto](TFrm_Manifiestos *f) {
        abierto = true;
        f->reject();
    });
    restauro([](Trestaurar *w) { w->btnGuardarYAbrir->click(); });
    EXPECT_TRUE(abierto);
    EXPECT_EQ(fila(1), "1|1|0||0|D9");
}

TEST_P(AccionesConsulta, AManifestWithoutCustomsNumberIsResetWithoutAsking)
{
    elijo("M-2");
    manejador_accion("restaurar_manif")();
    // No request reached the server: without a customs number there is nothing to ask for. The row
    // goes to state 0 and unnumbered, and keeps its own deposit D1.
    EXPECT_EQ(servidor.cantidad(), 0);
    EXPECT_EQ(fila(2), "0|0|0||0|D1");
}
