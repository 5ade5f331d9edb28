#pragma once
// "Exportar datos": one page per kind of record, each listing its records
// with a check box per row; "Planilla" hands the ticked rows to a spreadsheet.
#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class TformExportar : public QDialog {
    Q_OBJECT
public:
    explicit TformExportar(QWidget *parent = nullptr);

    QTabWidget *paginas;
    QTreeWidget *listaManif, *listaPropietarios, *listaEmpresas, *listaCamiones, *listaSemi, *listaChoferes;
    QLabel *labMic, *labPropietarios, *labEmpresas, *labCamiones, *labSemi, *labChoferes;
    QPushButton *btnListarMic, *btnListarPropietarios, *btnListarEmpresas, *btnListarCamiones, *btnListarSemi,
        *btnListarChoferes;
    QPushButton *btnPlanillaMic, *btnPlanillaPropietarios, *btnPlanillaEmpresas, *btnPlanillaCamiones, *btnPlanillaSemi,
        *btnPlanillaChoferes;

    // Clears the result labels.
    void cargo_form();
    // The ticked rows of `lista` (header included) handed to a spreadsheet;
    // a message when no row is ticked.
    static void Planilla(const QTreeWidget *lista);
};
