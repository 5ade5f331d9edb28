#pragma once
// What every master-data window shares: the checks of its OK button as one
// ordered list, and picking a combo's item by its text.
#include <QComboBox>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/mensajes.h"

// One check of an OK button: when `falla` answers true (it may ask the user a
// question or show its own message first) the message, when there is one, is
// shown in the error box, the control takes the focus and the window stays
// open. `antes` runs first (bringing a tab forward, for instance).
struct Chequeo {
    std::function<bool()> falla;
    QString mensaje;
    QWidget *control = nullptr;
    std::function<void()> antes = {};
};

// Runs the checks in order; false at the first one that fails.
template <typename Lista>
bool corro_en_orden(const Lista &chequeos)
{
    for (const Chequeo &c : chequeos) {
        if (!c.falla())
            continue;
        if (c.antes)
            c.antes();
        if (!c.mensaje.isEmpty())
            muestro_error(c.mensaje);
        if (c.control)
            c.control->setFocus();
        return false;
    }
    return true;
}

inline bool verifico(const std::vector<Chequeo> &chequeos)
{
    return corro_en_orden(chequeos);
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
