/*
 * Checks the customs message built from a manifest, on each database engine the suite is run with.
 * A table of small changes to one base manifest is compared with golden files. Further tests cover
 * what building does to the database: a manifest without a number is saved as a first
 * registration, and a failed build must leave both the tables and the caller's list as they were.
 * The last test signs a built message and sends it to a local gateway, which verifies the
 * signature.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "documents/mic.h"
#include "masterdata/empresas.h"
#include "mensaje_dae_prueba.h"
#include "messaging/soap_dna.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "support/autoridad_prueba.h"
#include "support/gateway_aduana.h"

#include <QTemporaryDir>

namespace {

// Built from the source folder, so the files are found whatever folder the tests run in.
QString dorado(const QString &nombre) { return QString(DOVEZIRUV_SOURCE_DIR) + "/tests/data/dae/" + nombre + ".xml"; }

// Adds CRT 20 with one pending line and one image to the manifest in memory only. The caller gives
// the CRT's own operation, so the same content serves as an "I" in a golden case and as an "A" in
// the send.
Mic_CRT_t *segundo_crt(mic_t &m, const QString &operacion)
{
    Mic_CRT_t *e = m.crts.agrego_crt(20);
    e->numero_crt = "UY0020";
    e->numero_dna = 0;
    e->operacion = operacion;
    Mic_linea_t *l = e->lineas.agrego_linea(7);
    l->operacion = "A";
    l->bultos = 1;
    l->valor = 123456789012345.5;  // beyond its width: written whole
    l->pesobruto = -2.5;
    mic_crt_imagen_t *im = e->imagenes.add_imagen(3);
    im->secuencial = 2;
    im->operacion = "i";
    return e;
}

// The function gets the base manifest already loaded. It may change the object or, through its
// connection, the tables that the message reads.
struct Caso {
    const char *nombre;
    std::function<void(mic_t &)> cambio;
};

// Each case changes the base manifest; its message must equal its golden file.
const Caso kCasos[] = {
    {"base", [](mic_t &) {}},
    {"lastre", [](mic_t &m) { m.crts.Clear(); }},
    {"oficializacion", [](mic_t &m) { m.tipo_reg = "O"; }},
    {"baja", [](mic_t &m) { m.tipo_reg = "B"; }},
    {"modificacion_contenedores",
     [](mic_t &m) {
         // Nothing of the CRTs is pending: the header change carries none of them.
         for (Mic_linea_t &l : m.crts.get_cod_crt(10)->lineas) {
             // The line and its container allocations carry separate operations, so both have to
             // be blanked for the CRT to have nothing pending.
             l.operacion.clear();
             for (aso_linea_conten_t &a : l.Asoc_Cont)
                 a.operacion.clear();
         }
         m.tipo_reg = "M";
         Contenedor_t *vacio = m.Contenedores.add();
         vacio->numero = "MSCU7654321";
         vacio->operacion = "M";
         m.Contenedores.add()->numero = "SIN0000001";  // no pending operation: not sent
     }},
    // A header change made with a line added: one message carries both.
    {"modificacion_con_linea_agregada",
     [](mic_t &m) {
         m.tipo_reg = "M";
         m.crts.get_cod_crt(10)->lineas.get_linea(1)->operacion.clear();
     }},
    {"mic_aut",
     [](mic_t &m) {
         m.mic_aut = 1;
         m.lastre_aut = 1;
     }},
    {"dos_crts_linea_007_imagen", [](mic_t &m) { segundo_crt(m, "I"); }},
    {"arrastre_30_segundo_chofer_sin_documento",
     [](mic_t &m) {
         m.camion = 2;
         m.segundoChofer = 2;
     }},
    {"arrastre_1000_segundo_chofer_aduanas_propias",
     [](mic_t &m) {
         m.camion = 3;
         m.semi = 2;
         m.segundoChofer = 3;
         m.cantidadPasajeros = 1;
         m.zezezi_ingreso = -1;
         m.zezezi_partida = 0;
         m.pais_origen = 32;
         m.tipo_transp = 1;
     }},
    {"sin_camion_chofer_ni_fechas",
     [](mic_t &m) {
         // Zero codes and dates and an empty text: the message must still be built with these
         // parts undefined.
         m.camion = 0;
         m.semi = 0;
         m.chofer = 0;
         m.fecha_cruce = 0;
         m.fecha_llegada = 0;
         m.fecha_manif = "";
         // Mixes the signs XML reserves with a control character and two characters beyond Latin,
         // one of which takes two QChars.
         m.numero = "M<&>\"'\x01 \u4e2d\U0001F69A";
         m.deposito = "D&<>";
         // 121 characters with the sign to escape at the very end, so the golden file fixes how
         // length and escaping combine.
         m.ruta1 = QString(120, u'x') + "&";
     }},
    // Saves the manifest (a first registration): last, so that the cases
    // before it read the CRTs' allocations untouched.
    {"no_registrado_precintos",
     [](mic_t &m) {
         // Without a number the manifest is saved as a first registration, even though its type
         // says "M".
         m.numerado = false;
         m.numero_dna = "";
         m.tipo_reg = "M";
         m.Precintos.add()->precinto = "P-0002";
     }},
    // The CRT keeps "&" of a goods description as "&amp;" (an import or an
    // older database may bring "<" and ">" too): customs gets the typed text,
    // escaped once.
    {"descripcion_guardada_con_signos",
     [](mic_t &m) {
         // Changes the table and not the object, as the goods description is taken from there when
         // the message is built.
         ejecuto(m.db(),
                 "update TR600003 set descripcion='REPUESTOS VARIOS &amp; HERRAMIENTAS <USADAS> 1>0' "
                 "where numero=10 and linea=1");
     }},
};

class MensajeDae : public MensajeDaeEnMotor {};

TEST_P(MensajeDae, EachCaseGivesItsGoldenMessage)
{
    // With this variable set the golden files are written instead of compared, so such a run
    // checks no message; the new files have to be read before they are kept.
    const bool regenero = qEnvironmentVariableIsSet("DOVEZIRUV_REGENERO_DORADOS");
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nombre);
        // Loads the base manifest again, so what one case changed in the object does not reach the
        // next.
        lleno_base();
        c.cambio(*mic);
        const QByteArray doc = armo();
        QFile f(dorado(c.nombre));
        if (regenero) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(doc);
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
        EXPECT_EQ(QString::fromUtf8(doc), QString::fromUtf8(f.readAll()));
    }
}

TEST_P(MensajeDae, AnUnregisteredManifestIsSavedAsAFirstRegistration)
{
    lleno_base();
    mic->numerado = false;
    mic->numero_dna = "";
    mic->tipo_reg = "M";
    mic->salvo(false);
    const int codigo = mic->id();
    // Puts the saved CRT in a state a first registration cannot have, so the conversion shows: the
    // operation must go back from M to A and the number from 4 to 0.
    ejecuto(db, "update TR600008 set operacion='M', numero_dna=4 where codigo=" + QString::number(codigo));

    QStringList l;
    envio->armo_mensaje_ws(*mic, *empresa, "Transportes <Sur> del Litora& Asociados", codigo, l);
    const QString c = QString::number(codigo);
    EXPECT_EQ(valor(db, "select tipo_reg from TR600007 where codigo=" + c), "A");
    EXPECT_EQ(valor(db, "select operacion from TR600008 where codigo=" + c), "A");
    EXPECT_EQ(valor(db, "select numero_dna from TR600008 where codigo=" + c), "0");
    EXPECT_TRUE(l.contains("<RegistroTipo>M</RegistroTipo>"));  // read before the conversion
    EXPECT_TRUE(l.contains("<Conocimiento>"));
}

TEST_P(MensajeDae, AFailedFirstRegistrationLeavesTheManifestAsItWas)
{
    lleno_base();
    mic->numerado = false;
    mic->numero_dna = "";
    mic->tipo_reg = "M";
    mic->salvo(false);
    const QString c = QString::number(mic->id());
    ejecuto(db, "update TR600008 set operacion='M' where codigo=" + c);
    ejecuto(db, "drop table TR600015");  // the containers are written last

    // Starts with a line of its own, which shows that a failed build neither adds to the caller's
    // list nor empties it.
    QStringList l{"previa"};
    EXPECT_THROW(envio->armo_mensaje_ws(*mic, *empresa, "Transportes <Sur> del Litora& Asociados", mic->id(), l),
                 DbError);
    EXPECT_EQ(valor(db, "select tipo_reg from TR600007 where codigo=" + c), "M");
    EXPECT_EQ(valor(db, "select operacion from TR600008 where codigo=" + c), "M");
    // Both lines are still there, so what the save had done before it failed was undone as a
    // whole.
    EXPECT_EQ(valor(db, "select count(*) from TR600009 where codigo=" + c), "2");
    EXPECT_EQ(l, QStringList{"previa"});
}

// A manifest line whose CRT has no goods line at its position is refused
// before anything is saved or written.
TEST_P(MensajeDae, AMissingGoodsLineIsRefusedBeforeTheSave)
{
    lleno_base();
    mic->numerado = false;
    mic->crts.get_cod_crt(10)->lineas.agrego_linea(3);
    QStringList l;
    try {
        envio->armo_mensaje_cargado(*mic, *empresa, l);
        FAIL() << "built with a missing goods line";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("linea 3")) << e.message().toStdString();
    }
    // The manifest had not been saved before, so an empty table proves that the check comes ahead
    // of the first registration.
    EXPECT_EQ(valor(db, "select count(*) from TR600007"), "0");
    EXPECT_TRUE(l.isEmpty());
}

TEST_P(MensajeDae, NoNamespaceOrUnknownCompanyIsAClearError)
{
    lleno_base();
    QStringList l;
    // The company is passed by name here, and a name that matches none must raise an error, not
    // give a message without a company.
    EXPECT_THROW(envio->armo_mensaje_ws(*mic, *empresa, "Otra", 1, l), AppError);
    ajustes::DAE_NAMESPACE.grabo_texto("");
    try {
        envio->armo_mensaje_cargado(*mic, *empresa, l);
        FAIL() << "built without the DAE namespace";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("DAE_NAMESPACE")) << e.message().toStdString();
    }
}

// The sender's flow: build, sign, send; the gateway verifies the signature
// of exactly the bytes that were signed.
TEST_P(MensajeDae, ABuiltAndSignedMessageReachesTheGatewayIntact)
{
    if (GetParam() != Motor::SQLite)
        GTEST_SKIP() << "the engine plays no part in the send";
    QTemporaryDir almacen;
    AutoridadPrueba::comun().emito("REPRESENTANTE")->p12(almacen.filePath("r.p12"));
    TX509Certificate cert(almacen.path());
    ASSERT_TRUE(cert.LoadByCommonName("REPRESENTANTE"));
    TX509Signer firmador;
    firmador.AssignX509Certificate(&cert, true, false);
    // The gateway is given the test authority's certificate, the one that issued the signer's, so
    // the signature can be verified up to it.
    GatewayAduana gateway({AutoridadPrueba::comun().pem()});
    ajustes::GATEWAY_DNA.grabo_texto(gateway.url(""));

    // The description is stored with its ampersand already escaped; the check below wants it as a
    // single "&amp;", not escaped a second time.
    ejecuto(db, "update TR600003 set descripcion='REPUESTOS &amp; HERRAMIENTAS' where numero=10 and linea=1");
    lleno_base();
    segundo_crt(*mic, "A");
    QStringList l;
    envio->armo_mensaje_cargado(*mic, *empresa, l);
    const QString firmado = firmador.SignXml(l.join("\n"));
    TSoapDNA cliente;
    cliente.RequestSoapDna("MANIF", {firmado}, "usuario", "clave", false, true);
    // Cleared right after the send, because the setting outlives this test and the gateway does
    // not.
    ajustes::GATEWAY_DNA.grabo_texto("");

    const auto r = gateway.ultimo();
    EXPECT_TRUE(r.firma_valida) << r.error.toStdString();
    // A byte order mark goes before the signed text and a line end after it, with nothing changed
    // in between: a change inside would break the signature.
    EXPECT_EQ(r.documento, "\xEF\xBB\xBF" + firmado.toUtf8() + "\r\n");
    EXPECT_TRUE(r.texto.contains("<MercaderiaDescripcion>REPUESTOS &amp; HERRAMIENTAS</MercaderiaDescripcion>"))
        << r.texto.toStdString();
    EXPECT_EQ(cliente.httpRes, 200);
    EXPECT_TRUE(QString::fromUtf8(cliente.ResponseStream).contains("1450"));
}

EN_AMBOS_MOTORES(MensajeDae);

}  // namespace
