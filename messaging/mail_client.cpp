/*
 * Sends mail by opening the user's desktop mail program with the message already filled in.
 * Installed programs are found through their desktop entries, and the chosen one is kept by a
 * single TMailClient that lives for the whole run. TMailClient and TMAPIMail both turn their
 * fields into a MensajeCorreo and hand it to envio_correo_escritorio, which checks the
 * attachments, builds the command line for that kind of program and starts it. Success therefore
 * means that the program was started, not that the mail went out.
 */
#include "messaging/mail_client.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <algorithm>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "core/registro.h"
#include "platform/archivos_protegidos.h"

// Null until creo_cliente_correo() runs for the first time.
TMailClient *cliente_correo = nullptr;

namespace {

const char *const kSinCliente = "Falta definir el cliente de correo a utilizar (Outlook, Hotmail, Thunderbird, etc)";

// A static inside the function is built on first use, so a launcher can be installed at any moment
// of start-up. It returns a reference so that instalo_lanzador_correo can assign to it.
LanzadorCorreo &lanzador()
{
    static LanzadorCorreo l;
    return l;
}

// An installed launcher takes the place of the real start entirely. startDetached() reports
// whether the process began and does not wait for it to end.
bool lanzo_proceso(const LineaComando &c)
{
    if (lanzador())
        return lanzador()(c);
    return QProcess::startDetached(c.programa, c.argumentos);
}

// The Exec line of a desktop entry split into arguments (double quotes and
// backslash escapes as desktop entries write them), without field codes.
QStringList argumentos_exec(const QString &exec)
{
    QStringList args;
    QString actual;
    // `hay` tells an empty quoted argument from no argument at all: a pair of quotes with nothing
    // inside still yields one empty argument, while extra spaces yield none.
    bool hay = false, comillas = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (comillas) {
            // A backslash escapes the next character inside quotes only; outside them it is kept
            // as an ordinary character.
            if (c == '\\' && i + 1 < exec.size()) {
                actual += exec[++i];
            } else if (c == '"') {
                comillas = false;
            } else {
                actual += c;
            }
        } else if (c == '"') {
            comillas = true;
            hay = true;
        } else if (c.isSpace()) {
            if (hay)
                args << actual;
            actual.clear();
            hay = false;
        } else {
            actual += c;
            hay = true;
        }
    }
    // The last argument has no space after it to close it.
    if (hay)
        args << actual;

    QStringList limpios;
    static const QRegularExpression codigo("%[fFuUdDnNickvm]");
    for (QString a : args) {
        // A field code that stands alone takes its whole argument with it, so "%u" leaves no empty
        // argument. Inside a longer one just the code goes: "--to=%u" becomes "--to=".
        if (codigo.match(a).hasMatch() && a.size() == 2)
            continue;
        // Sandboxed launchers mark where the files go with "@@u" ... "@@".
        if (a == "@@" || a == "@@u")
            continue;
        a.remove(codigo);
        a.replace("%%", "%");
        limpios << a;
    }
    return limpios;
}

struct EntradaEscritorio {
    QHash<QString, QString> claves;
};

// The keys of the [Desktop Entry] group (unlocalised and localised as written).
EntradaEscritorio leo_entrada(const QString &ruta)
{
    EntradaEscritorio e;
    QFile f(ruta);
    // An unreadable file gives an entry without keys, which programas_correo_instalados discards
    // because it handles no mailto links.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return e;
    QTextStream in(&f);
    bool grupo = false;
    while (!in.atEnd()) {
        const QString linea = in.readLine().trimmed();
        if (linea.isEmpty() || linea.startsWith('#'))
            continue;
        if (linea.startsWith('[')) {
            // Other groups, such as the desktop actions, have their own Name and Exec, which must
            // not be mixed with those of the program.
            grupo = linea == "[Desktop Entry]";
            continue;
        }
        if (!grupo)
            continue;
        const int igual = linea.indexOf('=');
        // Skips lines without "=" and lines with nothing before it. The cut is at the first "=",
        // so a value may contain more of them.
        if (igual <= 0)
            continue;
        const QString clave = linea.left(igual).trimmed();
        // The first appearance of a repeated key counts.
        if (!e.claves.contains(clave))
            e.claves.insert(clave, linea.mid(igual + 1).trimmed());
    }
    return e;
}

// The order is the precedence: the user's own folder comes first, so programas_correo_instalados
// lets its entries hide those of the system folders.
QStringList carpetas_aplicaciones()
{
    QStringList bases;
    QString casa = qEnvironmentVariable("XDG_DATA_HOME");
    if (casa.isEmpty())
        casa = QDir::homePath() + "/.local/share";
    bases << casa;
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = "/usr/local/share/:/usr/share/";
    for (const QString &d : dirs.split(':', Qt::SkipEmptyParts))
        bases << d;
    QStringList carpetas;
    for (const QString &b : bases)
        carpetas << QDir::cleanPath(b + "/applications");
    return carpetas;
}

QString direcciones(const QList<TRecipient> &lista)
{
    QStringList l;
    for (const TRecipient &r : lista)
        l << r.email;
    return l.join(',');
}

QString url_archivo(const QString &ruta) { return QUrl::fromLocalFile(ruta).toString(QUrl::FullyEncoded); }

// Leaves unreserved characters alone and encodes the rest as UTF-8 bytes: "a, b" becomes
// "a%2C%20b".
QString codifico(const QString &texto) { return QString::fromLatin1(QUrl::toPercentEncoding(texto)); }

// Thunderbird: -compose with its own list of fields. Subject and body go
// percent-encoded, so no quote or comma of the text can break the list.
QStringList argumentos_thunderbird(const MensajeCorreo &m)
{
    QStringList campos;
    if (!m.para.isEmpty())
        campos << "to='" + direcciones(m.para) + "'";
    if (!m.copia.isEmpty())
        campos << "cc='" + direcciones(m.copia) + "'";
    if (!m.copia_oculta.isEmpty())
        campos << "bcc='" + direcciones(m.copia_oculta) + "'";
    // Filled by TMAPIMail; TMailClient::Send leaves the sender empty and the mail program uses its
    // own.
    if (!m.remitente.isEmpty())
        campos << "from='" + m.remitente + "'";
    if (!m.asunto.isEmpty())
        campos << "subject=" + codifico(m.asunto);
    if (!m.cuerpo.isEmpty())
        campos << "body=" + codifico(m.cuerpo);
    if (!m.adjuntos.isEmpty()) {
        QStringList urls;
        // Commas and quotes would end the list or the value.
        for (const QString &a : m.adjuntos)
            urls << url_archivo(a).replace(",", "%2C").replace("'", "%27");
        campos << "attachment='" + urls.join(',') + "'";
    }
    // The whole list is a single argument after -compose, for instance
    // to='A,B',subject=Hola%20Ana. The quotes keep the commas between addresses from being read as
    // the start of a new field.
    return {"-compose", campos.join(',')};
}

// Evolution: one mailto link with its attachments.
QStringList argumentos_evolution(const MensajeCorreo &m)
{
    QStringList para;
    for (const TRecipient &r : m.para)
        para << codifico(r.email);
    QStringList q;
    for (const TRecipient &r : m.copia)
        q << "cc=" + codifico(r.email);
    for (const TRecipient &r : m.copia_oculta)
        q << "bcc=" + codifico(r.email);
    if (!m.asunto.isEmpty())
        q << "subject=" + codifico(m.asunto);
    if (!m.cuerpo.isEmpty())
        q << "body=" + codifico(m.cuerpo);
    // Encoded twice on purpose: the file URL already has "%20" for a space, and it becomes "%2520"
    // here, so that decoding the link once gives back a valid URL.
    for (const QString &a : m.adjuntos)
        q << "attach=" + codifico(url_archivo(a));
    QString url = "mailto:" + para.join(',');
    // Recipients go before the "?" and the other fields after it, so a message with recipients
    // alone needs no "?".
    if (!q.isEmpty())
        url += "?" + q.join('&');
    return {url};
}

// xdg-email receives each value as an argument of its own, without a shell between, so nothing is
// quoted or encoded here. Recipients are positional and go after the options. The sender is not
// passed.
QStringList argumentos_xdg_email(const MensajeCorreo &m)
{
    QStringList a{"--utf8"};
    for (const TRecipient &r : m.copia)
        a << "--cc" << r.email;
    for (const TRecipient &r : m.copia_oculta)
        a << "--bcc" << r.email;
    if (!m.asunto.isEmpty())
        a << "--subject" << m.asunto;
    if (!m.cuerpo.isEmpty())
        a << "--body" << m.cuerpo;
    for (const QString &f : m.adjuntos)
        a << "--attach" << f;
    for (const TRecipient &r : m.para)
        a << r.email;
    return a;
}

// The file as the mail should show it: when the display name differs from
// the file's own name, a copy under that name in our temporary folder.
QString adjunto_con_nombre(const TAttachment &a)
{
    // The file-name part, whichever separator the name was written with.
    QString mostrado = a.DisplayName;
    // Takes what follows the last separator of either kind: "C:\docs\factura.pdf" gives
    // "factura.pdf". With no separator both searches give -1, and mid(0) keeps the whole name.
    mostrado = mostrado.mid(qMax(mostrado.lastIndexOf('/'), mostrado.lastIndexOf('\\')) + 1);
    if (mostrado.isEmpty() || mostrado == QFileInfo(a.FileName).fileName())
        return a.FileName;
    // A folder no other copy uses (a folder left by an earlier run whose
    // process had the same number would already hold a file of that name):
    // kept, since the mail program reads the copy after the send returns.
    const QString base = QDir::tempPath() + "/carvant/correo";
    // From here on, a failure to prepare the copy falls back to the original file: the attachment
    // still goes, under its own name.
    if (!QDir().mkpath(base))
        return a.FileName;
    QTemporaryDir dir(base + "/XXXXXX");
    if (!dir.isValid())
        return a.FileName;
    dir.setAutoRemove(false);
    const QString copia = dir.filePath(mostrado);
    // A database file is not copied (the send refuses it).
    if (archivo_protegido(a.FileName))
        return a.FileName;
    return QFile::copy(a.FileName, copia) ? copia : a.FileName;
}

}  // namespace

void TAttachments::AddAttachment(const QString &FileName, const QString &DisplayName)
{
    // Without a display name the path itself is stored; adjunto_con_nombre later reduces it to the
    // file's own name and makes no copy.
    items_.append({FileName, DisplayName.isEmpty() ? FileName : DisplayName});
}

void TRecipients::AddMail(const QString &email, const QString &Name)
{
    if (email.isEmpty())
        return;
    const QString direccion = email.trimmed();
    const QString nombre = Name.trimmed();
    // Without a name the address serves as the name too.
    items_.append({direccion, nombre.isEmpty() ? direccion : nombre});
}

// Lists the applications that declare they handle mailto links. The filters run in a set order,
// and the two sets remember what was already seen across folders, so the result depends on the
// folder order given by carpetas_aplicaciones.
QList<ProgramaCorreo> programas_correo_instalados()
{
    QSet<QString> ids_vistos, nombres_vistos;
    QList<ProgramaCorreo> programas;
    for (const QString &carpeta : carpetas_aplicaciones()) {
        QStringList archivos;
        QDirIterator it(carpeta, {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            archivos << it.next();
        // The directory iterator promises no order; sorting makes the same entry win every time
        // when two share a name.
        archivos.sort();
        for (const QString &ruta : archivos) {
            // The desktop-file id: the path under the folder with "/" as "-";
            // the first folder that has an id hides the others.
            const QString id = QDir(carpeta).relativeFilePath(ruta).replace('/', '-');
            if (ids_vistos.contains(id))
                continue;
            // Recorded before the entry is examined, so a user's entry marked Hidden, or one
            // without mailto, also hides the system entry with the same id. The id of
            // "kde/correo.desktop" is "kde-correo.desktop".
            ids_vistos.insert(id);
            const EntradaEscritorio e = leo_entrada(ruta);
            if (e.claves.value("Hidden").compare("true", Qt::CaseInsensitive) == 0)
                continue;
            const QString tipo = e.claves.value("Type", "Application");
            if (tipo != "Application")
                continue;
            const QStringList mimes = e.claves.value("MimeType").split(';', Qt::SkipEmptyParts);
            if (!mimes.contains("x-scheme-handler/mailto", Qt::CaseInsensitive))
                continue;
            const QString nombre = e.claves.value("Name");
            // Names must be unique because the combo box and the MailClient setting identify a
            // program by its name.
            if (nombre.isEmpty() || nombres_vistos.contains(nombre))
                continue;
            nombres_vistos.insert(nombre);
            programas.append({nombre, ruta, argumentos_exec(e.claves.value("Exec"))});
        }
    }
    // Positions in this sorted list are the values of ClientIndex.
    std::stable_sort(programas.begin(), programas.end(), [](const ProgramaCorreo &a, const ProgramaCorreo &b) {
        return a.nombre.compare(b.nombre, Qt::CaseInsensitive) < 0;
    });
    return programas;
}

// Looks at the whole command and not just at the program, because a sandboxed one starts with its
// launcher: "flatpak run org.mozilla.Thunderbird" is recognised by its last word.
TipoProgramaCorreo tipo_programa_correo(const ProgramaCorreo &p)
{
    const QString texto = (p.exec.join(' ') + " " + QFileInfo(p.archivo).fileName()).toLower();
    if (texto.contains("thunderbird") || texto.contains("icedove"))
        return TipoProgramaCorreo::Thunderbird;
    if (texto.contains("evolution"))
        return TipoProgramaCorreo::Evolution;
    return TipoProgramaCorreo::Otro;
}

LineaComando linea_comando_correo(const ProgramaCorreo &p, const MensajeCorreo &m)
{
    const TipoProgramaCorreo tipo = tipo_programa_correo(p);
    // A program whose own options are not known goes through xdg-email, which opens the desktop's
    // preferred mail program; that need not be `p`.
    if (tipo == TipoProgramaCorreo::Otro || p.exec.isEmpty())
        return {"xdg-email", argumentos_xdg_email(m)};
    // Arguments from the desktop entry stay ahead of the message's: a launcher such as flatpak
    // needs "run" and the application name before -compose.
    LineaComando c{p.exec.first(), p.exec.mid(1)};
    c.argumentos << (tipo == TipoProgramaCorreo::Thunderbird ? argumentos_thunderbird(m) : argumentos_evolution(m));
    return c;
}

// Installing an empty launcher brings back the normal start of processes.
void instalo_lanzador_correo(LanzadorCorreo l) { lanzador() = std::move(l); }

// Both senders end here. The attachments are checked before anything is started, so one bad file
// stops the whole message and the returned code tells which check failed.
int envio_correo_escritorio(const ProgramaCorreo &p, const MensajeCorreo &m)
{
    for (const QString &a : m.adjuntos) {
        if (!QFileInfo(a).isFile())
            return codigo_correo::adjunto_no_encontrado;
        if (archivo_protegido(a))
            return codigo_correo::adjunto_no_se_abre;
    }
    return lanzo_proceso(linea_comando_correo(p, m)) ? codigo_correo::ok : codigo_correo::falla_general;
}

TMailClient::TMailClient() = default;

// The programs are listed, and the setting read, when they are first asked
// for (not when the sender is made at start-up); the list then holds for the
// rest of the run.
void TMailClient::leo_programas() const
{
    if (leidos_)
        return;
    leidos_ = true;
    programas_ = programas_correo_instalados();
    for (const ProgramaCorreo &p : programas_)
        FMailClients << p.nombre;
    // The setting holds a name, not a position, so it survives programs being installed or
    // removed. If that name is gone the first program is taken, and -1 stands for no programs.
    const int i = FMailClients.indexOf(ajustes::MAIL_CLIENT.texto());
    fClientIndex = i >= 0 ? i : (FMailClients.isEmpty() ? -1 : 0);
}

const QStringList &TMailClient::MailClients() const
{
    leo_programas();
    return FMailClients;
}

int TMailClient::ClientIndex() const
{
    leo_programas();
    return fClientIndex;
}

void TMailClient::setClientIndex(int i)
{
    // The list must be read before assigning; otherwise the first later read would overwrite the
    // index. The value is not checked here: programa() returns null for one out of range.
    leo_programas();
    fClientIndex = i;
}

// The subject and the chosen program stay as they were.
void TMailClient::Clear()
{
    AttachmentFiles.Clear();
    Body.clear();
    MailTo.Clear();
    MailCC.Clear();
    MailBCC.Clear();
}

// The pointer refers to an element of programas_, which is filled once and not changed afterwards,
// so it remains valid while the sender exists.
const ProgramaCorreo *TMailClient::programa() const
{
    leo_programas();
    if (fClientIndex < 0 || fClientIndex >= programas_.size())
        return nullptr;
    return &programas_[fClientIndex];
}

void TMailClient::Cargo_Combo_Programas(QComboBox *combo)
{
    leo_programas();
    // Dropped before refilling, because clear() and addItems() change the current index and would
    // reach ProgramasChange, which saves the setting. It also keeps a second call for the same
    // combo from leaving two connections.
    QObject::disconnect(combo, nullptr, this, nullptr);
    combo->clear();
    combo->addItems(FMailClients);
    const int i = combo->findText(ajustes::MAIL_CLIENT.texto(), Qt::MatchExactly);
    combo->setCurrentIndex(i >= 0 ? i : (FMailClients.isEmpty() ? -1 : 0));
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { ProgramasChange(combo); });
    // The first pass only takes the selection: a fallback to the first program
    // leaves the setting as it was until the user picks one.
    elijo(combo, false);
}

void TMailClient::ProgramasChange(QComboBox *combo) { elijo(combo, true); }

void TMailClient::elijo(QComboBox *combo, bool grabar)
{
    leo_programas();
    // Found again by its text, so the combo's positions need not match those of FMailClients.
    fClientIndex = combo->currentIndex() < 0 ? -1 : FMailClients.indexOf(combo->currentText());
    // An empty selection, or a text that is not a listed program, does not overwrite the saved
    // choice.
    if (grabar && fClientIndex >= 0)
        ajustes::MAIL_CLIENT.grabo_texto(combo->currentText());
}

// Throws when there is no program to use; other failures just give false, and their code is not
// kept. The message is built afresh on each call, with attachments replaced by renamed copies
// where the display name asks for it.
bool TMailClient::Send()
{
    const ProgramaCorreo *p = programa();
    if (!p)
        throw AppError(kSinCliente);
    MensajeCorreo m;
    m.asunto = Subject;
    m.cuerpo = Body.join('\n');
    m.para = MailTo.items();
    m.copia = MailCC.items();
    m.copia_oculta = MailBCC.items();
    for (const TAttachment &a : AttachmentFiles.items())
        m.adjuntos << adjunto_con_nombre(a);
    return envio_correo_escritorio(*p, m) == codigo_correo::ok;
}

// Creates the sender on the first call and returns the same one afterwards; nothing here deletes
// it.
TMailClient *creo_cliente_correo()
{
    if (!cliente_correo)
        cliente_correo = new TMailClient;
    return cliente_correo;
}

namespace {

// The sender exists from the application object's construction on, before
// any window, and lives for the whole run; it reads the mail programs and the
// setting MailClient the first time they are asked for.
void creo_cliente_correo_al_iniciar() { creo_cliente_correo(); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(creo_cliente_correo_al_iniciar)

const ProgramaCorreo *programa_correo_elegido()
{
    // TMAPIMail has no selection of its own: it uses the program chosen in the shared TMailClient,
    // so a change in the combo affects both.
    const ProgramaCorreo *p = creo_cliente_correo()->programa();
    if (!p)
        throw AppError(kSinCliente);
    return p;
}

TMAPIMail::TMAPIMail(QObject *owner) : QObject(owner) {}

MensajeCorreo TMAPIMail::mensaje() const
{
    MensajeCorreo m;
    m.asunto = Subject;
    m.cuerpo = Body;
    m.adjuntos = Attachments;
    m.remitente = SenderAddress;
    // A prefix in any case decides the list: "bcc: Ana" goes to the blind copies as "Ana", and a
    // line without a prefix is a main recipient. "BCC:" does not start with "CC:", so the order of
    // the two tests does not matter.
    for (const QString &linea : Recipients) {
        if (linea.startsWith("CC:", Qt::CaseInsensitive))
            m.copia.append({linea.mid(3).trimmed(), linea.mid(3).trimmed()});
        else if (linea.startsWith("BCC:", Qt::CaseInsensitive))
            m.copia_oculta.append({linea.mid(4).trimmed(), linea.mid(4).trimmed()});
        else
            m.para.append({linea.trimmed(), linea.trimmed()});
    }
    return m;
}

// Unlike TMailClient::Send, it keeps the code in LastError, which MAPIErrorDescription can turn
// into text.
bool TMAPIMail::Send()
{
    LastError = envio_correo_escritorio(*programa_correo_elegido(), mensaje());
    return LastError == 0;
}

// Covers the codes 1 to 26 except 7; that one, 0 and others outside the range get the default text
// with the number in it.
QString TMAPIMail::MAPIErrorDescription(int intErrorCode)
{
    switch (intErrorCode) {
    case 1:
        return "User cancelled request";
    case 2:
        return "General MAPI failure";
    case 3:
        return "Logon failure";
    case 4:
        return "Disk full";
    case 5:
        return "Insufficient memory";
    case 6:
        return "Access denied";
    case 8:
        return "Too many sessions";
    case 9:
        return "Too many files open";
    case 10:
        return "Too many recipients";
    case 11:
        return "Attachment not found";
    case 12:
        return "Failed to open attachment";
    case 13:
        return "Failed to write attachment";
    case 14:
        return "Unknown recipient";
    case 15:
        return "Invalid recipient type";
    case 16:
        return "No messages";
    case 17:
        return "Invalid message";
    case 18:
        return "Text too large.";
    case 19:
        return "Invalid session";
    case 20:
        return "Type not supported";
    case 21:
        return "Ambiguous recipient";
    case 22:
        return "Message in use";
    case 23:
        return "Network failure";
    case 24:
        return "Invalid edit fields";
    case 25:
        return "Invalid recipients";
    case 26:
        return "Not supported";
    default:
        return "Unknown Error Code: " + QString::number(intErrorCode);
    }
}
