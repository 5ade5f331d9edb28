#pragma once
// The containers of a manifest (TR600015), stored with `orden` from 1.
#include <QString>

#include "documents/mic_coleccion.h"

class TVlxQuery;

class Contenedor_t {
public:
    QString numero;
    QString calificador;
    QString tamano;
    QString operacion;
    double Peso_Bruto = 0;
    bool lleno = false;
    QString precinto[9];  // precinto1 .. precinto9
};

class contenedores_t : public ColeccionMic<Contenedor_t> {
public:
    // The last container with that number; null when none.
    Contenedor_t *Get_Contenedor(const QString &num) const;
    bool Contenedor_Existe(const QString &num) const { return Get_Contenedor(num) != nullptr; }
    void cargo(int mic, TVlxQuery &cons);
    // `nuevo`: the manifest was created in this unit (it has no rows yet).
    void salvo(int mic, TVlxQuery &cons, bool nuevo = false) const;
    // The rows that save writes, without the manifest's key and position.
    QList<RegistroMaestro> filas() const;
};
