#pragma once
#include <QListWidget>

#include "security/listas_miembros.h"

// One list of a membership editor: items show a caption and carry the id of
// their record, sorted by caption. Items are moved to the other list of the
// pair by dragging them there or by `muevo_a`; nothing else is accepted.
class TListaMiembros : public QListWidget {
    Q_OBJECT
public:
    explicit TListaMiembros(const QString &nombre, QWidget *parent = nullptr);

    TListaMiembros *pareja = nullptr;
    // Links two lists as a pair.
    static void emparejo(TListaMiembros *a, TListaMiembros *b);

    void lleno(const QList<item_lista_t> &items);
    QList<int> ids() const;
    bool tiene(int id) const;
    QListWidgetItem *agrego(const QString &caption, int id);
    // Moves the selected items to the other list; false when none moved.
    bool muevo_a_pareja();

signals:
    // An item arrived (from the other list).
    void llego(int id);
    void salio(int id);

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
};
