#pragma once
// What a document window asks of each of its panels: show the document and
// read what was typed back into it. The window fills itself by showing the
// document on each panel in turn and copies back by reading each in turn;
// each panel also gives its checks of "Aceptar" in their order, which the
// window puts one after the other.
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/ui/chequeos.h"

class QObject;

template <class Documento>
class PanelDocumento {
public:
    virtual ~PanelDocumento() = default;
    virtual void muestro(const Documento &d) = 0;
    virtual void leo(Documento &d) const = 0;
};

// Runs `aviso` on every change of these controls' values: a text edit's or
// plain text's text, a list's chosen item, a box's tick (the program's own
// filling included: the window ignores what arrives while it fills itself).
// A panel tells its window through its one signal `cambio` this way.
void sigo_valores(QObject *receptor, std::initializer_list<QObject *> controles, const std::function<void()> &aviso);

// `mas` after `c`.
inline void agrego_chequeos(std::vector<Chequeo> &c, std::vector<Chequeo> mas)
{
    c.insert(c.end(), std::make_move_iterator(mas.begin()), std::make_move_iterator(mas.end()));
}

// The checks of a panel on a page: each one that fails brings the page
// forward first (a check with its own `antes` keeps it and runs it after).
inline std::vector<Chequeo> en_pagina(std::vector<Chequeo> c, const std::function<void()> &a_la_pagina)
{
    for (Chequeo &ch : c)
        ch.antes = ch.antes ? std::function<void()>([a_la_pagina, propio = ch.antes] {
            a_la_pagina();
            propio();
        })
                            : a_la_pagina;
    return c;
}
