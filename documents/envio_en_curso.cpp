#include "documents/envio_en_curso.h"

#include <QHash>
#include <QMutex>

#include "core/dbconn.h"
#include "core/fechas.h"
#include "core/vlx_query.h"
#include "documents/mic_tablas.h"

EnvioEnCurso::EnvioEnCurso(const QString &que, const QString &puesto, const QDateTime &hasta)
    : AppError(frase(que, puesto, hasta)), que_(que), puesto_(puesto.trimmed()), hasta_(hasta)
{}

QString EnvioEnCurso::frase(const QString &que, const QString &puesto, const QDateTime &hasta)
{
    QString t = que + " se está enviando desde ";
    t += puesto.trimmed().isEmpty() ? QStringLiteral("otro puesto") : "el puesto " + puesto.trimmed();
    if (hasta.isValid()) {
        const QDateTime local = hasta.toLocalTime();
        t += "; la reserva de ese envío vale hasta las " + formato_fecha(local, "hh:nn:ss") + " del " +
             formato_fecha(local, "dd/mm/yyyy");
    }
    return t + ".";
}

namespace {
ReclamoAjeno &registrado()
{
    static ReclamoAjeno r;
    return r;
}

// The name the user knows a claimed document by: `sql` reads it.
QString nombre_de(DBConn *db, const QString &sql)
{
    TVlxQuery q(db);
    q.Open({sql});
    const QString n = q.Eof() ? QString() : q.Field(0).AsString().trimmed();
    q.Close();
    return n;
}
}  // namespace

void registro_reclamo_ajeno(ReclamoAjeno reclamo) { registrado() = std::move(reclamo); }

void verifico_sin_envio(DBConn *db, const QString &manifiestos)
{
    if (!registrado())
        return;
    const std::optional<ReclamoVivo> r = registrado()(db, manifiestos);
    if (!r)
        return;
    const QString numero = nombre_de(db, "select numero from TR600007 where codigo=" + QString::number(r->codigo));
    throw EnvioEnCurso(numero.isEmpty() ? QStringLiteral("el manifiesto") : "el manifiesto " + numero, r->puesto,
                       r->hasta);
}

void verifico_consolidado_sin_envio(DBConn *db, int codigo)
{
    if (!registrado())
        return;
    const std::optional<ReclamoVivo> r = registrado()(db, QString::number(clave_reclamo_consolidado(codigo)));
    if (!r)
        return;
    const QString nombre = nombre_de(db, "select nombre from TR600121 where codigo=" + QString::number(codigo));
    throw EnvioEnCurso(nombre.isEmpty() ? QStringLiteral("el consolidado") : "el consolidado " + nombre, r->puesto,
                       r->hasta);
}

void tomo_manifiestos(DBConn *db, const QString &manifiestos)
{
    if (const QString v = tablas_mic::cabezal().columna_version(); !v.isEmpty()) {
        TVlxQuery q(db);
        // The versions they hold, locked until the unit ends: the moves noted
        // are exact. In key order, as every unit takes manifests, so that two
        // units locking some of the same never wait on each other crosswise.
        QStringList sql{"select codigo, " + v + " from TR600007", "where codigo in (" + manifiestos + ")"};
        if (db->isPostgres())
            sql << "order by codigo"
                << "for update";
        QList<QPair<int, int>> antes;
        for (q.Open(sql); !q.Eof(); q.Next())
            antes << qMakePair(q.Field(0).AsInteger(), q.Field(1).AsInteger());
        q.Close();
        if (!antes.isEmpty()) {
            q.ExecSQL({"update TR600007 set " + v + "=" + v + "+1", "where codigo in (" + manifiestos + ")"});
            for (const auto &[codigo, version] : antes)
                anoto_version_movida(db, codigo, version);
        }
    }
    verifico_sin_envio(db, manifiestos);
}

namespace {
QMutex mutex_movidas;
// (connection, manifest) -> the versions moved from, in order.
QHash<QPair<const DBConn *, int>, QList<int>> &movidas()
{
    static QHash<QPair<const DBConn *, int>, QList<int>> m;
    return m;
}
}  // namespace

void anoto_version_movida(DBConn *db, int codigo, int antes)
{
    {
        QMutexLocker l(&mutex_movidas);
        movidas()[{db, codigo}] << antes;
    }
    db->al_deshacer([db, codigo, antes] {
        QMutexLocker l(&mutex_movidas);
        const auto it = movidas().find({db, codigo});
        if (it != movidas().end()) {
            it->removeOne(antes);
            if (it->isEmpty())
                movidas().erase(it);
        }
    });
}

int version_tras_movidas(DBConn *db, int codigo, int cargada)
{
    QMutexLocker l(&mutex_movidas);
    const QList<int> m = movidas().value({db, codigo});
    int v = cargada;
    while (v >= 0 && m.contains(v))
        ++v;
    return v;
}
