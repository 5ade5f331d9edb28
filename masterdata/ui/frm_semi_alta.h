#pragma once
#include <QDialog>

#include "masterdata/ui/frm_vehiculos_chequeos.h"

class QPushButton;

// The quick semi-trailer entry (caption "Alta de Semi"): plate, make, model,
// year, owner and kind of the global semi-trailer object.
class TfrmAltaSemis : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAltaSemis(QWidget *parent = nullptr);

    QLineEdit *matricula, *marca, *modelo, *ano;
    QComboBox *propietario;
    QComboBox *tipo;  // "Acoplado", "Semi Remolque"
    QPushButton *btnAceptar, *btnCancelar;

    QList<ChequeoVentana> chequeos();
    void okClick();
};
