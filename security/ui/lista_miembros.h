#pragma once
// A list of a membership editor, paired with its partner list.
#include <QListWidget>

#include "security/listas_miembros.h"

class QGridLayout;
class QPushButton;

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

    // A membership editor: the pair `miembros` / `otros` linked, their
    // captions above them, side by side, with "<" (into `miembros`) and ">"
    // (into `otros`) between them. Captions and buttons are children of
    // `padre`; the grid is the caller's to set or add.
    struct Editor {
        QGridLayout *grilla;
        QPushButton *agregar, *quitar;
    };
    static Editor armo_editor(QWidget *padre, TListaMiembros *miembros, TListaMiembros *otros,
                              const QString &titulo_miembros, const QString &titulo_otros);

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
