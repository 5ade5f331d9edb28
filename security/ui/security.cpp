/*
 * Runs security for the whole program: start-up login, rights on windows, idle re-login, menu and
 * administration. Inicializar works once; it reads the switch, builds the menu, connects the
 * security database and logs the user in, leaving Seguridad_activa and FActive true when rights
 * are in force. From then on an application-wide event filter applies the rights to each window
 * shown and restarts the idle timer on input. revalido_usuario asks for the login again, and
 * cierro_en_orden closes the windows when that cannot succeed. termino is the common way out.
 */
#include "security/ui/security.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "core/mensajes.h"
#include "security/claves_seguridad.h"
#include "security/esquema_seguridad.h"
#include "security/ob_grupos.h"
#include "security/ob_programas.h"
#include "security/ob_usuario.h"
#include "security/programas_conocidos.h"
#include "security/registros_seguridad.h"
#include "security/ui/derechos_ventana.h"
#include "security/ui/dlg_login.h"
#include "security/ui/frm_activar_seguridad.h"
#include "security/ui/seg_cambiar_clave.h"
#include "security/ui/seg_form1.h"

TSecurity::TSecurity(QWidget *owner) : QObject(owner), padre(owner)
{
    setObjectName("Security");
    datos.User.Id = 0;
    // Both strings go in and out: the dialog starts with them and its final texts come back even
    // when it is cancelled, so a second attempt shows what was typed in the first.
    datos.pido_credenciales = [this](QString &usuario, QString &clave) {
        Tdlg_login dlg(padre);
        dlg.lleno(usuario, clave);
        const bool ok = dlg.exec() == QDialog::Accepted;
        usuario = dlg.usuario->text();
        clave = dlg.clave->text();
        return ok;
    };
    // The dialogs are run through replaceable functions, so a caller can answer them without
    // showing a window.
    muestro_cambio_clave = [](Tseg_cambiar_clave &d) { return d.exec() == QDialog::Accepted; };
    muestro_activar = [](Tfrm_activar_seguridad &d) { return d.exec() == QDialog::Accepted; };
    muestro_administracion = [](QDialog &d) { d.exec(); };
    FOnAdministrar = [this] { administro(); };
    al_terminar = [](int codigo) {
        // QCoreApplication::exit does nothing before the event loop runs, and Inicializar may fail
        // that early. The queued call waits until the loop is there to receive it.
        QMetaObject::invokeMethod(
            qApp, [codigo] { QCoreApplication::exit(codigo); }, Qt::QueuedConnection);
    };
    aplicador = new TDerechosVentana(derechos, this);
    connect(this, &TSecurity::repinto_formulario, this, [this] { Repaint_Form(); });
    qApp->installEventFilter(this);
}

TSecurity::~TSecurity()
{
    // qApp is null when this object outlives the application.
    if (qApp)
        qApp->removeEventFilter(this);
}

void TSecurity::termino(int codigo)
{
    // The function returns to its caller while the program is still running. terminando lets
    // reingreso_administrador see that the end was already requested.
    terminando = true;
    codigo_salida = codigo;
    if (al_terminar)
        al_terminar(codigo);
}

void TSecurity::Inicializar(DBConn *operativa, bool requiere_login)
{
    if (!primera)
        return;
    // Cleared before the connection is checked, so a call without an open connection also uses up
    // the single run.
    primera = false;
    if (!operativa || !operativa->IsConnected())
        return;
    datos.uso_base_operativa(operativa);
    try {
        Seguridad_activa = datos.seguridad_esta_activada(operativa->Alias);
    } catch (const DbError &e) {
        // Not knowing whether security is on, the program does not start unprotected.
        muestro_error("No se pudo leer el estado de la Seguridad\r" + e.driverMessage());
        termino(1);
        return;
    }

    // The last menu bar found gets the menu. Without one the menu and item pointers stay unset,
    // which the later code tests for. "Activar/Desactivar" is added before the state is looked at,
    // since it is also the way to switch security on.
    const QList<QMenuBar *> menues = padre ? padre->findChildren<QMenuBar *>() : QList<QMenuBar *>();
    if (!menues.isEmpty()) {
        menu_seguridad = menues.last()->addMenu("Seguridad");
        menu_seguridad->setObjectName("Seguridad");
        item_activar = menu_seguridad->addAction("Activar/Desactivar", this, &TSecurity::activo_desactivo);
        item_activar->setObjectName("Activar_Desactivar");
    }
    // Created even with security off, but not started here; inicio_control_tiempo does that after
    // a login.
    control_tiempo = new QTimer(this);
    control_tiempo->setObjectName("control_tiempo");

    if (!Seguridad_activa)
        return;
    try {
        // False means the message was shown and termino already called, so there is nothing left
        // to do here.
        if (!inicializo_seguridad(requiere_login))
            return;
        // inicializo_seguridad also succeeds when no login is required; FActive is then false and
        // there are no rights to load.
        if (FActive)
            derechos.recargo();
    } catch (const DbError &e) {
        muestro_error("No se pudo Inicializar Seguridad\r" + e.driverMessage());
        Seguridad_activa = false;
        termino(1);
        return;
    }

    if (FActive)
        inicio_control_tiempo();
    // An id of -1 here means the program runs without a login, so there is no password to change
    // and nothing to administer.
    if (menu_seguridad && datos.User.Id != -1) {
        item_cambiar_clave = menu_seguridad->addAction("Cambiar Clave", this, [this] { cambio_clave(); });
        item_cambiar_clave->setObjectName("Cambiar_Clave");
        if (datos.User.es_administrador()) {
            item_administrar = menu_seguridad->addAction("Administrar Seguridad", this, [this] {
                if (FOnAdministrar)
                    FOnAdministrar();
            });
            item_administrar->setObjectName("Administrar_Seguridad");
            item_administrar->setEnabled(bool(FOnAdministrar));
        }
    }
    inicio_timer_repaint();
}

bool TSecurity::inicializo_seguridad(bool requiere_login)
{
    // The order matters: connect, make sure the program is known, bring the tables up to date, and
    // only then ask for a login. Each failing step switches Seguridad_activa off and calls termino
    // before returning false.
    const TSegParams params = datos.leo_parametros_seguridad();
    if (!datos.conecto_seguridad(params.AliasName)) {
        muestro_error("No se pudo Inicializar Seguridad");
        Seguridad_activa = false;
        termino(1);
        return false;
    }
    TEsquemaSeguridad esquema(datos);
    // Refused only when both fail: the system is not in the security database and the program's
    // name is not among the known ones (id 0).
    if (!esquema.existe_sistema() && doy_programa(datos.nombre_base()).id == 0) {
        muestro_error(QString::fromUtf8("El programa %1 no está registrado en la Seguridad (%2).\r"
                                        "No se puede Iniciar Sistema")
                          .arg(datos.nombre_base(), datos.ruta_programa));
        Seguridad_activa = false;
        termino(1);
        return false;
    }
    const bool creadas = esquema.verifico();
    for (const QString &a : esquema.avisos)
        muestro_error(a);
    // Tables just created end the run with exit code 0, because this is a normal first start and
    // not an error. The notices are shown in either case.
    if (creadas) {
        muestro_informacion("Se ha inicializado la Seguridad - Reinicie el Programa");
        Seguridad_activa = false;
        termino(0);
        return false;
    }

    const bool pide = datos.Req_Sec();
    FSecReq = requiere_login || pide;
    // Neither the caller nor the database asks for a login: security is treated as off, yet the
    // result is true so that the program goes on.
    if (!FSecReq) {
        datos.User.Id = -1;
        Seguridad_activa = false;
        return true;
    }
    datos.User.Id = login();
    // login gives the user's id, -1 for nobody validated or -2 for a user not enabled here. Id 0
    // is a real user, hence the comparison with >= 0.
    FActive = datos.User.Id >= 0;
    if (FActive && datos.debe_cambiar_clave()) {
        // The built-in administrator's default password goes before anything else.
        muestro_informacion(QString::fromUtf8("Debe cambiar la contraseña del administrador antes de continuar"));
        // Declining the change counts as a failed login, and the id of -1 leads to the "NO Valido"
        // message below.
        if (!cambio_clave(true)) {
            datos.User.Id = -1;
            FActive = false;
        }
    }
    if (!FActive) {
        muestro_error(datos.User.Id == -2 ? "Usuario NO habilitado para este Sistema"
                                          : "Usuario NO Valido. No se puede Iniciar Sistema");
        Seguridad_activa = false;
        termino(1);
        return false;
    }
    return true;
}

void TSecurity::inicio_control_tiempo()
{
    // Zero or less switches the idle re-login off; 300 gives an interval of 300000 milliseconds.
    const int segundos = datos.segundos_inactividad();
    if (segundos <= 0)
        return;
    control_tiempo->setInterval(segundos * 1000);
    // UniqueConnection keeps a second call from asking for the login twice at each timeout.
    connect(control_tiempo, &QTimer::timeout, this, &TSecurity::revalido_usuario, Qt::UniqueConnection);
    control_tiempo->start();
}

void TSecurity::inicio_timer_repaint()
{
    timer_repaint = new QTimer(this);
    timer_repaint->setInterval(10);
    // Fires once, shortly after the event loop starts, to apply the rights to a window that was
    // already visible before the login.
    timer_repaint->setSingleShot(true);
    connect(timer_repaint, &QTimer::timeout, this, &TSecurity::repinto_formulario);
    timer_repaint->start();
}

bool TSecurity::eventFilter(QObject *objeto, QEvent *evento)
{
    // A window that appears gets its rights before it is seen.
    if (evento->type() == QEvent::Show && Seguridad_activa && FActive && objeto->isWidgetType()) {
        auto *w = static_cast<QWidget *>(objeto);
        // Child widgets get show events too; only whole windows are handled, because aplico walks
        // all their descendants itself.
        if (w->isWindow())
            aplicador->aplico(w);
    }
    // Keyboard and mouse input in any window postpones the idle re-login.
    if (Seguridad_activa && control_tiempo && control_tiempo->isActive()) {
        switch (evento->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            // start on a running timer begins the full interval anew.
            control_tiempo->start();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

int TSecurity::login(bool *cancelado)
{
    // The name of the last successful login is offered first.
    QString usuario = ajustes::USER_NAME.texto();
    QString clave;
    int id = -1;
    // Three attempts at most. cancelado is written only when the dialog is cancelled, so the
    // caller has to set it to false beforehand.
    for (int intento = 0; intento < 3; ++intento) {
        if (!datos.pido_credenciales || !datos.pido_credenciales(usuario, clave)) {
            if (cancelado)
                *cancelado = true;
            break;
        }
        try {
            id = datos.valido_usuario(usuario, clave);
        } catch (const DbError &e) {
            // The security database did not answer: nobody gets in.
            muestro_error("No se pudo validar el usuario: " + e.driverMessage());
            id = -1;
        }
        if (id >= 0)
            break;
        QApplication::beep();
        muestro_informacion(QString::fromUtf8("Usuario/Contraseña no validos"));
    }
    // Whatever negative value the validation gave becomes -1 here; -2 can then only come from
    // Loguea_Usuario below.
    if (id < 0)
        return -1;
    try {
        datos.cargo_usuario(id);
        // An expired password is only announced; the login goes on.
        if (datos.clave_vencida)
            muestro_informacion(
                QString::fromUtf8("Plazo de Validez de la contraseña vencido. Por favor cambie su contraseña"));
        if (!datos.Loguea_Usuario())
            return -2;
    } catch (const DbError &e) {
        muestro_error("No se pudo cargar el usuario: " + e.driverMessage());
        return -1;
    }
    // Reached only by a login that passed every step, so a failed attempt does not change the name
    // offered next time.
    ajustes::USER_NAME.grabo_texto(datos.User.Name);
    return id;
}

void TSecurity::revalido_usuario()
{
    // The login dialog runs its own event loop, in which the timer could fire again and open a
    // second one.
    control_tiempo->stop();
    // Kept apart because login may load a different user into datos.
    const int id = datos.User.Id;
    for (;;) {
        // A user deleted or disabled meanwhile can never log in again: the
        // program closes instead of waiting for it.
        bool sigue = true;
        try {
            sigue = datos.usuario_habilitado(id);
        } catch (const DbError &) {
            // Not knowing, the login is asked for; "Cancelar" still closes.
        }
        if (!sigue) {
            muestro_error(
                QString::fromUtf8("El usuario activo fue eliminado o deshabilitado en la Seguridad.\r"
                                  "El programa se cerrará."));
            cierro_en_orden();
            return;
        }
        bool cancelado = false;
        const int r = login(&cancelado);
        // The only way back to work: the same user must log in. With user 5 active, a valid login
        // as 7 gets the last message below and the loop asks again.
        if (r == id)
            break;
        // Tested before the other results because a cancelled login also returns -1.
        if (cancelado) {
            cierro_en_orden();
            return;
        }
        if (r == -1)
            // Three wrong passwords: nobody was validated.
            muestro_error(
                QString::fromUtf8("No se validó ningún usuario.\r"
                                  "Ingrese el usuario activo y su contraseña."));
        else if (r == -2)
            muestro_error("Usuario NO habilitado para este Sistema");
        else
            muestro_error("El usuario validado difiere del activo");
    }
    // Without an interval there is no idle re-login to restart.
    if (control_tiempo->interval() > 0)
        control_tiempo->start();
}

void TSecurity::reingreso_administrador()
{
    // Called after the active administrator turned out to be revoked. It either returns with the
    // same user logged in again or has set terminando.
    revalido_usuario();
    if (terminando)
        return;
    // The user logged in again, maybe without the administrators' rights.
    if (item_administrar)
        item_administrar->setVisible(datos.User.es_administrador());
    // The watched entries are copies of the old rights, so they are dropped before the reload;
    // otherwise a right granted meanwhile would still be held back.
    aplicador->olvido();
    derechos.recargo();
    Repaint_Form();
}

namespace {
// Closes one window as its user would: a record window holding changes asks
// whether to save them. One that stays open (the question cancelled, or a
// save that failed) closes anyway: the program is ending.
void cierro_ventana(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w)) {
        d->reject();
        if (d->isVisible())
            d->done(QDialog::Rejected);
    } else {
        w->close();
        if (w->isVisible())
            w->hide();
    }
}
}  // namespace

void TSecurity::cierro_en_orden()
{
    if (control_tiempo)
        control_tiempo->stop();
    // The windows on top first: the window under a modal one waits for it.
    QSet<QWidget *> cerradas;
    while (QWidget *m = QApplication::activeModalWidget()) {
        // A modal window that is still active after its turn would come back here forever; the set
        // of closed ones ends the loop.
        if (m == padre || cerradas.contains(m))
            break;
        cerradas.insert(m);
        cierro_ventana(m);
    }
    // The modal ones are done; this takes the remaining visible dialogs, and the main window is
    // left for last.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != padre && w->isVisible() && !cerradas.contains(w) && qobject_cast<QDialog *>(w))
            cierro_ventana(w);
    if (padre)
        padre->close();
    // Called whatever the main window answered to close, so the program ends even if it stayed
    // open.
    termino(0);
}

bool TSecurity::cambio_clave(bool primera_clave)
{
    Tseg_cambiar_clave dlg(padre);
    dlg.usuario->setText(datos.User.Name);
    dlg.passwd = datos.User.Password;
    // An administrator without a stored password logged in with the default one.
    if (datos.User.Id == 0 && dlg.passwd.trimmed().isEmpty())
        dlg.passwd = clave_defecto_seguridad();
    int minimo = 0, maximo = 0;
    datos.limites_clave(minimo, maximo);
    // The built-in administrator's minimum holds for every change, not only the first.
    dlg.fijo_limites(minimo, maximo, primera_clave || datos.User.Id == 0);
    // The dialog writes through this function; the result of cambio_clave only tells whether it
    // was accepted.
    dlg.guardo = [this](const QString &nueva) { datos.cambio_clave_usuario(nueva); };
    return muestro_cambio_clave(dlg);
}

void TSecurity::activo_desactivo()
{
    // In force means switched on and with a user logged in. This decides which credentials the
    // dialog takes and whether the write is tied to the administrator.
    const bool en_vigor = Seguridad_activa && datos.User.Id >= 0;
    if (en_vigor && !datos.User.es_administrador()) {
        muestro_error("Solo un administrador de la Seguridad puede activarla o desactivarla");
        return;
    }
    Tfrm_activar_seguridad dlg(padre);
    if (en_vigor) {
        // The logged-in administrator confirms with the own password.
        dlg.valido = [this](const QString &usuario, const QString &clave) {
            // The name is compared first, so the valid credentials of a different user do not
            // pass.
            return usuario == datos.User.Name && datos.valido_usuario(usuario, clave) == datos.User.Id;
        };
    } else {
        // The fixed credentials switch security on; off only by an administrator.
        dlg.valido = valido_administrador;
        // While the database says security is on, these credentials cannot switch it off.
        dlg.puede_desactivar = !datos.activa_en_base;
    }
    administrador_activo_t activo{datos.User.Id};
    // activo and dlg are captured by reference, which holds because the dialog runs and ends
    // inside this function.
    dlg.guardo = [this, en_vigor, &activo, &dlg](bool activar) {
        try {
            datos.activo_seguridad(activar, en_vigor ? &activo : nullptr);
        } catch (const AdministradorRevocado &) {
            // The dialog is closed before the exception goes on, so that it does not stay open
            // with credentials that no longer count.
            dlg.done(QDialog::Rejected);
            throw;
        }
    };
    const bool aceptado = muestro_activar(dlg);
    // Looked at before the result: a revoked administrator leaves the dialog as rejected, and the
    // early return would skip the new login.
    if (activo.revocado)
        reingreso_administrador();
    if (!aceptado)
        return;
    muestro_informacion("Debe reiniciar el Programa para aplicar cambio en la seguridad");
}

void TSecurity::Repaint_Form(QWidget *Frm)
{
    if (!Seguridad_activa || !FActive)
        return;
    // The window is chosen in order: the one Frm belongs to, the active one, then the main window.
    // aplico accepts null if there is none.
    QWidget *w = Frm ? Frm->window() : QApplication::activeWindow();
    if (!w)
        w = padre;
    aplicador->aplico(w);
}

namespace {
// The window a control belongs to.
QWidget *ventana_de(QObject *control)
{
    // The climb starts at the control itself. A QAction is not a widget, so its first widget
    // ancestor decides; without one the result is null.
    for (QObject *o = control; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget *>(o)->window();
    return nullptr;
}
}  // namespace

void TSecurity::registro_componente(int tarea, QObject *control, const QString &texto)
{
    if (!control)
        return;
    QWidget *ventana = ventana_de(control);
    // A window cannot be a component of itself, since aplico looks only among descendants.
    if (!ventana || ventana == control)
        return;
    QString propiedad, si, no;
    TDerechosVentana::doy_propiedad_defecto(control, texto, propiedad, si, no);
    // Window and control are stored by object name, the same names aplico looks them up by.
    derechos.registro_componente(tarea, ventana->objectName(), control->objectName(), texto, propiedad, si, no);
}

bool TSecurity::Funcionalidad_activada(int cod_func, int padre_, const QString &nombre_func, QObject *Sender,
                                       const QString &texto, bool valor_por_defecto, bool MostrarMensaje)
{
    // Without active rights everything is allowed, and the control is not registered either.
    if (!FActive)
        return true;
    const bool r = derechos.Funcionalidad_activada(cod_func, padre_, nombre_func, valor_por_defecto);
    if (Sender) {
        registro_componente(cod_func, Sender, texto);
        // Registering may add an entry, so the watched copies are dropped and the rights loaded
        // again before the window is repainted.
        aplicador->olvido();
        derechos.recargo();
        QWidget *w = ventana_de(Sender);
        // The repaint waits for the event loop, after the caller has finished with its control.
        // The QPointer turns null if the window is gone by then, and Repaint_Form falls back to
        // the active one.
        QMetaObject::invokeMethod(
            this, [this, w = QPointer<QWidget>(w)] { Repaint_Form(w); }, Qt::QueuedConnection);
    }
    if (MostrarMensaje && !r)
        muestro_error(QString::fromUtf8("Su nivel de seguridad no admite esta operación"));
    return r;
}

void TSecurity::Cargo_combo_usuarios(QComboBox *combo)
{
    combo->clear();
    // Each user's second value is kept as the item's data beside the name shown; the other combos
    // hold texts only.
    for (const auto &u : derechos.usuarios())
        combo->addItem(u.first, u.second);
}

void TSecurity::Cargo_combo_usuarios_grupo(QComboBox *combo, int grupo)
{
    combo->clear();
    combo->addItems(derechos.usuarios_grupo(grupo));
}

void TSecurity::Cargo_combo_tarea(QComboBox *combo, int tarea)
{
    combo->clear();
    combo->addItems(derechos.usuarios_tarea(tarea));
}

void TSecurity::Cargo_combo_grupos(QComboBox *combo)
{
    combo->clear();
    combo->addItems(derechos.grupos());
}

void TSecurity::administro()
{
    // The wait cursor covers only the loading and is restored before the dialog opens, or the user
    // would work under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tseg_Form1 f(padre);
    const bool ok = f.cargo_form(this, datos.Sistema);
    QApplication::restoreOverrideCursor();
    if (ok)
        muestro_administracion(f);
    // Tested even when loading failed, since activo may have been marked at that stage or while
    // the dialog was open.
    if (f.activo.revocado)
        reingreso_administrador();
}
