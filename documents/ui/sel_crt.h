#pragma once
// The CRT picker (caption "Seleccion de CRT"): the CRTs of a company, newest
// first, at most 20 until "Listar Todos" is ticked. The caller reads the code
// of the selected row, or of every ticked row when it asked for ticks
// (`chequeo_seleccionado` false and check boxes on).
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TListViewEx;

class Tsel_crt : public QDialog {
    Q_OBJECT
public:
    explicit Tsel_crt(QWidget *parent = nullptr);

    bool chequeo_seleccionado = true;  // one selected row is asked for

    TListViewEx *Lista;
    QComboBox *empresa;
    QCheckBox *con_saldo;
    QLineEdit *numero;
    QCheckBox *chkTodos;
    QToolButton *SpeedButton1;
    QCheckBox *chkMarcarTodo;
    QPushButton *ok, *btnCancelar;

    // Shows check boxes on the rows (and keeps them on every reload).
    void con_casillas(bool si);
    void cargo_lista();
    void okClick();
    // The code of the selected row (0 for none) and the codes of the ticked rows.
    int codigo_seleccionado() const;
    QList<int> codigos_marcados() const;

private:
    bool casillas_ = false;
};
