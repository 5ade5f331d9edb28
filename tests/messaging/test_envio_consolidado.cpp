#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "documents/consolidado.h"
#include "messaging/consolidado_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "support/autoridad_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/gateway_aduana.h"
#include "support/sentencias_grabadas.h"
#include "support/servidor_http.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"

namespace {

// The reference code is in lower case here and in upper case in a later test; both are read. The
// value is padded and escaped on purpose: " V-2024&amp;77 " has to be stored as V-2024&77.
const QByteArray kAceptado =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo>"
    "<Codigo>CD00</Codigo><Descripcion>Consolidado registrado</Descripcion><Referencias><Referencia>"
    "<Codigo>vje</Codigo><Valor> V-2024&amp;77 </Valor></Referencia></Referencias></Respuesta></Respuestas>"
    "</DAERespuesta>";

class EnvioConsolidado : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        c = std::make_unique<Consolidado_t>(db);
        ajustes::DAE_NAMESPACE.grabo_texto("urn:prueba:dae");
        // Issued to the same name that datos carries below, which is how the send finds the
        // certificate in the store.
        AutoridadPrueba::comun().emito("REPRESENTANTE")->p12(almacen.filePath("r.p12"));
        c->Nombre = "Viaje 1";
        // The ampersand shows that values are escaped in the message and stored raw in the
        // database.
        c->MatriculaTractora = "A&B 1";
        TDuaConsolidado *d = c->Duas.add();
        d->dua = 45;
        d->ano = 2024;
        d->zezezi = 1;
        c->Depositos.add()->codigo = "D1";
        c->salvo();
        datos = {"CI", "12345678", "REPRESENTANTE", "usuario", "clave"};
    }
    // The gateway address is a setting outside the fixture, so it is cleared to keep later tests
    // from using the address of a server that has closed.
    void TearDown() override { ajustes::GATEWAY_DNA.grabo_texto(""); }
    // Gives the header as "numerado|accion|numeroviaje": "0|A|" is a new declaration still to be
    // sent and "1||V-2024&77" a registered one with nothing pending. If the row is missing the
    // result is an empty string.
    QString cabezal()
    {
        return filas(db,
                     "select numerado, accion, numeroviaje from TR600121 where codigo=" + QString::number(c->codigo))
            .value(0);
    }
    // Sends the declaration with the representative's certificate from the
    // store of the test.
    QList<FilaRespuestaCons> envio() { return envio_consolidado(*c, datos, cert, firmador, cliente); }
    QList<FilaRespuestaCons> aplico(const QByteArray &respuesta)
    {
        return proceso_respuesta_consolidado(*c, respuesta);
    }

    std::unique_ptr<Consolidado_t> c;
    QTemporaryDir almacen;
    // Takes its path from almacen, so almacen must stay declared before it.
    TX509Certificate cert{almacen.path()};
    TX509Signer firmador;
    TSoapDNA cliente;
    DatosEnvioCons datos;
    DialogosGrabados dialogos;
};

TEST_P(EnvioConsolidado, AnAcceptedDeclarationStoresTheTripNumber)
{
    ServidorHttp srv;
    srv.ruta("POST", "/soap/asWsDAE.exe", 200, kAceptado);
    ajustes::GATEWAY_DNA.grabo_texto(srv.url(""));
    const QList<FilaRespuestaCons> f = envio();
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].descripcion, "Consolidado registrado");
    // The description comes from the answer, while this text depends on the action that was
    // pending, as the test of the pending actions shows.
    EXPECT_EQ(f[0].ayuda, "Alta de Consolidacion Exitosa");
    EXPECT_EQ(cabezal(), "1||V-2024&77");
    EXPECT_EQ(srv.cantidad(), 1);
}

TEST_P(EnvioConsolidado, ARefusalKeepsTheActionPendingAndNoCertificateSendsNothing)
{
    GatewayAduana gateway({AutoridadPrueba::comun().pem()});
    gateway.respondo(GatewayAduana::Modo::RechazoGeneral);
    ajustes::GATEWAY_DNA.grabo_texto(gateway.url(""));
    const QList<FilaRespuestaCons> f = envio();
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].descripcion, "Mensaje rechazado");
    EXPECT_EQ(cabezal(), "0|A|");
    const GatewayAduana::Recibido r = gateway.ultimo();
    EXPECT_TRUE(r.firma_valida) << r.error.toStdString();
    EXPECT_EQ(r.entrada, "CONSOLIDA.xml");
    EXPECT_TRUE(r.texto.contains("<MatriculaTractora>A&amp;B 1</MatriculaTractora>")) << r.texto.toStdString();
    // The DUA number 45 travels padded with zeros to six digits.
    EXPECT_TRUE(r.texto.contains("<DUANumero>000045</DUANumero>"));

    // With no certificate under this name the send must throw before it posts, so the gateway's
    // count stays at the one request made above.
    datos.certificado = "NADIE";
    try {
        envio();
        ADD_FAILURE() << "sent";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "No se encontro certificado Digital del Representante");
    }
    EXPECT_EQ(gateway.recibidos().size(), 1);
    EXPECT_EQ(cabezal(), "0|A|");
}

TEST_P(EnvioConsolidado, AnAcceptedAnswerAppliesThePendingAction)
{
    // Registered with one DUA to remove and one added.
    c->Numerar(true, "V-2024&77");
    // Numerar changes the stored header, so the object is read again before it is edited and
    // saved.
    c->Cargo(c->codigo);
    c->Duas.get_item(0)->operacion = "B";
    TDuaConsolidado *d = c->Duas.add();
    d->dua = 46;
    d->ano = 2024;
    d->operacion = "A";
    c->salvo();
    const QString duas = "select dua, operacion from TR600122 order by orden";

    // The action decides what the same acceptance does. "G" clears the mark of the added DUA 46
    // and leaves 45 marked; "Q" then deletes 45, which was marked "B"; "B" withdraws the whole
    // consolidation, which goes back to unregistered, pending "A" and without a trip number.
    c->Accion = "G";
    EXPECT_EQ(aplico(kAceptado).value(0).ayuda, "Alta de Dua Exitosa");
    EXPECT_EQ(filas(db, duas), QStringList({"45|B", "46|"}));
    c->Accion = "Q";
    EXPECT_EQ(aplico(kAceptado).value(0).ayuda, "Baja de Duas Exitosa");
    EXPECT_EQ(filas(db, duas), QStringList({"46|"}));
    EXPECT_EQ(cabezal(), "1||V-2024&77");
    c->Accion = "B";
    EXPECT_EQ(aplico(kAceptado).value(0).ayuda, "Baja de Consolidacion Exitosa");
    EXPECT_EQ(cabezal(), "0|A|");
    EXPECT_THROW(aplico("no es XML"), AppError);
}

// The statements an accepted answer runs for each pending action, pinned on
// both engines.
TEST_P(EnvioConsolidado, TheStatementsOfAnAcceptedAnswer)
{
    // A fixed date keeps the text of the pinned update the same on every run.
    c->InicioViaje = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    c->salvo();
    // The header is locked (read on SQLite, whose unit holds the database) before anything is read.
    const QString bloqueo =
        QString("select version from TR600121\\nwhere codigo=1\\n") + (db->isPostgres() ? "for update\\n" : "");
    // clang-format off
    compruebo(db, [&] { aplico(kAceptado); },
        {bloqueo,
         "update TR600121 set numeroviaje='V-2024&77',\\nnumerado=1, accion='', version=version+1\\nwhere codigo=1\\n"});
    // Applying the answer raised the stored version, and the save pinned below matches on
    // version=2, so the object must be loaded again to carry that number.
    c->Cargo(c->codigo);
    // Marked as an addition so that the pinned statements show the mark being cleared: the row is
    // written back with operacion=''. This acceptance saves the whole declaration, deleting its
    // lines and inserting them again, where the first one only updated the header.
    c->Duas.get_item(0)->operacion = "A";
    c->Accion = "G";
    compruebo(db, [&] { aplico(kAceptado); },
        {
            bloqueo,
            "select codigo from TR600121\\nwhere nombre='Viaje 1'\\nand codigo<>1\\n",
            "update TR600121 set nombre='Viaje 1', MatriculaTractora='A&B 1', MatriculaRemolque='', MatriculaSemiRemolque='', numerado=1, accion='', Operacion='CON', InicioViaje='20240305', version=version+1\\nwhere codigo=1 and version=2\\n",
            "delete from TR600122\\nwhere codigo=1\\n",
            "delete from TR600124\\nwhere codigo=1\\n",
            "delete from TR600123\\nwhere codigo=1\\n",
            "insert into TR600122 (codigo, orden) values (1, 0)\\n",
            "update TR600122 set dua=45, ano=2024, operacion='', zezezi=1\\nwhere codigo=1 and orden=0\\n",
            "insert into TR600123 (codigo, orden, deposito) values (1, 0, 'D1')\\n",
        });
    // clang-format on
}

// An answer that is no customs answer, or whose acceptance cannot be applied,
// changes nothing: the declaration stays pending.
TEST_P(EnvioConsolidado, AnAnswerThatIsNoCustomsAnswerIsRefusedAndChangesNothing)
{
    const auto respuesta = [](const QByteArray &items) {
        return "<?xml version=\"1.0\"?><DAERespuesta><Respuestas>" + items + "</Respuestas></DAERespuesta>";
    };
    // A null viaje leaves the reference out altogether, as acepto({}) does; an empty but non-null
    // one would still write a reference with an empty value.
    const auto acepto = [](const QByteArray &viaje) {
        return "<Respuesta><Tipo>N</Tipo><Codigo>CD00</Codigo><Descripcion>ok</Descripcion><Referencias>" +
               (viaje.isNull() ? QByteArray()
                               : "<Referencia><Codigo>VJE</Codigo><Valor>" + viaje + "</Valor></Referencia>") +
               "</Referencias></Respuesta>";
    };
    const struct {
        const char *nombre;
        QByteArray cuerpo;
        const char *motivo;
        const char *accion;  // the pending action of the stored declaration
    } casos[] = {
        {"a maintenance page in XHTML",
         "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body>Mantenimiento</body></html>",
         "no es una respuesta de la aduana", "A"},
        {"an empty Respuestas", respuesta(""), "no trae ningún resultado", "A"},
        {"not XML", "Servicio no disponible", "no es un documento XML", "A"},
        {"an acceptance without its trip number", respuesta(acepto({})), "no trae su número de viaje", "A"},
        {"an acceptance of another trip", respuesta(acepto("V-OTRO")), "es del viaje V-OTRO y no del V1", "G"},
    };
    // Each body is served with status 200, so a refusal can only come from what the answer says.
    ServidorHttp srv;
    ajustes::GATEWAY_DNA.grabo_texto(srv.url(""));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Registers the declaration as trip V1, so the answer for V-OTRO is seen to belong to
        // another trip. This case stays last in the table because the declaration remains
        // registered, while the others need it new and pending "A".
        if (QString(caso.accion) == "G") {
            c->Numerar(true, "V1");
            c->Cargo(c->codigo);
            c->Accion = "G";
            c->salvo();
        }
        // Read after the setup of the case, so the comparison at the end covers only what the
        // answer did.
        const QString antes = cabezal();
        srv.ruta("POST", "/soap/asWsDAE.exe", 200, caso.cuerpo);
        try {
            envio();
            ADD_FAILURE() << "applied";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith("Respuesta no válida: ")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(caso.motivo)) << e.message().toStdString();
        }
        EXPECT_EQ(cabezal(), antes);
    }
}

EN_AMBOS_MOTORES(EnvioConsolidado);

}  // namespace
