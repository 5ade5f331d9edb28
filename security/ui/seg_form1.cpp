/*
 * Runs the security administration window: a tree chooses between users, groups and programs, and
 * a list shows the chosen kind with its own context menu. `cargo_form` must succeed first, because
 * it creates the record objects the handlers work on and ties them to the acting administrator. A
 * typical handler takes the selected id, loads the record again, opens a dialog or deletes,
 * refreshes the list and finally closes the window if the administrator was revoked. The list and
 * its current menu change together, so the menu's actions fit the rows on screen.
 */
#include "security/ui/seg_form1.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include "core/mensajes.h"
#include "core/ui/ventana_registro.h"
#include "security/listado_seguridad.h"
#include "security/ob_grupos.h"
#include "security/ob_programas.h"
#include "security/ob_usuario.h"
#include "security/ui/security.h"
#include "security/ui/seg_fgrupo.h"
#include "security/ui/seg_frmgrupo.h"
#include "security/ui/seg_frmusuario.h"
#include "security/ui/seg_programa.h"
#include "security/ui/seg_prop_usuario.h"

namespace {
// `kId` holds the record id on a list row. `kImagen` holds the kind of a tree branch, which
// `arbolClick` reads: 0 root, 1 groups, 2 users, 3 programs.
constexpr int kId = Qt::UserRole;
constexpr int kImagen = Qt::UserRole + 1;
}  // namespace

Tseg_Form1::Tseg_Form1(QWidget *parent) : QDialog(parent)
{
    setObjectName("seg_Form1");
    resize(543, 307);
    arbol = new QTreeWidget(this);
    arbol->setObjectName("arbol");
    arbol->setHeaderHidden(true);
    arbol->setRootIsDecorated(false);
    arbol->setIndentation(23);
    lista = new QTreeWidget(this);
    lista->setObjectName("lista");
    lista->setRootIsDecorated(false);
    lista->setHeaderLabels({"Nombre", "Descripcion"});
    lista->header()->resizeSection(0, 150);
    lista->header()->resizeSection(1, 183);
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *h = new QHBoxLayout(this);
    h->addWidget(arbol, 2);
    h->addWidget(lista, 3);

    popusuarios = new QMenu(this);
    popusuarios->setObjectName("popusuarios");
    popusuarios->addAction("Usuario Nuevo...", this, &Tseg_Form1::usuario_nuevo);
    popusuarios->addAction("Eliminar", this, &Tseg_Form1::elimino_usuario);
    popusuarios->addSeparator();
    // The default action of a menu is also what a double click on a row runs, through
    // `listaDblClick`.
    popusuarios->setDefaultAction(popusuarios->addAction("Propiedades", this, &Tseg_Form1::propiedades_usuario));
    PopGrupos = new QMenu(this);
    PopGrupos->setObjectName("PopGrupos");
    PopGrupos->addAction("Grupo nuevo...", this, &Tseg_Form1::grupo_nuevo);
    eliminar_grupo = PopGrupos->addAction("Eliminar", this, &Tseg_Form1::elimino_grupo);
    PopGrupos->addSeparator();
    PopGrupos->setDefaultAction(PopGrupos->addAction("Propiedades", this, &Tseg_Form1::propiedades_grupo));
    popProgramas = new QMenu(this);
    popProgramas->setObjectName("popProgramas");
    popProgramas->setDefaultAction(popProgramas->addAction("Propiedades", this, &Tseg_Form1::propiedades_programa));

    connect(arbol, &QTreeWidget::itemClicked, this, &Tseg_Form1::arbolClick);
    connect(lista, &QTreeWidget::itemDoubleClicked, this, &Tseg_Form1::listaDblClick);
    // No menu opens while the list shows the three headings. For groups, "Eliminar" is hidden when
    // the current row has id 0, and `elimino_grupo` refuses that id as well.
    connect(lista, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (!menu_actual)
            return;
        if (menu_actual == PopGrupos && lista->currentItem())
            eliminar_grupo->setVisible(id_seleccionado() != 0);
        menu_actual->popup(lista->viewport()->mapToGlobal(p));
    });
}

Tseg_Form1::~Tseg_Form1() = default;

// Returns false, with the tree still unfilled, when the user is no longer an administrator; the
// caller should then not show the window. Other database errors pass through to the caller.
bool Tseg_Form1::cargo_form(TSecurity *Comp_Sec, int Sistema)
{
    sistema_predeterminado = Sistema;
    SeguridadA = Comp_Sec;
    setWindowTitle("Seguridad Velantrix - Sistema: " + Comp_Sec->datos.Nombre_Sistema.toUpper());
    usr_log = Comp_Sec->datos.User.Id;
    usuario = std::make_unique<usuario_t>(&Comp_Sec->datos.DbSec);
    grupo = std::make_unique<Grupo_t>(&Comp_Sec->datos.DbSec);
    programa = std::make_unique<Programa_t>(&Comp_Sec->datos.DbSec);
    activo = {usr_log, false};
    // The three objects share one `activo`, so a revocation recorded through one of them is seen
    // by `cierro_si_revocado`. They point into this window and must not be used after it is gone.
    usuario->administrador = grupo->administrador = programa->administrador = &activo;
    try {
        // Deleted, or taken out of the administrators, on another workstation
        // since the login.
        DBConn::Transaction tx(Comp_Sec->datos.DbSec);
        compruebo_administrador(*Comp_Sec->datos.Cons, &activo);
        tx.commit();
    } catch (const AdministradorRevocado &e) {
        muestro_error(e.message());
        return false;
    }
    usuario->cargo(usr_log);
    arbol->clear();
    auto *raiz = new QTreeWidgetItem(arbol, {"Seguridad"});
    raiz->setData(0, kImagen, 0);
    // The numbers are the `kImagen` codes, not positions: "Usuarios" comes first but carries 2.
    const QList<QPair<QString, int>> ramas = {{"Usuarios", 2}, {"Grupos", 1}, {"Sistemas", 3}};
    for (const auto &r : ramas) {
        auto *i = new QTreeWidgetItem(raiz, {r.first});
        i->setData(0, kImagen, r.second);
    }
    raiz->setExpanded(true);
    cargo_controles();
    return true;
}

// The first row with an id wins: a second row with id 4 is dropped, even if its texts differ. Each
// call scans the list, so filling it costs quadratic time.
void Tseg_Form1::item(const QString &caption, const QString &descripcion, int id)
{
    if (existe_en_lista(id))
        return;
    auto *i = new QTreeWidgetItem(lista, {caption, descripcion});
    i->setData(0, kId, id);
}

bool Tseg_Form1::existe_en_lista(int id) const
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QVariant v = lista->topLevelItem(i)->data(0, kId);
        // The headings have no id, and an invalid QVariant converts to 0. Without isValid a
        // heading would pass for the record with id 0.
        if (v.isValid() && v.toInt() == id)
            return true;
    }
    return false;
}

// Handlers call this last, after their dialog has closed and the list is refreshed, because done()
// ends the window.
void Tseg_Form1::cierro_si_revocado()
{
    if (activo.revocado)
        done(QDialog::Rejected);
}

// The heading rows get no `kId`, so `id_seleccionado` gives -1 for them, and with a null menu
// neither double click nor right click does anything.
void Tseg_Form1::cargo_controles()
{
    lista->clear();
    menu_actual = nullptr;
    for (const char *r : {"Usuarios", "Grupos", "Sistemas"})
        new QTreeWidgetItem(lista, {r});
}

void Tseg_Form1::cargo_usuarios() { muestro_filas(popusuarios, listo_usuarios(*SeguridadA->datos.Cons)); }

void Tseg_Form1::cargo_grupos() { muestro_filas(PopGrupos, listo_grupos(*SeguridadA->datos.Cons)); }

void Tseg_Form1::cargo_sistemas(int n) { muestro_filas(popProgramas, listo_programas(*SeguridadA->datos.Cons, n)); }

// The callers run their query as the argument of this call. If it throws, the old rows and their
// menu are still in place.
void Tseg_Form1::muestro_filas(QMenu *menu, const QList<fila_seguridad_t> &filas)
{
    lista->clear();
    menu_actual = menu;
    for (const fila_seguridad_t &f : filas)
        item(f.caption, f.descripcion, f.id);
}

void Tseg_Form1::arbolClick()
{
    QTreeWidgetItem *i = arbol->currentItem();
    if (!i)
        return;
    switch (i->data(0, kImagen).toInt()) {
    case 0:
        cargo_controles();
        break;
    case 1:
        cargo_grupos();
        break;
    case 2:
        cargo_usuarios();
        break;
    case 3:
        cargo_sistemas(sistema_predeterminado);
        break;
    default:
        break;
    }
}

void Tseg_Form1::listaDblClick()
{
    if (menu_actual && menu_actual->defaultAction())
        menu_actual->defaultAction()->trigger();
}

// Gives -1 both for no selection and for a heading. 0 is a usable id for groups and programs, so
// callers test differently: `id < 0` to open their properties, `id <= 0` for users and for
// deleting a group.
int Tseg_Form1::id_seleccionado() const
{
    QTreeWidgetItem *i = lista->currentItem();
    if (!i || !i->data(0, kId).isValid())
        return -1;
    return i->data(0, kId).toInt();
}

// Handles a row whose record has gone since the list was read, for instance a user deleted on
// another workstation: the message is shown, `recargo` reads that list again so the stale row
// disappears, and the caller stops on false.
bool Tseg_Form1::encontrado(bool cargado, const QString &error, void (Tseg_Form1::*recargo)())
{
    if (cargado)
        return true;
    muestro_error(error);
    (this->*recargo)();
    return false;
}

// The comparison is exact and case-sensitive. The loop does not stop at a match, so among equal
// captions the last becomes current; without a match the current row stays.
void Tseg_Form1::selecciono(const QString &caption)
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->text(0) == caption)
            lista->setCurrentItem(lista->topLevelItem(i));
}

void Tseg_Form1::usuario_nuevo()
{
    // The limits of the program under administration.
    int minimo = 0, maximo = 0;
    // If the program cannot be loaded, both limits stay 0.
    if (programa->CargarPorID(SeguridadA->datos.Sistema)) {
        minimo = programa->minPass;
        maximo = programa->maxPass;
    }
    Tseg_frmusuario d(*usuario, minimo, maximo, this);
    muestro(d);
    // The list is read again whether the dialog was accepted or cancelled.
    cargo_usuarios();
    cierro_si_revocado();
}

void Tseg_Form1::elimino_usuario()
{
    const int id = id_seleccionado();
    if (id <= 0)
        return;
    // Loading the record first checks that it still exists and supplies the name for the question.
    if (!encontrado(usuario->cargo(id), "No se encontro usuario", &Tseg_Form1::cargo_usuarios))
        return;
    QString pregunta = "Seguro desea eliminar el usuario \"" + usuario->usuario + "\"?";
    // The database keeps no sessions: only the user logged in here is known.
    if (SeguridadA && id == SeguridadA->datos.User.Id)
        pregunta = QString::fromUtf8(
                       "El usuario \"%1\" tiene la sesión abierta en este puesto: eliminado, el "
                       "programa se cerrará la próxima vez que pida la contraseña.\r")
                       .arg(usuario->usuario) +
                   pregunta;
    if (!pregunto_confirmacion(pregunta))
        return;
    // A failed delete is reported and then falls through, so the list is refreshed and the
    // revocation check still runs.
    try {
        usuario->elimino(id);
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo eliminar el usuario.", e);
    }
    cargo_usuarios();
    cierro_si_revocado();
}

void Tseg_Form1::propiedades_usuario()
{
    const int id = id_seleccionado();
    if (id <= 0)
        return;
    if (!encontrado(usuario->cargo(id), "No se encontro usuario", &Tseg_Form1::cargo_usuarios))
        return;
    // The logged-in user's own record is read apart so the edited one stays loaded.
    const bool admin = usuario_t(&SeguridadA->datos.DbSec).es_administrador(usr_log);
    // The dialog works directly on the shared `usuario` and `grupo` objects, so nothing may load
    // another record into `usuario` between the load above and the end of `muestro`.
    Tseg_prop_usuario d(*usuario, *grupo, this);
    d.usuario->setText(usuario->usuario);
    d.setWindowTitle("Propiedades de " + usuario->usuario);
    d.cargo_form(usr_log, admin);
    muestro(d);
    cargo_usuarios();
    cierro_si_revocado();
}

void Tseg_Form1::grupo_nuevo()
{
    Tseg_frmgrupo d(*grupo, *usuario, this);
    muestro(d);
    cierro_si_revocado();
}

void Tseg_Form1::elimino_grupo()
{
    // Stricter than `propiedades_grupo`: the group with id 0 can be opened but not deleted, even
    // if the action is triggered without the context menu.
    const int id = id_seleccionado();
    if (id <= 0)
        return;
    if (!encontrado(grupo->CargarPorID(id), "No se encontro Grupo", &Tseg_Form1::cargo_grupos))
        return;
    if (!pregunto_confirmacion("Seguro desea eliminar el Grupo \"" + grupo->Nombre + "\"?"))
        return;
    try {
        grupo->elimino(id);
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo eliminar el grupo.", e);
    }
    cargo_grupos();
    cierro_si_revocado();
}

void Tseg_Form1::propiedades_grupo()
{
    const int id = id_seleccionado();
    if (id < 0)
        return;
    if (!encontrado(grupo->CargarPorID(id), "No se encontro Grupo", &Tseg_Form1::cargo_grupos))
        return;
    Tseg_fgrupo d(*grupo, *usuario, *programa, this);
    d.nombre->setText(grupo->Nombre);
    d.setWindowTitle("Propiedades de " + grupo->Nombre);
    // Passes on this window's way of showing dialogs, so the task window opened from the group is
    // shown the same way.
    d.muestro = muestro;
    d.cargo_form();
    muestro(d);
    cargo_grupos();
    cierro_si_revocado();
}

void Tseg_Form1::propiedades_programa()
{
    const int id = id_seleccionado();
    if (id < 0)
        return;
    if (!programa->CargarPorID(id, SeguridadA->datos.ruta_programa))
        return;
    Tseg_programa d(*programa, this);
    d.programa->setText(programa->Nombre);
    d.setWindowTitle("Propiedades de " + programa->Nombre);
    // The dialog borrows the connection through a raw pointer; `datos` keeps ownership and
    // outlives this local dialog.
    d.cons = SeguridadA->datos.Cons.get();
    d.cargo_form();
    muestro(d);
    // Uses the same argument as `arbolClick`, so the refreshed list covers the same programs as
    // before.
    cargo_sistemas(sistema_predeterminado);
    cierro_si_revocado();
}
