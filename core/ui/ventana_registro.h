#pragma once
// The OK button of every record window, one flow: the checks in order (the
// first failure shows its message, focuses its control, and the window stays
// open), the controls copied into the record, the save; a failed save shows
// "<si_falla>\r<the reason>" and the window stays open with what was typed;
// a save that went through closes the window as accepted.
//
//     void Tfrmcliente::rClick()
//     {
//         acepto(this, {.chequeos = chequeos(),
//                       .copio = [this] { clientes->Nombre = nombre->text(); ... },
//                       .guardo = [] { exijo(clientes->salvo(true), clientes->ultimo_error()); },
//                       .si_falla = "No se pudo guardar el cliente."});
//     }
//
// A save that throws (a database error, an AppError) fails with the driver's
// text or the error's own; one that answers false states its reason through
// `exijo`. A save whose error already says what failed leaves `si_falla`
// empty and the box shows the reason alone. A window that only picks
// something leaves `copio` and `guardo` out; one that runs its operation
// again and again (a merge) sets `cierro` false and stays open.
#include <QString>
#include <exception>
#include <functional>
#include <vector>

#include "core/ui/chequeos.h"

class QDialog;
class QWidget;

struct FlujoAceptar {
    std::vector<Chequeo> chequeos;
    std::function<void()> copio = {};
    std::function<void()> guardo = {};
    QString si_falla = {};
    QWidget *foco_si_falla = nullptr;  // takes the focus after a failed save
    bool cierro = true;                // a save that went through accepts the window
};

// Runs the flow; true when the window was accepted.
bool acepto(QDialog *ventana, const FlujoAceptar &flujo);

// Inside `guardo`: a save that answered false fails with `motivo`.
void exijo(bool ok, const QString &motivo);

// How a failed save or delete is reported: "<que>\r<the reason>" in the error
// box; the reason alone when `que` is empty.
void muestro_fallo(const QString &que, const std::exception &e);
