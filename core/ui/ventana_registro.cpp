#include "core/ui/ventana_registro.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "core/dberror.h"
#include "core/errores_motor.h"
#include "core/mensajes.h"

namespace {

// The reason of a failure as the user reads it: the driver's text of a
// database error, the text of any other; a failure of the database the user
// can act on (a busy or lost server, a repeated key) told in Spanish first.
QString motivo(const std::exception &e)
{
    if (auto *d = dynamic_cast<const DbError *>(&e))
        return explico_error_motor(*d);
    if (auto *a = dynamic_cast<const AppError *>(&e))
        return explico_texto_motor(a->message());
    return texto_excepcion(e);
}

FalloMotor clase_de(const std::exception &e)
{
    if (auto *d = dynamic_cast<const DbError *>(&e))
        return clasifico_error_motor(*d);
    if (auto *a = dynamic_cast<const AppError *>(&e))
        return clasifico_fallo_motor(a->message());
    return FalloMotor::Otro;
}

// A save refused by a unique index: the value was stored by another
// workstation after the checks ran. The window's own check of that value
// says so now, with its sentence and its control; without one, the Spanish
// sentence of a repeated key. Never the driver's text. False for any other
// failure.
bool repetido_en_otro_puesto(const FlujoAceptar &flujo, const std::exception &e)
{
    if (clase_de(e) != FalloMotor::ClaveRepetida)
        return false;
    for (const Chequeo &c : flujo.chequeos) {
        if (!c.repetido || !c.falla())
            continue;
        if (c.antes)
            c.antes();
        muestro_error(flujo.si_falla.isEmpty() ? c.mensaje : flujo.si_falla + "\r" + c.mensaje);
        if (c.control)
            c.control->setFocus();
        return true;
    }
    const QString frase = frase_fallo_motor(FalloMotor::ClaveRepetida);
    muestro_error(flujo.si_falla.isEmpty() ? frase : flujo.si_falla + "\r" + frase);
    if (flujo.foco_si_falla)
        flujo.foco_si_falla->setFocus();
    return true;
}

}  // namespace

void exijo(bool ok, const QString &motivo)
{
    if (!ok)
        throw AppError(motivo);
}

void muestro_fallo(const QString &que, const std::exception &e)
{
    muestro_error(que.isEmpty() ? motivo(e) : que + "\r" + motivo(e));
}

bool acepto(QDialog *ventana, const FlujoAceptar &flujo)
{
    if (!verifico(flujo.chequeos))
        return false;
    if (flujo.copio)
        flujo.copio();
    if (flujo.guardo) {
        try {
            flujo.guardo();
        } catch (const std::exception &e) {
            // Nothing was written; the window keeps what was typed.
            if (repetido_en_otro_puesto(flujo, e))
                return false;
            muestro_fallo(flujo.si_falla, e);
            if (flujo.foco_si_falla)
                flujo.foco_si_falla->setFocus();
            return false;
        }
    }
    if (flujo.cierro)
        ventana->accept();
    return true;
}

TVentanaRegistro::TVentanaRegistro(QWidget *parent) : QDialog(parent) {}

void TVentanaRegistro::boton_aceptar(QPushButton *b)
{
    aceptar_ = b;
    sigo_cambios();
}

QPushButton *TVentanaRegistro::boton_aceptar() const { return aceptar_.data(); }

void TVentanaRegistro::sigo_cambios()
{
    sigo_ediciones(this, [this] { marco_cambio(); });
}

void TVentanaRegistro::showEvent(QShowEvent *e)
{
    sigo_cambios();
    QDialog::showEvent(e);
}

void TVentanaRegistro::reject()
{
    const bool puedo_guardar = aceptar_ && aceptar_->isEnabled();
    if (cierro_sin_guardar(puedo_guardar && con_cambios(), [this] { aceptar_->click(); }))
        QDialog::reject();
}

void TVentanaRegistro::keyPressEvent(QKeyEvent *e)
{
    if (!cierro_lista_abierta(this, e))
        QDialog::keyPressEvent(e);
}

bool cierro_sin_guardar(bool con_cambios, const std::function<void()> &guardo)
{
    if (!con_cambios)
        return true;
    switch (pregunto_guardar_cambios()) {
    case RespuestaCambios::Descartar:
        return true;
    case RespuestaCambios::Guardar:
        guardo();
        return false;
    case RespuestaCambios::Volver:
        return false;
    }
    return false;
}

bool cierro_lista_abierta(QWidget *ventana, const QKeyEvent *e)
{
    if (e->key() != Qt::Key_Escape)
        return false;
    for (QComboBox *c : ventana->findChildren<QComboBox *>()) {
        if (c->view() && c->view()->isVisible()) {
            c->hidePopup();
            return true;
        }
    }
    return false;
}

void sigo_ediciones(QWidget *ventana, const std::function<void()> &marca)
{
    // Each control is followed once, however often the window looks again
    // for controls it added since.
    static const char *const kSeguido = "_sigo_ediciones";
    auto nuevo = [](QWidget *w) {
        if (w->property(kSeguido).toBool())
            return false;
        w->setProperty(kSeguido, true);
        return true;
    };
    auto avisa = [marca] { marca(); };
    auto avisa_si = [marca](bool si) {
        if (si)
            marca();
    };
    for (QLineEdit *e : ventana->findChildren<QLineEdit *>())
        if (nuevo(e))
            QObject::connect(e, &QLineEdit::textEdited, ventana, avisa);
    for (QComboBox *c : ventana->findChildren<QComboBox *>())
        if (nuevo(c))
            QObject::connect(c, &QComboBox::activated, ventana, avisa);
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>())
        if ((qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) && nuevo(b))
            QObject::connect(b, &QAbstractButton::clicked, ventana, avisa);
    // Texts the program fills with setPlainText leave nothing to undo; the
    // user's typing does.
    for (QPlainTextEdit *t : ventana->findChildren<QPlainTextEdit *>())
        if (nuevo(t))
            QObject::connect(t, &QPlainTextEdit::undoAvailable, ventana, avisa_si);
    for (QTextEdit *t : ventana->findChildren<QTextEdit *>())
        if (nuevo(t))
            QObject::connect(t, &QTextEdit::undoAvailable, ventana, avisa_si);
}
