#pragma once
// Closing a document window (Escape, "Cancelar", the title bar's button,
// Alt+F4 all reach QDialog::reject): a window holding changes asks
// "¿Desea guardar los cambios?" first, and Escape in an open drop-down list
// closes only the list.
#include <functional>

class QKeyEvent;
class QWidget;

// Whether the window may close as cancelled. Without changes: yes. With them,
// "Guardar" runs `guardo` (the window's OK, which closes the window when the
// save goes through and keeps it open otherwise), "No guardar" lets it close,
// "Cancelar" keeps it open.
bool cierro_sin_guardar(bool con_cambios, const std::function<void()> &guardo);

// Escape while one of the window's drop-down lists is open: the list closes
// and the key goes no further (true).
bool cierro_lista_abierta(QWidget *ventana, const QKeyEvent *e);

// Calls `marca` whenever the user edits a text, picks in a list or ticks a box
// of the window (the program filling its controls does not count).
void sigo_ediciones(QWidget *ventana, const std::function<void()> &marca);
