#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

#include "documents/precintos.h"

class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Precintos del Mic/Dta": a list of seal numbers edited by its menu; the
// caller fills it and reads the rows back after OK.
class Tprecintos : public QDialog {
    Q_OBJECT
public:
    explicit Tprecintos(QWidget *parent = nullptr);

    QTreeWidget *lista;
    QAction *Agregar, *Modificar, *Eliminar;
    QPushButton *btnAceptar, *btnCancelar;

    void pongo(const QStringList &precintos);
    QStringList precintos() const;

    // A manifest's seals. With `registrado` (the manifest has its customs
    // number) each add and removal is marked for customs ("A", "B"); a
    // registered seal whose number changes is removed and the new number
    // added. `sellos` gives the rows in order, then the removed registered
    // seals, which no longer show.
    void pongo(const precintos_t &sellos, bool registrado);
    QList<precinto_t> sellos() const;

    // The menu's work: false (with the message shown) when the number is
    // already another row's.
    bool agrego(const QString &numero);
    bool modifico(int nro_fila, const QString &numero);

    void agregarClick();
    void modificarClick();
    void eliminarClick();

private:
    QTreeWidgetItem *fila(const QString &numero, const QString &operacion);
    // The operation of a number entering the list: a registered seal
    // removed in this dialog comes back as it was.
    QString operacion_de_alta(const QString &numero);
    void doy_de_baja(const QTreeWidgetItem *it);

    bool registrado_ = false;
    QList<precinto_t> bajas_;
};
