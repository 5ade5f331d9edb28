/*
 * Lays out a date-filtered listing window and gives its filter the starting dates and companies.
 */
#include "printing/ui/listado_por_fechas.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "masterdata/empresas.h"

void armo_listado_por_fechas(QDialog *ventana, QWidget *panelFiltro, QTreeWidget *lista, QPushButton *btnPlanilla)
{
    auto *v = new QVBoxLayout(ventana);
    v->addWidget(panelFiltro);
    // The stretch factor gives the list the spare height.
    v->addWidget(lista, 1);
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnPlanilla);
    v->addLayout(abajo);
    ventana->resize(1000, 560);
}

void inicio_filtro_fechas(QLineEdit *desde, QLineEdit *hasta, QComboBox *empresas)
{
    const QDate hoy = QDate::currentDate();
    // On 31/03/2024 this gives 01/03/2024. The month is written as MM, since mm would mean
    // minutes.
    desde->setText(hoy.addDays(-30).toString("dd/MM/yyyy"));
    hasta->setText(hoy.toString("dd/MM/yyyy"));
    // With no company table loaded nothing is added, and the sort still runs.
    if (empresa)
        lleno_combo(empresas, empresa->opciones());
    ordeno_combo(empresas);
}
