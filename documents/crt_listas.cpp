// The rows of the CRT's pick lists and lists. Names of other records come in
// the same query (sub-selects) or from the cached catalogues: never a query
// per row.
#include <QSet>

#include "core/numeros.h"
#include "documents/crt.h"
#include "masterdata/monedas.h"
#include "masterdata/paises.h"

namespace {

QString n(qint64 v) { return QString::number(v); }
QString d2(double v) { return formato_decimales(v, 2); }
// Gives an empty name while the `monedas` catalogue pointer is null, so a list can still be built
// without it.
QString nombre_moneda(int c) { return monedas ? monedas->doy_nombre(c) : QString(); }

// A correlated sub-select on `c`, so the query that embeds it must name TR600004 as `c`. A code
// with no customer gives a null name and keeps the row, which an inner join would drop.
QString nombre_cliente(const char *columna, const char *alias)
{
    return QString("(select nombre from iclientes where codigo = c.%1) as %2").arg(columna, alias);
}

// What the manifests hold of a line, over every stored manifest.
QString afectado(const QString &expresion)
{
    // Correlated on both `c` and `l`, so it fits only queries that use those two aliases. Over no
    // rows a count gives 0 but a sum gives null, and the caller has to cover that case.
    return "(select " + expresion + " from TR600009 a where a.cod_crt = c.codigo and a.linea = l.linea)";
}

// The select list of the CRT-line listings. "Mics afectados" counts the
// manifests that carry the line; with `saldo` the quantities are what is
// left of the line once every manifest's allocations are taken off.
QStringList select_listado(bool saldo = false)
{
    // The result keeps the plain column's name, so `listado` reads it the same way in both modes.
    // A line with 10 packages and allocations of 4 and 3 shows 3 with `saldo` and 10 without. The
    // coalesce keeps a line that no manifest carries at its full quantity; subtracting a null sum
    // would give null.
    auto cantidad = [saldo](const QString &columna) {
        return saldo ? "l." + columna + " - coalesce(" + afectado("sum(a." + columna + ")") + ", 0) as " + columna
                     : "l." + columna;
    };
    // The caller appends the from clause, with TR600004 as `c` and TR600003 as `l`. Only packages,
    // gross weight and value go through `cantidad`; net weight and freight stay as stored even in
    // a balance listing.
    return {
        "SELECT c.codigo,c.numero, l.linea, c.empresa, c.paisorigen, c.remitente, c.paisdestino,",
        "c.destino, c.destinatario, c.consignatario, c.monto_flete,",
        "c.lugar_flete, l.descripcion, l.tipobulto, " + cantidad("bultos") + ", " + cantidad("pesobruto") + ",",
        "l.pesoneto, " + cantidad("valor") + ", l.moneda,",
        afectado("count(distinct a.codigo)") + " as cant_mics,",
        "(select nombre from TR600110 where codigo = c.empresa) as nom_empresa,",
        "(select nombre from TR600098 where codigo = c.destino) as nom_destino,",
        nombre_cliente("remitente", "nom_remitente") + ",",
        nombre_cliente("destinatario", "nom_destinatario") + ",",
        nombre_cliente("consignatario", "nom_consignatario"),
    };
}

}  // namespace

QList<OpcionClave> crt_t::opciones_con_saldo(int emp)
{
    // The join yields one row per open line, and the group by folds them: a CRT with three open
    // lines is offered once.
    return opciones_sql(*cons1_,
                        {"select c.codigo,c.numero", "from TR600004 c, TR600003 l", "where c.codigo = l.numero",
                         "and c.empresa=" + n(emp), "and l.saldo = 1", "group by c.codigo,c.numero",
                         "ORDER BY c.numero"},
                        "numero", "codigo");
}

QList<crt_t::LineaListada> crt_t::lineas_listadas(int Cod)
{
    // Read once for the whole CRT, so the loop below looks each line up by (CRT, line) instead of
    // running a query per row.
    const QHash<QPair<int, int>, QString> descripciones = descripciones_a_la_vista(db_, {Cod});
    TVlxQuery &q = tabla_.cons();
    QList<LineaListada> r;
    for (q.Open({"select *", "from TR600003", "where numero = " + n(Cod), "order by linea"}); !q.Eof(); q.Next()) {
        LineaListada l;
        l.codigo = q.FieldByName("numero").AsInteger();
        l.linea = q.FieldByName("linea").AsInteger();
        l.saldo = q.FieldByName("saldo").AsInteger();
        l.tipo_bulto = q.FieldByName("tipobulto").AsString();
        // A line missing from the hash gets an empty description here, because `value` returns a
        // default; `listado` falls back to the short form instead.
        l.fila = QStringList{n(l.linea), descripciones.value({l.codigo, l.linea})};
        r << l;
    }
    q.Close();
    return r;
}

QList<crt_t::Elegible> crt_t::elegibles(const QString &numero, bool con_saldo, int total, int emp)
{
    TVlxQuery &q = tabla_.cons();
    // Newest first straight from an index: with balance, on (empresa, saldo,
    // codigo), the header's flag kept with its lines' balances, so a company
    // whose only open CRTs are its oldest reads no other; otherwise on
    // (empresa, codigo), a CRT showing when one of its lines exists. The
    // first rows cost the same at any number of CRTs.
    QStringList l{"select c.codigo, c.numero, c.remitente, c.destinatario, " +
                      nombre_cliente("remitente", "nom_remitente") + ", " +
                      nombre_cliente("destinatario", "nom_destinatario"),
                  "from TR600004 c",
                  con_saldo ? QString("where c.saldo = 1")
                            : QString("where exists (select 1 from TR600003 l where l.numero = c.codigo)")};
    // A company of 0 or less leaves the list open to all companies.
    if (emp > 0)
        l << "and c.empresa=" + n(emp);
    // Matches the typed text anywhere in the number: "45" finds "1450" as well as "4512".
    if (!numero.isEmpty())
        l << "and c.numero like " + q.StrQuoted("%" + numero + "%");
    // The order has to come before the limit, so that the cut keeps the highest codes. A `total`
    // of 0 or less sets no limit.
    l << "order by c.codigo desc";
    if (total > 0)
        l << "limit " + n(total);
    QList<Elegible> r;
    for (q.Open(l); !q.Eof(); q.Next())
        r.append({q.FieldByName("codigo").AsInteger(), q.FieldByName("remitente").AsInteger(),
                  q.FieldByName("destinatario").AsInteger(), q.FieldByName("numero").AsString(),
                  q.FieldByName("nom_remitente").AsString(), q.FieldByName("nom_destinatario").AsString()});
    q.Close();
    return r;
}

QList<FilaDocumento> crt_t::mics_asociados(int codCrt)
{
    // One row per allocation in TR600009, not per manifest: a manifest that carries three lines of
    // this CRT appears three times, each with its own line number and amounts. The row's code,
    // taken from `mcl.*`, is the manifest's because the join equates both codes.
    TVlxQuery &q = tabla_.cons();
    QList<FilaDocumento> r;
    for (q.Open({"SELECT m.numero,m.empresa,mcl.*,",
                 "(select nombre from TR600110 where codigo = m.empresa) as nom_empresa",
                 "FROM TR600007 m, TR600009 mcl", "WHERE m.codigo = mcl.codigo", "AND mcl.cod_crt = " + n(codCrt)});
         !q.Eof(); q.Next())
        r.append({{q.FieldByName("numero").AsString(), q.FieldByName("linea").AsString(),
                   q.FieldByName("nom_empresa").AsString(), d2(q.FieldByName("valor").AsFloat()),
                   formato_decimales(q.FieldByName("bultos").AsFloat(), 0), d2(q.FieldByName("monto_flete").AsFloat()),
                   d2(q.FieldByName("pesobruto").AsFloat()), d2(q.FieldByName("monto_seguro").AsFloat())},
                  q.FieldByName("codigo").AsInteger()});
    q.Close();
    return r;
}

// Runs a select built on `select_listado` and turns it into display rows. The cell order is a
// contract: the second pass below finds the line number at index 1 and the description at index
// 12, so a cell added or moved before either one must change those indexes too.
QList<FilaDocumento> crt_t::listado(const QStringList &lineas)
{
    TVlxQuery &q = tabla_.cons();
    QList<FilaDocumento> r;
    for (q.Open(lineas); !q.Eof(); q.Next())
        r.append({{q.FieldByName("numero").AsString(), q.FieldByName("linea").AsString(),
                   q.FieldByName("cant_mics").AsString(), q.FieldByName("nom_empresa").AsString(),
                   nombre_pais(q.FieldByName("paisorigen").AsInteger()), q.FieldByName("nom_remitente").AsString(),
                   nombre_pais(q.FieldByName("paisdestino").AsInteger()), q.FieldByName("nom_destino").AsString(),
                   q.FieldByName("nom_destinatario").AsString(), q.FieldByName("nom_consignatario").AsString(),
                   d2(q.FieldByName("monto_flete").AsFloat()), q.FieldByName("lugar_flete").AsString(),
                   descripcion_a_la_vista({}, q.FieldByName("descripcion").AsString()),
                   q.FieldByName("tipobulto").AsString(), d2(q.FieldByName("bultos").AsFloat()),
                   d2(q.FieldByName("pesobruto").AsFloat()), d2(q.FieldByName("valor").AsFloat()),
                   nombre_moneda(q.FieldByName("moneda").AsInteger())},
                  q.FieldByName("codigo").AsInteger()});
    q.Close();
    // The descriptions as typed, read for the listed CRTs after the rows.
    constexpr int kDescripcion = 12;
    // Collects each CRT code once, in order of appearance: rows of CRTs 7, 7 and 9 ask for the
    // descriptions of 7 and 9 only.
    QList<int> codigos;
    QSet<int> vistos;
    for (const FilaDocumento &f : r)
        if (!vistos.contains(f.codigo)) {
            vistos.insert(f.codigo);
            codigos << f.codigo;
        }
    const QHash<QPair<int, int>, QString> descripciones = descripciones_a_la_vista(db_, codigos);
    for (FilaDocumento &f : r) {
        // The line number is read back from its displayed text, so cell 1 must stay a plain
        // integer for the key to match.
        const auto d = descripciones.constFind({f.codigo, f.fila[1].toInt()});
        // A line absent from the result keeps the short description already placed in the cell.
        if (d != descripciones.constEnd())
            f.fila[kDescripcion] = *d;
    }
    return r;
}

// Joins the manifest's CRTs with TR600003 and puts no condition on TR600009, so it lists each line
// of those CRTs, including lines this manifest does not allocate. Quantities are the full ones,
// not balances.
QList<FilaDocumento> crt_t::crts_de_mic(int codMic)
{
    QStringList l = select_listado();
    l << "FROM TR600004 c, TR600003 l,TR600008 mc"
      << "WHERE mc.cod_crt = c.codigo"
      << "AND c.codigo = l.numero"
      << "AND mc.codigo = " + n(codMic);
    return listado(l);
}

QList<FilaDocumento> crt_t::crts_listado_completo(int emp, const QString &desde, const QString &hasta,
                                                  const QString &numero, bool con_saldo)
{
    // Used here only to quote text; the select itself runs in `listado`.
    TVlxQuery &q = tabla_.cons();
    QStringList l = select_listado(con_saldo);
    l << "FROM TR600004 c, TR600003 l"
      << "WHERE c.codigo = l.numero";
    // A number takes the place of the date range: when one is given, `desde` and `hasta` are
    // ignored. Company and balance filters still apply.
    if (!numero.isEmpty()) {
        l << "AND c.numero like " + q.StrQuoted("%" + numero + "%");
    } else {
        // The comparison is between texts, so it follows the dates only while they are written
        // year, month, day without separators. A bound that does not sort after this one, such as
        // an empty text, leaves that side of the range open.
        if (desde > QLatin1String("18991230"))
            l << "and c.fecha_creado >= " + q.StrQuoted(desde);
        if (hasta > QLatin1String("18991230"))
            l << "and c.fecha_creado <= " + q.StrQuoted(hasta);
    }
    if (emp > 0)
        l << "and c.empresa=" + n(emp);
    // Rows are chosen by the stored flag, while the quantities shown are computed from the
    // allocations. A line closed by `saldar` is therefore left out even if some of it was never
    // allocated.
    if (con_saldo)
        l << "and l.saldo = 1";
    return listado(l);
}
