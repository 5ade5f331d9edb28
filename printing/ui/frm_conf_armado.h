#pragma once
// "Armado de Campos de Impresion": what each printed box of a document type
// holds for a company and destination country. A box's definition is typed
// as text with the print query's columns as tags in brackets; a tag may carry
// a reference look-up and a format (TfrmConfigTag). Stores through the global
// composition `armado_campos`. Closing it over a definition or references
// edited and not stored asks first, as a record window does.
#include <QDialog>
#include <QHash>
#include <memory>

#include "printing/ui/frm_config_tag.h"

class DBConn;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class empresa_t;

class Tfrm_conf_armado : public QDialog {
    Q_OBJECT
public:
    Tfrm_conf_armado(DBConn *db, DBConn *dbDNA, QWidget *parent = nullptr);
    ~Tfrm_conf_armado() override;

    QComboBox *cmbTipo, *empresa, *cmbpais, *cmbCampo, *cmbSeparadorMiles;
    QToolButton *nuevo_destino;
    QPushButton *BitBtn1, *BitBtn2, *Button1, *BitBtn5, *BitBtn3, *BitBtn4;
    QPlainTextEdit *Memo;
    QTreeWidget *lvSustituibles;
    // Under the definition: why the chosen box does not follow its row when
    // the composition decides it in code (printing/cajas_decididas.h).
    QLabel *lblDecidida;
    QMenu *popSustituibles;
    int Lpos = 0, Cpos = 0;

    // "MIC" 1, "CRT" 2, "MIC LINEAS" 3, nothing chosen 0.
    int doy_tipo_documento() const;
    int doy_empresa() const;
    int doy_pais() const;

    void cmbTipoChange();
    // clang-format off
    void BitBtn1Click();           // Definir
    bool BitBtn2Click();           // Guardar: true when stored
    void nuevo_destinoClick();     // Agregar Campo
    void BitBtn3Click();           // Copiar Desde
    void BitBtn4Click();           // Copiar a Todas
    void Button1Click();           // Importar
    void BitBtn5Click();           // Tamaño de letra
    // clang-format on
    void cmbSeparadorMilesChange();
    void inserto_tag(QTreeWidgetItem *item);
    void agrego_referencia();
    void elimino_referencia();

    // The edited reference of a tag code, null when none.
    const dataCampoSusutituible *referencia_editada(const QString &tag) const;

    // Whether the definition or a reference holds edits not stored.
    bool con_cambios() const { return cambios_; }
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void cargo_sustituibles();
    void actualizo_caret();
    void muestro_decidida();
    // Stores the memo as the chosen box; false (and a message) when refused.
    bool salvo_campo();

    // Puts a text of the program's in the definition (no edit of the user's).
    void muestro_definicion(const QString &texto);

    DBConn *db_, *dbDNA_;
    bool cambios_ = false, llenando_ = false;
    std::unique_ptr<empresa_t> empresas_;
    QHash<QString, dataCampoSusutituible> editadas_;
};
