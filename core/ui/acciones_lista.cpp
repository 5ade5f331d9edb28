/*
 * Ties a list view to its row actions: a key filter on the list and a row of buttons trigger the
 * same QAction objects, so both obey the enabled state the caller sets there. A label laid over
 * the viewport follows the model's row count and shows only while there are no rows.
 */
#include "core/ui/acciones_lista.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/mensajes.h"

namespace {

// Insert and Delete on the list trigger its add and delete actions (when
// enabled); the list's other keys are its own.
class TeclasLista : public QObject {
public:
    // The list owns the filter, so both go away together.
    TeclasLista(QObject *lista, QAction *agregar, QAction *eliminar)
        : QObject(lista), agregar_(agregar), eliminar_(eliminar)
    {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        const auto *k = static_cast<QKeyEvent *>(e);
        // Only the bare key counts: Ctrl+Delete gives nullptr here and stays with the list.
        QAction *a = k->modifiers() != Qt::NoModifier ? nullptr
                     : k->key() == Qt::Key_Insert     ? agregar_.data()
                     : k->key() == Qt::Key_Delete     ? eliminar_.data()
                                                      : nullptr;
        if (!a)
            return QObject::eventFilter(o, e);
        if (a->isEnabled())
            a->trigger();
        // The key is consumed even when the action is disabled, so the list does not react to it
        // in its own way.
        return true;
    }

private:
    // These turn null if an action is deleted before the list; the key then goes on to the list.
    QPointer<QAction> agregar_, eliminar_;
};

// Shows or hides the hint by the list's row count; follows a model set later.
void sigo_filas(QAbstractItemView *lista, QLabel *aviso)
{
    // A list without a model counts as empty. Rows are counted under the view's root index, the
    // level the user sees.
    auto reviso = [lista, aviso] {
        const QAbstractItemModel *m = lista->model();
        aviso->setVisible(!m || m->rowCount(lista->rootIndex()) == 0);
    };
    if (QAbstractItemModel *m = lista->model()) {
        // The label is the context of the connections, so they end when it is destroyed.
        QObject::connect(m, &QAbstractItemModel::rowsInserted, aviso, reviso);
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, aviso, reviso);
        QObject::connect(m, &QAbstractItemModel::modelReset, aviso, reviso);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, aviso, reviso);
    }
    // Sets the starting state, since the signals only report later changes.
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
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    aviso->setPalette(p);
    // The layout keeps the hint as wide as the viewport when the list is resized. A widget holds
    // one layout, so call this once per list.
    auto *v = new QVBoxLayout(lista->viewport());
    v->addWidget(aviso);
    sigo_filas(lista, aviso);
}

void aviso_sin_fila(const QAbstractItemView *lista, const QString &accion)
{
    const QAbstractItemModel *m = lista->model();
    if (!m || m->rowCount(lista->rootIndex()) == 0)
        muestro_informacion("No hay ninguna fila que " + accion + ": la lista esta vacia.");
    else
        muestro_informacion("Elija en la lista la fila que quiere " + accion + ".");
}

QWidget *acciones_de_lista(QAbstractItemView *lista, const AccionesLista &acciones, const QString &aviso_vacia)
{
    lista->installEventFilter(new TeclasLista(lista, acciones.agregar, acciones.eliminar));
    auto *fila = new QWidget;
    fila->setObjectName(lista->objectName() + "_botones");
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    for (QAction *accion : {acciones.agregar, acciones.modificar, acciones.eliminar}) {
        if (!accion)
            continue;
        auto *b = new QToolButton(fila);
        b->setObjectName("btn" + accion->objectName());
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The button takes its text and enabled state from the action and triggers it, so no
        // further connection is needed.
        b->setDefaultAction(accion);
        h->addWidget(b);
    }
    h->addStretch();
    aviso_lista_vacia(lista, aviso_vacia);
    return fila;
}
