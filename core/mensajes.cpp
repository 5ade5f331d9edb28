/*
 * Shows the program's boxes, questions and file dialogs, and builds the texts of its errors. The
 * free functions don't touch widgets: they call dialogos(), which gives the installed layer or,
 * when there is none, the desktop one. The file dialogs share one path, where carpeta_dialogo
 * picks a starting folder outside the database folders and the dialog then checks the chosen name.
 * A database folder is avoided only from the moment protejo_carpeta_de_dialogos has registered it,
 * so that call comes before the dialogs it concerns. The desktop dialogs run modally, so each call
 * returns once the user has closed its window.
 */
#include "core/mensajes.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/dialogos_archivo.h"
#include "core/errores_motor.h"
#include "platform/archivos_protegidos.h"

namespace {
TDialogosEscritorio escritorio;
// Null means the desktop layer. An installed object must outlive its use here or be replaced
// first, because dialogos() dereferences this pointer.
TDialogos *actual = nullptr;
}  // namespace

void instalo_dialogos(TDialogos *d) { actual = d; }

TDialogos &dialogos() { return actual ? *actual : escritorio; }

bool TDialogosEscritorio::mensaje(TipoMensaje tipo, const QString &texto, bool preguntar)
{
    // These starting values are the Informacion case, so its branch below changes nothing.
    QMessageBox::Icon icono = QMessageBox::Information;
    QString titulo = QStringLiteral("Información");
    switch (tipo) {
    case TipoMensaje::Error:
        icono = QMessageBox::Critical;
        titulo = "Error";
        break;
    case TipoMensaje::Advertencia:
        icono = QMessageBox::Warning;
        titulo = "Advertencia";
        break;
    case TipoMensaje::Confirmacion:
        icono = QMessageBox::Question;
        titulo = QStringLiteral("Confirmación");
        break;
    case TipoMensaje::Informacion:
        break;
    }
    QString t = texto;
    // The pairs go first: replacing a lone '\r' before them would turn "a\r\nb" into "a\n\nb",
    // with a blank line in between.
    t.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(icono, titulo, t, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *ok = box.addButton("OK", QMessageBox::AcceptRole);
    if (preguntar)
        box.addButton("No", QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    // Escape counts as No in a question, since Qt takes the only RejectRole button as the escape
    // button. With OK alone, Escape presses OK.
    return box.clickedButton() == ok;
}

RespuestaCambios TDialogos::pregunto_cambios(const QString &texto)
{
    return mensaje(TipoMensaje::Confirmacion, texto, true) ? RespuestaCambios::Guardar : RespuestaCambios::Volver;
}

RespuestaCambios TDialogosEscritorio::pregunto_cambios(const QString &texto)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmación"), texto, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton *guardar = box.addButton("Guardar", QMessageBox::AcceptRole);
    QPushButton *descartar = box.addButton("No guardar", QMessageBox::DestructiveRole);
    QPushButton *volver = box.addButton("Cancelar", QMessageBox::RejectRole);
    box.setDefaultButton(guardar);
    // Set by hand so that Escape or closing the box can't end in "No guardar", which would lose
    // the changes.
    box.setEscapeButton(volver);
    box.exec();
    if (box.clickedButton() == guardar)
        return RespuestaCambios::Guardar;
    // Anything but the two explicit choices means Volver.
    return box.clickedButton() == descartar ? RespuestaCambios::Descartar : RespuestaCambios::Volver;
}

// The dialog lives on the stack and owns the layout, memo and panel through their parent, so they
// go away with it on return.
void TDialogosEscritorio::error_sistema(const QStringList &lineas)
{
    QDialog w;
    w.setWindowTitle("Error de sistema");
    w.resize(612, 335);
    // The memo fills the window above an empty panel at the bottom.
    auto *lay = new QVBoxLayout(&w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *memo = new QPlainTextEdit(&w);
    memo->setObjectName("memo");
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(lineas.join('\n'));
    lay->addWidget(memo);
    auto *panel = new QWidget(&w);
    panel->setObjectName("panel");
    panel->setFixedHeight(41);
    lay->addWidget(panel);
    // Uses the size given by resize above. On a 1920x1080 screen at (0,0) the centres are
    // (959,539) and (305,167), so the window goes to (654,372).
    if (QScreen *s = QGuiApplication::primaryScreen())
        w.move(s->geometry().center() - w.rect().center());
    w.exec();
}

namespace {

// `valor` fills the box at the start and is written only after OK. An accepted empty box gives
// true with an empty `valor`, so callers must not read empty text as a cancel.
bool caja_de_texto(const QString &titulo, const QString &pregunta, QString &valor, QLineEdit::EchoMode eco)
{
    QInputDialog d(QApplication::activeWindow());
    d.setTextEchoMode(eco);
    d.setWindowTitle(titulo);
    // A box asked without a question names its field with its caption.
    d.setLabelText(pregunta.isEmpty() ? titulo : pregunta);
    d.setTextValue(valor);
    d.setOkButtonText("OK");
    d.setCancelButtonText("Cancelar");
    if (d.exec() != QDialog::Accepted)
        return false;
    valor = d.textValue();
    return true;
}

}  // namespace

bool TDialogosEscritorio::pido_texto(const QString &titulo, const QString &pregunta, QString &valor)
{
    return caja_de_texto(titulo, pregunta, valor, QLineEdit::Normal);
}

bool TDialogosEscritorio::pido_clave(const QString &titulo, const QString &pregunta, QString &valor)
{
    return caja_de_texto(titulo, pregunta, valor, QLineEdit::Password);
}

namespace {

// Folders holding the program's database files (canonical paths).
QStringList &carpetas_bases()
{
    // Built on first use, so a folder can be registered at any point of the start-up. Entries must
    // have passed through canonica, or the comparisons miss them.
    static QStringList l;
    return l;
}

// canonicalFilePath is empty for a path that does not exist. The fallback then only tidies the
// text: a missing "/datos/x/../y" gives "/datos/y", with no links resolved.
QString canonica(const QString &carpeta)
{
    const QString c = QFileInfo(carpeta).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath()) : c;
}

// The working folder holds the fallback reference database, and the run
// command starts the program in the folder of the embedded ones.
bool es_carpeta_de_bases(const QString &carpeta)
{
    // Both sides are canonical, so a link or a ".." leading to the same folder still matches.
    // Subfolders of a database folder do not match.
    const QString c = canonica(carpeta);
    return c == canonica(QDir::currentPath()) || carpetas_bases().contains(c);
}

QString carpeta_documentos()
{
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty() || !QFileInfo(d).isDir())
        d = QDir::homePath();
    return d;
}

// Icons and kinds by name only: the stock provider reads the first bytes of
// every file it lists to guess its kind, and a close of any descriptor of a
// database file drops the locks the database library holds on it.
class IconosSinLeer : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType t) const override { return QAbstractFileIconProvider::icon(t); }
    QIcon icon(const QFileInfo &info) const override
    {
        return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Carpeta");
        // Only the text after the last dot counts: "datos.tar.gz" shows as "Archivo GZ".
        const QString ext = info.suffix();
        return ext.isEmpty() ? QStringLiteral("Archivo") : QStringLiteral("Archivo ") + ext.toUpper();
    }
};

// A file chosen by name is refused, before anything opens it, when it is one
// of the program's database files; the dialog stays open.
class DialogoArchivo : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override
    {
        if (fileMode() != QFileDialog::Directory)
            for (const QString &f : selectedFiles())
                if (const QString r = rechazo_archivo_protegido(f); !r.isEmpty()) {
                    // `r` is the reason to show. Returning without calling the base accept keeps
                    // exec running, so another name can be chosen.
                    muestro_error(r);
                    return;
                }
        QFileDialog::accept();
    }
};

// Our own dialog (a desktop's may sniff files in the process too), with the
// icons above.
QString pido_archivo(QFileDialog::FileMode modo, QFileDialog::AcceptMode aceptar, const QString &titulo,
                     const QString &dir, const QString &filtro)
{
    // Static because the dialog does not take ownership of its icon provider.
    static IconosSinLeer iconos;
    DialogoArchivo d(QApplication::activeWindow(), titulo, carpeta_dialogo(dir), filtro);
    // Set before the other properties, as Qt asks for this option; a native dialog would ignore
    // the icon provider.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setIconProvider(&iconos);
    d.setFileMode(modo);
    d.setAcceptMode(aceptar);
    if (modo == QFileDialog::Directory)
        d.setOption(QFileDialog::ShowDirsOnly);
    // A cancel gives an empty text, which is how the callers of the three file methods recognise
    // it.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

}  // namespace

void protejo_carpeta_de_dialogos(const QString &archivo)
{
    // Takes a folder or a file in it. A path that does not exist counts as a file, so its parent
    // folder is registered.
    const QFileInfo f(archivo);
    const QString c = canonica(f.isDir() ? f.absoluteFilePath() : f.absolutePath());
    if (!carpetas_bases().contains(c))
        carpetas_bases() << c;
}

QString carpeta_dialogo(const QString &dir)
{
    const QString d = dir.trimmed();
    if (!d.isEmpty()) {
        // Relative names start from the current folder, itself a database folder: "informe.txt"
        // therefore opens as "informe.txt" in the documents folder, while "sub/informe.txt"
        // normally keeps its place.
        const QFileInfo f(QDir::current(), d);
        const bool carpeta = f.isDir();
        if (!es_carpeta_de_bases(carpeta ? f.absoluteFilePath() : f.absolutePath()))
            return f.absoluteFilePath();
        // A file named there keeps its name in the documents folder.
        if (!carpeta)
            return QDir(carpeta_documentos()).filePath(f.fileName());
    }
    return carpeta_documentos();
}

QString TDialogosEscritorio::archivo_abrir(const QString &titulo, const QString &dir, const QString &filtro)
{
    return pido_archivo(QFileDialog::ExistingFile, QFileDialog::AcceptOpen, titulo, dir, filtro);
}

QString TDialogosEscritorio::archivo_guardar(const QString &titulo, const QString &dir, const QString &filtro)
{
    return pido_archivo(QFileDialog::AnyFile, QFileDialog::AcceptSave, titulo, dir, filtro);
}

QString TDialogosEscritorio::directorio(const QString &titulo, const QString &dir)
{
    return pido_archivo(QFileDialog::Directory, QFileDialog::AcceptOpen, titulo, dir, {});
}

void muestro_error(const QString &texto) { dialogos().mensaje(TipoMensaje::Error, texto, false); }
void muestro_informacion(const QString &texto) { dialogos().mensaje(TipoMensaje::Informacion, texto, false); }
bool pregunto_advertencia(const QString &texto) { return dialogos().mensaje(TipoMensaje::Advertencia, texto, true); }
bool pregunto_error(const QString &texto) { return dialogos().mensaje(TipoMensaje::Error, texto, true); }
bool pregunto_confirmacion(const QString &texto) { return dialogos().mensaje(TipoMensaje::Confirmacion, texto, true); }
RespuestaCambios pregunto_guardar_cambios()
{
    return dialogos().pregunto_cambios(QStringLiteral("¿Desea guardar los cambios?"));
}

QString texto_excepcion(const std::exception &e)
{
    // A driver's text the user can act on comes after its Spanish sentence.
    if (auto *d = dynamic_cast<const DbError *>(&e))
        return antepongo_frase_motor(clasifico_error_motor(*d), d->message());
    return explico_texto_motor(QString::fromUtf8(e.what()));
}

// Gives five lines with an error and four without, as the "Error: " line is left out when `error`
// is null.
QStringList lineas_error_sistema(const QString &formulario, const QString &descripcion, const std::exception *error,
                                 const QString &otros_datos)
{
    QStringList l;
    l << "Formulario: " + formulario << QStringLiteral("Descripción: ") + descripcion;
    if (error)
        l << "Error: " + texto_excepcion(*error);
    l << QString() << "Otros Datos: " + otros_datos;
    return l;
}

void muestro_error_sistema(const QString &formulario, const QString &descripcion, const std::exception *error,
                           const QString &otros_datos)
{
    dialogos().error_sistema(lineas_error_sistema(formulario, descripcion, error, otros_datos));
}

bool InputQuery(const QString &titulo, const QString &pregunta, QString &valor, EcoTexto eco)
{
    return eco == EcoTexto::Oculto ? dialogos().pido_clave(titulo, pregunta, valor)
                                   : dialogos().pido_texto(titulo, pregunta, valor);
}
