#pragma once
#include <QList>
#include <QString>

#include <vector>

#include "core/ui/chequeos.h"
#include "core/ui/ventana_registro.h"
#include "platform/curl_cliente.h"

class QPushButton;
class QTabWidget;
class QWidget;
class TPaginaCorreo;
class TPaginaDirectorios;
class TPaginaImpresion;
class TPaginaMensajeria;
class TPaginaServiciosWeb;
class TPaginaZezezi;

// The settings window of a workstation (its pages span the subsystems): work folders, messaging type and
// sending way, the maker's web host, print-sheet adjustment, the customs web-service credentials and
// the mail account. Values are written only by OK; the caller reloads
// `config` afterwards.
class TfrmConfig : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmConfig(QWidget *parent = nullptr);

    // Fills every control from its setting.
    void cargo_form();
    // Checks and stores; closes with OK when everything was stored.
    void OKClick();
    // Tries the mail account's SMTP server and tells the outcome.
    void btnProbarConexionClick();
    void btnProxyClick();
    // The connection test's TLS: none unless the account is validated; then
    // port 465 speaks TLS from the first byte and any other port must switch
    // to TLS after connecting.
    static ModoSmtp modo_smtp(bool validar, int puerto);

    // The checks of OK, in the order they are made: a failing one brings its
    // page to the front with the focus on its control, and nothing is stored.
    std::vector<Chequeo> chequeos();

    QTabWidget *PageControl1;
    TPaginaDirectorios *tsDirectorios;
    TPaginaMensajeria *tsMensajeria;
    TPaginaServiciosWeb *tsServiciosWeb;
    TPaginaImpresion *tsImpresion;
    TPaginaZezezi *tsZezezi;
    TPaginaCorreo *tsEMail;
    QPushButton *OK, *Cancelar;

    // Extra CA file trusted by the connection test besides the system's
    // (empty = only the system's authorities).
    QString archivo_ca_smtp;
};
