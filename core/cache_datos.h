#pragma once
// In-memory copies of small look-up tables.
//
// Usage: a reference object keeps one copy, made by the global builder when the
// object is created and read the first time it is asked, and answers its
// frequent look-ups from it:
//
//     cons = std::make_unique<TVlxQuery>(db);
//     Data = cache_datos->CreateDataSet("D0000010", cons.get(), "", false, 0, "", "codigo");
//     Data->Cambio_Nombre_Campo("Moneda", "Nombre");     // the name column answers to "nombre"
//     int c = cache_datos->doy_codigo("EURO", *Data);     // 902
//     cache_datos->cargo_combo_nombre(combo, *Data);      // names, codes attached, sorted
//
// A session that never asks never reads the table. Once read, the copy is never
// reloaded during a run (change stamping is off). A table that cannot be read
// gives an empty copy with `activa()` false: look-ups give 0 or "" and the combo
// fillers do nothing. Read inside an open unit of work on PostgreSQL, the
// select runs under a savepoint, so a missing table does not spoil the unit.
// Columns are found through their aliases (upper case, "NOMBRE", "CODIGO"), so
// a differently named column can answer to "nombre".
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/vlx_query.h"

class QComboBox;

// One column alias of a copy.
struct TCampo {
    QString Nombre;     // alias, upper case
    QString FieldName;  // column of the copy (upper case)
    TFieldType FieldType = ftUnknown;
    int Largo = 0;
};

using TCampos = QList<TCampo>;

class TVlxClientDataset {
public:
    bool usar_Codigo = false;
    int Largo_Codigo = 0;
    QString TableName;
    // The statement of the copy: its lines joined by CR LF.
    QString Query;
    // The holder's query: only its change stamping is asked (ValidData); the
    // rows are read through a query of the copy's own.
    TVlxQuery *ConsData = nullptr;
    // The code column the copy was built with ("codigo" when none was given).
    QString CodigoField = "codigo";

    // Whether the table could be read (reads it first if it was not yet).
    bool activa() const;
    // Whether the rows were read already (nothing here reads them).
    bool leida() const { return leida_; }

    // Index of the copy's column whose alias equals the upper-cased name (the last
    // alias that matches wins); -1 when none.
    int FieldByName(const QString &FieldName) const;
    // Renames an alias. Before the rows are read the renaming is noted and
    // applied to the columns as they are read (true); afterwards true when an
    // alias had the old name.
    bool Cambio_Nombre_Campo(const QString &CampoAnterior, const QString &Campo_Actual);

    int RecordCount() const;
    // Value of a column (by alias) in a row; a missing alias or row reads as NULL.
    TVlxField valor(int fila, const QString &alias) const;
    // Type of the column behind an alias (ftString, ftInteger, ftFloat; ftUnknown
    // when the table was empty or the alias is unknown).
    TFieldType tipo(const QString &alias) const;

    // With usar_Codigo, the name of a row without its "code - " prefix.
    QString nombre_sin_codigo(int fila) const;

    // The rows (in copy order) whose column, by alias, holds exactly the text,
    // or whose trimmed text reads as the integer. Answered through a hash
    // index of the column, built the first time it is asked: a look-up costs
    // the same on 10 rows or 10,000. Empty for an unknown alias.
    enum class Clave { Texto, Entero, Recortado, SinCodigo };
    const QList<int> &filas(const QString &alias, Clave clase, const QString &valor) const;
    const QList<int> &filas_texto(const QString &alias, const QString &valor) const
    {
        return filas(alias, Clave::Texto, valor);
    }
    const QList<int> &filas_entero(const QString &alias, qint64 valor) const
    {
        return filas(alias, Clave::Entero, QString::number(valor));
    }

private:
    friend class TVlxDataSet;
    // Reads the rows the first time anything asks.
    void asegurada() const
    {
        if (!leida_)
            leo();
    }
    void leo() const;
    // Reads (again) the rows of the statement; false when the engine refused it.
    bool copio() const;

    DBConn *db_ = nullptr;                      // where the copy reads; none: an inactive copy
    QStringList lineas_;                        // the statement, as the holder's query ran it
    QList<QPair<QString, QString>> renombres_;  // noted before the read
    mutable bool leida_ = false;
    mutable bool activa_ = false;
    mutable TCampos campos_;
    mutable QStringList columnas_;  // column names of the copy (upper case)
    mutable QList<TFieldType> tipos_;
    mutable QList<QList<QVariant>> filas_;
    // (column, kind of key) -> key -> rows; emptied when the rows are copied again.
    mutable QHash<QPair<int, int>, QHash<QString, QList<int>>> indices_;
};

class TVlxDataSet {
public:
    QString CodigoField() const { return fcodigoField.isEmpty() ? QString("codigo") : fcodigoField; }
    void setCodigoField(const QString &c) { fcodigoField = c; }

    // A copy of "select * from Tabla [where ...] [order by ...]", read on the
    // connection of `Cons` the first time anything asks (its rows, a value, a
    // type, a look-up, `activa`), through a query of its own: the holder's
    // query may be in use then.
    std::unique_ptr<TVlxClientDataset> CreateDataSet(const QString &Tabla, TVlxQuery *Cons, const QString &orden = {},
                                                     bool Cod = false, int largo = 0, const QString &where = {},
                                                     const QString &CodigoField = {});
    // Reloads a copy when the change stamp of its table says it changed (never
    // during a normal run: stamping is off).
    void ValidData(TVlxClientDataset &Data);

    int doy_codigo(const QString &nombre, const TVlxClientDataset &Data) const;
    QString doy_codigo_String(const QString &nombre, const TVlxClientDataset &Data) const;
    QString doy_nombre(int codigo, const TVlxClientDataset &Data) const;
    QString doy_nombre(const QString &codigo, TVlxClientDataset &Data);
    void cargo_combo_nombre(QComboBox *Combo, TVlxClientDataset &Data);
    void cargo_combo_codigo(QComboBox *Combo, const TVlxClientDataset &Data) const;
    bool Cambio_Nombre_Campo(const QString &CampoAnterior, const QString &Campo_Actual, TVlxClientDataset &Data)
    {
        return Data.Cambio_Nombre_Campo(CampoAnterior, Campo_Actual);
    }
    int Doy_Valor_Int(const QString &Campo_busqueda, const QString &Campo_Resultante, int Valor_Busqueda,
                      const TVlxClientDataset &Data) const;
    int Doy_Valor_Int(const QString &Campo_busqueda, const QString &Campo_Resultante, const QString &Valor_Busqueda,
                      const TVlxClientDataset &Data) const;
    QString Doy_Valor_Str(const QString &Campo_busqueda, const QString &Campo_Resultante, int Valor_Busqueda,
                          const TVlxClientDataset &Data) const;
    QString Doy_Valor_Str(const QString &Campo_busqueda, const QString &Campo_Resultante, const QString &Valor_Busqueda,
                          const TVlxClientDataset &Data) const;

    // Row of the first match of the name look-up (-1 when none); used by the
    // code look-ups and by the reference objects' own scans.
    int fila_de_nombre(const QString &nombre, const TVlxClientDataset &Data) const;

private:
    QString fcodigoField;
};

// The program-wide builder, created at program initialisation.
extern TVlxDataSet *cache_datos;
