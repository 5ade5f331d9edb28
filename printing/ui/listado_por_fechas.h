#pragma once
// What the CRT and manifest listings share: the filter panel over the list
// with "Planilla" at the bottom right, and the filter's start values.
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// The filter panel, the list and "Planilla" laid out in `ventana`, at its size.
void armo_listado_por_fechas(QDialog *ventana, QWidget *panelFiltro, QTreeWidget *lista, QPushButton *btnPlanilla);
// The last 30 days up to today and the companies, sorted.
void inicio_filtro_fechas(QLineEdit *desde, QLineEdit *hasta, QComboBox *empresas);
