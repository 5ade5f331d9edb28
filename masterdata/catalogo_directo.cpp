/*
 * Runs caller-written SQL through one query object, cons_, that the instance owns and reuses. The
 * protected helpers turn the first row, a named column or a whole combo into plain values, so
 * derived catalogues only supply statements.
 */
#include "masterdata/catalogo_directo.h"

CatalogoDirecto::CatalogoDirecto(DBConn *db) : cons_(std::make_unique<TVlxQuery>(db, true)) {}

CatalogoDirecto::~CatalogoDirecto() = default;

QString CatalogoDirecto::texto(const QStringList &lineas) { return primer_valor(*cons_, lineas).AsString(); }

int CatalogoDirecto::entero(const QStringList &lineas) { return primer_valor(*cons_, lineas).AsInteger(); }

static TVlxField campo_primera_fila(TVlxQuery &q, const QStringList &lineas, const QString &campo)
{
    q.Open(lineas);
    // f is held by value so it outlives the Close below; with no rows a default TVlxField stands
    // in and FieldByName is not called.
    const TVlxField f = q.Eof() ? TVlxField() : q.FieldByName(campo);
    q.Close();
    return f;
}

QString CatalogoDirecto::texto(const QStringList &lineas, const QString &campo)
{
    return campo_primera_fila(*cons_, lineas, campo).AsString();
}

int CatalogoDirecto::entero(const QStringList &lineas, const QString &campo)
{
    return campo_primera_fila(*cons_, lineas, campo).AsInteger();
}

bool CatalogoDirecto::hay_fila(const QStringList &lineas) { return existe_fila(*cons_, lineas); }

void CatalogoDirecto::combo(QComboBox *cb, const QStringList &lineas, const QString &campo, const OpcionesCombo &op)
{
    cargo_combo_sql(cb, *cons_, lineas, campo, op);
}
