#pragma once
// The send-list clean-up: a second after it opens, the window clears the
// "to send" flag of every manifest of every company that has it, showing
// its progress; "Aceptar" closes it once done. Nothing else of the
// manifests changes and nothing is sent. A manifest another workstation is
// sending keeps its flag, and the window says which.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class mic_t;

class Tfrm_limpiarEnviosDNA : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_limpiarEnviosDNA(mic_t &mic, QWidget *parent = nullptr);

    QLabel *lblProgreso = nullptr;
    QProgressBar *pbProgreso = nullptr;
    QPushButton *btnAceptar = nullptr;
    QTimer *timer = nullptr;

    // The work of the first timer event.
    void proceso();

    // Asks first; on OK shows the window modally.
    static void ejecuto(mic_t &mic, QWidget *parent = nullptr);

protected:
    void reject() override;  // no closing while it works

private:
    mic_t &mic_;
};
