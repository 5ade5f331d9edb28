#include "masterdata/catalogo_directo.h"

CatalogoDirecto::CatalogoDirecto(DBConn *db) : cons_(std::make_unique<TVlxQuery>(db, true)) {}

CatalogoDirecto::~CatalogoDirecto() = default;

QString CatalogoDirecto::texto(const QStringList &lineas) { return primer_valor(*cons_, lineas).AsString(); }

int CatalogoDirecto::entero(const QStringList &lineas) { return primer_valor(*cons_, lineas).AsInteger(); }

static TVlxField campo_primera_fila(TVlxQuery &q, const QStringList &lineas, const QString &campo)
{
    q.Close();
    q.SQL().Clear();
    for (const QString &s : lineas)
        q.SQL().Add(s);
    q.Open();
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

bool CatalogoDirecto::hay_fila(const QStringList &lineas)
{
    cons_->Close();
    cons_->SQL().Clear();
    for (const QString &s : lineas)
        cons_->SQL().Add(s);
    cons_->Open();
    const bool hay = !cons_->Eof();
    cons_->Close();
    return hay;
}

void CatalogoDirecto::combo(QComboBox *cb, const QStringList &lineas, const QString &campo, const OpcionesCombo &op)
{
    cargo_combo_sql(cb, *cons_, lineas, campo, op);
}
