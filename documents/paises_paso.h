#pragma once
// The countries a manifest's trip passes through (TR600016), `orden` from 0.
#include <QString>

#include "documents/mic_coleccion.h"

class TVlxQuery;

class pais_paso_t {
public:
    int pais = 0;
    int ciudad_entrada = 0;
    int zezezi_entrada = 0;
    int lugar_entrada = 0;
    int ciudad_salida = 0;
    int zezezi_salida = 0;
    int lugar_salida = 0;
    QString operacion;
    bool numerado = false;
};

class paises_paso_t : public ColeccionMic<pais_paso_t> {
public:
    void cargo(int mic, TVlxQuery &cons);
    // `nuevo`: the manifest was created in this unit (it has no rows yet).
    void salvo(int mic, TVlxQuery &cons, bool nuevo = false) const;
    // The rows that save writes, without the manifest's key and position.
    QList<RegistroMaestro> filas() const;
};
