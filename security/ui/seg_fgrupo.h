#pragma once
// The properties window of a group.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class TListaMiembros;

// A group's properties: description, members and the programs it may use
// with its task rights in each.
class Tseg_fgrupo : public QDialog {
    Q_OBJECT
public:
    explicit Tseg_fgrupo(QWidget *parent = nullptr);

    void cargo_form();
    void aceptar_click();
    // "Tareas del Programa" of the selected enabled program.
    void tareas_del_programa();

    std::function<bool(QDialog &)> muestro = [](QDialog &d) { return d.exec() == QDialog::Accepted; };

    QLabel *nombre;
    QLineEdit *descripcion;
    TListaMiembros *usuarios_grupo, *usuarios, *programas_grupo, *programas;
};
