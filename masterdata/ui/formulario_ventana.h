#pragma once
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QDialog;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls named `nombre`: a pick-only combo; a text field of at most `largo`
// characters; the same turning what is typed into capitals.
QComboBox *lista(QWidget *padre, const char *nombre);
QLineEdit *campo_texto(QWidget *padre, const char *nombre, int largo);
QLineEdit *campo_mayusculas(QWidget *padre, const char *nombre, int largo);

// A form with one labelled row per entry, in order.
QFormLayout *formulario(const QList<QPair<QString, QWidget *>> &filas);

// Lays the window out as `form` over its "Aceptar" / "Cancelar" buttons
// ("Aceptar" the default button, "Cancelar" named "btnCancelar"). The window
// connects "Aceptar" to its own check-and-save routine.
void coloco_formulario(QDialog *ventana, QFormLayout *form, QPushButton *&aceptar, const QString &nombre_aceptar,
                       QPushButton *&cancelar);

// The code of the country chosen in a combo of country names (0 when none is
// chosen or the countries are not loaded).
int codigo_pais_elegido(const QComboBox *combo);
