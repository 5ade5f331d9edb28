/*
 * Builds the window for a new group and saves what was typed through a Grupo_t that belongs to the
 * caller. The constructor lays out the fields and fills the two member lists from the users'
 * object. The Crear button leads to crear_click, which hands acepto the tests, the copy into the
 * shared object and the save. The object is written only in crear_click, so closing the window
 * with Cerrar leaves it as it was.
 */
#include "security/ui/seg_frmgrupo.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "security/ob_grupos.h"
#include "security/ob_usuario.h"
#include "security/registros_seguridad.h"
#include "security/ui/lista_miembros.h"

Tseg_frmgrupo::Tseg_frmgrupo(Grupo_t &grupo, usuario_t &de_usuarios, QWidget *parent) : QDialog(parent), grupo_(grupo)
{
    setObjectName("seg_frmgrupo");
    setWindowTitle("Grupo");
    nombre = new QLineEdit(this);
    nombre->setObjectName("nombre");
    limito_largo(nombre, 50);
    descripcion = new QLineEdit(this);
    descripcion->setObjectName("descripcion");
    limito_largo(descripcion, 200);
    auto *f = new QFormLayout;
    f->addRow("Grupo:", nombre);
    f->addRow("Descripcion:", descripcion);
    usuarios_grupo = new TListaMiembros("usuarios_grupo", this);
    usuarios = new TListaMiembros("usuarios", this);
    const TListaMiembros::Editor e =
        TListaMiembros::armo_editor(this, usuarios_grupo, usuarios, "Usuarios del Grupo", "Usuarios Disponibles");
    agregar = e.agregar;
    agregar->setObjectName("agregar");
    quitar = e.quitar;
    quitar->setObjectName("quitar");
    crear = new QPushButton("Crear", this);
    crear->setObjectName("crear");
    crear->setDefault(true);
    cerrar = new QPushButton("Cerrar", this);
    cerrar->setObjectName("cerrar");
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(crear);
    b->addWidget(cerrar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(e.grilla);
    v->addLayout(b);
    connect(crear, &QPushButton::clicked, this, &Tseg_frmgrupo::crear_click);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Every user is available; none is a member yet.
    const listas_miembros_t l = de_usuarios.cargo_grupos_usuario(-1);
    usuarios_grupo->lleno(l.miembros);
    usuarios->lleno(l.otros);
}

void Tseg_frmgrupo::crear_click()
{
    Grupo_t &g = grupo_;
    // The object may still carry the number of a group loaded earlier, so it is marked as having
    // none before the name test and the save use it.
    g.ID = -1;
    acepto(this, {.chequeos = {{[this] { return nombre->text().trimmed().isEmpty(); }, {}, nombre},
                               {[&g, this] { return g.ExisteGrupo(nombre->text()); }, kGrupoYaExiste, nombre}},
                  .copio =
                      [&g, this] {
                          g.Nombre = nombre->text();
                          g.descripcion = descripcion->text();
                          // Members and programs are emptied first because the object outlives
                          // this window: what an earlier group left in them would otherwise be
                          // saved with the new one.
                          g.usuarios.clear();
                          for (int id : usuarios_grupo->ids())
                              g.usuarios.append(usuario_grupo_t{id});
                          g.programas.items.clear();
                      },
                  // Another workstation may have created the same name a moment ago.
                  .guardo = [&g] { g.Salvo(); },
                  .foco_si_falla = nombre});
    // Asked whatever the outcome of acepto was: once the acting administrator has been refused,
    // the window closes as rejected.
    if (revocado(g.administrador))
        done(QDialog::Rejected);
}
