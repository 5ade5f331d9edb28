#pragma once
// The customs authority's error codes (DUA00047): text and blocking flag. Codes
// that arrive in an answer and are not listed yet are added with the text received.
#include "masterdata/catalogo_directo.h"

class errores_dna_t : public CatalogoDirecto {
public:
    explicit errores_dna_t(DBConn *db) : CatalogoDirecto(db) {}
    // "Codigo de error no determinado" when the code is not listed.
    QString doy_nombre(int codigo);
    // "S" when the error blocks; "N" when the code is not listed.
    QString doy_tranca(int codigo);
    bool existe_error(int codigo);
    // Adds the code; any error (already there, read-only database) is ignored.
    void alta_de_error(int codigo, const QString &texto);
};

extern errores_dna_t *errores_dna;
