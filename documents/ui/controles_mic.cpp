/*
 * Builds the masked edits, icons and lists of the manifest windows and reads their contents back.
 * The functions that fill or select in a combo block its signals, so handlers don't take a
 * programmed change for a user's choice. The city and office fillers end with index -1, which the
 * checks at the end tell apart from an empty item.
 */
#include "documents/ui/controles_mic.h"

#include <array>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include "core/fechas.h"
#include "core/numeros.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "masterdata/aduanas.h"
#include "masterdata/ciudades.h"

QString texto_mascara(const QLineEdit *e)
{
    // displayText() keeps the unfilled positions that text() would drop, so "1_/__/____" becomes
    // "1 /  /    " with its length unchanged.
    QString t = e->displayText();
    if (!e->inputMask().isEmpty())
        t.replace('_', ' ');
    return t;
}

QLineEdit *edit_fecha_opcional(QWidget *padre, const QString &nombre)
{
    return edit_mascara(padre, nombre, "00/00/0000;_");
}

QLineEdit *edit_hora(QWidget *padre, const QString &nombre) { return edit_mascara(padre, nombre, "00:00:00;_"); }

QLineEdit *edit_contenedor(QWidget *padre, const QString &nombre)
{
    return edit_mascara(padre, nombre, ">AAAA-999999-0;_");
}

namespace {
QIcon circulo(const QColor &relleno, bool tachado = false)
{
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(relleno.darker(150));
    g.setBrush(relleno);
    g.drawEllipse(2, 2, 10, 10);
    if (tachado) {
        g.setPen(QPen(Qt::black, 2));
        g.drawLine(3, 3, 11, 11);
    }
    return QIcon(p);
}
}  // namespace

// Each icon is drawn once and shared by every row that shows it (kept for
// the life of the program, as the pixmaps must not outlive the application
// object in a static's destructor).
QIcon icono_item(int indice)
{
    // The indices skip 2: index 3 uses the third drawing, and anything other than 1 or 3 gets the
    // grey circle.
    static const auto *iconos = new std::array<QIcon, 3>{circulo(QColor(230, 230, 230)), circulo(QColor(60, 160, 60)),
                                                         circulo(QColor(200, 60, 60), true)};
    switch (indice) {
    case 1:
        return (*iconos)[1];
    case 3:
        return (*iconos)[2];
    default:
        return (*iconos)[0];
    }
}

QIcon icono_estado(int estado)
{
    // clang-format off
    static const auto *iconos = new std::array<QIcon, 7>{
        circulo(QColor(230, 230, 230)), circulo(QColor(60, 160, 60)),  circulo(QColor(240, 200, 40)),
        circulo(QColor(200, 60, 60)),   circulo(QColor(80, 130, 220)), circulo(QColor(240, 140, 40)),
        circulo(QColor(Qt::white))};
    // clang-format on
    return (*iconos)[estado >= 0 && estado <= 5 ? estado : 6];
}

int indice_icono_item(bool numerado, const QString &operacion)
{
    // The operation counts only once registered: "B" gives 0 before that and 3 afterwards.
    if (!numerado)
        return 0;
    return operacion == "B" ? 3 : 1;
}

void preparo_lista(QTreeWidget *lista, const QStringList &columnas)
{
    lista->setColumnCount(columnas.size());
    lista->setHeaderLabels(columnas);
    lista->setRootIsDecorated(false);
    lista->setAllColumnsShowFocus(true);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets Qt measure one row for the whole list, which holds only while the rows are equally
    // tall.
    lista->setUniformRowHeights(true);
    // Styling the items takes their painting from the style: the selected
    // row must name its colours, or its text is drawn in the highlighted
    // colour over the plain background and disappears.
    lista->setStyleSheet(
        "QTreeView::item { border-right: 1px solid #d8d8d8; border-bottom: 1px solid #d8d8d8; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
    lista->header()->setStretchLastSection(true);
}

QTreeWidgetItem *fila_elegida(const QTreeWidget *lista)
{
    const QList<QTreeWidgetItem *> s = lista->selectedItems();
    // The current item can exist without being selected, so callers may get a row that isn't
    // highlighted.
    return s.isEmpty() ? lista->currentItem() : s.first();
}

QString fijo(double valor, int decimales, int ancho) { return numero_campo(valor, decimales, ancho); }

double leo_numero(const QString &texto, bool *ok) { return leo_numero_tecleado(texto, ok); }

QWidget *envuelvo(QWidget *padre, QLayout *contenido)
{
    auto *w = new QWidget(padre);
    // Without this the nested layout would add its own margins and sit out of line with the other
    // form rows.
    contenido->setContentsMargins(0, 0, 0, 0);
    w->setLayout(contenido);
    return w;
}

void elijo(QComboBox *c, const QString &texto)
{
    const QSignalBlocker b(c);
    // Empty text picks item 0 only if that item is itself empty. A text that isn't listed makes
    // findText give -1, which clears the selection.
    c->setCurrentIndex(texto.isEmpty() ? (c->count() && c->itemText(0).isEmpty() ? 0 : -1)
                                       : c->findText(texto, Qt::MatchExactly));
}

void ciudades_de(QComboBox *c, int pais)
{
    const QSignalBlocker b(c);
    if (Ciudades && pais > 0)
        lleno_combo(c, Ciudades->nombres(pais));
    else
        c->clear();
    // Needed after filling, because adding items to an empty combo makes the first one current.
    c->setCurrentIndex(-1);
}

void pido_ciudad_nueva(QComboBox *lista, int pais, const std::function<void(PedidoMaestro &)> &pido)
{
    PedidoMaestro p;
    p.pais = pais;
    // pido has to finish before it returns: p is a local, and its outcome is read on the next
    // line.
    pido(p);
    if (!p.guardada())
        return;
    // The list is read again before selecting, since the new city isn't among its items yet.
    ciudades_de(lista, pais);
    selecciono_texto(lista, p.nombre);
}

void pido_ciudad_editada(QComboBox *lista, int pais, const std::function<void(PedidoMaestro &)> &pido)
{
    PedidoMaestro p{.nuevo = false, .nombre = lista->currentText(), .pais = pais};
    pido(p);
}

void oficinas_de(std::initializer_list<QComboBox *> listas, int pais)
{
    // The first combo is filled from the catalogue and the later ones copy its texts and data,
    // blank item included.
    QComboBox *primera = nullptr;
    for (QComboBox *c : listas) {
        const QSignalBlocker b(c);
        if (primera) {
            c->clear();
            for (int i = 0; i < primera->count(); ++i)
                c->addItem(primera->itemText(i), primera->itemData(i));
        } else {
            if (aduanas)
                lleno_combo(c, aduanas->nombres(pais));
            else
                c->clear();
            // Sorting comes before the blank is inserted, which keeps the blank at index 0.
            ordeno_combo(c);
            c->insertItem(0, QString());
            primera = c;
        }
        c->setCurrentIndex(-1);
    }
}

// A blank item at index 0 counts as chosen here; sin_texto is the check that catches it.
bool sin_eleccion(const QComboBox *c) { return c->currentIndex() < 0; }
bool sin_texto(const QComboBox *c) { return c->currentText().isEmpty(); }
double fecha_mascara(const QLineEdit *e) { return leo_fecha_pantalla(texto_mascara(e)); }
