#pragma once
// "Configuracion": the print administration. Shows the built-in print query
// of a document type, runs it for a chosen document and shows the rows, lists
// the fields of the type's print data set and repairs clients left without
// code. A hidden command replaces the background picture of every user
// template of a type. "Guardar consulta" stores an edited query for its
// type; closing over an edited query asks first, as a record window does.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QFileDialog;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class Tdatos;
class controladorImpresion_t;
class tipoDeDocumento_t;

class TfrmImpresionConfiguracion : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImpresionConfiguracion(Tdatos *datos, QWidget *parent = nullptr);
    ~TfrmImpresionConfiguracion() override;

    QComboBox *cmbTipos;
    QTabWidget *PageControl1;
    QPlainTextEdit *txtQuery;
    QLabel *lblCantidad;
    QPushButton *btnEjecutar, *btnEjecutarQuery, *Button2, *btnGuardar, *Button1, *Button4, *Button3;
    QTableWidget *lv;
    QTreeWidget *lvCampos, *lvClientes;

    // The test document of a type (1 and 3 a manifest, 2 a CRT); 0 when
    // none was chosen. The pickers by default.
    std::function<int(int tipo)> elijo_documento;

    int codigo_tipo() const;
    void cmbTiposChange();
    void btnEjecutarClick();
    // Runs the query of `txtQuery` for the document `codigo`.
    void ejecuto_caso(int codigo);
    void btnEjecutarQueryClick();
    void PageControl1Change();
    void Button4Click();
    void Button3Click();
    void Button1Click();
    // Stores the query for the chosen type; true when stored.
    bool btnGuardarClick();
    // Whether the query shown holds edits not stored.
    bool con_cambios() const { return cambios_; }

    void reject() override;

    std::unique_ptr<tipoDeDocumento_t> _tipoDeDocumento;
    std::unique_ptr<controladorImpresion_t> _controladorImpresion;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Shows a controller's error in an error box; false when there was one.
    bool ejecuto(const std::function<void()> &f);
    // Puts a text of the program's in the query (no edit of the user's).
    void muestro_consulta(const QString &texto);
    Tdatos *datos_;
    bool cambios_ = false, llenando_ = false;
    QStringList consulta_;  // the list of the last test run, alive as long as the window
};
