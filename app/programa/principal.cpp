#include "app/programa/principal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "app/modulo/tt.h"
#include "app/programa/acciones.h"
#include "app/programa/acciones_principal.h"
#include "app/programa/icono_diferido.h"
#include "core/actualizacion_online.h"
#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/menu.h"
#include "core/registro.h"
#include "core/servicios_web.h"
#include "core/ui/ancho_titulo.h"
#include "masterdata/clientes.h"
#include "security/ui/security.h"

TPrincipal *Principal = nullptr;

const char *const TPrincipal::kNoDisponible = "Disponible en una próxima versión";

namespace {

// Image indexes of the update button: waiting, and the other half of its blink.
constexpr int kImagenActualiza = 15;
constexpr int kImagenActualizaDestello = 22;
constexpr int kLargoCaptionBoton = 18;
const char *const kPropiedadFila = "fila";

// Puts `w` in front of what the bar already holds; the bar's action for it.
QAction *pongo_primero(QToolBar *barra, QWidget *w)
{
    const QList<QAction *> en_barra = barra->actions();
    return en_barra.isEmpty() ? barra->addWidget(w) : barra->insertWidget(en_barra.first(), w);
}

}  // namespace

// ---------------------------------------------------------------- pictures

const QStringList &imagenes_barras()
{
    // Index = position; the menu tables refer to the pictures by it.
    static const QStringList archivos = [] {
        const char *const nombres[] = {
            // clang-format off
            "document-new",            // 0  new
            "document-open",           // 1  change
            "edit-delete",             // 2  delete
            "x-office-document",       // 3  manifests
            "text-x-generic",          // 4  consignment notes
            "system-users",            // 5  clients
            "x-office-address-book",   // 6  master data
            "package-x-generic",       // 7  packages, consolidations
            "user-home",               // 8  companies, owners
            "internet-web-browser",    // 9  cities, web
            "printer",                 // 10 print settings
            "document-print",          // 11 print
            "document-print-preview",  // 12 preview
            "gnome-mime-application-pdf",  // 13 PDF
            "network-transmit-receive",    // 14 send to the customs authority
            "system-software-update",      // 15 update button
            "preferences-system",          // 16 settings
            "x-office-spreadsheet",        // 17 listings
            "edit-copy",                   // 18 duplicate
            "mail-send-receive",           // 19 send and receive
            "internet-mail",               // 20 mail
            "mail-message-new",            // 21 new mail
            "software-update-available",   // 22 update button, blinking
            "help-browser",                // 23 release notes
            "dialog-information",          // 24 about
            "document-properties",         // 25 edit print values
            "edit-find",                   // 26 find
            "edit-find-replace",           // 27 reassign
            "edit-undo",                   // 28 restore
            "edit-clear",                  // 29 clear
            "folder-open",                 // 30 import
            "folder",                      // 31 folder
            "image-x-generic",             // 32 images
            "go-down",                     // 33 download
            "go-next",                     // 34 trucks
            "go-last",                     // 35 semi-trailers
            "network-server",              // 36 customs offices
            "application-certificate",     // 37 authorise
            "contact-new",                 // 38 drivers, representatives
            "preferences-desktop-font",    // 39 fonts
            "document-save-as",            // 40 export
            "view-refresh",                // 41 rebuild
            "system-lock-screen",          // 42 security
            "applications-system",         // 43 system
        };
        // clang-format on
        QStringList l;
        for (const char *n : nombres)
            l << QStringLiteral(":/iconos/%1.png").arg(QLatin1String(n));
        return l;
    }();
    return archivos;
}

lista_imagenes_t::lista_imagenes_t(const QStringList &archivos) : archivos_(archivos) {}

QPixmap lista_imagenes_t::imagen(int indice) const
{
    if (indice < 0 || indice >= archivos_.size())
        return {};
    auto it = decodificadas_->find(indice);
    if (it == decodificadas_->end())
        it = decodificadas_->insert(indice, QPixmap(archivos_[indice]));
    return *it;
}

bool lista_imagenes_t::hay(int indice) const
{
    if (indice < 0 || indice >= archivos_.size())
        return false;
    auto it = existentes_->constFind(indice);
    if (it == existentes_->cend())
        it = existentes_->insert(indice, QFileInfo::exists(archivos_[indice]));
    return *it;
}

// ---------------------------------------------------------------- tool buttons

boton_barra_t::boton_barra_t(const lista_imagenes_t *imagenes, const lista_imagenes_t *deshabilitadas, QWidget *parent)
    : QToolButton(parent), imagenes_(imagenes), deshabilitadas_(deshabilitadas)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setIconSize(QSize(32, 32));
}

void boton_barra_t::setImageIndex(int indice)
{
    imagen_ = indice;
    const bool nulo = !(imagenes_ && imagenes_->hay(indice)) && !(deshabilitadas_ && deshabilitadas_->hay(indice));
    QPointer<boton_barra_t> boton(this);
    setIcon(nulo ? QIcon()
                 : QIcon(new icono_diferido_t([boton, indice] { return boton ? boton->armo_icono(indice) : QIcon(); },
                                              false)));
}

QIcon boton_barra_t::armo_icono(int indice) const
{
    QIcon icono;
    const QPixmap normal = imagenes_ ? imagenes_->imagen(indice) : QPixmap();
    const QPixmap deshabilitada = deshabilitadas_ ? deshabilitadas_->imagen(indice) : QPixmap();
    if (!normal.isNull()) {
        icono.addPixmap(normal, QIcon::Normal);
    } else if (!deshabilitada.isNull()) {
        // Without a picture of its own the enabled button shows none (an icon
        // would otherwise fall back on its disabled picture).
        QPixmap vacia(deshabilitada.size());
        vacia.fill(Qt::transparent);
        icono.addPixmap(vacia, QIcon::Normal);
        icono.addPixmap(vacia, QIcon::Active);
    }
    if (!deshabilitada.isNull()) {
        // The disabled picture is drawn greyed, so that a disabled button does
        // not look like one that works.
        QStyleOption opcion;
        opcion.initFrom(this);
        icono.addPixmap(style()->generatedIconPixmap(QIcon::Disabled, deshabilitada, &opcion), QIcon::Disabled);
    }
    return icono;
}

void boton_barra_t::pongo_visible(bool visible)
{
    if (en_barra)
        en_barra->setVisible(visible);
    else
        setVisible(visible);
}

void boton_barra_t::pongo_habilitado(bool habilitado)
{
    habilitado_ = habilitado;
    aplico_estado();
}

void boton_barra_t::sigo_accion(bool habilitada)
{
    accion_habilitada_ = habilitada;
    aplico_estado();
}

void boton_barra_t::aplico_estado()
{
    const bool h = habilitado_ && accion_habilitada_;
    if (en_barra)
        en_barra->setEnabled(h);
    else
        setEnabled(h);
}

bool boton_barra_t::es_visible() const { return en_barra ? en_barra->isVisible() : !isHidden(); }

// ---------------------------------------------------------------- the window

TPrincipal::TPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("Principal");
    // The caption names the program once: no display name for the desktop
    // to append after every caption.
    setWindowTitle("Doveziruv");
    // Dialogs never narrower than their caption: the desktop would cut it.
    instalo_ancho_para_titulos();
    resize(1024, 700);

    empresa_def = leo_empresa_def();

    ImageList1 = lista_imagenes_t(imagenes_barras());
    ImageList2 = ImageList1;
    ImageList3 = ImageList1;

    Status = statusBar();
    Status->setObjectName("Status");
    for (int ancho : {300, 50}) {
        auto *l = new QLabel(Status);
        l->setFixedWidth(ancho);
        Status->addWidget(l);
        paneles_.append(l);
    }

    Timer_act = new QTimer(this);
    Timer_act->setObjectName("Timer_act");
    Timer_act->setInterval(3600000);
    connect(Timer_act, &QTimer::timeout, this, &TPrincipal::Timer_actTimer);
    timer_boton = new QTimer(this);
    timer_boton->setObjectName("timer_boton");
    timer_boton->setInterval(500);
    connect(timer_boton, &QTimer::timeout, this, &TPrincipal::timer_botonTimer);

    // The tool bars are stacked by row at the top; a hidden bar takes no room.
    zona_barras_ = new QWidget(this);
    capa_barras_ = new QVBoxLayout(zona_barras_);
    capa_barras_->setContentsMargins(0, 0, 0, 0);
    capa_barras_->setSpacing(0);
    capa_barras_->addStretch(1);
    setCentralWidget(zona_barras_);

    crear_acciones();

    Timer_act->start();
    PrimeraVez = true;
    menu_ppal = menuBar();
    menu_ppal->setObjectName("menu_ppal");
}

void TPrincipal::crear_acciones()
{
    for (const DefinicionAccion &d : acciones_principal()) {
        auto *a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QString::fromLatin1(d.nombre));
        if (*d.atajo)
            a->setShortcut(QKeySequence(QString::fromLatin1(d.atajo)));
        a->setShortcutContext(Qt::ApplicationShortcut);
        bool habilitada = true;
        switch (d.tipo) {
        case TipoAccion::Seccion:
        case TipoAccion::Propia:
            break;
        case TipoAccion::SinManejador:
            // Nothing will ever run behind it: disabled, without the promise
            // of the actions that are still to come.
            a->setEnabled(false);
            break;
        case TipoAccion::Registrada:
        case TipoAccion::SeccionYRegistrada:
            habilitada = bool(manejador_accion(a->objectName()));
            break;
        }
        if (!habilitada) {
            a->setEnabled(false);
            a->setStatusTip(QString::fromUtf8(kNoDisponible));
            a->setToolTip(QString::fromUtf8(kNoDisponible));
        }
        const TipoAccion tipo = d.tipo;
        connect(a, &QAction::triggered, this, [this, a, tipo] {
            switch (tipo) {
            case TipoAccion::Seccion:
                cargo_menu(a);
                break;
            case TipoAccion::SeccionYRegistrada:
                muestro_barra_hija(a);
                ejecuto_accion(a);
                break;
            case TipoAccion::Registrada:
                ejecuto_accion(a);
                break;
            case TipoAccion::Propia:
                if (a->objectName() == "actualizo_dna")
                    actualizo_dnaExecute();
                else if (a->objectName() == "actualizaciones")
                    actualizacionesExecute();
                break;
            case TipoAccion::SinManejador:
                break;
            }
        });
        // On the window, so that the shortcuts work without any menu entry.
        addAction(a);
        acciones.append(a);
        indice_acciones_.insert(a->objectName().toUpper(), a);
        habilitada_propia_.insert(a, a->isEnabled());
        connect(a, &QAction::enabledChanged, this, [this, a] { sigo_accion(a); });
    }
}

void TPrincipal::item_cambiado(QAction *item, bool habilitado)
{
    // Only a change from outside counts: the rights applied to the window.
    if (sincronizando_)
        return;
    if (habilitado)
        items_negados_.remove(item);
    else
        items_negados_.insert(item);
    aplico_items_negados();
}

void TPrincipal::aplico_items_negados()
{
    QSet<QAction *> negadas;
    for (auto it = accion_de_item_.cbegin(); it != accion_de_item_.cend(); ++it) {
        if (!it.value())
            continue;
        for (QAction *i = it.key(); i; i = padre_de_item_.value(i))
            if (items_negados_.contains(i)) {
                negadas.insert(it.value());
                break;
            }
    }
    for (QAction *a : std::as_const(acciones)) {
        const bool h = habilitada_propia_.value(a, true) && !negadas.contains(a);
        if (a->isEnabled() != h)
            a->setEnabled(h);  // a right on the action itself may put it back at once
        sigo_accion(a);
    }
}

void TPrincipal::sigo_accion(QAction *accion)
{
    const bool h = accion->isEnabled();
    const bool previo = sincronizando_;
    sincronizando_ = true;
    for (QAction *item : items_de_accion_.values(accion))
        if (item->isEnabled() != h)
            item->setEnabled(h);
    for (const QPointer<boton_barra_t> &b : botones_de_accion_.values(accion))
        if (b)
            b->sigo_accion(h);
    sincronizando_ = previo;
}

void TPrincipal::ejecuto_accion(QAction *accion)
{
    if (const ManejadorAccion m = manejador_accion(accion->objectName()))
        m();
}

QString TPrincipal::abrir_pdf() { return dialogos().archivo_abrir({}, {}, "PDF Files (*.pdf)"); }

// ---------------------------------------------------------------- look-ups

QAction *TPrincipal::busco_accion(const QString &evento) const { return indice_acciones_.value(evento.toUpper()); }

QToolBar *TPrincipal::busco_barra(const QString &nombre) const
{
    for (qsizetype i = barras.size() - 1; i >= 0; --i)
        if (barras[i]->objectName() == nombre)
            return barras[i];
    return nullptr;
}

QAction *TPrincipal::busco_item_menu(const QList<QAction *> &items, const QString &nombre) const
{
    for (QAction *it : items) {
        if (it->objectName() == nombre)
            return it;
        if (QMenu *sub = it->menu<QMenu *>())
            if (QAction *r = busco_item_menu(sub->actions(), nombre))
                return r;
    }
    return nullptr;
}

QAction *TPrincipal::busco_menu(const QString &nombre) const
{
    if (nombre.isEmpty())
        return nullptr;
    return busco_item_menu(menu_ppal->actions(), nombre);
}

QMenu *TPrincipal::submenu_de(QAction *item)
{
    if (QMenu *m = item->menu<QMenu *>())
        return m;
    auto *m = new QMenu(item->text(), this);
    m->setObjectName(item->objectName() + "_menu");
    item->setMenu(m);
    return m;
}

const lista_imagenes_t *TPrincipal::imagenes_de_barra(int imagen) const
{
    switch (imagen) {
    case 1:
        return &ImageList1;
    case 2:
        return &ImageList2;
    case 3:
        return &ImageList3;
    default:
        return nullptr;
    }
}

QButtonGroup *TPrincipal::grupo_de(QToolBar *barra)
{
    QButtonGroup *&g = grupos_[barra];
    if (!g) {
        g = new QButtonGroup(barra);
        g->setExclusive(true);
    }
    return g;
}

// A bar's place among the others: by row, and in creation order within a row.
void TPrincipal::ubico_barra(QToolBar *barra, int fila)
{
    barra->setProperty(kPropiedadFila, fila);
    capa_barras_->removeWidget(barra);
    int pos = 0;
    for (; pos < capa_barras_->count(); ++pos) {
        QWidget *w = capa_barras_->itemAt(pos)->widget();
        if (!w || w->property(kPropiedadFila).toInt() > fila)
            break;
    }
    capa_barras_->insertWidget(pos, barra);
}

// ---------------------------------------------------------------- building

QString TPrincipal::caption_boton(const QString &caption)
{
    QString c = caption;
    while (c.size() < kLargoCaptionBoton)
        c = " " + c + " ";
    return c.left(kLargoCaptionBoton);
}

void TPrincipal::crear_menues(bool ocultas_tras_pintado)
{
    if (!menu)
        return;
    try {
        menu->cargo(0, "ES");
    } catch (const DbError &e) {
        // The program goes on with what was loaded: the shortcuts still work.
        muestro_error("No se pudieron cargar los menúes\r" + texto_excepcion(e));
    }
    const items_menu_t &items = menu->items;

    // Menu items, parents before their children.
    for (int i = 0; i < items.Count(); ++i) {
        const item_menu_t &it = items.get_item(i);
        if (!it.visible || it.tipo != "TMENUITEM")
            continue;
        QAction *destino = nullptr;
        if (it.padre != 0) {
            destino = busco_menu(menu->nombre_del_padre(it.padre));
            if (!destino)
                continue;  // its parent is hidden, not a menu item or not built: not shown
        }
        auto *item = new QAction(it.caption, this);
        item->setObjectName(it.nombre);
        item->setData(it.id);
        QAction *accion = busco_accion(it.accion);
        accion_de_item_.insert(item, accion);
        padre_de_item_.insert(item, destino);
        if (accion) {
            items_de_accion_.insert(accion, item);
            item->setEnabled(accion->isEnabled());
            item->setStatusTip(accion->statusTip());
            if (!accion->shortcut().isEmpty())
                item->setText(it.caption + "\t" + accion->shortcut().toString(QKeySequence::NativeText));
            connect(item, &QAction::triggered, accion, [accion] {
                if (accion->isEnabled())
                    accion->trigger();
            });
        }
        connect(item, &QAction::enabledChanged, this, [this, item](bool h) { item_cambiado(item, h); });
        if (destino)
            submenu_de(destino)->addAction(item);
        else
            menu_ppal->addAction(item);
    }

    // Tool bars. With the hidden ones left for after the first paint, only
    // the shown bars are built now; bars sharing a name are all built now,
    // since buttons find their bar by name.
    QHash<QString, int> por_nombre;
    for (int i = 0; i < items.Count(); ++i)
        if (items.get_item(i).tipo == "TTOOLBAR")
            ++por_nombre[items.get_item(i).nombre];
    bool repetidas = false;
    for (const int n : std::as_const(por_nombre))
        repetidas = repetidas || n > 1;
    barras_pendientes_ = ocultas_tras_pintado && !repetidas;
    creo_barras(!barras_pendientes_);
}

void TPrincipal::completo_barras()
{
    if (!barras_pendientes_ || !menu)
        return;
    barras_pendientes_ = false;
    creo_barras(true);
    // Every bar in its place and in the list as if all were built at once:
    // by row, and in load order within a row.
    QList<QToolBar *> en_orden;
    recorro_barras([this, &en_orden](const item_menu_t &it, QToolBar *barra) {
        ubico_barra(barra, it.fila);
        en_orden.append(barra);
    });
    barras = en_orden;
}

void TPrincipal::creo_barras(bool ocultas)
{
    const items_menu_t &items = menu->items;
    // The bars of this call, built hidden or shown as their entry says.
    QSet<QToolBar *> nuevas;
    for (int i = 0; i < items.Count(); ++i) {
        const item_menu_t &it = items.get_item(i);
        if (it.tipo != "TTOOLBAR" || (!it.visible && !ocultas) || (it.visible && hechas_visibles_))
            continue;
        auto *barra = new QToolBar(zona_barras_);
        barra->setObjectName(it.nombre);
        barra->setMovable(false);
        barra->setFloatable(false);
        barra->setIconSize(QSize(32, 32));
        barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        barra->setProperty("imagenes", it.imagen);
        barra->setVisible(it.visible);
        ubico_barra(barra, it.fila);
        barras.append(barra);
        nuevas.insert(barra);
    }
    hechas_visibles_ = true;

    // Tool buttons, from the last entry to the first, each put in front of the
    // ones already on its bar: the bar shows them in load order.
    for (int i = items.Count() - 1; i >= 0; --i) {
        const item_menu_t &it = items.get_item(i);
        if (it.tipo != "TTOOLBUTTON")
            continue;
        QToolBar *barra = busco_barra(menu->nombre_del_padre(it.padre));
        if (!barra)
            continue;  // a button without its bar is never shown
        if (!nuevas.contains(barra))
            continue;  // built with its bar earlier
        const item_menu_t *entrada_barra = items.get_item_por_id(it.padre);
        auto *boton =
            new boton_barra_t(imagenes_de_barra(entrada_barra ? entrada_barra->imagen : 0), &ImageList1, barra);
        boton->setObjectName(it.nombre);
        boton->setText(caption_boton(it.caption));
        boton->accion = busco_accion(it.accion);
        if (boton->accion) {
            QAction *accion = boton->accion;
            botones_de_accion_.insert(accion, boton);
            boton->sigo_accion(accion->isEnabled());
            boton->setStatusTip(accion->statusTip());
            boton->setToolTip(accion->statusTip().isEmpty() ? it.caption : accion->statusTip());
            connect(boton, &QToolButton::clicked, accion, [accion] {
                if (accion->isEnabled())
                    accion->trigger();
            });
        } else {
            boton->setToolTip(it.caption);
        }
        boton->setImageIndex(it.imagen);
        if (it.barra_hija > 0) {
            boton->setCheckable(true);
            grupo_de(barra)->addButton(boton);
        }
        boton->en_barra = pongo_primero(barra, boton);
        boton->pongo_habilitado(true);
        boton->pongo_visible(it.visible);
        if (it.nombre == "TbActualiza") {
            actualiza = boton;
            actualiza->pongo_habilitado(false);
        }
    }

    // The filler button of each bar, standing first on it. Its caption only
    // gives it its width: it shows its picture, never the caption's points.
    recorro_barras([this, &nuevas](const item_menu_t &it, QToolBar *barra) {
        if (!nuevas.contains(barra))
            return;
        auto *relleno = new boton_barra_t(imagenes_de_barra(it.imagen), &ImageList1, barra);
        relleno->setObjectName(it.nombre + "_relleno");
        relleno->setText("." + QString(29, ' ') + ".");
        relleno->setImageIndex(it.imagen_disab);
        QPalette sin_texto = relleno->palette();
        for (QPalette::ColorRole rol : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            sin_texto.setColor(rol, Qt::transparent);
        relleno->setPalette(sin_texto);
        relleno->en_barra = pongo_primero(barra, relleno);
        relleno->pongo_habilitado(false);
    });
}

void TPrincipal::recorro_barras(const std::function<void(const item_menu_t &, QToolBar *)> &f) const
{
    const items_menu_t &items = menu->items;
    for (int i = 0; i < items.Count(); ++i) {
        const item_menu_t &it = items.get_item(i);
        if (it.tipo != "TTOOLBAR")
            continue;
        if (QToolBar *barra = busco_barra(it.nombre))
            f(it, barra);
    }
}

// ---------------------------------------------------------------- switching

void TPrincipal::suelto_botones(QToolBar *barra)
{
    QButtonGroup *g = grupos_.value(barra);
    if (g)
        g->setExclusive(false);
    for (QToolButton *b : barra->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        b->setChecked(false);
    if (g)
        g->setExclusive(true);
}

void TPrincipal::muestro_barra_hija(QAction *sender)
{
    if (!sender || !menu)
        return;
    completo_barras();
    const items_menu_t &items = menu->items;
    const item_menu_t *pulsado = items.get_item_por_evento(sender->objectName());
    if (!pulsado)
        return;
    // An entry without a parent entry (a top-level one) switches nothing.
    const item_menu_t *su_barra = items.get_item_por_id(pulsado->padre);
    if (!su_barra)
        return;
    const int barra_hija = pulsado->barra_hija;
    const int fila_pulsada = su_barra->fila;
    recorro_barras([this, barra_hija, fila_pulsada](const item_menu_t &it, QToolBar *barra) {
        ubico_barra(barra, it.fila);
        if (it.fila <= fila_pulsada)
            return;
        if (it.id == barra_hija) {
            barra->setVisible(true);
        } else {
            barra->setVisible(false);
            suelto_botones(barra);
        }
        repaint();
        QCoreApplication::processEvents();
    });
}

// ---------------------------------------------------------------- updates

bool TPrincipal::event(QEvent *e)
{
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && PrimeraVez)
        FormActivate();
    if (e->type() == QEvent::Paint && !pintada_) {
        pintada_ = true;
        QTimer::singleShot(0, this, &TPrincipal::tras_primer_pintado);
    }
    return r;
}

void TPrincipal::tras_primer_pintado()
{
    completo_barras();
    if (chequeo_tras_pintado_) {
        chequeo_tras_pintado_ = false;
        primer_chequeo();
    }
    if (clientes)
        clientes->completo_copia_pendiente();
}

void TPrincipal::primer_chequeo()
{
    // Whatever the check meets, what follows it still runs.
    try {
        Timer_actTimer();
    } catch (const std::exception &) {
    }
}

void TPrincipal::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Without a window manager the window may never be activated: the first
    // showing counts as the first activation then.
    if (PrimeraVez)
        QTimer::singleShot(0, this, &TPrincipal::FormActivate);
}

void TPrincipal::FormActivate()
{
    if (!PrimeraVez)
        return;
    PrimeraVez = false;
    // The first update check asks the maker's web host: a window shown and
    // not painted yet paints first.
    if (isVisible() && !pintada_)
        chequeo_tras_pintado_ = true;
    else
        primer_chequeo();
    // The security start-up: with security on, the login; the user's name
    // then goes into the caption.
    if (!dbMic)
        return;
    seguridad = new TSecurity(this);
    seguridad->Inicializar(dbMic, false);
    // The security database may be a file of its own.
    if (seguridad->datos.hay_base_seguridad())
        protejo_archivos_de(&seguridad->datos.DbSec);
    if (seguridad->Seguridad_activa && !seguridad->User().Name.isEmpty())
        setWindowTitle(windowTitle() + " - Usuario: " + seguridad->User().Name);
}

void TPrincipal::Timer_actTimer()
{
    // Without an update button there is nothing to offer.
    if (!actualiza)
        return;
    Timer_act->stop();
    // The next check comes an hour after this one ended, whatever happens here.
    struct Reanudo {
        QTimer *t;
        ~Reanudo() { t->start(); }
    } reanudo{Timer_act};

    if (actualiza->es_habilitado())
        return;     // an update is already waiting
    QString aviso;  // why the check failed, for the status bar
    const int ultima = consulto_ultima_actualizacion({}, &aviso);
    panel(0)->setText(aviso);
    int guardada = 0;
    bool leida = true;
    try {
        guardada = doy_ult_online();
    } catch (const DbError &) {
        leida = false;  // without the stored level nothing is offered
    }
    if (leida && ultima > 0 && ultima > guardada) {
        actualiza->pongo_habilitado(true);
        timer_boton->start();
    }
    actualiza->pongo_visible(ultima > 0);
}

void TPrincipal::timer_botonTimer()
{
    if (!actualiza)
        return;
    actualiza->setImageIndex(actualiza->ImageIndex() == kImagenActualiza ? kImagenActualizaDestello : kImagenActualiza);
}

void TPrincipal::actualizo_dnaExecute()
{
    const auto estado = [this](const QString &texto) {
        panel(0)->setText(texto);
        repaint();
        QCoreApplication::processEvents();
    };
    // After a run, however it ended, the button is reset.
    struct Reinicio {
        TPrincipal *w;
        int pendientes = 0;
        ~Reinicio()
        {
            if (pendientes <= 0)
                return;
            if (w->actualiza) {
                w->actualiza->pongo_habilitado(false);
                w->actualiza->setImageIndex(kImagenActualiza);
            }
            w->timer_boton->stop();
        }
    } reinicio{this};
    aplico_actualizaciones_online(estado, &reinicio.pendientes);
}

void TPrincipal::actualizacionesExecute()
{
    const QString url = url_servicio_web(ruta_versiones(doy_version(4)));
    if (url.isEmpty()) {
        muestro_error(texto_sin_servicios_web());
        return;
    }
    QDesktopServices::openUrl(QUrl(url));
}

void TPrincipal::FormClose() { grabo_empresa_def(empresa_def); }

void TPrincipal::closeEvent(QCloseEvent *e)
{
    FormClose();
    QMainWindow::closeEvent(e);
}
