#pragma once
// A send to the fake gateway on the DAE message's database: company 1's
// representative signs with a certificate of a store of the test's own, and
// the global objects a send reaches are set for the test and cleared after it.
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/ajustes.h"
#include "core/registro.h"
#include "core/trabajo_en_hilo.h"
#include "masterdata/errores_dna.h"
#include "masterdata/representante.h"
#include "mensaje_dae_prueba.h"
#include "messaging/envio_dna.h"
#include "messaging/reclamo_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "support/autoridad_prueba.h"
#include "support/gateway_aduana.h"

class EnvioGatewayEnMotor : public MensajeDaeEnMotor {
protected:
    // Sends manifest `codigo` of `res`; `durante` runs once its message is
    // built, before the gateway answers (a write made while the send is in
    // flight).
    QString envio_retenido(ResultadosEnvio &res, int codigo, const std::function<void()> &durante)
    {
        envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
        e.espero = [&](TrabajoEnHilo &t, const QString &, const std::function<void()> &trabajo) {
            if (durante)
                durante();
            t.corro(trabajo);
        };
        const QString falta = e.preparo(1, {codigo});
        if (!falta.isEmpty())
            return falta;
        return e.envio("Transportes <Sur> del Litora& Asociados");
    }

    void SetUp() override
    {
        MensajeDaeEnMotor::SetUp();
        if (IsSkipped())
            return;
        errores_ = creo_errores();
        errores_dna = errores_.get();
        rep_ = std::make_unique<representante_t>(db);
        representante = rep_.get();
        ejecuto(db,
                "insert into TR600029 (codigo, nombre, nro_doc, tipo_doc, userdna, passdna) values "
                "(1, 'Rep', '12345678', 2, 'usuario', 'clave')");
        AutoridadPrueba::comun().emito("REPRESENTANTE")->p12(almacen.filePath("r.p12"));
        cert_ = std::make_unique<TX509Certificate>(almacen.path());
        certificado_x509 = cert_.get();
        firmador_ = std::make_unique<TX509Signer>();
        firmador_x509 = firmador_.get();
        soap_ = std::make_unique<TSoapDNA>();
        soap_dna = soap_.get();
        lote->dir_temp = almacen.filePath("tmp");
        grabo_texto_registro("CERT12345678", "REPRESENTANTE");
        ajustes::GATEWAY_DNA.grabo_texto(gateway.url(""));
    }
    void TearDown() override
    {
        ajustes::GATEWAY_DNA.grabo_texto("");
        grabo_texto_registro("CERT12345678", "");
        soap_dna = nullptr;
        firmador_x509 = nullptr;
        certificado_x509 = nullptr;
        representante = nullptr;
        errores_dna = nullptr;
        MensajeDaeEnMotor::TearDown();
    }

    QTemporaryDir almacen;
    GatewayAduana gateway{{AutoridadPrueba::comun().pem()}};
    std::unique_ptr<errores_dna_t> errores_;
    std::unique_ptr<representante_t> rep_;
    std::unique_ptr<TX509Certificate> cert_;
    std::unique_ptr<TX509Signer> firmador_;
    std::unique_ptr<TSoapDNA> soap_;
};

// Sends on this connection while `otra` plays another workstation, with the
// claims honoured by every save (as the program registers them at start-up).
class ReclamosEnMotor : public EnvioGatewayEnMotor {
protected:
    void SetUp() override
    {
        EnvioGatewayEnMotor::SetUp();
        if (IsSkipped())
            return;
        reclamo_envio_t{db};  // its table
        reclamo_envio_t::registro();
        otra = base->otra_conexion();
    }
    void TearDown() override
    {
        registro_reclamo_ajeno({});
        otra.reset();
        EnvioGatewayEnMotor::TearDown();
    }
    // What a save elsewhere is told while this program sends `que`, with the
    // claim's end as "<hora>" (see sin_hora).
    static QString enviandose(const QString &que)
    {
        return que + " se está enviando desde el puesto " + QSysInfo::machineHostName() +
               "; la reserva de ese envío vale hasta las <hora>.";
    }
    // `t` with the moment a claim runs out replaced by "<hora>".
    static QString sin_hora(QString t)
    {
        static const QRegularExpression hora(R"(hasta las \d\d:\d\d:\d\d del \d\d/\d\d/\d{4})");
        return t.replace(hora, "hasta las <hora>");
    }
    std::unique_ptr<DBConn> otra;
};
