/*
 * Passes the question to the application's dialogs as an information message and returns their
 * answer.
 */
#include "printing/ui/pregunto_parte_pdf.h"

#include "core/mensajes.h"

bool pregunto_parte_pdf(const QString &pregunta)
{
    return dialogos().mensaje(TipoMensaje::Informacion, pregunta, true);
}
