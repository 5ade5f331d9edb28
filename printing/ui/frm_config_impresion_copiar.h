#pragma once
// "Copiar desde": asks for the company and country a template configuration
// is copied from (or applied to), showing the other end of the copy.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// A copy's source or target: company and country, codes and names.
struct DataCopia {
    int empresa = 0;
    QString empresaNom;
    int pais = 0;
    QString paisNom;
};

class Tform_config_impresion_copiar : public QDialog {
    Q_OBJECT
public:
    explicit Tform_config_impresion_copiar(QWidget *parent = nullptr);

    QGroupBox *gbTarea, *gbMensaje;
    QComboBox *empresasCopiar, *paisesCopiar;
    QLabel *lblEmpresa, *lblPais, *lblTipo;
    QPushButton *btnAceptar, *btnCancelar;

    // Fills the lists; selects the source's company and country; shows the target.
    void cargoForm(const QString &tipo, const DataCopia &origen, const DataCopia &destino);
    // The chosen company and country.
    DataCopia elegido() const;
};
