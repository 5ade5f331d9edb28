#pragma once
// The CRT windows on a test database that serves as both the reference and
// the operational database: the reference data of data/dna loaded, the
// master-data and document objects the windows use created on it, messages
// recorded; every global comes back as it was when the fixture ends.
#include <QString>
#include <functional>
#include <vector>

#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

class EntornoCrt : public PruebaEnMotor {
protected:
    void SetUp() override;
    void TearDown() override;

    // An own company; its code. `numeraciones`: (country, last CRT number, format).
    struct Numeracion {
        int pais;
        int ultimo;
        QString formato;
    };
    int empresa_propia(const QString &nombre, const std::vector<Numeracion> &numeraciones = {});
    int cliente(const QString &nombre, int pais);
    int ciudad(const QString &nombre, int pais);
    // A CRT saved with one line of `bultos` packages; its code.
    int crt_guardado(const QString &numero, int empresa, int remitente = 0, const QString &creado = "20240110",
                     double bultos = 10);
    // Manifest `mic` carries line `linea` of the CRT.
    void en_manifiesto(int mic, int cod_crt, int linea = 1);

    DialogosGrabados dialogos;

private:
    std::vector<std::function<void()>> restauro_;
};
