#pragma once
#include <QComboBox>
#include <QList>
#include <QString>

// One entry of the full list of a TComboBoxVlx: a name and its code.
struct TDatoComboVlx {
    QString nombre;
    int codigo = 0;
    bool tiene_codigo = false;
};
using TDatosComboVlx = QList<TDatoComboVlx>;

// A sorted combo box of names with codes. In smart mode it is editable and
// narrows its items to the entries whose name contains what was typed; as a
// pick-only list it behaves as a plain sorted drop-down list.
class TComboBoxVlx : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxVlx(QWidget *parent = nullptr);

    void AddItem(const QString &s);
    void AddItem(const QString &s, int Cod);
    void AddStrings(const TDatosComboVlx &Source);
    void AddData(const TComboBoxVlx &Source);
    void Clear();
    // Code of the selected item; -1 when nothing is selected.
    int GetCodigo() const;
    void SetSmart(bool Smart);
    bool Smart() const { return smart_; }

    const TDatosComboVlx &Datos() const { return Datos_; }
    const QString &texto() const { return texto_; }
    const QString &texto_anterior() const { return texto_anterior_; }

    // Narrows the visible items to the entries containing `texto` (any case).
    void filtro_items(const QString &texto);
    // What a released key does in smart mode.
    void proceso_tecla(int key);

signals:
    // The narrowing left exactly one item and selected it.
    void cambio();

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void agrego(const TDatoComboVlx &d);
    void agrego_visible(const TDatoComboVlx &d);
    void enlazo_editor();

    TDatosComboVlx Datos_;
    QString texto_, texto_anterior_;
    bool smart_ = false;
};
