#pragma once
#include "core/ui/ventana_registro.h"

class QAction;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class Consolidado_t;

// "Consolidacion de Carga": edits the consolidation it is given. List edits
// act on it at once; OK checks and saves the header with them.
class TfrmConsolidado : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmConsolidado(Consolidado_t &c, QWidget *parent = nullptr);

    QLineEdit *nombre, *fecha, *matriculatractora, *MatriculaRemolque, *MatriculaSemiRemolque;
    QTreeWidget *listaDuas, *listaDepo;
    QAction *Agregar1, *Modificar1, *EliminarDua, *Agregar2, *Eliminar1;
    QPushButton *BitBtn1, *BitBtn2;

    void cargo_form();
    void muestro_duas();
    void muestro_depositos();
    void agregarDuaClick();
    void modificarDuaClick();
    void eliminarDuaClick();
    void agregarDepositoClick();
    void eliminarDepositoClick();
    void aceptarClick();

private:
    Consolidado_t &c_;
};
