#pragma once
#include <QDialog>
#include <QStringList>

class QAction;
class QPushButton;
class QTreeWidget;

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

    // The menu's work: false (with the message shown) when the number is
    // already another row's.
    bool agrego(const QString &numero);
    bool modifico(int fila, const QString &numero);

    void agregarClick();
    void modificarClick();
    void eliminarClick();
};
