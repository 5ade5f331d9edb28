#include "documents/envio_en_curso.h"

#include <QHash>
#include <QMutex>

#include "core/dbconn.h"
#include "core/vlx_query.h"
#include "documents/mic_tablas.h"

const QString EnvioEnCurso::kMensaje = QStringLiteral("El manifiesto se está enviando desde otro puesto.");

const QString EnvioEnCurso::kMensajeConsolidado = QStringLiteral(
    "El consolidado se está enviando desde otro puesto. Espere a que termine el envío y vuelva a abrirlo para "
    "hacer los cambios.");

EnvioEnCurso::EnvioEnCurso() : AppError(kMensaje) {}

EnvioEnCurso::EnvioEnCurso(const QString &mensaje) : AppError(mensaje) {}

namespace {
ReclamoAjeno &registrado()
{
    static ReclamoAjeno r;
    return r;
}
}  // namespace

void registro_reclamo_ajeno(ReclamoAjeno reclamo) { registrado() = std::move(reclamo); }

void verifico_sin_envio(DBConn *db, const QString &manifiestos)
{
    if (registrado() && registrado()(db, manifiestos))
        throw EnvioEnCurso();
}

void verifico_consolidado_sin_envio(DBConn *db, int codigo)
{
    if (registrado() && registrado()(db, QString::number(clave_reclamo_consolidado(codigo))))
        throw EnvioEnCurso(EnvioEnCurso::kMensajeConsolidado);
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
