/*
 * Feeds customs answers to respuesta_dna_t and checks what they leave in the database, in the
 * manifest held in memory and in the results row of the send. The fixture stores one unregistered
 * manifest with a results row of the same code; a test builds or picks an answer, runs
 * proceso_respuesta on it and reads the tables back with SQL. Table-driven tests call preparo
 * again when a case must start from a fresh manifest. The last tests use a second connection as
 * another workstation and check that a save over a version that has moved on is refused.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "documents/mic.h"
#include "documents/mic_impresion.h"
#include "masterdata/empresas.h"
#include "masterdata/errores_dna.h"
#include "masterdata/tipos_impresion.h"
#include "mensaje_dae_prueba.h"
#include "messaging/respuesta_dna.h"
#include "messaging/restauro_mic.h"
#include "messaging/resultados_envio.h"
#include "printing/tdatos.h"
#include "support/gateway_aduana.h"
#include "support/vuelcos_prueba.h"

namespace {

// The values go into the XML as they are, without escaping, so they must hold no markup
// characters.
QByteArray ref(const QString &codigo, const QString &valor)
{
    return ("<Referencia><Codigo>" + codigo + "</Codigo><Valor>" + valor + "</Valor></Referencia>").toUtf8();
}

// The references arrive already encoded, so only the text before them is converted to UTF-8 and
// the bytes are then joined. The help text is optional and gives an empty Ayuda element.
QByteArray item(const QString &tipo, const QString &codigo, const QString &desc, const QByteArray &refs,
                const QString &ayuda = {})
{
    return ("<Respuesta><Tipo>" + tipo + "</Tipo><Codigo>" + codigo + "</Codigo><Descripcion>" + desc +
            "</Descripcion><Ayuda>" + ayuda + "</Ayuda><Referencias>")
               .toUtf8() +
           refs + "</Referencias></Respuesta>";
}

// With no items the result is still well-formed XML holding an empty Respuestas element, which one
// of the bad-answer cases relies on.
QByteArray doc(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DAERespuesta><Respuestas>" + items +
           "</Respuestas></DAERespuesta>";
}

// An accepted registration of the manifest itself. Its number and arrival date show in the stored
// header as 2026000123 and 20261212; the deposit 0001 proves nothing alone, as an unanswered
// manifest already has it.
const QByteArray kAlta = item("N", "1450", "Manifiesto numerado",
                              ref("RESPUESTATIPO", "M") + ref("MANIFIESTONUMERO", "2026000123") +
                                  ref("RECINTO", "0001") + ref("FECHAARRIBO", "20261212"));

// Fixture whose SetUp leaves one manifest stored and pending, with *mic and the results row
// matching it.
class RespuestaDna : public MensajeDaeEnMotor {
protected:
    void SetUp() override
    {
        MensajeDaeEnMotor::SetUp();
        // A skip in the base SetUp does not stop this one, so it must return before it touches the
        // database.
        if (IsSkipped())
            return;
        // The catalogue starts with the one code 2101, so a test can tell a known error from one
        // that an answer adds.
        creo_tabla(db_dna(), "DUA00047 (codigo integer primary key, nombre varchar(250), tranca char(1))",
                   {"2101, 'Peso bruto', 'N'"});
        errores = std::make_unique<errores_dna_t>(db_dna());
        // The stored CRT gets the number that the answers name; preparo puts the same number on
        // the manifest's entry. If the two differed, the CRT and line items would not match.
        ejecuto(db, "update TR600004 set numero='UY123456' where codigo=10");
        preparo();
    }
    // A manifest waiting for its first registration, its row, no stored errors.
    void preparo()
    {
        // The code is 0 on the first call. On later calls the manifest of the previous case is
        // removed first, so that rows are not left behind from case to case.
        if (codigo)
            mic->eliminar(codigo);
        // Answers add unknown error codes to the catalogue. They are dropped here so that the
        // catalogue expected by each case does not depend on the cases before it.
        ejecuto(db_dna(), "delete from DUA00047 where codigo<>2101");
        resultados = ResultadosEnvio();
        lleno_base();
        // The base manifest is turned into one that was never registered: no customs number, not
        // numbered, state 0 and its CRT waiting as an addition ("A").
        mic->numero_dna.clear();
        mic->numerado = false;
        mic->estado = 0;
        mic->crts.get_cod_crt(10)->numero_crt = "UY123456";
        mic->crts.get_cod_crt(10)->operacion = "A";
        mic->salvo(false);
        // Read after the save, so that the queries and the results row use the code under which
        // this manifest is stored.
        codigo = mic->id();
        FilaEnvio f;
        f.numero = mic->numero;
        f.codigo = codigo;
        // The row carries the manifest's code, which is what ties an answer to its line of the
        // results; the tests then read it as filas[0].
        resultados.filas.append(f);
    }
    // The error catalogue was built on the customs connection, so it is released before the base
    // class tears its databases down.
    void TearDown() override
    {
        errores.reset();
        MensajeDaeEnMotor::TearDown();
    }

    // Reads the header column from the database and not from *mic, so a value changed only in
    // memory does not pass for a stored one. Flags come back as "0" or "1".
    QString cab(const QString &col)
    {
        return valor(db, "select " + col + " from TR600007 where codigo=" + QString::number(codigo));
    }
    // Joins the stored errors in their order as "error/tipo/texto". Two errors without text give
    // "2101/C/; 2205/L/", and a manifest without errors gives an empty string.
    QString errores_guardados()
    {
        QStringList l;
        TVlxQuery q(db);
        q.Open({"select error, tipo, texto from TR600012 where codigo=" + QString::number(codigo) + " order by orden"});
        for (; !q.Eof(); q.Next())
            l << q.Field(0).AsString() + "/" + q.Field(1).AsString() + "/" + q.Field(2).AsString();
        return l.join("; ");
    }
    // Joins the manifest's detail lines as "image:text", so that one comparison covers their
    // order, icons and wording.
    QString detalles()
    {
        QStringList l;
        for (const LineaDetalle &d : resultados.detalles(codigo))
            l << QString::number(d.imagen) + ":" + d.texto;
        return l.join(" | ");
    }

    std::unique_ptr<errores_dna_t> errores;
    ResultadosEnvio resultados;
    // Stays 0 until preparo has stored a manifest, which is how preparo knows whether there is one
    // to delete.
    int codigo = 0;
};

// Follows each kind of answer into the header, the error table, the CRT entry, the results row and
// the catalogue. In the expected headers, state 1 goes with an accepted registration, 3 with a
// refusal, and 0 remains after a mere warning. Acceptance does not end the work: with only the
// manifest answered, the header reads "1/1/1/" followed by an empty tipo_reg, still modified
// because its CRT keeps its "A".
TEST_P(RespuestaDna, EachAnswerIsAppliedToTheManifestAndItsRow)
{
    // Follows the accepted text when parts of the manifest got no answer. The case where the CRT
    // is refused does not carry it, although its row also ends as a warning.
    const QString kQueda = "Aviso: la aduana no respondió todos los cambios del manifiesto.";
    const struct Caso {
        const char *nombre;
        QByteArray respuesta;
        // Stored afterwards: header "estado/numerado/modificado/tipo_reg/numero_dna/deposito/fecha_manif".
        QString cabezal;
        // In the format of errores_guardados; empty when the answer leaves no error stored.
        QString errores_tr600012;
        // "1/A" is a CRT still waiting as an addition; "7/" is one answered with customs number 7,
        // its operation cleared.
        QString crt;  // "numero_dna/operacion" of the CRT entry
        int imagen;
        QString respuesta_fila;
        // Unknown codes join the catalogue: errors 2101 and 2205 leave "2101,2205". A refusal tied
        // to no object is filed under -1, which sorts before 2101.
        QString catalogo;  // codes of DUA00047
    } casos[] = {
        // Numbered; its CRT, lines, container and association wait for their own answer items:
        // still pending, the row is no success.
        {"registration accepted", GatewayAduana::respuesta_aceptada("2026000123"), "1/1/1//2026000123/0001/20261212",
         "", "1/A", IMG_AVISO, "Numerado OK - Nro Dna: 2026000123 - " + kQueda, "2101"},
        {"registration with its CRT and line",
         doc(kAlta +
             item("N", "1450", "Conocimiento ingresado",
                  ref("RESPUESTATIPO", "C") + ref("CONOCIMIENTOORIGINALNUMERO", "UY123456") +
                      ref("CONOCIMIENTONUMERODNA", "7")) +
             item("N", "1450", "Linea",
                  ref("RESPUESTATIPO", "L") + ref("CONOCIMIENTOORIGINALNUMERO", "UY123456") + ref("LINEANUMERO", "2"))),
         "1/1/1//2026000123/0001/20261212", "", "7/", IMG_AVISO, "Numerado OK - Nro Dna: 2026000123 - " + kQueda,
         "2101"},
        {"errors on a CRT and a line", GatewayAduana::respuesta_con_errores(), "3/0/1/A//0001/20261210",
         "2101/C/; 2205/L/", "1/A", IMG_ERROR, "Con Errores", "2101,2205"},
        {"registration accepted but its CRT refused",
         doc(kAlta + item("S", "2101", "Peso",
                          ref("RESPUESTATIPO", "C") + ref("CONOCIMIENTOORIGINALNUMERO", "UY123456"), "bruto")),
         "3/1/1/M/2026000123/0001/20261212", "2101/C/bruto", "1/A", IMG_AVISO, "Numerado OK - Nro Dna: 2026000123",
         "2101"},
        {"general refusal", GatewayAduana::rechazo_general("Usuario sin permiso para el recinto"),
         "3/0/1/A//0001/20261210", "-1/S/Mensaje rechazado", "1/A", IMG_ERROR, "Con Errores", "-1,2101"},
        {"refusal naming no object", doc(item("S", "3003", "Firma invalida", ref("OTRA", "x"))),
         "3/0/1/A//0001/20261210", "-1/S/Firma invalida", "1/A", IMG_ERROR, "Con Errores", "-1,2101"},
        {"warning",
         doc(item("N", "1409", "Peso alto", ref("RESPUESTATIPO", "C") + ref("CONOCIMIENTOORIGINALNUMERO", "UY123456"))),
         "0/0/1/A//0001/20261210", "", "1/A", IMG_AVISO, "Aviso: Peso alto", "2101"},
        {"the whole registration answered",
         GatewayAduana::respuesta_aceptando(
             "<DAE><Objeto><Manifiestos><Manifiesto><RegistroTipo>A</RegistroTipo><Conocimientos><Conocimiento>"
             "<ConocimientoOriginalNumero>UY123456</ConocimientoOriginalNumero><RegistroTipo>A</RegistroTipo>"
             "<ConocimientoNumeroSecuencial>001</ConocimientoNumeroSecuencial><Lineas>"
             "<Linea><LineaNumero>001</LineaNumero><RegistroTipo>A</RegistroTipo><ContenedoresLinea>"
             "<ContenedorLinea><ContenedorNumero>ABCU1234567</ContenedorNumero><RegistroTipo>A</RegistroTipo>"
             "</ContenedorLinea></ContenedoresLinea></Linea>"
             "<Linea><LineaNumero>002</LineaNumero><RegistroTipo>A</RegistroTipo></Linea></Lineas>"
             "</Conocimiento></Conocimientos><Contenedores><Contenedor><ContenedorNumero>ABCU1234567"
             "</ContenedorNumero><RegistroTipo>A</RegistroTipo></Contenedor></Contenedores></Manifiesto>"
             "</Manifiestos></Objeto></DAE>",
             "2026000123"),
         "1/1/0//2026000123/0001/20261212", "", "1/", IMG_ACEPTADO, "Numerado OK - Nro Dna: 2026000123", "2101"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Without a fresh manifest, the number and the errors stored by one case would decide the
        // next.
        preparo();
        respuesta_dna_t r(*mic, *errores, resultados);
        // True means that the answer was understood and applied, not that customs accepted the
        // manifest: the refusals in the table return true as well.
        EXPECT_TRUE(r.proceso_respuesta(codigo, c.respuesta)) << r.error.toStdString();
        EXPECT_EQ(cab("estado") + "/" + cab("numerado") + "/" + cab("modificado") + "/" + cab("tipo_reg") + "/" +
                      cab("numero_dna") + "/" + cab("deposito") + "/" + cab("fecha_manif"),
                  c.cabezal);
        EXPECT_EQ(errores_guardados(), c.errores_tr600012);
        const QString cd = QString::number(codigo);
        // No CRT code is needed in these queries, because the prepared manifest has a single entry
        // in TR600008.
        EXPECT_EQ(valor(db, "select numero_dna from TR600008 where codigo=" + cd) + "/" +
                      valor(db, "select operacion from TR600008 where codigo=" + cd),
                  c.crt);
        EXPECT_EQ(resultados.filas[0].imagen, c.imagen);
        EXPECT_EQ(resultados.filas[0].respuesta, c.respuesta_fila);
        QStringList cods;
        TVlxQuery q(db_dna());
        q.Open({"select codigo from DUA00047 order by codigo"});
        for (; !q.Eof(); q.Next())
            cods << q.Field(0).AsString();
        EXPECT_EQ(cods.join(","), c.catalogo);
    }
}

TEST_P(RespuestaDna, ALineResultAndTheDetailLines)
{
    respuesta_dna_t r(*mic, *errores, resultados);
    ASSERT_TRUE(r.proceso_respuesta(codigo, doc(kAlta + item("N", "1450", "Linea",
                                                             ref("RESPUESTATIPO", "L") +
                                                                 ref("CONOCIMIENTOORIGINALNUMERO", "UY123456") +
                                                                 ref("LINEANUMERO", "1"),
                                                             "ok"))));
    // The item's help text follows its message after a blank. The first item has no help, which
    // leaves the two blanks before the first bar; the second ends in "ok".
    EXPECT_EQ(detalles(),
              "3:Numerado OK - Nro Dna: 2026000123  | 3:Linea Ingresada OK ok | 5:Aviso: la aduana no "
              "respondió todos los cambios del manifiesto. Sigue pendiente de envío con lo que falta.");
    EXPECT_EQ(valor(db, "select numerado from TR600009 where codigo=" + QString::number(codigo) + " and linea=1"), "1");
}

// An answer that cannot be applied makes proceso_respuesta return false, with the reason in error
// and in the details. The results row reports it, while the manifest, in memory and stored, and
// its earlier errors stay as they were.
TEST_P(RespuestaDna, ABadAnswerChangesNothingAndSaysWhy)
{
    // A second manifest owns number 2026000999, so the case that answers with that number meets a
    // duplicate and must name M-0099.
    ejecuto(db,
            "insert into TR600007 (codigo, numero, empresa, numero_dna, estado) values "
            "(9999, 'M-0099', 1, '2026000999', 1)");
    // A refusal stored by an earlier answer stays.
    mic->salvo_error(codigo, 2101, "C", "Peso bruto");
    const struct {
        const char *nombre;
        QByteArray respuesta;
        // Only a piece of the message, looked for with contains, so the rest of the wording is
        // free to change.
        const char *motivo;
    } casos[] = {
        {"empty", "  ", "vacía"},
        {"not XML", "<html>Error", "no es un documento XML"},
        {"a maintenance page in XHTML",
         "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body>Mantenimiento</body></html>",
         "su elemento principal es <html>"},
        {"an empty Respuestas", doc(""), "no trae ningún resultado"},
        {"only an item that is no result", doc(item("N", "1000", "Nada", ref("RESPUESTATIPO", "M"))),
         "ningún resultado para este manifiesto"},
        {"unknown letter after an accepted item", doc(kAlta + item("N", "1450", "x", ref("RESPUESTATIPO", "Z"))),
         "objeto desconocido (\"Z\")"},
        {"error code not numeric", doc(item("S", "E12", "x", ref("RESPUESTATIPO", "M"))), "\"E12\""},
        {"customs number of another manifest",
         doc(item("N", "1450", "x", ref("RESPUESTATIPO", "M") + ref("MANIFIESTONUMERO", "2026000999"))),
         "ya está registrado en el manifiesto M-0099"},
        {"number longer than its column",
         doc(item("N", "1450", "x", ref("RESPUESTATIPO", "M") + ref("MANIFIESTONUMERO", QString(60, '9')))),
         "más de 50 caracteres"},
        {"registration without a number", doc(item("N", "1450", "x", ref("RESPUESTATIPO", "M"))), "no trae su número"},
    };
    // The manifest is not prepared again between cases: as none may change it, anything that one
    // case let through would also break those after it.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The results row and the details are what a rejected answer does write, so they are reset
        // to keep one case's reason from satisfying the next.
        resultados.filas[0].imagen = IMG_PENDIENTE;
        resultados.limpio_detalles();
        respuesta_dna_t r(*mic, *errores, resultados);
        EXPECT_FALSE(r.proceso_respuesta(codigo, c.respuesta));
        EXPECT_TRUE(r.error.contains(c.motivo)) << r.error.toStdString();
        // State 0, not numbered, modified, type "A" and an empty customs number, joined without
        // separators.
        EXPECT_EQ(cab("estado") + cab("numerado") + cab("modificado") + cab("tipo_reg") + cab("numero_dna"), "001A");
        EXPECT_EQ(resultados.filas[0].imagen, IMG_ERROR);
        EXPECT_EQ(resultados.filas[0].respuesta, "Respuesta no válida");
        EXPECT_TRUE(detalles().contains(c.motivo));
        // This matters most for the case that puts an accepted registration before an item with an
        // unknown letter: the number in the first item must not stay in memory when the second
        // spoils the answer.
        EXPECT_EQ(mic->numero_dna, "");
        EXPECT_EQ(errores_guardados(), "2101/C/Peso bruto");
    }
}

// A registered manifest accepts only an answer carrying its own customs number. The refused answer
// leaves it pending, so the right one can still be applied afterwards.
TEST_P(RespuestaDna, AnAnswerForAnotherRegisteredManifestIsRefused)
{
    const QString cd = QString::number(codigo);
    // The update goes straight to the table while *mic still holds an empty number, so refusing
    // 2026000777 depends on the stored row and not on what was in memory.
    ejecuto(db, "update TR600007 set numero_dna='2026000123', numerado=1, tipo_reg='M', estado=1 where codigo=" + cd);
    // Nothing but the header is pending.
    for (const char *t : {"TR600008", "TR600009", "TR600015", "TR600016", "TR600019"})
        ejecuto(db, "update " + QString(t) + " set operacion='' where codigo=" + cd);
    respuesta_dna_t r(*mic, *errores, resultados);
    EXPECT_FALSE(r.proceso_respuesta(codigo, GatewayAduana::respuesta_aceptada("2026000777")));
    EXPECT_TRUE(r.error.contains("2026000777")) << r.error.toStdString();
    // Still modified ("1") and still to be sent as a modification ("M").
    EXPECT_EQ(cab("modificado") + cab("tipo_reg"), "1M");
    // The right one is applied.
    EXPECT_TRUE(r.proceso_respuesta(codigo, GatewayAduana::respuesta_aceptada("2026000123")));
    // Modified is now 0, the type is empty and the state is 1, which together read "01". The same
    // respuesta_dna_t served both answers, so a refusal does not spoil the object.
    EXPECT_EQ(cab("modificado") + cab("tipo_reg") + cab("estado"), "01");
    // The manifest had its number already, so the text speaks of a modification and not of a
    // numbering.
    EXPECT_EQ(resultados.filas[0].respuesta, "Modificado OK");
}

// Under print type 1 (the print-type calendar's row of the departure office)
// the numbering answer writes the customs number and the arrival date into
// the number and date boxes of every stored sheet; under another print type
// the stored values stay as they were.
TEST_P(RespuestaDna, ANumberingAnswerRefreshesTheStoredRegistrationBoxesOfPrintTypeOne)
{
    TiposImpresion_t tipos(db_dna());
    Tdatos valores(db, db_dna());
    // Puts the two local objects behind the global pointer and the hook for as long as the test
    // runs. A failed ASSERT returns from the test early, and the destructor still undoes both.
    struct Instalado {
        Instalado(TiposImpresion_t &t, Tdatos &v)
        {
            TiposImpresion = &t;
            // The hook keeps a reference to the test's Tdatos, so it must not outlive it. The
            // guard is declared after both objects and is therefore destroyed before them.
            instalo_registro_impresion_mic(
                [&v](int c, const QString &n, const QString &f) { v.seteo_registro_mic(c, n, f); });
        }
        ~Instalado()
        {
            instalo_registro_impresion_mic({});
            TiposImpresion = nullptr;
        }
    } instalado(tipos, valores);
    // Stores one sheet with old values in the number box (CAMPO4-0) and the date box (CAMPO6-0).
    // CAMPO7-0 is a box that the answer has no business with and must keep its value.
    const auto guardo = [&](int tipo, int orden) {
        valores.inicializar();
        valores.codigo = codigo;
        valores.tipo = tipo;
        valores.orden = orden;
        valores.add_campo("CAMPO4-0")->datos = QStringList{"VIEJO"};
        valores.add_campo("CAMPO6-0")->datos = QStringList{"01/01/2026"};
        valores.add_campo("CAMPO7-0")->datos = QStringList{"OTRO"};
        valores.salvo(tipo == 1);
    };
    // Loads a sheet back from storage and lists its boxes as "name=value", so a box lost or added
    // by the update shows as well.
    const auto hoja = [&](int tipo, int orden) {
        valores.cargo(tipo, codigo, orden);
        QStringList r;
        for (int i = 0; i < valores.Count(); ++i)
            r << valores.get_item(i)->nombre + "=" + valores.get_item(i)->datos.join("|");
        return r.join(" ");
    };
    for (const int tipo_impresion : {1, 2}) {
        SCOPED_TRACE(tipo_impresion);
        preparo();
        // The calendar is emptied so that the row inserted next is the only one that can decide
        // the print type.
        ejecuto(db_dna(), "delete from IMPTE010");
        ejecuto(db_dna(),
                "insert into IMPTE010 (tipoDocumento, tipoOperacion, aduana, desde, hasta, tipoImpresion) "
                "values (1, 1, 5, '20151005', '20500101', " +
                    QString::number(tipo_impresion) + ")");
        // Two sheets that differ in type and order, (1, 0) and (3, 1), show that the update is not
        // limited to the first one.
        guardo(1, 0);
        guardo(3, 1);
        respuesta_dna_t r(*mic, *errores, resultados);
        ASSERT_TRUE(r.proceso_respuesta(codigo, GatewayAduana::respuesta_aceptada("2026000123")))
            << r.error.toStdString();
        // The answer's arrival date 20261212 reaches the box as 12/12/2026; the customs number
        // goes in unchanged.
        const QString esperado = tipo_impresion == 1 ? "CAMPO4-0=2026000123 CAMPO6-0=12/12/2026 CAMPO7-0=OTRO"
                                                     : "CAMPO4-0=VIEJO CAMPO6-0=01/01/2026 CAMPO7-0=OTRO";
        EXPECT_EQ(hoja(1, 0), esperado);
        EXPECT_EQ(hoja(3, 1), esperado);
    }
}

// Every row of the manifest as an answer leaves it stored (its header with
// the version apart, which counts saves; its CRTs, lines, associations,
// seals, countries, containers, operators, errors and the CRT lines'
// balances): the same whatever statements store it. An accepted answer
// writes only the header values it changes: a route stored with a leading
// blank (as the manifest's first save stores it) stays so.
TEST_P(RespuestaDna, TheStoredManifestAfterEachKindOfAnswer)
{
    // Gives one string for each query, its rows joined with " ; ", and an empty string for a table
    // without rows. The expected lists must follow the order of the queries, and adding a column
    // or a query means editing every list.
    const auto vuelco = [&] {
        const QString c = QString::number(codigo);
        QStringList l;
        for (const QString &sql : QStringList{
                 "select numero, tipo, tipo_transp, estado, empresa, numero_dna, deposito, fecha_manif, fecha_cruce, "
                 "fecha_llegada, dias, tipo_reg, observaciones, camion, semi, transito, modificado, "
                 "oficializaweb, ciudad_partida, ciudad_destino, ciudad_salida, ciudad_entrada, pais_origen, "
                 "pais_destino, oficializacion, mic_aut, lastre_aut, lastre, ruta1, ruta2, ruta3, celular, numerado, "
                 "chofer, segundoChofer, cantidadPasajeros from TR600007 where codigo=" +
                     c,
                 "select cod_crt, numero_dna, imagen, sec_imagen, imagen_num, sec_imagen_num, operacion, orden "
                 "from TR600008 where codigo=" +
                     c + " order by orden",
                 "select orden, cod_crt, linea, valor, bultos, pesobruto, operacion, numerado, tipobulto "
                 "from TR600009 where codigo=" +
                     c + " order by orden",
                 "select conocimiento, linea, contenedor, operacion, bultos, numerado from TR600019 where codigo=" + c +
                     " order by contenedor",
                 "select * from TR600128 where mic=" + c + " order by crt, orden",
                 "select precinto, operacion, orden from TR600013 where codigo=" + c + " order by orden",
                 "select pais, operacion, numerado, orden from TR600016 where codigo=" + c + " order by orden",
                 "select numero, operacion, orden, precinto1 from TR600015 where codigo=" + c + " order by orden",
                 "select pais, idfiscal, rol, operacion, numerado, orden from DUA00207 where cod=" + c +
                     " order by orden",
                 "select orden, error, tipo, texto from TR600012 where codigo=" + c + " order by orden",
                 "select numero, linea, saldo from TR600003 where numero=10 order by linea"})
            l << filas(db, sql).join(" ; ");
        return l;
    };
    // Builds the real message from the prepared manifest and accepts every item in it. Building
    // also works on *mic, so this has to run after preparo and before the answer is processed.
    const auto todo = [&] {
        QStringList l;
        envio->armo_mensaje_ws(*mic, *empresa, "Transportes <Sur> del Litora& Asociados", codigo, l);
        return GatewayAduana::respuesta_aceptando(l.join("\n"), "2026000123", "MCLRIK");
    };
    // A warning about the CRT: nothing of the manifest is answered.
    const auto aviso = [] {
        return doc(
            item("N", "1409", "Peso alto", ref("RESPUESTATIPO", "C") + ref("CONOCIMIENTOORIGINALNUMERO", "UY123456")));
    };
    // Everything answered: the operations of the CRT, lines, association and container are empty,
    // the lines are numbered, and the header is no longer modified. The blank before Paysandu is
    // kept here, whereas the two refusal cases expect it gone.
    const QStringList registrado{
        "M-0001|1|7|1|1|2026000123|0001|20261212|20261211|20261214|3|||1|1|1|0|0|100|200|100|200|858|32||0|0|0|"
        "Montevideo  -| Paysandu#10;|Colon|099 <1>|1|1|0|0",
        "10|1|0|0|0|0||0",
        "0|10|1|1500.5|10|250.125||1| ; 1|10|2|0|3|0||1|",
        "10|1|ABCU1234567||10|1",
        "",
        "P-0001||1",
        "32||1|0",
        "ABCU1234567||1| S-123 ",
        "858|A&B|EXP||0|0",
        "",
        "10|1|0 ; 10|2|0",
    };
    const struct Caso {
        const char *nombre;
        // A function and not ready bytes, because the full answer can only be made once the
        // manifest of its own case exists.
        std::function<QByteArray()> respuesta;
        QStringList esperado;
        // Stays null in the cases that leave it out. The last case uses it to make the stored
        // manifest a registered one, so that a warning is seen to keep state 1, type "M" and the
        // number.
        const char *antes = nullptr;  // run on the stored manifest before the answer
    } casos[] = {
        {"the whole registration answered", todo, registrado},
        // Lines stored in positions the manifest's own save does not give
        // them: the answer's save finds them elsewhere and rewrites them whole.
        {"the whole registration answered, over lines stored in other positions",
         [&] {
             // The message is built before the lines are moved, so the rows that the answer finds
             // differ from those the build left. Positions 0 and 1 become 10 and 11, and the
             // expected result has them back at 0 and 1.
             const QByteArray r = todo();
             ejecuto(db, "update TR600009 set orden=orden+10 where codigo=" + QString::number(codigo));
             return r;
         },
         registrado},
        {"the registration alone",
         [] { return GatewayAduana::respuesta_aceptada("2026000123"); },
         {
             "M-0001|1|7|1|1|2026000123|0001|20261212|20261211|20261214|3|||1|1|1|1|0|100|200|100|200|858|32||0|0|0|"
             "Montevideo  -| Paysandu#10;|Colon|099 <1>|1|1|0|0",
             "10|1|0|0|0|0|A|0",
             "0|10|1|1500.5|10|250.125|A|0| ; 1|10|2|0|3|0|A|0|",
             "10|1|ABCU1234567|A|10|0",
             "",
             "P-0001||1",
             "32||1|0",
             "ABCU1234567|A|1| S-123 ",
             "858|A&B|EXP||0|0",
             "",
             "10|1|0 ; 10|2|0",
         }},
        {"errors",
         [] { return GatewayAduana::respuesta_con_errores(); },
         {
             "M-0001|1|7|3|1||0001|20261210|20261211|20261214|3|A||1|1|1|1|0|100|200|100|200|858|32||0|0|0|Montevideo  "
             "-|Paysandu#10;|Colon|099 <1>|0|1|0|0",
             "10|1|0|0|0|0|A|0",
             "0|10|1|1500.5|10|250.125|A|0| ; 1|10|2|0|3|0|A|0|",
             "10|1|ABCU1234567|A|10|0",
             "",
             "P-0001||1",
             "32|A|0|0",
             "ABCU1234567|A|1| S-123 ",
             "858|A&B|EXP||0|0",
             "1|2101|C| ; 2|2205|L|",
             "10|1|0 ; 10|2|0",
         }},
        {"general refusal",
         [] { return GatewayAduana::rechazo_general("Usuario sin permiso"); },
         {
             "M-0001|1|7|3|1||0001|20261210|20261211|20261214|3|A||1|1|1|1|0|100|200|100|200|858|32||0|0|0|Montevideo  "
             "-|Paysandu#10;|Colon|099 <1>|0|1|0|0",
             "10|1|0|0|0|0|A|0",
             "0|10|1|1500.5|10|250.125|A|0| ; 1|10|2|0|3|0|A|0|",
             "10|1|ABCU1234567|A|10|0",
             "",
             "P-0001||1",
             "32|A|0|0",
             "ABCU1234567|A|1| S-123 ",
             "858|A&B|EXP||0|0",
             "1|-1|S|Mensaje rechazado",
             "10|1|0 ; 10|2|0",
         }},
        {"warning only",
         aviso,
         {
             "M-0001|1|7|0|1||0001|20261210|20261211|20261214|3|A||1|1|1|1|0|100|200|100|200|858|32||0|0|0|Montevideo  "
             "-| Paysandu#10;|Colon|099 <1>|0|1|0|0",
             "10|1|0|0|0|0|A|0",
             "0|10|1|1500.5|10|250.125|A|0| ; 1|10|2|0|3|0|A|0|",
             "10|1|ABCU1234567|A|10|0",
             "",
             "P-0001||1",
             "32|A|0|0",
             "ABCU1234567|A|1| S-123 ",
             "858|A&B|EXP||0|0",
             "",
             "10|1|0 ; 10|2|0",
         }},
        {"warning only, registered",
         aviso,
         {
             "M-0001|1|7|1|1|2026000123|0001|20261210|20261211|20261214|3|M||1|1|1|1|0|100|200|100|200|858|32||0|0|0|"
             "Montevideo  -| Paysandu#10;|Colon|099 <1>|1|1|0|0",
             "10|1|0|0|0|0|A|0",
             "0|10|1|1500.5|10|250.125|A|0| ; 1|10|2|0|3|0|A|0|",
             "10|1|ABCU1234567|A|10|0",
             "",
             "P-0001||1",
             "32|A|0|0",
             "ABCU1234567|A|1| S-123 ",
             "858|A&B|EXP||0|0",
             "",
             "10|1|0 ; 10|2|0",
         },
         "update TR600007 set numero_dna='2026000123', numerado=1, tipo_reg='M', estado=1, modificado=1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        preparo();
        // Runs before the answer is made, so both the answer and its processing meet the altered
        // rows.
        if (c.antes)
            ejecuto(db, c.antes);
        const QByteArray respuesta = c.respuesta();
        respuesta_dna_t r(*mic, *errores, resultados);
        ASSERT_TRUE(r.proceso_respuesta(codigo, respuesta)) << r.error.toStdString();
        // The comparison covers all the tables at once, so a change in a table that the answer
        // should not touch fails too.
        EXPECT_EQ(vuelco(), c.esperado);
    }
}

// A parameterised suite runs only when it is instantiated under its own name, so the suite derived
// from this one further down needs its own line.
EN_AMBOS_MOTORES(RespuestaDna);

}  // namespace

namespace {

// Takes over the whole fixture, so each of its tests starts with the pending manifest stored by
// preparo.
class EstadoOtroPuesto : public RespuestaDna {};
EN_AMBOS_MOTORES(EstadoOtroPuesto);

}  // namespace

// A manifest window on another workstation, loaded before the send, the
// answer or the restore stored the manifest's state, refuses its save and
// leaves that state as it is.
TEST_P(EstadoOtroPuesto, AWindowLoadedBeforeTheStateChangedRefusesItsSave)
{
    const auto responde = [this](const QByteArray &respuesta) {
        // The answer is captured by copy: the bytes passed in are temporaries that are gone by the
        // time a case calls the function.
        return [this, respuesta](mic_t &m) {
            respuesta_dna_t r(m, *errores, resultados);
            ASSERT_TRUE(r.proceso_respuesta(codigo, respuesta)) << r.error.toStdString();
        };
    };
    const struct Caso {
        const char *nombre;
        std::function<void(mic_t &)> cambio;
    } casos[] = {
        {"registration accepted", responde(GatewayAduana::respuesta_aceptada("2026000123"))},
        {"errors", responde(GatewayAduana::respuesta_con_errores())},
        {"the whole registration answered",
         [this](mic_t &m) {
             // Message and answer work on the same object, as in a send that builds and then
             // receives its reply.
             QStringList l;
             envio->armo_mensaje_ws(m, *empresa, "Transportes <Sur> del Litora& Asociados", codigo, l);
             respuesta_dna_t r(m, *errores, resultados);
             ASSERT_TRUE(
                 r.proceso_respuesta(codigo, GatewayAduana::respuesta_aceptando(l.join("\n"), "2026000123", "MCLRIK")))
                 << r.error.toStdString();
         }},
        {"first registration answered with a warning only",
         responde(doc(item("N", "1409", "Peso alto",
                           ref("RESPUESTATIPO", "C") + ref("CONOCIMIENTOORIGINALNUMERO", "UY123456"))))},
        {"message built for the first registration",
         [this](mic_t &m) {
             // No answer follows: building the message is enough to make a window loaded earlier
             // out of date.
             QStringList l;
             envio->armo_mensaje_ws(m, *empresa, "Transportes <Sur> del Litora& Asociados", codigo, l);
         }},
        {"restored",
         [this](mic_t &m) {
             // The other cases hand over the code and let the call find the manifest; a restore
             // works on one already loaded, so it is loaded here.
             ASSERT_TRUE(m.cargo(codigo));
             m.numero_dna = "26UY000123";
             guardo_restaurado(m);
         }},
    };
    const std::unique_ptr<DBConn> otra = base->otra_conexion();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        preparo();
        // The window must load before the change is made, as its outdated version is what the save
        // has to be refused for.
        mic_t ventana(otra.get());
        ASSERT_TRUE(ventana.cargo(codigo));
        mic_t propio(db);
        c.cambio(propio);
        // Taken after the change and before the window's save, so the later comparison shows
        // whether that save touched the state.
        const QString estado = cab("estado") + "/" + cab("numerado") + "/" + cab("modificado") + "/" + cab("tipo_reg");
        // An edit unrelated to the sending state, and one that would be visible in the row if even
        // part of the save went through.
        ventana.Observaciones = "cambio de la ventana";
        try {
            ventana.salvo(false);
            // Reached only if the save did not throw; without it, a save that wrongly succeeded
            // could pass through the try block unnoticed.
            ADD_FAILURE() << "the window's save overwrote the new state";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains("modificado en otro puesto")) << e.message().toStdString();
        }
        EXPECT_EQ(cab("estado") + "/" + cab("numerado") + "/" + cab("modificado") + "/" + cab("tipo_reg"), estado);
        // The prepared manifest has no remarks, so an empty column means that nothing of the
        // window's edit was stored.
        EXPECT_EQ(cab("observaciones"), "");
    }
}

// The answer's save of the rows it changed, over a save or a deletion from
// another workstation since its load: refused, and the other's rows stay.
TEST_P(EstadoOtroPuesto, TheChangedRowsOverAnotherWorkstationsSaveAreRefused)
{
    const QString cd = QString::number(codigo);
    const auto linea = [&] {
        return valor(db, "select operacion from TR600009 where codigo=" + cd + " and linea=1") + "/" +
               valor(db, "select numerado from TR600009 where codigo=" + cd + " and linea=1");
    };
    mic_t propio(db);
    ASSERT_TRUE(propio.cargo(codigo));
    // The rows as loaded, taken before any edit. The save receives them to tell which rows have
    // changed, so a copy taken after the edit would hide the change.
    mic_t::Filas guardadas = propio.filas();
    const std::unique_ptr<DBConn> otra = base->otra_conexion();
    {
        mic_t ventana(otra.get());
        ASSERT_TRUE(ventana.cargo(codigo));
        // The other workstation edits the same line that the answer is about to mark as numbered,
        // so the two saves compete for one row.
        ventana.crts.get_item(0)->lineas.get_linea(1)->operacion = "M";
        ventana.salvo(false);
    }
    Mic_linea_t *l = propio.crts.get_item(0)->lineas.get_linea(1);
    l->numerado = true;
    l->operacion_dna.clear();
    try {
        propio.salvo(false, guardadas);
        ADD_FAILURE() << "the answer's rows were stored over the other workstation's save";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("modificado en otro puesto")) << e.message().toStdString();
    }
    // "M" comes from the other workstation, and 0 shows that the numbered flag set here was not
    // stored.
    EXPECT_EQ(linea(), "M/0");

    // Deleted by the other workstation: refused, and nothing comes back.
    ASSERT_TRUE(propio.cargo(codigo));
    // The reload brought in new rows, so both the copy and the line pointer are taken again; the
    // old ones belong to the manifest before it was reloaded.
    guardadas = propio.filas();
    // Header and lines both go, so a save that inserted the changed line again would leave a row
    // without a manifest. The count at the end must be 0.
    otra->exec("delete from TR600009 where codigo=" + cd);
    otra->exec("delete from TR600007 where codigo=" + cd);
    l = propio.crts.get_item(0)->lineas.get_linea(1);
    l->numerado = true;
    l->operacion_dna.clear();
    try {
        propio.salvo(false, guardadas);
        ADD_FAILURE() << "the answer's rows were stored over a deleted manifest";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("eliminado en otro puesto")) << e.message().toStdString();
    }
    EXPECT_EQ(valor(db, "select count(*) from TR600009 where codigo=" + cd), "0");
}

// The state of a manifest stored over a version another workstation moved
// on is refused and leaves that workstation's save as it stored it.
TEST_P(EstadoOtroPuesto, TheSendStateOverAnotherWorkstationsSaveIsRefused)
{
    mic_t propio(db);
    ASSERT_TRUE(propio.cargo(codigo));
    const std::unique_ptr<DBConn> otra = base->otra_conexion();
    {
        mic_t ventana(otra.get());
        ASSERT_TRUE(ventana.cargo(codigo));
        ventana.Observaciones = "cambio de la ventana";
        ventana.salvo(false);
    }
    // The values of an accepted send, set on a copy whose version the window's save has just left
    // behind.
    propio.estado = 1;
    propio.modificado = false;
    propio.numerado = true;
    try {
        propio.salvo_estado_envio();
        ADD_FAILURE() << "the state was stored over the other workstation's save";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("modificado en otro puesto")) << e.message().toStdString();
    }
    // State 0, not numbered and still modified, with the window's remark in place: neither side's
    // save was mixed with the other's.
    EXPECT_EQ(cab("estado") + "/" + cab("numerado") + "/" + cab("modificado") + "/" + cab("observaciones"),
              "0/0/1/cambio de la ventana");
    // Loading again picks up the current version, and also overwrites the three values, which must
    // therefore be set a second time. The same store that was refused now succeeds.
    ASSERT_TRUE(propio.cargo(codigo));
    propio.estado = 1;
    propio.modificado = false;
    propio.numerado = true;
    propio.salvo_estado_envio();
    // The remark survives because this object read it in the reload before storing the state.
    EXPECT_EQ(cab("estado") + "/" + cab("numerado") + "/" + cab("modificado") + "/" + cab("observaciones"),
              "1/1/0/cambio de la ventana");

    // Deleted by the other workstation: refused, and nothing comes back.
    otra->exec("delete from TR600007 where codigo=" + QString::number(codigo));
    // The object has just stored successfully, so only the deletion can cause this refusal, and
    // its message differs from the one for a modified manifest.
    try {
        propio.salvo_estado_envio();
        ADD_FAILURE() << "the state was stored over a deleted manifest";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("eliminado en otro puesto")) << e.message().toStdString();
    }
    // A count of 0 shows that storing the state did not insert the header again.
    EXPECT_EQ(valor(db, "select count(*) from TR600007 where codigo=" + QString::number(codigo)), "0");
}
