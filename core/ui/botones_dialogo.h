#pragma once
#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// The "Aceptar" / "Cancelar" buttons of a window, with the object names the
// window gives them; "Cancelar" closes the window as cancelled. With
// `por_defecto` "Aceptar" is the window's default button. The caller connects
// "Aceptar" to its own check-and-save routine.
QDialogButtonBox *botones_aceptar_cancelar(QDialog *ventana, QPushButton *&aceptar, const QString &nombre_aceptar,
                                           QPushButton *&cancelar, const QString &nombre_cancelar,
                                           bool por_defecto = false);
