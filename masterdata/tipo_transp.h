#pragma once
// The customs authority's transport modes (DUA00003, read directly). `carv` 1
// marks the land modes the manifest window offers.
#include "masterdata/catalogo_directo.h"

class QComboBox;

class tipo_transp_t : public CatalogoDirecto {
public:
    explicit tipo_transp_t(DBConn *db) : CatalogoDirecto(db) {}
    QString doy_nombre(int codigo);
    int doy_codigo(const QString &nombre);
    // Clears it; the land modes in the engine's order; the only one selected.
    void cargo_combo_doveziruv(QComboBox *combo);
};

extern tipo_transp_t *tipo_transp;
