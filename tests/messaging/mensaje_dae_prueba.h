#pragma once
// A database with the master data, CRTs and catalogues the DAE manifest
// message reads, the global objects on it, the records of a send and its
// builder, and a manifest in memory ready to build.
#include <QDateTime>
#include <QStringList>
#include <memory>

#include "documents/mic.h"
#include "masterdata/errores_dna.h"
#include "messaging/armado_dae.h"
#include "messaging/mics_a_enviar.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

struct GlobalesMensaje;

class MensajeDaeEnMotor : public PruebaEnMotor {
protected:
    MensajeDaeEnMotor();
    ~MensajeDaeEnMotor() override;
    void SetUp() override;
    void TearDown() override;

    // The base manifest: registered, tipo_reg "A", CRT 10 with its lines 1
    // and 2, truck 1, semi-trailer 1, driver 1, a seal, a container, a
    // country of passage and an operator.
    void lleno_base();
    // The built message as one UTF-8 document; fails the test when libxml2
    // does not parse it.
    QByteArray armo();
    // The customs' error catalogue (empty) and the errors object over it,
    // for a test that applies answers.
    std::unique_ptr<errores_dna_t> creo_errores();

    std::unique_ptr<GlobalesMensaje> g;
    std::unique_ptr<Mics_a_Enviar_t> lote;
    std::unique_ptr<registros_envio_t> registros;
    std::unique_ptr<armado_dae_t> envio;
    DialogosGrabados dialogos;
    const QDateTime reloj{QDate(2026, 12, 12), QTime(10, 20, 30)};

private:
    DBConn *dna_antes_ = nullptr;
};
