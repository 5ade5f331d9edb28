#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

// Mail through the desktop's own mail program: the mail opens in the
// program's compose window, so it leaves from the user's own mailbox and the
// user reviews it before it goes.

// The read side both lists of a mail share.
template <typename T>
class ListaCorreo {
public:
    void Clear() { items_.clear(); }
    int Count() const { return items_.size(); }
    const T &operator[](int i) const { return items_[i]; }
    const QList<T> &items() const { return items_; }

protected:
    QList<T> items_;
};

struct TAttachment {
    QString FileName;     // full path
    QString DisplayName;  // name shown for the file
};

class TAttachments : public ListaCorreo<TAttachment> {
public:
    // An empty display name becomes the file name.
    void AddAttachment(const QString &FileName, const QString &DisplayName = {});
};

struct TRecipient {
    QString email;
    QString Name;
};

class TRecipients : public ListaCorreo<TRecipient> {
public:
    // An empty address adds nothing; the name defaults to the address.
    void AddMail(const QString &email, const QString &Name = {});
};

// A mail program installed on the desktop: a desktop entry that handles
// "mailto" links.
struct ProgramaCorreo {
    // clang-format off
    QString nombre;   // Name of the entry
    QString archivo;  // path of the .desktop file
    QStringList exec; // its command line without field codes (%u, %U, ...)
    // clang-format on
};

// The mail programs of the XDG application folders (XDG_DATA_HOME, then
// XDG_DATA_DIRS, each + "/applications"), one per name, sorted by name.
QList<ProgramaCorreo> programas_correo_instalados();

// What a desktop mail program is asked to compose.
struct MensajeCorreo {
    QString asunto;
    QString cuerpo;
    QList<TRecipient> para, copia, copia_oculta;
    QStringList adjuntos;  // full paths
    QString remitente;     // address of the sending identity; may be empty
};

enum class TipoProgramaCorreo { Thunderbird, Evolution, Otro };
TipoProgramaCorreo tipo_programa_correo(const ProgramaCorreo &p);

struct LineaComando {
    QString programa;
    QStringList argumentos;
};
// The command that opens the compose window of that program with the mail.
LineaComando linea_comando_correo(const ProgramaCorreo &p, const MensajeCorreo &m);

// Starts a process without waiting for it; false when it could not start.
// Tests install their own to look at the command without starting anything.
using LanzadorCorreo = std::function<bool(const LineaComando &)>;
void instalo_lanzador_correo(LanzadorCorreo lanzador);  // empty = the real one

// Result codes of a desktop send (the same numbers as the MAPI table).
namespace codigo_correo {
constexpr int ok = 0;
constexpr int falla_general = 2;
constexpr int adjunto_no_encontrado = 11;
constexpr int adjunto_no_se_abre = 12;  // a database file of the program
}  // namespace codigo_correo

// Composes the mail in the program; gives one of the codes above.
int envio_correo_escritorio(const ProgramaCorreo &p, const MensajeCorreo &m);

// The sender the windows use; one global instance, `cliente_correo`.
class TMailClient : public QObject {
public:
    TMailClient();

    void Clear();
    // Fills the combo with the programs, selects the one of the setting
    // MailClient (else the first) and stores every later choice at once.
    void Cargo_Combo_Programas(QComboBox *combo);
    void ProgramasChange(QComboBox *combo);
    // Opens the compose window of the chosen program with the mail; false
    // when the program could not be started. Without a program chosen it
    // raises AppError ("Falta definir el cliente de correo a utilizar ...").
    bool Send();

    const QStringList &MailClients() const;
    // The chosen program; nullptr when none is.
    const ProgramaCorreo *programa() const;
    int ClientIndex() const;
    void setClientIndex(int i);

    QString Subject;
    QStringList Body;
    TAttachments AttachmentFiles;
    TRecipients MailTo, MailCC, MailBCC;

private:
    void elijo(QComboBox *combo, bool grabar);
    void leo_programas() const;
    mutable bool leidos_ = false;
    mutable QStringList FMailClients;
    mutable QList<ProgramaCorreo> programas_;
    mutable int fClientIndex = -1;
};

// Created when the application object is constructed, before the main window.
extern TMailClient *cliente_correo;
// Creates the global sender when it does not exist yet; gives it.
TMailClient *creo_cliente_correo();

// The program chosen for the desktop mail; AppError ("Falta definir el
// cliente de correo a utilizar ...") when there is none.
const ProgramaCorreo *programa_correo_elegido();

// One mail with recipients as text lines: "CC:" and "BCC:" (any case) mark
// copies and blind copies; other lines are main recipients.
class TMAPIMail : public QObject {
public:
    explicit TMAPIMail(QObject *owner = nullptr);

    // True when the chosen program took the mail (LastError 0); AppError
    // when no program is chosen.
    bool Send();
    static QString MAPIErrorDescription(int intErrorCode);
    // The message a send of these properties hands to the mail program.
    MensajeCorreo mensaje() const;

    QString Subject;
    QString Body;
    QStringList Recipients;
    QStringList Attachments;
    bool EditDialog = true;  // the desktop programs always show their compose window
    QString SenderName;
    QString SenderAddress;
    int LastError = 0;
};
