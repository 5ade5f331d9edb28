#pragma once
// The reference look-up and format of one tag of a box's definition.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

// The edited reference of a tag, all texts.
struct dataCampoSusutituible {
    QString nro_campo, tag, tablaRef, campoRef, baseRef, tipoformato, formato, valor;
};

class TfrmConfigTag : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfigTag(QWidget *parent = nullptr);
    // Shows the record's fields; "Aceptar" copies the edited ones back.
    void muestro(const dataCampoSusutituible &d);
    void copio(dataCampoSusutituible &d) const;

    QLineEdit *txtTag, *txtValor, *txtTabla, *txtCampo, *txtBase, *txtFormato;
    QComboBox *cboTipoFormato;
};
