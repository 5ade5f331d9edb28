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
        for (reclamo_envio_t *r : {a.get(), b.get()})
            r->ahora = [this] { return reloj; };
    }
    std::unique_ptr<DBConn> otra;
    std::unique_ptr<reclamo_envio_t> a, b;
    QDateTime reloj{QDate(2026, 12, 13), QTime(9, 0), QTimeZone::utc()};
};

TEST_P(ReclamoEnvio, OnlyOneWorkstationHoldsAManifestUntilItReleasesIt)
{
    EXPECT_TRUE(a->reclamo(7, 600));
    EXPECT_FALSE(b->reclamo(7, 600));
    // The refusal says who holds it and until when (local time).
    const QDateTime vence = reloj.addSecs(600);
    EXPECT_EQ(b->ajeno.puesto, "PUESTO-A");
    EXPECT_EQ(b->ajeno.hasta, vence);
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

TEST_P(ReclamoEnvio, AClaimWhoseTimeRanOutIsTakenOver)
{
    ASSERT_TRUE(a->reclamo(7, 600));
    reloj = reloj.addSecs(599);
    EXPECT_FALSE(b->reclamo(7, 600));
    reloj = reloj.addSecs(2);
    EXPECT_TRUE(b->reclamo(7, 600));
    // The old holder's release leaves the new claim alone.
    a->libero(7);
    EXPECT_FALSE(a->reclamo(7, 600));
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
