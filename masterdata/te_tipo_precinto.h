#pragma once
// Seal types (TR600125, read directly), with text codes.
#include "masterdata/catalogo_directo.h"

class QComboBox;

class te_tipo_precinto_t : public CatalogoDirecto {
public:
    explicit te_tipo_precinto_t(DBConn *db) : CatalogoDirecto(db) {}
    QString doy_codigo(const QString &nombre);
    QString doy_nombre(const QString &codigo);
    // Clears it; the names, by name.
    void cargo_combo(QComboBox *combo);
};

extern te_tipo_precinto_t *te_tipo_precinto;
