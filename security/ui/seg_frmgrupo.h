#pragma once
// The new-group window.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TListaMiembros;
class Grupo_t;
class usuario_t;

// "Grupo": a new group with its members.
class Tseg_frmgrupo : public QDialog {
    Q_OBJECT
public:
    // `grupo`: the object the new group is saved through; `de_usuarios` lists the users.
    Tseg_frmgrupo(Grupo_t &grupo, usuario_t &de_usuarios, QWidget *parent = nullptr);

    void crear_click();

    QLineEdit *nombre, *descripcion;
    TListaMiembros *usuarios_grupo, *usuarios;
    QPushButton *agregar, *quitar, *crear, *cerrar;

private:
    Grupo_t &grupo_;
};
