#pragma once
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QSqlError;

#include "core/dberror.h"

// Access path of a connection. Every connection of the program opens through
// ODBC; the other values are kept because stored settings and callers name them.
enum TDBAccess { BDAdo = 0, BDSqlConn = 1, BDFireDac = 2, BDParadox = 3, BDBDE = 4, BDUnDefined = 5, BdWebData = 6 };
enum TDBAction { DbConnect = 0, DbActive = 1, DbExecSql = 2 };

struct TDBParameters {
    QString Alias;
    QString Username;
    QString Password;
    TDBAccess Tipo = BDFireDac;
    QString Server;
    QString Path;  // SQLite file opened without a data source
    bool UniDirectional = true;
};

// The password the databases are created with when none is configured.
QString clave_bd_defecto();

class DBConn;

// The program-wide SQL log (kept, never written anywhere).
QStringList &log_sql();
void agrego_log_sql(const QString &sql);

// Test hook: when set, receives every statement a connection runs through the
// query object or DBConn::exec, with its connection, before it runs.
using ObservadorSql = std::function<void(const DBConn *db, const QString &sql)>;
void observo_sql(ObservadorSql f);
void anoto_sql(const DBConn *db, const QString &sql);

// Engine of a data source, from the ODBC data-source lists (user, then system).
QString motor_de_alias(const QString &alias);
// Engine name from a driver description ("" when none of the known ones).
QString motor_de_descripcion(const QString &descripcion);
// The SQLite ODBC driver: its registered name in braces, or its library path.
QString driver_sqlite_odbc();
// The connection text of the SQLite database file `ruta`, with every option set.
QString cadena_sqlite(const QString &ruta);

class TDBRequest;
class TVlxQuery;

// Key of the lock between workstations (DBConn::lockJob) that serialises the
// creation of the database's objects at start-up and the upgrade chain.
constexpr qint64 kBloqueoPuestos = 0x63617276616E7401LL;

std::pair<bool, bool> conecto_a_la_vez(DBConn &a, const TDBParameters &pa, DBConn &b, const TDBParameters &pb);

// One open database.
class DBConn {
public:
    enum class Engine { SQLite, PostgreSQL, Other };

    DBConn();
    ~DBConn();
    DBConn(const DBConn &) = delete;
    DBConn &operator=(const DBConn &) = delete;

    // Never raises: a failed connection gives false (the driver's text in lastError()).
    bool Connect(const TDBParameters &parameters, const QString &dbName = {});
    // Opens `a` with `pa` and `b` with `pb`, at the same time (`b` on a worker
    // thread) unless one of them is an SQLite database: opening a PostgreSQL
    // connection is mostly waiting for the server. Each result is Connect's;
    // both connections belong to the calling thread afterwards.
    friend std::pair<bool, bool> conecto_a_la_vez(DBConn &a, const TDBParameters &pa, DBConn &b,
                                                  const TDBParameters &pb);
    bool IsConnected() const;
    void DeConnect();
    void GetTableNames(QStringList &list) const;
    bool tableExists(const QString &table) const;
    // Begin and commit on a connection opened as BDAdo; no effect on the other
    // paths, whose units of work use the scoped Transaction below.
    void BeginTransaction();
    void EndTransaction();
    QString SqlDatabase() const { return {}; }
    QString _usuario() const { return Usuario; }

    QSqlDatabase &db() { return db_; }
    const QString &connectionName() const { return connName_; }
    QString lastError() const { return lastError_; }
    Engine engine() const { return engine_; }
    bool isPostgres() const { return engine_ == Engine::PostgreSQL; }
    bool isSqlite() const { return engine_ == Engine::SQLite; }

    // Engine-aware DDL, the one place where the two engines differ.
    // Widens a text column, never narrowing it; true when the column now
    // holds `largo` characters.
    bool widenColumn(const QString &tabla, const QString &campo, int largo);
    // Serialises one job between every connection to the database until
    // unlockJob: PostgreSQL takes an advisory lock of the session (`key`);
    // SQLite opens an immediate transaction (the database's write lock), in
    // which the job's own transactions become savepoints; unlockJob commits it.
    void lockJob(qint64 key);
    void unlockJob(qint64 key);

    // Runs one statement; throws DbError. Gives the rows it changed (-1 when
    // the driver does not tell).
    int exec(const QString &sql);
    // Runs a probe (a select whose rows nobody reads) and tells whether the
    // engine took it; its failure is not reported, but a lost connection is
    // noted as by any other statement. Through the ODBC handle of the
    // connection: no column of the result is described (the PostgreSQL
    // driver looks up the description of every table a result comes from).
    bool acepta(const QString &sql);

    // ---- Failures of the server ----
    // The DbError of a failed statement. A lost connection (server restarted,
    // session ended by the administrator) gets a Spanish text and is opened
    // again by the next operation outside a unit of work; a deadlock or a
    // busy database gets its own Spanish text. The driver's text follows.
    DbError fallo(const QString &sql, const QSqlError &e);
    // Called before every operation: reopens a lost connection when no unit
    // of work is open on it (one that is still open fails again).
    void preparo_operacion();
    bool perdida() const { return perdida_; }
    // Grows each time the connection is opened again: statement handles of
    // an earlier opening are useless.
    int generacion() const { return generacion_; }
    // Runs a unit of work (it opens its own Transaction); when the server
    // chose it as the victim of a deadlock it runs again, up to
    // kIntentosBloqueo times, before the failure reaches the caller. Nested
    // in another unit it runs once.
    static constexpr int kIntentosBloqueo = 4;
    void reintento_bloqueo(const std::function<void()> &unidad);
    // Classification of a driver's failure (SQLSTATE list and text).
    static bool es_conexion_perdida(const QString &codigo, const QString &texto);
    static bool es_bloqueo_mutuo(const QString &codigo, const QString &texto);
    static bool es_ocupada(const QString &codigo, const QString &texto);

    // Scoped transaction: commits at the end of the scope, rolls back when an
    // exception leaves it. Nested scopes become savepoints.
    class Transaction {
    public:
        explicit Transaction(DBConn &db);
        ~Transaction() noexcept(false);
        void commit();
        void rollback();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;

    private:
        DBConn &db_;
        int depth_;
        int uncaught_;
        int generacion_;
        bool done_ = false;
    };
    bool inTransaction() const { return depth_ > 0; }
    int transactionDepth() const { return depth_; }
    // What undoes, in memory, an effect of the open unit (a record's version
    // moved by its save): run when the unit (or the scope it was noted in)
    // rolls back, forgotten when the outermost unit commits. Outside a unit
    // nothing is noted.
    void al_deshacer(std::function<void()> deshago);

    // Savepoint helpers for statements whose failure is expected inside a unit.
    // On PostgreSQL a unit that has run no statement yet gets one first, so
    // the tolerated failure undoes only what follows the savepoint.
    QString savepoint();
    void releaseSavepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);
    // Called for every statement before it runs (anoto_sql): the open
    // transaction has run one, savepoints aside.
    void anoto_sentencia(const QString &sql) const;
    // The probes (existe_sql) this connection found true, answered again
    // without a round trip: a table or column a running program saw does
    // not go away by itself. Forgotten when this connection alters, drops or
    // renames anything, when a unit or a savepoint of it rolls back, and when
    // it connects again.
    bool sonda_cierta(const QString &sql) const { return sondas_ciertas_.contains(sql); }
    void anoto_sonda_cierta(const QString &sql);
    // What this connection knows of its tables' indexes and widened columns,
    // so that an object built again (a send's own records) reads no
    // catalogue: the tables a start at the last version found (their
    // indexes made and columns widened by the start that brought the
    // database there), and each index and widened column this connection
    // found or made since (lower-case names). Forgotten as the true probes
    // are; the start's tables only when this connection alters, drops or
    // renames anything, or connects again.
    bool tabla_completa(const QString &tabla) const { return tablas_completas_.contains(tabla.toLower()); }
    void anoto_tablas_completas(const QSet<QString> &tablas) { tablas_completas_.unite(tablas); }
    bool indice_conocido(const QString &indice, bool unico) const;
    void anoto_indice(const QString &indice, bool unico);
    bool columna_conocida(const QString &tabla, const QString &campo, int largo) const;
    void anoto_columna(const QString &tabla, const QString &campo, int largo);
    // The units of work committed on this connection (the outermost ones).
    int unidades_confirmadas() const { return confirmadas_; }

    QString Usuario, Password, Alias;
    QString TipoMotor;
    QString version;
    TDBAccess tipo = BDFireDac;
    bool UniDirectional = true;
    QString Host;
    TDBRequest *Request = nullptr;
    QString IDExterno;

private:
    friend class Transaction;
    friend class TVlxQuery;
    QSqlDatabase db_;
    // The query objects holding statement handles on this connection. The
    // handles are freed before the connection closes: a statement left open
    // keeps the driver's connection and environment handles alive (and the
    // driver manager walks every handle it keeps on each call).
    QSet<TVlxQuery *> consultas_;
    void suelto_sentencias();
    QString connName_;
    QString lastError_;
    Engine engine_ = Engine::Other;
    int depth_ = 0;
    int savepointSeq_ = 0;
    bool jobTransaction_ = false;  // the SQLite transaction of lockJob is open
    int jobDepth_ = 0;             // nested lockJob calls
    bool perdida_ = false;         // the connection was lost; reopened by the next operation
    bool bloqueo_mutuo_ = false;   // the last failure was a deadlock (or serialisation) victim
    int generacion_ = 0;
    // The undo actions of the open unit, with the depth they were noted at.
    std::vector<std::pair<int, std::function<void()>>> deshacer_;
    // A scope at `profundidad` ended: its undo actions run (rolled back) or
    // pass to the enclosing scope (committed; dropped at the outermost).
    void termino_nivel(int profundidad, bool confirmado);
    // The open transaction has run no statement yet but savepoints: on
    // PostgreSQL it is not open on the server before its first statement.
    mutable bool sin_sentencias_ = false;
    mutable QSet<QString> sondas_ciertas_;
    mutable QSet<QString> tablas_completas_;
    mutable QHash<QString, bool> indices_conocidos_;  // index -> unique
    mutable QHash<QString, int> columnas_conocidas_;  // "tabla.columna" -> the length it holds
    int confirmadas_ = 0;
    // Forgets what this connection found of its tables (not the start's).
    void olvido_hallado() const;
    void abro_en_servidor();
    void configuro_sesion();
    void reconecto();
    void comienzo_transaccion();
    void exec_sin_anotar(const QString &sql);
    // widenColumn without what this connection knows of its columns.
    bool amplio_en_motor(const QString &tabla, const QString &campo, int largo);
};

// The shared parameter record. Each opener sets every field it relies on.
extern TDBParameters parametros_bd;

// The two connections of a run.
extern DBConn *dbMic;
extern DBConn *dbDNA;
