#pragma once
// "Copiar armado de campos": the document type, company and destination
// country a composition is copied from.
#include <QDialog>

class DBConn;
class QComboBox;

class TfrmArmadoCopiarDesde : public QDialog {
    Q_OBJECT
public:
    explicit TfrmArmadoCopiarDesde(QWidget *parent = nullptr);
    // Fills the lists: companies of the own-company category of `db`, countries.
    void cargo_form(DBConn *db);
    // "MIC" 1, "CRT" 2, "MIC LINEAS" 3, nothing chosen 0.
    int doy_tipo_documento() const;
    int doy_empresa() const;
    int doy_pais() const;

    QComboBox *cmbTipo, *empresa, *cmbpais;

private:
    DBConn *db_ = nullptr;
};

// The document type of a composition list's text.
int tipo_documento_armado(const QString &texto);
