#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include "core/ajustes.h"
#include "core/empresa_def.h"
#include "core/registro.h"
#include "core/trabajo_en_hilo.h"
#include "documents/consolidado.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "envio_gateway_prueba.h"
#include "masterdata/camiones.h"
#include "masterdata/errores_dna.h"
#include "masterdata/representante.h"
#include "mensaje_dae_prueba.h"
#include "messaging/envio_dna.h"
#include "messaging/mics_a_enviar.h"
#include "messaging/reclamo_envio.h"
#include "messaging/respuesta_dna.h"
#include "messaging/resultados_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/ui/detalle_resp.h"
#include "messaging/ui/envio_ws.h"
#include "messaging/ui/frm_env_consolidado.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "support/autoridad_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/gateway_aduana.h"
#include "support/progreso_prueba.h"
#include "support/servidor_http.h"
#include "support/ventanas_prueba.h"
#include "support/vuelcos_prueba.h"

namespace {

const QString kYaNoPendiente = QString::fromUtf8(
    "El manifiesto ya no está pendiente de envío: desde que se leyó la lista, otro puesto lo envió o limpió la "
    "lista de envíos a DNA. No se envió nada a aduana.");

// Two pending manifests of company 1 whose representative signs with a
// certificate of the test store, sent to the fake gateway.
class EnvioDna : public EnvioGatewayEnMotor {
protected:
    void SetUp() override
    {
        EnvioGatewayEnMotor::SetUp();
        if (IsSkipped())
            return;
        // Both manifests carry the same CRT lines: the lines hold enough for both.
        ejecuto(db, "update TR600003 set bultos = bultos * 100");
        for (const char *n : {"M-0001", "M-0002"}) {
            lleno_base();
            mic->numero = n;
            mic->numero_dna.clear();
            mic->numerado = false;
            mic->salvo(false);
            FilaEnvio f;
            f.numero = n;
            f.codigo = mic->id();
            res.filas.append(f);
        }
    }
    QString cab(int fila, const QString &col)
    {
        return valor(db, "select " + col + " from TR600007 where codigo=" + QString::number(res.filas[fila].codigo));
    }
    QList<int> todos() const { return {res.filas[0].codigo, res.filas[1].codigo}; }

    ResultadosEnvio res;
};

TEST_P(EnvioDna, AnAcceptedManifestThenAGatewayErrorLeavesTheFirstAppliedAndTheSecondPending)
{
    envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
    // Between the two manifests the gateway starts failing.
    e.oficializo = [this](const mic_t &) { gateway.respondo(GatewayAduana::Modo::Error500); };
    ASSERT_EQ(e.preparo(1, todos()), "");
    const QString r = e.envio("Transportes <Sur> del Litora& Asociados");
    EXPECT_TRUE(r.contains("No se pudo enviar el manifiesto M-0002")) << r.toStdString();
    EXPECT_EQ(gateway.recibidos().size(), 2);
    EXPECT_TRUE(gateway.recibidos()[0].firma_valida);
    EXPECT_EQ(res.filas[0].respuesta, "Numerado OK - Nro Dna: 2026000123");
    EXPECT_EQ(res.filas[0].imagen, IMG_ACEPTADO);
    EXPECT_EQ(cab(0, "numero_dna") + cab(0, "modificado") + cab(0, "estado"), "202600012301");
    EXPECT_EQ(res.filas[0].numero_dna, "2026000123");
    EXPECT_EQ(res.filas[1].respuesta, "No enviado");
    EXPECT_EQ(res.filas[1].imagen, IMG_ERROR);
    EXPECT_EQ(cab(1, "numero_dna") + cab(1, "modificado") + cab(1, "tipo_reg"), "1A");
    ASSERT_EQ(res.detalles(res.filas[1].codigo).size(), 1);
    EXPECT_TRUE(res.detalles(res.filas[1].codigo)[0].texto.contains("500"));
}

// The claim on a manifest ends with its answer: released in the unit that
// stores the answer, or after an answer that is not stored (not XML, or
// refused inside that unit).
TEST_P(EnvioDna, EveryAnswerStoredOrNotLeavesNoClaim)
{
    const struct {
        const char *caso;
        GatewayAduana::Modo modo;
        const char *antes, *respuesta;
    } casos[] = {
        {"aceptada", GatewayAduana::Modo::Aceptado, nullptr, "Numerado OK - Nro Dna: 2026000123"},
        {"no XML", GatewayAduana::Modo::NoXml, nullptr, "Respuesta no válida"},
        {"rechazada en su unidad", GatewayAduana::Modo::Aceptado,
         "update TR600007 set numero_dna='2026000123' where "
         "numero='M-0002'",
         "Respuesta no válida"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.antes)
            ejecuto(db, c.antes);
        gateway.respondo(c.modo);
        envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
        ASSERT_EQ(e.preparo(1, {res.filas[0].codigo}), "");
        e.envio("Transportes <Sur> del Litora& Asociados");
        EXPECT_EQ(res.filas[0].respuesta, c.respuesta);
        EXPECT_EQ(valor(db, "select count(*) from envios_en_curso"), "0");
        ejecuto(db, "update TR600007 set modificado=1, tipo_reg='A', numero_dna='', numerado=0, estado=0");
    }
}

// The claim's release is a statement of the answer's unit: when it fails,
// nothing of the answer is stored either (as when the program dies in the
// middle of that unit), and the claim left behind runs out by itself, at the
// latest the total time limit and two minutes after the send took it.
TEST_P(EnvioDna, AFailedReleaseUndoesTheAnswerAndTheClaimRunsOut)
{
    reclamo_envio_t{db};
    if (db->isPostgres()) {
        ejecuto(db,
                "create function sin_liberar() returns trigger language plpgsql as "
                "$$ begin raise exception 'sin liberar'; end $$");
        ejecuto(db,
                "create trigger sin_liberar before delete on envios_en_curso for each row execute function "
                "sin_liberar()");
    } else {
        ejecuto(db,
                "create trigger sin_liberar before delete on envios_en_curso begin select raise(abort, 'sin "
                "liberar'); end");
    }
    const int codigo = res.filas[0].codigo;
    envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
    ASSERT_EQ(e.preparo(1, {codigo}), "");
    const int vence = ajustes::limite_total_defecto().toInt() + 120;
    const QString desde = valor(db, "select " + reclamo_envio_t::reloj_sql(db, vence));
    e.envio("Transportes <Sur> del Litora& Asociados");
    EXPECT_EQ(res.filas[0].respuesta, "Respuesta no aplicada");
    // Said in Spanish, without the driver's text.
    ASSERT_FALSE(res.detalles(codigo).isEmpty());
    EXPECT_EQ(res.detalles(codigo).last().texto,
              "Respuesta no aplicada No se pudo guardar la respuesta de la aduana: la base de datos no pudo "
              "guardarla. Consulte en aduana el estado del manifiesto antes de volver a enviarlo.");
    EXPECT_EQ(cab(0, "numero_dna") + cab(0, "modificado") + cab(0, "tipo_reg") + cab(0, "estado"), "1A0");
    EXPECT_EQ(valor(db, "select count(*) from TR600009 where numerado=1"), "0");
    ASSERT_EQ(valor(db, "select count(*) from envios_en_curso"), "1");

    ejecuto(db, db->isPostgres() ? "drop trigger sin_liberar on envios_en_curso" : "drop trigger sin_liberar");
    reclamo_envio_t otro(db);
    otro.puesto = "otro puesto";
    EXPECT_FALSE(otro.reclamo(codigo, 60));
    // It runs out by itself, when the server's clock passes the request's limit and two minutes.
    const QString hasta = valor(db, "select hasta from envios_en_curso");
    EXPECT_GE(hasta, desde);
    EXPECT_LE(hasta, valor(db, "select " + reclamo_envio_t::reloj_sql(db, vence)));
    ejecuto(db, "update envios_en_curso set hasta=" + reclamo_envio_t::reloj_sql(db, -1));
    EXPECT_TRUE(otro.reclamo(codigo, 60));
}

TEST_P(EnvioDna, ARefusalStaysPending)
{
    gateway.respondo(GatewayAduana::Modo::RechazoGeneral);
    envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
    ASSERT_EQ(e.preparo(1, {res.filas[0].codigo}), "");
    EXPECT_EQ(e.envio("Transportes <Sur> del Litora& Asociados"), "");
    EXPECT_EQ(res.filas[0].respuesta, "Con Errores");
    EXPECT_EQ(res.filas[0].numero_dna, "");
    EXPECT_EQ(cab(0, "modificado") + cab(0, "estado") + cab(0, "tipo_reg"), "13A");
}

// A database failure while the message is built is told in Spanish, with
// neither the driver's text nor the statement; nothing reaches customs and
// the manifest stays pending.
TEST_P(EnvioDna, ADatabaseFailureWhileBuildingIsToldInSpanishAndSendsNothing)
{
    envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
    ASSERT_EQ(e.preparo(1, {res.filas[0].codigo}), "");
    ejecuto(db_dna(), "drop table TR600112");
    const QString r = e.envio("Transportes <Sur> del Litora& Asociados");
    EXPECT_EQ(r,
              "No se pudo enviar el manifiesto M-0001: la base de datos no pudo dar los datos que el mensaje "
              "lleva; no se envió nada a aduana.");
    EXPECT_TRUE(gateway.recibidos().isEmpty());
    EXPECT_EQ(res.filas[0].respuesta, "No enviado");
    EXPECT_EQ(cab(0, "numero_dna") + cab(0, "modificado"), "1");
}

TEST_P(EnvioDna, NothingIsSentWithoutRepresentativeCertificateOrValidManifests)
{
    envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
    EXPECT_EQ(e.preparo(1, {}), "No ha seleccionado Mics para Enviar");
    ejecuto(db, "update TR600028 set tipo_doc=0 where codigo=1");
    EXPECT_EQ(e.preparo(1, todos()), "Hay manifiestos con errores; no se envio ninguno.");
    // In the temporary folder the settings give, as a send reads them.
    EXPECT_EQ(e.ruta_log, Mics_a_Enviar_t().dir_temp + "/errores.log");
    grabo_texto_registro("CERT12345678", "OTRO");
    EXPECT_TRUE(e.preparo(1, todos()).startsWith("No se encontro certificado Digital del Representante."));
    // Each message names what to set and where; a representative whose
    // number matches under another document type is named with both types.
    ejecuto(db, "update TR600029 set tipo_doc=3");
    const QString otro_tipo = e.preparo(1, todos());
    EXPECT_EQ(otro_tipo,
              "No se encontro Representante de Transportes <Sur> del Litora& Asociados: la empresa indica el "
              "documento \"Cedula\" 12345678, y el representante Rep tiene ese número con el tipo \"Pasaporte\". "
              "Los tipos de documento difieren: corrija el tipo en la ventana de la empresa (Datos Maestros › "
              "Empresas › Modificar Empresa, recuadro \"Representante\"), o el del representante en Datos Maestros "
              "› Representantes.");
    ejecuto(db, "delete from TR600029");
    const QString sin_rep = e.preparo(1, todos());
    EXPECT_TRUE(sin_rep.startsWith("No se encontro Representante de Transportes <Sur> del Litora& Asociados: ") &&
                sin_rep.contains("Datos Maestros › Representantes"))
        << sin_rep.toStdString();
    ejecuto(db, "update TR600010 set nro_doc_rep='' where codigo=1");
    EXPECT_TRUE(e.preparo(1, todos())
                    .startsWith("La empresa Transportes <Sur> del Litora& Asociados no tiene representante: indique"));
    EXPECT_EQ(e.preparo(0, todos()), "Seleccione en \"Empresa:\" la empresa cuyos manifiestos quiere enviar.");
    ajustes::GATEWAY_DNA.grabo_texto("");
    EXPECT_EQ(e.preparo(1, todos()),
              "No se puede enviar a aduana: falta configurar la dirección del gateway aduanero (\"Gateway "
              "aduanero:\"). Se indica en Configuración › Configuración, página \"Mensajeria\", con un usuario que "
              "pueda cambiar la configuración del equipo.");
    EXPECT_TRUE(gateway.recibidos().isEmpty());
}

// A ballast manifest marked "Oficializar Via Web" that customs accepts is
// posted once to the maker's web service, read through the send's own
// records; a service that answers with an error, fails or is not there at
// all leaves a warning on the row with the reason, and the registration
// stored as customs accepted it.
TEST_P(EnvioDna, AnAcceptedBallastManifestIsPostedOnceForItsWebOfficialisation)
{
    const int codigo = res.filas[0].codigo;
    ASSERT_TRUE(mic->cargo(codigo));
    mic->crts.Clear();
    mic->OficializaWeb = true;
    mic->salvo(false);
    QString sin_servicio;
    {
        ServidorHttp apagado;
        sin_servicio = apagado.url("");
    }
    ServidorHttp web;
    const struct {
        const char *caso;
        int status;
        QByteArray cuerpo;
        bool apagado;
        const char *respuesta, *detalle;
        int imagen;
    } casos[] = {
        {"aceptada", 200, "OK", false, "Numerado OK - Nro Dna: 2026000123", "Oficialización web enviada.",
         IMG_ACEPTADO},
        {"con error", 200, "Error: chofer desconocido", false,
         "Numerado OK - Nro Dna: 2026000123 - Aviso: la oficialización web no fue aceptada",
         "Error: chofer desconocido", IMG_AVISO},
        {"error HTTP", 503, "", false, "Numerado OK - Nro Dna: 2026000123 - Aviso: no se envió la oficialización web",
         "Error 503", IMG_AVISO},
        {"sin servicio", 0, "", true, "Numerado OK - Nro Dna: 2026000123 - Aviso: no se envió la oficialización web",
         "No se pudo enviar", IMG_AVISO},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ejecuto(db, "update TR600007 set modificado=1, tipo_reg='A', numero_dna='', numerado=0, estado=0");
        res.filas[0].imagen = IMG_PENDIENTE;
        res.filas[0].respuesta.clear();
        res.limpio_detalles();
        web.limpio_pedidos();
        web.ruta("POST", "/ws/ofimic.exe/in", c.status, c.cuerpo);
        grabo_texto_registro("URL_WEB", c.apagado ? sin_servicio : web.url(""));
        // The records the windows edit stay as they are.
        camiones->inicializo();
        gateway.respondo(GatewayAduana::Modo::Aceptado);
        envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
        ASSERT_EQ(e.preparo(1, {codigo}), "");
        EXPECT_EQ(e.envio("Transportes <Sur> del Litora& Asociados"), "");
        EXPECT_EQ(res.filas[0].respuesta, c.respuesta);
        EXPECT_EQ(res.filas[0].imagen, c.imagen);
        QStringList lineas;
        for (const LineaDetalle &l : res.detalles(codigo))
            lineas << l.texto;
        EXPECT_TRUE(lineas.join('\n').contains(c.detalle)) << lineas.join('\n').toStdString();
        EXPECT_EQ(cab(0, "numero_dna") + cab(0, "numerado") + cab(0, "modificado") + cab(0, "estado"), "2026000123101");
        EXPECT_TRUE(camiones->matricula.isEmpty());
        if (c.apagado)
            continue;
        ASSERT_EQ(web.cantidad(), 1);
        const QByteArray cuerpo = web.ultimo().cuerpo;
        EXPECT_TRUE(cuerpo.contains("<NroDna>2026000123</NroDna>\r\n<NroOriginal>M-0001</NroOriginal>"))
            << cuerpo.toStdString();
        EXPECT_TRUE(cuerpo.contains("<Camion>ABC1234</Camion>\r\n<Semi>SEMI001</Semi>"));
        EXPECT_TRUE(cuerpo.contains("<Rut_Declarante>12345678</Rut_Declarante>"));
    }
    grabo_texto_registro("URL_WEB", "");
}

// A gateway that takes the request and never answers: the configured limit
// ends the request, or the user's "Cancelar" does; either way the manifest
// gets "No enviado" with the reason, stays pending, and its claim is gone.
TEST_P(EnvioDna, AStalledGatewayEndsInNoEnviadoByTheTimeLimitOrByCancel)
{
    gateway.respondo(GatewayAduana::Modo::SinRespuesta);
    gateway.demora_ms = 60000;
    const struct {
        const char *caso;
        int limite_s, cancelo_ms;
        const char *motivo;
    } casos[] = {{"limite", 2, 0, nullptr}, {"cancelar", 600, 500, "Envío cancelado por el usuario."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        res.limpio_detalles();
        res.filas[0].imagen = IMG_PENDIENTE;
        ajustes::HTTP_LIMITE_TOTAL.grabo_texto(QString::number(c.limite_s));
        ajustes::HTTP_LIMITE_LENTO.grabo_texto(QString::number(c.limite_s));
        envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
        QString mostrado;
        e.espero = [&](TrabajoEnHilo &t, const QString &texto, const std::function<void()> &trabajo) {
            mostrado = texto;
            if (c.cancelo_ms > 0)
                QTimer::singleShot(c.cancelo_ms, [&t] { t.cancelo(); });
            t.corro(trabajo);
        };
        ASSERT_EQ(e.preparo(1, todos()), "");
        QElapsedTimer reloj_envio;
        reloj_envio.start();
        const QString r = e.envio("Transportes <Sur> del Litora& Asociados");
        EXPECT_LT(reloj_envio.elapsed(), (c.cancelo_ms > 0 ? 3 : c.limite_s + 3) * 1000);
        EXPECT_EQ(mostrado, "Enviando el manifiesto M-0001 al gateway aduanero...");
        EXPECT_TRUE(r.startsWith("No se pudo enviar el manifiesto M-0001: ")) << r.toStdString();
        EXPECT_EQ(res.filas[0].respuesta, "No enviado");
        ASSERT_EQ(res.detalles(res.filas[0].codigo).size(), 1);
        // The time-out's reason comes from the request or from the send's own
        // watch, whichever ends first; it is never taken for a cancel.
        const QString detalle = res.detalles(res.filas[0].codigo)[0].texto;
        EXPECT_TRUE(c.motivo ? detalle == "No enviado " + QString(c.motivo)
                             : detalle.size() > QString("No enviado ").size() && !detalle.contains("cancelado"))
            << detalle.toStdString();
        // Only the first manifest was tried.
        EXPECT_EQ(res.filas[1].respuesta, "");
        EXPECT_EQ(cab(0, "numero_dna") + cab(0, "modificado") + cab(0, "tipo_reg"), "1A");
        EXPECT_EQ(valor(db, "select count(*) from envios_en_curso"), "0");
    }
    ajustes::HTTP_LIMITE_TOTAL.grabo_texto("");
    ajustes::HTTP_LIMITE_LENTO.grabo_texto("");
}

// Another workstation is sending the first manifest: this one sends
// nothing and says so; once the other is done the manifest goes, and one
// that the other got answered is not sent again.
TEST_P(EnvioDna, AManifestBeingSentFromAnotherWorkstationIsNotSentAgain)
{
    auto otra = base->otra_conexion();
    reclamo_envio_t otro_puesto(otra.get());
    otro_puesto.puesto = "OTRO-PUESTO";
    ASSERT_TRUE(otro_puesto.reclamo(res.filas[0].codigo, 600));
    envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
    ASSERT_EQ(e.preparo(1, todos()), "");
    const QString r = e.envio("Transportes <Sur> del Litora& Asociados");
    EXPECT_TRUE(
        r.startsWith("No se pudo enviar el manifiesto M-0001: El manifiesto ya se está enviando desde otro "
                     "puesto (OTRO-PUESTO). Su reserva vale hasta las "))
        << r.toStdString();
    EXPECT_TRUE(gateway.recibidos().isEmpty());
    EXPECT_EQ(res.filas[0].respuesta, "No enviado");

    // The other workstation got it numbered meanwhile.
    ejecuto(otra.get(), "update TR600007 set modificado=0 where codigo=" + QString::number(res.filas[0].codigo));
    otro_puesto.libero(res.filas[0].codigo);
    res.filas[0].imagen = IMG_PENDIENTE;
    ASSERT_EQ(e.preparo(1, todos()), "");
    EXPECT_EQ(e.envio("Transportes <Sur> del Litora& Asociados"),
              "No se pudo enviar el manifiesto M-0001: " + kYaNoPendiente);
    EXPECT_TRUE(gateway.recibidos().isEmpty());
}

// A claim lost between the claim and the post (it ran out while the message
// was built, and another workstation took it) posts nothing.
TEST_P(EnvioDna, ASendPostsOnlyOnAClaimItStillHolds)
{
    auto otra = base->otra_conexion();
    reclamo_envio_t otro_puesto(otra.get());
    otro_puesto.puesto = "OTRO-PUESTO";
    envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
    bool tomado = false;
    e.reloj = [&] {
        if (!std::exchange(tomado, true)) {
            ejecuto(db, "update envios_en_curso set hasta=" + reclamo_envio_t::reloj_sql(db, -1));
            EXPECT_TRUE(otro_puesto.reclamo(res.filas[0].codigo, 600));
        }
        return QDateTime::currentDateTime();
    };
    ASSERT_EQ(e.preparo(1, todos()), "");
    EXPECT_EQ(e.envio("Transportes <Sur> del Litora& Asociados"),
              "No se pudo enviar el manifiesto M-0001: La reserva de envío venció antes de mandar el manifiesto a "
              "aduana, y no se envió nada: ahora lo envía el puesto OTRO-PUESTO. Vuelva a enviarlo cuando ese "
              "envío termine, si sigue pendiente.");
    EXPECT_TRUE(gateway.recibidos().isEmpty());
    EXPECT_EQ(res.filas[0].respuesta, "No enviado");
    // The other workstation's claim stays.
    EXPECT_EQ(valor(db, "select puesto from envios_en_curso"), "OTRO-PUESTO");
}

// What a send that stops tells the user: why, in Spanish, never the
// driver's text, and each sentence ended once.
TEST_P(EnvioDna, ASendThatStopsSaysWhy)
{
    const int codigo = res.filas[0].codigo;
    const QString c = QString::number(codigo);
    const QString version = tablas_mic::cabezal().columna_version();
    auto otra = base->otra_conexion();
    const struct {
        const char *caso;
        std::function<void(envio_dna_t &)> antes;
        QString dicho;  // what the send returns
    } casos[] = {
        {"a save begun before the claim commits while the message is built",
         [&](envio_dna_t &e) {
             e.reloj = [&] {
                 ejecuto(otra.get(), "update TR600007 set " + version + "=" + version + "+1 where codigo=" + c);
                 return QDateTime::currentDateTime();
             };
         },
         "No se pudo enviar el manifiesto M-0001: cambió en otro puesto mientras se preparaba este envío, y no se "
         "envió nada a aduana. Puede enviarlo de nuevo: irá como quedó guardado."},
        {"the list of sends cleaned just before",
         [&](envio_dna_t &) { ejecuto(otra.get(), "update TR600007 set modificado=0 where codigo=" + c); },
         "No se pudo enviar el manifiesto M-0001: " + kYaNoPendiente},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        gateway.respondo(GatewayAduana::Modo::Aceptado);
        envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
        k.antes(e);
        ASSERT_EQ(e.preparo(1, {codigo}), "");
        EXPECT_EQ(e.envio("Transportes <Sur> del Litora& Asociados"), k.dicho);
        EXPECT_TRUE(gateway.recibidos().isEmpty());
        ejecuto(db, "update TR600007 set modificado=1 where codigo=" + c);
    }
    // A reason that ends its sentence is not ended twice.
    for (const auto &[motivo, frase] :
         {std::pair<QString, QString>{"Envío cancelado por el usuario.", "Envío cancelado por el usuario."},
          {"Error 17", "Error 17."},
          {" ¿Sin respuesta? ", "¿Sin respuesta?"}})
        EXPECT_EQ(cierro_frase(motivo), frase);
}

// A consolidation sent to a gateway that takes it and never answers: the
// request runs off the window, whose progress window names it and whose
// "Cancelar" ends it at once; nothing is applied and the window says why.
TEST_P(EnvioDna, TheConsolidationSendWaitsOffTheWindowAndCancels)
{
    ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (1, 3)");
    Consolidado_t c(db);
    c.Nombre = "Viaje 1";
    c.MatriculaTractora = "ABC1234";
    TDuaConsolidado *d = c.Duas.add();
    d->dua = 45;
    d->ano = 2024;
    d->zezezi = 1;
    c.salvo();
    gateway.respondo(GatewayAduana::Modo::SinRespuesta);
    gateway.demora_ms = 60000;
    TfrmEnvConsDna w(c);
    w.empresa->setCurrentIndex(w.empresa->findText("Transportes <Sur> del Litora& Asociados"));
    w.consolidados->setCurrentIndex(0);
    ASSERT_EQ(w.consolidados->currentText(), "Viaje 1");
    CanceloProgreso cancelo([this] { return !gateway.recibidos().isEmpty(); });
    QElapsedTimer reloj;
    reloj.start();
    w.enviarClick();
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_EQ(cancelo.etiqueta, "Enviando el consolidado Viaje 1 al gateway aduanero...");
    EXPECT_EQ(gateway.recibidos().size(), 1);
    ASSERT_EQ(dialogos.textos().size(), 1);
    EXPECT_TRUE(dialogos.textos()[0].startsWith("No se pudo enviar el consolidado."));
    EXPECT_TRUE(dialogos.textos()[0].contains("Envío cancelado por el usuario.")) << dialogos.ultimo().toStdString();
    EXPECT_EQ(filas(db, "select numerado, accion from TR600121 where codigo=" + QString::number(c.codigo)),
              QStringList{"0|A"});
    EXPECT_FALSE(soap_dna->espero);
}

// The consolidation send as the first thing of a run: the company's
// representative (and so its certificate) is read from the database, not
// from what a window last loaded into the company's record; without the
// configuration's customs user the warning is shown once and the request
// carries the provider's provisional credential that it announces.
TEST_P(EnvioDna, TheConsolidationSendAsTheFirstThingOfARunSignsWithTheRepresentativesCertificate)
{
    ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (1, 3)");
    Consolidado_t c(db);
    c.Nombre = "Viaje 1";
    c.MatriculaTractora = "ABC1234";
    TDuaConsolidado *d = c.Duas.add();
    d->dua = 45;
    d->ano = 2024;
    d->zezezi = 1;
    c.salvo();
    // Nothing loaded into the windows' company record yet in this run.
    empresa->inicializo();
    int avisos = 0;
    soap_dna->aviso_usuario = [&avisos] { ++avisos; };
    gateway.a_medida = [](const GatewayAduana::Recibido &) {
        return QByteArray(
            "<?xml version=\"1.0\"?><DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo>"
            "<Codigo>CD00</Codigo><Descripcion>Consolidado registrado</Descripcion><Referencias>"
            "<Referencia><Codigo>vje</Codigo><Valor>V-1</Valor></Referencia></Referencias>"
            "</Respuesta></Respuestas></DAERespuesta>");
    };
    gateway.respondo(GatewayAduana::Modo::AMedida);
    TfrmEnvConsDna w(c);
    w.empresa->setCurrentIndex(w.empresa->findText("Transportes <Sur> del Litora& Asociados"));
    w.consolidados->setCurrentIndex(0);
    w.enviarClick();
    EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.ultimo().toStdString();
    ASSERT_EQ(gateway.recibidos().size(), 1);
    EXPECT_TRUE(gateway.ultimo().firma_valida) << gateway.ultimo().error.toStdString();
    EXPECT_EQ(gateway.ultimo().agente, "Velantrix");
    EXPECT_EQ(avisos, 1);
    ASSERT_EQ(w.respuestas->topLevelItemCount(), 1);
    EXPECT_EQ(w.respuestas->topLevelItem(0)->text(0), "Consolidado registrado");
    EXPECT_EQ(filas(db, "select numerado, numeroviaje from TR600121 where codigo=" + QString::number(c.codigo)),
              QStringList{"1|V-1"});
    EXPECT_TRUE(empresa->nombre.isEmpty());

    // A company without a representative's document says where to set it, and sends nothing.
    ejecuto(db, "update TR600010 set nro_doc_rep='' where codigo=1");
    ejecuto(db, "update TR600121 set accion='A', numerado=0");
    TfrmEnvConsDna otra(c);
    otra.empresa->setCurrentIndex(otra.empresa->findText("Transportes <Sur> del Litora& Asociados"));
    otra.consolidados->setCurrentIndex(0);
    otra.enviarClick();
    ASSERT_EQ(dialogos.textos().size(), 1);
    EXPECT_TRUE(dialogos.textos()[0].contains("no tiene representante")) << dialogos.ultimo().toStdString();
    EXPECT_EQ(gateway.recibidos().size(), 1);
}

// "Enviar" with a manifest that fails the checks sends nothing and always
// says so with the checks' lines, whether or not a text program could show
// the log; the log goes to the temporary folder as the settings give it now.
TEST_P(EnvioDna, TheWindowShowsTheChecksThatFailedAndWritesTheLogToTheTemporaryFolder)
{
    ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (1, 3)");
    ejecuto(db, "update TR600005 set arrastre=0 where codigo=1");
    const struct {
        const char *caso;
        QString ajuste, carpeta;
    } casos[] = {{"no folder set", "", doy_dir_temp()},
                 {"set after the start", almacen.filePath("temporal"), almacen.filePath("temporal")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ajustes::DIR_TEMP.grabo_texto(c.ajuste);
        QDir().mkpath(c.carpeta);
        QFile::remove(QDir(c.carpeta).filePath("errores.log"));
        dialogos.mensajes.clear();
        TenvioWS w(*mic);
        w.empresa_combo()->setCurrentIndex(w.empresa_combo()->findText("Transportes <Sur> del Litora& Asociados"));
        w.todos()->setChecked(true);
        w.todosClick();
        w.enviarClick();
        ASSERT_EQ(dialogos.textos().size(), 1);
        const QString t = dialogos.textos()[0];
        const QString log = QDir(c.carpeta).filePath("errores.log");
        EXPECT_TRUE(t.startsWith("Hay manifiestos con errores; no se envio ninguno.\n\nMIC: - M-0001\n"))
            << t.toStdString();
        EXPECT_TRUE(t.contains("Camion: ABC1234. Capacidad de arrastre invalida")) << t.toStdString();
        EXPECT_TRUE(t.endsWith("La lista queda en " + log + ".")) << t.toStdString();
        EXPECT_TRUE(QFile::exists(log));
        EXPECT_TRUE(gateway.recibidos().isEmpty());
        EXPECT_TRUE(w.boton_enviar()->isEnabled());
    }
    ajustes::DIR_TEMP.grabo_texto("");
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("errores.log")));
}

// With no default company stored, "Empresa:" shows the only own company, or
// the first of several, and lists its pending manifests.
TEST_P(EnvioDna, TheWindowPicksAnOwnCompanyWithoutADefault)
{
    ASSERT_TRUE(empresa_def.isEmpty());
    ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (1, 3)");
    {
        TenvioWS w(*mic);
        EXPECT_EQ(w.empresa_combo()->currentText(), "Transportes <Sur> del Litora& Asociados");
        EXPECT_EQ(w.lista()->topLevelItemCount(), 2);
        // Listed unticked; ticking "Todos" and listing again ticks them.
        EXPECT_EQ(w.lista()->topLevelItem(0)->checkState(0), Qt::Unchecked);
        w.todos()->setChecked(true);
        w.empresaChange();
        EXPECT_EQ(w.lista()->topLevelItem(1)->checkState(0), Qt::Checked);
    }
    ejecuto(
        db,
        "insert into TR600110 (codigo, nombre, pais, tipo_doc, nro_doc) values (2, 'Agencia Norte', 858, 1, '2100')");
    ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (2, 3)");
    TenvioWS w(*mic);
    EXPECT_EQ(w.empresa_combo()->currentText(), "Agencia Norte");
    EXPECT_EQ(w.lista()->topLevelItemCount(), 0);
}

// Through the window: the company's pending manifests, "Enviar" once, the
// first numbered, the second answered 500, "Imprimir" still disabled, and
// the reason in "Ver Detalle".
TEST_P(EnvioDna, TheWindowSendsAndShowsEachResult)
{
    ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (1, 3)");
    // The first opening of the run preselects the default company.
    const QString def = std::exchange(empresa_def, QString("Transportes <Sur> del Litora& Asociados"));
    TenvioWS w(*mic);
    empresa_def = def;
    EXPECT_EQ(w.empresa_combo()->currentText(), "Transportes <Sur> del Litora& Asociados");
    ASSERT_EQ(w.lista()->topLevelItemCount(), 2);
    w.todos()->setChecked(true);
    w.todosClick();
    gateway.respondo(GatewayAduana::Modo::Aceptado);
    // The second manifest's request fails.
    bool primero = true;
    QObject::connect(w.lista()->model(), &QAbstractItemModel::dataChanged, [&] {
        if (primero && w.resultados().filas[0].imagen == IMG_ACEPTADO) {
            primero = false;
            gateway.respondo(GatewayAduana::Modo::Error500);
        }
    });
    w.enviarClick();
    EXPECT_FALSE(w.boton_enviar()->isEnabled());
    EXPECT_FALSE(w.boton_imprimir()->isEnabled());
    EXPECT_EQ(w.lista()->topLevelItem(0)->text(4), "Numerado OK - Nro Dna: 2026000123");
    // The numbered manifest shows its customs number.
    EXPECT_EQ(w.lista()->topLevelItem(0)->text(2), "2026000123");
    EXPECT_EQ(w.lista()->topLevelItem(1)->text(4), "No enviado");
    ASSERT_EQ(dialogos.textos().size(), 1);
    EXPECT_TRUE(dialogos.textos()[0].contains("No se pudo enviar el manifiesto M-0002"));
    const QList<LineaDetalle> d = w.resultados().detalles(res.filas[1].codigo);
    ASSERT_EQ(d.size(), 1);
    TDetalle_Resp det(d);
    EXPECT_TRUE(det.lista()->topLevelItem(0)->text(0).contains("HTTP 500"));
    EXPECT_EQ(cab(0, "numero_dna") + cab(0, "modificado"), "20260001230");
    EXPECT_EQ(cab(1, "modificado"), "1");

    // "Ver Detalle" is a button of the window, and a double click on the row.
    QStringList vistos;
    const auto miro = [&vistos] {
        al_abrir<TDetalle_Resp>([&vistos](TDetalle_Resp *v) {
            vistos << v->lista()->topLevelItem(0)->text(0);
            v->reject();
        });
    };
    auto *boton = w.findChild<QPushButton *>("VerDetalle");
    ASSERT_NE(boton, nullptr);
    w.lista()->setCurrentItem(w.lista()->topLevelItem(1));
    miro();
    boton->click();
    miro();
    emit w.lista()->itemDoubleClicked(w.lista()->topLevelItem(1), 0);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_TRUE(vistos[0].contains("HTTP 500") && vistos[1] == vistos[0]);
}

// Nothing ticked: the highlighted row is sent. Its request hangs; the
// progress window names it, and its "Cancelar" ends the send.
TEST_P(EnvioDna, TheWindowSendsTheHighlightedRowAndItsProgressWindowCancels)
{
    ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (1, 3)");
    TenvioWS w(*mic);
    w.empresa_combo()->setCurrentIndex(w.empresa_combo()->findText("Transportes <Sur> del Litora& Asociados"));
    ASSERT_EQ(w.lista()->topLevelItemCount(), 2);
    w.lista()->setCurrentItem(w.lista()->topLevelItem(1));
    gateway.respondo(GatewayAduana::Modo::SinRespuesta);
    gateway.demora_ms = 60000;
    QString etiqueta;
    QTimer cancelo;
    QObject::connect(&cancelo, &QTimer::timeout, [&] {
        // Cancelled once the gateway holds the request.
        auto *p = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!p || !p->isVisible() || gateway.recibidos().isEmpty())
            return;
        cancelo.stop();
        etiqueta = p->labelText();
        for (QPushButton *b : p->findChildren<QPushButton *>())
            if (b->text() == "Cancelar")
                b->click();
    });
    cancelo.start(200);
    QElapsedTimer reloj_envio;
    reloj_envio.start();
    w.enviarClick();
    EXPECT_LT(reloj_envio.elapsed(), 5000);
    EXPECT_EQ(etiqueta, "Enviando el manifiesto M-0002 al gateway aduanero...");
    ASSERT_EQ(gateway.recibidos().size(), 1);
    EXPECT_EQ(w.lista()->topLevelItem(1)->text(4), "No enviado");
    EXPECT_EQ(w.lista()->topLevelItem(0)->text(4), "");
    EXPECT_EQ(dialogos.textos(),
              QStringList{"No se pudo enviar el manifiesto M-0002: Envío cancelado por el usuario."});
    EXPECT_EQ(cab(1, "modificado"), "1");
}

EN_AMBOS_MOTORES(EnvioDna);

}  // namespace
