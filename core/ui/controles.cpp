/*
 * Builds named edits, lists, buttons and actions under a given parent and lays them out in a
 * dialog. The edit factories go through edit_texto, which names the edit and applies the length
 * limit, and some then add a validator or an input mask. Controls belong to padre, while the
 * layouts from formulario and con_boton have no owner until the caller places them in another
 * layout or a widget. coloco_formulario comes last: it creates the button row and puts the
 * finished content above it.
 */
#include "core/ui/controles.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include "core/ui/botones_dialogo.h"

namespace {

// Upper-cases whatever text the edit is given.
class ValidadorMayusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // QLineEdit takes back the text the validator leaves in input, so rewriting it here is
        // what turns the field into capitals; returning Acceptable means no keystroke is refused.
        input = input.toUpper();
        return Acceptable;
    }
};

QVBoxLayout *sobre_botones(QDialog *ventana, QPushButton *&aceptar, QPushButton *&cancelar, const NombresBotones &n)
{
    auto *botones = botones_aceptar_cancelar(ventana, aceptar, n.aceptar, cancelar, n.cancelar, n.por_defecto);
    // Passing ventana makes this the dialog's own layout, so the buttons, and the content a caller
    // inserts later, end up as children of the dialog.
    auto *v = new QVBoxLayout(ventana);
    v->addWidget(botones);
    return v;
}

// The text without halves of a character beyond the basic plane (a surrogate
// without its pair).
QString sin_mitades(const QString &t)
{
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A whole pair is copied as two units and ++i steps over its low half. A high half at the
        // very end fails the length test and is dropped: "A" plus a pair plus a lone high half
        // goes from four units to three.
        if (c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
            r += c;
            r += t.at(++i);
        } else if (!c.isSurrogate()) {
            r += c;
        }
    }
    return r;
}

}  // namespace

void limito_largo(QLineEdit *e, int largo)
{
    e->setMaxLength(largo);
    // The limit counts UTF-16 units: a cut that falls inside an emoji leaves
    // half of it, which no database can store; the half goes.
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString &t) {
        const QString entero = sin_mitades(t);
        // sin_mitades only removes units, so equal sizes mean equal texts. This return also ends
        // the recursion, because the setText below emits textChanged again with a text that is
        // already whole.
        if (entero.size() == t.size())
            return;
        // setText moves the cursor to the end and clears the modified flag, so both are read
        // before it and put back after it.
        const int cursor = e->cursorPosition();
        const bool modificado = e->isModified();
        e->setText(entero);
        e->setModified(modificado);
        // The cleaned text can be shorter than the old cursor position. With a limit of 3, "ab"
        // plus half an emoji has the cursor at 3; the text becomes "ab" and the cursor goes to 2.
        e->setCursorPosition(std::min(cursor, int(entero.size())));
    });
}

QLineEdit *edit_texto(QWidget *padre, const QString &nombre, int largo)
{
    auto *e = creo_control<QLineEdit>(padre, nombre);
    // With 0 the edit keeps QLineEdit's own default maximum length.
    if (largo > 0)
        limito_largo(e, largo);
    return e;
}

QLineEdit *edit_mayusculas(QWidget *padre, const QString &nombre, int largo)
{
    QLineEdit *e = edit_texto(padre, nombre, largo);
    // QLineEdit does not take ownership of its validator, so the edit is made its parent and the
    // two are destroyed together.
    e->setValidator(new ValidadorMayusculas(e));
    return e;
}

QLineEdit *edit_numero(QWidget *padre, const QString &nombre, int largo) { return edit_texto(padre, nombre, largo); }

QLineEdit *edit_entero(QWidget *padre, const QString &nombre, int largo)
{
    QLineEdit *e = edit_texto(padre, nombre, largo);
    // The validator matches the whole text, so pasting "12a" is refused entire rather than reduced
    // to "12". The star lets the field be emptied again.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
    return e;
}

QLineEdit *edit_decimal(QWidget *padre, const QString &nombre, int largo)
{
    QLineEdit *e = edit_texto(padre, nombre, largo);
    // Only the characters are restricted, not their order, so "1,2-3" gets through here. The
    // hyphen comes last in the brackets to stand for itself instead of forming a range.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 .,+-]*"), e));
    return e;
}

QLineEdit *edit_mascara(QWidget *padre, const QString &nombre, const QString &mascara)
{
    QLineEdit *e = edit_texto(padre, nombre);
    e->setInputMask(mascara);
    return e;
}

// In a Qt mask 9 allows a digit without requiring it, and the character after the semicolon is
// shown in blank places. text() leaves the blanks out but keeps the separators, so an untouched
// date reads "//" and not an empty string.
QLineEdit *edit_fecha(QWidget *padre, const QString &nombre) { return edit_mascara(padre, nombre, "99/99/9999;_"); }

QComboBox *lista(QWidget *padre, const QString &nombre)
{
    auto *c = creo_control<QComboBox>(padre, nombre);
    c->setEditable(false);
    return c;
}

QCheckBox *casilla(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *c = creo_control<QCheckBox>(padre, nombre);
    c->setText(texto);
    return c;
}

QPushButton *boton(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = creo_control<QPushButton>(padre, nombre);
    b->setText(texto);
    return b;
}

QToolButton *boton_nuevo(QWidget *padre, const QString &nombre, const QString &ayuda)
{
    auto *b = creo_control<QToolButton>(padre, nombre);
    b->setText("+");
    b->setToolTip(ayuda);
    return b;
}

QAction *accion_menu(QWidget *donde, const QString &nombre, const QString &texto, QObject *padre)
{
    // addAction does not take ownership; the parent given here decides how long the action lives.
    auto *a = new QAction(texto, padre ? padre : donde);
    a->setObjectName(nombre);
    donde->addAction(a);
    return a;
}

void selecciono_texto(QComboBox *c, const QString &texto)
{
    // Empty text clears the selection without a search, even if the list has an empty item.
    // MatchFixedString alone would ignore case, hence the second flag.
    c->setCurrentIndex(texto.isEmpty() ? -1 : c->findText(texto, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

QString texto_elegido(const QComboBox *c) { return c->currentIndex() < 0 ? QString() : c->currentText(); }

void ordeno_combo(QComboBox *c)
{
    const int actual = c->currentIndex();
    const QString texto = actual >= 0 ? c->itemText(actual) : QString();
    // Sorting moves the rows, so the old index may now point at another item; the chosen text,
    // saved beforehand, is searched for again.
    c->model()->sort(0);
    c->setCurrentIndex(actual >= 0 ? c->findText(texto, Qt::MatchExactly) : -1);
}

QFormLayout *formulario(const QList<QPair<QString, QWidget *>> &filas)
{
    auto *form = new QFormLayout;
    // This form of addRow creates the label itself and makes the control its buddy.
    for (const auto &[texto, control] : filas)
        form->addRow(texto, control);
    return form;
}

QHBoxLayout *con_boton(QWidget *w, QWidget *b)
{
    auto *h = new QHBoxLayout;
    h->addWidget(w, 1);
    h->addWidget(b);
    return h;
}

void coloco_formulario(QDialog *ventana, QLayout *contenido, QPushButton *&aceptar, QPushButton *&cancelar,
                       const NombresBotones &nombres)
{
    // The button row is already in the layout, so index 0 places the content above it.
    sobre_botones(ventana, aceptar, cancelar, nombres)->insertLayout(0, contenido);
}

void coloco_formulario(QDialog *ventana, QWidget *contenido, QPushButton *&aceptar, QPushButton *&cancelar,
                       const NombresBotones &nombres)
{
    sobre_botones(ventana, aceptar, cancelar, nombres)->insertWidget(0, contenido);
}
