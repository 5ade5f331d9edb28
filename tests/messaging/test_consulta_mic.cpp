// The manifest query of the maker's web host and its three readers: the
// authorisation window, the download window and the restore, against a local
// server answering fixture documents.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/fechas.h"
#include "core/ui/controles.h"
#include "documents/mic.h"
#include "masterdata/camiones.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "mensaje_dae_prueba.h"
#include "messaging/consulta_mic.h"
#include "messaging/restauro_mic.h"
#include "messaging/ui/form_ingreso_aut_mic.h"
#include "messaging/ui/frm_descargar_mic.h"
#include "messaging/ui/restaurar.h"
#include "support/dna_prueba.h"
#include "support/progreso_prueba.h"
#include "support/servidor_http.h"
#include "support/vuelcos_prueba.h"

namespace {

// A fixture that can't be opened fails the test by EXPECT and gives back an empty array, since
// ASSERT can't be used in a function that returns a value. The name printed tells which document
// is at fault.
QByteArray fixture(const QString &nombre)
{
    QFile f(QStringLiteral(DOVEZIRUV_SOURCE_DIR) + "/tests/data/consulta_mic/" + nombre);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
    return f.readAll();
}

// The number asked for follows the question mark. The tests of failing and silent answers register
// the path without a number and count on it to serve the query of whatever number the window
// sends.
const QByteArray kRuta = "/ws/afmtexml.exe?";

// The columns of a stored manifest the query sets.
const QString kCabezal =
    "select numero, empresa, numero_dna, tipo, tipo_transp, estado, deposito, fecha_manif, fecha_cruce, tipo_reg, "
    "camion, semi, chofer, pais_origen, pais_destino, ciudad_partida, ciudad_destino, zezezi_ingreso, "
    "zezezi_partida, numerado, modificado, mic_aut, lastre_aut, oficializacion from TR600007 ";

// A maintenance page in XHTML: XML, but no answer of the query.
const QByteArray kPagina =
    "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
    "<p>Servicio en mantenimiento</p></body></html>";
// The restore puts this line ahead of the reason when the answer is empty, does not parse or is
// some other document. An HTTP error gets a different first line, and an answer with another
// number or without data is reported bare.
const QString kNoConecto = "No se pudo conectar al Servidor.\n";

// A failing answer: what the server says, and each reader's message.
struct Falla {
    const char *nombre;
    int status;
    QByteArray cuerpo;
    // The three texts are read in different places: the last dialog shown, the result label of the
    // download window and the process label of the restore.
    QString autorizacion, descarga, restauracion;
};

// What the query says of an answer that does not parse: the reader's reason follows.
QString no_xml(const QByteArray &cuerpo)
{
    // Parses the body with XmlDoc to take the reason from the parser itself, so the expected text
    // follows its wording. A body that does parse fails the test here, as it would no longer
    // exercise this case.
    XmlDoc doc;
    EXPECT_FALSE(doc.cargo(cuerpo));
    return QString(kRespuestaNoXml) + " " + doc.error() + ".";
}

// Well formed, with an entity that would expand to "c" inside the number. The tests expect it
// refused for its DTD with the same text as a document that does not parse.
const QByteArray kConDtd = "<!DOCTYPE a [<!ENTITY b \"c\">]><a><NRO_ORIGINAL>&b;</NRO_ORIGINAL></a>";

// Only the first case fails by its HTTP status. The rest arrive with 200, so the readers have to
// judge the body: blank, unparsable, with a foreign root element, for another manifest or without
// data. The tests ask for 26UY000777 and 26UY000123, so 26UY000999 is a mismatch for both.
std::vector<Falla> fallas()
{
    const QString http = "El servidor respondió con el error HTTP 500";
    return {
        {"no answer", 500, "error", "No se pudo obtener datos del Mic desde DNA: " + http,
         "Problemas al intentar obtener la información: " + http, "No se pudo descargar informacion.\n" + http},
        {"empty", 200, "  \n", kRespuestaVacia, kRespuestaVacia, kNoConecto + kRespuestaVacia},
        {"not XML", 200, fixture("no_xml.txt"), no_xml(fixture("no_xml.txt")), no_xml(fixture("no_xml.txt")),
         kNoConecto + no_xml(fixture("no_xml.txt"))},
        {"a DTD", 200, kConDtd, no_xml(kConDtd), no_xml(kConDtd), kNoConecto + no_xml(kConDtd)},
        {"a web page", 200, kPagina, texto_no_es_respuesta("html"), texto_no_es_respuesta("html"),
         kNoConecto + texto_no_es_respuesta("html")},
        {"another number", 200, fixture("otro_numero.xml"), texto_otro_numero("26UY000999"),
         texto_otro_numero("26UY000999"), texto_otro_numero("26UY000999")},
        {"not found", 200, fixture("no_existe.xml"), "Datos del mic no existen en DNA",
         "No se encontraron datos para ese DNA", "Datos del mic no existen en DNA"},
    };
}

// Adds to the message fixture the local server, the countries and a DNA object that takes the
// server's address, so the windows' queries end at the routes a test registers.
class ConsultaMicPrueba : public MensajeDaeEnMotor {
protected:
    void SetUp() override
    {
        MensajeDaeEnMotor::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // here before the tables are touched.
        if (IsSkipped())
            return;
        creo_paises(db_dna(), {"858, 'URUGUAY', 1, 'UY', 1", "32, 'ARGENTINA', 1, 'AR', 1"});
        paises_ = std::make_unique<TPaises>(db_dna());
        paises = paises_.get();
        dna_ = std::make_unique<DnaDePrueba>(db_dna(), servidor.url(""));
        // A second company, whose document is the owner's of truck ABC1234,
        // which usually pulls SEMI001 with driver 3.
        ejecuto(db,
                "insert into TR600110 (codigo, nombre, pais, tipo_doc, nro_doc) values "
                "(2, 'Transportes Norte', 858, 1, '2100')");
        for (const char *c : {"1, 3", "2, 3"})
            ejecuto(db, QString("insert into TR600111 (id_empresa, id_categoria) values (%1)").arg(c));
        // The answer's semi-trailer has to win over this usual one: the authorisation test expects
        // ACOP002 and not SEMI001, but expects driver 3, the usual one set here. The download
        // stores no driver.
        ejecuto(db, "update TR600005 set acoplado=1, chofer=3 where codigo=1");
        ejecuto(db, "update TR600028 set nombre='MARÍA GÓMEZ' where codigo=3");  // names are kept in capitals
        ejecuto(db, "alter table TR600118 add pais integer");
    }
    void TearDown() override
    {
        // Undone in reverse order: the global pointer is cleared before its object is freed, and
        // the base goes last because these objects were built on its databases.
        dna_.reset();
        paises = nullptr;
        paises_.reset();
        MensajeDaeEnMotor::TearDown();
    }

    void respondo(const QByteArray &nro, int status, const QByteArray &cuerpo)
    {
        servidor.ruta("GET", kRuta + nro, status, cuerpo);
    }
    int manifiestos() { return valor(db, "select count(*) from TR600007").toInt(); }
    // A stored manifest of a company with a customs number; its code.
    int guardo_mic(const QString &numero, int empresa, const QString &dna)
    {
        // Starts from a cleared record so that each call stores a new manifest. It works on the
        // global mic, which is left holding the last one stored.
        mic->inicializo();
        mic->numero = numero;
        mic->empresa = empresa;
        mic->numero_dna = dna;
        mic->salvo(false);
        return mic->id();
    }

    ServidorHttp servidor;
    std::unique_ptr<TPaises> paises_;
    std::unique_ptr<DnaDePrueba> dna_;
};
EN_AMBOS_MOTORES(ConsultaMicPrueba);

// Two manifests carry the same customs number, one of company 2 and one of company 1. The answer
// belongs to company 2, so saving may replace only the first of them.
TEST_P(ConsultaMicPrueba, AnAuthorisationIsShownAndReplacesTheCompanysManifestWithThatNumber)
{
    respondo("26UY000777", 200, fixture("manifiesto.xml"));
    const int viejo = guardo_mic("VIEJO", 2, "26UY000777");
    const int ajeno = guardo_mic("AJENO", 1, "26UY000777");
    // Emptied beforehand, so that any text found in them after the query could only have been put
    // there by the query.
    camiones->inicializo();
    propietarios->inicializo();

    Tform_ingreso_aut_mic w(*mic);
    // The blanks around the number must not reach the server: the path checked below has the
    // number trimmed.
    w.nro_dna->setText("  26UY000777 ");
    w.descargo();
    // What it read of the truck and its owner left the records the
    // master-data windows edit as they were.
    EXPECT_TRUE(camiones->matricula.isEmpty()) << camiones->matricula.toStdString();
    EXPECT_TRUE(propietarios->nro_doc.isEmpty()) << propietarios->nro_doc.toStdString();
    EXPECT_EQ(servidor.ultimo().ruta, kRuta + "26UY000777");
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.ultimo().toStdString();
    EXPECT_FALSE(w.grpDatos->isHidden());
    EXPECT_FALSE(w.nro_dna->isEnabled());
    EXPECT_FALSE(w.btnDescargar->isEnabled());
    // clang-format off
    const QStringList vistos{w.nro_original->text(),    w.fecha->text(),          w.zezezi_ingreso->currentText(),
                             w.zezezi_salida->currentText(), w.tipo_mic->currentText(), w.deposito->text(),
                             w.pais_origen->currentText(),   w.pais_destino->currentText(),
                             w.mat_tractor->currentText(),   w.mat_semi->currentText(), w.cmbChofer->currentText(),
                             w.cmbEmpresa->currentText()};
    // clang-format on
    EXPECT_EQ(vistos.join("|"), QString("M-0777|05/12/2026|Chuy|Rivera|EGRESO|D01|URUGUAY|ARGENTINA|ABC1234|ACOP002|"
                                        "MARÍA GÓMEZ|Transportes Norte"));
    // An empty ballast flag presets the box.
    EXPECT_TRUE(w.chkLastre->isChecked());

    // Changed from its preset, so the 0 stored in lastre_aut proves that the user's choice is what
    // gets saved.
    w.chkLastre->setChecked(false);
    w.guardo();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(valor(db, "select count(*) from TR600007 where codigo=" + QString::number(viejo)), "0");
    EXPECT_EQ(valor(db, "select numero from TR600007 where codigo=" + QString::number(ajeno)), "AJENO");
    // The manifest saved is a new row with a later code, and not the old row written over.
    EXPECT_GT(mic->id(), ajeno);
    // The crossing date is the day of saving, while the manifest date comes from the answer. The
    // record is stored with estado 1, tipo_reg M, both cities 0 and the marks numerado, modificado
    // and mic_aut at 1.
    EXPECT_EQ(filas(db, kCabezal + "where codigo=" + QString::number(mic->id())),
              QStringList{"M-0777|2|26UY000777|1|4|1|D01|20261205|" + fecha_a_yyyymmdd(hoy()) +
                          "|M|1|2|3|858|32|0|0|5|6|1|1|1|0|"});
}

TEST_P(ConsultaMicPrueba, AnAuthorisationIsCheckedInOrderAndAFailedSaveKeepsTheOldManifestAndTheWindow)
{
    respondo("26UY000777", 200, fixture("manifiesto.xml"));
    const int viejo = guardo_mic("VIEJO", 2, "26UY000777");
    // The answer's number is M-0777, so saving it for company 2 clashes with this row. The clash
    // comes from the database side of the save, after the window's own checks have passed.
    guardo_mic("M-0777", 2, "26UY000555");  // the company's number is taken by another manifest
    Tform_ingreso_aut_mic w(*mic);
    w.nro_dna->setText("26UY000777");
    w.descargo();
    ASSERT_FALSE(w.grpDatos->isHidden());

    const QList<QPair<QComboBox *, QString>> orden = {{w.cmbEmpresa, "Debe seleccionar Empresa"},
                                                      {w.pais_origen, "Debe seleccionar pais de Origen"},
                                                      {w.pais_destino, "Debe seleccionar pais de Destino"},
                                                      {w.mat_tractor, "Debe declarar Matricula del Tractor"}};
    QStringList antes;
    // The four texts are kept before clearing, in the order of the checks, to be put back one at a
    // time.
    for (const auto &[combo, mensaje] : orden) {
        antes << combo->currentText();
        combo->setCurrentIndex(-1);
    }
    // With all four empty the first save complains of the company. Once that is restored the
    // second complains of the country of origin, and so on to the truck, which shows both the
    // texts and their order. The last turn fills the truck again, leaving the form complete for
    // the save below.
    for (int i = 0; i < orden.size(); ++i) {
        w.guardo();
        EXPECT_EQ(dialogos.ultimo(), orden[i].second);
        selecciono_texto(orden[i].first, antes[i]);
    }
    EXPECT_EQ(manifiestos(), 2);

    dialogos.mensajes.clear();
    w.guardo();
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogos.ultimo().startsWith("No se pudo guardar la autorización del Mic.\r"))
        << dialogos.ultimo().toStdString();
    // Replacing is all or nothing: the old manifest is still there under its code, the count stays
    // at 2 and the object in memory keeps no code for the row that was not stored.
    EXPECT_EQ(valor(db, "select numero from TR600007 where codigo=" + QString::number(viejo)), "VIEJO");
    EXPECT_EQ(manifiestos(), 2);
    EXPECT_EQ(mic->id(), 0);
}

TEST_P(ConsultaMicPrueba, ADownloadStoresTheManifestAtOnceAndRefusesANumberAlreadyStored)
{
    respondo("26UY000777", 200, fixture("manifiesto.xml"));
    TfrmDescargarMIC w(*mic);
    w.edtDNA->setText(" 26UY000777 ");
    w.descargo();
    EXPECT_EQ(w.lblResultado->text(), "MIC ingresado correctamente");
    EXPECT_EQ(servidor.ultimo().ruta, kRuta + "26UY000777");
    // Read without a condition, so it also proves that there is a single row. Unlike an
    // authorisation, the download stores estado 5, an empty tipo_reg, no driver, the answer's
    // crossing date, cities 100 and 200, mic_aut 0 and the oficializacion stamp.
    EXPECT_EQ(filas(db, kCabezal),
              QStringList{"M-0777|2|26UY000777|1|4|5|D01|20261205|20261205||1|2|0|858|32|100|200|5|6|1|1|0|0|"
                          "20261206101010"});

    // The number is still in the box, so this asks for it again. The refusal comes from the local
    // table before any query: the server's request count does not move.
    const int pedidos = servidor.cantidad();
    w.descargo();
    EXPECT_EQ(w.lblResultado->text(), "El DNA ingresado ya existe en base");
    EXPECT_EQ(servidor.cantidad(), pedidos);
    EXPECT_EQ(manifiestos(), 1);
}

// A server that takes the query and never answers: the window waits under
// a progress window, its events going on, and "Cancelar" ends the query at
// once, saying so; nothing is stored.
TEST_P(ConsultaMicPrueba, ASilentServerIsWaitedForUnderAProgressWindowThatCancels)
{
    RespuestaPrueba mudo;
    mudo.cuerpo = fixture("manifiesto.xml");
    // Far beyond the 5000 ms allowed below, so the test passes only if cancelling cuts the wait
    // short.
    mudo.demora_ms = 60000;
    servidor.ruta("GET", kRuta, mudo);
    // Set up before the query because descargo does not return until the query ends. The condition
    // holds the cancel back until the server has received the request, so a query in course is
    // what gets cancelled.
    CanceloProgreso cancelo([this] { return servidor.cantidad() > 0; });
    TfrmDescargarMIC d(*mic);
    d.edtDNA->setText("26UY000777");
    QElapsedTimer reloj;
    reloj.start();
    d.descargo();
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_EQ(cancelo.etiqueta, "Consultando en DNA el Mic 26UY000777...");
    EXPECT_EQ(d.lblResultado->text(),
              "Problemas al intentar obtener la información: Consulta cancelada por el usuario.");
    EXPECT_EQ(manifiestos(), 0);
}

TEST_P(ConsultaMicPrueba, AnUnusableAnswerIsReportedAndNothingIsStored)
{
    // Each case runs through both windows, made anew so that no text or state is left from the
    // case before. The number stays editable after a failure, to correct it and try again.
    for (const Falla &f : fallas()) {
        SCOPED_TRACE(f.nombre);
        servidor.ruta("GET", kRuta, f.status, f.cuerpo);
        dialogos.mensajes.clear();
        Tform_ingreso_aut_mic a(*mic);
        a.nro_dna->setText("26UY000777");
        a.descargo();
        EXPECT_EQ(dialogos.ultimo(), f.autorizacion);
        EXPECT_TRUE(a.grpDatos->isHidden());
        EXPECT_TRUE(a.nro_dna->isEnabled());

        TfrmDescargarMIC d(*mic);
        d.edtDNA->setText("26UY000777");
        d.descargo();
        EXPECT_EQ(d.lblResultado->text(), f.descarga);
        EXPECT_EQ(manifiestos(), 0);
    }
    // With no number typed both windows stop at their own check, each with its text.
    Tform_ingreso_aut_mic a(*mic);
    a.descargo();
    EXPECT_EQ(dialogos.ultimo(), "Debe ingresar Nro DNA del Mic");
    TfrmDescargarMIC d(*mic);
    d.descargo();
    EXPECT_EQ(d.lblResultado->text(), "Falta ingresar el DNA");
}

// The restore works on the base manifest: registered as 26UY000123, CRT
// "UY001&2" registered as 1 with its two lines, and two image rows of the CRT.
class RestauroMic : public ConsultaMicPrueba {
protected:
    void SetUp() override
    {
        ConsultaMicPrueba::SetUp();
        if (IsSkipped())
            return;
        // The CRT gets image rows so that the tests can see them change: two are stored here, and
        // one is left after a restore is saved or the manifest is reset.
        ejecuto(db, "update TR600004 set imagen=2 where codigo=10");
        for (const char *i : {"1, 0, 1, 1, 1, '', 10, 1", "1, 1, 2, 2, 0, 'I', 10, 0"})
            ejecuto(db, QString("insert into TR600126 values (%1)").arg(i));
        lleno_base();
        // Values that a restore and a reset both have to change, so that a field left untouched
        // shows up in the comparison.
        mic->estado = ConErrores;
        mic->tipo_reg = "M";
        mic->mic_aut = 1;
        // Taken by reference: the lines edited must be those of the manifest, or salvo would store
        // them unchanged.
        for (Mic_linea_t &l : mic->crts.get_cod_crt(10)->lineas) {
            l.numerado = true;
            l.operacion = "M";
        }
        mic->salvo(false);
        mic->seteo_numerado(mic->id(), true);
        // Reads the manifest back, so each test starts with the object in memory equal to its
        // stored rows. A failure here is fatal and keeps the test body from running.
        ASSERT_TRUE(mic->cargo(mic->id()));
        codigo = mic->id();
    }
    // The stored state as one text per row: the header, the CRT, its lines in order and the count
    // of image rows. It reads the tables and not the object, so a change still in memory does not
    // show.
    QStringList guardado()
    {
        const QString c = QString::number(codigo);
        return filas(db,
                     "select estado, tipo_reg, numerado, modificado, mic_aut, fecha_manif, deposito from TR600007 "
                     "where codigo=" +
                         c) +
               filas(db, "select numero_dna, operacion from TR600008 where codigo=" + c) +
               filas(db, "select linea, numerado, operacion from TR600009 where codigo=" + c + " order by linea") +
               filas(db, "select count(*) from TR600126 where codcrt=10");
    }
    int codigo = 0;
};
EN_AMBOS_MOTORES(RestauroMic);

TEST_P(RestauroMic, TheAnswerRegistersTheCrtsAndLinesItNamesAndNothingIsStoredUntilSaved)
{
    respondo("26UY000123", 200, fixture("restauracion.xml"));
    const QStringList antes = guardado();
    Trestaurar w(*mic);
    // Called directly in place of waiting for the timer; this one call takes the window to its
    // last step.
    w.timerTimer();
    EXPECT_EQ(w.paso, Trestaurar::Terminado);
    EXPECT_EQ(w.lblProceso->text(), "Informacion Procesada OK.");
    EXPECT_FALSE(w.btnGuardar->isHidden());
    EXPECT_FALSE(w.btnGuardarYAbrir->isHidden());
    EXPECT_TRUE(w.imgError->isHidden());
    // Closing here drops the restore: the window wrote nothing.
    EXPECT_EQ(guardado(), antes);

    guardo_restaurado(*mic);
    // The header leaves estado 3 for 1 and takes the answer's date and deposit, the CRT's number
    // goes from 1 to 3, and both lines stay registered with their operation cleared.
    EXPECT_EQ(guardado(), (QStringList{"1||1|0|0|20261211|0002", "3|", "1|1|", "2|1|", "1"}));
}

TEST_P(RestauroMic, AFailedRestoreLeavesTheManifestAsLoaded)
{
    auto casos = fallas();
    // A case only the restore can meet, so the texts of the other two readers stay empty.
    casos.push_back({"a CRT without its number",
                     200,
                     fixture("restauracion_sin_nro_crt.xml"),
                     {},
                     {},
                     "DNA no informó el Nro DNA del CRT UY001&2."});
    // Looks at the object in memory, where a restore makes its changes before they are saved. The
    // CRT is looked up on each call and no pointer to it is kept between restores.
    const auto cargado = [] {
        const Mic_CRT_t *e = mic->crts.get_cod_crt(10);
        return QString("%1|%2|%3|%4|%5")
            .arg(mic->estado)
            .arg(mic->numerado)
            .arg(e->numero_dna)
            .arg(e->operacion)
            .arg(mic->deposito);
    };
    const QString antes = cargado();
    EXPECT_EQ(antes, "3|1|1|A|0001");
    // The same manifest serves all the cases without being loaded again, so a change left behind
    // by one would also show in those that follow.
    for (const Falla &f : casos) {
        SCOPED_TRACE(f.nombre);
        servidor.ruta("GET", kRuta, f.status, f.cuerpo);
        Trestaurar w(*mic);
        w.timerTimer();
        EXPECT_EQ(w.paso, Trestaurar::Terminado);
        EXPECT_EQ(w.lblProceso->text(), f.restauracion);
        EXPECT_FALSE(w.imgError->isHidden());
        EXPECT_TRUE(w.btnGuardar->isHidden());
        EXPECT_EQ(cargado(), antes);
        // The window keeps a way out: "Cerrar", closing as cancelled.
        ASSERT_FALSE(w.btnCerrar->isHidden());
        w.btnCerrar->click();
        EXPECT_EQ(w.result(), int(Trestaurar::Cancelar));
    }
}

TEST_P(RestauroMic, AManifestWithoutCustomsNumberGoesBackToUnregistered)
{
    mic->numero_dna.clear();
    reseteo_sin_dna(*mic);
    // The reset writes the tables itself. Estado and the marks go to 0, the CRT loses its number,
    // and the CRT and its lines return to operation A, ready to be registered anew. The date and
    // the deposit are kept, since no answer replaces them.
    EXPECT_EQ(guardado(), (QStringList{"0||0|0|0|20261210|0001", "0|A", "1|0|A", "2|0|A", "1"}));
}

}  // namespace
