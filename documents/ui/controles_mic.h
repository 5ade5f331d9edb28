#pragma once
// Small helpers the manifest windows share: masked edits translated by
// meaning, the row icons of the item lists and number texts.
#include <QIcon>
#include <QString>
#include <functional>
#include <initializer_list>

#include "documents/ui/pedido_maestro.h"

class QComboBox;
class QLayout;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// A masked edit's text with every unfilled position as a blank (what the
// empty-mask comparisons expect), e.g. "  /  /    " for an empty date.
QString texto_mascara(const QLineEdit *e);
// Optional-digit date dd/MM/yyyy and time hh:mm:ss (blanks allowed while typing).
QLineEdit *edit_fecha_opcional(QWidget *padre, const QString &nombre);
QLineEdit *edit_hora(QWidget *padre, const QString &nombre);
// A container number: four letters (upper case), "-", six digits, "-", one optional check digit.
QLineEdit *edit_contenedor(QWidget *padre, const QString &nombre);

// Icons of the item lists: 0 not registered, 1 registered, 3 registered and
// marked for removal; the finder shows the manifest's state (0..5).
QIcon icono_item(int indice);
QIcon icono_estado(int estado);
int indice_icono_item(bool numerado, const QString &operacion);

// A report list with these column captions, grid lines and whole-row selection.
void preparo_lista(QTreeWidget *lista, const QStringList &columnas);
// The selected row (the current one when none is marked); null when none.
QTreeWidgetItem *fila_elegida(const QTreeWidget *lista);

// A number in a window's list, as its fields show it: the decimal comma, no
// thousands mark, `decimales` decimals, right-aligned in `ancho` characters.
QString fijo(double valor, int decimales, int ancho = 0);
// A number typed with a point as decimal separator; 0 when not a number.
double leo_numero(const QString &texto, bool *ok = nullptr);

// The manifest window's lists. `elijo`: selects the text without running the
// list's change handlers (an empty text the empty first item, when there is
// one). `ciudades_de`: the cities of a country (none for no country).
// `oficinas_de`: the customs offices of a country, sorted, after an empty
// item, read once for every list given. The two fillers leave nothing
// selected and run no change handler.
void elijo(QComboBox *c, const QString &texto);
void ciudades_de(QComboBox *c, int pais);
void oficinas_de(std::initializer_list<QComboBox *> listas, int pais);
// A city of `pais` asked for with `pido` (a panel's signal): a new one, which
// once stored is listed in `lista` with its country's cities and chosen; or
// the one `lista` shows, to be edited.
void pido_ciudad_nueva(QComboBox *lista, int pais, const std::function<void(PedidoMaestro &)> &pido);
void pido_ciudad_editada(QComboBox *lista, int pais, const std::function<void(PedidoMaestro &)> &pido);

// The country whose customs offices a manifest enters or leaves by.
constexpr int kPaisPropio = 858;
// What the checks of "Aceptar" ask of a list: nothing chosen, or an empty text.
bool sin_eleccion(const QComboBox *c);
bool sin_texto(const QComboBox *c);
// A masked date edit read as a date; 0 when it is none.
double fecha_mascara(const QLineEdit *e);

// A widget holding a layout (a form row of several controls).
QWidget *envuelvo(QWidget *padre, QLayout *contenido);
