#include "printing/exporto_lista.h"

#include <QCoreApplication>
#include <QDate>
#include <QTreeWidget>
#include <vector>

#include "printing/celdas.h"

namespace {

// clang-format off
constexpr quint32 kNavy = 0x800000;    // Windows form (blue byte high)
// clang-format on
constexpr quint32 kSilver = 0xC0C0C0;

// dd/MM/yyyy rewritten month first; empty when the text is no such date.
QString fecha_mes_primero(const QString &texto)
{
    if (texto.size() < 8 || texto.size() > 10 || !texto.contains(u'/'))
        return {};
    const QDate d = QDate::fromString(texto, "dd/MM/yyyy");
    return d.isValid() ? d.toString("MM/dd/yyyy") : QString();
}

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

// One item's cells: a date as a date; in a column of numbers the text as it
// is (a number when it reads as one); elsewhere text ("@"), so codes such as
// "00123" and plates keep every character.
void fila(TCeldas &g, const QTreeWidgetItem *it, const std::vector<bool> &numeros, int linea, bool titulo)
{
    for (int c = 0; c < int(numeros.size()); ++c) {
        QString t = it->text(c);
        if (titulo && c > 0 && t.isEmpty())
            t = " ";
        TCelda &x = g.Add();
        x.Columna = c;
        x.Linea = linea;
        const QString fecha = fecha_mes_primero(t);
        if (!fecha.isEmpty()) {
            x.Contenido = fecha;
            continue;
        }
        x.Contenido = t;
        if (!numeros[size_t(c)])
            x.formato = QStringLiteral("@");
    }
}

std::vector<bool> columnas_de_numeros(const QTreeWidget *lista)
{
    std::vector<bool> r(size_t(lista->columnCount()));
    for (int c = 0; c < lista->columnCount(); ++c)
        r[size_t(c)] = columna_de_numeros(lista, c);
    return r;
}

}  // namespace

void cargo_lista_con_titulo(TCeldas &g, const QTreeWidget *lista, const QStringList &parametros, const QString &titulo)
{
    TCelda &t = g.CeldaXColumnaFila(0, 0);
    t.Contenido = titulo;
    t.TextoNegrita = true;
    g.CeldaXColumnaFila(0, 1).TextoNegrita = true;
    int f = 2;
    for (const QString &p : parametros) {
        TCelda &x = g.Add();
        x.Linea = f++;
        x.Contenido = p;
        x.TextoNegrita = true;
    }
    ++f;
    cabecera(g, lista, f);
    const std::vector<bool> numeros = columnas_de_numeros(lista);
    for (int k = 0, n = lista->topLevelItemCount(); k < n; ++k) {
        if (k % 1000 == 0)
            QCoreApplication::processEvents();
        fila(g, lista->topLevelItem(k), numeros, f + 1 + k, true);
    }
}

void cargo_lista(TCeldas &g, const QTreeWidget *lista)
{
    cabecera(g, lista, 0);
    const std::vector<bool> numeros = columnas_de_numeros(lista);
    for (int k = 0, n = lista->topLevelItemCount(); k < n; ++k) {
        if (k % 1000 == 0)
            QCoreApplication::processEvents();
        fila(g, lista->topLevelItem(k), numeros, k + 1, false);
    }
}
