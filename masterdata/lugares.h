#pragma once
// Places within a country (DUA00132, read directly), by the country's two-letter prefix.
#include "masterdata/catalogo_directo.h"

class lugares_t : public CatalogoDirecto {
public:
    explicit lugares_t(DBConn *db) : CatalogoDirecto(db) {}
    // The names of the country's places, by name; empty names left out.
    QStringList nombres(const QString &pais);
    // The row's prefix, one blank and its place code; empty when none.
    QString doy_iso_por_pais_y_nombre(const QString &pais, const QString &nombre);
};

extern lugares_t *lugares;
