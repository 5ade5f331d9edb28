/*
 * Pins the XML text built from a consolidation: one small message in full, then which DUAs and
 * deposits go out for each action. The fixture fills a consolidation in memory over a test
 * database and sets the namespace that the message needs. The tests change that object and build
 * the message with a fixed moment, so the output is the same on every run. The namespace is a
 * process-wide setting, which TearDown blanks again.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "documents/consolidado.h"
#include "messaging/mensaje_consolidado.h"
#include "support/base_prueba.h"

namespace {

// Month, day, hour, minute and second all have one digit, so a lost leading zero shows in
// 2024-05-06T07:08:09.
const QDateTime kMomento(QDate(2024, 5, 6), QTime(7, 8, 9));

class MensajeConsolidado : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a namespace the builder raises an error, so this comes before any message is
        // asked for.
        ajustes::DAE_NAMESPACE.grabo_texto("urn:prueba:dae");
        c.inicializar();
        c.Nombre = "Viaje 1";
        c.MatriculaTractora = "ABC 123";
        // Holds a quote and an ampersand, which must be escaped, and an Ñ, which must pass as it
        // is.
        c.MatriculaRemolque = "R\"1 & Ñ";
        c.InicioViaje = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        c.Accion = "A";
        c.Operacion = "CON";
        c.NumeroViaje = "V-9";
        TDuaConsolidado *d = c.Duas.add();
        // Short numbers, to show the padding: 7 is written as 007 and 45 as 000045.
        d->zezezi = 7;
        d->dua = 45;
        d->ano = 2024;
        TPrecinto *p = d->Precintos.add();
        p->tipo = "1";
        p->numero = "S<1";
        // The second DUA has no seals, so its Precintos element must still be written, with
        // nothing inside. Its number, 800001, goes out with a blank order.
        d = c.Duas.add();
        d->zezezi = 12;
        d->dua = 800001;
        d->ano = 2023;
        c.Depositos.add()->codigo = "D&1";
        c.Depositos.add()->codigo = "D2";
    }
    void TearDown() override { ajustes::DAE_NAMESPACE.grabo_texto(""); }
    QString mensaje(const QString &tipo_doc, const QString &nro_doc)
    {
        return mensaje_consolidado(c, tipo_doc, nro_doc, kMomento);
    }
    // DUAs 123456, 800001 and 45 (two seals on the first), two deposits.
    void lleno()
    {
        // Drops what SetUp loaded, or its two DUAs would mix with the three added here.
        // NumeroViaje is not filled again and is expected blank in the message.
        c.inicializar();
        c.Nombre = "Viaje <1> & 2";
        c.MatriculaTractora = "ABC&1234";
        c.MatriculaRemolque = "R<1";
        c.InicioViaje = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        const int numeros[] = {123456, 800001, 45};
        for (int n : numeros) {
            TDuaConsolidado *d = c.Duas.add();
            d->dua = n;
            d->ano = 2024;
            d->zezezi = 7;
        }
        TPrecinto *p = c.Duas.get_item(0)->Precintos.add();
        p->tipo = "1";
        p->numero = "S&1";
        p = c.Duas.get_item(0)->Precintos.add();
        p->tipo = "2";
        p->numero = "S2";
        c.Depositos.add()->codigo = "D<1";
        c.Depositos.add()->codigo = "D2";
    }

    // Must stay above c, whose initializer uses it: members are built in the order they are
    // declared and destroyed in reverse.
    BasePrueba base;
    Consolidado_t c{base.db()};
};

// The whole message of a small consolidation, byte for byte: values escaped
// as HTML (quotes included), numbers padded, lines ended by CR LF.
TEST_F(MensajeConsolidado, TheMessageOfASmallConsolidationIsWrittenExactly)
{
    const QString esperado =
        QStringList{
            "<DAE xmlns=\"urn:prueba:dae\">",
            "<TipoDocumento>CI</TipoDocumento>",
            "<IdDocumento>1234&amp;5</IdDocumento>",
            "<FechaHoraDocumentoElectronico>2024-05-06T07:08:09</FechaHoraDocumentoElectronico>",
            "<CodigoIntercambio>WS_CONSOLIDA_DUA</CodigoIntercambio>",
            "<Objeto>",
            "<MatriculaTractora>ABC 123</MatriculaTractora>",
            "<MatriculaRemolque>R&quot;1 &amp; Ñ</MatriculaRemolque>",
            "<MatriculaSemiRemolque></MatriculaSemiRemolque>",
            "<InicioViaje>2024-03-05</InicioViaje>",
            "<Accion>A</Accion>",
            "<Operacion>CON</Operacion>",
            "<NumeroViaje>V-9</NumeroViaje>",
            "<DUAs>",
            "<DUA>",
            "<DUAOrden>1</DUAOrden>",
            "<DUAZezezi>007</DUAZezezi>",
            "<DUAAno>2024</DUAAno>",
            "<DUANumero>000045</DUANumero>",
            "<Precintos>",
            "<Precinto>",
            "<PrecintoNumero>S&lt;1</PrecintoNumero>",
            "<PrecintoTipo>1</PrecintoTipo>",
            "</Precinto>",
            "</Precintos>",
            "</DUA>",
            "<DUA>",
            "<DUAOrden></DUAOrden>",
            "<DUAZezezi>012</DUAZezezi>",
            "<DUAAno>2023</DUAAno>",
            "<DUANumero>800001</DUANumero>",
            "<Precintos>",
            "</Precintos>",
            "</DUA>",
            "</DUAs>",
            "<Recorridos>",
            "<Deposito NUM=\"1\">D&amp;1</Deposito>",
            "<Deposito NUM=\"2\">D2</Deposito>",
            "</Recorridos>",
            "</Objeto>",
            "</DAE>",
        }
            .join("\r\n");
    // The lines are joined, not ended, by CR LF, so nothing may follow the closing DAE tag.
    EXPECT_EQ(mensaje("CI", "1234&5"), esperado);
}

// A setting of spaces counts as undefined, and the error must name the setting so the user knows
// what to fill in.
TEST_F(MensajeConsolidado, WithoutTheNamespaceSettingNothingIsWritten)
{
    ajustes::DAE_NAMESPACE.grabo_texto("  ");
    try {
        mensaje("CI", "1");
        FAIL() << "sin espacio de nombres";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("DAE_NAMESPACE")) << e.message().toStdString();
    }
}

// The DUA lines of a body, each "orden|zezezi|ano|numero".
QStringList duas_del_cuerpo(const QString &xml)
{
    // An empty order matches too, so a DUA without one comes back as "|007|2024|800001". The white
    // space allowed between the tags covers the line breaks.
    QStringList r;
    static const QRegularExpression re(
        "<DUAOrden>([^<]*)</DUAOrden>\\s*<DUAZezezi>([^<]*)</DUAZezezi>\\s*<DUAAno>([^<]*)</DUAAno>\\s*"
        "<DUANumero>([^<]*)</DUANumero>");
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        r << m.captured(1) + "|" + m.captured(2) + "|" + m.captured(3) + "|" + m.captured(4);
    }
    return r;
}

// Actions A and blank send the three DUAs; Q sends only the one whose operation is B, G only those
// with A, and B sends neither DUAs nor deposits. DUA 800001 goes without an order and does not use
// one up: DUA 45 is 2 after 123456 under A, but 1 under G, where 123456 is left out.
TEST_F(MensajeConsolidado, BodyOfEachAction)
{
    lleno();
    c.Duas.get_item(0)->operacion = "B";
    c.Duas.get_item(1)->operacion = "A";
    c.Duas.get_item(2)->operacion = "A";
    struct Caso {
        const char *accion;
        QStringList duas;
        bool depositos;
    };
    const std::vector<Caso> casos = {
        {"A", {"1|007|2024|123456", "|007|2024|800001", "2|007|2024|000045"}, true},
        {"", {"1|007|2024|123456", "|007|2024|800001", "2|007|2024|000045"}, true},
        {"Q", {"1|007|2024|123456"}, true},
        {"G", {"|007|2024|800001", "1|007|2024|000045"}, true},
        {"B", {}, false},
    };
    for (const Caso &caso : casos) {
        c.Accion = caso.accion;
        const QString x = mensaje("CI", "1234&5");
        EXPECT_EQ(duas_del_cuerpo(x), caso.duas) << caso.accion;
        // Compared with the flag and not just required, so that action B also proves the deposits
        // absent.
        EXPECT_EQ(x.contains("<Deposito NUM=\"1\">D&lt;1</Deposito>\r\n<Deposito NUM=\"2\">D2</Deposito>"),
                  caso.depositos)
            << caso.accion;
        EXPECT_TRUE(x.contains("<Accion>" + QString(caso.accion) + "</Accion>")) << caso.accion;
    }
    // The loop ended with action B, which has no DUAs, so the action is set back before the whole
    // header is checked.
    c.Accion = "A";
    const QString x = mensaje("CI", "1234&5");
    EXPECT_TRUE(
        x.startsWith("<DAE xmlns=\"urn:prueba:dae\">\r\n<TipoDocumento>CI</TipoDocumento>\r\n"
                     "<IdDocumento>1234&amp;5</IdDocumento>\r\n"
                     "<FechaHoraDocumentoElectronico>2024-05-06T07:08:09</FechaHoraDocumentoElectronico>\r\n"
                     "<CodigoIntercambio>WS_CONSOLIDA_DUA</CodigoIntercambio>\r\n<Objeto>\r\n"
                     "<MatriculaTractora>ABC&amp;1234</MatriculaTractora>\r\n"
                     "<MatriculaRemolque>R&lt;1</MatriculaRemolque>\r\n"
                     "<MatriculaSemiRemolque></MatriculaSemiRemolque>\r\n"
                     "<InicioViaje>2024-03-05</InicioViaje>\r\n<Accion>A</Accion>\r\n"
                     "<Operacion>CON</Operacion>\r\n<NumeroViaje></NumeroViaje>\r\n<DUAs>\r\n<DUA>"))
        << x.toStdString();
    EXPECT_TRUE(
        x.contains("<Precinto>\r\n<PrecintoNumero>S&amp;1</PrecintoNumero>\r\n<PrecintoTipo>1</PrecintoTipo>"
                   "\r\n</Precinto>"));
    EXPECT_TRUE(x.endsWith("</Recorridos>\r\n</Objeto>\r\n</DAE>"));
}

}  // namespace
