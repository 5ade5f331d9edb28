#pragma once
// The customs gateway's settings on the messaging page: the gateway's
// address and the messages' namespace (machine-wide: editable only by a user
// who may change the workstation's settings), the time limits of every web
// request, the HTTPS certificate relaxation and the extra trusted CA file
// (per user), and "Probar conexión", which posts an empty message to the
// gateway as a send would, with the values on screen, and says what the
// server answered: no answer, a missing gateway (404) or a server error (5xx)
// is a failure.
#include <QGroupBox>
#include <vector>

#include "core/ui/chequeos.h"
#include "platform/curl_cliente.h"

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

    // The request of "Probar conexión" for the gateway at `base`, with the
    // values on screen.
    PedidoHttp pedido_prueba(const QString &base) const;
    // What the server said, without markup, in one short line.
    static QString lo_que_dijo(const RespuestaHttp &r);

private:
    void informo_prueba(const QString &base, const PedidoHttp &p, const RespuestaHttp &r);
    bool equipo_ = false;  // the machine-wide settings can be written
};
