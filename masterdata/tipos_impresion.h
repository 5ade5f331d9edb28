#pragma once
// The print-type calendar of the customs reference database (IMPTE010): per
// document type, operation type and customs office, the print type that applies
// on a date (both limits included). Created with four default rows when missing.
#include <QStringList>
#include <memory>

#include "core/vlx_query.h"

class TiposImpresion_t {
public:
    // A failed creation or seed propagates (a fatal start-up error).
    explicit TiposImpresion_t(DBConn *db);
    static QStringList sql_semillas();

    // `fecha`: days since 1899-12-30. The first matching row's print type; 0 when none.
    int doy_tipo(int tipoDocumento, int tipoOperacion, double fecha, int aduana);

private:
    std::unique_ptr<TVlxQuery> cons;
};

extern TiposImpresion_t *TiposImpresion;
