#include "core/ui/acciones_lista.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows or hides the hint by the list's row count; follows a model set later.
void sigo_filas(QAbstractItemView *lista, QLabel *aviso)
{
    auto reviso = [lista, aviso] {
        const QAbstractItemModel *m = lista->model();
        aviso->setVisible(!m || m->rowCount(lista->rootIndex()) == 0);
    };
    if (QAbstractItemModel *m = lista->model()) {
        QObject::connect(m, &QAbstractItemModel::rowsInserted, aviso, reviso);
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, aviso, reviso);
        QObject::connect(m, &QAbstractItemModel::modelReset, aviso, reviso);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, aviso, reviso);
    }
    reviso();
}

}  // namespace

void aviso_lista_vacia(QAbstractItemView *lista, const QString &texto)
{
    auto *aviso = new QLabel(texto, lista->viewport());
    aviso->setObjectName("aviso_lista_vacia");
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setWordWrap(true);
    // Clicks and the right-click menu reach the list through the hint.
    aviso->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = aviso->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Disabled, QPalette::Text));
    aviso->setPalette(p);
    auto *v = new QVBoxLayout(lista->viewport());
    v->addWidget(aviso);
    sigo_filas(lista, aviso);
}

QWidget *acciones_de_lista(QAbstractItemView *lista, const AccionesLista &acciones, const QString &aviso_vacia)
{
    const std::pair<QAction *, QKeySequence> teclas[] = {{acciones.agregar, QKeySequence(Qt::Key_Insert)},
                                                          {acciones.modificar, QKeySequence()},
                                                          {acciones.eliminar, QKeySequence(Qt::Key_Delete)}};
    auto *fila = new QWidget;
    fila->setObjectName(lista->objectName() + "_botones");
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto &[accion, tecla] : teclas) {
        if (!accion)
            continue;
        if (!tecla.isEmpty()) {
            accion->setShortcut(tecla);
            accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            if (!lista->actions().contains(accion))
                lista->addAction(accion);
        }
        auto *b = new QToolButton(fila);
        b->setObjectName("btn" + accion->objectName());
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setDefaultAction(accion);
        h->addWidget(b);
    }
    h->addStretch();
    aviso_lista_vacia(lista, aviso_vacia);
    return fila;
}
