#pragma once
// The base of every record window, and the OK button's one flow.
//
// Closing a record window (Escape, "Cancelar", the title bar's button, Alt+F4
// all reach QDialog::reject) while it holds changes asks "¿Desea guardar los
// cambios?": "Guardar" presses the window's OK, which closes the window when
// the save goes through and keeps it open otherwise; "No guardar" closes it;
// "Cancelar" keeps it open with what was typed. A change is a text the user
// edits, an item he picks, a box he ticks (the program filling its controls
// does not count), or what the window itself marks with `marco_cambio`.
// Escape in an open drop-down list closes only the list.
//
// The OK flow: the checks in order (the
// first failure shows its message, focuses its control, and the window stays
// open), the controls copied into the record, the save; a failed save shows
// "<si_falla>\r<the reason>" and the window stays open with what was typed;
// a save that went through closes the window as accepted.
//
//     void Tfrmcliente::rClick()
//     {
//         acepto(this, {.chequeos = chequeos(),
//                       .copio = [this] { clientes->Nombre = nombre->text(); ... },
//                       .guardo = [] { clientes->salvo(true); },
//                       .si_falla = "No se pudo guardar el cliente."});
//     }
//
// A save that throws (a database error, an AppError) fails with the driver's
// text or the error's own; one that answers false states its reason through
// `exijo`. A save whose error already says what failed leaves `si_falla`
// empty and the box shows the reason alone. A window that only picks
// something leaves `copio` and `guardo` out; one that runs its operation
// again and again (a merge) sets `cierro` false and stays open.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

#include "core/ui/chequeos.h"

class QKeyEvent;
class QPushButton;
class QWidget;

class TVentanaRegistro : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaRegistro(QWidget *parent = nullptr);

    // Whether closing would lose something the user did.
    virtual bool con_cambios() const { return cambios_; }
    void marco_cambio() { cambios_ = true; }
    void olvido_cambios() { cambios_ = false; }

    // The button whose click is the window's OK ("Guardar" of the question
    // presses it). The "Aceptar" of the control factories registers itself.
    // Without one, or with it disabled (no right to save), nothing is asked.
    void boton_aceptar(QPushButton *b);
    QPushButton *boton_aceptar() const;

    // Follows the user's edits of every control the window holds now; called
    // when the "Aceptar" button registers and on every show.
    void sigo_cambios();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QPointer<QPushButton> aceptar_;
    bool cambios_ = false;
};

// The pieces of the base, for a window that cannot derive from it.
// Whether the window may close as cancelled. Without changes: yes. With them,
// "Guardar" runs `guardo` (the window's OK) and keeps the window for it to
// close, "No guardar" lets it close, "Cancelar" keeps it open.
bool cierro_sin_guardar(bool con_cambios, const std::function<void()> &guardo);
// Escape while one of the window's drop-down lists is open: the list closes
// and the key goes no further (true).
bool cierro_lista_abierta(QWidget *ventana, const QKeyEvent *e);
// Calls `marca` whenever the user edits a text, picks in a list or ticks a box
// of the window (the program filling its controls does not count).
void sigo_ediciones(QWidget *ventana, const std::function<void()> &marca);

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
