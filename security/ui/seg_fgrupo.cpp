/*
 * Edits one loaded group in three tabs: description, member users and enabled programs.
 * `cargo_form` fills the lists from the database; moving a program between its two lists changes
 * the group object at once, while description and users are copied into it on "Aceptar", which
 * then saves the group. Task rights of a program have a window of their own and are saved
 * separately from the group. After either save the acting administrator is checked, and the window
 * closes when that status was revoked.
 */
#include "security/ui/seg_fgrupo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "security/derechos.h"
#include "security/ob_grupos.h"
#include "security/ob_programas.h"
#include "security/ob_usuario.h"
#include "security/registros_seguridad.h"
#include "security/ui/lista_miembros.h"
#include "security/ui/seg_prop_tarea.h"

namespace {
// The lists must already exist; setLayout hands the layout, and with it the placing of both lists,
// to the page.
QWidget *par(QWidget *pagina, TListaMiembros *izq, TListaMiembros *der, const QString &t_izq, const QString &t_der)
{
    pagina->setLayout(TListaMiembros::armo_editor(pagina, izq, der, t_izq, t_der).grilla);
    return pagina;
}
}  // namespace

// The three objects are kept by reference and must outlive the window. Nothing is loaded here: the
// caller runs `cargo_form` before showing it.
Tseg_fgrupo::Tseg_fgrupo(Grupo_t &grupo, usuario_t &de_usuarios, Programa_t &de_programas, QWidget *parent)
    : QDialog(parent), grupo_(grupo), usuarios_(de_usuarios), programas_(de_programas)
{
    setObjectName("seg_fgrupo");
    setWindowTitle("Grupo de Usuarios");
    auto *pags = new QTabWidget(this);
    auto *general = new QWidget;
    nombre = new QLabel(general);
    nombre->setObjectName("nombre");
    descripcion = new QLineEdit(general);
    descripcion->setObjectName("descripcion");
    limito_largo(descripcion, 200);
    auto *f = new QFormLayout(general);
    f->addRow(nombre);
    f->addRow("Descripcion:", descripcion);
    pags->addTab(general, "General");
    auto *miembros = new QWidget;
    usuarios_grupo = new TListaMiembros("usuarios_grupo", miembros);
    usuarios = new TListaMiembros("usuarios", miembros);
    pags->addTab(par(miembros, usuarios_grupo, usuarios, "Usuarios del Grupo", "Usuarios Disponibles"), "Miembros");
    auto *sistemas = new QWidget;
    programas_grupo = new TListaMiembros("programas_grupo", sistemas);
    programas = new TListaMiembros("programas", sistemas);
    pags->addTab(par(sistemas, programas_grupo, programas, "Sistemas Habilitados", "Sistemas Disponibles"), "Sistemas");
    programas_grupo->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(this);
    menu->addAction("Tareas del Programa", this, &Tseg_fgrupo::tareas_del_programa);
    // A scroll area reports the click in coordinates of its viewport, so the viewport, not the
    // list widget, has to map the point to the screen.
    connect(programas_grupo, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(programas_grupo->viewport()->mapToGlobal(p)); });
    connect(programas_grupo, &QListWidget::itemDoubleClicked, this, &Tseg_fgrupo::tareas_del_programa);
    // The group's program links follow the lists at once; its rights load with a link.
    connect(programas_grupo, &TListaMiembros::llego, this, [this](int id) {
        // A program already linked is left alone, so rights it has in memory are not replaced by a
        // fresh load.
        if (!grupo_.programas.getitem_por_id(id))
            grupo_.programas.add(id).propiedades->cargo(grupo_.ID, id);
    });
    // The reverse move: a program arriving among the available ones loses its link, and the rights
    // held with it. Until "Aceptar" this happens only in memory.
    connect(programas, &TListaMiembros::llego, this, [this](int id) {
        auto &l = grupo_.programas.items;
        l.removeIf([id](const programa_grupo_t &p) { return p.programa == id; });
    });

    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &Tseg_fgrupo::aceptar_click);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addWidget(pags);
    v->addWidget(botones);
}

// Needs `grupo_` loaded, since its id selects both pairs of lists. In each pair the members go to
// the left list and the remaining candidates to the right one.
void Tseg_fgrupo::cargo_form()
{
    descripcion->setText(grupo_.descripcion);
    const listas_miembros_t u = usuarios_.cargo_grupos_usuario(grupo_.ID);
    usuarios_grupo->lleno(u.miembros);
    usuarios->lleno(u.otros);
    const listas_miembros_t p = programas_.Cargo_programas_grupo(grupo_.ID);
    programas_grupo->lleno(p.miembros);
    programas->lleno(p.otros);
}

void Tseg_fgrupo::aceptar_click()
{
    Grupo_t &g = grupo_;
    // There are no checks to pass. The users are rebuilt from the list, so with ids 3 and 7 on the
    // left `g.usuarios` ends as two links, 3 and 7, whatever it held before. Programs are missing
    // from the copy because the `llego` handlers have kept them up to date.
    acepto(this, {.chequeos = {},
                  .copio =
                      [&g, this] {
                          g.descripcion = descripcion->text();
                          g.usuarios.clear();
                          for (int id : usuarios_grupo->ids())
                              g.usuarios.append(usuario_grupo_t{id});
                      },
                  .guardo = [&g] { g.Salvo(); }});
    // A revoked administrator gets the window closed as rejected, so no further edits can be tried
    // from it.
    if (revocado(g.administrador))
        done(QDialog::Rejected);
}

void Tseg_fgrupo::tareas_del_programa()
{
    QListWidgetItem *i = programas_grupo->currentItem();
    if (!i)
        return;
    const int programa = i->data(Qt::UserRole).toInt();
    // This loads the selected program into the shared `programas_`, replacing the record it held;
    // the task window and the message below read it from there.
    programas_.CargarPorID(programa);
    // Declared before the dialog, which keeps a pointer to it: locals are destroyed in reverse
    // order, so `tareas` outlives `d`. Cancelling discards the edited rights along with it.
    TTareas tareas;
    tareas.administrador = grupo_.administrador;
    tareas.cargo_tareas_del_grupo_y_prog(programa, grupo_.ID, *grupo_.Cons);
    Tseg_Prop_Tarea d(programas_, this);
    d.Tareas_Grupo = &tareas;
    d.cargo_datos();
    // The tree is filled by `cargo_datos`, so whether there are tasks is known only now, before
    // the window is shown.
    if (d.tareas->topLevelItemCount() == 0) {
        muestro_error("No se han definido Tareas para el programa " + programas_.Nombre);
        return;
    }
    if (!muestro(d))
        return;
    // The rights are saved apart from the group: this window stays open.
    acepto(this, {.chequeos = {},
                  .guardo = [&tareas, this] { tareas.salvo(*grupo_.Cons, *grupo_.Cons->Database()); },
                  .cierro = false});
    // `.cierro = false` keeps the group window open after a normal save, so a revocation has to
    // close it explicitly.
    if (revocado(tareas.administrador))
        done(QDialog::Rejected);
}
