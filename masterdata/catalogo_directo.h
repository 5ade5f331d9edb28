#pragma once
// A read-only catalogue read directly on every call (transport modes, error
// codes, deposits, places, proration kinds, seal types, operative places).
//
// Usage: derive (or hold one) and issue the class's own statements, line by line:
//
//     class tipo_transp_t : public CatalogoDirecto {
//     public:
//         explicit tipo_transp_t(DBConn *db) : CatalogoDirecto(db) {}
//         QString doy_nombre(int c) { return texto({"select nombre from DUA00003 where codigo=" + QString::number(c)});
//         } void cargo_combo_doveziruv(QComboBox *cb)
//         {
//             OpcionesCombo op; op.seleccionar_unico = true;
//             combo(cb, {"select nombre from DUA00003", "where carv=1"}, "nombre", op);
//         }
//     };
//
// Results of a statement without rows: 0, "" or false. Engine errors propagate.
#include <QString>
#include <QStringList>
#include <memory>

#include "core/consultas_sql.h"
#include "core/vlx_query.h"

class CatalogoDirecto {
public:
    explicit CatalogoDirecto(DBConn *db);
    virtual ~CatalogoDirecto();
    CatalogoDirecto(const CatalogoDirecto &) = delete;
    CatalogoDirecto &operator=(const CatalogoDirecto &) = delete;

    TVlxQuery &cons() { return *cons_; }

protected:
    // First column of the first row.
    QString texto(const QStringList &lineas);
    int entero(const QStringList &lineas);
    // A named column of the first row.
    QString texto(const QStringList &lineas, const QString &campo);
    int entero(const QStringList &lineas, const QString &campo);
    // True when the statement gives a row.
    bool hay_fila(const QStringList &lineas);
    void combo(QComboBox *cb, const QStringList &lineas, const QString &campo, const OpcionesCombo &op = {});
    QString literal(const QString &s) const { return cons_->StrQuoted(s); }

    std::unique_ptr<TVlxQuery> cons_;
};
