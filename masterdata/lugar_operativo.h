#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "core/vlx_query.h"

// The operative places of each customs office (TR600099, reference database).
class lugar_operativo_t {
public:
    explicit lugar_operativo_t(DBConn *dna);
    ~lugar_operativo_t();

    // Names of the office's places, by name; empty names left out.
    QStringList nombres(int aduana);
    int doy_codigo(int aduana, const QString &nombre);
    QString doy_nombre(int codigo);
    QString doy_codigo_dna(int codigo);

private:
    // The column that holds the office's code.
    QString columna_aduana();

    std::unique_ptr<TVlxQuery> cons;
    QString columna_;
};

extern lugar_operativo_t *lugar_operativo;
