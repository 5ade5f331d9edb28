#pragma once
// A database with the CRT's tables, the manifest tables the CRT reads and the
// global `crt` and `afectaciones_crt` on it; messages recorded.
#include <QStringList>
#include <memory>

#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"

// The manifest tables as far as the CRT reads them: TR600007 (header),
// TR600008 (the manifest's CRTs), TR600009 (allocated CRT lines).
void creo_tablas_manifiesto(DBConn *db);
// Allocates `bultos` packages of a CRT line to manifest `mic` (creating the
// manifest and its CRT row when missing).
void asigno(DBConn *db, int mic, int cod_crt, int linea, double bultos, double peso = 0, double valor = 0);

class CrtEnMotor : public PruebaEnMotor {
protected:
    void SetUp() override;
    void TearDown() override;
    // A CRT with `lineas` lines of 10 packages each, saved; its code.
    int guardo_crt(const QString &numero, int empresa, int lineas, int remitente = 0, int destinatario = 0);

    DialogosGrabados dialogos;
    std::unique_ptr<crt_t> objeto;
    std::unique_ptr<afectaciones_crt_t> afectaciones;
};
