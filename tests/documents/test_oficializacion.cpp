// The ballast manifest's officialisation against the maker's web service (a
// local server): the posted document, the notices, and the check of the
// previous ballast manifest of the same truck.
#include <gtest/gtest.h>

#include "core/registro.h"
#include "documents/oficializacion.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/empresas.h"
#include "masterdata/representante.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"
#include "mic_prueba.h"
#include "support/servidor_http.h"
#include "test_frm_mic_entorno.h"

namespace {

// Points URL_WEB at a local server for the length of each test, so a test sets the answer with
// srv.ruta, calls the function and then looks at the request received, the notice and the stored
// rows.
class OficializacionMic : public EntornoMicUi {
protected:
    void SetUp() override
    {
        EntornoMicUi::SetUp();
        // A skip in the base SetUp only returns from that function, so it is checked again here
        // before the connections are used.
        if (IsSkipped())
            return;
        grabo_texto_registro("URL_WEB", srv.url(""));
        // Built here and not with the fixture, because the connections it takes are ready only
        // after the base SetUp.
        propios = std::make_unique<Propios>(db, db_dna());
    }
    void TearDown() override
    {
        // The server goes away with the fixture, so its address must not stay behind in the
        // settings.
        grabo_texto_registro("URL_WEB", "");
        EntornoMicUi::TearDown();
    }
    // A registered ballast manifest of the fixture's truck crossed on `fecha`.
    void lastre(int codigo, const QString &numero, const QString &dna, const QString &fecha,
                const QString &oficializacion = "''")
    {
        // `oficializacion` goes in without quotes, so the caller passes an SQL literal: '' by
        // default, NULL, or a date in its own quotes. The arg calls fill the markers from the
        // lowest number up and must keep this order.
        ejecuto(db, QString("insert into TR600007 (codigo, numero, numero_dna, camion, numerado, lastre, "
                            "oficializacion, fecha_cruce, empresa) values (%1, '%2', '%3', %4, 1, 1, %5, '%6', %7)")
                        .arg(codigo)
                        .arg(numero, dna)
                        .arg(cod_camion)
                        .arg(oficializacion, fecha)
                        .arg(cod_empresa));
    }
    // The records the post reads, apart from the global ones.
    struct Propios {
        // The personal document types are read through the dna connection, the other records
        // through the main one.
        Propios(DBConn *db, DBConn *dna) : chofer(db), empresa(db), representante(db), camion(db), semi(db), tipos(dna)
        {}
        chofer_t chofer;
        empresa_t empresa;
        representante_t representante;
        camiones_t camion;
        semis_t semi;
        Tipo_Doc_Personal_t tipos;
    };
    fichas_oficializacion_t fichas()
    {
        Propios &p = *propios;
        return {p.chofer, p.empresa, p.representante, p.camion, p.semi, p.tipos};
    }
    ServidorHttp srv;
    std::unique_ptr<Propios> propios;
};

}  // namespace

EN_AMBOS_MOTORES(OficializacionMic);

// Goes from the accepted post to the error answers, their charsets, the missing address and last
// the cases that send nothing. The manifest set up at the start serves them all, so later steps
// depend on what earlier ones left.
TEST_P(OficializacionMic, PostsTheEscapedDocumentOfARegisteredBallastManifestAndReportsTheAnswer)
{
    mic->inicializo();
    // The number carries the characters XML reserves, so the body must hold UY&lt;1&gt;&amp; in
    // its place.
    mic->numero = "UY<1>&";
    mic->numero_dna = "26001MIC000001K";
    mic->empresa = cod_empresa;
    mic->camion = cod_camion;
    mic->chofer = chofer->doy_codigo("JUAN PEREZ");
    mic->numerado = true;
    srv.ruta("POST", "/ws/ofimic.exe/in", 200, "OK");
    // The records the windows edit are left as they were.
    empresa->inicializo();
    camiones->inicializo();
    EXPECT_EQ(WebServiceOficializacion(*mic, fichas(), true, true).aviso, QString("Mic Enviado"));
    // Both were emptied just before the call, so a name or a plate here would mean the post had
    // loaded them instead of the records handed to it.
    EXPECT_TRUE(empresa->nombre.isEmpty() && camiones->matricula.isEmpty());
    const QByteArray cuerpo = srv.ultimo().cuerpo;
    EXPECT_TRUE(
        cuerpo.startsWith("<xml>\r\n<NroDna>26001MIC000001K</NroDna>\r\n<NroOriginal>UY&lt;1&gt;&amp;</NroOriginal>"))
        << cuerpo.toStdString();
    EXPECT_TRUE(cuerpo.contains("<Nombre_Chofer>JUAN PEREZ</Nombre_Chofer>\r\n"));
    // The manifest has no semitrailer; its element is still sent, empty, as is the one for the
    // mail.
    EXPECT_TRUE(cuerpo.contains("<Camion>ABC1234</Camion>\r\n<Semi></Semi>\r\n<Email></Email>\r\n</xml>\r\n"));

    // The notice of an answer, or the failure raised with its reason.
    struct Caso {
        int status;
        QByteArray cuerpo;
        QString aviso;
        QString falla;
    };
    // Turns both outcomes into one text. The prefix keeps a raised failure from passing for a
    // notice with the same words.
    const auto falla_de = [&] {
        try {
            return WebServiceOficializacion(*mic, fichas(), true, true).aviso;
        } catch (const AppError &e) {
            return "falla: " + e.message();
        }
    };
    // A 200 whose body is an error text is a notice with that text as it came; a 500 is raised as
    // AppError.
    for (const Caso &c : {Caso{200, "Error: falta chofer", "Error: falta chofer", {}},
                          Caso{500, "", {}, "No se pudo enviar: Error 500"}}) {
        srv.ruta("POST", "/ws/ofimic.exe/in", c.status, c.cuerpo);
        EXPECT_EQ(falla_de(), c.falla.isEmpty() ? c.aviso : "falla: " + c.falla);
    }
    // The answer is read by the charset it declares; windows-1252, as the
    // request goes, when it declares none.
    const QString chofer = QString::fromUtf8("Error: falta chófer");
    // The o with an accent is byte F3 in windows-1252 and C3 B3 in UTF-8. The literals are split
    // before "fer" because the f would otherwise be read as one more hexadecimal digit of the
    // escape.
    for (const auto &[cuerpo, encabezados] : {std::pair<QByteArray, EncabezadosPrueba>{"Error: falta ch\xF3"
                                                                                       "fer",
                                                                                       {}},
                                              {"Error: falta ch\xC3\xB3"
                                               "fer",
                                               {{"Content-Type", "text/plain; charset=UTF-8"}}},
                                              {"Error: falta ch\xF3"
                                               "fer",
                                               {{"Content-Type", "text/plain; charset=windows-1252"}}}}) {
        srv.ruta("POST", "/ws/ofimic.exe/in", 200, cuerpo, encabezados);
        EXPECT_EQ(falla_de(), chofer);
    }
    // Here the route is given no header and the charset comes from the XML declaration. The notice
    // is the whole body, markup included.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>Error: falta ch\xC3\xB3"
        "fer</r>";
    srv.ruta("POST", "/ws/ofimic.exe/in", 200, xml);
    EXPECT_EQ(falla_de(), QString::fromUtf8(xml));
    grabo_texto_registro("URL_WEB", "");
    EXPECT_EQ(
        falla_de(),
        "falla: No se pudo enviar: No está configurada la dirección de los servicios web del fabricante: se indica en "
        "Configuración › Configuración, página \"Servicios Web\", campo \"Servicios web del fabricante\"");
    grabo_texto_registro("URL_WEB", srv.url(""));
    // Without notice a failed post (a 500) is neither raised nor noticed;
    // with a CRT, unregistered or not asked, nothing is sent.
    srv.ruta("POST", "/ws/ofimic.exe/in", 500, "");
    const Oficializacion sin_aviso = WebServiceOficializacion(*mic, fichas(), true, false);
    EXPECT_FALSE(sin_aviso.enviado);
    EXPECT_TRUE(sin_aviso.aviso.isEmpty());
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    // The route still answers 500, so `enviado` being false would not tell a failed post from one
    // never made; the request count does.
    const int enviados = srv.cantidad();
    EXPECT_FALSE(WebServiceOficializacion(*mic, fichas(), false, true).enviado);
    mic->crts.agrego_crt(5);
    EXPECT_FALSE(WebServiceOficializacion(*mic, fichas(), true, true).enviado);
    EXPECT_EQ(srv.cantidad(), enviados);
    // The action says why it posts nothing.
    EXPECT_TRUE(sin_oficializacion_web(*mic).startsWith("El manifiesto UY<1>& lleva CRTs"));
    // Without CRTs the next reason can show: the manifest is no longer registered.
    mic->crts.Clear();
    mic->numerado = false;
    EXPECT_TRUE(sin_oficializacion_web(*mic).contains("no está registrado en aduana"));
}

// Each case stores one pending manifest and one too old to count, then changes only what the
// server answers about the first.
TEST_P(OficializacionMic, PreviousBallastManifestTakesOnlyAValidDateAnswer)
{
    struct Caso {
        const char *nombre;
        int status;
        QByteArray cuerpo;
        QString guardado;  // empty: nothing stored, the user is warned
    };
    // Only the date is accepted: its line end is dropped and 120000 is added, giving
    // 20240305120000. After the other answers the column stays empty and the user is warned.
    const QList<Caso> casos = {
        {"fecha", 200, "20240305\r\n", "20240305120000"},
        {"no existe", 404, "", ""},
        {"pagina de error", 200, "<html>Error interno</html>", ""},
        {"vacia", 200, "", ""},
    };
    int cod = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ejecuto(db, "delete from TR600007");
        // Each pass takes two new codes: the first uses 11 and 12, the last 17 and 18. The
        // expected request is built from the lower one.
        cod += 2;
        lastre(cod - 1, "L-ANTERIOR", "26001MIC00000" + QString::number(cod - 1) + "K", "20240301");
        // This one has the higher code but crossed before the cut-off date, so choosing by code
        // alone would return the wrong manifest.
        lastre(cod, "L-VIEJO", "26001MIC00099" + QString::number(cod) + "K", "20210101");
        srv.ruta("GET", "/ws/ofimic.exe/fechaofi", c.status, c.cuerpo);
        mic->inicializo();
        mic->camion = cod_camion;
        const LastreAnterior l = Lastre_Anterior_Sin_Oficializar(*mic);
        EXPECT_EQ(l.numero, QString("L-ANTERIOR"));
        EXPECT_EQ(srv.ultimo().ruta.toStdString(),
                  "/ws/ofimic.exe/fechaofi?NroDna=26001MIC00000" + std::to_string(cod - 1) + "K");
        EXPECT_EQ(valor(db, "select oficializacion from TR600007 where numero='L-ANTERIOR'"), c.guardado);
        EXPECT_EQ(l.aviso,
                  c.guardado.isEmpty()
                      ? QString(
                            "Atencion: el Mic Lastre L-ANTERIOR con la misma matricula se encuentra sin oficializar")
                      : QString());
    }
    // Officialised, NULL or crossed before 20 June 2021: nothing to check.
    ejecuto(db, "delete from TR600007");
    // Only an empty text counts as pending, so both a date and NULL leave a row out. The third row
    // is pending but crossed on 19 June 2021, the last day that is left out.
    lastre(40, "L-OFI", "D40", "20240301", "'20240302120000'");
    lastre(41, "L-NULO", "D41", "20240301", "NULL");
    lastre(42, "L-VIEJO", "D42", "20210619");
    // Forgets the requests of the cases above, so a count of 0 shows that the server was not even
    // asked.
    srv.limpio_pedidos();
    EXPECT_EQ(Lastre_Anterior_Sin_Oficializar(*mic).numero, QString());
    EXPECT_EQ(srv.cantidad(), 0);
}

TEST_P(OficializacionMic, RegistrationDataComeFromAUsableAnswerOnly)
{
    mic->inicializo();
    mic->numero_dna = "26001MIC000007K";
    srv.ruta("GET", "/ws/afmtexml.exe", 200,
             "<?xml version=\"1.0\"?><MANIF><NRO_ORIGINAL>UY1</NRO_ORIGINAL><CTFCHNUM>20240301</CTFCHNUM>"
             "<CTDEPO>  DEP 1 </CTDEPO></MANIF>");
    EXPECT_TRUE(consulto_datos_dna(*mic));
    EXPECT_EQ(mic->fecha_manif, QString("20240301"));
    EXPECT_EQ(mic->deposito, QString("DEP 1"));
    // The registration number is the whole query string, with no parameter name before it.
    EXPECT_EQ(srv.ultimo().ruta, QByteArray("/ws/afmtexml.exe?26001MIC000007K"));
    // Emptied so that the date from the good answer cannot hide one wrongly set by the answers
    // below.
    mic->fecha_manif.clear();
    // Refused in turn: well-formed XML under a 404, a 200 whose XML lacks the expected data, and a
    // 200 that is not XML.
    for (auto [status, cuerpo] :
         {std::pair<int, QByteArray>{404, "<MANIF/>"}, {200, "<MANIF><X/></MANIF>"}, {200, "no es xml"}}) {
        srv.ruta("GET", "/ws/afmtexml.exe", status, cuerpo);
        EXPECT_FALSE(consulto_datos_dna(*mic));
        EXPECT_TRUE(mic->fecha_manif.isEmpty());
    }
}
