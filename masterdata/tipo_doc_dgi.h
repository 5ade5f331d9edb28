#pragma once
// Identity-document types of the tax authority (DGI00018 of the customs reference
// database): a fixed list of seven, created and seeded when missing, copied into
// memory on first use (ordered by name).
#include <QList>
#include <QString>

#include "masterdata/catalogo_cache.h"

class TTipo_doc_DGI : public CatalogoCache {
public:
    // A failed creation or seed propagates (a fatal start-up error).
    explicit TTipo_doc_DGI(DBConn *db);
    static QStringList sql_semillas();

    // Every name in the copy's order (by name), codes attached.
    QList<OpcionClave> opciones() const;
    int doy_codigo(const QString &nombre) const { return CatalogoCache::doy_codigo(nombre); }
    QString doy_nombre(int codigo) const { return CatalogoCache::doy_nombre(codigo); }
};

extern TTipo_doc_DGI *tipo_doc_DGI;
