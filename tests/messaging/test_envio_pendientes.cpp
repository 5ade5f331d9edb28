// A registered manifest's pending changes through the send and the fake
// gateway: what each request carries, what each answer clears, and the
// answers that are no customs answer.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/ajustes.h"
#include "core/registro.h"
#include "documents/mic.h"
#include "envio_gateway_prueba.h"
#include "masterdata/errores_dna.h"
#include "masterdata/representante.h"
#include "mensaje_dae_prueba.h"
#include "messaging/envio_dna.h"
#include "messaging/resultados_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "platform/xml_doc.h"
#include "support/autoridad_prueba.h"
#include "support/gateway_aduana.h"
#include "support/vuelcos_prueba.h"

namespace {

// What a request tells customs: one entry per object with a RegistroTipo,
// "M:<tipo>", "C:<crt>:<tipo>", "L:<crt>/<linea>:<tipo>",
// "R:<crt>/<linea>/<contenedor>:<tipo>", "K:<contenedor>:<tipo>",
// "P:<pais>:<tipo>", "S:<precinto>:<tipo>".
QStringList lo_enviado(const QString &mensaje)
{
    // A message that does not parse gives the single entry "no XML", which matches no expected
    // list, so a broken request shows up in the comparison instead of passing for one with no
    // changes.
    XmlDoc doc;
    if (!doc.cargo(mensaje.toUtf8()))
        return {"no XML"};
    const auto t = [](const XmlNodo &n, const char *h) { return n.hijo(h).texto().trimmed(); };
    QStringList l;
    const XmlNodo m = doc.raiz().hijo("Objeto").hijo("Manifiestos").hijo("Manifiesto");
    // An object without a RegistroTipo is there only to hold its children and gives no entry. A
    // request that only adds a line therefore lists "L:UY0020/2:A", with no "M:" or "C:" before
    // it.
    if (!t(m, "RegistroTipo").isEmpty())
        l << "M:" + t(m, "RegistroTipo");
    for (const XmlNodo &c : m.hijo("Conocimientos").hijos()) {
        const QString crt = t(c, "ConocimientoOriginalNumero");
        if (!t(c, "RegistroTipo").isEmpty())
            l << "C:" + crt + ":" + t(c, "RegistroTipo");
        for (const XmlNodo &li : c.hijo("Lineas").hijos()) {
            // Going through toInt drops any padding, so a number sent as "002" would read "2", the
            // form the expected lists use. Text that is no number would read 0.
            const QString linea = crt + "/" + QString::number(t(li, "LineaNumero").toInt());
            if (!t(li, "RegistroTipo").isEmpty())
                l << "L:" + linea + ":" + t(li, "RegistroTipo");
            for (const XmlNodo &a : li.hijo("ContenedoresLinea").hijos())
                if (!t(a, "RegistroTipo").isEmpty())
                    l << "R:" + linea + "/" + t(a, "ContenedorNumero") + ":" + t(a, "RegistroTipo");
        }
    }
    // Containers and seals are listed without the check on RegistroTipo. One sent with no type
    // would appear as "K:<contenedor>:" and break the comparison, so a container with nothing
    // pending must not travel at all.
    for (const XmlNodo &k : m.hijo("Contenedores").hijos())
        l << "K:" + t(k, "ContenedorNumero") + ":" + t(k, "RegistroTipo");
    for (const XmlNodo &p : m.hijo("Precintos").hijos())
        l << "S:" + t(p, "PrecintoNumero") + ":" + t(p, "RegistroTipo");
    // The code is listed as it was sent, so the country stored as 76 has to arrive as "076".
    for (const XmlNodo &p : m.hijo("PaisesDePaso").hijos())
        if (!t(p, "RegistroTipo").isEmpty())
            l << "P:" + t(p, "PaisDePasoCodigo") + ":" + t(p, "RegistroTipo");
    // Entries come in document order, so callers sort both lists before comparing them.
    return l;
}

// One registered manifest of company 1 (customs number 26UY000123) with
// nothing pending: CRT 10 (UY001&2) lines 1 and 2, CRT 20 (UY0020) line 1,
// container ABCU1234567 with line 1 of CRT 10 in it, country 32, seal P-0001.
class EnvioPendientes : public EnvioGatewayEnMotor {
protected:
    void SetUp() override
    {
        // A skip raised in the base SetUp only leaves that function, so this one has to look at
        // IsSkipped itself before it touches the database.
        EnvioGatewayEnMotor::SetUp();
        if (IsSkipped())
            return;
        // The answers built by hand for this manifest use this number too; one that names another
        // manifest is refused, as the 26UY000999 case shows.
        gateway.numero_manifiesto = "26UY000123";
        registro_base();
    }
    // The registered manifest with nothing pending, stored afresh.
    void registro_base()
    {
        // codigo is 0 until the first manifest is stored. Later calls delete the previous one, so
        // each case of a loop starts without rows left by the one before.
        if (codigo != 0)
            mic->eliminar(codigo);
        lleno_base();
        // From here on, each object of the manifest gets an empty operation, and lines, their
        // container links and the country are marked numerado. An operation left behind would
        // travel with the next send and appear in every expected list.
        mic->tipo_reg.clear();
        mic->estado = Aceptado;
        mic->modificado = false;
        Mic_CRT_t *e = mic->crts.get_cod_crt(10);
        e->operacion = e->operacion_dna = "";
        for (Mic_linea_t &l : e->lineas) {
            l.operacion = l.operacion_dna = "";
            l.numerado = true;
            for (aso_linea_conten_t &a : l.Asoc_Cont) {
                a.operacion.clear();
                a.numerado = true;
            }
        }
        Mic_CRT_t *otro = mic->crts.agrego_crt(20);
        otro->numero_dna = 2;
        otro->operacion = otro->operacion_dna = "";
        Mic_linea_t *l = otro->lineas.agrego_linea(1);
        l->bultos = 1;
        l->operacion = l->operacion_dna = "";
        l->numerado = true;
        // Index 0 relies on lleno_base having put one container, one country and one seal in the
        // manifest.
        mic->Contenedores.get_item(0)->operacion.clear();
        mic->Paises_Paso.get_item(0)->operacion.clear();
        mic->Paises_Paso.get_item(0)->numerado = true;
        mic->Precintos.get_item(0)->operacion.clear();
        // The id is read after the save and kept in codigo, which the later loads, sends and
        // queries, and the next deletion, go by.
        mic->salvo(false);
        mic->seteo_numerado(mic->id(), true);
        codigo = mic->id();
    }

    // Changes the stored manifest as a window's save does.
    void modifico(const std::function<void(mic_t &)> &cambio)
    {
        // Loading first makes the change start from what is stored, including what the last answer
        // cleared or removed, and not from the copy left in memory.
        mic->cargo(codigo);
        cambio(*mic);
        // Set here for every edit, so the change functions only need to set operations and the
        // state.
        mic->modificado = true;
        mic->salvo(false);
    }
    // One send of the manifest; the send's message (empty when all went).
    QString envio_uno()
    {
        // Results start empty on each send, so filas[0] and detalles speak of the last send alone.
        // res is a member because the tests read it after the sender is gone.
        res = ResultadosEnvio();
        FilaEnvio f;
        f.numero = "M-0001";
        f.codigo = codigo;
        res.filas.append(f);
        envio_dna_t e(res, db, db_dna(), *certificado_x509, *firmador_x509);
        const QString p = e.preparo(1, {codigo});
        // When preparo returns a text nothing is sent and that text is the result. The company
        // name carries "<", ">" and "&", which must be escaped for the request to remain valid
        // XML.
        return p.isEmpty() ? e.envio("Transportes <Sur> del Litora& Asociados") : p;
    }
    // What is stored as still to be told to customs, in the same notation
    // as lo_enviado (a pending CRT image as "I:<crt>"), and the pending mark.
    QString pendiente()
    {
        const QString c = QString::number(codigo);
        QStringList l;
        const QString tipo = valor(db, "select tipo_reg from TR600007 where codigo=" + c);
        if (!tipo.isEmpty())
            l << "M:" + tipo;
        // filas gives each row as one string with its columns joined by "|", hence the calls to
        // section. The join turns the internal CRT code into its number, so 10 reads as UY001&2.
        for (const QString &f : filas(db,
                                      "select t.numero, a.operacion from TR600008 a, TR600004 t where "
                                      "t.codigo=a.cod_crt and a.codigo=" +
                                          c + " and a.operacion<>'' order by 1"))
            l << "C:" + f.section('|', 0, 0) + ":" + f.section('|', 1);
        // Ordered by CRT number and then line, so the result is a fixed string that tests can
        // compare without sorting: "L:UY001&2/2:B L:UY0020/2:A".
        for (const QString &f : filas(db,
                                      "select t.numero, a.linea, a.operacion from TR600009 a, TR600004 t where "
                                      "t.codigo=a.cod_crt and a.codigo=" +
                                          c + " and a.operacion<>'' order by 1, 2"))
            l << "L:" + f.section('|', 0, 0) + "/" + f.section('|', 1, 1) + ":" + f.section('|', 2);
        // Here an "R" entry names only the container, as in "R:ABCU1234567:M", without the CRT and
        // line that lo_enviado puts before it.
        for (const QString &f : filas(db, "select contenedor, operacion from TR600019 where codigo=" + c +
                                              " and operacion<>'' order by 1"))
            l << "R:" + f.section('|', 0, 0) + ":" + f.section('|', 1);
        for (const QString &f :
             filas(db, "select numero, operacion from TR600015 where codigo=" + c + " and operacion<>'' order by 1"))
            l << "K:" + f.section('|', 0, 0) + ":" + f.section('|', 1);
        for (const QString &f :
             filas(db, "select pais, operacion from TR600016 where codigo=" + c + " and operacion<>'' order by 1"))
            l << "P:" + f.section('|', 0, 0) + ":" + f.section('|', 1);
        for (const QString &f :
             filas(db, "select precinto, operacion from TR600013 where codigo=" + c + " and operacion<>'' order by 1"))
            l << "S:" + f.section('|', 0, 0) + ":" + f.section('|', 1);
        // With nothing pending the list joins to an empty string, so the result is " modificado=0"
        // with its leading space, which is the text the tests expect.
        return l.join(" ") + " modificado=" + valor(db, "select modificado from TR600007 where codigo=" + c);
    }

    ResultadosEnvio res;
    int codigo = 0;
};

// The edits a window's save leaves on a registered manifest.
void cabezal(mic_t &m)
{
    m.dias = 5;
    // This is what puts "M:M" in the request; a change that leaves tipo_reg empty sends its own
    // objects without an entry for the header.
    m.tipo_reg = "M";
    m.estado = ConCambios;
}
void linea_agregada(mic_t &m)
{
    Mic_linea_t *l = m.crts.get_cod_crt(20)->lineas.agrego_linea(2);
    l->bultos = 1;
    l->operacion = "A";
    m.estado = ConCambios;
}
void linea_cambiada(mic_t &m)
{
    // Its container follows the packages, as the line dialog has it.
    Mic_linea_t *l = m.crts.get_cod_crt(10)->lineas.get_linea(1);
    l->bultos = 8;
    l->Asoc_Cont.get_contenedor("ABCU1234567")->bultos = 8;
    l->Asoc_Cont.get_contenedor("ABCU1234567")->operacion = "M";
    l->operacion = "M";
    m.estado = ConCambios;
}
void linea_quitada(mic_t &m)
{
    // A removal only marks the line. It stays stored, so that customs can be told of it, and
    // leaves the manifest once an answer accepts it.
    m.crts.get_cod_crt(10)->lineas.get_linea(2)->operacion = "B";
    m.estado = ConCambios;
}
void contenedor(mic_t &m)
{
    Contenedor_t *c = m.Contenedores.add();
    c->numero = "MSCU7654321";
    c->calificador = "DV";
    c->tamano = "20";
    c->operacion = "A";
    // Two of the line's packages move from its first container to the new one.
    Mic_linea_t *l = m.crts.get_cod_crt(10)->lineas.get_linea(1);
    aso_linea_conten_t *a = l->Asoc_Cont.get_contenedor("ABCU1234567");
    // Taken from the line's current packages, so the two containers add up to the line whichever
    // edits ran before. After linea_cambiada the line has 8: 6 stay here and 2 go to the new
    // container.
    a->bultos = l->bultos - 2;
    a->operacion = "M";
    // No operation is set on the new link here, yet the request is expected to carry it as an
    // addition, "R:UY001&2/1/MSCU7654321:A".
    l->Asoc_Cont.agregar_aso("MSCU7654321", 2);
    l->operacion = "M";
    m.tipo_reg = "M";
}
void pais(mic_t &m)
{
    pais_paso_t *p = m.Paises_Paso.add();
    p->pais = 76;
    p->operacion = "A";
    // The new country travels together with a header change, so the request has both "M:M" and
    // "P:076:A".
    cabezal(m);
}

// A seal edit leaves the header to send ("M") with the seal's own operation.
void precinto_agregado(mic_t &m)
{
    m.Precintos.add()->precinto = "P-0002";
    // Index 1 is the new seal only while the manifest had exactly one, as registro_base leaves it.
    // A seal marked for removal still counts, so the order of precinto_agregado and
    // precinto_quitado does not matter.
    m.Precintos.get_item(1)->operacion = "A";
    m.tipo_reg = "M";
    m.estado = ConCambios;
}
void precinto_quitado(mic_t &m)
{
    m.Precintos.get_item(0)->operacion = "B";
    m.tipo_reg = "M";
    m.estado = ConCambios;
}

// One row of the table: the edits run in order on the same manifest and are stored by a single
// save, then go in a single send. precintos is given only where the seals change; an explicit {}
// means that none remain.
struct Caso {
    const char *nombre;
    std::vector<void (*)(mic_t &)> cambios;
    QStringList enviado;                 // what the request tells customs, as lo_enviado gives it
    QStringList precintos = {"P-0001"};  // the manifest's seals once answered
};

const Caso kCasos[] = {
    {"header", {cabezal}, {"M:M"}},
    {"line added", {linea_agregada}, {"L:UY0020/2:A"}},
    {"line changed", {linea_cambiada}, {"L:UY001&2/1:M", "R:UY001&2/1/ABCU1234567:M"}},
    {"line removed", {linea_quitada}, {"L:UY001&2/2:B"}},
    {"container and its packages",
     {contenedor},
     {"M:M", "L:UY001&2/1:M", "R:UY001&2/1/ABCU1234567:M", "R:UY001&2/1/MSCU7654321:A", "K:MSCU7654321:A"}},
    {"country of passage", {pais}, {"M:M", "P:076:A"}},
    {"seal added", {precinto_agregado}, {"M:M", "S:P-0002:A"}, {"P-0001", "P-0002"}},
    {"seal removed", {precinto_quitado}, {"M:M", "S:P-0001:B"}, {}},
    {"header with a seal added and one removed",
     {cabezal, precinto_agregado, precinto_quitado},
     {"M:M", "S:P-0001:B", "S:P-0002:A"},
     {"P-0002"}},
    {"header with a line added", {cabezal, linea_agregada}, {"M:M", "L:UY0020/2:A"}},
    {"everything at once",
     {cabezal, linea_agregada, linea_cambiada, linea_quitada, contenedor, pais, precinto_agregado},
     {"M:M", "L:UY001&2/1:M", "R:UY001&2/1/ABCU1234567:M", "R:UY001&2/1/MSCU7654321:A", "L:UY001&2/2:B", "L:UY0020/2:A",
      "K:MSCU7654321:A", "P:076:A", "S:P-0002:A"},
     {"P-0001", "P-0002"}},
};

TEST_P(EnvioPendientes, EveryPendingChangeReachesCustomsAndTheAcceptanceClearsIt)
{
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nombre);
        registro_base();
        // Checks the starting point, so that a change found in the request can only come from the
        // edits of this case.
        ASSERT_EQ(pendiente(), " modificado=0");
        modifico([&](mic_t &m) {
            for (auto cambio : c.cambios)
                cambio(m);
        });
        gateway.respondo(GatewayAduana::Modo::Aceptado);
        EXPECT_EQ(envio_uno(), "");
        QStringList enviado = lo_enviado(gateway.ultimo().texto);
        QStringList esperado = c.enviado;
        // The order of the objects in the request is not what is tested, so both sides are sorted.
        enviado.sort();
        esperado.sort();
        EXPECT_EQ(enviado, esperado);
        EXPECT_EQ(pendiente(), " modificado=0");
        EXPECT_EQ(valor(db, "select estado from TR600007 where codigo=" + QString::number(codigo)), "1");
        // Clearing the operations is not enough for seals: an accepted removal must delete the
        // row, and an accepted addition must stay after the ones already there.
        EXPECT_EQ(filas(db,
                        "select precinto from TR600013 where codigo=" + QString::number(codigo) + " order by orden"),
                  c.precintos);
    }
}

TEST_P(EnvioPendientes, AnAnswerClearsOnlyWhatItAnsweredAndTheRestGoesNext)
{
    // Four changes are left pending: the header, a line added under UY0020, a line removed under
    // UY001&2 and the only seal removed.
    modifico([](mic_t &m) {
        cabezal(m);
        linea_agregada(m);
        linea_quitada(m);
        precinto_quitado(m);
    });
    // Customs answers the header only (the seals travel in its element).
    gateway.a_medida = [](const GatewayAduana::Recibido &r) {
        return GatewayAduana::respuesta_aceptando(r.texto, "26UY000123", "M");
    };
    gateway.respondo(GatewayAduana::Modo::AMedida);
    // A partial answer is no failure of the send, so its message is empty; what is missing is told
    // in the row and its details.
    EXPECT_EQ(envio_uno(), "");
    // Left pending: the row shows the warning beside the success.
    EXPECT_EQ(res.filas[0].respuesta,
              "Modificado OK - Aviso: la aduana no respondió todos los cambios del manifiesto.");
    ASSERT_FALSE(res.detalles(codigo).isEmpty());
    EXPECT_EQ(res.detalles(codigo).last().texto,
              "Aviso: la aduana no respondió todos los cambios del manifiesto. Sigue pendiente de envío con lo que "
              "falta.");
    // The header and seal entries are gone while both lines wait, and modificado stays 1 so that
    // the manifest is still offered for sending.
    EXPECT_EQ(pendiente(), "L:UY001&2/2:B L:UY0020/2:A modificado=1");
    // The seal is deleted though the answer spoke only of the header, since an answer of type M
    // settles the seals as well.
    EXPECT_EQ(filas(db, "select precinto from TR600013 where codigo=" + QString::number(codigo)), QStringList());
    ASSERT_TRUE(mic->cargo(codigo));
    EXPECT_EQ(mic->doy_operacion_pendiente(), "Modificacion de Lineas");
    EXPECT_TRUE(mic->lista_envios_pendientes().contains(QString::number(codigo)));

    // The next send carries the lines alone; their answer clears them.
    gateway.respondo(GatewayAduana::Modo::Aceptado);
    EXPECT_EQ(envio_uno(), "");
    QStringList enviado = lo_enviado(gateway.ultimo().texto);
    enviado.sort();
    EXPECT_EQ(enviado, QStringList({"L:UY001&2/2:B", "L:UY0020/2:A"}));
    EXPECT_EQ(pendiente(), " modificado=0");
    // The removed line has left the manifest, and the added one is registered.
    const QString c = QString::number(codigo);
    // Of the four lines stored before the answer, 10/2 is gone and 20/2 now has numerado 1 like
    // the rest.
    EXPECT_EQ(filas(db, "select cod_crt, linea, numerado from TR600009 where codigo=" + c + " order by 1, 2"),
              QStringList({"10|1|1", "20|1|1", "20|2|1"}));
}

TEST_P(EnvioPendientes, AnAnswerThatIsNoCustomsAnswerLeavesEverythingPending)
{
    const QByteArray xhtml =
        "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
        "<p>Sitio en mantenimiento</p></body></html>";
    const QByteArray vacia = "<?xml version=\"1.0\"?><DAERespuesta><Respuestas></Respuestas></DAERespuesta>";
    const QByteArray sin_items = "<?xml version=\"1.0\"?><DAERespuesta></DAERespuesta>";
    // Well formed and positive, but for another manifest number: taking it would clear changes
    // that customs never accepted.
    const QByteArray otro_mic =
        "<?xml version=\"1.0\"?><DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo><Codigo>1450</Codigo>"
        "<Descripcion>ok</Descripcion><Referencias><Referencia><Codigo>RESPUESTATIPO</Codigo><Valor>M</Valor>"
        "</Referencia><Referencia><Codigo>MANIFIESTONUMERO</Codigo><Valor>26UY000999</Valor></Referencia>"
        "</Referencias></Respuesta></Respuestas></DAERespuesta>";
    const QByteArray otro_crt =
        "<?xml version=\"1.0\"?><DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo><Codigo>1450</Codigo>"
        "<Descripcion>ok</Descripcion><Referencias><Referencia><Codigo>RESPUESTATIPO</Codigo><Valor>L</Valor>"
        "</Referencia><Referencia><Codigo>CONOCIMIENTOORIGINALNUMERO</Codigo><Valor>AR999</Valor></Referencia>"
        "<Referencia><Codigo>LINEANUMERO</Codigo><Valor>2</Valor></Referencia></Referencias></Respuesta>"
        "</Respuestas></DAERespuesta>";
    // motivo is a fragment that the detail shown to the user must contain, so each refusal has to
    // say what was wrong with the answer.
    const struct {
        const char *nombre;
        QByteArray respuesta;
        const char *motivo;
    } casos[] = {
        {"a maintenance page in XHTML", xhtml, "no es una respuesta de la aduana"},
        {"an empty Respuestas", vacia, "no trae ningún resultado"},
        {"no Respuestas", sin_items, "no trae ningún resultado"},
        {"another manifest's answer", otro_mic, "26UY000999"},
        {"an answer about a CRT the manifest does not carry", otro_crt, "que el manifiesto no lleva"},
    };
    // Edited once, outside the loop, so every case meets what the previous one left; an answer
    // that cleared anything would also make the later cases fail.
    modifico([](mic_t &m) {
        cabezal(m);
        linea_agregada(m);
        precinto_agregado(m);
    });
    const QString c = QString::number(codigo);
    // A refusal stored by an earlier answer.
    mic->salvo_error(codigo, 2101, "L", "Peso bruto");
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        // Capturing k by reference is enough because it refers to an element of casos, which
        // outlives the send.
        gateway.a_medida = [&k](const GatewayAduana::Recibido &) { return k.respuesta; };
        gateway.respondo(GatewayAduana::Modo::AMedida);
        // The exchange itself worked, so the send returns no message; the bad answer is reported
        // on the manifest's row.
        EXPECT_EQ(envio_uno(), "");
        EXPECT_EQ(res.filas[0].respuesta, "Respuesta no válida");
        EXPECT_EQ(res.filas[0].imagen, IMG_ERROR);
        ASSERT_EQ(res.detalles(codigo).size(), 1);
        EXPECT_TRUE(res.detalles(codigo)[0].texto.contains(k.motivo)) << res.detalles(codigo)[0].texto.toStdString();
        EXPECT_EQ(pendiente(), "M:M L:UY0020/2:A S:P-0002:A modificado=1");
        EXPECT_EQ(valor(db, "select estado from TR600007 where codigo=" + c), "5");
        // The earlier refusal must be neither wiped nor joined by another, since an answer that is
        // not valid says nothing about the manifest.
        EXPECT_EQ(filas(db, "select error, texto from TR600012 where codigo=" + c), QStringList{"2101|Peso bruto"});
    }
}

// Google Test expands parameterized tests when the run starts, so the TEST_P written further down
// for this fixture is covered as well.
EN_AMBOS_MOTORES(EnvioPendientes);

}  // namespace

namespace {

// The items of an answer document, to put several answers' items in one.
QByteArray items_de(const QByteArray &respuesta)
{
    // 12 is the length of "<Respuestas>", so the cut starts just after the tag. The answer must
    // have both the opening and the closing tag written exactly so.
    const qsizetype a = respuesta.indexOf("<Respuestas>") + 12;
    return respuesta.mid(a, respuesta.indexOf("</Respuestas>") - a);
}

// The items go in as they are, so they must already be escaped XML.
QByteArray respuesta_de(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DAERespuesta><Respuestas>" + items +
           "</Respuestas></DAERespuesta>";
}

}  // namespace

// Customs may answer a lines-only send with an item about the manifest too,
// though its header had nothing pending: the row shows the lines' result, and
// a refusal's description and help read as two lines in the detail.
TEST_P(EnvioPendientes, ALinesOnlyAnswerShowsTheLinesResultAndTheDetailSeparatesDescriptionAndHelp)
{
    modifico([](mic_t &m) { linea_agregada(m); });
    // The item about the manifest comes first on purpose: a row that took the first result would
    // show the header's and not the line's.
    gateway.a_medida = [](const GatewayAduana::Recibido &r) {
        return respuesta_de(items_de(GatewayAduana::respuesta_aceptada("26UY000123")) +
                            items_de(GatewayAduana::respuesta_aceptando(r.texto, "26UY000123", "L")));
    };
    gateway.respondo(GatewayAduana::Modo::AMedida);
    EXPECT_EQ(envio_uno(), "");
    EXPECT_EQ(res.filas[0].respuesta, "Linea Ingresada OK");

    // Loads the manifest again after the accepted addition, so the changed line and its container
    // link are all that is pending for the second send.
    modifico([](mic_t &m) { linea_cambiada(m); });
    // The gateway is still in the AMedida mode set above, so replacing the function is enough. The
    // CRT number is written with "&amp;", which reads back as UY001&2 and matches the manifest's
    // CRT.
    gateway.a_medida = [](const GatewayAduana::Recibido &) {
        return respuesta_de(
            "<Respuesta><Tipo>S</Tipo><Codigo>2205</Codigo><Descripcion>Documento invalido</Descripcion>"
            "<Ayuda>Documento del remitente sin digito verificador</Ayuda><Referencias>"
            "<Referencia><Codigo>RESPUESTATIPO</Codigo><Valor>L</Valor></Referencia>"
            "<Referencia><Codigo>CONOCIMIENTOORIGINALNUMERO</Codigo><Valor>UY001&amp;2</Valor></Referencia>"
            "<Referencia><Codigo>LINEANUMERO</Codigo><Valor>1</Valor></Referencia>"
            "</Referencias></Respuesta>");
    };
    EXPECT_EQ(envio_uno(), "");
    // The row gives only the short result. The detail adds the description to it and puts the help
    // after a line break, so the two do not run together.
    EXPECT_EQ(res.filas[0].respuesta, "Con Errores");
    ASSERT_FALSE(res.detalles(codigo).isEmpty());
    EXPECT_EQ(res.detalles(codigo).first().texto,
              "Con Errores Documento invalido\nDocumento del remitente sin digito verificador");
}
