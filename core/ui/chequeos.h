#pragma once
// The checks of a window's OK button as one ordered list, which a test can
// walk case by case:
//
//     std::vector<Chequeo> Tfrmcliente::chequeos()
//     {
//         return {
//             {[this] { return nombre->text().trimmed().isEmpty(); }, "Ingrese el nombre del Cliente", nombre},
//             {[this] { return paises->currentIndex() < 0; }, "Seleccione el pais del cliente", paises},
//         };
//     }
//
// The OK flow of core/ui/ventana_registro.h runs them before it saves.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/mensajes.h"

// One check of an OK button: when `falla` answers true (it may ask the user a
// question or show its own message first) the message, when there is one, is
// shown in the error box, the control, when there is one, takes the focus and
// the window stays open. `antes` runs first (bringing a tab forward, for
// instance).
struct Chequeo {
    std::function<bool()> falla;
    QString mensaje;
    QWidget *control = nullptr;
    std::function<void()> antes = {};
    // A check that a value typed by hand is not stored yet (a number, a
    // name): when the save then meets the database's unique index (another
    // workstation stored the same value meanwhile), the check runs again and
    // its message is what the user reads.
    bool repetido = false;
};

// `c` marked as a check of a value the database keeps unique.
inline Chequeo repetido(Chequeo c)
{
    c.repetido = true;
    return c;
}

// Runs the checks in order; false at the first one that fails.
inline bool verifico(const std::vector<Chequeo> &chequeos)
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
