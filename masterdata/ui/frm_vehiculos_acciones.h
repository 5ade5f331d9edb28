#pragma once
// What the main window's actions on trucks, semi-trailers, drivers, owners and
// package types do (app/acciones_vehiculos.cpp registers them by name).
class QWidget;

namespace acciones_vehiculos {

void nuevo_camion(QWidget *duenio);
void modificar_camion(QWidget *duenio);
void eliminar_camion(QWidget *duenio);
void nuevo_semi(QWidget *duenio);
void modificar_semi(QWidget *duenio);
void eliminar_semi(QWidget *duenio);
void nuevo_chofer(QWidget *duenio);
void modificar_chofer(QWidget *duenio);
void eliminar_chofer(QWidget *duenio);
void nuevo_propietario(QWidget *duenio);
void modificar_propietario(QWidget *duenio);
void eliminar_propietario(QWidget *duenio);
void tipBulNuevo(QWidget *duenio);
void tipBulModificar(QWidget *duenio);
void tipBulEliminar(QWidget *duenio);
void tiposDeBultos(QWidget *duenio);

}  // namespace acciones_vehiculos
