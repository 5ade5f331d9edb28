#pragma once
// A small dialog's body: its form above "Aceptar" and "Cancelar", which accept
// and reject it.
class QDialog;
class QFormLayout;

void formulario_aceptar(QDialog *ventana, QFormLayout *formulario);
