// The send-list clean-up: the question, and the window that clears the "to
// send" flag of every company's manifests and nothing else.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "core/referencias.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "messaging/reclamo_envio.h"
#include "messaging/ui/frm_limpiar_envios_dna.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"

class LimpioEnvios : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        olvido_referencias();
        crt_t c(db);
        m = std::make_unique<mic_t>(db);
        // Two companies' manifests to send, in several states, and one already sent.
        for (const char *f : {"1, 'M1', 1, 0, 'A', 1, '', 0", "2, 'M2', 2, 2, 'M', 1, '26001MIC000001A', 1",
                              "3, 'M3', 2, 1, 'A', 0, '26001MIC000002B', 1"})
            ejecuto(db, QString("insert into TR600007 (codigo, numero, empresa, estado, tipo_reg, modificado, "
                                "numero_dna, numerado) values (%1)")
                            .arg(f));
    }
    void TearDown() override { m.reset(); }

    DialogosGrabados dialogos;
    std::unique_ptr<mic_t> m;
};

TEST_P(LimpioEnvios, ClearsOnlyTheFlagOfEveryCompanysManifests)
{
    const QStringList antes = contenido(db, "TR600007");
    Tfrm_limpiarEnviosDNA f(*m);
    EXPECT_TRUE(f.timer->isActive());
    EXPECT_EQ(f.timer->interval(), 1000);
    EXPECT_FALSE(f.btnAceptar->isEnabled());
    EXPECT_EQ(f.lblProgreso->text(), "Procesando...");
    f.proceso();
    EXPECT_FALSE(f.timer->isActive());
    EXPECT_EQ(f.lblProgreso->text(), "Proceso finalizado");
    EXPECT_EQ(f.pbProgreso->value(), 100);
    EXPECT_TRUE(f.btnAceptar->isEnabled());
    EXPECT_EQ(filas(db, "select codigo, modificado from TR600007 order by codigo"), (QStringList{"1|0", "2|0", "3|0"}));
    // Each cleared manifest's version moved on (a window that loaded it
    // before refuses its save); with the flags and versions put back, every
    // other column is as it was.
    ejecuto(db, "update TR600007 set modificado=1, version=version-1 where codigo in (1, 2)");
    EXPECT_EQ(contenido(db, "TR600007"), antes);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
}

TEST_P(LimpioEnvios, NothingToSendSaysSoAndNoChangesNothing)
{
    // "No": no window, nothing changes.
    dialogos.respuestas << false;
    Tfrm_limpiarEnviosDNA::ejecuto(*m);
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_EQ(dialogos.mensajes[0].tipo, TipoMensaje::Confirmacion);
    EXPECT_EQ(dialogos.ultimo(), "Esto limpiara la lista de envios a DNA de todas las empresas. ¿Desea continuar?");
    EXPECT_EQ(valor(db, "select count(*) from TR600007 where modificado=1"), "2");

    ejecuto(db, "update TR600007 set modificado=0");
    Tfrm_limpiarEnviosDNA f(*m);
    f.proceso();
    EXPECT_EQ(f.lblProgreso->text(), "No hay manifiestos para procesar");
    EXPECT_EQ(f.pbProgreso->value(), 0);
    EXPECT_TRUE(f.btnAceptar->isEnabled());
}

// A manifest another workstation is sending keeps its flag and its version
// (its answer decides what stays pending); the others are cleared, and the
// window names the one left.
TEST_P(LimpioEnvios, LeavesAManifestBeingSentElsewhereAndSaysWhich)
{
    const std::unique_ptr<DBConn> otra = base->otra_conexion();
    reclamo_envio_t otro_puesto(otra.get());
    otro_puesto.puesto = "OTRO-PUESTO";
    ASSERT_TRUE(otro_puesto.reclamo(2, 600));
    const QString version = valor(db, "select version from TR600007 where codigo=2");
    Tfrm_limpiarEnviosDNA f(*m);
    f.proceso();
    EXPECT_EQ(f.lblProgreso->text(), "Proceso finalizado");
    EXPECT_EQ(filas(db, "select codigo, modificado from TR600007 order by codigo"), (QStringList{"1|0", "2|1", "3|0"}));
    EXPECT_EQ(valor(db, "select version from TR600007 where codigo=2"), version);
    EXPECT_EQ(dialogos.textos(), QStringList{"No se limpiaron los manifiestos que se están enviando desde otro puesto: "
                                             "M2. Siguen pendientes hasta que llegue su respuesta."});
    // Its send over, the next clean-up clears it.
    otro_puesto.libero(2);
    Tfrm_limpiarEnviosDNA g(*m);
    g.proceso();
    EXPECT_EQ(valor(db, "select count(*) from TR600007 where modificado=1"), "0");
}

EN_AMBOS_MOTORES(LimpioEnvios);
