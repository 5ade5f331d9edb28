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
#include "core/ui/ventana_registro.h"
#include "security/derechos.h"
#include "security/ob_grupos.h"
#include "security/ob_programas.h"
#include "security/ob_usuario.h"
#include "security/objetos_seguridad.h"
#include "security/ui/lista_miembros.h"
#include "security/ui/seg_prop_tarea.h"

namespace {
QWidget *par(QWidget *pagina, TListaMiembros *izq, TListaMiembros *der, const QString &t_izq, const QString &t_der)
{
    pagina->setLayout(TListaMiembros::armo_editor(pagina, izq, der, t_izq, t_der).grilla);
    return pagina;
}
}  // namespace

Tseg_fgrupo::Tseg_fgrupo(QWidget *parent) : QDialog(parent)
{
    setObjectName("seg_fgrupo");
    setWindowTitle("Grupo de Usuarios");
    auto *pags = new QTabWidget(this);
    auto *general = new QWidget;
    nombre = new QLabel(general);
    nombre->setObjectName("nombre");
    descripcion = new QLineEdit(general);
    descripcion->setObjectName("descripcion");
    descripcion->setMaxLength(200);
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
    connect(programas_grupo, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(programas_grupo->viewport()->mapToGlobal(p)); });
    connect(programas_grupo, &QListWidget::itemDoubleClicked, this, &Tseg_fgrupo::tareas_del_programa);
    // The group's program links follow the lists at once; its rights load with a link.
    connect(programas_grupo, &TListaMiembros::llego, this, [](int id) {
        if (!grupo_seg->programas.getitem_por_id(id))
            grupo_seg->programas.add(id).propiedades->cargo(grupo_seg->ID, id);
    });
    connect(programas, &TListaMiembros::llego, this, [](int id) {
        auto &l = grupo_seg->programas.items;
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

void Tseg_fgrupo::cargo_form()
{
    descripcion->setText(grupo_seg->descripcion);
    const listas_miembros_t u = usuario_seg->cargo_grupos_usuario(grupo_seg->ID);
    usuarios_grupo->lleno(u.miembros);
    usuarios->lleno(u.otros);
    const listas_miembros_t p = programa_seg->Cargo_programas_grupo(grupo_seg->ID);
    programas_grupo->lleno(p.miembros);
    programas->lleno(p.otros);
}

void Tseg_fgrupo::aceptar_click()
{
    Grupo_t &g = *grupo_seg;
    acepto(this, {.chequeos = {},
                  .copio =
                      [&g, this] {
                          g.descripcion = descripcion->text();
                          g.usuarios.clear();
                          for (int id : usuarios_grupo->ids())
                              g.usuarios.append(usuario_grupo_t{id});
                      },
                  .guardo = [&g] { g.Salvo(); }});
}

void Tseg_fgrupo::tareas_del_programa()
{
    QListWidgetItem *i = programas_grupo->currentItem();
    if (!i)
        return;
    const int programa = i->data(Qt::UserRole).toInt();
    programa_seg->CargarPorID(programa);
    TTareas tareas;
    tareas.cargo_tareas_del_grupo_y_prog(programa, grupo_seg->ID, *grupo_seg->Cons);
    Tseg_Prop_Tarea d(this);
    d.Tareas_Grupo = &tareas;
    d.cargo_datos();
    if (d.tareas->topLevelItemCount() == 0) {
        muestro_error("No se han definido Tareas para el programa " + programa_seg->Nombre);
        return;
    }
    if (!muestro(d))
        return;
    // The rights are saved apart from the group: this window stays open.
    acepto(this, {.chequeos = {},
                  .guardo = [&tareas] { tareas.salvo(*grupo_seg->Cons, *grupo_seg->Cons->Database()); },
                  .cierro = false});
}
