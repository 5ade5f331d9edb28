/*
 * These tests pin how mail is handed to a desktop mail program: which programs are offered, which
 * one is chosen, and the exact command line that results. The fixture builds desktop entries in a
 * temporary folder and points the XDG variables at it, so the list does not depend on the machine.
 * A recorder takes the launcher's place, so Send runs up to the command and no program starts. The
 * stored choice, the launcher and the sender pointer are shared by the whole process, so a test
 * that changes them has to put them back. A client is built after the folders and the stored
 * choice are in place.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "core/dberror.h"
#include "core/registro.h"
#include "messaging/mail_client.h"
#include "platform/archivos_protegidos.h"
#include "support/dialogos_grabados.h"
#include "support/qt_gtest.h"

namespace {

// Compared whole with the text of the error Send raises, so a new wording there has to be copied
// here.
const QString kSinCliente = "Falta definir el cliente de correo a utilizar (Outlook, Hotmail, Thunderbird, etc)";

// Makes the parent folders first, because opening a file for writing does not create them. An
// existing file is replaced. The failed assertion returns from this helper only, so the calling
// test goes on, and the helper must return void for the macro to compile. The data is on disk once
// f is destroyed on return.
void escribo(const QString &ruta, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

// Desktop entries in temporary XDG data folders, restored afterwards.
class EscritorioPrueba : public ::testing::Test {
protected:
    // Reads both variables before overwriting them, since TearDown needs the old values. The
    // "sistema" folder comes before "otra" in the search path, and "casa" is the user's own
    // folder.
    void SetUp() override
    {
        antes_dirs = qgetenv("XDG_DATA_DIRS");
        antes_casa = qgetenv("XDG_DATA_HOME");
        const QString sistema = dir.filePath("sistema"), otra = dir.filePath("otra"), casa = dir.filePath("casa");
        qputenv("XDG_DATA_DIRS", (sistema + ":" + otra).toUtf8());
        qputenv("XDG_DATA_HOME", casa.toUtf8());
        const QByteArray mailto = "MimeType=text/html;x-scheme-handler/mailto;\n";
        // Carries a name of its own, so if the user's entry failed to hide it, "Thunderbird
        // Sistema" would turn up in the list.
        escribo(sistema + "/applications/thunderbird.desktop",
                "[Desktop Entry]\nType=Application\nName=Thunderbird Sistema\nExec=thunderbird %u\n" + mailto);
        // Has a translated name as well; the tests expect the plain one, "Evolution".
        escribo(sistema + "/applications/org.gnome.Evolution.desktop",
                "[Desktop Entry]\nType=Application\nName=Evolution\nName[es]=Evolution ES\n"
                "Exec=evolution %U\n" +
                    mailto);
        // Here the command has a real option besides the %u placeholder: the option must survive
        // and the placeholder must go.
        escribo(sistema + "/applications/claws-mail.desktop",
                "[Desktop Entry]\nType=Application\nName=Claws Mail\nExec=claws-mail --compose %u\n" + mailto);
        // A visible application that does not declare the mailto scheme, so it must stay out of
        // the list.
        escribo(sistema + "/applications/gedit.desktop",
                "[Desktop Entry]\nType=Application\nName=Editor\nExec=gedit %U\nMimeType=text/plain;\n");
        // Declares mailto like the others, so Hidden=true is the one reason to leave it out.
        escribo(sistema + "/applications/oculto.desktop",
                "[Desktop Entry]\nType=Application\nName=Oculto\nHidden=true\nExec=oculto\n" + mailto);
        // Lies in the second data folder and one level down, so finding it takes both the whole
        // path list and a search of subfolders.
        escribo(otra + "/applications/kde/kmail.desktop",
                "[Desktop Entry]\nType=Application\nName=KMail\nExec=kmail %u\n" + mailto);
        // The user's own entry with the same id hides the system's.
        escribo(casa + "/applications/thunderbird.desktop",
                "[Desktop Entry]\nType=Application\nName=Thunderbird\nExec=/opt/tb/thunderbird %u\n" + mailto);
        // Blanks the stored choice, or a program chosen by an earlier test would be selected in
        // this one.
        grabo_texto_registro("MailClient", "");
    }
    // Also takes off any launcher still installed, so a recorder cannot outlast its test.
    void TearDown() override
    {
        qputenv("XDG_DATA_DIRS", antes_dirs);
        qputenv("XDG_DATA_HOME", antes_casa);
        instalo_lanzador_correo({});
    }
    QTemporaryDir dir;
    QByteArray antes_dirs, antes_casa;
};

// Records the commands instead of starting them.
struct Lanzador {
    // The installed function keeps a pointer to this object, so the recorder must stay where it
    // was built and outlive the sends it records. The value in resultado is what the sender is
    // told about the start: false plays a program that could not be launched.
    Lanzador(bool resultado = true)
    {
        instalo_lanzador_correo([this, resultado](const LineaComando &c) {
            comandos << c;
            return resultado;
        });
    }
    // Without this the launcher would go on writing into a destroyed list.
    ~Lanzador() { instalo_lanzador_correo({}); }
    QList<LineaComando> comandos;
};

// Builds an entry by hand, so that command lines can be checked without desktop files or the
// fixture.
ProgramaCorreo programa(const char *nombre, const char *archivo, QStringList exec) { return {nombre, archivo, exec}; }

}  // namespace

// The pointer must be set before the test calls anything, and asking for the sender again must
// give the same object, not a second one.
TEST(CorreoEscritorio, SenderExistsFromTheApplicationsStartBeforeAnyWindowAsksForIt)
{
    ASSERT_NE(cliente_correo, nullptr);
    EXPECT_EQ(creo_cliente_correo(), cliente_correo);
}

// Seven entries are written and four names remain: the editor has no mailto, one entry is hidden,
// and the system's Thunderbird gives way to the user's. The order is by name, which the indexes
// used below rely on.
TEST_F(EscritorioPrueba, MailProgramsAreTheMailtoEntriesByNameSorted)
{
    const QList<ProgramaCorreo> p = programas_correo_instalados();
    QStringList nombres;
    for (const ProgramaCorreo &x : p)
        nombres << x.nombre;
    EXPECT_EQ(nombres, QStringList({"Claws Mail", "Evolution", "KMail", "Thunderbird"}));
    // "claws-mail --compose %u" is split into words and loses only the placeholder.
    EXPECT_EQ(p[0].exec, QStringList({"claws-mail", "--compose"}));
    EXPECT_EQ(p[3].exec, QStringList({"/opt/tb/thunderbird"}));
    EXPECT_EQ(tipo_programa_correo(p[3]), TipoProgramaCorreo::Thunderbird);
    EXPECT_EQ(tipo_programa_correo(p[1]), TipoProgramaCorreo::Evolution);
    // A program without a kind of its own; such programs are composed through xdg-email, as the
    // command line test shows.
    EXPECT_EQ(tipo_programa_correo(p[0]), TipoProgramaCorreo::Otro);
}

TEST_F(EscritorioPrueba, StoredChoiceIsSelectedAndAnUnknownOneFallsBackToTheFirstWithoutRewriting)
{
    // KMail is third in the sorted list (Claws Mail, Evolution, KMail, Thunderbird), hence the
    // index 2 below.
    grabo_texto_registro("MailClient", "KMail");
    {
        TMailClient c;
        EXPECT_EQ(c.ClientIndex(), 2);
        QComboBox combo;
        c.Cargo_Combo_Programas(&combo);
        EXPECT_EQ(combo.currentText(), QString("KMail"));
        combo.setCurrentIndex(1);  // the user picks another: stored at once
        EXPECT_EQ(leo_texto_registro("MailClient"), QString("Evolution"));
        EXPECT_EQ(c.ClientIndex(), 1);
        ASSERT_NE(c.programa(), nullptr);
        EXPECT_EQ(c.programa()->nombre, QString("Evolution"));
    }
    // The name matches no installed program. Selection falls to index 0, yet filling the combo
    // must not count as a pick: the stored text has to be the same afterwards.
    grabo_texto_registro("MailClient", "Ya no existe");
    TMailClient c;
    EXPECT_EQ(c.ClientIndex(), 0);
    QComboBox combo;
    c.Cargo_Combo_Programas(&combo);
    EXPECT_EQ(combo.currentText(), QString("Claws Mail"));
    EXPECT_EQ(leo_texto_registro("MailClient"), QString("Ya no existe"));
}

// Both variables point to folders that do not exist, so the list is empty and the index is -1. The
// client is built after the change so that it sees no programs.
TEST_F(EscritorioPrueba, WithoutAnyMailProgramSendRaisesTheErrorAndSendsNothing)
{
    qputenv("XDG_DATA_DIRS", dir.filePath("vacia").toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("vacia2").toUtf8());
    DialogosGrabados dlg;
    Lanzador l;
    TMailClient c;
    EXPECT_EQ(c.ClientIndex(), -1);
    c.MailTo.AddMail("a@b.com");
    try {
        c.Send();
        // Records the failure without leaving the test, so the checks on dialogs and commands
        // below still run.
        ADD_FAILURE() << "sin error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), kSinCliente);
    }
    // The error travels as an exception and is not shown by the sender itself.
    EXPECT_TRUE(dlg.textos().isEmpty());
    EXPECT_TRUE(l.comandos.isEmpty());
}

// Claws Mail has no command form of its own, so the mail goes out as xdg-email options, each
// followed by its value, with the recipient last.
TEST_F(EscritorioPrueba, SendComposesInTheChosenProgramWithEveryPartOfTheMail)
{
    grabo_texto_registro("MailClient", "Claws Mail");
    const QString adjunto = dir.filePath("rep15.html");
    escribo(adjunto, "<html/>");
    Lanzador l;
    TMailClient c;
    c.Subject = "Comprobante";
    c.Body = QStringList({"Linea 1", "Linea 2"});
    c.MailTo.AddMail("a@b.com", "A");
    c.MailCC.AddMail("c@d.com");
    c.MailBCC.AddMail("e@f.com");
    // The display name is a Windows path, and only what follows its last backslash may name the
    // file sent.
    c.AttachmentFiles.AddAttachment(adjunto, "C:\\x\\temp.html");
    ASSERT_TRUE(c.Send());
    ASSERT_EQ(l.comandos.size(), 1);
    const LineaComando &k = l.comandos[0];
    EXPECT_EQ(k.programa, QString("xdg-email"));
    const QStringList &a = k.argumentos;
    // If the option were missing, indexOf would give -1 and value(0) the first argument, so the
    // comparison fails without reading out of range.
    EXPECT_EQ(a.value(a.indexOf("--subject") + 1), QString("Comprobante"));
    EXPECT_EQ(a.value(a.indexOf("--body") + 1), QString("Linea 1\nLinea 2"));
    EXPECT_EQ(a.value(a.indexOf("--cc") + 1), QString("c@d.com"));
    EXPECT_EQ(a.value(a.indexOf("--bcc") + 1), QString("e@f.com"));
    EXPECT_EQ(a.last(), QString("a@b.com"));
    // The attachment shows under the file-name part of its display name.
    const QString enviado = a.value(a.indexOf("--attach") + 1);
    EXPECT_EQ(QFileInfo(enviado).fileName(), QString("temp.html"));
    EXPECT_TRUE(QFileInfo(enviado).isFile());

    // Clear empties everything but the subject.
    c.Clear();
    // Counts cannot be negative, so a sum of zero proves the four lists empty at once.
    EXPECT_EQ(c.MailTo.Count() + c.MailCC.Count() + c.MailBCC.Count() + c.AttachmentFiles.Count(), 0);
    EXPECT_TRUE(c.Body.isEmpty());
}

// Copies left in the temporary folder by earlier runs (a process of the same
// number among them) do not keep the attachment from its display name.
TEST_F(EscritorioPrueba, EarlierCopiesDoNotTakeTheAttachmentsName)
{
    grabo_texto_registro("MailClient", "Claws Mail");
    const QString base = QDir::tempPath() + "/carvant/correo/";
    QStringList dejadas;
    // Plants folders named with this process's number and 1 to 20, each holding an old temp.html.
    // A folder that already exists is skipped and not noted, so the clean-up at the end removes
    // only what was made here.
    for (int n = 1; n <= 20; ++n) {
        const QString d = base + QString::number(QCoreApplication::applicationPid()) + "-" + QString::number(n);
        if (QDir(d).exists())
            continue;
        QDir().mkpath(d);
        escribo(d + "/temp.html", "<vieja/>");
        dejadas << d;
    }
    const QString adjunto = dir.filePath("rep16.html");
    escribo(adjunto, "<html/>");
    Lanzador l;
    TMailClient c;
    c.MailTo.AddMail("a@b.com");
    c.AttachmentFiles.AddAttachment(adjunto, "temp.html");
    ASSERT_TRUE(c.Send());
    ASSERT_EQ(l.comandos.size(), 1);
    const QStringList &a = l.comandos[0].argumentos;
    const QString enviado = a.value(a.indexOf("--attach") + 1);
    EXPECT_EQ(QFileInfo(enviado).fileName(), QString("temp.html"));
    // The name alone proves little, as the old copies share it; the content tells the new file
    // from "<vieja/>".
    QFile f(enviado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<html/>"));
    for (const QString &d : dejadas)
        QDir(d).removeRecursively();
}

// Only the main file is registered as protected, yet its "-wal" and "-shm" companions must be
// refused too, through both ways of sending.
TEST_F(EscritorioPrueba, ADatabaseFileIsNeitherCopiedNorAttached)
{
    grabo_texto_registro("MailClient", "Claws Mail");
    const QString base = dir.filePath("mic.db");
    for (const char *s : {"", "-wal", "-shm"})
        escribo(base + s, "x");
    protejo_archivo(base);
    // Lifts the protection when the test ends, however it ends, because the register of protected
    // files outlives this test.
    struct Limpio {
        ~Limpio() { olvido_archivos_protegidos(); }
    } limpio;
    Lanzador l;
    for (const char *s : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(s);
        TMailClient c;
        c.MailTo.AddMail("a@b.com");
        // Under another name: a copy would be made to carry it.
        c.AttachmentFiles.AddAttachment(base + s, "datos.db");
        EXPECT_FALSE(c.Send());
        TMAPIMail m;
        m.Recipients = {"a@b.com"};
        m.Attachments = {base + s};
        EXPECT_FALSE(m.Send());
        EXPECT_EQ(TMAPIMail::MAPIErrorDescription(m.LastError), QString("Failed to open attachment"));
    }
    EXPECT_TRUE(l.comandos.isEmpty());
    // Searches the subfolders too, since each copy sits in a folder of its own below this one.
    QDirIterator copias(QDir::tempPath() + "/carvant/correo", {"datos.db"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(copias.hasNext());
}

TEST(CorreoEscritorio, CommandLineForEachKindOfProgram)
{
    MensajeCorreo m;
    // The comma and quotes here, and the space and comma in the attachment's path, are the
    // characters that would break a comma-separated, quoted field list if passed as they are.
    m.asunto = "Manifiesto 12, 'urgente'";
    m.cuerpo = "Hola\nadjunto";
    m.para = {{"a@b.com", "A"}, {"x@y.com", "X"}};
    m.copia = {{"c@d.com", "c@d.com"}};
    m.copia_oculta = {{"e@f.com", "e@f.com"}};
    m.adjuntos = {"/tmp/un dir/rep,1.html"};

    const LineaComando tb = linea_comando_correo(programa("Thunderbird", "/x/thunderbird.desktop", {"thunderbird"}), m);
    EXPECT_EQ(tb.programa, QString("thunderbird"));
    // Stops here on a wrong count, because the lines below index the list.
    ASSERT_EQ(tb.argumentos.size(), 2);
    EXPECT_EQ(tb.argumentos[0], QString("-compose"));
    const QString campos = tb.argumentos[1];
    EXPECT_TRUE(campos.contains("to='a@b.com,x@y.com'")) << campos.toStdString();
    EXPECT_TRUE(campos.contains("cc='c@d.com'"));
    EXPECT_TRUE(campos.contains("bcc='e@f.com'"));
    // Subject and body percent-encoded: their commas and quotes cannot cut the list.
    EXPECT_TRUE(campos.contains("subject=" + QString::fromLatin1(QUrl::toPercentEncoding(m.asunto))));
    EXPECT_TRUE(campos.contains("body=Hola%0Aadjunto"));
    // The path becomes a file URL with its space as %20 and its comma as %2C, so the comma cannot
    // pass for a separator between attachments.
    EXPECT_TRUE(campos.contains("attachment='file:///tmp/un%20dir/rep%2C1.html'")) << campos.toStdString();

    const LineaComando ev =
        linea_comando_correo(programa("Evolution", "/x/org.gnome.Evolution.desktop", {"evolution"}), m);
    EXPECT_EQ(ev.programa, QString("evolution"));
    ASSERT_EQ(ev.argumentos.size(), 1);
    const QUrl url(ev.argumentos[0]);
    EXPECT_EQ(url.scheme(), QString("mailto"));
    EXPECT_EQ(url.path(), QString("a@b.com,x@y.com"));
    // Takes the query as raw text after the "?", so the encoding itself is checked: "@" must
    // arrive as %40 and the line break as %0A.
    const QString q = ev.argumentos[0].mid(ev.argumentos[0].indexOf('?') + 1);
    EXPECT_TRUE(q.contains("cc=c%40d.com"));
    EXPECT_TRUE(q.contains("bcc=e%40f.com"));
    EXPECT_TRUE(q.contains("body=Hola%0Aadjunto"));
    EXPECT_TRUE(q.contains("attach=file"));

    // The program's own command is not used. Subject, body and path stay unencoded because each is
    // a separate argument, which no separator can cut.
    const LineaComando otro = linea_comando_correo(programa("Geary", "/x/geary.desktop", {"geary"}), m);
    EXPECT_EQ(otro.programa, QString("xdg-email"));
    EXPECT_EQ(otro.argumentos,
              QStringList({"--utf8", "--cc", "c@d.com", "--bcc", "e@f.com", "--subject", m.asunto, "--body", m.cuerpo,
                           "--attach", "/tmp/un dir/rep,1.html", "a@b.com", "x@y.com"}));
}

// Four calls leave three recipients, because an empty address is dropped. Address and name are
// trimmed, and a missing or blank name is replaced by the address. An attachment without a display
// name takes its whole path.
TEST(CorreoEscritorio, RecipientsAndAttachmentsRules)
{
    TRecipients r;
    r.AddMail("");
    r.AddMail("  a@b.com  ", "  Pepe  ");
    r.AddMail("c@d.com");
    r.AddMail("e@f.com", "   ");
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r[0].email, QString("a@b.com"));
    EXPECT_EQ(r[0].Name, QString("Pepe"));
    EXPECT_EQ(r[1].Name, QString("c@d.com"));
    EXPECT_EQ(r[2].Name, QString("e@f.com"));

    TAttachments a;
    a.AddAttachment("/tmp/a.pdf");
    a.AddAttachment("/tmp/b.pdf", "Factura.pdf");
    EXPECT_EQ(a[0].DisplayName, QString("/tmp/a.pdf"));
    EXPECT_EQ(a[1].DisplayName, QString("Factura.pdf"));
}

// The prefix counts in either case and with or without a space after the colon. "CCO:" is not one
// of the prefixes, so that line stays whole among the direct recipients.
TEST(CorreoEscritorio, MapiRecipientLinesTakeTheirKindFromThePrefix)
{
    TMAPIMail m;
    EXPECT_TRUE(m.EditDialog);
    m.Recipients = {"a@b.com", "cc: c@d.com", "BCC:e@f.com", "bcc:g@h.com", "CCO:i@j.com"};
    const MensajeCorreo k = m.mensaje();
    auto direcciones = [](const QList<TRecipient> &l) {
        QStringList d;
        for (const TRecipient &r : l)
            d << r.email;
        return d;
    };
    EXPECT_EQ(direcciones(k.para), QStringList({"a@b.com", "CCO:i@j.com"}));
    EXPECT_EQ(direcciones(k.copia), QStringList({"c@d.com"}));
    EXPECT_EQ(direcciones(k.copia_oculta), QStringList({"e@f.com", "g@h.com"}));
}

// Besides codes outside the table (0, 27, -3), 7 is tried: it lies between known codes and still
// has no text of its own.
TEST(CorreoEscritorio, MapiErrorTexts)
{
    const struct {
        int codigo;
        const char *texto;
        // clang-format off
    } casos[] = {{1, "User cancelled request"}, {2, "General MAPI failure"}, {11, "Attachment not found"},
                 {18, "Text too large."},       {26, "Not supported"},       {0, "Unknown Error Code: 0"},
                 {7, "Unknown Error Code: 7"},  {27, "Unknown Error Code: 27"}, {-3, "Unknown Error Code: -3"}};
    // clang-format on
    for (const auto &k : casos)
        EXPECT_EQ(TMAPIMail::MAPIErrorDescription(k.codigo), QString(k.texto)) << k.codigo;
}

// TMAPIMail sends through the shared client, so the test puts its own in place, built after
// "Evolution" was stored.
TEST_F(EscritorioPrueba, MapiSendGoesThroughTheChosenProgramAndMapsFailuresToTheTable)
{
    grabo_texto_registro("MailClient", "Evolution");
    TMailClient propio;
    TMailClient *antes = cliente_correo;
    cliente_correo = &propio;
    const QString adjunto = dir.filePath("v.html");
    escribo(adjunto, "x");
    {
        Lanzador l;
        TMAPIMail m;
        m.Subject = "S";
        m.Recipients = {"a@b.com"};
        m.Attachments = {adjunto};
        EXPECT_TRUE(m.Send());
        EXPECT_EQ(m.LastError, 0);
        ASSERT_EQ(l.comandos.size(), 1);
        EXPECT_EQ(l.comandos[0].programa, QString("evolution"));

        // The missing file is noticed before anything is launched: the recorder still holds just
        // the first command.
        m.Attachments = {dir.filePath("no-esta.html")};
        EXPECT_FALSE(m.Send());
        EXPECT_EQ(TMAPIMail::MAPIErrorDescription(m.LastError), QString("Attachment not found"));
        EXPECT_EQ(l.comandos.size(), 1);
    }
    {
        // The mail itself is in order and only the launch fails, which must come out as the
        // general failure.
        Lanzador falla(false);
        TMAPIMail m;
        m.Recipients = {"a@b.com"};
        EXPECT_FALSE(m.Send());
        EXPECT_EQ(TMAPIMail::MAPIErrorDescription(m.LastError), QString("General MAPI failure"));
    }
    // The test's client is a local object, so the shared pointer must go back before it is
    // destroyed.
    cliente_correo = antes;
}
