/*
 * Exercises the representative records, the setting that ties a signing certificate to a document
 * number, and the two windows that use them. The record tests call `representante_t` directly and
 * check its answers, partly against rows read with plain SQL. The window tests go through the
 * globals `representante` and `Tipo_Doc_Personal`, which the fixture creates before a window is
 * opened: the edit window takes the loaded record in `cargo_form`, runs its checks in order, then
 * writes the row and the certificate setting. The certificates come from a temporary folder of
 * test files, some fit for signing and some not.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/ui/chequeos.h"
#include "masterdata/representante.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/ui/frm_representante.h"
#include "masterdata/ui/frm_representante_sel.h"
#include "support/base_prueba.h"
#include "support/certificado_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

namespace {

class RepresentantesEnMotor : public PruebaEnMotor {
protected:
    int guardo(representante_t &r, const QString &nombre, int tipo, const QString &nro)
    {
        // Puts the key back to 0, so `salvo` inserts a new row even if the object still holds
        // another one, and returns the new key.
        r.inicializo();
        r.nombre = nombre;
        r.tipo_doc = tipo;
        r.nro_doc = nro;
        return r.salvo();
    }
};

EN_AMBOS_MOTORES(RepresentantesEnMotor);

TEST_P(RepresentantesEnMotor, SavesAndLoadsWithTheWebServiceCredentials)
{
    representante_t r(db);
    EXPECT_TRUE(r.se_creo_tabla);
    r.inicializo();
    r.nombre = "PEREZ JUAN";
    r.direccion = "CALLE 1";
    r.tipo_doc = 2;
    r.nro_doc = "210000000011";
    r.email = "juan@perez.uy";
    r.userdna = "JPEREZ";
    // The quote would end an SQL literal early if the password were put into the statement as it
    // stands.
    r.passdna = "cl'ave";
    EXPECT_EQ(r.salvo(), 1);
    // Keys count up from an empty table, so this row gets 2, the key that `elimino(2)` removes
    // further down.
    EXPECT_EQ(guardo(r, "OTRO", 2, "2"), 2);

    representante_t leido(db);
    EXPECT_FALSE(leido.se_creo_tabla);
    ASSERT_TRUE(leido.cargo(1));
    EXPECT_EQ(leido.nombre, "PEREZ JUAN");
    EXPECT_EQ(leido.direccion, "CALLE 1");
    EXPECT_EQ(leido.tipo_doc, 2);
    EXPECT_EQ(leido.nro_doc, "210000000011");
    EXPECT_EQ(leido.email, "juan@perez.uy");
    EXPECT_EQ(leido.userdna, "JPEREZ");
    EXPECT_EQ(leido.passdna, "cl'ave");
    EXPECT_FALSE(leido.cargo(9));

    // Saving again keeps the key; the key index refuses a second row with it.
    leido.nombre = "PEREZ JUAN B";
    EXPECT_EQ(leido.salvo(), 1);
    EXPECT_EQ(valor(db, "select count(*) from TR600029"), "2");
    QSqlQuery q(db->db());
    // Plain SQL goes past the class, so it is the index of the table that has to refuse key 1.
    EXPECT_FALSE(q.exec("insert into TR600029 (codigo) values (1)"));

    // inicializo keeps the e-mail and the credentials.
    leido.inicializo();
    EXPECT_EQ(leido.Id(), 0);
    EXPECT_EQ(leido.userdna, "JPEREZ");
    EXPECT_TRUE(leido.nombre.isEmpty());

    const QStringList nombres = leido.nombres();
    ASSERT_EQ(nombres.size(), 2);
    // Names come sorted, not in key order: OTRO has key 2 and PEREZ JUAN B has key 1.
    EXPECT_EQ(nombres[0], "OTRO");
    leido.elimino(2);
    EXPECT_EQ(leido.doy_nombre(2), "");
}

TEST_P(RepresentantesEnMotor, NamesAndDocumentsAreLookedUp)
{
    representante_t r(db);
    const int a = guardo(r, "GOMEZ ANA", 2, "100");
    const int b = guardo(r, "DIAZ LUIS", 1, "100");
    // The text is trimmed and put in capitals before the search.
    EXPECT_EQ(r.doy_codigo("  gomez ana "), a);
    EXPECT_EQ(r.doy_codigo("NADIE"), 0);
    EXPECT_EQ(r.doy_nombre(b), "DIAZ LUIS");
    // The second argument is a key to leave out: 0 leaves none out, while a record's own key lets
    // it keep its name.
    EXPECT_TRUE(r.nombre_existe("GOMEZ ANA", 0));
    EXPECT_FALSE(r.nombre_existe("GOMEZ ANA", a));
    // Both rows hold number 100, so the type decides: 2 finds GOMEZ ANA, 1 finds DIAZ LUIS and 3
    // finds nobody.
    EXPECT_EQ(r.doy_rep_por_tipo_y_nro_doc(0, 2, "100"), a);
    EXPECT_EQ(r.doy_rep_por_tipo_y_nro_doc(a, 2, "100"), 0);
    EXPECT_EQ(r.doy_rep_por_tipo_y_nro_doc(0, 1, "100"), b);
    EXPECT_EQ(r.doy_rep_por_tipo_y_nro_doc(0, 3, "100"), 0);
}

TEST_P(RepresentantesEnMotor, AnOldTableGetsItsLateColumnsAndAUniqueKeyOnce)
{
    ejecuto(db,
            "create table TR600029 (codigo integer, nombre varchar(240), direccion varchar(240), "
            "nro_doc varchar(15), tipo_doc integer)");
    // This index is not unique, so merely finding an index on the key is not enough for the
    // upgrade. The insert at the end is refused only once a unique one is in place.
    ejecuto(db, "create index TR600029PX on TR600029 (codigo)");
    ejecuto(db, "insert into TR600029 (codigo, nombre) values (1, 'VIEJO')");
    {
        representante_t r(db);
        EXPECT_FALSE(r.se_creo_tabla);
        ASSERT_TRUE(r.cargo(1));
        // The column was added by the constructor just now, so the old row holds null there, which
        // loads as empty text.
        EXPECT_TRUE(r.userdna.isEmpty());
    }
    representante_t otra_vez(db);  // nothing left to add
    EXPECT_EQ(valor(db, "select count(*) from TR600029 where email is null and passdna is null"), "1");
    QSqlQuery q(db->db());
    EXPECT_FALSE(q.exec("insert into TR600029 (codigo) values (1)"));
}

TEST(CertificadoRepresentante, TheSettingIsNamedAfterTheDocumentNumber)
{
    representante_t::grabo_certificado("12345", "PEREZ JUAN");
    EXPECT_EQ(representante_t::clave_certificado("12345"), "CERT12345");
    EXPECT_EQ(representante_t::leo_certificado("12345"), "PEREZ JUAN");
    EXPECT_EQ(representante_t::leo_certificado("999"), "");
}

// ---- the signing certificates of the personal store ----

constexpr long kHora = 3600, kDia = 86400;

// Writes the store the representative window reads: one certificate fit for
// signing, one that expires within three hours, one without its key, one expired.
void preparo_almacen(const QString &carpeta)
{
    QDir().mkpath(carpeta);
    CertPrueba("PEREZ JUAN", -kDia, 365 * kDia).p12(carpeta + "/valido.p12");
    CertPrueba("VENCE PRONTO", -kDia, 2 * kHora).p12(carpeta + "/vence.pfx");
    CertPrueba("SIN CLAVE", -kDia, 365 * kDia).pem(carpeta + "/sin_clave.pem", nullptr);
    CertPrueba("VENCIDO", -2 * kDia, -kDia).p12(carpeta + "/vencido.p12");
    // With four hours left it passes the three-hour limit now, but judged two hours later it has
    // two left and drops out.
    CertPrueba("ALVAREZ ROSA", -kDia, 4 * kHora).p12(carpeta + "/justo.p12");
}

TEST(CertificadosFirma, OnlyCertificatesWithKeyValidForThreeMoreHours)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    preparo_almacen(dir.path());
    // The moment to judge by is an argument, so the test can move two hours ahead without waiting.
    const QStringList l = certificados_para_firma(dir.path(), QDateTime::currentDateTimeUtc());
    EXPECT_EQ(l, QStringList({"ALVAREZ ROSA", "PEREZ JUAN"}));
    // Two hours later the one valid for four hours no longer qualifies.
    EXPECT_EQ(certificados_para_firma(dir.path(), QDateTime::currentDateTimeUtc().addSecs(2 * kHora)),
              QStringList({"PEREZ JUAN"}));
    EXPECT_TRUE(certificados_para_firma(dir.path() + "/no_existe", QDateTime::currentDateTimeUtc()).isEmpty());
}

// ---- the representative window ----

class VentanaRepresentante : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        SALTO_SIN_POSTGRES(GetParam());
        ASSERT_TRUE(certs.isValid());
        preparo_almacen(certs.path());
        base = std::make_unique<BasePrueba>(GetParam());
        db = base->db();
        base_dna = std::make_unique<BasePrueba>(GetParam());
        creo_tipos_documento(base_dna->db(),
                             {"1, 858, 'CI', 'CEDULA DE IDENTIDAD'", "2, 858, 'RUT', 'R.U.T.'", "3, 32, 'DNI', 'DNI'"});
        // The windows read these globals, so both must exist, and the types must be stored, before
        // a window is built.
        Tipo_Doc_Personal = new Tipo_Doc_Personal_t(base_dna->db());
        representante = new representante_t(db);
        representante->inicializo();
    }
    void TearDown() override
    {
        // Both objects work on the fixture's databases, which are destroyed only after TearDown.
        // Nulling the globals keeps a later TearDown from deleting the same objects again, since
        // googletest calls it even after a skipped SetUp.
        delete representante;
        delete Tipo_Doc_Personal;
        representante = nullptr;
        Tipo_Doc_Personal = nullptr;
    }
    QTemporaryDir certs;
    std::unique_ptr<BasePrueba> base, base_dna;  // the operational and the reference database
    DBConn *db = nullptr;
};

EN_AMBOS_MOTORES(VentanaRepresentante);

TEST_P(VentanaRepresentante, SavesTheRepresentativeAndItsCertificateSetting)
{
    TfrmRepresentante w(nullptr, certs.path());
    EXPECT_EQ(w.windowTitle(), "Datos de Representante");
    // Home-country types with an empty first item, R.U.T. chosen.
    EXPECT_EQ(w.tipo_doc->itemText(0), "");
    EXPECT_EQ(w.tipo_doc->currentText(), "R.U.T.");
    // DNI belongs to country 32, so it is not offered.
    EXPECT_LT(w.tipo_doc->findText("DNI"), 0);
    // The document number edit holds what its column does.
    EXPECT_EQ(w.nro_doc->maxLength(), representante_t::tabla().largo("nro_doc"));
    // Of the five files in the store, two have a key and more than three hours left.
    ASSERT_EQ(w.certificado->count(), 2);
    EXPECT_EQ(w.certificado->itemText(0), "ALVAREZ ROSA");
    EXPECT_LT(w.certificado->findText("VENCE PRONTO"), 0);

    w.nombre->setText("PEREZ JUAN");
    w.nro_doc->setText("4001");
    w.certificado->setCurrentIndex(w.certificado->findText("PEREZ JUAN"));
    w.userdna->setText("JP");
    w.passdna->setText("secreta");
    DialogosGrabados d;
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_TRUE(d.mensajes.isEmpty()) << d.ultimo().toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(representante_t::leo_certificado("4001"), "PEREZ JUAN");
    EXPECT_EQ(valor(db, "select tipo_doc from TR600029"), "2");
    EXPECT_EQ(valor(db, "select passdna from TR600029"), "secreta");

    // Opened again and renumbered: the setting goes under the new number, the
    // old one stays.
    ASSERT_TRUE(representante->cargo(representante->Id()));
    // The edit window works on the global record, so that one is loaded first and `cargo_form`
    // then shows it.
    TfrmRepresentante e(nullptr, certs.path());
    e.cargo_form();
    EXPECT_EQ(e.certificado->currentText(), "PEREZ JUAN");
    EXPECT_EQ(e.passdna->text(), "secreta");
    e.nro_doc->setText("4002");
    e.certificado->setCurrentIndex(e.certificado->findText("ALVAREZ ROSA"));
    QTest::mouseClick(e.btnAceptar, Qt::LeftButton);
    EXPECT_TRUE(d.mensajes.isEmpty());
    EXPECT_EQ(representante_t::leo_certificado("4002"), "ALVAREZ ROSA");
    EXPECT_EQ(representante_t::leo_certificado("4001"), "PEREZ JUAN");
    // The loaded record kept its key, so the second accept updated the row instead of adding one.
    EXPECT_EQ(valor(db, "select count(*) from TR600029"), "1");
}

TEST_P(VentanaRepresentante, ChecksInOrderNamingTheRepresentativeWithTheSameDocument)
{
    representante->inicializo();
    representante->nombre = "GOMEZ ANA";
    representante->tipo_doc = 2;
    representante->nro_doc = "100";
    representante->salvo();
    const int gomez = representante->Id();

    struct Caso {
        const char *nombre, *tipo, *nro, *mensaje, *foco;
    };
    // Each refused row fails one check and passes those before it, which fixes the order of the
    // checks. The last row passes with number 100 because its type differs from GOMEZ ANA's.
    const Caso casos[] = {
        {" ", "R.U.T.", "1", "Nombre de Representante no puede ser vacio", "nombre"},
        {"GOMEZ ANA", "R.U.T.", "1", "Nombre de Representante ya existe", "nombre"},
        {"OTRO", "", "1", "Tipo de documento incorrecto", "tipo_doc"},
        {"OTRO", "R.U.T.", "", "Nro. de documento incorrecto", "nro_doc"},
        {"OTRO", "R.U.T.", "100", "Tipo y Nro de Documento identicos a datos de GOMEZ ANA", "nro_doc"},
        {"OTRO", "CEDULA DE IDENTIDAD", "100", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        // A cleared record has key 0, so GOMEZ ANA counts as somebody else in the look-ups.
        representante->inicializo();
        TfrmRepresentante w(nullptr, certs.path());
        w.show();
        w.nombre->setText(c.nombre);
        w.tipo_doc->setCurrentIndex(w.tipo_doc->findText(c.tipo));
        w.nro_doc->setText(c.nro);
        DialogosGrabados d;
        const bool ok = verifico(w.chequeos());
        EXPECT_EQ(ok, !*c.mensaje);
        if (*c.mensaje) {
            EXPECT_EQ(d.textos(), QStringList{c.mensaje});
            // Fatal, because the next line follows the pointer.
            ASSERT_NE(w.focusWidget(), nullptr);
            EXPECT_EQ(w.focusWidget()->objectName(), QString(c.foco));
        }
    }
    // The representative itself saved again under its own values passes.
    ASSERT_TRUE(representante->cargo(gomez));
    TfrmRepresentante e(nullptr, certs.path());
    e.cargo_form();
    DialogosGrabados d;
    EXPECT_TRUE(verifico(e.chequeos()));
    // No certificate stored: none selected.
    EXPECT_EQ(e.certificado->currentIndex(), -1);
}

TEST_P(VentanaRepresentante, ThePickerRequiresAChoice)
{
    representante->nombre = "UNO";
    representante->salvo();
    TFormSelRep s;
    EXPECT_EQ(s.windowTitle(), "Seleccion de Representante");
    ASSERT_EQ(s.nombre->count(), 1);
    DialogosGrabados d;
    // With nothing selected the picker shows its message and is not accepted; the same dialog can
    // still be accepted after a choice.
    s.nombre->setCurrentIndex(-1);
    s.okClick();
    EXPECT_EQ(d.ultimo(), "Debe seleccionar Representante");
    EXPECT_NE(s.result(), QDialog::Accepted);
    s.nombre->setCurrentIndex(0);
    s.okClick();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(s.nombre_elegido(), "UNO");
}

}  // namespace
