/*
 * Keeps one global set of print options, reset as a batch starts and then filled per document
 * through a callback.
 */
#include "printing/impresion_opciones.h"

opciones_impresion_t opciones_impresion;

void reinicio_opciones_impresion()
{
    opciones_impresion_t &o = opciones_impresion;
    o.impresora_doc = -1;
    o.mantener = -1;
    o.cantidad_impresiones = 1;
    o.hoja_continuacion = 0;
    o.cancelada = false;
}

bool impresion_cancelada() { return opciones_impresion.cancelada; }

void pido_opciones_impresion(const PedidoOpciones &pedido, const PreguntoOpciones &pregunto)
{
    opciones_impresion_t &o = opciones_impresion;
    if (o.mantener == 1)
        return;
    // Set before asking, so an exception thrown by the callback also leaves the print cancelled.
    o.cancelada = true;
    if (pregunto && pregunto(pedido))
        o.cancelada = false;
}
