#pragma once
#include <QObject>
#include <functional>

#include "security/seguridad_datos.h"

class QAction;
class QMenu;
class QTimer;
class QWidget;
class Tfrm_activar_seguridad;
class Tseg_cambiar_clave;

// The security component of a host window: on its first initialisation it
// reads whether security is on for the operational database, opens the
// security database, brings its schema up to date, identifies the program,
// asks for the login and adds the "Seguridad" menu. With security off the
// host starts as without it.
class TSecurity : public QObject {
    Q_OBJECT
public:
    explicit TSecurity(QWidget *owner);
    ~TSecurity() override;

    // Runs once. `operativa` is the host's operational connection; its data
    // source is the default one of the security database. With
    // `requiere_login` a login is always asked for.
    virtual void Inicializar(DBConn *operativa, bool requiere_login);

    // Menu handlers.
    void activo_desactivo();
    // "Cambiar Clave": true when a new password was stored.
    bool cambio_clave();
    // The idle timer's handler: the same user must log in again.
    void revalido_usuario();

    bool Active() const { return FActive; }
    const TSecurityUser &User() const { return datos.User; }

    TSeguridadDatos datos;
    bool Seguridad_activa = false;
    bool FActive = false;
    bool FSecReq = false;
    QTimer *control_tiempo = nullptr;
    QTimer *timer_repaint = nullptr;
    QMenu *menu_seguridad = nullptr;
    QAction *item_activar = nullptr;
    QAction *item_cambiar_clave = nullptr;
    QAction *item_administrar = nullptr;

    // The end of the program: set with the exit code when the program must
    // not go on (`al_terminar` asks the application to end).
    bool terminando = false;
    int codigo_salida = 0;
    std::function<void(int)> al_terminar;
    // How the dialogs are shown (tests script them): true when accepted.
    std::function<bool(Tseg_cambiar_clave &)> muestro_cambio_clave;
    std::function<bool(Tfrm_activar_seguridad &)> muestro_activar;
    // "Administrar Seguridad" (the administration window); the item is
    // disabled while none is given.
    std::function<void()> FOnAdministrar;

signals:
    // The one-shot timer after start-up: the rights apply to the active window.
    void repinto_formulario();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void termino(int codigo);
    bool inicializo_seguridad(bool requiere_login);
    void inicio_control_tiempo();
    void inicio_timer_repaint();

    QWidget *padre;
    bool primera = true;
};
