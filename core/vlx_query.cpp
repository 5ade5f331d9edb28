/*
 * Runs SQL text against a database through QSqlQuery or against a remote data service, and gives
 * the rows back through one cursor interface. The line list holds the text, and named parameters
 * are replaced in it as plain text before it runs. Open places the cursor on the first row; Next,
 * Last and the field readers work from the state that Open sets and Close clears. Result sets and
 * plain statements use separate handles, both made anew when the connection's generation changes.
 * Key reservation, row counts, column changes, dialect literals and change stamps are built on top
 * of this.
 */
#include "core/vlx_query.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <cmath>
#include <optional>

#include "core/catalogo_esquema.h"
#include "core/db_request.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/numeros.h"

// ---- TSqlLines ----

void TSqlLines::Clear()
{
    // Clearing a list that is already empty leaves an open result set and the parameters alone.
    if (!lines_.isEmpty())
        q_->Close();
    lines_.clear();
}

void TSqlLines::Add(const QString &line)
{
    // Close also empties the parameter list, so ParamByName has to come after the last line is
    // added.
    q_->Close();
    lines_.append(line);
}

QString TSqlLines::Text() const
{
    QString t;
    for (const QString &l : lines_)
        t += l + "\r\n";
    return t;
}

void TSqlLines::setText(const QString &text)
{
    // Text() ends each line with CRLF, so only a text in that exact form counts as unchanged and
    // keeps the result set open.
    if (text == Text())
        return;
    q_->Close();
    QString t = text;
    t.replace("\r\n", "\n");
    lines_ = t.split('\n');
    // A final line break leaves an empty last piece: "a\r\nb\r\n" splits into "a", "b" and "", and
    // is stored as two lines. An empty text ends as an empty list.
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
}

// ---- TVlxField ----

QString TVlxField::AsString() const
{
    if (v_.isNull())
        return {};
    if (v_.typeId() == QMetaType::Double)
        return decimal_mas_corto(v_.toDouble());
    return v_.toString();
}

int TVlxField::AsInteger() const { return int(AsLargeInt()); }

// Tries the variant's own conversion, then its trimmed text as an integer, then that text as a
// decimal cut toward zero: the text "12.7" gives 12. Null and unreadable text give 0.
qint64 TVlxField::AsLargeInt() const
{
    if (v_.isNull())
        return 0;
    bool ok = false;
    qint64 n = v_.toLongLong(&ok);
    if (ok)
        return n;
    const QString s = v_.toString().trimmed();
    n = s.toLongLong(&ok);
    if (ok)
        return n;
    double d = s.toDouble(&ok);
    return ok ? qint64(d) : 0;
}

double TVlxField::AsFloat() const
{
    if (v_.isNull())
        return 0;
    bool ok = false;
    double d = v_.toDouble(&ok);
    if (ok)
        return d;
    d = v_.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

// Words are tested before numbers, in capitals and without outer spaces. What is neither a true
// nor a false word is read as a number, so "-1" is true, while "N" reads as 0 and is false.
bool TVlxField::AsBoolean() const
{
    if (v_.isNull())
        return false;
    const QString s = v_.toString().trimmed().toUpper();
    if (s == "T" || s == "TRUE" || s == "Y" || s == "S")
        return true;
    if (s == "F" || s == "FALSE" || s.isEmpty())
        return false;
    return AsFloat() != 0;
}

// ---- free helpers ----

QString sustituyo_parametro(const QString &texto, const QString &nombre, const QString &valor)
{
    // The lookahead keeps :id from matching the start of :id2. The value goes in exactly as given,
    // so a text must arrive already quoted as a literal.
    const QRegularExpression re(":" + QRegularExpression::escape(nombre) + "(?![A-Za-z0-9_])",
                                QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype desde = 0;
    auto it = re.globalMatch(texto);
    while (it.hasNext()) {
        auto m = it.next();
        // The pieces come from the original text, so a value that contains the same name is not
        // expanded again in this call.
        out += texto.mid(desde, m.capturedStart() - desde);
        out += valor;
        desde = m.capturedEnd();
    }
    out += texto.mid(desde);
    return out;
}

bool tieneWhere(const QString &texto)
{
    // An UPDATE whose name ends the first line is an UPDATE all the same.
    static const QRegularExpression update("^UPDATE\\s", QRegularExpression::CaseInsensitiveOption);
    // Only a text that begins with UPDATE is held to the rule; other statements answer true.
    if (!texto.contains(update))
        return true;
    static const QRegularExpression where("WHERE\\s", QRegularExpression::CaseInsensitiveOption);
    return texto.contains(where);
}

namespace {
QString unaLinea(const QString &texto)
{
    // A CRLF becomes a single space, which the searches for " FROM " need when FROM starts a line.
    QString t = texto;
    t.replace('\r', ' ');
    t.remove('\n');
    return t;
}

qsizetype ci(const QString &hay, const QString &aguja, qsizetype desde = 0)
{
    return hay.indexOf(aguja, desde, Qt::CaseInsensitive);
}
}  // namespace

// Turns a query into one that counts its rows. "select distinct a from t order by a" keeps
// "distinct a" as the counted expression and loses its order, giving "select count(distinct a)
// from t ". A query with GROUP BY yields one row per group, so it is wrapped whole as a subquery
// and its rows are counted instead.
QString sql_record_count(const QString &texto)
{
    const QString t = unaLinea(texto);
    QString expr = "*";
    if (qsizetype d = ci(t, "DISTINCT"); d >= 0) {
        qsizetype f = ci(t, " FROM ", d);
        expr = f >= 0 ? t.mid(d, f - d) : t.mid(d);
    }
    QString sql;
    if (ci(t, "GROUP BY") < 0) {
        qsizetype f = ci(t, " FROM ");
        sql = "select count(" + expr + ") " + (f >= 0 ? t.mid(f) : QString());
    } else {
        qsizetype o = ci(t, "ORDER");
        sql = "select count(*) from (" + (o >= 0 ? t.left(o) : t) + ") as consulta";
    }
    if (qsizetype o = ci(sql, "ORDER"); o >= 0)
        sql = sql.left(o);
    return sql;
}

// Wraps the query whatever its shape, so a DISTINCT over several columns counts as rows too. The
// order is cut because it cannot change a count and SQL Server refuses it in a derived table.
QString sql_record_count_x(const QString &texto)
{
    const QString t = unaLinea(texto);
    qsizetype o = ci(t, "ORDER BY");
    return "SELECT COUNT(*) FROM (" + (o >= 0 ? t.left(o) : t) + ") AS CANTIDAD ";
}

// Apostrophes and backticks are removed, not doubled as StrQuoted does: "O'Neil " with trimming
// gives 'ONeil'. A text of spaces alone is kept as it is, because trimming would leave it empty.
QString entrecomillo_sql(const QString &texto, bool quitar_comillas, bool recortar)
{
    QString t = texto;
    t.remove('`');
    t.remove('\'');
    if (quitar_comillas)
        t.replace('"', ' ');
    if (recortar) {
        const QString r = t.trimmed();
        if (!r.isEmpty())
            t = r;
    }
    return "'" + t + "'";
}

QString espacios_a_ceros_sql(const QString &texto)
{
    QString t = texto;
    t.replace(' ', '0');
    return t;
}

// A driver without a branch here returns false before the query is touched. Otherwise the query's
// text and result set are replaced, and an exception becomes false, so the caller learns only that
// the column was not widened.
bool amplio_campo(const QString &tabla, const QString &campo, int largo, TVlxQuery *query)
{
    const QString d = query->Driver();
    QString sql;
    const QString n = QString::number(largo);
    if (d == "SQLSERVER" || d == "ACCESS")
        sql = "ALTER TABLE " + tabla + " ALTER COLUMN " + campo + " varchar(" + n + ")";
    else if (d == "MYSQL")
        sql = "ALTER TABLE " + tabla + " MODIFY " + campo + " varchar(" + n + ")";
    else if (d == "INTERBASE")
        sql = "ALTER TABLE " + tabla + " ALTER " + campo + " type varchar(" + n + ")";
    else
        return false;
    try {
        query->Close();
        query->SQL().Clear();
        query->SQL().Add(sql);
        query->ExecSQL();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// ---- TVlxQuery ----

TVlxQuery::TVlxQuery(DBConn *db, bool uniDirectional) : db_(db), uniDirectional_(uniDirectional), sql_(this)
{
    if (db_)
        TDriver = db_->TipoMotor;
}

namespace {
// The queries holding statement handles, each one also in its connection's
// list (DBConn::consultas_), which frees them before the connection closes.
// Guarded: connections of different threads share it.
QMutex cerrojo_anotadas;
QSet<const TVlxQuery *> anotadas;
}  // namespace

TVlxQuery::~TVlxQuery()
{
    // Only a query in the list may reach its connection: the connection of
    // one that left the list may be gone.
    const QMutexLocker l(&cerrojo_anotadas);
    if (anotadas.remove(this))
        db_->consultas_.remove(this);
}

// The query's first handle puts it in the lists.
static void anoto_en_conexion(TVlxQuery *q, QSet<TVlxQuery *> &consultas)
{
    // Both sets change under one lock. The query may come here twice, once for each of its
    // handles, and the second time finds itself listed.
    const QMutexLocker l(&cerrojo_anotadas);
    if (!anotadas.contains(q)) {
        anotadas.insert(q);
        consultas.insert(q);
    }
}

// Frees both handles and leaves the shared set, which keeps the destructor from reaching the
// connection later; the connection's own list is not touched here. The mutex is not recursive, so
// this must not be called with cerrojo_anotadas held.
void TVlxQuery::suelto_sentencias()
{
    Close();
    q_.reset();
    exec_.reset();
    const QMutexLocker l(&cerrojo_anotadas);
    anotadas.remove(this);
}

// A parameter is kept as "name=value" and split at its first equals sign, so the value may hold
// others: "cond=a=1" replaces :cond with a=1. Since a replacement covers every occurrence of the
// name, the first of two values given for one name wins.
QString TVlxQuery::textoConParametros() const
{
    QString t = sql_.Text();
    for (const QString &p : params_) {
        const qsizetype eq = p.indexOf('=');
        t = sustituyo_parametro(t, p.left(eq), p.mid(eq + 1));
    }
    return t;
}

void TVlxQuery::Open()
{
    // Closing the previous result set must not drop the parameters given for this one.
    QStringList parametros = std::move(params_);
    Close();
    params_ = std::move(parametros);
    const QString sql = textoConParametros();
    if (log)
        agrego_log_sql(sql);
    anoto_sql(db_, sql);
    if (esWeb()) {
        openWeb(sql);
        return;
    }
    // The statement handle is kept between opens: allocating one costs as much
    // as a short query. A connection opened again needs new handles.
    db_->preparo_operacion();
    if (generacion_ != db_->generacion()) {
        q_.reset();
        exec_.reset();
        generacion_ = db_->generacion();
    }
    if (!q_) {
        q_ = std::make_unique<QSqlQuery>(db_->db());
        anoto_en_conexion(this, db_->consultas_);
    }
    // QSqlQuery needs the forward-only mode set before exec for it to apply to this result.
    q_->setForwardOnly(uniDirectional_);
    if (!q_->exec(sql)) {
        // The error is copied first because finish resets the handle's last error.
        const QSqlError e = q_->lastError();
        q_->finish();
        throw db_->fallo(sql, e);
    }
    // The position cache belongs to one record layout, so both are renewed together. The first row
    // is fetched right here: after Open the cursor stands on a row, or eof_ is already true for an
    // empty result.
    rec_ = q_->record();
    posiciones_.clear();
    active_ = true;
    eof_ = !q_->next();
}

// Close drops the parameters given earlier, so the lines passed here must already hold their
// values; the ExecSQL version with lines works the same way.
void TVlxQuery::Open(const QStringList &lineas)
{
    Close();
    sql_.lines_ = lineas;
    Open();
}

QString TVlxQuery::ExecSQL(const QStringList &lineas)
{
    Close();
    sql_.lines_ = lineas;
    return ExecSQL();
}

void TVlxQuery::setActive(bool on)
{
    if (on)
        Open();
    else
        Close();
}

// Ends the result but keeps the handle for the next Open. Afterwards no column is known, so
// FieldByName throws and Field gives an empty field. Callers that still need the parameters have
// to take the text or the list beforehand, as ExecSQL and Open do.
void TVlxQuery::Close()
{
    if (q_ && active_)
        q_->finish();
    web_.reset();
    filaWeb_ = 0;
    params_.clear();
    rec_ = QSqlRecord();
    posiciones_.clear();
    active_ = false;
    eof_ = true;
    enUltima_ = false;
    ultima_.clear();
}

void TVlxQuery::Next()
{
    if (eof_)
        return;
    if (web_) {
        // With three rows the index goes 0, 1, 2, and the third call makes it 3, which sets eof_.
        eof_ = ++filaWeb_ >= web_->filas.size();
        return;
    }
    if (!q_)
        return;
    eof_ = !q_->next();
}

// Leaves the last row readable although eof_ becomes true; enUltima_ tells this state from an
// ordinary end. An empty or finished result is left unchanged.
void TVlxQuery::Last()
{
    if (log)
        agrego_log_sql(textoConParametros());
    if (eof_)
        return;
    if (web_) {
        filaWeb_ = int(web_->filas.size()) - 1;
    } else if (q_) {
        // A forward-only result cannot step back, so the values of each row are copied before
        // moving on, and the copy that remains is the last row.
        do {
            ultima_.clear();
            for (int i = 0; i < rec_.count(); ++i)
                ultima_ << q_->value(i);
        } while (q_->next());
    }
    enUltima_ = true;
    eof_ = true;
}

// DBF column names hold ten characters at most: "cliente_nombre" is looked up as "cliente_no".
QString TVlxQuery::FieldName(const QString &name) const { return TDriver == "DBF" ? name.left(10) : name; }

// Remembers the index under the name as asked, including -1 for a missing column. The cache
// therefore has to be emptied wherever rec_ is replaced.
int TVlxQuery::posicion(const QString &name) const
{
    const auto e = posiciones_.constFind(name);
    if (e != posiciones_.constEnd())
        return e.value();
    const int i = rec_.indexOf(FieldName(name));
    posiciones_.insert(name, i);
    return i;
}

bool TVlxQuery::HasField(const QString &name) const { return posicion(name) >= 0; }

TVlxField TVlxQuery::FieldByName(const QString &name) const
{
    // A missing column is an error even when there is no current row; an existing column without a
    // row gives an empty field instead.
    const int i = posicion(name);
    if (i < 0)
        throw DbError(sql_.Text(), "Campo inexistente: " + name);
    return Field(i);
}

TVlxField TVlxQuery::Field(int i) const
{
    // The row comes from one of three places: the copy made by Last, the rows of the remote
    // service, or the live handle. The test of enUltima_ is what lets the last row be read after
    // the end.
    if ((eof_ && !enUltima_) || i < 0 || i >= rec_.count())
        return TVlxField();
    if (enUltima_ && !web_)
        return TVlxField(ultima_.value(i));
    if (web_)
        return TVlxField(web_->filas[filaWeb_].value(i));
    if (!q_)
        return TVlxField();
    return TVlxField(q_->value(i));
}

void TVlxQuery::GetFieldNames(QStringList &list) const
{
    list.clear();
    for (int i = 0; i < rec_.count(); ++i)
        list << rec_.fieldName(i);
}

void TVlxQuery::ParamByName(const QString &param, const QString &value) { params_.append(param + "=" + value); }

// Runs finished text without replacing parameters, checking for a WHERE or writing a change stamp;
// ExecSQL adds those steps. The remote service's answer is returned, while a database statement
// gives an empty string.
QString TVlxQuery::runSql(const QString &sql)
{
    anoto_sql(db_, sql);
    if (esWeb())
        return pidoWeb(DbExecSql, sql);
    db_->preparo_operacion();
    if (generacion_ != db_->generacion()) {
        // Statements have their own handle and normally leave an open result set alone. After a
        // new connection that result belongs to the old one, so it is closed before its handle
        // goes.
        if (q_ && active_)
            Close();
        q_.reset();
        exec_.reset();
        generacion_ = db_->generacion();
    }
    if (!exec_) {
        exec_ = std::make_unique<QSqlQuery>(db_->db());
        anoto_en_conexion(this, db_->consultas_);
    }
    const bool ok = exec_->exec(sql);
    if (!ok) {
        const QSqlError e = exec_->lastError();
        exec_->finish();
        throw db_->fallo(sql, e);
    }
    exec_->finish();
    return {};
}

QString TVlxQuery::ExecSQL()
{
    // The text is built before Close, which would drop the parameters. A refused UPDATE stops
    // ahead of Close too, so the open result set survives it.
    const QString sql = textoConParametros();
    if (log)
        agrego_log_sql(sql);
    if (!tieneWhere(sql)) {
        muestro_error_sistema("VlxQuery", "Falta el where en la consulta", nullptr, sql);
        throw DbError(sql, "Falta el where en la consulta");
    }
    Close();
    const QString respuesta = runSql(sql);
    if (ValidarUpdate) {
        // Line breaks and tabs become spaces so the words can be counted: "update clientes\r\nset
        // a=1" gives CLIENTES as word 1, and "delete from clientes" gives it as word 2. The stamp
        // is therefore written under the name in capitals.
        QString t = sql;
        t.replace('\r', ' ').replace('\n', ' ').replace('\t', ' ');
        const QStringList w = t.simplified().toUpper().split(' ');
        QString tabla;
        if (!w.isEmpty() && w[0] == "UPDATE" && w.size() > 1)
            tabla = w[1];
        else if (!w.isEmpty() && (w[0] == "DELETE" || w[0] == "INSERT") && w.size() > 2)
            tabla = w[2];
        if (!tabla.isEmpty())
            Seteo_Vigencia(tabla);
    }
    return respuesta;
}

int TVlxQuery::cuento(const QString &sql)
{
    // The rows of the remote data service are all here: their own count.
    if (esWeb())
        return web_ ? int(web_->filas.size()) : 0;
    anoto_sql(db_, sql);
    db_->preparo_operacion();
    // A handle of its own keeps the open result set and its cursor where they are.
    QSqlQuery q(db_->db());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw db_->fallo(sql, q.lastError());
    return q.next() ? q.value(0).toInt() : 0;
}

// Open keeps the parameters, so a count asked for after it resolves to the same query.
int TVlxQuery::RecordCount() { return cuento(sql_record_count(textoConParametros())); }

int TVlxQuery::RecordCountX() { return cuento(sql_record_count_x(textoConParametros())); }

QString TVlxQuery::StrQuoted(const QString &s, bool, bool) const
{
    if (s.isEmpty())
        return TDriver == "ACCESS" ? QStringLiteral("' '") : QStringLiteral("''");
    QString t = s;
    // Apostrophes are doubled before the SQLite branch, so literal_sqlite expects escaped text and
    // adds only the outer quotes: O'Neil becomes 'O''Neil'.
    t.replace('\'', "''");
    if (db_ && db_->isSqlite())
        return literal_sqlite(t);
    return "'" + t + "'";
}

QString TVlxQuery::literal_sqlite(const QString &t)
{
    // The SQLite ODBC driver cuts a statement's text at a character beyond
    // U+FFFF (a surrogate pair: an emoji, a rare ideograph). Such characters
    // travel as char() of their code point, joined to the quoted pieces
    // around them; the expression is in parentheses, so it stands wherever a
    // literal does. Texts of the Basic Multilingual Plane keep their plain
    // literal. A lone surrogate (no character at all) becomes U+FFFD.
    bool fuera = false;
    for (const QChar c : t)
        if (c.isSurrogate()) {
            fuera = true;
            break;
        }
    if (!fuera)
        return "'" + t + "'";
    // The text a, U+1F600, b becomes ('a'||char(128512)||'b').
    QStringList piezas;
    QString tramo;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!c.isSurrogate()) {
            tramo += c;
            continue;
        }
        char32_t punto = 0xFFFD;
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            punto = QChar::surrogateToUcs4(c, t[i + 1]);
            // The low half has been used up with the high one; without this step it would be taken
            // for a lone surrogate.
            ++i;
        }
        if (!tramo.isEmpty())
            piezas << "'" + tramo + "'";
        tramo.clear();
        piezas << "char(" + QString::number(quint32(punto)) + ")";
    }
    if (!tramo.isEmpty())
        piezas << "'" + tramo + "'";
    return "(" + piezas.join("||") + ")";
}

QString TVlxQuery::fecha_sql(double f) const
{
    const QDateTime dt = fecha_hora_de_dias(f);
    // A fraction of a day means a time: 2.5 carries one, 2.0 does not. The small tolerance keeps
    // rounding noise from adding a time to a plain date.
    const bool conHora = std::fabs(f - std::floor(f)) > 1e-9;
    const QString d = TDriver;
    if (d == "ACCESS")
        return formato_decimales(f, 10);
    if (d == "INTERBASE" || d == "SQLSERVER")
        return "'" + dt.toString(conHora ? "MM/dd/yyyy HH:mm:ss" : "MM/dd/yyyy") + "'";
    if (d == "SYBASE" || d == "MYSQL")
        return "'" + dt.toString("yyyy-MM-dd HH:mm:ss") + "'";
    if (d == "ORACLE")
        return "'" + dt.toString(conHora ? "dd/MM/yy HH:mm:ss" : "dd/MM/yy") + "'";
    // A driver without a branch gets an empty string, not a literal; bool_sql answers the same
    // way.
    return {};
}

// Each form written here is one that AsBoolean reads back: -1 as a number other than zero, T and
// TRUE as words.
QString TVlxQuery::bool_sql(bool valor) const
{
    const QString d = TDriver;
    if (d == "ACCESS")
        return valor ? "-1" : "0";
    if (d == "INTERBASE" || d == "SQLSERVER" || d == "ORACLE" || d == "MYSQL")
        return valor ? "'T'" : "'F'";
    if (d == "DEFAULT")
        return valor ? "TRUE" : "FALSE";
    return {};
}

QString TVlxQuery::DoubleDef() const { return TDriver == "ACCESS" ? "DOUBLE" : "DOUBLE PRECISION"; }

QString TVlxQuery::FloatToStr(double valor) const { return formato_decimales(valor, 6); }

double TVlxQuery::strYYYYMMDDtodate(const QString &s) const { return convierto_fecha(s); }

bool TVlxQuery::keyExists(const QString &tabla, const QString &clave, int valor)
{
    QSqlQuery q(db_->db());
    q.setForwardOnly(true);
    const QString sql = "select count(*) from " + tabla + " where " + clave + " = " + QString::number(valor);
    anoto_sql(db_, sql);
    // A failed query also answers false. The reservation loops then take the key as not in use and
    // rethrow the insert's own error instead of trying again.
    if (!q.exec(sql) || !q.next())
        return false;
    return q.value(0).toInt() > 0;
}

// With ValorID 0 it stores a row holding only a new key and returns that key, so the number is
// taken before the caller fills the record. With another value it replaces that record's row by a
// bare one and returns the same value. Both ways overwrite this query's text and close its result
// set.
int TVlxQuery::ProximoCodigo(const QString &Tabla, int ValorID, const QString &nombre_clave)
{
    if (ValorID == 0 && db_ && db_->isPostgres() && !esWeb())
        return reservo_en_postgres(Tabla, nombre_clave);
    Close();
    SQL().Clear();
    SQL().Add("SELECT MAX(" + nombre_clave + ") AS MaxCodigo From " + Tabla);
    try {
        Open();
    } catch (const DbError &e) {
        if (VerMensajeError)
            muestro_error_sistema("VlxQuery", "Error al obtener el MAX", &e, SQL().Text());
        throw;
    }
    // MAX over an empty table is null, which reads as 0, so the first key is 1.
    int n = FieldByName("MaxCodigo").AsInteger() + 1;
    Close();

    if (ValorID != 0) {
        // The record's row is recreated with only its key; the caller's UPDATE
        // writes it again inside the caller's transaction.
        // The two statements go together: without a transaction of the caller
        // a failed insert must not leave the record deleted.
        std::optional<DBConn::Transaction> tx;
        // The remote service is used without a local transaction, so there the two statements run
        // one by one.
        if (!esWeb())
            tx.emplace(*db_);
        SQL().Clear();
        SQL().Add("delete from " + Tabla + " where " + nombre_clave + " = " + QString::number(ValorID));
        ExecSQL();
        SQL().Clear();
        SQL().Add("INSERT INTO " + Tabla + " (" + nombre_clave + ") Values (" + QString::number(ValorID) + ")");
        ExecSQL();
        SQL().Clear();
        if (tx)
            tx->commit();
        return ValorID;
    }

    // If the maximum is 41, key 42 is tried; when another writer has stored 42 meanwhile, the
    // insert fails, keyExists confirms it and 43 is next.
    for (int intento = 0; intento < kMaxIntentosClave; ++intento) {
        const QString sql = "INSERT INTO " + Tabla + " (" + nombre_clave + ") Values (\r\n" + QString::number(n) + ")";
        QString sp;
        // Inside a caller's transaction a savepoint confines a failed insert, so the work done
        // earlier in that transaction is kept. Outside one, sp stays empty and the savepoint calls
        // are skipped.
        if (db_->inTransaction())
            sp = db_->savepoint();
        try {
            runSql(sql);
            if (!sp.isEmpty())
                db_->releaseSavepoint(sp);
            SQL().Clear();
            return n;
        } catch (const DbError &e) {
            // Undone before keyExists runs, so the check is not made in a transaction still
            // holding the failed statement.
            if (!sp.isEmpty())
                db_->rollbackToSavepoint(sp);
            if (VerMensajeError)
                muestro_error_sistema("VlxQuery", "Error al intentar hacer el insert", &e, sql);
            // Only a key taken by someone else is worth another try.
            if (!keyExists(Tabla, nombre_clave, n))
                throw;
            ++n;
        }
    }
    throw DbError("INSERT INTO " + Tabla, "No se pudo reservar un código nuevo en " + Tabla + " después de " +
                                              QString::number(kMaxIntentosClave) + " intentos");
}

// On PostgreSQL the key is taken in the one INSERT that stores it (the
// table's maximum + 1, read by that statement), and the unique index of the
// key decides between writers that read the same maximum: the later one waits
// for the earlier one's unit, fails on the taken key and takes the next one.
// Every round lets at least one writer through, so twenty at once all get keys.
int TVlxQuery::reservo_en_postgres(const QString &Tabla, const QString &clave)
{
    // COALESCE turns the null maximum of an empty table into 0, so the first key is 1; RETURNING
    // brings the stored key back without a second query.
    const QString sql = "INSERT INTO " + Tabla + " (" + clave + ") SELECT COALESCE(MAX(" + clave + "), 0) + 1 FROM " +
                        Tabla + " RETURNING " + clave;
    Close();
    SQL().Clear();
    // Lives outside the loop so that the final error can quote the last failure.
    DbError ultimo(sql, {});
    for (int intento = 0; intento < kMaxIntentosClavePostgres; ++intento) {
        const QString sp = db_->inTransaction() ? db_->savepoint() : QString();
        anoto_sql(db_, sql);
        QSqlQuery q(db_->db());
        q.setForwardOnly(true);
        if (q.exec(sql) && q.next()) {
            const int n = q.value(0).toInt();
            q.finish();
            if (!sp.isEmpty())
                db_->releaseSavepoint(sp);
            return n;
        }
        ultimo = db_->fallo(sql, q.lastError());
        q.finish();
        // With the connection lost there is no savepoint left to return to, so this test comes
        // before the rollback.
        if (db_->perdida())
            throw ultimo;
        if (!sp.isEmpty())
            db_->rollbackToSavepoint(sp);
        if (VerMensajeError)
            muestro_error_sistema("VlxQuery", "Error al intentar hacer el insert", &ultimo, sql);
        // Only a key taken by someone else is worth another try.
        const QString texto = ultimo.driverMessage();
        // 23505 is PostgreSQL's code for a unique violation; the message is searched as well in
        // case the driver does not pass the code on.
        if (!ultimo.nativeCode().contains("23505") && !texto.contains("duplicate key", Qt::CaseInsensitive) &&
            !texto.contains("unique", Qt::CaseInsensitive))
            throw ultimo;
    }
    throw DbError(sql, "No se pudo reservar un código nuevo en " + Tabla + " después de " +
                           QString::number(kMaxIntentosClavePostgres) + " intentos\r" + ultimo.driverMessage());
}

int TVlxQuery::ProximoCodigoNombre(const QString &Tabla, const QString &campo, int ValorID)
{
    // Same reservation; after a failed insert the maximum is read again.
    if (ValorID != 0)
        return ProximoCodigo(Tabla, ValorID, campo);
    if (db_->isPostgres() && !esWeb())
        return reservo_en_postgres(Tabla, campo);
    for (int intento = 0; intento < kMaxIntentosClave; ++intento) {
        QSqlQuery q(db_->db());
        const QString sel = "SELECT MAX(" + campo + ") AS MaxCodigo From " + Tabla;
        if (!q.exec(sel) || !q.next())
            throw DbError(sel, q.lastError().text());
        // An empty table gives a null maximum, read as 0, so the first code is 1. Reading it again
        // on each round jumps past several keys stored meanwhile, where ProximoCodigo advances one
        // by one.
        const int n = q.value(0).toInt() + 1;
        // The read is ended before the insert, since on some engines a pending read blocks a write
        // to the same table.
        q.finish();
        const QString sql = "INSERT INTO " + Tabla + " (" + campo + ") Values (" + QString::number(n) + ")";
        QString sp;
        if (db_->inTransaction())
            sp = db_->savepoint();
        try {
            runSql(sql);
            if (!sp.isEmpty())
                db_->releaseSavepoint(sp);
            return n;
        } catch (const DbError &) {
            if (!sp.isEmpty())
                db_->rollbackToSavepoint(sp);
            if (!keyExists(Tabla, campo, n))
                throw;
        }
    }
    throw DbError("INSERT INTO " + Tabla, "No se pudo reservar un código nuevo en " + Tabla);
}

// True means that this call added the column. An existing column, a type without a branch and a
// failed ALTER all give false, so false does not tell whether the column is there.
bool TVlxQuery::verificar_campo(const QString &campo, const QString &tabla, TFieldType Tipo_dato, int largo,
                                const QString &)
{
    QString tipo;
    switch (Tipo_dato) {
    case ftString:
        tipo = "varchar(" + QString::number(largo) + ")";
        break;
    case ftInteger:
        tipo = "integer";
        break;
    case ftFloat:
        tipo = DoubleDef();
        break;
    case ftDateTime:
        tipo = "date";
        break;
    default:
        return false;
    }
    const QString sql = "alter table " + tabla + " add " + campo + " " + tipo;
    // A column the upgrade chain's catalogue shows is there: the ALTER would fail.
    CatalogoEsquema *catalogo = CatalogoEsquema::de(db_);
    if (catalogo && catalogo->fallaria(sql))
        return false;
    QString sp;
    try {
        if (db_->inTransaction())
            sp = db_->savepoint();
        Close();
        runSql(sql);
        if (!sp.isEmpty())
            db_->releaseSavepoint(sp);
        // The catalogue is told only after the ALTER went through, so that its later answers
        // include the new column.
        if (catalogo)
            catalogo->ejecutada(sql);
        return true;
    } catch (const DbError &) {
        if (!sp.isEmpty())
            db_->rollbackToSavepoint(sp);
        return false;
    }
}

bool TVlxQuery::verificar_campo_existencia(const QString &campo, const QString &tabla, TFieldType Tipo_dato, int largo,
                                           const QString &Condicion_where)
{
    QSqlQuery q(db_->db());
    // The condition matches no row, so the probe costs little and succeeds when the column can be
    // read. Unlike verificar_campo, this method answers true for a column that was already there.
    if (q.exec("select " + campo + " from " + tabla + " where 1=0"))
        return true;
    return verificar_campo(campo, tabla, Tipo_dato, largo, Condicion_where);
}

bool TVlxQuery::set_value_for_all(const QString &campo, const QString &tabla, const QString &value,
                                  TFieldType Tipo_dato)
{
    QString literal;
    if (Tipo_dato == ftString)
        literal = StrQuoted(value);
    else if (Tipo_dato == ftInteger || Tipo_dato == ftSmallint || Tipo_dato == ftWord || Tipo_dato == ftFloat)
        literal = value;
    else
        return false;
    try {
        Close();
        SQL().Clear();
        SQL().Add("update " + tabla + " set " + campo + " = " + literal);
        // Every row is meant to change; the condition is there because ExecSQL refuses an UPDATE
        // without WHERE.
        SQL().Add("where 1=1");
        ExecSQL();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TVlxQuery::Seteo_Vigencia(const QString &tabla, const QString &Vigencia)
{
    // The stamp table is not stamped itself, so a statement run on it through ExecSQL adds no
    // entry about it.
    if (tabla.toUpper() == "TABLESUPDATE")
        return;
    // The digits run from year to milliseconds in fixed width, so comparing stamps as text
    // compares times: 5 March 2024, 14:07:09.012 gives 20240305140709012.
    const QString v = Vigencia.isEmpty() ? QDateTime::currentDateTime().toString("yyyyMMddhhmmsszzz") : Vigencia;
    try {
        // Creates the table's row if it is missing. With the unique index a repeated insert fails,
        // which is ignored, and the update below sets the stamp in both cases.
        runSql("insert into TABLESUPDATE (tabla) values (" + StrQuoted(tabla) + ")");
    } catch (const DbError &) {
    }
    try {
        runSql("update TABLESUPDATE set vigencia=" + StrQuoted(v) + "\r\nwhere tabla=" + StrQuoted(tabla));
    } catch (const DbError &) {
    }
}

// Tells whether the data read earlier still holds, by comparing the table's stamp with the newest
// one this query has seen. A newer stamp is remembered and answered with false once; the next call
// with the same stamp gives true. With ValidarUpdate off, the answer is true without a look at the
// database.
bool TVlxQuery::Datos_Vigentes(const QString &tabla)
{
    if (!ValidarUpdate)
        return true;
    if (tabla.isEmpty())
        return false;
    QString stamp;
    QSqlQuery q(db_->db());
    if (q.exec("select vigencia from TABLESUPDATE\r\nwhere tabla=" + StrQuoted(tabla))) {
        if (q.next()) {
            stamp = q.value(0).toString();
        } else {
            // A table without a row gets its first stamp here, and the current time stands for it
            // in the comparison.
            Seteo_Vigencia(tabla);
            stamp = QDateTime::currentDateTime().toString("yyyyMMddhhmmsszzz");
        }
    } else {
        // A failed read is taken as a missing stamp table. Both creation steps ignore their
        // errors, so one that exists already does no harm.
        try {
            runSql("create table TABLESUPDATE (tabla varchar(100), vigencia varchar(20))");
        } catch (const DbError &) {
        }
        try {
            runSql("create unique index TABLESUPDATEpx on TABLESUPDATE (tabla)");
        } catch (const DbError &) {
        }
        stamp = QDateTime::currentDateTime().toString("yyyyMMddhhmmsszzz");
    }
    if (stamp <= LastUpdate)
        return true;
    LastUpdate = stamp;
    return false;
}

// ---- The remote data service ----

QString TVlxQuery::pidoWeb(TDBAction accion, const QString &sql)
{
    // The connection's request object is used directly, so it must exist whenever esWeb() holds.
    // The text is sent as a list of lines, without the empty piece after a final line break.
    TDBRequest &r = *db_->Request;
    QString t = sql;
    t.replace("\r\n", "\n");
    r.Query = t.split('\n');
    if (!r.Query.isEmpty() && r.Query.last().isEmpty())
        r.Query.removeLast();
    QByteArray ms;
    r.CreateRequest(accion, ms);
    try {
        return r.Execute(ms);
    } catch (const DbError &e) {
        // Rethrown with the statement that was sent, so the caller sees the service's message next
        // to its SQL.
        throw DbError(sql, e.driverMessage());
    }
}

void TVlxQuery::openWeb(const QString &sql)
{
    TablaWeb t;
    try {
        // The reply is read completely before any state changes; if the request or the reading
        // fails, the query stays closed as Open left it.
        t = leo_tabla_web(pidoWeb(DbActive, sql));
    } catch (const DbError &e) {
        throw DbError(sql, e.driverMessage());
    }
    web_ = std::make_unique<TablaWeb>(std::move(t));
    filaWeb_ = 0;
    rec_ = QSqlRecord();
    posiciones_.clear();
    // The columns carry names only, without types, which is enough for posicion and GetFieldNames
    // to work as they do with a database.
    for (const QString &c : web_->campos)
        rec_.append(QSqlField(c));
    active_ = true;
    eof_ = web_->filas.isEmpty();
}
