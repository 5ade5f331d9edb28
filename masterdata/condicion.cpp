/*
 * Answers questions about sale conditions from rows held in memory: which names are valid on a
 * date, what a name's price includes, and which sign a name or code has. The constructor renames
 * the column before anything is read, because the look-ups here ask for "nombre".
 */
#include "masterdata/condicion.h"

#include "core/fechas.h"

Tcondicion *condicion = nullptr;

Tcondicion::Tcondicion(DBConn *db) : CatalogoCache(db)
{
    construyo_copia("D0000026");
    Data->Cambio_Nombre_Campo("Condicion", "Nombre");
}

QStringList Tcondicion::nombres_vigentes(double fecha) const
{
    QStringList r;
    const QString f = formato_fecha(fecha, "yyyyMMdd");
    for (int i = 0; Data->activa() && i < Data->RecordCount(); ++i) {
        const QString desde = Data->valor(i, "desde").AsString().trimmed();
        const QString hasta = Data->valor(i, "hasta").AsString().trimmed();
        // Comparing texts equals comparing dates here, since yyyyMMdd has a fixed width and puts
        // the year first: "20240131" sorts before "20240201".
        if (!desde.isEmpty() && !hasta.isEmpty() && desde <= f && f <= hasta)
            r << Data->valor(i, "nombre").AsString();
    }
    return r;
}

bool Tcondicion::cargo(const QString &n)
{
    bool hay = false;
    // When several rows share the name, each overwrites the flags, so those of the last one
    // remain.
    for (int i : filas_donde("nombre", n)) {
        flete = Data->valor(i, "flete").AsInteger() != 0;
        seguro = Data->valor(i, "seguro").AsInteger() != 0;
        gastos = Data->valor(i, "gastos").AsInteger() != 0;
        nombre = n;
        hay = true;
    }
    return hay;
}

QString Tcondicion::doy_signo(const QString &n) const { return valor_ultimo("nombre", n, "signo").AsString(); }

QString Tcondicion::doy_signo_por_cod(int codigo) const
{
    return valor_ultimo("codigo", qint64(codigo), "signo").AsString();
}
