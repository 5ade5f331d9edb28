#pragma once
#include <QStringList>
#include <memory>

#include "printing/plantilla_impresion.h"
#include "support/tablas_prueba.h"

// The text of a source file of the project.
QString leo_fuente(const QString &ruta);
// Rows of a query, columns joined with "|".
QStringList filas(DBConn *db, const QString &sql);

// An operational database as start-up leaves it (template tables created by
// the template object, then the upgrade steps that add their later columns and
// the picture tables) and a reference database with the shipped print tables.
class BasesImpresion : public PruebaEnMotor {
protected:
    void SetUp() override;
    std::unique_ptr<BasePrueba> base_dna;
    DBConn *dna = nullptr;
    std::unique_ptr<PlantillaImpresion_t> plantilla;
};
