#pragma once
// "Operadores Economicos Autorizados": the authorized economic operators of
// the manifest, edited in memory through the list's pop-up menu; the
// manifest's save stores them.
#include <QDialog>

class QAction;
class QPushButton;
class QTreeWidget;
class TOperadoresEconomicosAutorizados;

class TformOEA : public QDialog {
    Q_OBJECT
public:
    explicit TformOEA(QWidget *parent = nullptr);

    TOperadoresEconomicosAutorizados *Operadores = nullptr;

    QTreeWidget *Lista;
    QAction *Nuevo, *Modificar, *Eliminar;
    QPushButton *btnCerrar;

    // One row per operator, in list order: role name, country name, fiscal id.
    void Cargo_Form();
    void NuevoClick();
    void ModificarClick();
    void EliminarClick();

private:
    int fila() const;  // the selected row's position; -1 when none
};
