#pragma once
// The change-password dialog.
#include <QDialog>
#include <functional>
#include <vector>

#include "core/ui/chequeos.h"

class QLineEdit;
class QPushButton;

// The change-password dialog of the logged-in user. The caller sets the
// user's name, current password and the program's length limits.
class Tseg_cambiar_clave : public QDialog {
    Q_OBJECT
public:
    explicit Tseg_cambiar_clave(QWidget *parent = nullptr);

    // The program's length limits (0: none). A change of the built-in
    // administrator's password (`de_administrador`: the forced first one and
    // every later one) asks for at least kMinimoPrimeraClave characters
    // whatever they say.
    void fijo_limites(int minimo, int maximo, bool de_administrador = false);
    // The checks of "Aceptar", in order.
    std::vector<Chequeo> chequeos();
    // "Aceptar": stores the new password through `guardo` when every check
    // passes and closes with OK; a failed store keeps the window open.
    void aceptar_click();
    std::function<void(const QString &nueva)> guardo;

    QLineEdit *usuario = nullptr;
    QLineEdit *pass_ant = nullptr;
    QLineEdit *pass1 = nullptr;
    QLineEdit *pass2 = nullptr;
    QPushButton *aceptar = nullptr;
    QPushButton *cancelar = nullptr;
    QString passwd;  // the current password, never shown
    int largo_minimo = 0;
    int largo_maximo = 0;
};
