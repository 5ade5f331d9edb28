#pragma once
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <memory>

#include "core/empresa_def.h"

class QButtonGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QVBoxLayout;
struct item_menu_t;
class TSecurity;

// Pictures addressed by index, as the menu tables name them. Each is decoded
// the first time it is asked for; copies of a list share what was decoded.
class lista_imagenes_t {
public:
    lista_imagenes_t() = default;
    explicit lista_imagenes_t(const QStringList &archivos);
    int Count() const { return int(archivos_.size()); }
    // Null outside the list.
    QPixmap imagen(int indice) const;
    // Whether the list has a picture file at that index (nothing decoded).
    bool hay(int indice) const;

private:
    QStringList archivos_;
    std::shared_ptr<QHash<int, QPixmap>> decodificadas_ = std::make_shared<QHash<int, QPixmap>>();
    // Whether each file exists, looked up once (every tool button asks).
    std::shared_ptr<QHash<int, bool>> existentes_ = std::make_shared<QHash<int, bool>>();
};

// The pictures of the tool bars, in index order (resource paths).
const QStringList &imagenes_barras();

// A button of the tool bars built from the menu tables.
class boton_barra_t : public QToolButton {
    Q_OBJECT
public:
    // `imagenes` may be null (a bar without pictures); disabled buttons take
    // their picture from `deshabilitadas`.
    boton_barra_t(const lista_imagenes_t *imagenes, const lista_imagenes_t *deshabilitadas, QWidget *parent = nullptr);
    int ImageIndex() const { return imagen_; }
    void setImageIndex(int indice);
    // Shows or hides the button on its bar.
    void pongo_visible(bool visible);
    bool es_visible() const;
    // Enables or disables the button. On a bar this goes through its place
    // there, which would otherwise reset the button whenever it is shown.
    void pongo_habilitado(bool habilitado);
    // Whether it can be pressed: its own state and its action's.
    bool es_habilitado() const { return habilitado_ && accion_habilitada_; }
    // Follows the state of the action it triggers: a disabled action
    // disables the button whatever its own state.
    void sigo_accion(bool habilitada);
    // Whether the button shows a picture when enabled.
    bool tiene_imagen() const { return imagenes_ && !imagenes_->imagen(imagen_).isNull(); }

    QAction *accion = nullptr;    // the main window's action it triggers
    QAction *en_barra = nullptr;  // its place on the bar

private:
    // The icon of picture `indice`: enabled from `imagenes_`, disabled from
    // `deshabilitadas_` greyed.
    QIcon armo_icono(int indice) const;

    const lista_imagenes_t *imagenes_;
    const lista_imagenes_t *deshabilitadas_;
    void aplico_estado();

    int imagen_ = -1;
    bool habilitado_ = true;
    bool accion_habilitada_ = true;
};

// The main window: the action list, the menu bar and tool bars built from the
// reference database, the status bar and the check for reference-data updates.
class TPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TPrincipal(QWidget *parent = nullptr);

    // Kept for start-up, which calls it before building the menus.
    void Actualizar() {}
    // Builds the menu bar and the tool bars from the menu tree (global `menu`).
    // With `ocultas_tras_pintado` (the program's start) the hidden tool bars
    // and their buttons are built right after the window's first paint
    // (tras_primer_pintado), or when a section button first switches bars.
    void crear_menues(bool ocultas_tras_pintado = false);
    // Builds the hidden tool bars crear_menues left for later, in their
    // places; nothing when none is pending.
    void completo_barras();

    // The handler of the section actions: switches the tool bars.
    void cargo_menu(QAction *sender) { muestro_barra_hija(sender); }
    void menu_aduanasExecute(QAction *sender) { muestro_barra_hija(sender); }
    void menu_manifiestos_listadosExecute(QAction *sender) { muestro_barra_hija(sender); }
    void menu_crt_listadosExecute(QAction *sender) { muestro_barra_hija(sender); }
    void muestro_barra_hija(QAction *sender);

    // The first activation: the first update check (after the first paint
    // when the window is shown and has not painted yet), then the security
    // start-up.
    void FormActivate();
    // The start's work that the first paint does not need: the hidden tool
    // bars, the first update check when the window was activated before it
    // painted, and the copy of the transport clients into an empty invoicing
    // table. Run once, from the message loop, right after the window's first
    // paint.
    void tras_primer_pintado();
    void FormClose();
    // The hourly update check.
    void Timer_actTimer();
    // Blinks the update button.
    void timer_botonTimer();
    // Applies the pending reference-data updates.
    void actualizo_dnaExecute();
    // Opens the release notes of this version on the maker's web host.
    void actualizacionesExecute();

    // The file dialog of the two PDF import actions ("" when cancelled).
    QString abrir_pdf();

    // Pads or cuts a tool-button caption to 18 characters.
    static QString caption_boton(const QString &caption);

    QAction *busco_accion(const QString &evento) const;
    QToolBar *busco_barra(const QString &nombre) const;
    QAction *busco_menu(const QString &nombre) const;
    // Panel i of the status bar.
    QLabel *panel(int i) const { return paneles_.value(i); }

    QStatusBar *Status = nullptr;
    lista_imagenes_t ImageList1, ImageList2, ImageList3;
    QList<QAction *> acciones;
    QTimer *Timer_act = nullptr;
    QTimer *timer_boton = nullptr;
    QMenuBar *menu_ppal = nullptr;
    bool PrimeraVez = true;
    boton_barra_t *actualiza = nullptr;
    QList<QToolBar *> barras;
    // The security component, created on the first activation.
    TSecurity *seguridad = nullptr;

    // Status tip of an action whose work is not part of this build.
    static const char *const kNoDisponible;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The actions by their upper-cased name, the last made of a name winning.
    QHash<QString, QAction *> indice_acciones_;
    void crear_acciones();
    void ejecuto_accion(QAction *accion);
    QMenu *submenu_de(QAction *item);
    QAction *busco_item_menu(const QList<QAction *> &items, const QString &nombre) const;
    const lista_imagenes_t *imagenes_de_barra(int imagen) const;
    void ubico_barra(QToolBar *barra, int fila);
    QButtonGroup *grupo_de(QToolBar *barra);
    void suelto_botones(QToolBar *barra);
    // Rights deny menu items, not the actions behind them: a denied item (or
    // one under a denied submenu) disables the action it triggers, and the
    // action's shortcut, menu items and tool buttons follow the action.
    void item_cambiado(QAction *item, bool habilitado);
    void aplico_items_negados();
    void sigo_accion(QAction *accion);
    // Builds the tool bars (the shown ones, the hidden ones when `ocultas`,
    // none twice) with their buttons and filler buttons.
    void creo_barras(bool ocultas);
    bool barras_pendientes_ = false;
    bool hechas_visibles_ = false;
    // Calls `f` for each tool-bar entry of the menu whose bar was built, in the entries' order.
    void recorro_barras(const std::function<void(const item_menu_t &, QToolBar *)> &f) const;

    QWidget *zona_barras_ = nullptr;
    QVBoxLayout *capa_barras_ = nullptr;
    QList<QLabel *> paneles_;
    QHash<QToolBar *, QButtonGroup *> grupos_;
    // The menu items: the action each triggers (null for a submenu) and the
    // item it hangs from; the items a right denies; the actions' own state.
    QHash<QAction *, QAction *> accion_de_item_;
    QHash<QAction *, QAction *> padre_de_item_;
    QMultiHash<QAction *, QAction *> items_de_accion_;
    QMultiHash<QAction *, QPointer<boton_barra_t>> botones_de_accion_;
    QSet<QAction *> items_negados_;
    QHash<QAction *, bool> habilitada_propia_;
    bool sincronizando_ = false;
    void primer_chequeo();
    bool pintada_ = false;
    bool chequeo_tras_pintado_ = false;
};

extern TPrincipal *Principal;
