#include <gtest/gtest.h>

#include <QProcess>
#include <QTimeZone>

#include "messaging/reclamo_envio.h"
#include "support/tablas_prueba.h"

namespace {

// Two workstations (two connections to one database) claiming manifests.
class ReclamoEnvio : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        otra = base->otra_conexion();
        a = std::make_unique<reclamo_envio_t>(db);
        b = std::make_unique<reclamo_envio_t>(otra.get());
        a->puesto = "PUESTO-A";
        b->puesto = "PUESTO-B";
    }
    // The server's clock, `segundos` on, as a claim stores it.
    QString servidor(int segundos) { return valor(db, "select " + reclamo_envio_t::reloj_sql(db, segundos)); }
    // Time runs out for the claim on `codigo`, by the server's clock.
    void vence(int codigo)
    {
        ejecuto(db, "update envios_en_curso set hasta=" + reclamo_envio_t::reloj_sql(db, -1) +
                        " where codigo=" + QString::number(codigo));
    }
    std::unique_ptr<DBConn> otra;
    std::unique_ptr<reclamo_envio_t> a, b;
};

TEST_P(ReclamoEnvio, OnlyOneWorkstationHoldsAManifestUntilItReleasesIt)
{
    EXPECT_TRUE(a->reclamo(7, 600));
    EXPECT_FALSE(b->reclamo(7, 600));
    // The refusal says who holds it and until when (local time).
    EXPECT_EQ(b->ajeno.puesto, "PUESTO-A");
    const QDateTime vence = b->ajeno.hasta;
    ASSERT_TRUE(vence.isValid());
    EXPECT_EQ(b->mensaje_rechazo(),
              QString::fromUtf8("El manifiesto ya se está enviando desde otro puesto (PUESTO-A). Su reserva vale "
                                "hasta las %1 del %2; si el programa de ese puesto se cerró o dejó de responder, "
                                "desde ese momento puede enviarlo desde aquí.")
                  .arg(vence.toLocalTime().time().toString("HH:mm:ss"),
                       vence.toLocalTime().date().toString("dd/MM/yyyy")));
    // Another manifest is free.
    EXPECT_TRUE(b->reclamo(8, 600));
    // Releasing another's claim does nothing.
    b->libero(7);
    EXPECT_FALSE(b->reclamo(7, 600));
    a->libero(7);
    EXPECT_TRUE(b->reclamo(7, 600));
    EXPECT_FALSE(a->reclamo(7, 600));
    EXPECT_EQ(valor(db, "select count(*) from envios_en_curso"), "2");
}

// A claim's end is written by the database server's clock and judged by it:
// no workstation's clock enters the statements (their text is pinned in
// test_sentencias_mensajeria), so a workstation whose clock runs ahead sees
// the claim as live as long as the server does, and takes it only once the
// server's clock passes its end.
TEST_P(ReclamoEnvio, AClaimIsWrittenAndJudgedByTheServersClockAlone)
{
    const QString antes = servidor(600);
    ASSERT_TRUE(a->reclamo(7, 600));
    const QString hasta = valor(db, "select hasta from envios_en_curso where codigo=7");
    EXPECT_GE(hasta, antes);
    EXPECT_LE(hasta, servidor(600));
    EXPECT_FALSE(b->reclamo(7, 600));
    EXPECT_EQ(b->ajeno.hasta.toString("yyyyMMddHHmmss"), hasta);

    vence(7);
    EXPECT_TRUE(b->reclamo(7, 600));
    // The old holder's release leaves the new claim alone.
    a->libero(7);
    EXPECT_FALSE(a->reclamo(7, 600));
}

// Just before the post a send checks, in one statement, that its claim is
// still its own and live, and extends it; a claim that ran out and was
// taken meanwhile posts nothing.
TEST_P(ReclamoEnvio, ASendKeepsOnlyAClaimItStillHolds)
{
    ASSERT_TRUE(a->reclamo(7, 600));
    EXPECT_TRUE(a->sigo_reclamando(7, 900));
    EXPECT_GE(valor(db, "select hasta from envios_en_curso where codigo=7"), servidor(899));

    // Ran out, nobody took it: lost all the same.
    vence(7);
    EXPECT_FALSE(a->sigo_reclamando(7, 600));
    EXPECT_EQ(a->mensaje_perdido(),
              QString::fromUtf8("La reserva de envío venció antes de mandar el manifiesto a aduana, y no se envió "
                                "nada. Puede enviarlo de nuevo."));

    // Ran out and another workstation took it: that one is named.
    ASSERT_TRUE(b->reclamo(7, 600));
    EXPECT_FALSE(a->sigo_reclamando(7, 600));
    EXPECT_EQ(a->ajeno.puesto, "PUESTO-B");
    EXPECT_EQ(a->mensaje_perdido("el consolidado C-1"),
              QString::fromUtf8("La reserva de envío venció antes de mandar el consolidado C-1 a aduana, y no se "
                                "envió nada: ahora lo envía el puesto PUESTO-B. Vuelva a enviarlo cuando ese envío "
                                "termine, si sigue pendiente."));
    EXPECT_TRUE(b->sigo_reclamando(7, 600));
    EXPECT_EQ(valor(db, "select puesto from envios_en_curso where codigo=7"), "PUESTO-B");
}

// A program of the same workstation that died leaves its claim: it goes as
// soon as its process is gone, without waiting for its time.
TEST_P(ReclamoEnvio, TheClaimOfADeadProcessOfThisWorkstationIsTakenOverAtOnce)
{
    QProcess otro;
    otro.start("sleep", {"30"});
    ASSERT_TRUE(otro.waitForStarted());
    b->puesto = a->puesto;
    b->proceso = otro.processId();
    ASSERT_TRUE(b->reclamo(7, 600));
    EXPECT_FALSE(a->reclamo(7, 600));
    otro.kill();
    otro.waitForFinished();
    EXPECT_TRUE(a->reclamo(7, 600));
    EXPECT_EQ(valor(db, "select proceso from envios_en_curso where codigo=7"), QString::number(a->proceso));
}

EN_AMBOS_MOTORES(ReclamoEnvio);

}  // namespace
