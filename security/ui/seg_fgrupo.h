#pragma once
// The properties window of a group.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class TListaMiembros;
class Grupo_t;
class Programa_t;
class usuario_t;

// A group's properties: description, members and the programs it may use
// with its task rights in each.
class Tseg_fgrupo : public QDialog {
    Q_OBJECT
public:
    // `grupo`: the group edited, already loaded; `de_usuarios` and `de_programas`
    // list the users and the programs it may hold.
    Tseg_fgrupo(Grupo_t &grupo, usuario_t &de_usuarios, Programa_t &de_programas, QWidget *parent = nullptr);

    void cargo_form();
    void aceptar_click();
    // "Tareas del Programa" of the selected enabled program.
    void tareas_del_programa();

    std::function<bool(QDialog &)> muestro = [](QDialog &d) { return d.exec() == QDialog::Accepted; };

    QLabel *nombre;
    QLineEdit *descripcion;
    TListaMiembros *usuarios_grupo, *usuarios, *programas_grupo, *programas;

private:
    Grupo_t &grupo_;
    usuario_t &usuarios_;
    Programa_t &programas_;
};
