#include "core/dbconn.h"

#include "core/catalogo_esquema.h"

#include "core/apertura_conexion.h"
#include "core/caracteres_utf8.h"

#include "core/db_request.h"
#include "core/errores_motor.h"
#include "core/servicios_web.h"
#include "core/vlx_query.h"

#include <sql.h>
#include <sqlext.h>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>

TDBParameters parametros_bd;
DBConn *dbMic = nullptr;
DBConn *dbDNA = nullptr;

QString clave_bd_defecto() { return QStringLiteral("quintarol"); }

QStringList &log_sql()
{
    static QStringList lista;
    return lista;
}

void agrego_log_sql(const QString &sql)
{
    QStringList &l = log_sql();
    while (l.size() > 500)
        l.removeFirst();
    l.append(QDateTime::currentDateTime().toString("dd/MM/yyyy - hh:mm:ss"));
    l.append(sql);
}

namespace {
ObservadorSql &observador_sql()
{
    static ObservadorSql f;
    return f;
}
}  // namespace

void observo_sql(ObservadorSql f) { observador_sql() = std::move(f); }

void anoto_sql(const DBConn *db, const QString &sql)
{
    if (db)
        db->anoto_sentencia(sql);
    if (observador_sql())
        observador_sql()(db, sql);
}

QString motor_de_descripcion(const QString &descripcion)
{
    const QString d = descripcion.toUpper();
    QString motor;
    // Every later hit overrides an earlier one.
    if (d.contains("ACCESS"))
        motor = "ACCESS";
    if (d.contains("INTERBASE"))
        motor = "INTERBASE";
    if (d.contains("ADAPTIVE"))
        motor = "SYBASE";
    if (d.contains("IB7"))
        motor = "INTERBASE";
    if (d.contains("SQL SERVER"))
        motor = "SQLSERVER";
    if (d.contains("ORACLE"))
        motor = "ORACLE";
    if (d.contains("MYSQL"))
        motor = "MYSQL";
    if (d.contains("DBASE"))
        motor = "DBF";
    return motor;
}

namespace {

// Driver description of a data source from one of unixODBC's lists.
QString descripcion_dsn(const QString &alias, SQLUSMALLINT primero)
{
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return {};
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    QString encontrado;
    SQLCHAR nombre[512];
    SQLCHAR desc[512];
    SQLSMALLINT ln = 0, ld = 0;
    SQLUSMALLINT dir = primero;
    while (SQL_SUCCEEDED(SQLDataSources(env, dir, nombre, sizeof nombre, &ln, desc, sizeof desc, &ld))) {
        dir = SQL_FETCH_NEXT;
        if (QString::fromUtf8(reinterpret_cast<char *>(nombre)).toUpper() == alias.toUpper()) {
            encontrado = QString::fromUtf8(reinterpret_cast<char *>(desc));
            break;
        }
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return encontrado;
}

bool driver_registrado(const QString &nombre)
{
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return false;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool hay = false;
    SQLCHAR desc[512];
    SQLCHAR attr[2048];
    SQLSMALLINT ld = 0, la = 0;
    SQLUSMALLINT dir = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDrivers(env, dir, desc, sizeof desc, &ld, attr, sizeof attr, &la))) {
        dir = SQL_FETCH_NEXT;
        if (QString::fromUtf8(reinterpret_cast<char *>(desc)) == nombre) {
            hay = true;
            break;
        }
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return hay;
}

// Whether `p` opens an SQLite database: a file, or a data source or
// connection text whose driver is SQLite's.
bool abre_sqlite(const TDBParameters &p)
{
    if (!p.Path.isEmpty())
        return true;
    if (p.Alias.contains('='))
        return p.Alias.contains("sqlite", Qt::CaseInsensitive);
    QString driver = descripcion_dsn(p.Alias, SQL_FETCH_FIRST_USER);
    if (driver.isEmpty())
        driver = descripcion_dsn(p.Alias, SQL_FETCH_FIRST_SYSTEM);
    return driver.contains("sqlite", Qt::CaseInsensitive);
}

int connSeq = 0;
// Two connections may be opened at once (conecto_a_la_vez): their names are
// chosen and registered one at a time.
QMutex mutex_nombres;

}  // namespace

QString motor_de_alias(const QString &alias)
{
    QString desc = descripcion_dsn(alias, SQL_FETCH_FIRST_USER);
    if (desc.isEmpty())
        desc = descripcion_dsn(alias, SQL_FETCH_FIRST_SYSTEM);
    return motor_de_descripcion(desc);
}

QString driver_sqlite_odbc()
{
    if (driver_registrado("SQLite3"))
        return "{SQLite3}";
    for (const char *p :
         {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
          "/usr/lib/odbc/libsqlite3odbc.so", "/usr/local/lib/libsqlite3odbc.so"})
        if (QFile::exists(p))
            return p;
    return "{SQLite3}";
}

namespace {
std::atomic<int> limite_segundos{kLimiteConexion};
}  // namespace

void fijo_limite_conexion(int segundos) { limite_segundos = segundos; }
int limite_conexion() { return limite_segundos; }

namespace {

// Every opening of a connection goes through here. A server that takes the
// connection and never answers would hold the caller (the start, for an
// optional data source) for ever: the driver gives up after the limit.
bool abro(QSqlDatabase &db)
{
    db.setConnectOptions("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=" +
                         QString::number(limite_segundos));
    const bool bien = db.open();
    // The PostgreSQL driver applies the environment's locale while it
    // connects: the program's character type and numbers come back here,
    // for every connection and every reopening.
    mantengo_locale_programa();
    return bien;
}

// A failed opening's reason for lastError(): a server that cannot be reached
// in Spanish (the driver's text to the diagnostic output, for support),
// anything else as the driver says.
QString texto_sin_conexion(const QSqlError &e, const QString &alias)
{
    const QString texto = e.text();
    qWarning().noquote() << "No se pudo conectar a" << alias << ":" << texto;
    const FalloMotor f = clasifico_fallo_motor(texto, e.nativeErrorCode());
    if (f == FalloMotor::SinServidor || f == FalloMotor::ConexionPerdida)
        return frase_fallo_motor(FalloMotor::SinServidor);
    return texto;
}

}  // namespace

namespace {
// Every connection object alive, for cierro_todas_las_conexiones.
QMutex mutex_vivas;
QSet<DBConn *> &vivas()
{
    static QSet<DBConn *> v;
    return v;
}
}  // namespace

DBConn::DBConn() : Request(new TDBRequest)
{
    const QMutexLocker bloqueo(&mutex_vivas);
    vivas().insert(this);
}

void cierro_todas_las_conexiones()
{
    QSet<DBConn *> todas;
    {
        const QMutexLocker bloqueo(&mutex_vivas);
        todas = vivas();
    }
    for (DBConn *db : todas)
        db->DeConnect();
}

DBConn::~DBConn()
{
    {
        const QMutexLocker bloqueo(&mutex_vivas);
        vivas().remove(this);
    }
    delete Request;
    suelto_sentencias();
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connName_);
    }
}

bool DBConn::Connect(const TDBParameters &parameters, const QString &dbName)
{
    olvido_hallado();
    tablas_completas_.clear();
    TDBParameters p = parameters;
    tipo = p.Tipo;
    TipoMotor = motor_de_alias(p.Alias);
    if (tipo == BDParadox)
        TipoMotor = "PARADOX";
    if (p.Username.isEmpty())
        p.Username = "sysdba";
    if (p.Password.isEmpty())
        p.Password = clave_bd_defecto();
    Alias = p.Alias;
    Usuario = p.Username;
    Password = p.Password;
    UniDirectional = p.UniDirectional;

    if (tipo == BdWebData) {
        // The remote data service: nothing stays open here; every statement
        // is a request. The answer of the CONNECT request is not read.
        if (Host.isEmpty())
            Host = url_servicio_web("/ws/wsdata.exe");
        Request->UserName = Usuario;
        Request->Alias = Alias;
        Request->Password = Password;
        Request->Host = Host;
        Request->Query.clear();
        QByteArray ms;
        Request->CreateRequest(DbConnect, ms);
        try {
            Request->Execute(ms);
        } catch (const DbError &) {
        }
        lastError_.clear();
        return true;
    }

    try {
        if (!db_.isValid()) {
            const QMutexLocker bloqueo(&mutex_nombres);
            QString base = dbName.isEmpty() ? "_" + p.Alias : dbName;
            connName_ = base;
            while (QSqlDatabase::contains(connName_))
                connName_ = base + "#" + QString::number(++connSeq);
            db_ = QSqlDatabase::addDatabase("QODBC", connName_);
        } else {
            db_.close();
        }
        QString cadena;
        if (!p.Path.isEmpty()) {
            cadena = cadena_sqlite(p.Path);
            db_.setUserName({});
            db_.setPassword({});
        } else {
            cadena = p.Alias;
            db_.setUserName(p.Username);
            db_.setPassword(p.Password);
        }
        db_.setDatabaseName(cadena);
        if (!abro(db_)) {
            lastError_ = texto_sin_conexion(db_.lastError(), Alias);
            return false;
        }
        lastError_.clear();
        engine_ = Engine::Other;
        if (db_.driver()->dbmsType() == QSqlDriver::PostgreSQL) {
            engine_ = Engine::PostgreSQL;
        } else {
            QSqlQuery q(db_);
            if (q.exec("select sqlite_version()"))
                engine_ = Engine::SQLite;
        }
        configuro_sesion();
        perdida_ = false;
        ++generacion_;
        return true;
    } catch (const std::exception &e) {
        lastError_ = QString::fromUtf8(e.what());
        return false;
    }
}

QString cadena_sqlite(const QString &ruta)
{
    // A database file, opened without a data source. Every option is set here.
    // clang-format off
    return "DRIVER=" + driver_sqlite_odbc() + ";Database=" + ruta +
           ";Timeout=30000;StepAPI=0;SyncPragma=FULL;NoTXN=0;LongNames=0;NoWCHAR=0;FKSupport=0;JournalMode=WAL;";
    // clang-format on
}

std::pair<bool, bool> conecto_a_la_vez(DBConn &a, const TDBParameters &pa, DBConn &b, const TDBParameters &pb)
{
    // Opening an SQLite file is mostly loading the driver, which two threads
    // would do in turn: one after the other is quicker.
    if (abre_sqlite(pa) || abre_sqlite(pb)) {
        const bool bien_a = a.Connect(pa);
        return {bien_a, b.Connect(pb)};
    }
    QThread *const aqui = QThread::currentThread();
    bool bien_b = false;
    std::thread hilo([&] {
        try {
            bien_b = b.Connect(pb);
        } catch (...) {
            b.lastError_ = "No se pudo abrir la conexión";
        }
        // The driver object was made on this thread: it goes to the caller's.
        if (QSqlDriver *d = b.db_.driver())
            d->moveToThread(aqui);
    });
    bool bien_a = false;
    try {
        bien_a = a.Connect(pa);
    } catch (...) {
        hilo.join();
        throw;
    }
    hilo.join();
    // The two opened together: the locale is put back once both are done.
    mantengo_locale_programa();
    return {bien_a, bien_b};
}

void DBConn::configuro_sesion()
{
    if (engine_ == Engine::SQLite) {
        // A commit the program reports is on disk: write-ahead log, and
        // every commit synchronised (a data source's own options may say
        // otherwise; these hold for every connection). A writer waits for
        // another workstation's write for up to the busy time-out.
        QSqlQuery q(db_);
        q.exec("PRAGMA busy_timeout = 30000");
        q.exec("PRAGMA journal_mode = WAL");
        q.exec("PRAGMA synchronous = FULL");
    }
}

namespace {

bool algun_codigo(const QString &codigos, std::initializer_list<const char *> prefijos)
{
    for (const QString &c : codigos.split(';', Qt::SkipEmptyParts))
        for (const char *p : prefijos)
            if (c.trimmed().startsWith(QLatin1String(p), Qt::CaseInsensitive))
                return true;
    return false;
}

bool algun_texto(const QString &texto, std::initializer_list<const char *> partes)
{
    for (const char *p : partes)
        if (texto.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

bool DBConn::es_conexion_perdida(const QString &codigo, const QString &texto)
{
    return algun_codigo(codigo, {"08", "57P01", "57P02", "57P03"}) ||
           algun_texto(texto, {"terminating connection", "server closed the connection", "no connection to the server",
                               "could not send data", "could not receive data", "connection not open",
                               "the connection is dead", "connection is closed", "lost synchronization",
                               "Communication link failure", "SSL connection has been closed", "connection lost"});
}

bool DBConn::es_bloqueo_mutuo(const QString &codigo, const QString &texto)
{
    return algun_codigo(codigo, {"40P01", "40001"}) ||
           algun_texto(texto, {"deadlock detected", "could not serialize access"});
}

bool DBConn::es_ocupada(const QString &codigo, const QString &texto)
{
    Q_UNUSED(codigo);
    return algun_texto(texto, {"database is locked", "database is busy", "database table is locked"});
}

DbError DBConn::fallo(const QString &sql, const QSqlError &e)
{
    const QString codigo = e.nativeErrorCode();
    const QString texto = e.text();
    bloqueo_mutuo_ = false;
    if (isPostgres() && (es_conexion_perdida(codigo, texto) || (db_.isValid() && !db_.isOpen()))) {
        perdida_ = true;
        return DbError(sql, frase_fallo_motor(FalloMotor::ConexionPerdida) + "\r" + texto, codigo);
    }
    if (es_bloqueo_mutuo(codigo, texto)) {
        bloqueo_mutuo_ = true;
        return DbError(sql, frase_fallo_motor(FalloMotor::BloqueoMutuo) + "\r" + texto, codigo);
    }
    if (es_ocupada(codigo, texto))
        return DbError(sql, frase_fallo_motor(FalloMotor::BaseOcupada) + "\r" + texto, codigo);
    FalloMotor disco = clasifico_fallo_motor(texto, codigo);
    // SQLite cannot open, for a statement of an open database, the journal or
    // the write-ahead log it writes beside the file: its folder (a read-only
    // file system) refuses writing.
    if (isSqlite() && disco == FalloMotor::Otro && texto.contains("unable to open database file", Qt::CaseInsensitive))
        disco = FalloMotor::SoloLectura;
    if (disco == FalloMotor::DiscoLleno || disco == FalloMotor::ErrorDisco || disco == FalloMotor::SoloLectura) {
        // SQLite may end the unit by itself on a full or failing disk, or
        // leave it open where a later COMMIT or ROLLBACK fails too: the file
        // is opened again by the next operation outside a unit, so nothing of
        // this unit stays open under the saves that follow.
        if (isSqlite() && disco != FalloMotor::SoloLectura)
            perdida_ = true;
        return DbError(sql, frase_fallo_motor(disco) + "\r" + texto, codigo);
    }
    // A unique index's refusal reaches every caller in Spanish, the windows'
    // and any other (an import, a start-up step, a message's answer).
    if (disco == FalloMotor::ClaveRepetida)
        return DbError(sql, frase_fallo_motor(disco) + "\r" + texto, codigo);
    return DbError(sql, texto, codigo);
}

void DBConn::reconecto()
{
    // Statements and units of the lost session are gone with it.
    olvido_hallado();
    tablas_completas_.clear();
    suelto_sentencias();
    db_.close();
    depth_ = 0;
    jobDepth_ = 0;
    jobTransaction_ = false;
    if (!abro(db_)) {
        lastError_ = texto_sin_conexion(db_.lastError(), Alias);
        throw DbError("CONNECT", frase_fallo_motor(FalloMotor::SinServidor) + "\r" + db_.lastError().text(),
                      db_.lastError().nativeErrorCode());
    }
    lastError_.clear();
    configuro_sesion();
    perdida_ = false;
    ++generacion_;
}

void DBConn::preparo_operacion()
{
    if (!perdida_)
        return;
    if (depth_ > 0)
        throw DbError({}, frase_fallo_motor(FalloMotor::ConexionPerdida));
    reconecto();
}

void DBConn::reintento_bloqueo(const std::function<void()> &unidad)
{
    if (depth_ > 0) {
        unidad();
        return;
    }
    for (int intento = 1;; ++intento) {
        bloqueo_mutuo_ = false;
        try {
            unidad();
            return;
        } catch (...) {
            // The unit's Transaction has rolled everything back by now.
            if (!bloqueo_mutuo_ || intento >= kIntentosBloqueo || depth_ > 0)
                throw;
        }
    }
}

bool DBConn::IsConnected() const { return db_.isValid() && db_.isOpen(); }

void DBConn::DeConnect()
{
    olvido_hallado();
    tablas_completas_.clear();
    suelto_sentencias();
    if (db_.isValid())
        db_.close();
}

void DBConn::suelto_sentencias()
{
    const QSet<TVlxQuery *> consultas = std::exchange(consultas_, {});
    for (TVlxQuery *q : consultas)
        q->suelto_sentencias();
}

void DBConn::GetTableNames(QStringList &list) const
{
    list.clear();
    if (IsConnected())
        list = db_.tables(QSql::Tables);
}

bool DBConn::tableExists(const QString &table) const
{
    if (!IsConnected())
        return false;
    const QStringList t = db_.tables(QSql::Tables);
    for (const QString &n : t)
        if (n.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int DBConn::exec(const QString &sql)
{
    preparo_operacion();
    anoto_sql(this, sql);
    QSqlQuery q(db_);
    if (!q.exec(sql))
        throw fallo(sql, q.lastError());
    return q.numRowsAffected();
}

bool DBConn::acepta(const QString &sql)
{
    preparo_operacion();
    anoto_sql(this, sql);
    const QVariant h = db_.isValid() ? db_.driver()->handle() : QVariant();
    if (!h.isValid() || h.metaType() != QMetaType::fromType<SQLHANDLE>() ||
        !*static_cast<const SQLHANDLE *>(h.constData())) {
        QSqlQuery q(db_);
        if (q.exec(sql))
            return true;
        fallo(sql, q.lastError());
        return false;
    }
    SQLHSTMT sentencia = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, *static_cast<const SQLHANDLE *>(h.constData()), &sentencia)))
        return false;
    const std::u16string texto = sql.toStdU16String();
    const SQLRETURN r =
        SQLExecDirectW(sentencia, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(texto.c_str())), SQL_NTS);
    const bool ok = SQL_SUCCEEDED(r) || r == SQL_NO_DATA;
    if (!ok) {
        // The engine's codes and text, classified as any failure is (a lost
        // connection is opened again by the next operation).
        QStringList codigos, textos;
        SQLWCHAR estado[SQL_SQLSTATE_SIZE + 1];
        SQLWCHAR mensaje[SQL_MAX_MESSAGE_LENGTH];
        SQLINTEGER nativo = 0;
        SQLSMALLINT largo = 0;
        for (SQLSMALLINT i = 1; SQL_SUCCEEDED(SQLGetDiagRecW(SQL_HANDLE_STMT, sentencia, i, estado, &nativo, mensaje,
                                                             SQL_MAX_MESSAGE_LENGTH, &largo));
             ++i) {
            codigos << QString::fromUtf16(reinterpret_cast<const char16_t *>(estado));
            textos << QString::fromUtf16(reinterpret_cast<const char16_t *>(mensaje),
                                         std::min<qsizetype>(largo, SQL_MAX_MESSAGE_LENGTH - 1));
        }
        fallo(sql, QSqlError(textos.join(' '), {}, QSqlError::StatementError, codigos.join(';')));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, sentencia);
    return ok;
}

void DBConn::exec_sin_anotar(const QString &sql)
{
    // The unit's own BEGIN and COMMIT, as the driver's transaction calls are:
    // not statements of the program, so the SQL observer does not see them.
    preparo_operacion();
    QSqlQuery q(db_);
    if (!q.exec(sql))
        throw fallo(sql, q.lastError());
}

void DBConn::BeginTransaction()
{
    if (tipo != BDAdo)
        return;
    if (!db_.transaction())
        throw DbError("BEGIN", db_.lastError().text());
    sin_sentencias_ = true;
    ++depth_;
}

void DBConn::EndTransaction()
{
    if (tipo != BDAdo || depth_ == 0)
        return;
    --depth_;
    if (!db_.commit())
        throw DbError("COMMIT", db_.lastError().text());
}

bool DBConn::widenColumn(const QString &tabla, const QString &campo, int largo)
{
    // A start on a database at the last version: the start that brought it
    // there widened the columns of the tables it had, as it made their indexes.
    if (tabla_al_dia(this, tabla) || columna_conocida(tabla, campo, largo))
        return true;
    if (!amplio_en_motor(tabla, campo, largo))
        return false;
    anoto_columna(tabla, campo, largo);
    return true;
}

bool DBConn::amplio_en_motor(const QString &tabla, const QString &campo, int largo)
{
    try {
        if (isPostgres()) {
            // The column's declared type and length in one catalogue read;
            // its columns are expressions, for which the driver looks up no
            // column descriptions (the record of the table cost one each).
            TVlxQuery q(this, true);
            q.Open(
                {"select t.typname::text, a.atttypmod + 0 from pg_attribute a "
                 "join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace "
                 "join pg_type t on t.oid = a.atttypid where n.nspname = current_schema() and c.relname = " +
                 q.StrQuoted(tabla.toLower()) + " and a.attname = " + q.StrQuoted(campo.toLower()) +
                 " and a.attnum > 0 and not a.attisdropped"});
            const QString tipo = q.Eof() ? QString() : q.Field(0).AsString();
            const int modificador = q.Eof() ? 0 : q.Field(1).AsInteger();
            q.Close();
            if (tipo == "text" || ((tipo == "varchar" || tipo == "bpchar") && modificador < 0))
                return true;  // no limit: holds any length
            if ((tipo == "varchar" || tipo == "bpchar") && modificador - 4 >= largo)
                return true;  // never narrowed
            if (tipo == "varchar" || tipo == "bpchar") {
                exec("ALTER TABLE " + tabla + " ALTER COLUMN " + campo + " TYPE varchar(" + QString::number(largo) +
                     ")");
                return true;
            }
            // Not found here, or not a character column: as the driver describes it.
            QSqlRecord r = db_.record(tabla);
            if (r.isEmpty())
                r = db_.record(tabla.toLower());  // the name as PostgreSQL keeps it
            const QSqlField f = r.field(campo);
            if (f.isValid() && f.length() >= largo)
                return true;  // never narrowed
            exec("ALTER TABLE " + tabla + " ALTER COLUMN " + campo + " TYPE varchar(" + QString::number(largo) + ")");
            return true;
        }
        // SQLite keeps text of any length in a varchar column: nothing to do.
        return isSqlite();
    } catch (const DbError &) {
        return false;
    }
}

void DBConn::lockJob(qint64 key)
{
    if (isPostgres()) {
        exec("select pg_advisory_lock(" + QString::number(key) + ")");
    } else if (isSqlite() && depth_ == 0) {
        exec("BEGIN IMMEDIATE");
        depth_ = 1;
        jobTransaction_ = true;
    }
    ++jobDepth_;
}

void DBConn::unlockJob(qint64 key)
{
    if (jobDepth_ > 0)
        --jobDepth_;
    if (isPostgres()) {
        if (!perdida_)
            exec("select pg_advisory_unlock(" + QString::number(key) + ")");
    } else if (jobTransaction_ && jobDepth_ == 0) {
        // A nested job leaves the outer one's transaction open.
        jobTransaction_ = false;
        depth_ = 0;
        try {
            exec("COMMIT");
        } catch (const DbError &) {
            if (!perdida_) {
                try {
                    exec("ROLLBACK");
                } catch (const DbError &) {
                    perdida_ = true;  // reopened by the next operation
                }
            }
            throw;
        }
    }
}

void DBConn::anoto_sonda_cierta(const QString &sql)
{
    sondas_ciertas_.insert(sql);
    // Inside a unit the probe may have seen what the unit made.
    al_deshacer([this] { sondas_ciertas_.clear(); });
}

void DBConn::olvido_hallado() const
{
    sondas_ciertas_.clear();
    indices_conocidos_.clear();
    columnas_conocidas_.clear();
}

bool DBConn::indice_conocido(const QString &indice, bool unico) const
{
    const auto i = indices_conocidos_.constFind(indice.toLower());
    return i != indices_conocidos_.cend() && (i.value() || !unico);
}

void DBConn::anoto_indice(const QString &indice, bool unico)
{
    bool &u = indices_conocidos_[indice.toLower()];
    u = u || unico;
    // Made inside a unit, it goes when the unit rolls back.
    al_deshacer([this] { olvido_hallado(); });
}

bool DBConn::columna_conocida(const QString &tabla, const QString &campo, int largo) const
{
    return columnas_conocidas_.value(tabla.toLower() + "." + campo.toLower(), 0) >= largo;
}

void DBConn::anoto_columna(const QString &tabla, const QString &campo, int largo)
{
    int &l = columnas_conocidas_[tabla.toLower() + "." + campo.toLower()];
    l = std::max(l, largo);
    al_deshacer([this] { olvido_hallado(); });
}

void DBConn::anoto_sentencia(const QString &sql) const
{
    if (!sondas_ciertas_.isEmpty() || !indices_conocidos_.isEmpty() || !columnas_conocidas_.isEmpty() ||
        !tablas_completas_.isEmpty()) {
        const QStringView s = QStringView(sql).trimmed();
        if (s.startsWith(QLatin1String("rollback"), Qt::CaseInsensitive)) {
            // It undoes nothing the start found.
            olvido_hallado();
        } else {
            for (const char *palabra : {"alter", "drop", "rename"})
                if (s.startsWith(QLatin1String(palabra), Qt::CaseInsensitive)) {
                    sondas_ciertas_.clear();
                    // A column added takes no index away and narrows none.
                    static const QRegularExpression agrega(R"(^alter\s+table\s+\w+\s+add\s)",
                                                           QRegularExpression::CaseInsensitiveOption);
                    if (!agrega.match(sql.trimmed()).hasMatch()) {
                        olvido_hallado();
                        tablas_completas_.clear();
                    }
                    break;
                }
        }
    }
    if (sin_sentencias_ && !sql.startsWith("SAVEPOINT ") && !sql.startsWith("RELEASE SAVEPOINT ") &&
        !sql.startsWith("ROLLBACK TO SAVEPOINT "))
        sin_sentencias_ = false;
}

void DBConn::abro_en_servidor()
{
    // The PostgreSQL driver sends BEGIN with the transaction's first
    // statement, and a failure of that statement (or of the first one after
    // savepoints only) rolls back the whole transaction, savepoints included.
    // A statement whose failure is tolerated needs one before it; a unit whose
    // first statement fails rolls back anyway and needs none.
    if (isPostgres() && inTransaction() && sin_sentencias_)
        exec("select 1");
}

QString DBConn::savepoint()
{
    abro_en_servidor();
    const QString name = "sp_vlx_" + QString::number(++savepointSeq_);
    exec("SAVEPOINT " + name);
    return name;
}

void DBConn::releaseSavepoint(const QString &name) { exec("RELEASE SAVEPOINT " + name); }

void DBConn::rollbackToSavepoint(const QString &name)
{
    exec("ROLLBACK TO SAVEPOINT " + name);
    exec("RELEASE SAVEPOINT " + name);
}

void DBConn::comienzo_transaccion()
{
    preparo_operacion();
    if (isSqlite()) {
        // A writing unit takes the database's write lock at once, waiting for
        // the busy time-out; a deferred one could find, at its first write,
        // that another workstation wrote since it read, and fail at once.
        exec_sin_anotar("BEGIN IMMEDIATE");
        return;
    }
    if (!db_.transaction())
        throw fallo("BEGIN", db_.lastError());
    // The driver sends BEGIN with the unit's first statement (see abro_en_servidor).
    sin_sentencias_ = true;
}

void DBConn::al_deshacer(std::function<void()> deshago)
{
    if (depth_ > 0)
        deshacer_.emplace_back(depth_, std::move(deshago));
}

void DBConn::termino_nivel(int profundidad, bool confirmado)
{
    // Noted inside the scope that ended: deeper than `profundidad` (the list
    // never gets shallower towards its end).
    if (confirmado) {
        if (profundidad == 0) {
            deshacer_.clear();
            ++confirmadas_;
        }
        for (auto &e : deshacer_)
            e.first = std::min(e.first, profundidad);
        return;
    }
    while (!deshacer_.empty() && deshacer_.back().first > profundidad) {
        const std::function<void()> f = std::move(deshacer_.back().second);
        deshacer_.pop_back();
        f();
    }
}

DBConn::Transaction::Transaction(DBConn &db)
    : db_(db), depth_(db.depth_), uncaught_(std::uncaught_exceptions()), generacion_(db.generacion_)
{
    if (depth_ == 0) {
        try {
            db_.comienzo_transaccion();
        } catch (const DbError &) {
            // Nothing of the unit reached the server: on a connection found
            // lost right here the unit starts again on a new one.
            if (!db_.perdida_)
                throw;
            if (db_.db_.isValid())
                db_.db_.rollback();
            db_.reconecto();
            db_.comienzo_transaccion();
        }
        generacion_ = db_.generacion_;
    } else {
        db_.abro_en_servidor();
        db_.exec("SAVEPOINT sp_tx_" + QString::number(depth_));
    }
    ++db_.depth_;
}

DBConn::Transaction::~Transaction() noexcept(false)
{
    if (done_)
        return;
    if (std::uncaught_exceptions() > uncaught_) {
        try {
            rollback();
        } catch (...) {
        }
        return;
    }
    commit();
}

void DBConn::Transaction::commit()
{
    if (done_)
        return;
    done_ = true;
    if (generacion_ != db_.generacion_) {
        db_.termino_nivel(depth_, false);
        throw DbError("COMMIT", frase_fallo_motor(FalloMotor::ConexionPerdida));
    }
    --db_.depth_;
    if (db_.perdida_) {
        if (depth_ == 0)
            db_.db_.rollback();
        db_.termino_nivel(depth_, false);
        throw DbError("COMMIT", frase_fallo_motor(FalloMotor::ConexionPerdida));
    }
    if (depth_ == 0) {
        if (db_.isSqlite()) {
            try {
                db_.exec_sin_anotar("COMMIT");
            } catch (const DbError &) {
                // A unit the engine could neither commit nor roll back may
                // stay open on this connection, hiding every later save from
                // the other workstations: the file is opened again by the
                // next operation.
                if (!db_.perdida_) {
                    try {
                        db_.exec_sin_anotar("ROLLBACK");
                    } catch (const DbError &) {
                        db_.perdida_ = true;
                    }
                }
                db_.termino_nivel(depth_, false);
                throw;
            }
            db_.termino_nivel(depth_, true);
            return;
        }
        if (!db_.db_.commit()) {
            const DbError err = db_.fallo("COMMIT", db_.db_.lastError());
            db_.db_.rollback();
            db_.termino_nivel(depth_, false);
            throw err;
        }
    } else {
        db_.exec("RELEASE SAVEPOINT sp_tx_" + QString::number(depth_));
    }
    db_.termino_nivel(depth_, true);
}

void DBConn::Transaction::rollback()
{
    if (done_)
        return;
    done_ = true;
    // What the unit changed in memory goes back first: the statements below may fail.
    db_.termino_nivel(depth_, false);
    if (generacion_ != db_.generacion_)
        return;  // the unit went with the lost session
    --db_.depth_;
    if (db_.perdida_) {
        if (depth_ == 0)
            db_.db_.rollback();
        return;
    }
    if (depth_ == 0) {
        if (db_.isSqlite()) {
            try {
                db_.exec_sin_anotar("ROLLBACK");
            } catch (const DbError &) {
                db_.perdida_ = true;  // reopened by the next operation, as above
                throw;
            }
            return;
        }
        // A rollback the server did not take leaves the session in an unknown
        // state: it is reopened by the next operation.
        if (!db_.db_.rollback())
            db_.perdida_ = true;
    } else {
        db_.exec("ROLLBACK TO SAVEPOINT sp_tx_" + QString::number(depth_));
        db_.exec("RELEASE SAVEPOINT sp_tx_" + QString::number(depth_));
    }
}
