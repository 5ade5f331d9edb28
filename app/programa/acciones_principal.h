#pragma once
#include <span>

// How the main window runs an action.
enum class TipoAccion {
    // clang-format off
    Registrada,  // the handler registered under its name (app/acciones.h)
    Seccion,     // switches the section tool bars
    SeccionYRegistrada,  // switches the tool bars, then runs its registered handler
    Propia,      // a handler of the main window itself
    SinManejador,  // has no handler at all: disabled, and does nothing
};
// clang-format on

struct DefinicionAccion {
    const char *nombre;   // object name; the menu tables name the action by it
    const char *caption;  // replaced by the caption of the menu entry or button
    const char *atajo;    // key sequence, or ""
    TipoAccion tipo;
};

// The actions of the main window, in the order of the action list.
std::span<const DefinicionAccion> acciones_principal();
