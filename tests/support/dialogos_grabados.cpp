/*
 * Records what the program asks the user and answers from lists that the test fills in, taking
 * each answer from the front.
 */
#include "support/dialogos_grabados.h"

bool DialogosGrabados::mensaje(TipoMensaje tipo, const QString &texto, bool preguntar)
{
    mensajes.append({tipo, texto, preguntar});
    // Plain notices return here without using up an answer, so only questions advance the script.
    if (!preguntar)
        return true;
    return respuestas.isEmpty() ? respuesta_defecto : respuestas.takeFirst();
}

RespuestaCambios DialogosGrabados::pregunto_cambios(const QString &texto)
{
    mensajes.append({TipoMensaje::Confirmacion, texto, true});
    return respuestas_cambios.isEmpty() ? RespuestaCambios::Descartar : respuestas_cambios.takeFirst();
}

bool DialogosGrabados::pido_texto(const QString &, const QString &pregunta, QString &valor)
{
    preguntas_texto << pregunta;
    // With no text left valor stays untouched, though the prompt has already been recorded.
    if (textos_a_ingresar.isEmpty())
        return false;
    valor = textos_a_ingresar.takeFirst();
    return true;
}

QStringList DialogosGrabados::textos() const
{
    QStringList l;
    for (const Mensaje &m : mensajes)
        l << m.texto;
    return l;
}
