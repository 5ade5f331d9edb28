#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QGridLayout;

// The five pages of the settings window. Each page builds its controls, named
// as the settings know them, fills them from the settings (`cargo`) and
// writes them back (`salvo`); the window runs the checks in between.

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
};

class TPaginaMensajeria : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaMensajeria(QWidget *parent = nullptr);
    void cargo();
    void salvo();  // the ballast flag into `config`

    QComboBox *tipo_mensaje, *enviodna;
    QCheckBox *noEnvioWebLastre;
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

class TPaginaCorreo : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaCorreo(QWidget *parent = nullptr);
    void cargo();
    void salvo();

    QLineEdit *txtHost, *txtPuerto, *txtUsuario, *txtContrasena, *txtRemitente, *txtNombre, *txtCCO;
    QCheckBox *chkValidarEmail, *chkMailEnvioPorSmtp;
    QComboBox *cboClienteCorreo;
    QPushButton *btnProbarConexion;
};

// The paper sizes offered for adjusting prints, with their paper codes.
struct HojaPapel {
    const char *nombre;
    int codigo;
};
inline constexpr HojaPapel kHojas[] = {{"A3", 8}, {"A4", 9}, {"CARTA", 1}, {"OFICIO", 5}, {"TABLOIDE", 3}};
