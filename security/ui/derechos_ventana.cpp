/*
 * Turns a user's rights into property values on live controls and holds the denied ones in place.
 * aplico finds the window's entry, matches its components to descendants by object name and has
 * fijo write each value; a denied control goes on to vigilo, which hooks its events and its
 * property's change signal. Both hooks lead to reaplico, which writes the denied values again, and
 * aplicando_ keeps these writes from starting another round. The watched entries are copies, so
 * olvido must run when the rights are loaded again.
 */
#include "security/ui/derechos_ventana.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QListWidget>
#include <QMetaProperty>
#include <QTreeWidget>
#include <QWidget>

TDerechosVentana::TDerechosVentana(TDerechos &derechos, QObject *parent) : QObject(parent), derechos_(derechos) {}

namespace {

// The Qt property that stands for a property name of the rights.
QMetaProperty propiedad_qt(QObject *control, const QString &nombre)
{
    const QMetaObject *mo = control->metaObject();
    const QString n = nombre.trimmed().toUpper();
    QStringList candidatos;
    if (n == "CAPTION")
        candidatos = {"text", "title", "windowTitle"};
    else if (n == "HINT")
        candidatos = {"toolTip"};
    else
        candidatos = {nombre.trimmed()};
    // The outer loop runs over the candidates, so their order decides: a QMenu has both title and
    // windowTitle, and for CAPTION it gets title. Read-only properties are passed over, and a name
    // nobody has gives an invalid QMetaProperty.
    for (const QString &c : candidatos)
        for (int i = 0; i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            if (QString::fromLatin1(p.name()).compare(c, Qt::CaseInsensitive) == 0 && p.isWritable())
                return p;
        }
    return {};
}

// Sets every item whose text matches, since captions may repeat. In a tree only column 0 is
// compared, but at every depth.
void items_de_lista(QObject *control, const QString &texto, bool permitido)
{
    auto marco = [permitido](auto *item) {
        Qt::ItemFlags f = item->flags();
        f.setFlag(Qt::ItemIsEnabled, permitido);
        if (f != item->flags())
            item->setFlags(f);
    };
    if (auto *l = qobject_cast<QListWidget *>(control)) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().compare(texto, Qt::CaseInsensitive) == 0)
                marco(l->item(i));
    } else if (auto *t = qobject_cast<QTreeWidget *>(control)) {
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            if ((*it)->text(0).compare(texto, Qt::CaseInsensitive) == 0)
                marco(*it);
    }
}

}  // namespace

bool TDerechosVentana::fijo(QObject *control, const TFormComponent &c, bool permitido)
{
    // Here Valor_SI carries the text of the item, not a value to write. Returning false means
    // aplico does not put the list under watch.
    if (c.Propiedad.trimmed().toUpper() == "TLISTITEM") {
        items_de_lista(control, c.Valor_SI, permitido);
        return false;
    }
    const QMetaProperty p = propiedad_qt(control, c.Propiedad);
    if (!p.isValid())
        return false;
    QVariant v;
    // The type of the Qt property picks the conversion of the stored value. An enumeration is
    // written by its number; any other type is refused, and the control is then not watched.
    switch (p.metaType().id()) {
    case QMetaType::Bool:
        v = c.valor_bool(permitido);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        v = c.valor_num(permitido);
        break;
    case QMetaType::QString:
        v = c.valor_str(permitido);
        break;
    default:
        if (!p.isEnumType())
            return false;
        v = c.valor_num(permitido);
        break;
    }
    // Equal values are not written, which spares needless change signals and repaints.
    if (p.read(control) != v)
        p.write(control, v);
    return true;
}

void TDerechosVentana::aplico(QWidget *ventana)
{
    if (!ventana)
        return;
    TProgramForm *form = derechos_.Forms.GetForm(ventana->objectName());
    if (!form)
        return;
    // One walk over the window's descendants: names without regard to case,
    // the last in order wins.
    QHash<QString, QObject *> por_nombre;
    por_nombre.reserve(form->Components.Count() * 2);
    for (QObject *o : ventana->findChildren<QObject *>()) {
        const QString n = o->objectName();
        if (!n.isEmpty())
            por_nombre.insert(n.toUpper(), o);
    }
    aplicando_ = true;
    for (const TFormComponent &c : form->Components.items) {
        QObject *control = por_nombre.value(c.ComponentName.toUpper());
        if (!control)
            continue;
        const bool permitido = derechos_.permitido(c);
        // Only denied entries are watched; an allowed control stays free for the window's own code
        // to change.
        if (fijo(control, c, permitido) && !permitido)
            vigilo(control, c);
    }
    aplicando_ = false;
}

void TDerechosVentana::vigilo(QObject *control, const TFormComponent &c)
{
    auto it = vigilados_.find(control);
    if (it == vigilados_.end()) {
        it = vigilados_.insert(control, Vigilado{control, {}});
        // The key is a bare pointer. If the record outlived the control, a new object at the same
        // address would inherit its entries.
        connect(control, &QObject::destroyed, this, [this, control] { vigilados_.remove(control); });
        control->installEventFilter(this);
    }
    // aplico runs at each show of the window, so the same entry comes here repeatedly; one copy
    // per ComponentId is enough.
    for (const TFormComponent &e : it->entradas)
        if (e.ComponentId == c.ComponentId)
            return;
    it->entradas << c;
    // A property with a change signal is watched through it (actions, check
    // states); a widget's enabled and visible states through its events.
    const QMetaProperty p = propiedad_qt(control, c.Propiedad);
    if (p.isValid() && p.hasNotifySignal()) {
        // The signal is known only at run time, hence the connection by index. UniqueConnection
        // keeps the slot from running twice when two watched properties share a change signal.
        const int slot = metaObject()->indexOfSlot("cambio_propiedad()");
        QMetaObject::connect(control, p.notifySignalIndex(), this, slot, Qt::UniqueConnection);
    }
}

void TDerechosVentana::reaplico(QObject *control)
{
    if (aplicando_)
        return;
    auto it = vigilados_.find(control);
    if (it == vigilados_.end() || !it->control)
        return;
    aplicando_ = true;
    // Every stored entry was denied when it was added, so false is written without asking the
    // rights again.
    for (const TFormComponent &c : it->entradas)
        fijo(control, c, false);
    aplicando_ = false;
}

void TDerechosVentana::cambio_propiedad() { reaplico(sender()); }

bool TDerechosVentana::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::EnabledChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        reaplico(objeto);
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

void TDerechosVentana::olvido()
{
    for (const Vigilado &v : std::as_const(vigilados_))
        if (v.control) {
            // Removing the filter and all connections to this object, the destroyed one included,
            // lets a later vigilo start from nothing.
            v.control->removeEventFilter(this);
            disconnect(v.control, nullptr, this, nullptr);
        }
    vigilados_.clear();
}

void TDerechosVentana::doy_propiedad_defecto(QObject *control, const QString &texto, QString &propiedad, QString &si,
                                             QString &no)
{
    // Later tests override earlier ones. A button keeps ENABLED with 1 and 0, a check box gets
    // VISIBLE with 1 and 0, and a list given an item text gets VISIBLE with TRUE and FALSE;
    // without a text the list keeps ENABLED.
    propiedad = "ENABLED";
    si = "1";
    no = "0";
    if (qobject_cast<QCheckBox *>(control)) {
        propiedad = "VISIBLE";
        si = "1";
        no = "0";
    }
    if (qobject_cast<QAbstractItemView *>(control) && !texto.isEmpty()) {
        propiedad = "VISIBLE";
        si = "TRUE";
        no = "FALSE";
    }
}
