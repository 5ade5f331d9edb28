#pragma once
// One step of the designer's undo history: the template's objects before and
// after one change; undoing and redoing hand the designer the one or the other.
#include <QUndoCommand>
#include <vector>

#include "printing/campos_plantilla.h"

class DisenadorPlantilla;

class CambioObjetos : public QUndoCommand {
public:
    CambioObjetos(DisenadorPlantilla *d, const QString &texto, std::vector<Campo_t> antes,
                  std::vector<Campo_t> despues);
    void undo() override;
    void redo() override;

private:
    DisenadorPlantilla *d_;
    std::vector<Campo_t> antes_, despues_;
};
