#pragma once
#include <QDialog>
#include <QList>
#include <QTimer>

#include "documents/mic_listas.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class TListViewEx;
class TVlxQuery;

// "Leer MIC/DTA": the manifest finder. Lists manifests under its filters;
// the caller reads the code of the selected row (or of every ticked row when
// the list has check boxes) after OK. The first rows show at once; the rest
// are read in batches while the window waits for the user, and at once when
// an action needs them all.
class Tleer_mic : public QDialog {
    Q_OBJECT
public:
    explicit Tleer_mic(QWidget *parent = nullptr);
    ~Tleer_mic() override;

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
    // Rows of the last search not read yet; completo_lista reads them now.
    bool leyendo() const { return quedan_; }
    void completo_lista();
    static constexpr int kPrimeras = 100;  // rows shown before the first wait
    static constexpr int kLote = 500;      // rows added on each later turn
    // Codes of the selected row / of the ticked rows.
    int codigo_elegido() const;
    QList<int> codigos_tildados() const;
    // With check boxes: the ticked rows, or the selected row when none is
    // ticked.
    QList<int> codigos_elegidos() const;
    void okClick();

private:
    void busco_numero(const QString &texto);
    QTreeWidgetItem *fila_seleccionada() const;
    // Adds the next n rows of the search (0: all that remain), each read a
    // select of its own that goes on from the last row shown.
    void leo_filas(int n);
    bool casillas_ = false;
    // The search being read: its filters, taken when it started, and where it
    // goes on from.
    struct Busqueda {
        QString numero, dna;
        int empresa = 0, estado = 6, tipo_carga = 0, fecha = 0, camion = 0;
    } busqueda_;
    bool quedan_ = false, hay_ultima_ = false;
    sigo_lista_leer ultima_;
    QTimer sigo_;
};
