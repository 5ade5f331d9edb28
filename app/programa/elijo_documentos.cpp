/*
 * Opens the manifest finder or the CRT picker as a modal window and turns the accepted choice into
 * a list of codes and captions. Both list pickers set up their window, run it and leave the
 * reading of the rows to elegidos; the single-document functions call them with varios false and
 * keep the first code. Cancelling gives an empty list, or 0 from the single ones.
 */
#include "app/programa/elijo_documentos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include "app/programa/acciones_registro.h"
#include "core/empresa_def.h"
#include "core/ui/listview_ex.h"
#include "documents/id_en_lista.h"
#include "documents/ui/leer_mic.h"
#include "documents/ui/sel_crt.h"

namespace {

// The ticked rows (or the selected one: asked for one, or none ticked) with
// their code and caption.
QList<DocumentoElegido> elegidos(const QTreeWidget *lista, bool varios, const QTreeWidgetItem *seleccionado)
{
    QList<DocumentoElegido> r;
    // Rows whose code is not above 0 are dropped, which is what lets 0 mean "none" in
    // elijo_manifiesto and elijo_crt.
    const auto agrego = [&r](const QTreeWidgetItem *it) {
        const int c = id_en_lista_de(it).codigo;
        if (c > 0)
            r << DocumentoElegido{c, it->text(0)};
    };
    if (!varios) {
        if (seleccionado)
            agrego(seleccionado);
        return r;
    }
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            agrego(lista->topLevelItem(i));
    // Nothing ticked: the selected row is the choice.
    if (r.isEmpty() && seleccionado)
        agrego(seleccionado);
    return r;
}

const QTreeWidgetItem *primero_seleccionado(const QTreeWidget *lista)
{
    // With no selection the current row stands in; it may be null, which elegidos accepts.
    const QList<QTreeWidgetItem *> s = lista->selectedItems();
    return s.isEmpty() ? lista->currentItem() : s.first();
}

}  // namespace

QList<DocumentoElegido> elijo_manifiestos(const QString &titulo, bool varios, bool marcar_todos, bool fijo_empresa,
                                          const std::function<void(Tleer_mic &)> &preparo)
{
    Tleer_mic f(duenio());
    if (!titulo.isEmpty())
        f.setWindowTitle(titulo);
    if (varios) {
        f.chequeo_seleccionado = false;
        f.con_casillas(true);
        f.chkMarcarTodos->setVisible(marcar_todos);
    }
    // A given preparo replaces the default load, so it has to fill the list itself.
    if (preparo)
        preparo(f);
    else
        f.cargar_mics();
    if (f.exec() != QDialog::Accepted)
        return {};
    // Reached only after OK, so cancelling leaves the default company as it was.
    if (fijo_empresa)
        fijo_empresa_def(f.empresas->currentText());
    return elegidos(f.Lista, varios, primero_seleccionado(f.Lista));
}

QList<DocumentoElegido> elijo_crts(const QString &titulo, bool varios, bool marcar_todos)
{
    Tsel_crt s(duenio());
    if (!titulo.isEmpty())
        s.setWindowTitle(titulo);
    if (varios) {
        s.chequeo_seleccionado = false;
        s.con_casillas(true);
        s.chkMarcarTodo->setVisible(marcar_todos);
    }
    if (s.exec() != QDialog::Accepted)
        return {};
    // value(0) gives null on an empty selection; unlike the manifest finder, the current row is
    // not used instead.
    return elegidos(s.Lista, varios, s.Lista->selectedItems().value(0));
}

int elijo_manifiesto(const QString &titulo, bool fijo_empresa, const std::function<void(Tleer_mic &)> &preparo)
{
    const QList<DocumentoElegido> d = elijo_manifiestos(titulo, false, false, fijo_empresa, preparo);
    return d.isEmpty() ? 0 : d.first().codigo;
}

int elijo_crt(const QString &titulo)
{
    const QList<DocumentoElegido> d = elijo_crts(titulo, false);
    return d.isEmpty() ? 0 : d.first().codigo;
}
