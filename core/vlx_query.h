#pragma once
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "core/dbconn.h"

struct TablaWeb;

// Field types of the data layer (column types for verificar_campo and friends).
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo
};

class TVlxQuery;

// The SQL lines of a query. Changing them closes the query.
class TSqlLines {
public:
    void Clear();
    void Add(const QString &line);
    QString Text() const;  // lines joined, each ended by CR LF
    void setText(const QString &text);
    int Count() const { return lines_.size(); }
    const QString &operator[](int i) const { return lines_[i]; }
    const QStringList &lines() const { return lines_; }
    TSqlLines &operator=(const QString &text)
    {
        setText(text);
        return *this;
    }

private:
    friend class TVlxQuery;
    explicit TSqlLines(TVlxQuery *q) : q_(q) {}
    TVlxQuery *q_;
    QStringList lines_;
};

// A field of the current row; NULL reads as 0, "" and false.
class TVlxField {
public:
    TVlxField() = default;
    explicit TVlxField(QVariant v) : v_(std::move(v)) {}
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    bool IsNull() const { return v_.isNull(); }
    const QVariant &Value() const { return v_; }

private:
    QVariant v_;
};

class TVlxQuery {
public:
    explicit TVlxQuery(DBConn *db, bool uniDirectional = true);
    ~TVlxQuery();
    TVlxQuery(const TVlxQuery &) = delete;
    TVlxQuery &operator=(const TVlxQuery &) = delete;

    TSqlLines &SQL() { return sql_; }
    const TSqlLines &SQL() const { return sql_; }
    void setSQL(const QString &text) { sql_.setText(text); }

    // Opening substitutes the parameters; engine errors throw DbError.
    void Open();
    // Replace the lines by `lineas`, then open or run them.
    void Open(const QStringList &lineas);
    QString ExecSQL(const QStringList &lineas);
    void setActive(bool on);
    bool Active() const { return active_; }
    void Close();
    void Disconnect() { Close(); }
    bool Eof() const { return eof_; }
    void Next();
    // Makes the last row current; Eof is then true and the fields read that row.
    void Last();
    TVlxField FieldByName(const QString &name) const;
    bool HasField(const QString &name) const;
    // The position of a column of the result; -1 when it has none.
    int FieldIndex(const QString &name) const { return posicion(name); }
    QString FieldName(const QString &name) const;
    void GetFieldNames(QStringList &list) const;
    int FieldCount() const { return rec_.count(); }
    TVlxField Field(int i) const;

    void ParamByName(const QString &param, const QString &value);
    QStringList &Parameters() { return params_; }

    // Runs the lines as a statement. An UPDATE without WHERE is refused: the
    // system-error window shows it and DbError is thrown, so no caller takes
    // a statement that never ran for one that did.
    QString ExecSQL();
    int RecordCount();
    int RecordCountX();

    // Literals in the dialect of the connection's engine.
    QString StrQuoted(const QString &s, bool ReplaceQuote = true, bool btrim = false) const;
    // A text already quote-doubled as a SQLite literal: characters beyond
    // U+FFFF as char() of their code point (see StrQuoted).
    static QString literal_sqlite(const QString &t);
    QString fecha_sql(double f) const;
    QString bool_sql(bool valor) const;
    QString DoubleDef() const;
    QString FloatToStr(double valor) const;
    double strYYYYMMDDtodate(const QString &s) const;

    // Key reservation: inserts the key-only row of a new record and gives its key.
    int ProximoCodigo(const QString &Tabla, int ValorID, const QString &nombre_clave);
    int ProximoCodigoNombre(const QString &Tabla, const QString &campo, int ValorID);
    bool verificar_campo(const QString &campo, const QString &tabla, TFieldType Tipo_dato, int largo,
                         const QString &Condicion_where = {});
    bool verificar_campo_existencia(const QString &campo, const QString &tabla, TFieldType Tipo_dato, int largo,
                                    const QString &Condicion_where = {});
    bool set_value_for_all(const QString &campo, const QString &tabla, const QString &value, TFieldType Tipo_dato);

    // Change stamps (off unless ValidarUpdate is set).
    bool Datos_Vigentes(const QString &tabla);
    void Seteo_Vigencia(const QString &tabla, const QString &Vigencia = {});

    QString Driver() const { return TDriver; }
    DBConn *Database() const { return db_; }
    bool ValidarUpdate = false;
    bool log = false;
    bool VerMensajeError = false;
    QString LastUpdate;

    // Maximum attempts of key reservation before it gives up.
    static constexpr int kMaxIntentosClave = 50;
    // On PostgreSQL each failed try waited for the writer that took the key,
    // so a try is lost only to a writer that got through.
    static constexpr int kMaxIntentosClavePostgres = 1000;

    // Text after substituting the parameters (what Open runs).
    QString textoConParametros() const;

private:
    friend class TSqlLines;
    // Runs one statement; the answer text of the remote data service, empty otherwise.
    QString runSql(const QString &sql);
    // The remote data service path (a connection opened as BdWebData).
    bool esWeb() const { return db_ && db_->tipo == BdWebData; }
    void openWeb(const QString &sql);
    QString pidoWeb(TDBAction accion, const QString &sql);
    // First column of the first row of a count statement.
    int cuento(const QString &sql);
    bool keyExists(const QString &tabla, const QString &clave, int valor);
    int reservo_en_postgres(const QString &tabla, const QString &clave);

    friend class DBConn;
    // Frees the statement handles (the connection closes); the next
    // statement allocates new ones.
    void suelto_sentencias();

    DBConn *db_;  // may outlive its connection; its handles never do
    QString TDriver;
    bool uniDirectional_;
    TSqlLines sql_;
    QStringList params_;
    std::unique_ptr<QSqlQuery> q_;     // reading
    std::unique_ptr<QSqlQuery> exec_;  // statements
    QSqlRecord rec_;
    // Column positions already looked up by name in the current result set
    // (a listing asks the same names on every row).
    mutable QHash<QString, int> posiciones_;
    int posicion(const QString &name) const;
    int generacion_ = 0;  // opening of the connection the handles belong to
    bool active_ = false;
    bool eof_ = true;
    // clang-format off
    bool enUltima_ = false;    // Last() made the last row current
    QVariantList ultima_;      // its values (a forward-only result cannot go back)
    // clang-format on
    std::unique_ptr<TablaWeb> web_;  // rows of the remote data service
    int filaWeb_ = 0;
};

// Free SQL helpers of the same layer.
QString entrecomillo_sql(const QString &texto, bool quitar_comillas = false, bool recortar = false);
QString espacios_a_ceros_sql(const QString &texto);
bool amplio_campo(const QString &tabla, const QString &campo, int largo, TVlxQuery *query);

// Replaces every ":name" that is a whole parameter name (any letter case).
QString sustituyo_parametro(const QString &texto, const QString &nombre, const QString &valor);
// The count statements RecordCount and RecordCountX run for a given text.
QString sql_record_count(const QString &texto);
QString sql_record_count_x(const QString &texto);
// The UPDATE guard: false for an UPDATE without a WHERE clause.
bool tieneWhere(const QString &texto);
