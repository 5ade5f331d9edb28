/*
 * Tests the settings window and its proxy window against a scratch database, temporary folders and
 * local test servers. The fixture wipes the stored settings, fills a small configuration table,
 * swaps the program's two global objects for its own and puts the old ones back afterwards. A
 * typical test stores values, builds the form, calls cargo_form to bring them on screen, edits
 * fields, then presses OK, Cancel or a test button. It then checks three places: the dialogs
 * recorded in dlg, the form's result and current page, and what reached the settings store or the
 * database. Stored values must be written before cargo_form, and dlg.mensajes keeps growing until
 * a test clears it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "app/modulo/frm_config.h"
#include "app/modulo/frm_config_correo.h"
#include "app/modulo/frm_config_gateway.h"
#include "app/modulo/frm_config_mensajeria.h"
#include "app/modulo/frm_config_web.h"
#include "core/ajustes.h"
#include "core/carga_sql.h"
#include "core/config.h"
#include "core/registro.h"
#include "core/servicios_web.h"
#include "core/ui/frm_config_paginas.h"
#include "core/ui/frm_proxy.h"
#include "messaging/soap_dna.h"
#include "messaging/te_tipos_mensajes.h"
#include "platform/curl_cliente.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/servidor_http.h"
#include "support/servidor_smtp.h"

namespace {

// Machine-wide settings of this test program go to a temporary folder, never
// to the machine's own.
QTemporaryDir &carpeta_maquina()
{
    // Made on the first call and kept until the program ends, so the folder outlives each test
    // that points the system scope elsewhere and then back here. Its destructor removes the folder
    // at exit.
    static QTemporaryDir d;
    return d;
}

// Empties the user and system scopes and the user's proxy, so a test can take an absent key as
// proof that nothing was stored. The system scope must already point at the temporary folder when
// this runs, since clear() acts on whatever file the scope names at that moment.
void borro_ajustes()
{
    QSettings(QSettings::UserScope, "Velantrix", nombre_programa()).clear();
    QSettings(QSettings::SystemScope, "Velantrix", nombre_programa()).clear();
    grabo_proxy_usuario({});
}

}  // namespace

// Gives each test a fresh database, fresh folders and its own config and te_tipos_mensajes
// objects. Tests that need the folder fields filled call guardo_carpetas before cargo_form; the
// others start with no folder stored.
class FrmConfig : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // setPath only affects QSettings objects created after it, so it has to run before the
        // first SetUp, whose borro_ajustes opens the system scope.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, carpeta_maquina().path());
    }

    void SetUp() override
    {
        // Runs here as well as in TearDown, so settings left by a run that was cut short cannot
        // reach this test.
        borro_ajustes();
        db = base.db();
        // The table is made without a noEnvioWebLastre column, yet
        // OkStoresTheMailAccountAndWritesTheConfigurationRecord reads that column back after OK.
        // The column therefore has to be added between this point and that read.
        cargo_script_sql(db,
                         "CREATE TABLE config01 (carv_0 integer, userDna varchar(40), pwdDna varchar(40), "
                         "verifico_clienteDuplicado integer);\n"
                         "INSERT INTO config01 (carv_0, userDna, pwdDna, verifico_clienteDuplicado) "
                         "VALUES (80, 'USR', 'PWD', 1);\n");
        // The message types come from the project's own data script instead of invented rows, so
        // type names expected by the tests, such as "DAE - VAN", must match that script. If it
        // cannot be opened, the ASSERT ends SetUp and the test body does not run.
        QFile tipos_sql(QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna/30_tipos_mensajes.sql");
        ASSERT_TRUE(tipos_sql.open(QIODevice::ReadOnly));
        cargo_script_sql(db, QString::fromUtf8(tipos_sql.readAll()));
        // The old pointers are kept before the globals are overwritten further down; TearDown
        // needs them to leave the globals as it found them.
        config_antes = config;
        tipos_antes = te_tipos_mensajes;
        // Loaded from the row inserted above before it becomes the global, so the form starts from
        // carv_0 80, user USR, password PWD and the duplicate check on.
        cfg = std::make_unique<config_t>(db);
        cfg->cargo();
        config = cfg.get();
        tipos = std::make_unique<te_tipos_mensajes_t>(db);
        te_tipos_mensajes = tipos.get();
        // Only these five folders exist. Tests use other names under the same root, "no-existe"
        // and "borrada", as paths that are missing.
        for (const char *n : {"salida", "entrada", "temporal", "pdf", "importacion"})
            QDir().mkpath(carpetas.filePath(n));
    }
    void TearDown() override
    {
        // The fixture's members are destroyed after TearDown, so putting the globals back here
        // means they never point at the freed cfg and tipos.
        config = config_antes;
        te_tipos_mensajes = tipos_antes;
        borro_ajustes();
    }
    QString carpeta(const char *n) const { return carpetas.filePath(n); }
    // Stores the five existing folders under their per-user keys, as an earlier OK would have left
    // them. It has no effect on a form that is already loaded, so it is called before cargo_form.
    void guardo_carpetas()
    {
        grabo_texto_registro("DIR_OUT", carpeta("salida"));
        grabo_texto_registro("DIR_IN", carpeta("entrada"));
        grabo_texto_registro("DIR_TEMP", carpeta("temporal"));
        grabo_texto_registro("DIR_PDF", carpeta("pdf"));
        grabo_texto_registro("DIR_IMPORTACION", carpeta("importacion"));
    }

    // Declared before cfg and tipos because members are destroyed in reverse order: both were
    // built on this object's connection, and it has to outlive them.
    BasePrueba base;
    DBConn *db = nullptr;
    QTemporaryDir carpetas;
    std::unique_ptr<config_t> cfg;
    std::unique_ptr<te_tipos_mensajes_t> tipos;
    config_t *config_antes = nullptr;
    te_tipos_mensajes_t *tipos_antes = nullptr;
    // Takes the place of the real dialogs: messages pile up in mensajes, and archivos holds the
    // answers for the file chooser. Tests with several steps clear mensajes between them, or an
    // earlier message would spoil the next comparison.
    DialogosGrabados dlg;
};

namespace {
// An address on this machine where nothing listens: a port taken and let go
// (empty when none could be taken).
QString url_sin_servidor()
{
    // listen without a port lets the system pick a free one. The address is built while the server
    // still holds that port, and the server closes as the function returns, which leaves the port
    // with no listener.
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost))
        return {};
    return "http://127.0.0.1:" + QString::number(s.serverPort());
}
}  // namespace

// Other code and these tests reach controls by object name, page order and public members, so a
// renamed control or a moved tab fails here first.
TEST_F(FrmConfig, ControlsCarryTheirNamesAndTheWindowOpensOnTheFirstPage)
{
    // cargo_form is not called, so what is checked below, the list of message types included, must
    // come from the constructor alone.
    TfrmConfig f;
    EXPECT_EQ(f.objectName(), QString("frmConfig"));
    EXPECT_EQ(f.windowTitle(), QString("Configuracion"));
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    QStringList paginas;
    for (int i = 0; i < f.PageControl1->count(); ++i)
        paginas << f.PageControl1->tabText(i);
    EXPECT_EQ(paginas, QStringList({"Directorios", "Mensajeria", "Servicios Web", "Impresion", "Zezezi", "E-Mail"}));
    // findChild searches the whole tree of children, so a control may sit on any page or inside a
    // group and still be found by its name.
    for (const char *n : {"envio",
                          "recep",
                          "temporal",
                          "txtPDF",
                          "txtDirImportacion",
                          "chkVerficoCliDuplicado",
                          "tipo_mensaje",
                          "enviodna",
                          "noEnvioWebLastre",
                          "txtUrlWeb",
                          "btnProbarWeb",
                          "chkHojaMic",
                          "cboHojaMic",
                          "chkHojaCrt",
                          "cboHojaCRT",
                          "chkPreguntoArmado",
                          "txtUsuarioZezezi",
                          "txtContrasenaZezezi",
                          "btnProxy",
                          "txtHost",
                          "txtPuerto",
                          "txtUsuario",
                          "txtContrasena",
                          "txtRemitente",
                          "txtNombre",
                          "txtCCO",
                          "chkValidarEmail",
                          "chkMailEnvioPorSmtp",
                          "cboClienteCorreo",
                          "btnProbarConexion",
                          "SpeedButton1",
                          "SpeedButton2",
                          "SpeedButton3",
                          "btnPDF",
                          "btnDirImportacion"})
        EXPECT_NE(f.findChild<QWidget *>(n), nullptr) << n;
    // Each password field is checked separately, because the mail page has two of them, one for
    // the mail account and one for the database.
    EXPECT_EQ(f.tsZezezi->txtContrasenaZezezi->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.tsEMail->txtContrasena->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.tsEMail->txtContrasenaBD->echoMode(), QLineEdit::Password);
    // The messaging types valid today fill their list.
    EXPECT_GE(f.tsMensajeria->tipo_mensaje->count(), 1);
}

// The chooser takes its answer from dlg.archivos: first one path, then none. Only the PDF button
// is pressed, with a starting text that differs from the answer, so the change can be seen.
TEST_F(FrmConfig, FolderButtonsOfferTheChooserAndTakeTheChosenFolder)
{
    TfrmConfig f;
    f.tsDirectorios->txtPDF->setText(carpeta("pdf"));
    dlg.archivos = {carpeta("salida")};
    f.tsDirectorios->btnPDF->click();
    EXPECT_EQ(f.tsDirectorios->txtPDF->text(), carpeta("salida"));
    dlg.archivos.clear();  // cancelled: the text stays
    f.tsDirectorios->btnPDF->click();
    EXPECT_EQ(f.tsDirectorios->txtPDF->text(), carpeta("salida"));
}

// Each round breaks one of the five folders and expects the message to name that one. With falla
// at 2 the caption is "Temporal" and the path ends in no-existe; the other four folders exist.
TEST_F(FrmConfig, AFolderTypedThatDoesNotExistIsRefusedByItsCaptionOnTheFoldersPage)
{
    const char *titulos[] = {"Envio", "Recepcion", "Temporal", "PDF", "Importacion"};
    const char *nombres[] = {"salida", "entrada", "temporal", "pdf", "importacion"};
    for (int falla = 0; falla < 5; ++falla) {
        SCOPED_TRACE(titulos[falla]);
        dlg.mensajes.clear();
        TfrmConfig f;
        f.cargo_form();
        QLineEdit *edits[] = {f.tsDirectorios->envio, f.tsDirectorios->recep, f.tsDirectorios->temporal,
                              f.tsDirectorios->txtPDF, f.tsDirectorios->txtDirImportacion};
        // All five fields get an existing folder before one is broken, so the message can only be
        // about the field under test. The three arrays must keep the same order, since falla
        // indexes them all.
        for (int i = 0; i < 5; ++i)
            edits[i]->setText(carpeta(nombres[i]));
        edits[falla]->setText(carpeta("no-existe"));
        f.tsEMail->txtHost->setText("smtp.cambiado");
        // Leaves the folders page on purpose: being back on tsDirectorios after OK then shows that
        // the refusal moved the user there.
        f.PageControl1->setCurrentIndex(4);
        f.OKClick();
        EXPECT_EQ(dlg.textos(),
                  QStringList(
                      {QString("La carpeta de \"%1\" no existe:\r%2").arg(titulos[falla], carpeta("no-existe"))}));
        EXPECT_EQ(dlg.mensajes.value(0).tipo, TipoMensaje::Error);
        EXPECT_EQ(f.PageControl1->currentWidget(), f.tsDirectorios);
        EXPECT_NE(f.result(), int(QDialog::Accepted));
        // Nothing may be stored on a refusal, not even from other pages or from fields that
        // passed. With falla at 1, the sending folder is new and exists, yet DIR_OUT stays empty,
        // so all the checks have to come before the first write.
        EXPECT_EQ(leo_texto_registro("HOST"), QString());
        EXPECT_EQ(leo_texto_registro("DIR_OUT"), QString());
    }
}

// A folder is only checked when its text differs from what was loaded. The missing path here was
// already stored, so OK goes through, while the previous test types a missing path and is refused.
// Without this rule, a lost network folder would block a change to the mail server.
TEST_F(FrmConfig, FoldersLeftAsStoredOrEmptyDoNotStopAnotherPagesSave)
{
    // A folder stored earlier that is gone since, and the others never set.
    grabo_texto_registro("DIR_OUT", carpeta("borrada"));
    TfrmConfig f;
    f.cargo_form();
    f.tsEMail->txtHost->setText("smtp.cambiado");
    f.PageControl1->setCurrentIndex(4);
    f.OKClick();
    EXPECT_EQ(dlg.textos(), QStringList());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(leo_texto_registro("HOST"), "smtp.cambiado");
    EXPECT_EQ(leo_texto_registro("DIR_OUT"), carpeta("borrada"));
    EXPECT_EQ(leo_texto_registro("DIR_PDF"), QString());
}

TEST_F(FrmConfig, PaperListsFollowTheirCheckBoxesAndStoredCodes)
{
    // clang-format off
    struct Caso {
        // ajusto and hoja are the stored texts, the other two what the form must show. A ticked
        // box with code 7, which is not in the list, leaves the list enabled with nothing
        // selected; the empty pair is a user who has never stored either key.
        const char *ajusto, *hoja;
        bool marcado;
        QString elegida;  // "" = nothing selected
    } casos[] = {{"1", "5", true, "OFICIO"}, {"1", "8", true, "A3"}, {"1", "3", true, "TABLOIDE"},
                 {"1", "7", true, ""},       {"0", "0", false, ""}, {"", "", false, ""}};
    // clang-format on
    for (const Caso &k : casos) {
        grabo_texto_registro("AJUSTO_CRT", k.ajusto);
        grabo_texto_registro("HOJA_CRT", k.hoja);
        TfrmConfig f;
        f.cargo_form();
        const TPaginaImpresion *p = f.tsImpresion;
        QStringList hojas;
        // Joining caption and code lets one comparison cover the order, the names and the stored
        // codes together. The codes do not follow the position: CARTA is third in the list and its
        // code is 1.
        for (int i = 0; i < p->cboHojaCRT->count(); ++i)
            hojas << p->cboHojaCRT->itemText(i) + "=" + p->cboHojaCRT->itemData(i).toString();
        EXPECT_EQ(hojas, QStringList({"A3=8", "A4=9", "CARTA=1", "OFICIO=5", "TABLOIDE=3"}));
        EXPECT_EQ(p->chkHojaCrt->isChecked(), k.marcado) << k.hoja;
        EXPECT_EQ(p->cboHojaCRT->currentText(), k.elegida) << k.hoja;
        EXPECT_EQ(p->cboHojaCRT->isEnabled(), k.marcado) << k.hoja;
    }
}

// Starts with both adjustments on, then unticks the MIC one and changes the CRT paper, so one OK
// shows that the two pairs of keys are stored independently.
TEST_F(FrmConfig, UntickingAnAdjustmentClearsItsListAndStoresZeroes)
{
    guardo_carpetas();
    grabo_texto_registro("AJUSTO_MIC", "1");
    grabo_texto_registro("HOJA_MIC", "9");
    grabo_texto_registro("AJUSTO_CRT", "1");
    grabo_texto_registro("HOJA_CRT", "5");
    grabo_texto_registro("PREGUNTO_ARMADO", "1");
    TfrmConfig f;
    f.cargo_form();
    TPaginaImpresion *p = f.tsImpresion;
    EXPECT_EQ(p->cboHojaMic->currentText(), QString("A4"));
    EXPECT_TRUE(p->chkPreguntoArmado->isChecked());
    // click() sends the clicked signal as a user's press does, whereas setChecked would only send
    // toggled. The box starts ticked, so this press unticks it.
    p->chkHojaMic->click();
    EXPECT_EQ(p->cboHojaMic->currentIndex(), -1);
    EXPECT_FALSE(p->cboHojaMic->isEnabled());
    p->chkPreguntoArmado->click();
    // The position chosen is 2 but the value stored is the item's code, so HOJA_CRT goes from 5 to
    // 1.
    p->cboHojaCRT->setCurrentIndex(2);  // CARTA
    f.OKClick();
    EXPECT_TRUE(dlg.textos().isEmpty()) << dlg.textos().join("|").toStdString();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(leo_texto_registro("AJUSTO_MIC"), QString("0"));
    EXPECT_EQ(leo_texto_registro("HOJA_MIC"), QString("0"));
    EXPECT_EQ(leo_texto_registro("AJUSTO_CRT"), QString("1"));
    EXPECT_EQ(leo_texto_registro("HOJA_CRT"), QString("1"));
    EXPECT_EQ(leo_texto_registro("PREGUNTO_ARMADO"), QString("0"));
}

// Code 77 matches no item, so the box loads ticked with an empty list, a state OK must not accept.
// The old code stays stored after the refusal, as the user has not chosen another.
TEST_F(FrmConfig, TickedAdjustmentWithoutPaperIsRefusedOnThePrintPage)
{
    guardo_carpetas();
    grabo_texto_registro("AJUSTO_MIC", "1");
    grabo_texto_registro("HOJA_MIC", "77");  // no such paper
    TfrmConfig f;
    f.cargo_form();
    f.OKClick();
    EXPECT_EQ(dlg.textos(), QStringList({"Seleccione la hoja a la que se ajusta el MIC"}));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsImpresion);
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(leo_texto_registro("HOJA_MIC"), QString("77"));
}

// Traces both lists in each direction. Type 2 loads as "DAE - VAN", and choosing "DAE - Web
// Service" stores 1; sending way 1 loads as "Via WebService", and choosing the first item stores
// 0.
TEST_F(FrmConfig, MessagingTypeAndSendingWayLoadAndStore)
{
    guardo_carpetas();
    grabo_entero_maquina("TIPO_MENSAJERIA", 2);
    grabo_entero_registro("TIPO_ENVIO", 1);
    {
        TfrmConfig f;
        f.cargo_form();
        EXPECT_EQ(f.tsMensajeria->tipo_mensaje->currentText(), QString("DAE - VAN"));
        EXPECT_EQ(f.tsMensajeria->enviodna->currentText(), QString("Via WebService"));
        f.tsMensajeria->tipo_mensaje->setCurrentText("DAE - Web Service");
        f.tsMensajeria->enviodna->setCurrentIndex(0);
        f.OKClick();
        ASSERT_EQ(f.result(), int(QDialog::Accepted)) << dlg.textos().join("|").toStdString();
    }
    EXPECT_EQ(leo_entero_maquina("TIPO_MENSAJERIA"), 1);
    EXPECT_EQ(leo_entero_registro("TIPO_ENVIO"), 0);
    // Stored machine-wide, not per user.
    QSettings usuario(QSettings::UserScope, "Velantrix", nombre_programa());
    // A user-scope QSettings falls back to the system scope by default, so contains() would find
    // the machine-wide value and the check below would fail even with the type stored in the right
    // place.
    usuario.setFallbacksEnabled(false);
    EXPECT_FALSE(usuario.contains("TIPO_MENSAJERIA"));

    grabo_entero_maquina("TIPO_MENSAJERIA", 99);  // no such type: nothing selected
    TfrmConfig f;
    f.cargo_form();
    EXPECT_EQ(f.tsMensajeria->tipo_mensaje->currentIndex(), -1);
}

// The settings path lies below /dev/null, which is not a directory, so no file can be created
// there even by root. Only the machine-wide type is lost: the user gets one message and the
// per-user values are still stored.
TEST_F(FrmConfig, MessagingTypeThatCannotBeStoredMachineWideIsReported)
{
    guardo_carpetas();
    // Machine-wide settings that cannot be written, whoever runs the test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/dev/null/cerrado");
    TfrmConfig f;
    f.cargo_form();
    f.tsMensajeria->tipo_mensaje->setCurrentText("DAE - VAN");
    f.OKClick();
    // Put back straight after OK and before any check, so that TearDown and the tests that follow
    // write to the temporary folder again.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, carpeta_maquina().path());
    EXPECT_EQ(dlg.textos(), QStringList({"No se pudo grabar el tipo de mensajeria: la configuracion del equipo no "
                                         "admite cambios de este usuario"}));
    // The rest is stored as usual.
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(leo_texto_registro("DIR_OUT"), carpeta("salida"));
}

// Loads, edits and stores values across several pages in one go. The values come from two sources:
// the zone of per-user settings for folders and mail, and the config01 row for the user, its
// password and the duplicate check.
TEST_F(FrmConfig, OkStoresTheMailAccountAndWritesTheConfigurationRecord)
{
    guardo_carpetas();
    // Stored beforehand so that the check on PASSWD after OK can tell whether the new SMTP
    // password landed in the database password's key.
    grabo_texto_registro("PASSWD", "clave-de-la-base");
    TfrmConfig f;
    f.cargo_form();
    EXPECT_EQ(f.tsZezezi->txtUsuarioZezezi->text(), QString("USR"));
    EXPECT_EQ(f.tsZezezi->txtContrasenaZezezi->text(), QString("PWD"));
    EXPECT_TRUE(f.tsDirectorios->chkVerficoCliDuplicado->isChecked());
    EXPECT_EQ(f.tsDirectorios->envio->text(), carpeta("salida"));
    TPaginaCorreo *c = f.tsEMail;
    c->txtHost->setText("smtp.ejemplo.com");
    c->txtPuerto->setText("587");
    c->txtUsuario->setText("envios");
    c->txtContrasena->setText("clave-smtp");
    c->txtRemitente->setText("envios@ejemplo.com");
    c->txtNombre->setText("Envios");
    c->txtCCO->setText("copia@ejemplo.com");
    c->chkValidarEmail->setChecked(true);
    // The apostrophe would end a text literal early if the value were pasted into the SQL
    // statement as it is, so reading it back whole shows that it was quoted or bound.
    f.tsZezezi->txtUsuarioZezezi->setText("O'NEIL");
    f.tsZezezi->txtContrasenaZezezi->setText("nueva");
    f.tsDirectorios->chkVerficoCliDuplicado->setChecked(false);
    f.tsMensajeria->noEnvioWebLastre->setChecked(true);
    f.tsDirectorios->txtPDF->setText("  " + carpeta("pdf") + " ");
    f.OKClick();
    ASSERT_EQ(f.result(), int(QDialog::Accepted)) << dlg.textos().join("|").toStdString();

    // clang-format off
    const struct {
        // Check boxes are stored as "1" and "0". VALIDAR_MAIL is 1 because the test ticked its
        // box, while the box for sending by SMTP was left alone and still has its 0 written.
        const char *clave, *valor;
    } esperados[] = {{"HOST", "smtp.ejemplo.com"}, {"PORT", "587"},          {"USER", "envios"},
                     {"REMITENTE", "envios@ejemplo.com"}, {"NOMBRE_REMITENTE", "Envios"}, {"COPIA", "copia@ejemplo.com"},
                     {"VALIDAR_MAIL", "1"},   {"ENVIOMAIL_POR_SMTP", "0"}};
    // clang-format on
    for (const auto &e : esperados)
        EXPECT_EQ(leo_texto_registro(e.clave), QString(e.valor)) << e.clave;
    // A folder is stored as it was checked, without the blanks around it.
    EXPECT_EQ(leo_texto_registro("DIR_PDF"), carpeta("pdf"));
    // The SMTP password has its own key; the database password stays as it was.
    EXPECT_EQ(leo_clave_smtp(), QString("clave-smtp"));
    EXPECT_EQ(leo_texto_registro("PASSWD"), QString("clave-de-la-base"));

    // Read with plain queries instead of through cfg, so the checks see what reached the table and
    // not what the object holds in memory.
    EXPECT_EQ(valor(db, "select userDna from config01"), QString("O'NEIL"));
    EXPECT_EQ(valor(db, "select pwdDna from config01"), QString("nueva"));
    EXPECT_EQ(valor(db, "select verifico_clienteDuplicado from config01"), QString("0"));
    EXPECT_EQ(valor(db, "select noEnvioWebLastre from config01"), QString("1"));
}

// The database password has its own field beside the mail one: labelled as
// such, masked, kept in the owner-only settings file.
TEST_F(FrmConfig, DatabasePasswordIsOfferedBesideTheMailPasswordAndStoredApart)
{
    guardo_carpetas();
    grabo_texto_registro("PASSWD", "base-vieja");
    grabo_clave_smtp("correo");
    {
        TfrmConfig f;
        f.cargo_form();
        TPaginaCorreo *c = f.tsEMail;
        // labelForField and getWidgetPosition belong to QFormLayout, so the page must keep that
        // kind of layout. The ASSERTs stop the test before a null pointer is used.
        auto *form = qobject_cast<QFormLayout *>(c->layout());
        ASSERT_NE(form, nullptr);
        auto *etiqueta = qobject_cast<QLabel *>(form->labelForField(c->txtContrasenaBD));
        ASSERT_NE(etiqueta, nullptr);
        EXPECT_EQ(etiqueta->text(), QString("Contraseña de la base de datos"));
        // getWidgetPosition gives row -1 for a widget that is not in the layout. If both fields
        // were missing, the comparison would be -1 against 0 and still fail.
        int fila_correo = -1, fila_base = -1;
        QFormLayout::ItemRole rol;
        form->getWidgetPosition(c->txtContrasena, &fila_correo, &rol);
        form->getWidgetPosition(c->txtContrasenaBD, &fila_base, &rol);
        EXPECT_EQ(fila_base, fila_correo + 1);
        EXPECT_EQ(c->txtContrasenaBD->echoMode(), QLineEdit::Password);
        EXPECT_EQ(c->txtContrasenaBD->text(), QString("base-vieja"));
        EXPECT_EQ(c->txtContrasena->text(), QString("correo"));
        // Only the database password is changed; the mail password must come back from the same OK
        // as "correo", which shows that neither field overwrites the other's key.
        c->txtContrasenaBD->setText("base-nueva");
        f.OKClick();
        ASSERT_EQ(f.result(), int(QDialog::Accepted)) << dlg.textos().join("|").toStdString();
    }
    EXPECT_EQ(leo_texto_registro("PASSWD"), QString("base-nueva"));
    EXPECT_EQ(leo_clave_smtp(), QString("correo"));
    // The default QSettings names the per-user file, which now holds the password. The mask keeps
    // just the read bits for group and others, and neither may be set; the owner's own bits are
    // not compared.
    const QFileDevice::Permissions p = QFile::permissions(QSettings().fileName());
    EXPECT_EQ(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// Edits one value kept in the settings and one kept in the database, since OK stores them by
// different ways and Cancel has to leave both alone.
TEST_F(FrmConfig, CancelStoresNothing)
{
    guardo_carpetas();
    TfrmConfig f;
    f.cargo_form();
    f.tsEMail->txtHost->setText("otro");
    f.tsZezezi->txtUsuarioZezezi->setText("OTRO");
    f.Cancelar->click();
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    EXPECT_EQ(leo_texto_registro("HOST"), QString());
    EXPECT_EQ(valor(db, "select userDna from config01"), QString("USR"));
}

TEST_F(FrmConfig, ConnectionTestTellsItsOutcome)
{
    // The validation box decides first and the port second: unticked gives a plain connection even
    // on 465; ticked gives TLS from the first byte on 465 and STARTTLS on other ports, such as 587
    // and 25.
    EXPECT_EQ(TfrmConfig::modo_smtp(false, 465), ModoSmtp::Plano);
    EXPECT_EQ(TfrmConfig::modo_smtp(true, 465), ModoSmtp::TlsImplicito);
    EXPECT_EQ(TfrmConfig::modo_smtp(true, 587), ModoSmtp::StartTls);
    EXPECT_EQ(TfrmConfig::modo_smtp(true, 25), ModoSmtp::StartTls);

    const CertificadoPrueba cert = genero_certificado_prueba();
    QTemporaryDir dir;
    const QString ca = dir.filePath("ca.pem");
    {
        // The inner block closes the file, which flushes the certificate to disk before the
        // connection test reads it.
        QFile a(ca);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(cert.pem);
    }
    TfrmConfig f;
    // Makes the form accept the test server's own certificate.
    // FailedConnectionTestSaysWhatFailedInSpanish leaves this unset, and there the same kind of
    // certificate is refused.
    f.archivo_ca_smtp = ca;
    TPaginaCorreo *c = f.tsEMail;
    c->txtHost->setText("127.0.0.1");
    c->txtUsuario->setText("pepe");
    c->txtContrasena->setText("secreto");
    {
        // The server asks for these credentials, so hubo_login confirms that the test really signs
        // in and does not stop at opening the connection.
        ServidorSmtp plano(ServidorSmtp::Modo::Plano, CertificadoPrueba(), "pepe", "secreto");
        c->txtPuerto->setText(QString::number(plano.puerto()));
        c->btnProbarConexion->click();
        EXPECT_EQ(dlg.textos(), QStringList({"Conectado ok"}));
        EXPECT_TRUE(plano.hubo_login());
    }
    dlg.mensajes.clear();
    {
        ServidorSmtp starttls(ServidorSmtp::Modo::StartTls, cert, "pepe", "secreto");
        c->txtPuerto->setText(QString::number(starttls.puerto()));
        // The box stays ticked for the blocks that follow, which is what makes the next plain
        // server a refusal.
        c->chkValidarEmail->setChecked(true);
        c->btnProbarConexion->click();
        EXPECT_EQ(dlg.textos(), QStringList({"Conectado ok"}));
        EXPECT_TRUE(starttls.comandos().contains("STARTTLS"));
        EXPECT_TRUE(starttls.hubo_login());
    }
    dlg.mensajes.clear();
    {
        // Validated account against a server without TLS: refused.
        ServidorSmtp plano(ServidorSmtp::Modo::Plano);
        c->txtPuerto->setText(QString::number(plano.puerto()));
        c->btnProbarConexion->click();
        // A failure gives two messages, the reason and then "NO Conectado"; a success gives just
        // one. The ASSERT guards the two indexed reads below.
        ASSERT_EQ(dlg.mensajes.size(), 2);
        EXPECT_TRUE(dlg.mensajes[0].texto.startsWith("Error : ")) << dlg.mensajes[0].texto.toStdString();
        // The prefix "Error : " is 8 characters long, so a longer text means that some reason
        // follows it.
        EXPECT_GT(dlg.mensajes[0].texto.size(), 8);
        EXPECT_EQ(dlg.mensajes[1].texto, QString("NO Conectado"));
    }
    // A port that is not a whole number from 1 to 65535 gives a single message and no "NO
    // Conectado", so it is turned down before a connection is tried. 70000 is a valid number but
    // above the range.
    for (const char *puerto : {"abc", "", "25.5", "70000"}) {
        dlg.mensajes.clear();
        c->txtPuerto->setText(puerto);
        c->btnProbarConexion->click();
        EXPECT_EQ(dlg.textos(), QStringList({"El puerto debe ser un número entero entre 1 y 65535"})) << puerto;
    }
    // Nothing of the test is stored.
    EXPECT_EQ(leo_texto_registro("HOST"), QString());
}

// A failed connection test says in Spanish what failed and why.
TEST_F(FrmConfig, FailedConnectionTestSaysWhatFailedInSpanish)
{
    const CertificadoPrueba cert = genero_certificado_prueba();
    TfrmConfig f;
    TPaginaCorreo *c = f.tsEMail;
    c->txtHost->setText("127.0.0.1");
    // Sets the fields, presses the button and returns the reason, the first of the two messages.
    // It uses EXPECT because ASSERT needs a function that returns void, and value(0) gives an
    // empty message instead of reading past the end of an empty list.
    auto pruebo = [&](int puerto, bool validar, const QString &usuario, const QString &clave) {
        dlg.mensajes.clear();
        c->txtPuerto->setText(QString::number(puerto));
        c->chkValidarEmail->setChecked(validar);
        c->txtUsuario->setText(usuario);
        c->txtContrasena->setText(clave);
        c->btnProbarConexion->click();
        EXPECT_EQ(dlg.mensajes.size(), 2);
        EXPECT_EQ(dlg.ultimo(), QString("NO Conectado"));
        return dlg.mensajes.value(0).texto;
    };
    // A port nobody listens on.
    int cerrado = 0;
    {
        // The listener lives only inside this block; once it closes, its port number is known and
        // connections to it are refused.
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
        cerrado = s.serverPort();
    }
    const QString servidor = "127.0.0.1:";
    EXPECT_EQ(pruebo(cerrado, false, {}, {}),
              "Error : No se pudo conectar con el servidor " + servidor + QString::number(cerrado) +
                  ": el servidor rechazó la conexión (no hay un servicio de correo en ese puerto)");
    {
        ServidorSmtp plano(ServidorSmtp::Modo::Plano);
        const QString p = QString::number(plano.puerto());
        // clang-format off
        EXPECT_EQ(pruebo(plano.puerto(), true, {}, {}),
                  "Error : El servidor " + servidor + p +
                      " no ofrece conexión segura (STARTTLS); desmarque \"Validar E-Mail\" o use el puerto de TLS (465)");
        // clang-format on
    }
    {
        // Here archivo_ca_smtp is not set, so the server's home-made certificate has no known
        // signer and the check fails after STARTTLS has been offered.
        ServidorSmtp starttls(ServidorSmtp::Modo::StartTls, cert);
        const QString p = QString::number(starttls.puerto());
        EXPECT_EQ(pruebo(starttls.puerto(), true, {}, {}),
                  "Error : El certificado del servidor " + servidor + p +
                      " no es válido para ese nombre o no lo firmó una autoridad de confianza");
    }
    {
        ServidorSmtp plano(ServidorSmtp::Modo::Plano, CertificadoPrueba(), "pepe", "secreto");
        const QString p = QString::number(plano.puerto());
        // The user is right and only the password differs from the server's, so the connection
        // works and the failure comes from the login step.
        EXPECT_EQ(pruebo(plano.puerto(), false, "pepe", "otra"),
                  "Error : El servidor " + servidor + p + " rechazó el usuario o la contraseña");
    }
}

// Follows a proxy from the store to the window and back, then checks it where requests take it
// from. The last part opens the same window from the settings page.
TEST_F(FrmConfig, ProxyWindowLoadsAndStoresTheProxyThatRequestsUse)
{
    grabo_proxy_usuario({"proxy.local", 3128, ProxyHttp::Digest, "pepe", "secreto"});
    {
        TfrmProxy p;
        EXPECT_EQ(p.objectName(), QString("frmProxy"));
        EXPECT_EQ(p.windowTitle(), QString("Configuracion Proxy"));
        QStringList items;
        for (int i = 0; i < p.cboAutenticacion->count(); ++i)
            items << p.cboAutenticacion->itemText(i);
        EXPECT_EQ(items, QStringList({"Sin autenticacion", "Basica", "Digest", "NTLM"}));
        p.cargo_form();
        EXPECT_EQ(p.txtHost->text(), QString("proxy.local"));
        EXPECT_EQ(p.txtPuerto->text(), QString("3128"));
        EXPECT_EQ(p.cboAutenticacion->currentText(), QString("Digest"));
        EXPECT_EQ(p.txtUsuario->text(), QString("pepe"));
        EXPECT_EQ(p.txtContrasena->text(), QString("secreto"));
        EXPECT_EQ(p.txtContrasena->echoMode(), QLineEdit::Password);

        // Covers text that is not a number and a value beyond each end of the range. After each
        // refusal the stored port must still be 3128, so the check comes before the write.
        for (const char *puerto : {"treinta", "0", "70000"}) {
            dlg.mensajes.clear();
            p.txtPuerto->setText(puerto);
            p.OKClick();
            EXPECT_EQ(dlg.textos(), QStringList({"El puerto del proxy debe ser un número entero entre 1 y 65535"}))
                << puerto;
            EXPECT_NE(p.result(), int(QDialog::Accepted));
            EXPECT_EQ(leo_proxy_usuario().port, 3128);
        }

        p.txtHost->setText("10.0.0.1");
        p.txtPuerto->setText("8080");
        // Position 3 is the fourth item, "NTLM", which must come back as ProxyHttp::Ntlm; the list
        // order and the stored kind have to agree.
        p.cboAutenticacion->setCurrentIndex(3);
        p.txtUsuario->setText("dominio\\juan");
        p.txtContrasena->setText("otra");
        p.OKClick();
        EXPECT_EQ(p.result(), int(QDialog::Accepted));
    }
    // Reads through doy_proxy instead of leo_proxy_usuario, so the test covers the proxy that
    // requests are given and not just the stored copy.
    const ProxyHttp usado = doy_proxy();
    EXPECT_EQ(usado.host, QString("10.0.0.1"));
    EXPECT_EQ(usado.port, 8080);
    EXPECT_EQ(usado.auth, ProxyHttp::Ntlm);
    EXPECT_EQ(usado.user, QString("dominio\\juan"));
    EXPECT_EQ(usado.pass, QString("otra"));

    // The settings window's button opens it modally.
    TfrmConfig f;
    QString abierta;
    // click() below does not return until the modal window closes, so the step that closes it is
    // queued first and runs inside that window's own event loop. If no window opens, abierta stays
    // empty and the last check fails.
    QTimer::singleShot(0, [&abierta] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            abierta = w->objectName();
            static_cast<QDialog *>(w)->reject();
        }
    });
    f.tsZezezi->btnProxy->click();
    EXPECT_EQ(abierta, QString("frmProxy"));
}

// The customs gateway's group of the messaging page: what it shows, what OK
// stores, what it refuses.
TEST_F(FrmConfig, TheGatewaySettingsAreShownCheckedAndStoredOnOk)
{
    // The folders are stored so that the pages loaded here look like those of a configured user;
    // the gateway and namespace are machine-wide, the limits per user.
    guardo_carpetas();
    grabo_texto_maquina("GATEWAY_DNA", "https://gw.aduana.example:8443");
    grabo_texto_maquina("DAE_NAMESPACE", "urn:aduana:dae");
    grabo_texto_registro("HTTP_LIMITE_TOTAL", "120");
    {
        TfrmConfig f;
        f.cargo_form();
        TGrupoGateway *g = f.tsMensajeria->gateway;
        EXPECT_EQ(g->txtGatewayDna->text(), "https://gw.aduana.example:8443");
        EXPECT_EQ(g->txtDaeNamespace->text(), "urn:aduana:dae");
        EXPECT_EQ(g->txtLimiteTotal->text(), "120");
        // A limit never stored shows as an empty field with the default, 300, as its placeholder,
        // so the user can tell a default from a chosen value.
        EXPECT_EQ(g->txtLimiteLento->text(), "");
        EXPECT_EQ(g->txtLimiteLento->placeholderText(), "300");
        EXPECT_FALSE(g->txtGatewayDna->isReadOnly());
        // isHidden tells whether the label itself was hidden. isVisible would be of no use here,
        // as the window is never shown and its children all report false.
        EXPECT_TRUE(g->lblSinPermiso->isHidden());

        // An empty file is enough for this check, because the refusal being tested is about a file
        // that cannot be found. The temporary QFile creates it and closes it at the end of the
        // statement.
        const QString ca = carpetas.filePath("ca.pem");
        QFile(ca).open(QIODevice::WriteOnly);
        // clang-format off
        const struct { QLineEdit *edit; QString malo, bueno, mensaje; } casos[] = {
            {g->txtGatewayDna, "ftp://gw.example", " http://gw.example:8080 ",
             "La dirección del gateway aduanero debe ser http://servidor:puerto o https://servidor:puerto"},
            {g->txtLimiteTotal, "0", "90",
             "El tiempo máximo de cada pedido debe ser un número entero de segundos mayor que 0"},
            {g->txtLimiteLento, "diez", "",
             "El tiempo máximo sin recibir datos debe ser un número entero de segundos mayor que 0"},
            {g->txtHttpsCa, "/no/existe.pem", ca,
             "No se encuentra el archivo del certificado de CA de confianza"},
        };
        // clang-format on
        for (const auto &c : casos) {
            // Each round puts in one wrong value, expects its message, then replaces it with an
            // accepted one. The next round therefore starts with its own field as the only wrong
            // one.
            SCOPED_TRACE(c.mensaje.toStdString());
            c.edit->setText(c.malo);
            // Moves away first, so that ending on the messaging page is the work of the refusal.
            f.PageControl1->setCurrentIndex(0);
            dlg.mensajes.clear();
            f.OKClick();
            EXPECT_EQ(dlg.textos(), QStringList{c.mensaje});
            EXPECT_EQ(f.PageControl1->currentWidget(), f.tsMensajeria);
            EXPECT_NE(f.result(), int(QDialog::Accepted));
            // From the second round on, the screen already holds a new, accepted address, and the
            // old one must still be stored: one wrong field holds back the whole page.
            EXPECT_EQ(leo_texto_maquina("GATEWAY_DNA"), "https://gw.aduana.example:8443");
            c.edit->setText(c.bueno);
        }
        g->txtDaeNamespace->setText("urn:aduana:dae:2");
        g->chkHttpsSinVerificar->setChecked(true);
        dlg.mensajes.clear();
        f.OKClick();
        ASSERT_EQ(f.result(), int(QDialog::Accepted)) << dlg.textos().join("|").toStdString();
    }
    // The address was typed with a blank at each end and is stored without them. The limit that
    // was cleared is stored empty, which leaves the default in force on screen.
    EXPECT_EQ(leo_texto_maquina("GATEWAY_DNA"), "http://gw.example:8080");
    EXPECT_EQ(leo_texto_maquina("DAE_NAMESPACE"), "urn:aduana:dae:2");
    EXPECT_EQ(leo_texto_registro("HTTP_LIMITE_TOTAL"), "90");
    EXPECT_EQ(leo_texto_registro("HTTP_LIMITE_LENTO"), "");
    EXPECT_EQ(leo_texto_registro("HTTPS_SIN_VERIFICAR"), "1");
    EXPECT_EQ(leo_texto_registro("HTTPS_CA"), carpetas.filePath("ca.pem"));
}

TEST_F(FrmConfig, OnlyAUserWhoMayChangeTheMachineSettingsEditsTheGatewayAndNamespace)
{
    guardo_carpetas();
    grabo_texto_maquina("GATEWAY_DNA", "https://gw.aduana.example:8443");
    // Done after the address was stored, so the stored address is in the temporary folder and the
    // form now meets a machine scope it cannot write. The gateway fields must then be read-only
    // and the label with the reason shown.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/dev/null/cerrado");
    {
        TfrmConfig f;
        f.cargo_form();
        TGrupoGateway *g = f.tsMensajeria->gateway;
        EXPECT_TRUE(g->txtGatewayDna->isReadOnly());
        EXPECT_TRUE(g->txtDaeNamespace->isReadOnly());
        EXPECT_FALSE(g->lblSinPermiso->isHidden());
        // The per-user values stay editable.
        EXPECT_FALSE(g->txtLimiteTotal->isReadOnly());
        g->txtLimiteTotal->setText("45");
        // OK must neither fail nor complain about machine-wide values the user could not edit; the
        // per-user limit still goes through.
        f.OKClick();
        EXPECT_EQ(f.result(), int(QDialog::Accepted)) << dlg.textos().join("|").toStdString();
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, carpeta_maquina().path());
    EXPECT_EQ(leo_texto_registro("HTTP_LIMITE_TOTAL"), "45");
}

// "Probar conexión" posts to the gateway as a send does, with the address
// on screen (saved or not), and says what the server answered: a missing
// gateway or a server error is a failure.
TEST_F(FrmConfig, ProbarConexionSaysWhatTheGatewayAnswered)
{
    ServidorHttp gateway;
    gateway.ruta("POST", "/soap/asWsDAE.exe", 200, "<DAERespuesta><Detalle>Mensaje vacio</Detalle></DAERespuesta>");
    ServidorHttp solo_post;  // a working gateway answers 404 to anything but its POST
    solo_post.ruta("POST", "/soap/asWsDAE.exe", 200, "<DAERespuesta/>");
    solo_post.ruta("GET", "/", 404, "no encontrado");
    ServidorHttp caido;
    caido.ruta("", "/", 503, "<html><body><h1>Servicio no disponible</h1></body></html>");
    ServidorHttp otro;  // answers 404 everywhere
    const QString url_cerrado = url_sin_servidor();
    // An empty address would turn the closed-port case into the one for a missing address, with a
    // different message, so the test stops here instead.
    ASSERT_FALSE(url_cerrado.isEmpty());
    // clang-format off
    const struct { QString direccion; TipoMensaje tipo; QString texto; } casos[] = {
        {gateway.url(""), TipoMensaje::Informacion,
         "Conexión correcta: el gateway aduanero " + gateway.url("/soap/asWsDAE.exe") +
             " recibió un envío de prueba (HTTP 200).\nEl servidor respondió: Mensaje vacio"},
        {solo_post.url(""), TipoMensaje::Informacion, "Conexión correcta: "},
        {otro.url("") + "/", TipoMensaje::Error,
         "El servidor " + otro.url("") + " respondió, pero no tiene el gateway aduanero en " +
             otro.url("/soap/asWsDAE.exe") + " (HTTP 404): revise la dirección.\nEl servidor respondió: no encontrado"},
        {caido.url(""), TipoMensaje::Error,
         "El gateway aduanero " + caido.url("/soap/asWsDAE.exe") + " respondió con un error del servidor (HTTP 503): "
             "no está atendiendo envíos ahora.\nEl servidor respondió: Servicio no disponible"},
        {url_cerrado, TipoMensaje::Error, "No se pudo conectar con el gateway aduanero " + url_cerrado + "/soap/asWsDAE.exe: "},
        {"", TipoMensaje::Error, "Indique la dirección del gateway aduanero (\"Gateway aduanero:\")."},
    };
    // clang-format on
    TfrmConfig f;
    f.cargo_form();
    // The ZIP in the body carries the time it was made (to two seconds): the
    // body to expect is built just before and just after the gateway's test.
    QByteArrayList esperados{TSoapDNA::cuerpo_de("MANIF", {})};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.direccion.toStdString());
        // cargo_form ran once and nothing is saved between rounds, so the address tried can only
        // come from this field. The case with a trailing slash expects a message without it and
        // with a single slash before the path.
        f.tsMensajeria->gateway->txtGatewayDna->setText(c.direccion);
        dlg.mensajes.clear();
        f.tsMensajeria->gateway->btnProbarGateway->click();
        // Runs only after the first round, the one that reaches the server named gateway. The list
        // then holds the bodies from before and after that request, and the one sent must equal
        // either.
        if (esperados.size() == 1)
            esperados << TSoapDNA::cuerpo_de("MANIF", {});
        ASSERT_EQ(dlg.mensajes.size(), 1);
        EXPECT_EQ(dlg.mensajes[0].tipo, c.tipo);
        // Compares the beginning only: some cases end at a colon, after which comes detail that
        // depends on the connection error, and the success for solo_post is not spelled out in
        // full.
        EXPECT_TRUE(dlg.mensajes[0].texto.startsWith(c.texto)) << dlg.mensajes[0].texto.toStdString();
    }
    // The request has the shape of a send's.
    ASSERT_EQ(gateway.cantidad(), 1);
    // The count above also shows that pressing the button makes a single request, with no extra
    // probe before it.
    EXPECT_EQ(gateway.ultimo().metodo, "POST");
    EXPECT_EQ(gateway.ultimo().encabezado("Content-Type"), "text/xml;charset=UTF-8");
    EXPECT_TRUE(esperados.contains(gateway.ultimo().cuerpo)) << gateway.ultimo().cuerpo.toStdString();
}

// The HTTPS values on screen are the ones tried, not the saved ones.
TEST_F(FrmConfig, ProbarConexionTriesTheCertificateSettingsOnScreen)
{
    const CertificadoPrueba cert = genero_certificado_prueba();
    ServidorHttp gateway(cert);
    gateway.ruta("POST", "/soap/asWsDAE.exe", 200, "<DAERespuesta/>");
    QFile ca(carpetas.filePath("ca.pem"));
    ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
    ca.write(cert.pem);
    // Closing flushes the certificate to disk; the request opens the file by name and would
    // otherwise find it empty or cut.
    ca.close();
    TfrmConfig f;
    f.cargo_form();
    TGrupoGateway *g = f.tsMensajeria->gateway;
    g->txtGatewayDna->setText(gateway.url(""));
    // clang-format off
    const struct { const char *caso; QString ca_guardado, sin_verificar_guardado, ca_pantalla; bool sin_verificar_pantalla; TipoMensaje tipo; } casos[] = {
        {"saved file gone, right one on screen", carpetas.filePath("no-existe.pem"), "", ca.fileName(), false, TipoMensaje::Informacion},
        {"saved relaxation, verified on screen", "", "1", "", false, TipoMensaje::Error},
    };
    // clang-format on
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Saved after cargo_form, so the screen does not pick these values up and the two sets can
        // disagree. In the second case verification is switched off in the store but on in the
        // window, with no CA file given, so the test must fail.
        grabo_texto_registro("HTTPS_CA", c.ca_guardado);
        grabo_texto_registro("HTTPS_SIN_VERIFICAR", c.sin_verificar_guardado);
        g->txtHttpsCa->setText(c.ca_pantalla);
        g->chkHttpsSinVerificar->setChecked(c.sin_verificar_pantalla);
        dlg.mensajes.clear();
        g->btnProbarGateway->click();
        ASSERT_EQ(dlg.mensajes.size(), 1);
        EXPECT_EQ(dlg.mensajes[0].tipo, c.tipo) << dlg.mensajes[0].texto.toStdString();
    }
    // Only the first case gets as far as a request. In the second the certificate is refused while
    // the connection is being set up, so the server never counts it.
    EXPECT_EQ(gateway.cantidad(), 1);
}

// A new installation sends through the gateway's web service: the two lists
// start there, and reading them writes nothing.
TEST_F(FrmConfig, ANewInstallationStartsWithTheWebServiceMessagingAndSendingWay)
{
    // Nothing is stored yet, so both values come from the defaults declared with the settings, and
    // the form must select the items that match them.
    EXPECT_EQ(ajustes::TIPO_MENSAJERIA.entero(), 1);
    EXPECT_EQ(ajustes::TIPO_ENVIO.entero(), 1);
    TfrmConfig f;
    f.cargo_form();
    EXPECT_EQ(f.tsMensajeria->tipo_mensaje->currentText(), QString("DAE - Web Service"));
    EXPECT_EQ(f.tsMensajeria->enviodna->currentText(), QString("Via WebService"));
    EXPECT_FALSE(ajustes::TIPO_ENVIO.existe());
    // The plain reader knows no default and gives 0 for a missing key, so 0 here means that
    // loading the form did not write the 1 it shows.
    EXPECT_EQ(leo_entero_maquina("TIPO_MENSAJERIA"), 0);
    // A choice of "Via Van" stays.
    grabo_entero_registro("TIPO_ENVIO", 0);
    // A stored 0 has to be told apart from a missing key: taking 0 as "not set" would bring the
    // default 1 back and undo the user's choice.
    EXPECT_EQ(ajustes::TIPO_ENVIO.entero(), 0);
}

// The maker's web host is set on its page: its test asks the host with the
// address on screen and says in Spanish what happened; OK stores it.
TEST_F(FrmConfig, TheMakersWebHostIsSetOnItsPageAndItsTestSaysWhetherItAnswers)
{
    ServidorHttp web;
    web.ruta("GET", "/ws/update.exe/ip", 200, "200.40.1.2\r\n");
    ServidorHttp otro;  // answers 404 everywhere
    const QString url_cerrado = url_sin_servidor();
    ASSERT_FALSE(url_cerrado.isEmpty());
    // clang-format off
    const struct { QString direccion; TipoMensaje tipo; QString texto; } casos[] = {
        {web.url("") + "/", TipoMensaje::Informacion,
         "Conexión correcta con los servicios web del fabricante " + web.url("") + " (HTTP 200)."},
        {otro.url(""), TipoMensaje::Error,
         "El servidor " + otro.url("") + " respondió, pero no tiene los servicios web del fabricante (HTTP 404): "
         "revise la dirección."},
        {url_cerrado, TipoMensaje::Error, "No se pudo conectar con los servicios web del fabricante " + url_cerrado + ": "},
        {"ftp://servidor", TipoMensaje::Error, "La dirección de los servicios web del fabricante debe ser"},
        {"", TipoMensaje::Error, "Indique la dirección de los servicios web (\"Servicios web del fabricante:\")."},
    };
    // clang-format on
    guardo_carpetas();
    TfrmConfig f;
    f.cargo_form();
    EXPECT_TRUE(f.tsServiciosWeb->txtUrlWeb->text().isEmpty());
    // The five addresses stand for a working host, one without the service, a closed port, a wrong
    // scheme and none at all. Each gives exactly one message, and the success names the host
    // without the trailing slash typed in the field.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.direccion.toStdString());
        f.tsServiciosWeb->txtUrlWeb->setText(c.direccion);
        dlg.mensajes.clear();
        f.tsServiciosWeb->btnProbarWeb->click();
        ASSERT_EQ(dlg.mensajes.size(), 1);
        EXPECT_EQ(dlg.mensajes[0].tipo, c.tipo);
        EXPECT_TRUE(dlg.mensajes[0].texto.startsWith(c.texto)) << dlg.mensajes[0].texto.toStdString();
    }
    // Only the first case names this server, so a count of 1 shows that a press sends a single
    // request to it.
    EXPECT_EQ(web.cantidad(), 1);
    EXPECT_TRUE(leo_texto_registro("URL_WEB").isEmpty());  // a test stores nothing

    // OK refuses an address that is none, on its page, and stores a good one.
    f.PageControl1->setCurrentIndex(0);
    // The same address the button turned down must also stop OK. The page is set to the first one
    // beforehand, so ending on the web page shows that the user was taken to the field.
    f.tsServiciosWeb->txtUrlWeb->setText("ftp://servidor");
    dlg.mensajes.clear();
    f.OKClick();
    EXPECT_TRUE(dlg.ultimo().startsWith("La dirección de los servicios web del fabricante debe ser"))
        << dlg.ultimo().toStdString();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsServiciosWeb);
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    f.tsServiciosWeb->txtUrlWeb->setText(" " + web.url("") + " ");
    dlg.mensajes.clear();
    f.OKClick();
    ASSERT_EQ(f.result(), int(QDialog::Accepted)) << dlg.textos().join("|").toStdString();
    // Read through the function that gives the host to use, not from the key, so the check covers
    // both the store and the reading; the blanks typed around the address are gone.
    EXPECT_EQ(host_servicios_web(), web.url(""));
}
