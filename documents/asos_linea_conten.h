#pragma once
// How many packages of one allocated CRT line travel in which container
// (TR600019). A row's key is the line and the container; it has no `orden`.
#include <QString>

#include "documents/mic_coleccion.h"

class RegistroMaestro;
class TVlxQuery;

class aso_linea_conten_t {
public:
    QString contenedor;
    double bultos = 0;
    QString operacion;
    bool numerado = false;
};

class asos_Linea_conten_t : public ColeccionMic<aso_linea_conten_t> {
public:
    // The last association with that container; null when none.
    aso_linea_conten_t *get_contenedor(const QString &contenedor) const;
    // A new association ("A", not registered) unless the container is already
    // associated, whose packages then stay as they are.
    void agregar_aso(const QString &contenedor, double bultos);
    // Appends the association of the current TR600019 row.
    void agrego_fila(const TVlxQuery &q);
    // The stored rows of these associations for one CRT line.
    void filas(int cod_crt, int linea, QList<RegistroMaestro> &destino) const;
};
