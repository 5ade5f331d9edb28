#pragma once
// The new-group window.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TListaMiembros;

// "Grupo": a new group with its members.
class Tseg_frmgrupo : public QDialog {
    Q_OBJECT
public:
    explicit Tseg_frmgrupo(QWidget *parent = nullptr);

    void crear_click();

    QLineEdit *nombre, *descripcion;
    TListaMiembros *usuarios_grupo, *usuarios;
    QPushButton *agregar, *quitar, *crear, *cerrar;
};
