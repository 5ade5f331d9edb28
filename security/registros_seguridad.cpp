#include "security/registros_seguridad.h"

#include "core/dbconn.h"
#include "core/dberror.h"
#include "core/errores_motor.h"
#include "core/vlx_query.h"

void bloqueo_registro(TVlxQuery &q, const QString &tabla, int id, const QString &no_existe)
{
    QStringList sql{"select id from " + tabla, "where id=" + QString::number(id)};
    if (q.Database()->isPostgres())
        sql << "for update";
    q.Open(sql);
    const bool hay = !q.Eof();
    q.Close();
    if (!hay)
        throw AppError(no_existe);
}

void traduzco_nombre_repetido(const DbError &e, const QString &ya_existe)
{
    if (clasifico_error_motor(e) == FalloMotor::ClaveRepetida)
        throw AppError(ya_existe);
    throw e;
}
