/*
 * Lets one program at a time send a manifest, through a row in envios_en_curso that names the
 * workstation, the process and the moment the claim ends. reclamo takes the row, sigo_reclamando
 * extends it and libero deletes it. Ends are computed and compared by the database's clock, not by
 * the program's. A set in memory, guarded by a mutex, remembers the claims each connection holds,
 * so that queries about other senders leave them out. After a refusal or a loss, ajeno tells the
 * messages who holds the claim, if anybody does.
 */
#include "messaging/reclamo_envio.h"

#include <optional>

#include <signal.h>
#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QSysInfo>
#include <QTimeZone>
#include <cerrno>

#include "core/ajustes.h"
#include "core/campos.h"
#include "core/dbconn.h"
#include "core/fechas.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "documents/envio_en_curso.h"
#include "messaging/descripciones_mensajeria.h"

namespace {

constexpr const char *kFormato = "yyyyMMddHHmmss";

// Signal 0 sends nothing and only tests the process; EPERM means it exists but may not be
// signalled. Zero and negative values are kept out because kill takes them as process groups.
bool existe_proceso(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

// The claims each connection of this program holds: its own sends.
QMutex mutex_propios;
// The key includes the connection, so a claim taken through another connection of this program
// still counts as somebody else's.
QSet<QPair<const DBConn *, int>> &propios()
{
    static QSet<QPair<const DBConn *, int>> p;
    return p;
}
bool es_propio(const DBConn *db, int codigo)
{
    QMutexLocker l(&mutex_propios);
    return propios().contains({db, codigo});
}
void anoto_propio(const DBConn *db, int codigo, bool tomado)
{
    QMutexLocker l(&mutex_propios);
    if (tomado)
        propios().insert({db, codigo});
    else
        propios().remove({db, codigo});
}

// A claim's row; the manifest's key is known to whoever reads it.
struct fila_reclamo_t {
    int codigo = 0;
    QString puesto;
    int proceso = 0;
    QString hasta;  // yyyyMMddHHmmss, UTC
};

const Campos<fila_reclamo_t> &campos_reclamo()
{
    // codigo is not loaded from the row because leo_reclamo does not select it; reclamados sets it
    // by hand.
    static const Campos<fila_reclamo_t> c{tabla_envios_en_curso(),
                                          {{"codigo", &fila_reclamo_t::codigo, Campo_SinCargar},
                                           {"puesto", &fila_reclamo_t::puesto},
                                           {"proceso", &fila_reclamo_t::proceso},
                                           {"hasta", &fila_reclamo_t::hasta}}};
    return c;
}

// The claim stored on `codigo`, if any, and the server's clock as it was read.
struct reclamo_leido_t {
    fila_reclamo_t fila;
    QString ahora;
};
std::optional<reclamo_leido_t> leo_reclamo(TVlxQuery &q, int codigo)
{
    // The clock comes in the same query as the row, so vivo compares both as of one moment.
    q.Open({"select puesto, proceso, hasta, " + reclamo_envio_t::reloj_sql(q.Database()) +
            " as ahora from envios_en_curso where codigo=" + QString::number(codigo)});
    std::optional<reclamo_leido_t> r;
    if (!q.Eof()) {
        r.emplace();
        campos_reclamo().cargo(r->fila, q);
        r->ahora = q.FieldByName("ahora").AsString();
    }
    q.Close();
    return r;
}

QDateTime momento_utc(const QString &hasta)
{
    QDateTime m = QDateTime::fromString(hasta, kFormato);
    m.setTimeZone(QTimeZone::utc());
    return m;
}

}  // namespace

// Both databases give fourteen digits in UTC, so comparing the texts compares the moments, in SQL
// and in vivo alike. On PostgreSQL statement_timestamp advances within a transaction, where now()
// would stay at its start.
QString reclamo_envio_t::reloj_sql(const DBConn *db, int segundos)
{
    const QString n = QString::number(segundos);
    if (db->isPostgres())
        return "to_char(statement_timestamp() at time zone 'UTC'" +
               (segundos ? " + interval '" + n + " seconds'" : QString()) + ", 'YYYYMMDDHH24MISS')";
    return "strftime('%Y%m%d%H%M%S', 'now'" + (segundos ? ", '" + n + " seconds'" : QString()) + ")";
}

reclamo_envio_t::reclamo_envio_t(DBConn *db)
    : puesto(QSysInfo::machineHostName()),
      proceso(QCoreApplication::applicationPid()),
      proceso_vivo(existe_proceso),
      db_(db)
{
    TablaMaestra tabla(db_, tabla_envios_en_curso());
    try {
        tabla.preparo();
    } catch (const DbError &) {
        // Another workstation created it at the same moment.
        if (!tabla.existe_tabla())
            throw;
    }
}

QString reclamo_envio_t::mensaje_rechazo() const
{
    QString texto = QStringLiteral("El manifiesto ya se está enviando desde otro puesto");
    if (!ajeno.puesto.trimmed().isEmpty())
        texto += " (" + ajeno.puesto.trimmed() + ")";
    texto += ".";
    if (ajeno.hasta.isValid()) {
        const QDateTime local = ajeno.hasta.toLocalTime();
        texto += " Su reserva vale hasta las " + formato_fecha(local, "hh:nn:ss") + " del " +
                 formato_fecha(local, "dd/mm/yyyy") +
                 "; si el programa de ese puesto se cerró o dejó de responder, desde ese momento puede enviarlo "
                 "desde aquí.";
    }
    return texto;
}

QString reclamo_envio_t::mensaje_perdido(const QString &que) const
{
    QString texto = "La reserva de envío venció antes de mandar " + que + " a aduana, y no se envió nada";
    // An invalid end means sigo_reclamando found no live claim, so the user may try again at once.
    if (!ajeno.hasta.isValid())
        return texto + ". Puede enviarlo de nuevo.";
    const QString otro = ajeno.puesto.trimmed();
    return texto + ": ahora lo envía " + (otro.isEmpty() ? QStringLiteral("otro puesto") : "el puesto " + otro) +
           ". Vuelva a enviarlo cuando ese envío termine, si sigue pendiente.";
}

bool reclamo_envio_t::vivo(const QString &su_puesto, qint64 su_proceso, const QString &hasta,
                           const QString &ahora) const
{
    if (hasta < ahora)
        return false;
    // Only processes of this workstation can be looked up, so a claim left by a dead one falls
    // before its time. Claims of other workstations, and this process's own, stand until they end.
    if (su_puesto == puesto && su_proceso != proceso && proceso_vivo)
        return proceso_vivo(su_proceso);
    return true;
}

void reclamo_envio_t::inserto(TVlxQuery &q, int codigo, int segundos) const
{
    // The name goes through the same ajusto as in sigo_reclamando and libero, whose conditions
    // must match the stored text.
    q.ExecSQL({"insert into envios_en_curso (codigo, puesto, proceso, hasta) values (" + QString::number(codigo) + "," +
               q.StrQuoted(tabla_envios_en_curso().ajusto("puesto", puesto)) + "," + QString::number(int(proceso)) +
               "," + reloj_sql(db_, segundos) + ")"});
}

void reclamo_envio_t::anoto_ajeno(const QString &su_puesto, const QString &hasta)
{
    ajeno.puesto = su_puesto;
    ajeno.hasta = momento_utc(hasta);
}

bool reclamo_envio_t::reclamo(int codigo, int segundos)
{
    ajeno = {};
    TVlxQuery q(db_);
    // Nobody's claim on it, as a rule: the one INSERT takes it. A row there
    // already (a live claim, or one a program that died left) refuses it,
    // and the claim is then decided below, in a unit. Inside a unit of the
    // caller's a refused statement would undo it on PostgreSQL: not tried.
    if (!db_->inTransaction()) {
        try {
            inserto(q, codigo, segundos);
            anoto_propio(db_, codigo, true);
            return true;
        } catch (const DbError &) {
            // Decided below; a failure of another kind fails there again.
        }
    }
    DBConn::Transaction tr(*db_);
    // A dead row must go before the insert, which its key would refuse. Returning false skips the
    // commit, and the claim is noted as own only after the commit.
    if (!quito_reclamo_muerto(q, codigo) || !inserto_disputado(q, codigo, segundos))
        return false;
    tr.commit();
    anoto_propio(db_, codigo, true);
    return true;
}

// True means no live claim stands in the way. The delete names every column read, so a row renewed
// or replaced meanwhile stays, and the insert that follows is refused.
bool reclamo_envio_t::quito_reclamo_muerto(TVlxQuery &q, int codigo)
{
    const std::optional<reclamo_leido_t> leido = leo_reclamo(q, codigo);
    if (!leido)
        return true;
    const fila_reclamo_t *suyo = &leido->fila;
    if (vivo(suyo->puesto, suyo->proceso, suyo->hasta, leido->ahora)) {
        anoto_ajeno(suyo->puesto, suyo->hasta);
        return false;
    }
    // The claim of a program that died: only that one goes.
    q.ExecSQL({"delete from envios_en_curso where codigo=" + QString::number(codigo),
               "and puesto=" + q.StrQuoted(suyo->puesto), "and proceso=" + QString::number(suyo->proceso),
               "and hasta=" + q.StrQuoted(suyo->hasta)});
    return true;
}

bool reclamo_envio_t::inserto_disputado(TVlxQuery &q, int codigo, int segundos)
{
    // Two programs claiming at the same moment: the key lets one in.
    const QString sp = db_->savepoint();
    try {
        inserto(q, codigo, segundos);
    } catch (const DbError &) {
        // After an error PostgreSQL refuses further statements in the unit until a rollback, so
        // the read below needs this first.
        db_->rollbackToSavepoint(sp);
        const std::optional<reclamo_leido_t> suyo = leo_reclamo(q, codigo);
        // With no row there, the insert failed for some reason other than the key.
        if (!suyo)
            throw;
        anoto_ajeno(suyo->fila.puesto, suyo->fila.hasta);
        return false;
    }
    db_->releaseSavepoint(sp);
    return true;
}

// Extends the own claim to segundos from now. False means it had ended or was gone; an expired
// claim is not revived, since another program may already have treated the manifest as free.
bool reclamo_envio_t::sigo_reclamando(int codigo, int segundos)
{
    ajeno = {};
    TVlxQuery q(db_);
    const QString mio = "where codigo=" + QString::number(codigo) +
                        " and puesto=" + q.StrQuoted(tabla_envios_en_curso().ajusto("puesto", puesto)) +
                        " and proceso=" + QString::number(int(proceso));
    int filas = db_->exec("update envios_en_curso set hasta=" + reloj_sql(db_, segundos) + " " + mio +
                          " and hasta>=" + reloj_sql(db_));
    // The second taken off allows for the clock moving between the statements: with 300 seconds,
    // an update at second 10 stores 310, and a check at second 11 asks for at least 310.
    if (filas < 0) {
        // A driver that does not count: what the row holds now says it.
        q.Open({"select count(*) from envios_en_curso", mio + " and hasta>=" + reloj_sql(db_, segundos - 1)});
        filas = q.Field(0).AsInteger();
        q.Close();
    }
    if (filas > 0)
        return true;
    anoto_propio(db_, codigo, false);
    // The own expired row does not count as live, so ajeno stays empty, which is what
    // mensaje_perdido tests.
    if (const std::optional<reclamo_leido_t> suyo = leo_reclamo(q, codigo);
        suyo && vivo(suyo->fila.puesto, suyo->fila.proceso, suyo->fila.hasta, suyo->ahora))
        anoto_ajeno(suyo->fila.puesto, suyo->fila.hasta);
    return false;
}

// Matches only this workstation and process, so a claim another program took over is left alone.
void reclamo_envio_t::libero(int codigo)
{
    TVlxQuery q(db_);
    q.ExecSQL({"delete from envios_en_curso where codigo=" + QString::number(codigo),
               "and puesto=" + q.StrQuoted(tabla_envios_en_curso().ajusto("puesto", puesto)),
               "and proceso=" + QString::number(proceso)});
    anoto_propio(db_, codigo, false);
}

// A plain number is one manifest's key, and a claim held by this connection is answered without a
// query. Other text enters the SQL as it stands, so it must fit inside in (...), such as 4,7 or a
// subselect.
std::optional<ReclamoVivo> reclamo_envio_t::reclamado_por_otro(DBConn *db, const QString &manifiestos)
{
    bool es_clave = false;
    const int codigo = manifiestos.toInt(&es_clave);
    if (es_clave && es_propio(db, codigo))
        return std::nullopt;
    const QList<ReclamoVivo> r = reclamados(db, manifiestos, true);
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

QList<int> reclamo_envio_t::reclamados_por_otro(DBConn *db, const QString &manifiestos)
{
    QList<int> codigos;
    for (const ReclamoVivo &r : reclamados(db, manifiestos, false))
        codigos << r.codigo;
    return codigos;
}

QList<ReclamoVivo> reclamo_envio_t::reclamados(DBConn *db, const QString &manifiestos, bool primero)
{
    const QString este_puesto = tabla_envios_en_curso().ajusto("puesto", QSysInfo::machineHostName());
    const qint64 este_proceso = QCoreApplication::applicationPid();
    TVlxQuery q(db);
    try {
        q.Open({"select codigo, puesto, proceso, hasta from envios_en_curso",
                "where codigo in (" + manifiestos + ") and hasta>=" + reloj_sql(db)});
    } catch (const DbError &) {
        // No send ever claimed anything in this database: the table is made by the first.
        if (TablaMaestra(db, tabla_envios_en_curso()).existe_tabla())
            throw;
        return {};
    }
    QList<ReclamoVivo> otros;
    // With primero the reading stops at the first claim that counts, not at the first row, since
    // own and dead claims are passed over.
    for (; !q.Eof() && !(primero && !otros.isEmpty()); q.Next()) {
        fila_reclamo_t f;
        f.codigo = q.Field(0).AsInteger();
        campos_reclamo().cargo(f, q);
        if (es_propio(db, f.codigo))
            continue;
        // A program of this workstation that died left it.
        if (f.puesto != este_puesto || f.proceso == este_proceso || existe_proceso(f.proceso))
            otros << ReclamoVivo{f.codigo, f.puesto.trimmed(), momento_utc(f.hasta)};
    }
    q.Close();
    return otros;
}

void reclamo_envio_t::registro() { registro_reclamo_ajeno(&reclamo_envio_t::reclamado_por_otro); }

int limite_pedido_s()
{
    bool ok = false;
    // Text that is no number, zero and negative values give the default.
    const int s = ajustes::HTTP_LIMITE_TOTAL.entero(&ok);
    return ok && s > 0 ? s : ajustes::limite_total_defecto().toInt();
}

// Two minutes longer than the request limit: 60 seconds give 180, so a claim of this length
// outlives a request that runs to its limit.
int duracion_reclamo_envio_s() { return limite_pedido_s() + 120; }

liberacion_reclamo_t::~liberacion_reclamo_t()
{
    if (hecha)
        return;
    // An exception leaving a destructor would end the program, so a database failure stops here.
    try {
        reclamo.libero(codigo);
    } catch (const DbError &) {
        // The claim then runs out by itself.
    }
}
