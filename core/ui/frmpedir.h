#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// The pick window of the main window's "modify" and "delete" actions: the
// caller sets the caption and the label, fills `combo` (texts, and the record
// codes as item data where the object's combo loader attaches them) and reads
// the chosen text or code after OK. The window has no behaviour of its own.
class Tfrmpedir : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmpedir(QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *combo;  // pick-only; sorted by text when the window shows
    QPushButton *btnAceptar;
    QPushButton *btnCancelar;

    // Caption and label in one call.
    void preparo(const QString &titulo, const QString &etiqueta);
    // The chosen text ("" when nothing is chosen).
    QString texto() const;
    // The code attached to the chosen item (0 when none is chosen or the item
    // has no code).
    int codigo() const;
    // Sorts the items by text, keeping the chosen one.
    void ordeno();

    // Shows the window modally with the caption and label, after `llenar`
    // filled the combo. True when closed with OK and an item chosen; the
    // chosen text and code go to `texto` and `codigo` (either may be null).
    static bool pido(const QString &titulo, const QString &etiqueta, const std::function<void(QComboBox *)> &llenar,
                     QString *texto, int *codigo = nullptr, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
};
