/*
 * Drives the WS intermediary with signed declarations and checks the status each one gets, the
 * rows and files it keeps and the texts it gives back. A declaration is built as XML, signed by a
 * Firmante, wrapped in Base64 and judged by GetXmlStatus. That call leaves the declarant, client
 * and exchange it found in the intermediary, and XmlError and the salvo_archivo functions work
 * from them, so a status check has to come first. The parameterized tests share a fixture that
 * gives each one its own tables and client signer. The plain tests near the end build what they
 * need, and one sends its declaration through a TSoapDNA.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "messaging/intermediario_dna.h"
#include "messaging/soap_dna.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "platform/archivos_protegidos.h"
#include "platform/curl_cliente.h"
#include "platform/xml_doc.h"
#include "support/autoridad_prueba.h"
#include "support/gateway_aduana.h"
#include "support/odbc_entorno.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"
#include "support/ws_prueba.h"
#include "support/xmlsec1_prueba.h"

namespace {

// A declaration's header and a little content.
QString declaracion(const QString &tipo = "CI", const QString &nro = BaseWs::kNroDoc,
                    const QString &intercambio = "WS_MANIFIESTO")
{
    // Only the exchange is escaped here, so a value with markup characters reaches the check as
    // text, while tipo and nro go in as they come. The accented letters and the &amp; in Objeto
    // would show an encoding slip when the archived file is compared with the text.
    return "<DAE xmlns=\"urn:prueba:dae\">\n<TipoDocumento>" + tipo + "</TipoDocumento>\n<IdDocumento>" + nro +
           "</IdDocumento>\n<CodigoIntercambio>" + intercambio.toHtmlEscaped() +
           "</CodigoIntercambio>\n<Objeto><Nombre>Camión Ñandú &amp; Cía</Nombre></Objeto>\n</DAE>";
}

// Signs with a certificate of the tests' authority: the client's serial,
// another one, or the declarant's own PKCS#12.
class Firmante {
public:
    // Issues a certificate with the given serial, writes it as a PKCS#12 into the private folder
    // and loads it back by its common name. The serial is hexadecimal text, so "0BAD" becomes the
    // two bytes 0B and AD. The file has to be written before the load looks for it.
    explicit Firmante(const QByteArray &serie_hex, const char *cn = "CLIENTE")
    {
        Emision e;
        e.sujeto = {{"C", "UY"}, {"CN", cn}};
        e.serie = QByteArray::fromHex(serie_hex);
        AutoridadPrueba::comun().emito(e)->p12(dir_.filePath("c.p12"));
        cert_ = std::make_unique<TX509Certificate>(dir_.path());
        EXPECT_TRUE(cert_->LoadByCommonName(cn));
    }
    // Takes the PKCS#12 that the database rows name for the declarant, so the signer and the
    // declarant are one certificate. The private folder stays unused apart from constructing the
    // object.
    explicit Firmante(const BaseWs &ws)
    {
        cert_ = std::make_unique<TX509Certificate>(dir_.path());
        EXPECT_TRUE(cert_->LoadFromPfx(QDir(ws.carpeta_cert()).filePath(BaseWs::kPfx), BaseWs::kClavePfx));
    }
    QString firmo(const QString &xml)
    {
        // The signer gets a bare pointer; the certificate stays owned by this object, which must
        // outlive the signing.
        firmador_.AssignX509Certificate(cert_.get(), true, false);
        return firmador_.SignXml(xml);
    }

private:
    // Declared first so that it is destroyed last: the folder goes away only after the signer and
    // the certificate loaded from it.
    QTemporaryDir dir_;
    std::unique_ptr<TX509Certificate> cert_;
    TX509Signer firmador_;
};

// The bytes encoded are the UTF-8 ones; Base64 is plain ASCII, so reading it back as Latin-1 loses
// nothing.
QString b64(const QString &t) { return QString::fromLatin1(t.toUtf8().toBase64()); }

// The Codigo of an answer, "" when it is not XML.
QString codigo_de(const QString &respuesta)
{
    XmlDoc d;
    if (!d.cargo_texto(respuesta))
        return {};
    return d.raiz().hijo("Respuestas").hijo("Respuesta").hijo("Codigo").texto();
}

class Intermediario : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        ws = std::make_unique<BaseWs>(GetParam());
        i = ws->intermediario();
    }
    // The :: is needed because this member hides the free function of the same name. Rows are
    // joined with ";" and the columns inside a row with "|", so two rows read like "1|a;2|b".
    QString filas(const QString &sql) { return ::filas(ws->db(), sql).join(";"); }

    // ws is declared before i, so the intermediary is destroyed before the database it was made
    // from.
    std::unique_ptr<BaseWs> ws;
    std::unique_ptr<IntermediarioDNA> i;
    Firmante cliente{BaseWs::kSerialCliente};
};

}  // namespace

// A status of 0 admits the declaration and a negative one refuses it, each number standing for one
// failed check. The test holds the check to judging alone: whatever the status, no message row and
// no archive folder may appear.
TEST_P(Intermediario, EachCraftedDeclarationGetsItsStatusAndNothingIsRegistered)
{
    // Issued by the same authority as the client's, but with a serial that is not the client's,
    // which is what the -12 of its case rests on.
    Firmante desconocido("0BAD", "DESCONOCIDO");
    Firmante declarante(*ws);
    // Signed once and shared. Some cases change the text after signing and still expect -1 or -6,
    // which shows that those checks come before the one on the signature.
    const QString firmada = cliente.firmo(declaracion());
    const QString sin_tipo = cliente.firmo("<DAE><IdDocumento>1</IdDocumento></DAE>");
    struct Caso {
        const char *nombre;
        // A function rather than a text, so that a request is built only when its case runs; the
        // largest holds 20 << 20, or 20971520, filler characters before Base64.
        std::function<QString()> req;
        QStringList sql;
        int estado;
    };
    // A case departs from an accepted request in one respect, so the status points at one check.
    // The exchange with quotes is signed with them in place: it gets past the signature and fails
    // the lookup with -10. Deleting the authorizations gives -12 to the client but 0 to the
    // declarant, since only somebody signing for another needs one.
    const Caso casos[] = {
        {"not Base64", [] { return QString("<DAE>no es Base64</DAE>"); }, {}, -1},
        {"not XML", [] { return b64("esto no es XML <"); }, {}, -1},
        {"a DTD", [] { return b64("<!DOCTYPE DAE [<!ENTITY x \"y\">]><DAE>&x;</DAE>"); }, {}, -1},
        {"20 MB",
         [&] { return b64(QString(firmada).replace("<Objeto>", "<Objeto>" + QString(20 << 20, u'x'))); },
         {},
         -1},
        {"no document type", [&] { return b64(sin_tipo); }, {}, -6},
        {"a document type holding an element",
         [&] { return b64(QString(firmada).replace(">CI<", "><b>CI</b><")); },
         {},
         -6},
        {"no document number",
         [&] { return b64(cliente.firmo("<DAE><TipoDocumento>CI</TipoDocumento></DAE>")); },
         {},
         -7},
        {"no exchange",
         [&] { return b64(cliente.firmo("<DAE><TipoDocumento>2</TipoDocumento><IdDocumento>1</IdDocumento></DAE>")); },
         {},
         -3},
        {"an empty exchange", [&] { return b64(cliente.firmo(declaracion("CI", "1", ""))); }, {}, -4},
        {"no signature", [] { return b64(declaracion()); }, {}, -9},
        {"an exchange with quotes",
         [&] { return b64(cliente.firmo(declaracion("CI", BaseWs::kNroDoc, "WS_MANIFIESTO' or '1'='1"))); },
         {},
         -10},
        {"an exchange naming a path",
         [&] { return b64(cliente.firmo(declaracion("CI", BaseWs::kNroDoc, "../../WS_MANIFIESTO"))); },
         {},
         -10},
        {"a declarant not enabled for it",
         [&] { return b64(firmada); },
         {"delete from wsdeclarantes where intercambio = 8"},
         -10},
        {"another declarant", [&] { return b64(cliente.firmo(declaracion("CI", "87654321"))); }, {}, -10},
        {"a declarant without serial", [&] { return b64(firmada); }, {"update wsdeclarantes set certserial = ''"}, -11},
        {"an unknown certificate", [&] { return b64(desconocido.firmo(declaracion())); }, {}, -12},
        {"a client without authorization", [&] { return b64(firmada); }, {"delete from wsautorizaciones"}, -12},
        {"a missing PKCS#12", [&] { return b64(firmada); }, {"update wsdeclarantes set pfxfile = 'otro.pfx'"}, -14},
        {"a wrong PKCS#12 password", [&] { return b64(firmada); }, {"update wsdeclarantes set pfxpass = 'otra'"}, -14},
        {"a PKCS#12 outside its folder",
         [&] { return b64(firmada); },
         {"update wsdeclarantes set pfxfile = '../cert/declarante.pfx'"},
         -14},
        {"a client signing for the declarant", [&] { return b64(firmada); }, {}, 0},
        {"the declarant itself",
         [&] { return b64(declarante.firmo(declaracion())); },
         {"delete from wsautorizaciones"},
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Refills the tables so that the changes of the previous case do not leak into this one;
        // the case's own SQL must come after it.
        ws->lleno_por_defecto();
        for (const QString &s : c.sql)
            ejecuto(ws->db(), s);
        QString dae;
        const int estado = i->GetXmlStatus(c.req(), dae);
        EXPECT_EQ(estado, c.estado);
        // The code is "I" and the status without its sign, padded to three digits: -6 gives I006,
        // -12 gives I012 and 0 gives I000.
        EXPECT_EQ(codigo_de(i->XmlError(estado)), "I" + QString::number(-estado).rightJustified(3, u'0'));
        EXPECT_EQ(filas("select count(*) from mensajes"), "0");
        EXPECT_FALSE(QDir(ws->carpeta_archivo()).exists());
        // The text handed back must hold no raw markup, whether the declaration was admitted or
        // refused.
        EXPECT_FALSE(dae.contains(u'<'));
        // An accepted check logs exactly eight entries, so adding or removing a logged step means
        // changing this number as well.
        if (estado == 0)
            EXPECT_EQ(i->log.size(), 8) << i->log.join("|").toStdString();
    }

    // The expiries the check writes: the client's, and the declarant's from its PKCS#12.
    ws->lleno_por_defecto();
    QString dae;
    ASSERT_EQ(i->GetXmlStatus(b64(firmada), dae), 0);
    // The expected day is 365 days from now, taken in local time, because the same instant can
    // fall on another date in UTC.
    const QString vence =
        QDateTime::currentDateTimeUtc().addSecs(365L * 86400).toLocalTime().date().toString("yyyyMMdd");
    EXPECT_EQ(filas("select vencimiento from wsclientes"), vence);
    // Every row of the declarant's certificate (two exchanges, two document types).
    EXPECT_EQ(filas("select vencimiento from wsdeclarantes"), QStringList(4, vence).join(";"));
    // Type 0 means the declarant signs again, hence its certificate loaded below; with type 1,
    // used further down, the client's signature goes on as it came.
    EXPECT_EQ(i->tipo_de_firma, 0);
    EXPECT_EQ(i->certDecla->Subject().CommonName, BaseWs::kCnDeclarante);
    // Asked right after an accepted check, since the answer names the two certificates that check
    // found. The CRLF between elements is part of the expected text.
    const QString cero = i->XmlError(0);
    EXPECT_TRUE(
        cero.contains("<Serial>0100</Serial>\r\n<CN>CLIENTE</CN>\r\n<SerialDec>0DEC</SerialDec>\r\n"
                      "<CNDec>DECLARANTE</CNDec>"))
        << cero.toStdString();
    // The declaration comes back with its markup escaped, so it can be placed as text inside
    // another XML element.
    EXPECT_TRUE(dae.startsWith("&lt;DAE xmlns=\"urn:prueba:dae\"&gt;")) << dae.toStdString();

    // The PKCS#12 of a declarant by R.U.T. (document type 4); a number with
    // quotes matches nobody.
    ejecuto(ws->db(), "update wsdeclarantes set tipo_doc = 4 where intercambio = 8");
    for (const auto &[rut, archivo] : {std::pair<QString, QString>{BaseWs::kNroDoc, BaseWs::kPfx},
                                       {"x' or '1'='1", "antes"},
                                       {"87654321", "antes"}}) {
        // "antes" marks both arguments before the call: when no declarant matches, the function
        // must leave them as they were, and the test can tell that from an emptied value.
        QString pfx = "antes", clave = "antes";
        i->Get_Certificate_Data(rut, pfx, clave);
        EXPECT_EQ(pfx, archivo) << rut.toStdString();
        EXPECT_EQ(clave, pfx == "antes" ? "antes" : BaseWs::kClavePfx);
    }

    // The refusal of a text that is no XML carries it back as it came.
    ASSERT_EQ(i->GetXmlStatus(b64("a < b & c"), dae), -1);
    XmlDoc d;
    // Parsing undoes the escaping, so this proves both that the answer is well-formed and that the
    // refused text lost nothing.
    ASSERT_TRUE(d.cargo_texto(i->XmlError(-1)));
    EXPECT_EQ(d.raiz().hijo("Respuestas").hijo("Respuesta").hijo("Descripcion1").texto(), "a < b & c");
}

// The id of the row in mensajes, padded with zeros, becomes the file name. An incoming save takes
// a new id and the outgoing one reuses it, so a question and its answer share their number.
TEST_P(Intermediario, RegistersAndArchivesEachMessageUnderItsOwnId)
{
    const QString texto = cliente.firmo(declaracion());
    QString dae;
    // Has to succeed first: the saves take no declarant, client or exchange, and the rows checked
    // below get theirs from this call.
    ASSERT_EQ(i->GetXmlStatus(b64(texto), dae), 0);
    i->userdna = "usuario";
    // Set so that the row can show it is left out: the last column, passdna, is expected empty
    // while userdna is kept.
    i->passdna = "secreta";
    // The archive is laid out as type, then day. The date is read once here and reused in the
    // expected paths.
    const QString hoy = ws->carpeta_archivo() + "/MANIF/" + QDate::currentDate().toString("yyyyMMdd");

    // The same message twice in the same second: two rows, two files.
    i->salvo_archivo_in(b64(texto), "MANIF");
    EXPECT_EQ(i->ultimo_archivo(), hoy + "/IN00000000000001.xml");
    i->salvo_archivo_out("<DAERespuesta/>", "MANIF");
    EXPECT_EQ(i->ultimo_archivo(), hoy + "/OU00000000000001.xml");
    i->salvo_archivo_in(b64(texto), "MANIF");
    EXPECT_EQ(i->ultimo_archivo(), hoy + "/IN00000000000002.xml");
    // Rewrites the last incoming file with these lines and takes no new id, which is why the path
    // stays at number 2.
    i->salvo_archivo_in_DNA({"uno", "dos"}, "MANIF");
    EXPECT_EQ(i->ultimo_archivo(), hoy + "/IN00000000000002.xml");
    QFile f(hoy + "/IN00000000000001.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the decoded declaration, not the Base64 that was passed in.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), texto);
    QFile g(hoy + "/IN00000000000002.xml");
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // Lines are joined with CRLF and nothing follows the last one.
    EXPECT_EQ(g.readAll(), "uno\r\ndos");
    const QString hash = TX509Signer::sha1ENC(texto);
    // Equal texts give equal hashes and still two rows: a repeated message is registered again,
    // not merged with the first.
    EXPECT_EQ(filas("select id, hash, declarante, cliente, intercambio, userdna, passdna from mensajes order by id"),
              "1|" + hash + "|1|1|8|usuario|;2|" + hash + "|1|1|8|usuario|");

    // A type that would leave the archive, or an archive that cannot be made:
    // a Spanish error, no row, no file.
    for (const QString &tipo : {"../MANIF", "C:", "a/b", "..", ""})
        EXPECT_THROW(i->salvo_archivo_in(b64(texto), tipo), AppError) << tipo.toStdString();
    // A plain file in the place of the day's folder keeps that folder from being made. The save
    // then falls back to the folder of the type, so message 3 lands directly under MANIF.
    QDir(hoy).removeRecursively();
    QFile bloqueo(hoy);
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    i->salvo_archivo_in(b64(texto), "MANIF");
    EXPECT_EQ(i->ultimo_archivo(), ws->carpeta_archivo() + "/MANIF/IN00000000000003.xml");
    // Here the folder of the type is itself blocked, so there is nothing left to fall back to and
    // the save must throw.
    QDir(ws->carpeta_archivo() + "/SOBRE").removeRecursively();
    QFile otro(ws->carpeta_archivo() + "/SOBRE");
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.close();
    try {
        i->salvo_archivo_in(b64(texto), "SOBRE");
        // Reached only when the save did not throw; the try is written out because the message has
        // to be read, not just the exception type.
        ADD_FAILURE() << "saved";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith("No se pudo crear la carpeta")) << e.message().toStdString();
    }
    // Two rows from the first saves and one from the fallback; the refused types and the blocked
    // folder added none.
    EXPECT_EQ(filas("select count(*) from mensajes"), "3");
    EXPECT_EQ(QDir(ws->carpeta_archivo()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"MANIF", "SOBRE"}));
}

// Sends the declaration over HTTP to a gateway run by the test, then looks at what it recorded:
// the text as forwarded, the files archived and the rows written.
TEST_P(Intermediario, TheStandInSignsAgainForTheDeclarantAndArchivesTheExchange)
{
    if (!hay_xmlsec1())
        GTEST_SKIP() << "falta el programa xmlsec1 (scripts/paquetes_prueba.txt)";
    GatewayAduana g({AutoridadPrueba::comun().pem()}, GetParam());
    const auto envio = [&](const QString &texto) {
        PedidoHttp p;
        p.url = g.url();
        p.metodo = "POST";
        p.cuerpo = GatewayAduana::cuerpo_de("MANIF", texto.toUtf8());
        // The credentials travel in this field as BASIC plus Base64; the user comes out again in
        // the row checked below, with the password column empty.
        p.agente = "BASIC " + QByteArray("usuario:clave").toBase64();
        p.usar_proxy = false;
        return http_ejecuto(p);
    };
    const QString texto = cliente.firmo(declaracion());
    EXPECT_TRUE(envio(texto).cuerpo.contains("<Codigo>1450</Codigo>"));
    const GatewayAduana::Recibido r = g.ultimo();
    EXPECT_EQ(r.estado, 0);
    QString salida;
    EXPECT_EQ(verifico_con_xmlsec1(r.firmado, &salida), 0) << salida.toStdString();
    // One signature, not two: the client's must be replaced, and the certificate read below shows
    // that the one left is the declarant's.
    EXPECT_EQ(r.firmado.count("<Signature "), 1);
    XmlDoc d;
    ASSERT_TRUE(d.cargo_texto(r.firmado));
    EXPECT_EQ(TX509Signer::X509CertOnXml(d.raiz())->Subject().CommonName, BaseWs::kCnDeclarante);
    EXPECT_EQ(QFileInfo(r.archivo_in).fileName(), "IN00000000000001.xml");
    EXPECT_EQ(QFileInfo(r.archivo_out).fileName(), "OU00000000000001.xml");
    EXPECT_EQ(::filas(g.ws().db(), "select userdna, passdna from mensajes"), QStringList{"usuario|"});

    // Authorized to go with the client's signature: it goes on as it came.
    ejecuto(g.ws().db(), "update wsautorizaciones set tipo_firmado = 1");
    envio(texto);
    // With the client's own signature kept, the text has to match character by character, since
    // even a harmless-looking change to the signed content would break the signature.
    EXPECT_EQ(g.ultimo().firmado, texto);

    // A refusal: the intermediary's answer, nothing registered or archived.
    ejecuto(g.ws().db(), "delete from wsautorizaciones");
    EXPECT_EQ(codigo_de(QString::fromLatin1(envio(texto).cuerpo)), "I012");
    // The two accepted sendings left a row each; the refused third adds none.
    EXPECT_EQ(::filas(g.ws().db(), "select count(*) from mensajes"), QStringList{"2"});
    EXPECT_TRUE(g.ultimo().archivo_in.isEmpty());
}

// Two declarants holding one certificate (one serial): a client authorized
// by one of them signs only for that one, whichever row the database gives
// first.
TEST_P(Intermediario, AClientSignsOnlyForTheDeclarantThatAuthorizedItWhateverTheRowOrder)
{
    const QString otro = "87654321";
    for (const bool primero_el_uno : {true, false})
        for (const int autoriza : {1, 2})
            for (const int nombrado : {1, 2}) {
                SCOPED_TRACE(QString("rows %1, authorized by %2, declaration of %3")
                                 .arg(primero_el_uno ? "1-2" : "2-1")
                                 .arg(autoriza)
                                 .arg(nombrado)
                                 .toStdString());
                // Refilled first, so that the client rows are there, and then the two tables this
                // test writes itself are emptied.
                ws->lleno_por_defecto();
                ejecuto(ws->db(), "delete from wsdeclarantes");
                ejecuto(ws->db(), "delete from wsautorizaciones");
                // The insertion order varies but the pairing does not: id 1 holds kNroDoc and id 2
                // the other number. Both rows carry the same serial and PKCS#12, so only the id
                // and the number tell the declarants apart.
                for (const int id : primero_el_uno ? QList<int>{1, 2} : QList<int>{2, 1})
                    ejecuto(ws->db(), QString("insert into wsdeclarantes (id, tipo_doc, nro_doc, intercambio, "
                                              "certserial, pfxfile, pfxpass, vencimiento) values "
                                              "(%1, 0, '%2', %3, '%4', '%5', '%6', '')")
                                          .arg(id)
                                          .arg(id == 1 ? QString(BaseWs::kNroDoc) : otro)
                                          .arg(BaseWs::kManifiesto)
                                          .arg(BaseWs::kSerialDeclarante, BaseWs::kPfx, BaseWs::kClavePfx));
                ejecuto(ws->db(), QString("insert into wsautorizaciones (iddeclarante, idcliente, intercambio, "
                                          "tipo_firmado) values (%1, 1, %2, 0)")
                                      .arg(autoriza)
                                      .arg(BaseWs::kManifiesto));
                QString dae;
                const int estado = i->GetXmlStatus(
                    b64(cliente.firmo(declaracion("CI", nombrado == 1 ? QString(BaseWs::kNroDoc) : otro))), dae);
                // Authorized by 2 with a declaration of 2 gives 0; authorized by 2 with a
                // declaration of 1 gives -12, even though the certificate would fit both.
                EXPECT_EQ(estado, autoriza == nombrado ? 0 : -12);
                if (estado == 0)
                    EXPECT_EQ(i->coddecla, nombrado);
            }
}

// An archive folder is named by the whole type: a final line feed, a
// carriage return, a tab or a letter outside A-Z makes the save fail before
// anything is registered or written.
TEST_P(Intermediario, TheArchiveFolderTakesTheWholeTypeOrNothing)
{
    const QString texto = cliente.firmo(declaracion());
    QString dae;
    // One accepted check serves all the saves below.
    ASSERT_EQ(i->GetXmlStatus(b64(texto), dae), 0);
    const struct {
        QString tipo;
        bool vale;
    } casos[] = {
        {"MANIF\n", false}, {"MANIF\r", false}, {"MAN\tIF", false}, {"\nMANIF", false},
        {"MANIFÑ", false},  {"CAFÉ", false},    {"MANIF", true},    {"Viajes_2-b", true},
    };
    QStringList carpetas;
    int guardados = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        if (c.vale) {
            EXPECT_NO_THROW(i->salvo_archivo_in(b64(texto), c.tipo));
            carpetas << c.tipo;
            ++guardados;
        } else {
            EXPECT_THROW(i->salvo_archivo_in(b64(texto), c.tipo), AppError);
        }
        // Compared after every case, so that a refused type which still wrote its row is caught at
        // once and under its own trace.
        EXPECT_EQ(filas("select count(*) from mensajes"), QString::number(guardados));
    }
    // Both lists are sorted the same way, because the order a directory listing gives need not be
    // that of QStringList.
    carpetas.sort();
    QStringList hay = QDir(ws->carpeta_archivo()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    hay.sort();
    EXPECT_EQ(hay, carpetas);
}

// Gives the TEST_P cases above the engines they run on; the tests below take no parameter.
EN_AMBOS_MOTORES(Intermediario);

TEST(Intermediario, WithoutItsDatabaseChecksWhatNeedsNoneAndSaysSoForTheRest)
{
    TDBParameters p = IntermediarioDNA::parametros_ws();
    // Only the alias changes, to a data source that does not exist. Constructing the intermediary
    // must not throw: it reports the missing database through base_disponible.
    p.Alias = "WS_NO_EXISTE";
    IntermediarioDNA i(p);
    EXPECT_FALSE(i.base_disponible());
    QString dae;
    // A missing signature is found without any lookup, so it gets its usual status; the signed
    // text below needs the tables and therefore throws instead of getting a status.
    EXPECT_EQ(i.GetXmlStatus(b64(declaracion()), dae), -9);
    Firmante cliente(BaseWs::kSerialCliente);
    try {
        i.GetXmlStatus(b64(cliente.firmo(declaracion())), dae);
        ADD_FAILURE() << "checked";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith("La base de datos del intermediario (WS) no está disponible"))
            << e.message().toStdString();
    }
}

// A WS database kept in a SQLite file is the database library's own, as the
// program's other databases are.
TEST(Intermediario, ItsSqliteDatabaseFileIsProtected)
{
    BaseWs ws;
    const QString ruta = ws.parametros().Path;
    // Makes sure the protection seen later comes from opening the intermediary and was not there
    // before.
    ASSERT_FALSE(archivo_protegido(ruta));
    {
        const auto i = ws.intermediario();
        ASSERT_TRUE(i->base_disponible());
    }
    // Checked after the block has destroyed the intermediary: the protection must outlast it and
    // also cover the write-ahead log SQLite keeps beside the file.
    EXPECT_TRUE(archivo_protegido(ruta));
    EXPECT_TRUE(archivo_protegido(ruta + "-wal"));
}

// The gateway client opens the data source "WS" itself, with its own user and
// password, and the answer for status -5 names the gateway it is set to.
TEST(Intermediario, TheGatewayClientOpensTheWsDataSource)
{
    BaseWs ws;
    // Registered before the client is constructed, because the client takes no parameters and
    // finds its database by the name "WS".
    agrego_dsn_prueba("WS", "SQLite3", {"Database=" + ws.parametros().Path});
    ajustes::GATEWAY_DNA.grabo_texto("http://127.0.0.1:9");
    {
        TSoapDNA cliente;
        EXPECT_TRUE(cliente.base_disponible());
        // Needed before the check, which opens the declarant's PKCS#12 from this folder.
        cliente.dir_cert = ws.carpeta_cert();
        Firmante firmante(BaseWs::kSerialCliente);
        QString dae;
        EXPECT_EQ(cliente.GetXmlStatus(b64(firmante.firmo(declaracion())), dae), 0);
        EXPECT_TRUE(
            cliente.XmlError(-5).contains("<Direccion>http://127.0.0.1:9</Direccion>\r\n"
                                          "<Aplicacion>/soap/asWsDAE.exe</Aplicacion>"));
    }
    // Undoes both settings once the client is gone, so that later tests find neither this gateway
    // nor this database behind the name "WS".
    ajustes::GATEWAY_DNA.grabo_texto("");
    agrego_dsn_prueba("WS", "SQLite3", {"Database=/no/existe/ws.db"});
}

TEST(Intermediario, SmallOperationsTurnTheirInputsIntoTheirOutputs)
{
    // ExtractResponse
    const QString sobre =
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"urn:s\">\r\n\t<SOAP-ENV:Body><m:R xmlns:m=\"urn:m\"><return>"
        "<v>uno</v><v>dos</v></return></m:R></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // Only the first value of the return is given, "uno" of the two. A text that does not parse or
    // that declares a DTD gives "error", while a proper envelope with an empty body gives an empty
    // text.
    for (const auto &[entrada, salida] :
         {std::pair<QString, QString>{sobre, "uno"},
          {"no es XML", "error"},
          {"<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>", "error"},
          {"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"urn:s\"><SOAP-ENV:Body/></SOAP-ENV:Envelope>", ""}})
        EXPECT_EQ(IntermediarioDNA::ExtractResponse(entrada), salida) << entrada.toStdString();

    // ConfigRequest: the whole envelope rewritten, shorter than it was included.
    QByteArray pedido = "<Execute xmlns=\"urn:x\">\r\n<In_>dato</In_>\r\n</Execute>" + QByteArray("\r\n").repeated(40);
    // The buffer is rewritten in place. Execute takes the name passed in and the m prefix, In_
    // loses its final underscore and the line breaks go; the forty added at the end would show up
    // as leftovers if the buffer kept its old length.
    IntermediarioDNA::ConfigRequest("Consulta", pedido);
    EXPECT_EQ(pedido,
              "        <m:Consulta.Execute xmlns:m=\"urn:x\">            <m:In>dato</m:In></m:Consulta.Execute>");

    // setSoapuserPass: a BASIC header, else zezezi.ini.
    const QString ini = qEnvironmentVariable("VELANTRIX_SYSDIR") + "/zezezi.ini";
    QDir().mkpath(qEnvironmentVariable("VELANTRIX_SYSDIR"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[CONFIGSOAP]\nUSER=del_ini\nPASS=clave_ini\n");
    // Closed before the calls below so that the contents are on disk when the file is read.
    f.close();
    IntermediarioDNA i(IntermediarioDNA::parametros_ws());
    struct Caso {
        const char *autorizacion;  // nullptr: no request
        const char *usuario, *clave;
    };
    // The scheme is matched in any letter case. The decoded text is split at its first colon, so
    // user:pa:ss gives the password pa:ss, and without a colon the password is empty. Another
    // scheme, Basic with nothing after it or no request at all falls back to the file.
    const Caso casos[] = {
        {"Basic dXN1YXJpbzpjbGF2ZQ==", "usuario", "clave"},
        {"BASIC dXNlcjpwYTpzcw==", "user", "pa:ss"},
        {"basic c29sbw==", "solo", ""},
        {"Bearer dXN1YXJpbzpjbGF2ZQ==", "del_ini", "clave_ini"},
        {"Basic", "del_ini", "clave_ini"},
        {nullptr, "del_ini", "clave_ini"},
    };
    for (const Caso &c : casos) {
        ClienteSoap soap;
        const PedidoSoap pedido{c.autorizacion ? QByteArray(c.autorizacion) : QByteArray()};
        i.setSoapuserPass(soap, c.autorizacion ? &pedido : nullptr);
        EXPECT_EQ(soap.usuario, c.usuario) << (c.autorizacion ? c.autorizacion : "none");
        EXPECT_EQ(soap.clave, c.clave) << (c.autorizacion ? c.autorizacion : "none");
        // The user is also kept in the intermediary, where the saves take it for the message row.
        EXPECT_EQ(i.userdna, c.usuario);
    }
    // Removed so that later tests do not pick up this user and password.
    QFile::remove(ini);

    // The exchange numbers, the digest and the test file.
    for (const auto &[tipo, numero] :
         {std::pair{"VIAJES", 1}, {"manif", 8}, {"CONSOLIDA", 10}, {"AMPARO", 15}, {"CONVALIDADA", 0}, {"", 0}})
        EXPECT_EQ(IntermediarioDNA::numero_intercambio(tipo), numero) << tipo;
    // Fixed values, the second with letters outside ASCII: a change in how the text is turned into
    // bytes before hashing would alter them, and with them the hash stored for each message.
    EXPECT_EQ(TX509Signer::sha1ENC("abc"), "nwT0GoSFFBYgUOPWjBp6u0QdwrU=");
    EXPECT_EQ(TX509Signer::sha1ENC(QString::fromUtf8("ñ€")), "Hmxr0X41o/jvti959xyA2MN+9W4=");
    QTemporaryDir dir;
    QFile t(dir.filePath("t.txt"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("uno\ndos\r\n");
    t.close();
    // The lone line feed becomes CRLF and the final line break is dropped.
    EXPECT_EQ(QByteArray::fromBase64(IntermediarioDNA::GetTestFile(t.fileName()).toLatin1()), "uno\r\ndos");
    EXPECT_THROW(IntermediarioDNA::GetTestFile(dir.filePath("no.txt")), AppError);
}
