/*
 * Undo step holding two complete object lists; QUndoStack::push calls redo, so pushing a step is
 * what carries out the change.
 */
#include "printing/ui/cambio_objetos.h"

#include "printing/ui/servicios_disenador.h"

CambioObjetos::CambioObjetos(ServiciosDisenador *d, const QString &texto, std::vector<Campo_t> antes,
                             std::vector<Campo_t> despues)
    : QUndoCommand(texto), d_(d), antes_(std::move(antes)), despues_(std::move(despues))
{}

void CambioObjetos::undo() { d_->aplico(antes_); }

void CambioObjetos::redo() { d_->aplico(despues_); }
