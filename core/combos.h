#pragma once
#include <QString>

class QComboBox;

// Combo boxes whose items carry an integer code (the item's user data).

// Adds the text with its code; an empty text adds nothing.
void agrego_item_combo(QComboBox *combo, const QString &texto, int codigo);
// The code of the selected item; 0 when nothing is selected.
int doy_codigo_combo(const QComboBox *combo);
// Selects the first item with that code; the selection stays when none has it.
void selecciono_codigo_combo(int codigo, QComboBox *combo);
// Clears the combo and adds "INGRESO" (0), "EGRESO" (1), "INTERNACIONAL" (2).
void cargo_combo_ingreso_egreso(QComboBox *combo);
// "INGRESO", "EGRESO", "INTERNACIONAL" for 0, 1, 2; empty otherwise.
QString doy_nombre_ingreso_egreso(int codigo);

// Deletes every file directly inside the folder; sub-folders stay.
void borro_archivos(const QString &carpeta);
