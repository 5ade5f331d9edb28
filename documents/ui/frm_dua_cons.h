#pragma once
#include "core/ui/ventana_registro.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct TDuaConsolidado;

// "Dua Consolidado": edits the DUA of a consolidation it is given, with its
// seals. Seal edits act on the DUA at once; OK copies number, year and office.
class TfrmDuaCons : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmDuaCons(TDuaConsolidado &d, QWidget *parent = nullptr);

    QLineEdit *dua, *ano;
    QComboBox *aduanas;
    QTreeWidget *precintos;
    QAction *Agregar1, *Eliminar1;
    QPushButton *btnAceptar, *btnCancelar;

    void cargo_form();
    void muestro_precintos();
    void agregarClick();
    void eliminarClick();
    void aceptarClick();

private:
    TDuaConsolidado &d_;
};
