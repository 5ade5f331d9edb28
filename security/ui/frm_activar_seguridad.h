#pragma once
// The dialog that switches security on or off.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

// Switches security on or off (effective at the next start). Who may do it
// is decided by the caller through `valido`.
class Tfrm_activar_seguridad : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_activar_seguridad(QWidget *parent = nullptr);

    void BitBtn1Click();  // "Activar"
    void BitBtn2Click();  // "Desactivar"

    // The access check of the typed user and password.
    std::function<bool(const QString &usuario, const QString &password)> valido;
    // Whether "Desactivar" is allowed.
    bool puede_desactivar = true;

    QLineEdit *usuario = nullptr;
    QLineEdit *password = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    bool activar = false;
    // Writes the choice; a failure keeps the window open.
    std::function<void(bool activar)> guardo;

private:
    void elijo(bool activar);
};

// The fixed credentials that switch security on where nobody is logged in.
bool valido_administrador(const QString &usuario, const QString &password);
