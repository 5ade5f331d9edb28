// A manifest on its way to customs while another workstation (a second
// connection) saves, deletes or changes it, and answers that do not fit the
// manifest: the database after the answer holds what customs was sent, or
// the manifest stays pending and says why.
#include <gtest/gtest.h>

#include <QTimeZone>

#include <QTemporaryDir>
#include <functional>

#include "core/ajustes.h"
#include "core/registro.h"
#include "core/trabajo_en_hilo.h"
#include "documents/consolidado.h"
#include "documents/crt.h"
#include "documents/envio_en_curso.h"
#include "documents/mic.h"
#include "documents/mics_lista.h"
#include "envio_gateway_prueba.h"
#include "masterdata/errores_dna.h"
#include "masterdata/representante.h"
#include "mensaje_dae_prueba.h"
#include "messaging/consolidado_envio.h"
#include "messaging/envio_dna.h"
#include "messaging/reclamo_envio.h"
#include "messaging/resultados_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/ui/frm_limpiar_envios_dna.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "platform/xml_doc.h"
#include "support/autoridad_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/gateway_aduana.h"
#include "support/sentencias_grabadas.h"
#include "support/vuelcos_prueba.h"

namespace {

// Manifest M-0001 of company 1 waiting for its first registration (CRT 10,
// UY001&2, lines 1 and 2 of 10 and 3 packages), sent to the fake gateway by
// this connection while `otra` plays another workstation.
class EnvioEnCursoPrueba : public ReclamosEnMotor {
protected:
    void SetUp() override
    {
        ReclamosEnMotor::SetUp();
        if (IsSkipped())
            return;
        ejecuto(db, "update TR600003 set bultos = bultos * 100");
    }
    // A fresh pending manifest; its key.
    void nuevo_manifiesto()
    {
        ejecuto(db, "delete from envios_en_curso");
        if (codigo)
            mic->eliminar(codigo);
        lleno_base();
        mic->numero_dna.clear();
        mic->numerado = false;
        mic->cantidadPasajeros = 1;
        mic->salvo(false);
        codigo = mic->id();
        res.filas.clear();
        FilaEnvio f;
        f.numero = mic->numero;
        f.codigo = codigo;
        res.filas.append(f);
    }
    // Sends the manifest; `durante` runs once its message is built, before
    // the gateway answers.
    QString envio_con(const std::function<void()> &durante) { return envio_retenido(res, codigo, durante); }
    QString c() const { return QString::number(codigo); }
    // Passengers, line 1's packages and the CRT's number, as customs was sent them.
    QString enviado() const
    {
        XmlDoc doc;
        if (gateway.recibidos().isEmpty() || !doc.cargo(gateway.ultimo().texto.toUtf8()))
            return "nada";
        const XmlNodo m = doc.raiz().hijo("Objeto").hijo("Manifiestos").hijo("Manifiesto");
        const XmlNodo crt = m.hijo("Conocimientos").hijos().value(0);
        // The message counts the driver among the passengers.
        return QString::number(m.hijo("CantidadPasajeros").texto().toInt() - 1) + "|" +
               QString::number(crt.hijo("Lineas").hijos().value(0).hijo("BultoCantidad").texto().toDouble()) + "|" +
               crt.hijo("ConocimientoOriginalNumero").texto();
    }
    // The same as stored.
    QString guardado() const
    {
        return valor(db, "select cantidadPasajeros from TR600007 where codigo=" + c()) + "|" +
               QString::number(
                   valor(db, "select bultos from TR600009 where codigo=" + c() + " and linea=1").toDouble()) +
               "|" + valor(db, "select numero from TR600004 where codigo=10");
    }
    // What stays to be sent: header change code, pending flag, lines not registered.
    QString pendiente() const
    {
        return valor(db, "select tipo_reg from TR600007 where codigo=" + c()) + "/" +
               valor(db, "select modificado from TR600007 where codigo=" + c()) + "/" +
               valor(db, "select count(*) from TR600009 where codigo=" + c() + " and numerado=0");
    }

    ResultadosEnvio res;
    int codigo = 0;
};
EN_AMBOS_MOTORES(EnvioEnCursoPrueba);

const QString kOtroCrt =
    "<?xml version=\"1.0\"?><DAERespuesta><Respuestas>"
    "<Respuesta><Tipo>N</Tipo><Codigo>1450</Codigo><Descripcion>ok</Descripcion><Referencias>"
    "<Referencia><Codigo>RESPUESTATIPO</Codigo><Valor>M</Valor></Referencia>"
    "<Referencia><Codigo>MANIFIESTONUMERO</Codigo><Valor>2026000999</Valor></Referencia></Referencias></Respuesta>"
    "<Respuesta><Tipo>N</Tipo><Codigo>1450</Codigo><Descripcion>ok</Descripcion><Referencias>"
    "<Referencia><Codigo>RESPUESTATIPO</Codigo><Valor>C</Valor></Referencia>"
    "<Referencia><Codigo>CONOCIMIENTOORIGINALNUMERO</Codigo><Valor>AR999</Valor></Referencia>"
    "<Referencia><Codigo>CONOCIMIENTONUMERODNA</Codigo><Valor>1</Valor></Referencia></Referencias></Respuesta>"
    "</Respuestas></DAERespuesta>";

const QString kConDtd =
    "<?xml version=\"1.0\"?><!DOCTYPE DAERespuesta [<!ENTITY x \"y\">]>"
    "<DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo><Codigo>1450</Codigo>"
    "</Respuesta></Respuestas></DAERespuesta>";

}  // namespace

// Each case: what the other workstation does while customs answers (and
// what it is told), or the answer customs gives; then the result on the
// send's row, what is stored against what customs got, and what stays to
// be sent.
TEST_P(EnvioEnCursoPrueba, WhatIsStoredAfterTheAnswerIsWhatCustomsWasSent)
{
    const auto ventana = [this](const std::function<void(mic_t &)> &cambio) {
        return [this, cambio]() -> QString {
            mic_t m(otra.get());
            if (!m.cargo(codigo))
                return "no cargado";
            try {
                cambio(m);
                return "guardado";
            } catch (const AppError &e) {
                return e.message();
            }
        };
    };
    const auto crt_ajeno = [this](const std::function<void(crt_t &)> &cambio) {
        return [this, cambio]() -> QString {
            crt_t x(otra.get());
            if (!x.cargo(10))
                return "no cargado";
            try {
                cambio(x);
                return "guardado";
            } catch (const AppError &e) {
                return e.message();
            }
        };
    };
    const QString enviandose = ReclamosEnMotor::enviandose("el manifiesto M-0001");
    const struct Caso {
        const char *nombre;
        std::function<QString()> otro_puesto;
        QString dicho;                // what the other workstation is told
        QByteArray respuesta;         // empty: customs accepts everything sent
        QString resultado;            // the first result on the send's row
        bool igual;                   // stored == sent
        QString pendiente;            // tipo_reg/modificado/lines not registered
        bool version_quieta = false;  // the answer leaves the version as the send found it
    } casos[] = {
        {"passengers saved by a window",
         ventana([](mic_t &m) {
             m.cantidadPasajeros = 2;
             m.salvo(false);
         }),
         enviandose,
         {},
         "Numerado OK - Nro Dna: 2026000123",
         true,
         "/0/0"},
        {"a line lowered by a window",
         ventana([](mic_t &m) {
             m.crts.get_cod_crt(10)->lineas.get_linea(1)->bultos = 4;
             m.salvo(false);
         }),
         enviandose,
         {},
         "Numerado OK - Nro Dna: 2026000123",
         true,
         "/0/0"},
        {"the manifest deleted by a window",
         ventana([this](mic_t &m) { m.eliminar(codigo); }),
         enviandose,
         {},
         "Numerado OK - Nro Dna: 2026000123",
         true,
         "/0/0"},
        {"its CRT renumbered",
         crt_ajeno([](crt_t &x) {
             x.Numero = "UY999";
             x.salvo();
         }),
         enviandose,
         {},
         "Numerado OK - Nro Dna: 2026000123",
         true,
         "/0/0"},
        {"its CRT's image history accepted",
         [this]() -> QString {
             mics_lista_t l(otra.get());
             try {
                 DBConn::Transaction tx(*otra);
                 l.tomo_manifiesto(codigo);
                 tx.commit();
                 return "guardado";
             } catch (const AppError &e) {
                 return e.message();
             }
         },
         enviandose,
         {},
         "Numerado OK - Nro Dna: 2026000123",
         true,
         "/0/0"},
        {"the send list cleaned",
         [this]() -> QString {
             DialogosGrabados d;
             mic_t m(otra.get());
             Tfrm_limpiarEnviosDNA f(m);
             f.proceso();
             return d.ultimo();
         },
         "No se limpiaron los manifiestos que se están enviando desde otro puesto: M-0001. Siguen pendientes hasta "
         "que llegue su respuesta.",
         {},
         "Numerado OK - Nro Dna: 2026000123",
         true,
         "/0/0"},
        // A write that does not honour the claim (a workstation whose claim
        // ran out): the answer is applied and the manifest stays pending.
        {"the header changed without the claim",
         [this]() -> QString {
             ejecuto(otra.get(), "update TR600007 set cantidadPasajeros=2, version=version+1 where codigo=" +
                                     QString::number(codigo));
             return "guardado";
         },
         "guardado",
         {},
         "Numerado OK - Nro Dna: 2026000123 - Aviso: el manifiesto cambió en otro puesto durante el envío.",
         false,
         "M/1/0"},
        {"an answer about another manifest's CRT",
         {},
         {},
         kOtroCrt.toUtf8(),
         "Respuesta no válida",
         true,
         "A/1/2",
         true},
        {"an answer declaring a DTD", {}, {}, kConDtd.toUtf8(), "Respuesta no válida", true, "A/1/2", true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        nuevo_manifiesto();
        if (k.respuesta.isEmpty()) {
            gateway.respondo(GatewayAduana::Modo::Aceptado);
        } else {
            gateway.a_medida = [r = k.respuesta](const GatewayAduana::Recibido &) { return r; };
            gateway.respondo(GatewayAduana::Modo::AMedida);
        }
        QString dicho, version_enviada;
        EXPECT_EQ(envio_con([&] {
                      version_enviada = valor(db, "select version from TR600007 where codigo=" + c());
                      if (k.otro_puesto)
                          dicho = k.otro_puesto();
                  }),
                  "");
        EXPECT_EQ(sin_hora(dicho), k.dicho);
        ASSERT_FALSE(res.detalles(codigo).isEmpty());
        EXPECT_EQ(res.filas[0].respuesta, k.resultado) << res.detalles(codigo)[0].texto.toStdString();
        EXPECT_EQ(guardado() == enviado(), k.igual) << guardado().toStdString() << " / " << enviado().toStdString();
        EXPECT_EQ(pendiente(), k.pendiente);
        if (k.version_quieta) {
            EXPECT_EQ(valor(db, "select version from TR600007 where codigo=" + c()), version_enviada);
        }
        if (!k.igual) {
            EXPECT_EQ(res.detalles(codigo).last().texto,
                      "Aviso: el manifiesto cambió en otro puesto durante el envío. Sigue pendiente de envío: la "
                      "aduana respondió al manifiesto tal como se envió.");
        }
        EXPECT_EQ(valor(db, "select count(*) from envios_en_curso"), "0");
        // Once the send is over, the other workstation saves again.
        mic_t m(otra.get());
        ASSERT_TRUE(m.cargo(codigo));
        m.Observaciones = "después";
        EXPECT_NO_THROW(m.salvo(false));
    }
}

// A manifest deleted while customs answered (by a workstation whose claim
// ran out): the send's row says so, with the customs number the answer carries.
TEST_P(EnvioEnCursoPrueba, AnAnswerForAVanishedManifestGivesItsCustomsNumberOnTheRow)
{
    nuevo_manifiesto();
    gateway.respondo(GatewayAduana::Modo::Aceptado);
    EXPECT_EQ(envio_con([this] {
                  for (const char *t : {"TR600009", "TR600008", "TR600007"})
                      ejecuto(otra.get(), QString("delete from ") + t + " where codigo=" + c());
              }),
              "");
    EXPECT_EQ(res.filas[0].respuesta, "Respuesta no aplicada");
    EXPECT_EQ(res.filas[0].numero_dna, "2026000123");
    ASSERT_EQ(res.detalles(codigo).size(), 1);
    EXPECT_TRUE(res.detalles(codigo)[0].texto.contains("eliminado en otro puesto durante el envío"))
        << res.detalles(codigo)[0].texto.toStdString();
    EXPECT_TRUE(res.detalles(codigo)[0].texto.contains("2026000123"));
    EXPECT_EQ(valor(db, "select count(*) from TR600007 where codigo=" + c()), "0");
    codigo = 0;
}

// A save refused by a send in flight says what is being sent, from where and
// until when; the caller puts what was not done before it.
TEST(EnvioEnCursoTexto, ARefusalSaysWhatIsSentFromWhereAndUntilWhen)
{
    const QDateTime hasta(QDate(2026, 12, 14), QTime(15, 42, 10), QTimeZone::utc());
    const QString local =
        hasta.toLocalTime().toString("HH:mm:ss") + " del " + hasta.toLocalTime().toString("dd/MM/yyyy");
    const EnvioEnCurso manifiesto("el manifiesto M-0001", " PC-2 ", hasta);
    EXPECT_EQ(manifiesto.que(), "el manifiesto M-0001");
    EXPECT_EQ(manifiesto.puesto(), "PC-2");
    EXPECT_EQ(manifiesto.hasta(), hasta);
    for (const auto &[dicho, esperado] : {
             std::pair<QString, QString>{manifiesto.message(),
                                         "el manifiesto M-0001 se está enviando desde el puesto PC-2; la reserva "
                                         "de ese envío vale hasta las " +
                                             local + "."},
             {EnvioEnCurso("el consolidado Viaje 1", "", QDateTime()).message(),
              "el consolidado Viaje 1 se está enviando desde otro puesto."},
             // The CRT window's refusal.
             {manifiesto.tras("No se guardó el CRT 123"),
              "No se guardó el CRT 123: el manifiesto M-0001 se está enviando desde el puesto PC-2; la reserva de "
              "ese envío vale hasta las " +
                  local + "."},
         })
        EXPECT_EQ(dicho, esperado);
}

// Whatever the consolidation send asks comes before its claim: a warning
// left open claims nothing, and when another workstation sends the
// consolidation meanwhile, the late answer posts nothing and leaves the trip
// number customs gave the other one.
TEST_P(EnvioEnCursoPrueba, AConsolidationAsksBeforeItClaimsAndALateAnswerPostsNothing)
{
    int viajes = 0;
    gateway.a_medida = [&viajes](const GatewayAduana::Recibido &) -> QByteArray {
        return "<?xml version=\"1.0\"?><DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo><Codigo>CD00</Codigo>"
               "<Descripcion>ok</Descripcion><Referencias><Referencia><Codigo>VJE</Codigo><Valor>V-" +
               QByteArray::number(++viajes) +
               "</Valor></Referencia></Referencias></Respuesta></Respuestas></DAERespuesta>";
    };
    gateway.respondo(GatewayAduana::Modo::AMedida);
    Consolidado_t cons(db);
    cons.Nombre = "Viaje 1";
    TDuaConsolidado *d = cons.Duas.add();
    d->dua = 45;
    d->ano = 2024;
    d->zezezi = 1;
    cons.salvo();
    QString reclamos_en_aviso;
    soap_->notificado = false;
    soap_->aviso_usuario = [&] {
        reclamos_en_aviso = valor(db, "select count(*) from envios_en_curso");
        // Another workstation sends it while the warning is open.
        Consolidado_t k(otra.get());
        ASSERT_TRUE(k.Cargo(cons.codigo));
        TX509Certificate cert(almacen.path());
        TX509Signer firmador;
        envio_consolidado(k, {"2", "12345678", "REPRESENTANTE", "usuario", "clave"}, cert, firmador, *soap_);
    };
    try {
        envio_consolidado(cons, {"2", "12345678", "REPRESENTANTE", "", ""}, *cert_, *firmador_, *soap_);
        ADD_FAILURE() << "posted after another workstation sent it";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "El consolidado ya fue enviado desde otro puesto: no tiene nada pendiente de envío.");
    }
    soap_->aviso_usuario = nullptr;
    EXPECT_EQ(reclamos_en_aviso, "0");
    EXPECT_EQ(gateway.recibidos().size(), 1);
    EXPECT_EQ(valor(db, "select numeroviaje from TR600121 where codigo=" + QString::number(cons.codigo)), "V-1");
    EXPECT_EQ(valor(db, "select count(*) from envios_en_curso"), "0");
}

// Two workstations never send the same consolidation at once: the second
// is refused before anything is signed or posted.
TEST_P(EnvioEnCursoPrueba, AConsolidationBeingSentElsewhereIsNotSent)
{
    Consolidado_t cons(db);
    cons.codigo = 7;
    reclamo_envio_t otro_puesto(otra.get());
    otro_puesto.puesto = "OTRO-PUESTO";
    ASSERT_TRUE(otro_puesto.reclamo(reclamo_envio_t::clave_consolidado(7), 600));
    DatosEnvioCons d{"2", "12345678", "REPRESENTANTE", "usuario", "clave"};
    try {
        envio_consolidado(cons, d, *cert_, *firmador_, *soap_);
        ADD_FAILURE() << "sent while another workstation sends it";
    } catch (const AppError &e) {
        EXPECT_EQ(sin_hora(e.message()),
                  "El consolidado se está enviando desde el puesto OTRO-PUESTO; la reserva de "
                  "ese envío vale hasta las <hora>. Espere a que termine ese envío.");
    }
    EXPECT_TRUE(gateway.recibidos().isEmpty());
    // The manifest of the same key is not held by it.
    EXPECT_FALSE(reclamo_envio_t::reclamado_por_otro(db, "7").has_value());
}

// A consolidation on its way to customs while another workstation edits,
// extends or deletes it: its saves are refused while the send holds it, the
// message carries what is stored (not the sending copy's unsaved edits), and
// an answer about a version changed or deleted by a write that ignored the
// claim leaves what customs does not hold pending and says so.
TEST_P(EnvioEnCursoPrueba, AConsolidationBeingSentIsWhatCustomsGets)
{
    const QString c_ = "1";
    const auto otro_puesto = [this](const std::function<void(Consolidado_t &)> &cambio) {
        return [this, cambio]() -> QString {
            Consolidado_t k(otra.get());
            if (!k.Cargo(1))
                return "no cargado";
            try {
                cambio(k);
                return "guardado";
            } catch (const AppError &e) {
                return e.message();
            }
        };
    };
    const auto sin_reclamo = [this](const QStringList &sql) {
        return [this, sql]() -> QString {
            for (const QString &s : sql)
                ejecuto(otra.get(), s);
            return "guardado";
        };
    };
    const auto agrego_dua = [](Consolidado_t &k) {
        TDuaConsolidado *d = k.Duas.add();
        d->dua = 47;
        d->ano = 2024;
        d->zezezi = 1;
        if (k.Numerado) {
            d->operacion = "A";
            k.Accion = "G";
        }
        k.salvo();
    };
    const QString enviandose = ReclamosEnMotor::enviandose("el consolidado Viaje 1");
    const QString cambio = "Aviso: el consolidado cambió en otro puesto durante el envío.";
    const struct Caso {
        const char *nombre;
        bool registrado;  // registered, with DUA 46 added (pending "G"); else pending "A"
        std::function<QString()> otro;
        QString dicho;     // what the other workstation is told
        QString enviado;   // Accion|trailer|DUAs customs was sent
        QString guardado;  // accion|numerado|trailer|trip|DUAs with their marks, after the answer
        QString ultima;    // the last answer line
    } casos[] = {
        {"its trailer changed by a window", false, otro_puesto([](Consolidado_t &k) {
             k.MatriculaRemolque = "OTRA";
             k.salvo();
         }),
         enviandose, "A|REM1|45", "|1|REM1|V-1|45", "Alta de Consolidacion Exitosa"},
        {"a DUA added by a window", true, otro_puesto(agrego_dua), enviandose, "G|REM1|46", "|1|REM1|V-1|45 46",
         "Alta de Dua Exitosa"},
        {"deleted by a window", false, otro_puesto([](Consolidado_t &k) { k.eliminar(); }), enviandose, "A|REM1|45",
         "|1|REM1|V-1|45", "Alta de Consolidacion Exitosa"},
        {"a registered one deleted by a window", true, otro_puesto([](Consolidado_t &k) { k.eliminar(); }), enviandose,
         "G|REM1|46", "|1|REM1|V-1|45 46", "Alta de Dua Exitosa"},
        // Writes that ignore the claim (a workstation whose claim ran out).
        {"a DUA added without the claim", true,
         sin_reclamo({"insert into TR600122 (codigo, orden, dua, ano, zezezi, operacion) values (1, 2, 47, 2024, 1, "
                      "'A')",
                      "update TR600121 set version=version+1 where codigo=1"}),
         "guardado", "G|REM1|46", "G|1|REM1|V-1|45 46 47A", cambio},
        {"the DUA sent removed without the claim", true,
         sin_reclamo({"delete from TR600122 where dua=46", "update TR600121 set version=version+1 where codigo=1"}),
         "guardado", "G|REM1|46", "Q|1|REM1|V-1|45 46B", cambio},
        {"the trailer changed and a DUA added to a first registration without the claim", false,
         sin_reclamo({"insert into TR600122 (codigo, orden, dua, ano, zezezi, operacion) values (1, 1, 47, 2024, 1, "
                      "'')",
                      "update TR600121 set MatriculaRemolque='OTRA', version=version+1 where codigo=1"}),
         "guardado", "A|REM1|45", "G|1|OTRA|V-1|45 47A", cambio},
        {"deleted without the claim", false,
         sin_reclamo({"delete from TR600122 where codigo=1", "delete from TR600123 where codigo=1",
                      "delete from TR600121 where codigo=1"}),
         "guardado", "A|REM1|45", "", "Aviso: el consolidado fue eliminado en otro puesto durante el envío."},
    };
    const auto enviado = [this]() -> QString {
        XmlDoc doc;
        if (gateway.recibidos().isEmpty() || !doc.cargo(gateway.ultimo().texto.toUtf8()))
            return "nada";
        const XmlNodo o = doc.raiz().hijo("Objeto");
        QStringList duas;
        for (const XmlNodo &d : o.hijo("DUAs").hijos())
            duas << QString::number(d.hijo("DUANumero").texto().toInt());
        return o.hijo("Accion").texto() + "|" + o.hijo("MatriculaRemolque").texto() + "|" + duas.join(" ");
    };
    const auto guardado = [&]() -> QString {
        const QString cab = filas(db,
                                  "select accion, numerado, MatriculaRemolque, numeroviaje from TR600121 where "
                                  "codigo=" +
                                      c_)
                                .value(0);
        if (cab.isEmpty())
            return {};
        return cab + "|" +
               filas(db, "select dua, operacion from TR600122 where codigo=" + c_ + " order by orden")
                   .join(" ")
                   .replace("|", "");
    };
    gateway.a_medida = [](const GatewayAduana::Recibido &) -> QByteArray {
        return "<?xml version=\"1.0\"?><DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo><Codigo>CD00</Codigo>"
               "<Descripcion>ok</Descripcion><Referencias><Referencia><Codigo>VJE</Codigo><Valor>V-1</Valor>"
               "</Referencia></Referencias></Respuesta></Respuestas></DAERespuesta>";
    };
    gateway.respondo(GatewayAduana::Modo::AMedida);
    const DatosEnvioCons datos{"2", "12345678", "REPRESENTANTE", "usuario", "clave"};
    Consolidado_t{db};  // its tables
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        for (const char *t : {"TR600121", "TR600122", "TR600123", "TR600124", "envios_en_curso"})
            ejecuto(db, QString("delete from ") + t);
        Consolidado_t cons(db);
        cons.Nombre = "Viaje 1";
        cons.MatriculaRemolque = "REM1";
        TDuaConsolidado *d = cons.Duas.add();
        d->dua = 45;
        d->ano = 2024;
        d->zezezi = 1;
        cons.Depositos.add()->codigo = "D1";
        cons.salvo();
        ASSERT_EQ(cons.codigo, 1);
        if (k.registrado) {
            cons.Numerar(true, "V-1");
            ASSERT_TRUE(cons.Cargo(1));
            d = cons.Duas.add();
            d->dua = 46;
            d->ano = 2024;
            d->zezezi = 1;
            d->operacion = "A";
            cons.Accion = "G";
            cons.salvo();
        }
        // Unsaved in the sending copy: not what is sent.
        cons.MatriculaRemolque = "SIN GUARDAR";
        QString dicho;
        soap_->espero = [&](TrabajoEnHilo &t, const QString &, const std::function<void()> &trabajo) {
            dicho = k.otro();
            t.corro(trabajo);
        };
        QList<FilaRespuestaCons> lineas;
        try {
            lineas = envio_consolidado(cons, datos, *cert_, *firmador_, *soap_);
        } catch (const AppError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        soap_->espero = nullptr;
        EXPECT_EQ(sin_hora(dicho), k.dicho);
        EXPECT_EQ(enviado(), k.enviado);
        EXPECT_EQ(guardado(), k.guardado);
        ASSERT_FALSE(lineas.isEmpty());
        EXPECT_EQ(lineas.last().descripcion == "ok" ? lineas.last().ayuda : lineas.last().descripcion, k.ultima);
        EXPECT_EQ(valor(db, "select count(*) from envios_en_curso"), "0");
        if (k.guardado.isEmpty())
            continue;
        // The send over, the other workstation saves what it loads again.
        Consolidado_t otro(otra.get());
        ASSERT_TRUE(otro.Cargo(1));
        otro.MatriculaTractora = "después";
        EXPECT_NO_THROW(otro.salvo());
    }
}

// A first registration sent and accepted writes its rows in place: no row of
// its lines is deleted or inserted again, by the build or by the answer, on
// its first send or when it is sent again after an earlier registration.
TEST_P(EnvioEnCursoPrueba, AnAcceptedFirstRegistrationRewritesNoLine)
{
    nuevo_manifiesto();
    gateway.respondo(GatewayAduana::Modo::Aceptado);
    for (int envio = 1; envio <= 2; ++envio) {
        SCOPED_TRACE(envio);
        QStringList enteras;
        {
            Grabador g(db);
            EXPECT_EQ(envio_con({}), "");
            for (const QString &s : g.sentencias)
                if (s.contains("TR600009") && (s.startsWith("insert") || s.startsWith("delete")))
                    enteras << s;
        }
        EXPECT_EQ(res.filas[0].respuesta, "Numerado OK - Nro Dna: 2026000123");
        EXPECT_EQ(enteras, QStringList());
        EXPECT_EQ(pendiente(), "/0/0");
        // Pending as a first registration again, its lines still registered.
        ejecuto(db, "update TR600007 set modificado=1, tipo_reg='A', numero_dna='', numerado=0, estado=0");
    }
}
