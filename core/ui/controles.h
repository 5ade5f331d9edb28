#pragma once
// The controls every window builds, each named (objectName) after the control
// name of its window, so the security subsystem's rights can list and find
// them and tests reach them by name:
//
//     nombre = edit_mayusculas(this, "nombre", d.largo("nombre"));  // upper case, the column's size
//     ano = edit_numero(this, "ano", 4);                           // read and checked by the OK flow
//     vencimiento = edit_fecha(this, "vencimiento");               // dd/MM/yyyy
//     pais = lista(this, "pais");                                  // pick-only list
//     granel = casilla(this, "chkGranel", "Granel");
//     auto *f = formulario({{"Nombre:", nombre}, {"Pais:", pais}});
//     coloco_formulario(this, f, btnAceptar, btnCancelar);          // form over "Aceptar" / "Cancelar"
//
// A large window (a document's) is split into panels, each a QWidget built
// from these factories; the window's OK runs the ordered checks and the save of
// core/ui/ventana_registro.h.
#include <QFormLayout>  // formulario() gives one; callers add rows to it
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include "core/ui/creo_control.h"  // creo_control<W>: any other control, named

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

// Edits of at most `largo` characters (0: no limit). `edit_mayusculas` turns
// every text it holds into capitals, typed, pasted or set by the program.
// `edit_numero` takes any text: the window's checks say what is wrong with it
// (a number with decimals; a whole number is an `edit_entero`).
QLineEdit *edit_texto(QWidget *padre, const QString &nombre, int largo = 0);
// At most `largo` UTF-16 units, as QLineEdit counts them, and never half of
// a character beyond the basic plane (an emoji that does not fit whole goes).
void limito_largo(QLineEdit *e, int largo);
QLineEdit *edit_mayusculas(QWidget *padre, const QString &nombre, int largo = 0);
QLineEdit *edit_numero(QWidget *padre, const QString &nombre, int largo = 0);
// Numeric edits that keep letters out: `edit_entero` takes digits only, as
// they are typed or pasted (every whole-number field is one; a digit beyond
// `largo` is not taken, so what the field shows is what it holds, read and
// checked by leo_entero_tecleado / chequeo_entero);
// `edit_decimal` digits, blanks, a sign and the marks "." and "," (read by
// leo_numero_tecleado; the window's checks refuse what does not read as a
// number).
QLineEdit *edit_entero(QWidget *padre, const QString &nombre, int largo = 0);
QLineEdit *edit_decimal(QWidget *padre, const QString &nombre, int largo = 0);
// An edit over the input mask `mascara` (QLineEdit::setInputMask).
QLineEdit *edit_mascara(QWidget *padre, const QString &nombre, const QString &mascara);
// A date typed as dd/MM/yyyy over the mask "__/__/____".
QLineEdit *edit_fecha(QWidget *padre, const QString &nombre);

// A pick-only list (nothing can be typed into it).
QComboBox *lista(QWidget *padre, const QString &nombre);
QCheckBox *casilla(QWidget *padre, const QString &nombre, const QString &texto);
QPushButton *boton(QWidget *padre, const QString &nombre, const QString &texto);
// A "+" button beside a list that opens the window of a new record.
QToolButton *boton_nuevo(QWidget *padre, const QString &nombre, const QString &ayuda);

// An action named `nombre` reading `texto`, added to `donde` (a list with the
// context menu Qt::ActionsContextMenu, or a menu) and owned by `padre` (by
// `donde` when none).
QAction *accion_menu(QWidget *donde, const QString &nombre, const QString &texto, QObject *padre = nullptr);

// Selects the item with exactly that text; none when it is not in the list.
void selecciono_texto(QComboBox *c, const QString &texto);
// The chosen text of a pick-only list ("" when none).
QString texto_elegido(const QComboBox *c);
// Sorts a list's items by text, keeping the chosen one (an empty item stays first).
void ordeno_combo(QComboBox *c);

// A form with one labelled row per entry, in order.
QFormLayout *formulario(const QList<QPair<QString, QWidget *>> &filas);
// A form row: the control stretched, its button at the right.
QHBoxLayout *con_boton(QWidget *w, QWidget *b);

// The names and the default button of a window's "Aceptar" / "Cancelar".
struct NombresBotones {
    QString aceptar = "btnAceptar";
    QString cancelar = "btnCancelar";
    bool por_defecto = false;  // "Aceptar" is the window's default button
};

// Lays the window out as `contenido` (a form, or a widget such as a tab set)
// over its "Aceptar" / "Cancelar" buttons; "Cancelar" closes the window as
// cancelled. The window connects "Aceptar" to its OK routine.
void coloco_formulario(QDialog *ventana, QLayout *contenido, QPushButton *&aceptar, QPushButton *&cancelar,
                       const NombresBotones &nombres = {});
void coloco_formulario(QDialog *ventana, QWidget *contenido, QPushButton *&aceptar, QPushButton *&cancelar,
                       const NombresBotones &nombres = {});
