#include "printing/exporto_lista.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QTreeWidget>

#include "printing/celdas.h"

namespace {

// clang-format off
constexpr quint32 kNavy = 0x800000;    // Windows form (blue byte high)
// clang-format on
constexpr quint32 kSilver = 0xC0C0C0;

struct Reloj {
    Reloj() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QGuiApplication::restoreOverrideCursor(); }
};

// dd/MM/yyyy rewritten month first; empty when the text is no such date.
QString fecha_mes_primero(const QString &texto)
{
    if (texto.size() < 8 || texto.size() > 10 || !texto.contains(u'/'))
        return {};
    const QDate d = QDate::fromString(texto, "dd/MM/yyyy");
    return d.isValid() ? d.toString("MM/dd/yyyy") : QString();
}

bool numero_grande(const QString &texto)
{
    bool ok = false;
    const qlonglong v = texto.toLongLong(&ok);
    return ok && v > 2147483647LL;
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

// One item's cells; `texto_ceros`: texts that begin with "0" stay text.
void fila(TCeldas &g, const QTreeWidgetItem *it, int columnas, int linea, bool titulo)
{
    for (int c = 0; c < columnas; ++c) {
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
        if (titulo) {
            if (numero_grande(t) || t.startsWith(u'0'))
                x.formato = "@";
        } else if (numero_grande(t)) {
            x.formato = "0";
        }
    }
}

}  // namespace

void cargo_lista_con_titulo(TCeldas &g, const QTreeWidget *lista, const QStringList &parametros,
                            const QString &titulo)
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
    for (int k = 0, n = lista->topLevelItemCount(); k < n; ++k) {
        if (k % 1000 == 0)
            QCoreApplication::processEvents();
        fila(g, lista->topLevelItem(k), lista->columnCount(), f + 1 + k, true);
    }
}

void cargo_lista(TCeldas &g, const QTreeWidget *lista)
{
    cabecera(g, lista, 0);
    for (int k = 0, n = lista->topLevelItemCount(); k < n; ++k) {
        if (k % 1000 == 0)
            QCoreApplication::processEvents();
        fila(g, lista->topLevelItem(k), lista->columnCount(), k + 1, false);
    }
}

void exporto_lista_con_titulo(const QTreeWidget *lista, const QStringList &parametros, const QString &titulo,
                              int tipo)
{
    TCeldas g;
    {
        Reloj r;
        if (tipo >= 0)
            g.Tipo = tipo;
        cargo_lista_con_titulo(g, lista, parametros, titulo);
    }
    g.MuestroPlanilla();
}

void exporto_lista(const QTreeWidget *lista)
{
    TCeldas g;
    {
        Reloj r;
        cargo_lista(g, lista);
    }
    g.MuestroPlanilla();
}
