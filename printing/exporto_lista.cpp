/*
 * Both entry points write the header through cabecera and leave the items to FilasDeLista, which
 * is given the row just below it; they differ in what stands above the header.
 */
#include "printing/exporto_lista.h"

#include <QTreeWidget>

#include "printing/celdas.h"

namespace {

// clang-format off
constexpr quint32 kNavy = 0x800000;    // Windows form (blue byte high)
// clang-format on
constexpr quint32 kSilver = 0xC0C0C0;

void cabecera(TCeldas &g, const QTreeWidget *lista, int fila)
{
    for (int c = 0; c < lista->columnCount(); ++c) {
        TCelda &x = g.Add();
        x.Columna = c;
        x.Linea = fila;
        x.Contenido = lista->headerItem()->text(c);
        x.TextoNegrita = true;
        x.TextoColor = kNavy;
        x.Color = kSilver;
    }
}

}  // namespace

void cargo_lista_con_titulo(TCeldas &g, const QTreeWidget *lista, const QStringList &parametros, const QString &titulo)
{
    TCelda &t = g.CeldaXColumnaFila(0, 0);
    t.Contenido = titulo;
    t.TextoNegrita = true;
    g.CeldaXColumnaFila(0, 1).TextoNegrita = true;
    // Parameters start at row 2, under the title and row 1. With two of them, rows 2 and 3 are
    // filled, row 4 stays empty, the header is at row 5 and the items begin at row 6.
    int f = 2;
    for (const QString &p : parametros) {
        TCelda &x = g.Add();
        x.Linea = f++;
        x.Contenido = p;
        x.TextoNegrita = true;
    }
    ++f;
    cabecera(g, lista, f);
    g.FilasDeLista(lista, f + 1);
}

void cargo_lista(TCeldas &g, const QTreeWidget *lista)
{
    cabecera(g, lista, 0);
    g.FilasDeLista(lista, 1);
}
