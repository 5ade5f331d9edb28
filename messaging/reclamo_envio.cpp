#include "messaging/reclamo_envio.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <cerrno>
#include <signal.h>

#include "core/tabla_maestra.h"
#include "core/dbconn.h"
#include "core/vlx_query.h"

const QString reclamo_envio_t::kMensaje = QStringLiteral("El manifiesto ya se está enviando desde otro puesto.");

namespace {

constexpr const char *kFormato = "yyyyMMddHHmmss";

bool existe_proceso(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

reclamo_envio_t::reclamo_envio_t(DBConn *db)
    : puesto(QSysInfo::machineHostName()), proceso(QCoreApplication::applicationPid()),
      proceso_vivo(existe_proceso), db_(db)
{
    TVlxQuery q(db_);
    if (existe_sql(q, "select count(*) from envios_en_curso"))
        return;
    try {
        q.ExecSQL({"create table envios_en_curso (", "codigo integer not null primary key,", "puesto varchar(100),",
                   "proceso integer,", "hasta varchar(14))"});
    } catch (const DbError &) {
        // Another workstation created it at the same moment.
        if (!existe_sql(q, "select count(*) from envios_en_curso"))
            throw;
    }
}

bool reclamo_envio_t::vivo(const QString &su_puesto, qint64 su_proceso, const QString &hasta) const
{
    if (hasta < ahora().toString(kFormato))
        return false;
    if (su_puesto == puesto && su_proceso != proceso && proceso_vivo)
        return proceso_vivo(su_proceso);
    return true;
}

bool reclamo_envio_t::reclamo(int codigo, int segundos)
{
    const QString cod = QString::number(codigo);
    TVlxQuery q(db_);
    DBConn::Transaction tr(*db_);
    q.Open({"select puesto, proceso, hasta from envios_en_curso where codigo=" + cod});
    if (!q.Eof()) {
        const QString su_puesto = q.FieldByName("puesto").AsString();
        const qint64 su_proceso = q.FieldByName("proceso").AsLargeInt();
        const QString hasta = q.FieldByName("hasta").AsString();
        q.Close();
        if (vivo(su_puesto, su_proceso, hasta))
            return false;
        // The claim of a program that died: only that one goes.
        q.ExecSQL({"delete from envios_en_curso where codigo=" + cod, "and puesto=" + q.StrQuoted(su_puesto),
                   "and proceso=" + QString::number(su_proceso), "and hasta=" + q.StrQuoted(hasta)});
    }
    q.Close();
    // Two programs claiming at the same moment: the key lets one in.
    const QString sp = db_->savepoint();
    try {
        q.ExecSQL({"insert into envios_en_curso (codigo, puesto, proceso, hasta) values (" + cod + "," +
                   q.StrQuoted(puesto.left(100)) + "," + QString::number(proceso) + "," +
                   q.StrQuoted(ahora().addSecs(segundos).toString(kFormato)) + ")"});
    } catch (const DbError &) {
        db_->rollbackToSavepoint(sp);
        q.Open({"select count(*) from envios_en_curso where codigo=" + cod});
        const bool tomado = q.Field(0).AsInteger() > 0;
        q.Close();
        if (tomado)
            return false;
        throw;
    }
    db_->releaseSavepoint(sp);
    tr.commit();
    return true;
}

void reclamo_envio_t::libero(int codigo)
{
    TVlxQuery q(db_);
    q.ExecSQL({"delete from envios_en_curso where codigo=" + QString::number(codigo),
               "and puesto=" + q.StrQuoted(puesto.left(100)), "and proceso=" + QString::number(proceso)});
}
