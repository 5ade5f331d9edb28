#include "messaging/reclamo_envio.h"

#include <optional>

#include <signal.h>
#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QSysInfo>
#include <QTimeZone>
#include <cerrno>

#include "core/campos.h"
#include "core/dbconn.h"
#include "core/fechas.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "documents/envio_en_curso.h"
#include "messaging/descripciones_mensajeria.h"

namespace {

constexpr const char *kFormato = "yyyyMMddHHmmss";

bool existe_proceso(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

// The claims each connection of this program holds: its own sends.
QMutex mutex_propios;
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
    static const Campos<fila_reclamo_t> c{tabla_envios_en_curso(),
                                          {{"codigo", &fila_reclamo_t::codigo, Campo_SinCargar},
                                           {"puesto", &fila_reclamo_t::puesto},
                                           {"proceso", &fila_reclamo_t::proceso},
                                           {"hasta", &fila_reclamo_t::hasta}}};
    return c;
}

// The claim stored on `codigo`, if any.
std::optional<fila_reclamo_t> leo_reclamo(TVlxQuery &q, int codigo)
{
    q.Open({"select puesto, proceso, hasta from envios_en_curso where codigo=" + QString::number(codigo)});
    std::optional<fila_reclamo_t> r;
    if (!q.Eof()) {
        r.emplace();
        campos_reclamo().cargo(*r, q);
    }
    q.Close();
    return r;
}

}  // namespace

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

bool reclamo_envio_t::vivo(const QString &su_puesto, qint64 su_proceso, const QString &hasta) const
{
    if (hasta < ahora().toString(kFormato))
        return false;
    if (su_puesto == puesto && su_proceso != proceso && proceso_vivo)
        return proceso_vivo(su_proceso);
    return true;
}

void reclamo_envio_t::inserto(TVlxQuery &q, int codigo, int segundos) const
{
    const fila_reclamo_t mio{codigo, puesto, int(proceso), ahora().addSecs(segundos).toString(kFormato)};
    const RegistroMaestro r = campos_reclamo().valores(mio);
    QStringList columnas;
    for (const RegistroMaestro::Valor &v : r.valores())
        columnas << v.columna;
    q.ExecSQL({"insert into envios_en_curso (" + columnas.join(", ") + ") values (" +
               sql_valores(r, q, campos_reclamo().descripcion()) + ")"});
}

void reclamo_envio_t::anoto_ajeno(const QString &su_puesto, const QString &hasta)
{
    ajeno.puesto = su_puesto;
    ajeno.hasta = QDateTime::fromString(hasta, kFormato);
    ajeno.hasta.setTimeZone(QTimeZone::utc());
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
    if (!quito_reclamo_muerto(q, codigo) || !inserto_disputado(q, codigo, segundos))
        return false;
    tr.commit();
    anoto_propio(db_, codigo, true);
    return true;
}

bool reclamo_envio_t::quito_reclamo_muerto(TVlxQuery &q, int codigo)
{
    const std::optional<fila_reclamo_t> suyo = leo_reclamo(q, codigo);
    if (!suyo)
        return true;
    if (vivo(suyo->puesto, suyo->proceso, suyo->hasta)) {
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
        db_->rollbackToSavepoint(sp);
        const std::optional<fila_reclamo_t> suyo = leo_reclamo(q, codigo);
        if (!suyo)
            throw;
        anoto_ajeno(suyo->puesto, suyo->hasta);
        return false;
    }
    db_->releaseSavepoint(sp);
    return true;
}

void reclamo_envio_t::libero(int codigo)
{
    TVlxQuery q(db_);
    q.ExecSQL({"delete from envios_en_curso where codigo=" + QString::number(codigo),
               "and puesto=" + q.StrQuoted(tabla_envios_en_curso().ajusto("puesto", puesto)),
               "and proceso=" + QString::number(proceso)});
    anoto_propio(db_, codigo, false);
}

bool reclamo_envio_t::reclamado_por_otro(DBConn *db, const QString &manifiestos)
{
    bool es_clave = false;
    const int codigo = manifiestos.toInt(&es_clave);
    if (es_clave && es_propio(db, codigo))
        return false;
    return !reclamados(db, manifiestos, true).isEmpty();
}

QList<int> reclamo_envio_t::reclamados_por_otro(DBConn *db, const QString &manifiestos)
{
    return reclamados(db, manifiestos, false);
}

QList<int> reclamo_envio_t::reclamados(DBConn *db, const QString &manifiestos, bool primero)
{
    const QString ahora = QDateTime::currentDateTimeUtc().toString(kFormato);
    const QString este_puesto = tabla_envios_en_curso().ajusto("puesto", QSysInfo::machineHostName());
    const qint64 este_proceso = QCoreApplication::applicationPid();
    TVlxQuery q(db);
    try {
        q.Open({"select codigo, puesto, proceso, hasta from envios_en_curso",
                "where codigo in (" + manifiestos + ") and hasta>=" + q.StrQuoted(ahora)});
    } catch (const DbError &) {
        // No send ever claimed anything in this database: the table is made by the first.
        if (TablaMaestra(db, tabla_envios_en_curso()).existe_tabla())
            throw;
        return {};
    }
    QList<int> otros;
    for (; !q.Eof() && !(primero && !otros.isEmpty()); q.Next()) {
        fila_reclamo_t f;
        f.codigo = q.Field(0).AsInteger();
        campos_reclamo().cargo(f, q);
        if (es_propio(db, f.codigo))
            continue;
        // A program of this workstation that died left it.
        if (f.puesto != este_puesto || f.proceso == este_proceso || existe_proceso(f.proceso))
            otros << f.codigo;
    }
    q.Close();
    return otros;
}

void reclamo_envio_t::registro() { registro_reclamo_ajeno(&reclamo_envio_t::reclamado_por_otro); }
