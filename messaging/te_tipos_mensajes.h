#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/vlx_query.h"

class QComboBox;

// The messaging types of this program (table TR600115 of the customs
// reference database), each valid from `desde` to `hasta` (yyyyMMdd, both
// days included). The table is reference data: it is only read here.
class te_tipos_mensajes_t {
public:
    explicit te_tipos_mensajes_t(DBConn *db);

    // Names of the types valid today, in code order; nothing selected.
    void cargo_combo(QComboBox *combo);
    // Name of a code ("" when none) and code of a name (0 when none),
    // whatever their validity.
    QString doy_nombre(int codigo);
    int doy_codigo(const QString &nombre);
    bool esta_habilitado(int codigo);
    // Code of the first type valid today; -1 when none.
    int tipo_de_envio_vigente();
    // Application text of a type ("" when none); each code is read once.
    QString doy_xapp(int codigo);

    // The program the rows are read for: the program file's name, upper case.
    QString programa;

private:
    QStringList vigentes_hoy() const;
    QString de_programa() const;

    std::unique_ptr<TVlxQuery> cons;
    QHash<int, QString> xapp;  // the answers read so far, by code
};

extern te_tipos_mensajes_t *te_tipos_mensajes;
