#pragma once
// Small pieces the company, numbering and city windows share.
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/mensajes.h"

// One check of a window's OK: when `falla` answers true the message is shown
// in the error box, the control takes the focus and the window stays open.
// `antes` runs first (bringing a tab forward, for instance).
struct Chequeo {
    std::function<bool()> falla;
    QString mensaje;
    QWidget *control = nullptr;
    std::function<void()> antes = {};
};

// Runs the checks in order; false at the first one that fails.
inline bool verifico(const std::vector<Chequeo> &chequeos)
{
    for (const Chequeo &c : chequeos) {
        if (!c.falla())
            continue;
        if (c.antes)
            c.antes();
        muestro_error(c.mensaje);
        if (c.control)
            c.control->setFocus();
        return false;
    }
    return true;
}

// An edit that holds at most `largo` characters and turns what is typed into
// upper case.
inline void edit_mayusculas(QLineEdit *e, int largo)
{
    e->setMaxLength(largo);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString u = t.toUpper();
        if (u != t) {
            const int pos = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(pos);
        }
    });
}

// Selects the item with exactly that text; none when it is not in the list.
inline void selecciono_texto(QComboBox *c, const QString &texto)
{
    c->setCurrentIndex(texto.isEmpty() ? -1 : c->findText(texto, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

// The chosen text of a pick-only combo ("" when none).
inline QString texto_elegido(const QComboBox *c)
{
    return c->currentIndex() < 0 ? QString() : c->currentText();
}
