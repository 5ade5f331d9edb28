/*
 * Lists a manifest's stored errors, asking the global `mic` for them at each call of muestro;
 * inside the class, plain `mic` is the label.
 */
#include "documents/ui/panta_err.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/mic.h"
#include "documents/ui/controles_mic.h"

Tpanta_err::Tpanta_err(QWidget *parent) : QDialog(parent)
{
    setObjectName("panta_err");
    setWindowTitle("Errores y Mensajes de MIC/DTA");
    mic = creo_control<QLabel>(this, "mic");
    lista = creo_control<QTreeWidget>(this, "lista");
    preparo_lista(lista, {"Tipo", "Error o Mensaje", "Detalle"});
    lista->setSortingEnabled(true);
    lista->sortByColumn(0, Qt::AscendingOrder);
    lista->setColumnWidth(1, 260);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel("MIC/DTA:", this));
    h->addWidget(mic, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(h);
    v->addWidget(lista);
    resize(640, 360);
}

void Tpanta_err::muestro(int codigo, const QString &numero)
{
    mic->setText(numero);
    // Sorting stays off until the icons are set: row i must still be errores[i], and a sorted
    // insert would give icons to the wrong rows.
    lista->setSortingEnabled(false);
    const QList<mic_t::ErrorListado> errores = ::mic->errores_listado(codigo);
    QList<QStringList> filas;
    for (const mic_t::ErrorListado &e : errores)
        filas << e.fila;
    lleno_lista(lista, filas);
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lista->topLevelItem(i);
        // An error with `tranca` set stores 0 and gets icon 3; the others store 1 and get icon 1.
        it->setData(0, Qt::UserRole, errores[i].tranca ? 0 : 1);  // image index
        it->setIcon(0, icono_item(it->data(0, Qt::UserRole).toInt() == 0 ? 3 : 1));
    }
    lista->setSortingEnabled(true);
}
