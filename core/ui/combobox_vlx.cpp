/*
 * An editable combo that narrows its items to those containing the typed text. Datos_ holds the
 * full set in the order added, while the combo's own items are the sorted, filtered view rebuilt
 * from it. Each key release goes through proceso_tecla() to filtro_items(); a single match is
 * selected and completed in the editor, otherwise the typed text is put back.
 */
#include "core/ui/combobox_vlx.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TComboBoxVlx::TComboBoxVlx(QWidget *parent) : QComboBox(parent) { SetSmart(true); }

void TComboBoxVlx::SetSmart(bool Smart)
{
    smart_ = Smart;
    if (Smart) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        // Qt's own completer is removed so that it does not complete the text alongside this
        // filter.
        setCompleter(nullptr);
        // Needs setEditable(true) first: lineEdit() is null in a combo that is not editable.
        enlazo_editor();
    } else {
        setEditable(false);
    }
}

void TComboBoxVlx::enlazo_editor()
{
    if (QLineEdit *ed = lineEdit()) {
        ed->removeEventFilter(this);
        ed->installEventFilter(this);
    }
}

// Keeps the items sorted by name, without regard to case.
void TComboBoxVlx::agrego_visible(const TDatoComboVlx &d)
{
    int i = 0;
    // Equal names go after those present: "ana" added to "Ana", "Beto" lands at index 1.
    while (i < count() && QString::compare(itemText(i), d.nombre, Qt::CaseInsensitive) <= 0)
        ++i;
    insertItem(i, d.nombre, d.tiene_codigo ? QVariant(d.codigo) : QVariant());
}

void TComboBoxVlx::agrego(const TDatoComboVlx &d)
{
    Datos_.append(d);
    QSignalBlocker b(this);
    const QString ed = currentText();
    const int actual = currentIndex();
    agrego_visible(d);
    // QComboBox may select the first item put into an empty list; this undoes it and restores the
    // typed text.
    if (actual < 0) {  // adding never selects
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(ed);
    }
}

void TComboBoxVlx::AddItem(const QString &s) { agrego({s, 0, false}); }

void TComboBoxVlx::AddItem(const QString &s, int Cod) { agrego({s, Cod, true}); }

void TComboBoxVlx::AddStrings(const TDatosComboVlx &Source)
{
    for (const auto &d : Source)
        AddItem(d.nombre, d.codigo);
}

void TComboBoxVlx::AddData(const TComboBoxVlx &Source)
{
    // Emptied before reading, so Source has to be another combo.
    Clear();
    for (const auto &d : Source.Datos()) {
        if (d.tiene_codigo)
            AddItem(d.nombre, d.codigo);
        else
            AddItem(d.nombre);
    }
}

void TComboBoxVlx::Clear()
{
    // Clearing only the visible items would let the next filter bring the old ones back from
    // Datos_.
    Datos_.clear();
    clear();
    if (isEditable())
        setEditText(QString());
    texto_.clear();
    texto_anterior_.clear();
}

int TComboBoxVlx::GetCodigo() const
{
    const int i = currentIndex();
    if (i < 0)
        return -1;
    const QVariant v = itemData(i);
    // -1 means either no selection or an item added without a code.
    return v.isValid() ? v.toInt() : -1;
}

void TComboBoxVlx::filtro_items(const QString &texto)
{
    const QString buscado = texto.toUpper();
    {
        QSignalBlocker b(this);
        clear();
        for (const auto &d : Datos_)
            if (buscado.isEmpty() || d.nombre.toUpper().contains(buscado))
                agrego_visible(d);
        setCurrentIndex(-1);
    }
    if (count() == 1) {
        texto_ = itemText(0);
        // Outside the blocker on purpose: the rebuild is silent, the selection is announced.
        setCurrentIndex(0);  // fires the change signals
        if (isEditable())
            setEditText(texto_);
        emit cambio();
    }
}

void TComboBoxVlx::proceso_tecla(int key)
{
    if (view() && view()->isVisible())
        return;
    if (!smart_ || !isEditable())
        return;  // a pick-only list keeps the platform's own search
    // Filtering after these would rebuild the list and move the cursor, undoing what the key did.
    if (key == Qt::Key_Home || key == Qt::Key_Shift || key == Qt::Key_Down)
        return;
    const QString escrito = currentText();
    texto_anterior_ = escrito;
    texto_ = escrito;
    filtro_items(escrito);
    QLineEdit *ed = lineEdit();
    if (!ed)
        return;
    if (count() == 1) {
        const QString nombre = itemText(0);
        const int pos = nombre.indexOf(escrito, 0, Qt::CaseInsensitive);
        // Selects what follows the typed part, so the next letter replaces it: "ont" in
        // "Montevideo" is found at 1, inicio is 4 and the 6 letters "evideo" are selected.
        const int inicio = (pos < 0 ? 0 : pos) + escrito.length();
        ed->setSelection(inicio, nombre.length() - inicio);
    } else {
        // None or several matches: rebuilding the items disturbed the editor, so the typed text
        // returns with the cursor at its end.
        QSignalBlocker b(this);
        setEditText(texto_anterior_);
        ed->setCursorPosition(texto_anterior_.length());
    }
}

void TComboBoxVlx::keyReleaseEvent(QKeyEvent *e)
{
    QComboBox::keyReleaseEvent(e);
    proceso_tecla(e->key());
}

// Key releases that reach the editor directly (it had the focus itself).
bool TComboBoxVlx::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == lineEdit() && ev->type() == QEvent::KeyRelease) {
        // The text already changed on the key press, so it can be read now although the editor has
        // not yet had the release.
        const bool r = QComboBox::eventFilter(obj, ev);
        proceso_tecla(static_cast<QKeyEvent *>(ev)->key());
        return r;
    }
    return QComboBox::eventFilter(obj, ev);
}
