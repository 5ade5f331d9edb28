#include "messaging/resultados_envio.h"

int ResultadosEnvio::busco_item(const QString &numero) const
{
    for (int i = int(filas.size()) - 1; i >= 0; --i)
        if (filas[i].numero == numero)
            return i;
    return -1;
}

void ResultadosEnvio::seteo_resultado(int fila, const QString &texto, int tipo, const QString &detalle, int codigo)
{
    if (fila < 0 || fila >= filas.size())
        return;
    FilaEnvio &f = filas[fila];
    bool repinto = false;
    if (f.imagen == IMG_ACEPTADO && tipo == IMG_ERROR) {
        f.imagen = IMG_AVISO;
        f.aceptada = false;
    } else if (f.imagen == IMG_ACEPTADO && tipo == IMG_AVISO) {
        // Never a green row for a result that left something to see.
        f.imagen = IMG_AVISO;
        f.respuesta += " - " + texto;
        repinto = true;
    } else if (f.imagen == IMG_ERROR && tipo == IMG_ACEPTADO) {
        f.imagen = IMG_AVISO;
        f.respuesta = texto;
        repinto = true;
    } else if (f.imagen == IMG_PENDIENTE) {
        f.respuesta = texto;
        f.imagen = tipo;
        f.aceptada = tipo == IMG_ACEPTADO;
        repinto = true;
    }
    // A result without text (an answer item about a part that had nothing
    // pending) leaves the row's text to the next result that has one.
    if (f.respuesta.isEmpty() && !texto.isEmpty()) {
        f.respuesta = texto;
        repinto = true;
    }
    if (repinto && al_cambiar)
        al_cambiar(fila);
    agrego_detalle(codigo, tipo, texto.isEmpty() ? detalle : texto + " " + detalle);
}

void ResultadosEnvio::marco_falla(int fila, const QString &texto, const QString &detalle, int codigo)
{
    if (fila < 0 || fila >= filas.size())
        return;
    filas[fila].respuesta = texto;
    filas[fila].imagen = IMG_ERROR;
    filas[fila].aceptada = false;
    if (al_cambiar)
        al_cambiar(fila);
    agrego_detalle(codigo, IMG_ERROR, detalle.isEmpty() ? texto : texto + " " + detalle);
}
