/*
 * Works out whether CRT lines still have packages to allocate and lists the CRTs and companies
 * concerned. The free functions hold the comparison rules, in C++ and in SQL, under one shared
 * tolerance. The class methods run their selects on a single query, cons_, so one result has to be
 * finished with before the next is opened. The lists of balances rely on the stored saldo flag
 * instead of summing again.
 */
#include "documents/afectaciones_crt.h"

#include <cmath>

#include "core/consultas_sql.h"
#include "core/fechas.h"

afectaciones_crt_t *afectaciones_crt = nullptr;

namespace {
QString n(qint64 v) { return QString::number(v); }
// Sums of decimal fractions drift in binary: 0.1 + 0.2 - 0.3 gives about 5.6e-17, which must not
// count as a balance.
constexpr double kResiduo = 1e-9;
}  // namespace

// One-sided: 10 against 9.5 leaves 0.5 and is true, while an excess, 10 against 12, gives -2 and
// is false.
bool queda_saldo(double bultos_linea, double bultos_asignados) { return bultos_linea - bultos_asignados > kResiduo; }

QString sql_queda_saldo(const QString &bultos_linea, const QString &bultos_asignados)
{
    // Only the allocations pass through coalesce: a NULL bultos_linea makes the whole comparison
    // NULL, so a where clause drops the row. It is pasted without parentheses and must bind at
    // least as tightly as the minus.
    return bultos_linea + "-coalesce(" + bultos_asignados + ",0)>" + QString::number(kResiduo);
}

double sin_residuo(double v) { return std::fabs(v) <= kResiduo ? 0.0 : v; }

bool difieren_en_milesimos(double asignados, double total)
{
    // Each side is rounded first: 1.0004 and 1 both become 1000 and agree, 1.0006 becomes 1001 and
    // differs. An excess counts as a difference too.
    return std::llround(asignados * 1000.0) != std::llround(total * 1000.0);
}

bool linea_con_saldo(TVlxQuery &q, int crt, int linea)
{
    const QString error = "No se pudieron cargar los datos de la linea " + n(linea) + " en la relacion con el crt";
    double bultos = 0, asignados = 0;
    try {
        q.Open({"select valor,bultos,pesobruto from TR600003", "where numero=" + n(crt), "and linea=" + n(linea)});
        bultos = q.FieldByName("bultos").AsFloat();
        q.Close();
        q.Open({"select sum(valor) as valor,sum(bultos) as bultos,sum(pesobruto) as pesobruto from TR600009",
                "where cod_crt=" + n(crt), "and linea=" + n(linea)});
        asignados = q.FieldByName("bultos").AsFloat();
        q.Close();
    } catch (const DbError &e) {
        // The query is the caller's, so it is closed before the error leaves.
        q.Close();
        throw AppError(error + "\r" + e.driverMessage());
    }
    return queda_saldo(bultos, asignados);
}

afectaciones_crt_t::afectaciones_crt_t(DBConn *db) : cons_(std::make_unique<TVlxQuery>(db, true)) {}

afectaciones_crt_t::~afectaciones_crt_t() = default;

bool afectaciones_crt_t::crt_es_parcial(int cod_crt)
{
    TVlxQuery &q = *cons_;
    // Two rows in TR600008 already mean a split, and the sums are not needed. With fewer, the sums
    // decide: 40 of 100 packages is partial, 100 of 100 is not.
    if (primer_valor(q, {"select count(*) from TR600008", "where cod_crt=" + n(cod_crt)}).AsInteger() >= 2)
        return true;
    const double s = primer_valor(q, {"select sum(bultos) from TR600009", "where cod_crt=" + n(cod_crt)}).AsFloat();
    const double t = primer_valor(q, {"select sum(bultos) from TR600003", "where numero=" + n(cod_crt)}).AsFloat();
    return difieren_en_milesimos(s, t);
}

QList<OpcionClave> afectaciones_crt_t::empresas_con_crts_con_saldo()
{
    // The join gives one row per line with a balance; the grouping folds them, so a company with
    // three such lines appears once.
    return opciones_sql(*cons_,
                        {"select e.codigo,e.nombre", "from TR600110 e, TR600004 c, TR600003 l",
                         "where e.codigo = c.empresa", "and l.numero = c.codigo", "and l.saldo = 1",
                         "group by e.codigo, e.nombre", "order by e.nombre"},
                        "nombre", "codigo");
}

namespace {

// Caption number; sender name; receiver name (looked up in the same query).
const QString kNombresPartes =
    "(select nombre from iclientes where codigo = c.remitente) as nom_remitente, "
    "(select nombre from iclientes where codigo = c.destinatario) as nom_destinatario";

}  // namespace

QList<FilaDocumento> afectaciones_crt_t::crts_con_saldo(int empresa)
{
    TVlxQuery &q = *cons_;
    QList<FilaDocumento> r;
    for (q.Open(
             {"select c.codigo,c.numero,c.remitente,c.destinatario, " + kNombresPartes + " from TR600004 c, TR600003 l",
              "where c.empresa=" + n(empresa), "and c.codigo=l.numero", "and l.saldo=1",
              "group by c.codigo,c.numero,c.remitente,c.destinatario", "order by c.numero"});
         !q.Eof(); q.Next())
        r.append({{q.FieldByName("numero").AsString(), q.FieldByName("nom_remitente").AsString(),
                   q.FieldByName("nom_destinatario").AsString()},
                  q.FieldByName("codigo").AsInteger()});
    q.Close();
    return r;
}

QList<FilaDocumento> afectaciones_crt_t::crts_no_afectados(int empresa, const QString &fechaHasta,
                                                           const QString &fechaDesde)
{
    TVlxQuery &q = *cons_;
    QList<FilaDocumento> r;
    // Both date limits are included. The lines are not joined, so a CRT without lines is listed
    // too; the HAVING count drops those with a row in TR600008.
    for (q.Open({"select c.codigo, c.numero, c.remitente, c.destinatario, c.fecha_creado, " + kNombresPartes,
                 "from TR600004 c", "where c.empresa =" + n(empresa), "and c.fecha_creado >=" + q.StrQuoted(fechaDesde),
                 "and c.fecha_creado <=" + q.StrQuoted(fechaHasta),
                 "group by c.codigo, c.numero, c.remitente, c.destinatario, c.fecha_creado",
                 "HAVING (SELECT count(cod_crt) FROM TR600008 WHERE cod_crt = c.codigo) = 0", "order by c.numero"});
         !q.Eof(); q.Next())
        r.append({{q.FieldByName("numero").AsString(), q.FieldByName("nom_remitente").AsString(),
                   q.FieldByName("nom_destinatario").AsString(),
                   formateo_fecha(q.FieldByName("fecha_creado").AsString(), "dd/MM/yyyy")},
                  q.FieldByName("codigo").AsInteger()});
    q.Close();
    return r;
}
