#pragma once
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class TListViewEx;

// "Leer MIC/DTA": the manifest finder. Lists manifests under its filters;
// the caller reads the code of the selected row (or of every ticked row when
// the list has check boxes) after OK.
class Tleer_mic : public QDialog {
    Q_OBJECT
public:
    explicit Tleer_mic(QWidget *parent = nullptr);

    QString numero, empre;
    bool cargando = false, sin_numerar = false, chequeo_seleccionado = true;

    TListViewEx *Lista;
    QComboBox *filtro, *fecha, *empresas, *tipo_carga;
    QLineEdit *num, *dna, *matricula;
    QToolButton *SpeedButton1;
    QCheckBox *chkMarcarTodos;
    QPushButton *OK, *CancelBtn;

    // Check boxes on the list (several manifests are asked for).
    void con_casillas(bool si);
    bool tiene_casillas() const { return casillas_; }
    void cargar_mics();
    void liberar_memoria();
    // Codes of the selected row / of the ticked rows.
    int codigo_elegido() const;
    QList<int> codigos_tildados() const;
    void okClick();

private:
    void busco_numero(const QString &texto);
    QTreeWidgetItem *fila_seleccionada() const;
    bool casillas_ = false;
};
