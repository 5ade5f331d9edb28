#include "documents/cambios_laterales.h"

#include <QStringList>

#include "core/dberror.h"
#include "core/referencias.h"
#include "core/vlx_query.h"
#include "documents/crt_descripciones.h"
#include "documents/envio_en_curso.h"
#include "documents/estado_mic.h"

namespace {

QString n(int v) { return QString::number(v); }

// A master record that registered manifests carry cannot go without changing
// what customs holds: the deletion is refused, naming them.
void refuso_si_registrados(TVlxQuery &q, const QString &manifiestos)
{
    QStringList numeros;
    for (q.Open({"select distinct numero from TR600007", "where codigo in (" + manifiestos + ")",
                 "and " + manifiesto_registrado(q), "order by numero"});
         !q.Eof(); q.Next())
        numeros << q.Field(0).AsString();
    q.Close();
    if (numeros.isEmpty())
        return;
    constexpr int kMostrados = 10;
    QString lista = QStringList(numeros.mid(0, kMostrados)).join(", ");
    if (numeros.size() > kMostrados)
        lista += " y " + n(int(numeros.size()) - kMostrados) + " más";
    // The reason alone: the delete's window says what was not deleted.
    throw AppError((numeros.size() == 1 ? "lo usa el manifiesto " + lista + ", registrado en la aduana"
                                        : "lo usan los manifiestos " + lista + ", registrados en la aduana") +
                   "; eliminarlo cambiaría lo que la aduana tiene registrado.");
}

QString registrados(const TVlxQuery &q) { return "select codigo from TR600007 where " + manifiesto_registrado(q); }

// The manifests' own rows: the header (TR600007) and the countries of
// passage (TR600016), both under the manifest's key.
void protejo_manifiestos(DBConn *db, const QString &tabla, const QString &filas, Reescritura r)
{
    TVlxQuery q(db);
    const QString manifiestos = "select codigo from " + tabla + " where " + filas;
    tomo_manifiestos(db, manifiestos);
    if (r == Reescritura::Anulo) {
        refuso_si_registrados(q, manifiestos);
        return;
    }
    const bool paises = tabla.compare("TR600016", Qt::CaseInsensitive) == 0;
    if (paises)
        q.ExecSQL({"update TR600016 set operacion=" + q.StrQuoted("M"), "where " + filas,
                   "and numerado=1 and coalesce(operacion, " + q.StrQuoted("") + ")=" + q.StrQuoted(""),
                   "and codigo in (" + registrados(q) + ")"});
    marco_pendientes(q, manifiestos, !paises);
}

// The CRTs among `crts` (a select of CRT keys): their versions, and the
// manifests that carry them as a CRT's save takes them.
void protejo_crts_de(DBConn *db, const QString &crts, Reescritura r)
{
    TVlxQuery q(db);
    if (const QString v = tabla_crt().columna_version(); !v.isEmpty())
        q.ExecSQL({"update TR600004 set " + v + "=" + v + "+1", "where codigo in (" + crts + ")"});
    const QString manifiestos = "select codigo from TR600008 where cod_crt in (" + crts + ")";
    tomo_manifiestos(db, manifiestos);
    if (r == Reescritura::Anulo) {
        refuso_si_registrados(q, manifiestos);
        return;
    }
    // A CRT customs registered on the manifest is sent as modified, as the
    // manifest's window marks it.
    q.ExecSQL({"update TR600008 set operacion=" + q.StrQuoted("M"), "where cod_crt in (" + crts + ")",
               "and numero_dna>0 and coalesce(operacion, " + q.StrQuoted("") + ") not in (" + q.StrQuoted("A") + ", " +
                   q.StrQuoted("B") + ")",
               "and codigo in (" + registrados(q) + ")"});
    marco_pendientes(q, manifiestos, false);
}

// The CRTs' headers (TR600004).
void protejo_crts(DBConn *db, const QString &, const QString &filas, Reescritura r)
{
    protejo_crts_de(db, "select codigo from TR600004 where " + filas, r);
}

// The CRTs' lines (TR600003, under the CRT's key `numero`).
void protejo_lineas_crt(DBConn *db, const QString &, const QString &filas, Reescritura r)
{
    protejo_crts_de(db, "select numero from TR600003 where " + filas, r);
}

// The manifests' lines (TR600009, under the manifest's key): what customs
// holds of them changes as the header's rows do.
void protejo_lineas_manifiesto(DBConn *db, const QString &, const QString &filas, Reescritura r)
{
    TVlxQuery q(db);
    const QString manifiestos = "select codigo from TR600009 where " + filas;
    tomo_manifiestos(db, manifiestos);
    if (r == Reescritura::Anulo)
        refuso_si_registrados(q, manifiestos);
    else
        marco_pendientes(q, manifiestos, true);
}

}  // namespace

void registro_protectores_documentos()
{
    registro_protector_referencias("TR600007", protejo_manifiestos);
    registro_protector_referencias("TR600016", protejo_manifiestos);
    registro_protector_referencias("TR600004", protejo_crts);
    registro_protector_referencias("TR600003", protejo_lineas_crt);
    registro_protector_referencias("TR600009", protejo_lineas_manifiesto);
}

QString manifiesto_registrado(const TVlxQuery &q)
{
    return "coalesce(numero_dna, " + q.StrQuoted("") + ")<>" + q.StrQuoted("");
}

void marco_pendientes(TVlxQuery &q, const QString &manifiestos, bool cabezal)
{
    // A header change makes it a modification of the manifest, unless
    // another operation is pending on it (its cancellation, its
    // officialisation), which keeps it.
    const QString sin_otra =
        "coalesce(tipo_reg, " + q.StrQuoted("") + ") in (" + q.StrQuoted("") + ", " + q.StrQuoted("M") + ")";
    QString set = "set modificado=1, estado=" + n(ConCambios);
    if (cabezal)
        set = "set modificado=1, estado=case when " + sin_otra + " then " + n(ConCambios) + " else estado end, " +
              "tipo_reg=case when " + sin_otra + " then " + q.StrQuoted("M") + " else tipo_reg end";
    q.ExecSQL({"update TR600007 " + set, "where codigo in (" + manifiestos + ")", "and " + manifiesto_registrado(q)});
}
