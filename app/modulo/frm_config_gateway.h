#pragma once
// The customs gateway's settings on the messaging page: the gateway's
// address and the messages' namespace (machine-wide: editable only by a user
// who may change the workstation's settings), the time limits of every web
// request, the HTTPS certificate relaxation and the extra trusted CA file
// (per user), and "Probar conexión", which reaches the gateway with the
// values on screen and says what happened.
#include <QGroupBox>
#include <vector>

#include "core/ui/chequeos.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TGrupoGateway : public QGroupBox {
    Q_OBJECT
public:
    explicit TGrupoGateway(QWidget *parent = nullptr);
    void cargo();
    void salvo();
    // The checks of OK, in order.
    std::vector<Chequeo> chequeos();
    void btnProbarGatewayClick();
    void btnHttpsCaClick();

    QLineEdit *txtGatewayDna, *txtDaeNamespace, *txtLimiteTotal, *txtLimiteLento, *txtHttpsCa;
    QCheckBox *chkHttpsSinVerificar;
    QToolButton *btnHttpsCa;
    QPushButton *btnProbarGateway;
    QLabel *lblSinPermiso;

private:
    bool equipo_ = false;  // the machine-wide settings can be written
};
