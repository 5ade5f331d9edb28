/*
 * Looks up customs error codes in DUA00047 and adds new ones, querying the database on every call.
 * The two text lookups run the same statement twice, first to test for a row and then to read it,
 * so their fixed answers stand for a missing code only.
 */
#include "masterdata/errores_dna.h"

errores_dna_t *errores_dna = nullptr;

static const int kLargoNombre = 250;  // width of DUA00047.nombre

QString errores_dna_t::doy_nombre(int codigo)
{
    const QStringList l{"select nombre from DUA00047 where codigo=" + QString::number(codigo)};
    if (!hay_fila(l))
        return "Codigo de error no determinado";
    return texto(l);
}

QString errores_dna_t::doy_tranca(int codigo)
{
    const QStringList l{"select tranca from DUA00047 where codigo=" + QString::number(codigo)};
    if (!hay_fila(l))
        return "N";
    return texto(l);
}

bool errores_dna_t::existe_error(int codigo)
{
    return hay_fila({"select codigo from DUA00047 where codigo=" + QString::number(codigo)});
}

void errores_dna_t::alta_de_error(int codigo, const QString &texto)
{
    DBConn *db = cons_->Database();
    // Inside a caller's transaction the insert gets its own savepoint, so a rejected row undoes
    // only itself and the caller's earlier work stays. Otherwise sp is empty and both savepoint
    // calls are skipped.
    const QString sp = db->inTransaction() ? db->savepoint() : QString();
    try {
        cons_->ExecSQL({"insert into DUA00047 (codigo,nombre) values (" + QString::number(codigo) + "," +
                        literal(texto.left(kLargoNombre)) + ")"});
        if (!sp.isEmpty())
            db->releaseSavepoint(sp);
    } catch (const DbError &) {
        if (!sp.isEmpty())
            db->rollbackToSavepoint(sp);
    }
}
