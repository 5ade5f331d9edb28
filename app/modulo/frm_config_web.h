#pragma once
// The maker's web host on the settings window (per user, URL_WEB): the
// address the officialisation of manifests, the online updates, the
// registration data of a registered manifest and the about box talk to, and
// "Probar conexión", which asks the host for the workstation's external
// address with the address on screen, saved or not, and says what happened.
#include <QWidget>
#include <vector>

#include "core/ui/chequeos.h"
#include "platform/curl_cliente.h"

class QLineEdit;
class QPushButton;

class TPaginaServiciosWeb : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaServiciosWeb(QWidget *parent = nullptr);
    void cargo();
    void salvo();
    // The checks of OK, in order.
    std::vector<Chequeo> chequeos();
    void btnProbarWebClick();

    // The address typed, as the program uses it: a bare host name is taken as
    // https, the trailing "/" goes; empty when nothing is typed.
    QString host() const;

    QLineEdit *txtUrlWeb;
    QPushButton *btnProbarWeb;
};
