#pragma once
// One step of the designer's undo history: the template's objects before and
// after one change; undoing and redoing hand the designer the one or the other.
#include <QUndoCommand>
#include <vector>

#include "printing/campos_plantilla.h"

class ServiciosDisenador;

class CambioObjetos : public QUndoCommand {
public:
    CambioObjetos(ServiciosDisenador *d, const QString &texto, std::vector<Campo_t> antes,
                  std::vector<Campo_t> despues);
    void undo() override;
    void redo() override;

private:
    ServiciosDisenador *d_;
    std::vector<Campo_t> antes_, despues_;
};
