#pragma once
// Window of one own company and its document numbering.
#include "core/ui/ventana_registro.h"

class QCheckBox;
class QDate;
class QComboBox;
class QCompleter;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

// The own company's window: general data on the first tab, the document
// numbering per destination on the second. It edits the global `empresa` and
// saves it on OK.
class TfrmEmpresas : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmEmpresas(QWidget *parent = nullptr);

    // Shows the loaded `empresa`.
    void Cargo_Form();
    // Refills the numbering list from `empresa`.
    void cargo_numeraciones();

    QTabWidget *paginas;
    QWidget *datos_generales;
    QWidget *numeraciones;

    QLineEdit *nombre, *direccion, *ciudad;
    QComboBox *paises, *tipo_doc_ex;
    QLineEdit *nro_doc_ex, *telefono1, *telefono2, *fax, *casilla;
    QComboBox *tipo_doc_rep;
    QLineEdit *nro_doc_rep;
    // The representatives that exist, offered as "Nro. Doc." is typed and by
    // the button beside it; choosing one sets the number and its type.
    QToolButton *elijo_rep;
    QCompleter *representantes;
    QComboBox *tipo_doc;
    QLineEdit *nro_doc;
    QCheckBox *oea;
    QLineEdit *celular, *txtnroPermiso, *txtnroSeguro, *txtSeguroVencimiento;
    QComboBox *tipo_doc_dgi;
    QLineEdit *empresa_factura;
    QCheckBox *chkMostrarEnFacturacion;

    QTreeWidget *lista_numeraciones;
    QMenu *menu_numeraciones;
    QPushButton *BitBtn1;  // Aceptar
    QPushButton *BitBtn2;  // Cancelar

public slots:
    void BitBtn1Click();
    void Agregar1Click();
    void Modificar1Click();
    void Eliminar1Click();

private:
    void pais_cambiado();
    void ofrezco_representantes();
    void oea_cambiado();
    // The controls into `empresa`.
    void copio(const QDate &vencimiento);
};
