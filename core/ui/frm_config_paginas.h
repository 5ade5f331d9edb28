#pragma once
#include <QWidget>
#include <vector>

#include "core/ajustes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QGridLayout;
class QHBoxLayout;

// The settings window's pages that hold only the core's own settings: work
// folders, print-sheet adjustment and the customs web-service credentials.
// Each page builds its controls, named as the settings know them, fills them
// from the settings (`cargo`) and writes them back (`salvo`); the window runs
// the checks in between. The pages of other subsystems live with the window.

// The controls of a settings page, each bound to the setting it shows.
namespace pagina_config {

QLineEdit *edit(QWidget *padre, const QString &nombre, bool clave = false);
QCheckBox *check(QWidget *padre, const QString &nombre, const QString &texto);
QComboBox *lista(QWidget *padre, const QString &nombre);
// A button at its own size, not stretched across the page.
QHBoxLayout *boton_a_la_izquierda(QPushButton *b);

struct EditAjuste {
    QLineEdit *edit;
    const Ajuste &ajuste;
};
struct MarcaAjuste {
    QCheckBox *check;
    const Ajuste &ajuste;
};
// Each edit shows its stored text; each check box is ticked when its value
// reads as 1.
void cargo(const std::vector<EditAjuste> &edits, const std::vector<MarcaAjuste> &marcas = {});
// Stores each edit's text (without the blanks around it with `recorto`) and
// each check box as 1 or 0.
void salvo(const std::vector<EditAjuste> &edits, const std::vector<MarcaAjuste> &marcas = {}, bool recorto = false);

}  // namespace pagina_config

class TPaginaDirectorios : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaDirectorios(QWidget *parent = nullptr);
    void cargo();
    void salvo();  // the five folders; the check box into `config`

    QLineEdit *envio, *recep, *temporal, *txtPDF, *txtDirImportacion;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *btnPDF, *btnDirImportacion;
    QCheckBox *chkVerficoCliDuplicado;

private:
    QLineEdit *fila(QGridLayout *g, int fila, const QString &etiqueta, const QString &nombre, const QString &boton,
                    const QString &titulo_dialogo, QToolButton *&btn);
    std::vector<pagina_config::EditAjuste> carpetas() const;
};

class TPaginaImpresion : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaImpresion(QWidget *parent = nullptr);
    void cargo();
    void salvo();
    // Fill the paper lists and select the stored papers.
    void Cargo_Combos();
    // A paper list is enabled while its check box is ticked; otherwise it is
    // cleared and disabled.
    void arreglo_form();

    QCheckBox *chkHojaMic, *chkHojaCrt, *chkPreguntoArmado;
    QComboBox *cboHojaMic, *cboHojaCRT;
};

class TPaginaZezezi : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaZezezi(QWidget *parent = nullptr);
    void cargo();
    void salvo();  // into `config`; the window saves it

    QLineEdit *txtUsuarioZezezi, *txtContrasenaZezezi;
    QPushButton *btnProxy;
};

// The paper sizes offered for adjusting prints, with their paper codes.
struct HojaPapel {
    const char *nombre;
    int codigo;
};
inline constexpr HojaPapel kHojas[] = {{"A3", 8}, {"A4", 9}, {"CARTA", 1}, {"OFICIO", 5}, {"TABLOIDE", 3}};
