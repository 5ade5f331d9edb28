#include "core/mensajes.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/errores_motor.h"

namespace {
TDialogosEscritorio escritorio;
TDialogos *actual = nullptr;
}  // namespace

void instalo_dialogos(TDialogos *d) { actual = d; }

TDialogos &dialogos() { return actual ? *actual : escritorio; }

bool TDialogosEscritorio::mensaje(TipoMensaje tipo, const QString &texto, bool preguntar)
{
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
    t.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(icono, titulo, t, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *ok = box.addButton("OK", QMessageBox::AcceptRole);
    if (preguntar)
        box.addButton("No", QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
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
    box.setEscapeButton(volver);
    box.exec();
    if (box.clickedButton() == guardar)
        return RespuestaCambios::Guardar;
    return box.clickedButton() == descartar ? RespuestaCambios::Descartar : RespuestaCambios::Volver;
}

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
    if (QScreen *s = QGuiApplication::primaryScreen())
        w.move(s->geometry().center() - w.rect().center());
    w.exec();
}

namespace {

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

QString TDialogosEscritorio::archivo_abrir(const QString &titulo, const QString &dir, const QString &filtro)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, dir, filtro);
}

QString TDialogosEscritorio::archivo_guardar(const QString &titulo, const QString &dir, const QString &filtro)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, dir, filtro);
}

QString TDialogosEscritorio::directorio(const QString &titulo, const QString &dir)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, dir);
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
