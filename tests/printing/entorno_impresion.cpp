/*
 * Prepares the two databases of the print tests and supplies their helpers for reading source
 * files and query rows. The template object has to be built before the upgrade steps run, since
 * these alter the tables it creates.
 */
#include "entorno_impresion.h"

#include <QFile>

#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/vlx_query.h"

QString leo_fuente(const QString &ruta)
{
    QFile f(QString(DOVEZIRUV_SOURCE_DIR) + "/" + ruta);
    // A file that can't be opened fails the test without stopping it, and the text comes back
    // empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return QString::fromUtf8(f.readAll());
}

QStringList filas(DBConn *db, const QString &sql)
{
    TVlxQuery q(db);
    QStringList r;
    q.Open({sql});
    for (; !q.Eof(); q.Next()) {
        QStringList c;
        for (int i = 0; i < q.FieldCount(); ++i)
            c << q.Field(i).AsString();
        r << c.join('|');
    }
    return r;
}

void BasesImpresion::SetUp()
{
    PruebaEnMotor::SetUp();
    if (IsSkipped())
        return;
    base_dna = std::make_unique<BasePrueba>(GetParam());
    dna = base_dna->db();
    cargo_script_sql(dna, leo_fuente("data/dna/40_impresion.sql"));
    plantilla = std::make_unique<PlantillaImpresion_t>(dna, db);
    TVlxQuery a(db), b(db), c(db);
    int ult = 0;
    Actualizador act(a, b, c, nullptr, ult);
    for (int paso : {23, 50, 52, 68, 77})
        paso_actualizacion(paso)(act);
}
