#pragma once
// A panel's request for a master record it lists (a truck, a semi-trailer, a
// driver, a city, a company): a new one, or the one its list shows to be
// edited. The panel sends it with a signal; its window, which opens the
// master data's windows, answers in the request, and the panel then updates
// its own list.
#include <QString>

struct PedidoMaestro {
    enum class Respuesta { SinAbrir, Cancelada, Guardada };

    bool nuevo = true;
    // Asked: the name or plate the list shows (an edit). Answered: the
    // stored record's, once saved.
    QString nombre;
    // A city's country.
    int pais = 0;
    Respuesta respuesta = Respuesta::SinAbrir;

    bool abierta() const { return respuesta != Respuesta::SinAbrir; }
    bool guardada() const { return respuesta == Respuesta::Guardada; }
};
