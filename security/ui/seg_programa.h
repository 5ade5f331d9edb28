#pragma once
// The properties window of a registered program.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TListaMiembros;
class TVlxQuery;
class Programa_t;

// A program's properties: authentication, idle seconds, password rules, the
// groups that may use it, and the download of its security definitions.
class Tseg_programa : public QDialog {
    Q_OBJECT
public:
    // `editado`: the program edited, already loaded.
    explicit Tseg_programa(Programa_t &editado, QWidget *parent = nullptr);

    void cargo_form();
    void aceptar_click();
    // "Actualizar": the definitions from the maker's web host.
    void SpeedButton1Click();

    TVlxQuery *cons = nullptr;
    QLabel *imagen, *programa;
    QLineEdit *descripcion, *segundos, *txtMinPass, *txtMaxPass, *txtCantidadDias;
    QCheckBox *autentica, *chkCambioPass;
    QPushButton *actualizar;
    TListaMiembros *grupos_programa, *grupos;
    QTreeWidget *instancias;

private:
    Programa_t &programa_;
};
