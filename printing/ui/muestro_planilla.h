#pragma once
// A grid or a list handed to the user's spreadsheet program: the workbook
// written, the user told where it went ("Se guardo la planilla en:"), then
// opened; a workbook that cannot be written or opened is said in a message.
#include <QStringList>

class QTreeWidget;
class TCeldas;

// False (after its message) when the workbook could not be written or
// opened, or no program was chosen.
bool muestro_planilla(TCeldas &g);

// A list view as a workbook (cargo_lista_con_titulo, cargo_lista), shown with
// the chosen program (tipo 0 or 1 forces it, -1 keeps the user's choice).
void exporto_lista_con_titulo(const QTreeWidget *lista, const QStringList &parametros, const QString &titulo, int tipo);
void exporto_lista(const QTreeWidget *lista);
