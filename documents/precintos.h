#pragma once
// The seals of a manifest (TR600013), stored with `orden` from 1.
#include <QString>

#include "documents/mic_coleccion.h"

class TVlxQuery;

class precinto_t {
public:
    QString precinto;
    // What customs still has to be told of the seal on a registered
    // manifest: "A" added, "B" removed; empty once answered.
    QString operacion;
};

class precintos_t : public ColeccionMic<precinto_t> {
public:
    bool Precinto_Existe(const QString &num) const;
    // Some seal with an operation customs has not answered yet.
    bool tiene_pendientes() const;
    // The manifest's acceptance answers the seals sent in its element: the
    // removed ones leave the list, the others are registered.
    void aceptados();
    // Empties the list and reads the manifest's seals in order.
    void cargo(int mic, TVlxQuery &cons);
    // Replaces the manifest's stored seals by these.
    // `nuevo`: the manifest was created in this unit (it has no rows yet).
    void salvo(int mic, TVlxQuery &cons, bool nuevo = false) const;
    // The rows that save writes, without the manifest's key and position.
    QList<RegistroMaestro> filas() const;
};
