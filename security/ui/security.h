#pragma once
// The security component of a host window: start-up, login, menu and rights.
#include <QObject>
#include <functional>

#include "security/derechos.h"
#include "security/seguridad_datos.h"

class QAction;
class QComboBox;
class QDialog;
class QMenu;
class QTimer;
class QWidget;
class TDerechosVentana;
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
    // "Cambiar Clave": true when a new password was stored. `primera_clave`:
    // the forced change of the administrator's default password.
    bool cambio_clave(bool primera_clave = false);
    // The idle timer's handler: the same user must log in again.
    // "Cancelar", or a user deleted or disabled meanwhile, closes the program
    // in order.
    void revalido_usuario();
    // An administration save refused because the acting user no longer is
    // an administrator: the login again, as for the idle re-login; then the
    // menu and the rights follow what the user is now.
    void reingreso_administrador();
    // Closes the program in order: every open window as its user would (a
    // record window with changes asks whether to save them), then the host
    // window, then the program ends (`al_terminar`, code 0).
    void cierro_en_orden();

    // ---- rights on the windows' controls
    // Applies the rights to the window at once (the active window when none
    // is given).
    void Repaint_Form(QWidget *Frm = nullptr);
    // Registers a control of a window for a task with the default rule.
    void registro_componente(int tarea, QObject *control, const QString &texto);
    // Whether the user may use the task (true while nobody is logged in). A
    // task the database does not hold is registered with
    // `valor_por_defecto`; `Sender`, when given, is registered for it and
    // the rights are loaded again; a denial is said when `MostrarMensaje`.
    bool Funcionalidad_activada(int cod_func, int padre, const QString &nombre_func, QObject *Sender,
                                const QString &texto, bool valor_por_defecto, bool MostrarMensaje);
    // The combo fillers.
    void Cargo_combo_usuarios(QComboBox *combo);
    void Cargo_combo_usuarios_grupo(QComboBox *combo, int grupo);
    void Cargo_combo_tarea(QComboBox *combo, int tarea);
    void Cargo_combo_grupos(QComboBox *combo);

    // "Administrar Seguridad": the administration window (shown by
    // `muestro_administracion`, which tests script).
    void administro();
    std::function<void(QDialog &)> muestro_administracion;

    bool Active() const { return FActive; }
    const TSecurityUser &User() const { return datos.User; }

    TSeguridadDatos datos;
    TDerechos derechos{datos};
    TDerechosVentana *aplicador = nullptr;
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
    // Three tries; the user's id, -1 (cancelled or three invalid tries) or -2
    // (valid user who may not use this program). `cancelado` tells a
    // cancelled dialog from three invalid tries.
    int login(bool *cancelado = nullptr);
    void inicio_control_tiempo();
    void inicio_timer_repaint();

    QWidget *padre;
    bool primera = true;
};
