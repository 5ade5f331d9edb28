/*
 * Keeps in memory the fields of a document type, each with its ordered values, as read from
 * TR600017, and writes them back. cargo looks from the most specific composition to the most
 * general, first through cons and finally through consDNA; cargo_dna goes straight to the latter.
 * Both hand an open query to agrego_filas, which builds the fields and takes their names from
 * impte008. The three queries are shared by the methods, so one method must be done with a query
 * before another opens it.
 */
#include "printing/armado_campos.h"

#include "core/consultas_sql.h"
#include "core/dberror.h"
#include "core/vlx_query.h"

TArmado_campos *armado_campos = nullptr;

namespace {
QString num(int n) { return QString::number(n); }
}  // namespace

// Two queries share the second connection because agrego_filas opens consDNA1 while the rows of
// consDNA are still waiting to be read.
TArmado_campos::TArmado_campos(DBConn *db, DBConn *dbDNA)
    : cons(std::make_unique<TVlxQuery>(db)),
      consDNA(std::make_unique<TVlxQuery>(dbDNA)),
      consDNA1(std::make_unique<TVlxQuery>(dbDNA))
{}

TArmado_campos::~TArmado_campos() = default;

TCampoArmado *TArmado_campos::add()
{
    items_.push_back(std::make_unique<TCampoArmado>());
    return items_.back().get();
}

// Searches backwards, so among duplicates the last one added wins. A number not found is added as
// a new field, so the result is not null and a mere lookup can lengthen the list; a field without
// values writes no row of its own when saved.
TCampoArmado *TArmado_campos::get_campo(const QString &nro_campo)
{
    for (auto i = items_.rbegin(); i != items_.rend(); ++i)
        if ((*i)->nro_campo == nro_campo)
            return i->get();
    TCampoArmado *c = add();
    c->nro_campo = nro_campo;
    return c;
}

TCampoArmado *TArmado_campos::get_nombre_campo(const QString &nombre)
{
    for (auto i = items_.rbegin(); i != items_.rend(); ++i)
        if ((*i)->nombre_campo == nombre)
            return i->get();
    TCampoArmado *c = add();
    c->nombre_campo = nombre;
    return c;
}

void TArmado_campos::agrego_filas(TVlxQuery &q, int tipo_doc)
{
    // The names of the type's boxes, read once for all the rows.
    struct Nombre {
        QString nombre;
        bool varias = false;
    };
    QHash<QString, Nombre> nombres;
    TVlxQuery &d = *consDNA1;
    d.Open({"select * from impte008", "where documento = " + num(tipo_doc)});
    const bool con_varias = d.HasField("tieneVariasLineas");
    for (; !d.Eof(); d.Next())
        nombres.insert(d.FieldByName("codigo_campo").AsString(),
                       {d.FieldByName("nombre_campo").AsString(),
                        con_varias && d.FieldByName("tieneVariasLineas").AsInteger() == 1});
    d.Close();

    TCampoArmado *c = nullptr;
    for (; !q.Eof(); q.Next()) {
        const QString nro = q.FieldByName("nro_campo").AsString();
        // Rows come sorted by nro_campo, so the field is looked up when the number changes and not
        // for each row. The values keep the order of the rows, which is why the queries also sort
        // by orden.
        if (!c || c->nro_campo != nro)
            c = get_campo(nro);
        const auto n = nombres.constFind(nro);
        if (n != nombres.constEnd()) {
            c->nombre_campo = n->nombre;
            c->tieneVariasLineas = n->varias;
        }
        TValor_campo *v = c->add_valor();
        v->campo = q.FieldByName("campo").AsString();
        v->baja_linea = q.FieldByName("baja_linea").AsInteger() == 1;
        v->valor_fijo = q.FieldByName("valor").AsString();
        v->tabla_referencia = q.FieldByName("tabla_referencia").AsString();
        v->campo_referencia = q.FieldByName("campo_referencia").AsString();
        v->base_referencia = q.FieldByName("base_referencia").AsString();
        v->tipo_formato = q.FieldByName("tipo_formato").AsString();
        v->formato = q.FieldByName("formato").AsString();
    }
    q.Close();
}

void TArmado_campos::cargo(int tipo, int empresa, int pais_destino, bool)
{
    Clear();
    // Type 4 uses the composition of type 3, while the field names are still looked up under 4,
    // since agrego_filas receives tipo.
    const QString t = num(tipo == 4 ? 3 : tipo);
    const QString e = empresa > 0 ? num(empresa) : "0";
    const QString p = pais_destino > 0 ? num(pais_destino) : "0";
    TVlxQuery &q = *cons;
    // A composition that cannot be read counts as none: the next one is tried.
    auto hay = [&](const QString &emp, const QString &pais) {
        try {
            q.Open({"select *", "from TR600017", "where tipo=" + t, "and empresa=" + emp, "and pais=" + pais,
                    "order by nro_campo,orden"});
        } catch (const DbError &) {
            q.Close();
            return false;
        }
        if (q.Eof()) {
            q.Close();
            return false;
        }
        // True leaves q open on the first row, ready for agrego_filas; the false paths close it
        // for the next try.
        return true;
    };
    // For company 5 and country 54 the tries are (5,54), (5,0) and (-1,0). With country 0 the
    // second would repeat the first and is skipped.
    if (hay(e, p) || (p != "0" && hay(e, "0")) || hay("-1", "0")) {
        agrego_filas(q, tipo);
        return;
    }
    // The last resort has no company or country filter, and here a DbError is not caught.
    consDNA->Open({"select * from TR600017", "where tipo=" + t, "order by nro_campo,orden"});
    agrego_filas(*consDNA, tipo);
}

void TArmado_campos::cargo_dna(int tipo)
{
    // The factory composition alone: nothing the object held before stays.
    Clear();
    consDNA->Open({"select * from TR600017", "where tipo = " + num(tipo), "order by nro_campo,orden"});
    agrego_filas(*consDNA, tipo);
}

QString TArmado_campos::doy_nombre_campo_por_codigo_campo(int tipo_doc, const QString &nro_campo)
{
    TVlxQuery &d = *consDNA1;
    return primer_valor(d, {"select nombre_campo from impte008", "where codigo_campo = " + d.StrQuoted(nro_campo),
                            "and documento = " + num(tipo_doc)})
        .AsString();
}

void TArmado_campos::cargoDatosRestantesDelCampo(int tipo_doc, const QString &nro_campo, TCampoArmado &campo)
{
    TVlxQuery &d = *consDNA1;
    d.Open({"select nombre_campo, tieneVariasLineas from impte008", "where codigo_campo = " + d.StrQuoted(nro_campo),
            "and documento = " + num(tipo_doc)});
    // With no matching row, campo keeps what it had.
    if (!d.Eof()) {
        campo.nombre_campo = d.FieldByName("nombre_campo").AsString();
        campo.tieneVariasLineas = d.FieldByName("tieneVariasLineas").AsInteger() == 1;
    }
    d.Close();
}

QStringList TArmado_campos::nros_campo(int cod_emp, int cod_pais, int tipo)
{
    return textos_sql(*cons,
                      {"select distinct nro_campo from TR600017", "where tipo = " + num(tipo),
                       "and empresa = " + num(cod_emp), "and pais = " + num(cod_pais), "order by nro_campo"},
                      "nro_campo");
}

QList<QStringList> TArmado_campos::descripcion_datos(int tipodoc)
{
    return filas_sql(*consDNA1,
                     {"select codigo, descripcion from TR600022", "where tipo = " + num(tipodoc),
                      "order by descripcion"},
                     QStringList{"codigo", "descripcion"});
}

// Tries the box within the type, then the type, then any type, and stops at the first that gives a
// reference. Each try looks at one row.
TArmado_campos::Referencias TArmado_campos::CargoReferencias(const QString &NomCampo, const QString &nro_campo,
                                                             int tipodoc)
{
    TVlxQuery &d = *consDNA;
    auto leo = [&](const QStringList &condiciones, Referencias &r) {
        QStringList l{"select tabla_referencia, campo_referencia, base_referencia, tipo_formato, formato, valor",
                      "from TR600017", "where campo = " + d.StrQuoted(NomCampo)};
        l << condiciones;
        d.Open(l);
        r = {};
        if (!d.Eof())
            r = {d.Field(0).AsString(), d.Field(1).AsString(), d.Field(2).AsString(),
                 d.Field(3).AsString(), d.Field(4).AsString(), d.Field(5).AsString()};
        d.Close();
        // valor is not part of the test: a row that has nothing but a fixed value sends the search
        // on. If no try succeeds, r keeps what the last one read.
        return !(r.tabla.isEmpty() && r.campo.isEmpty() && r.base.isEmpty() && r.tipof.isEmpty() &&
                 r.formato.isEmpty());
    };
    Referencias r;
    if (!leo({"and nro_campo = " + d.StrQuoted(nro_campo), "and tipo = " + num(tipodoc)}, r) &&
        !leo({"and tipo = " + num(tipodoc)}, r))
        leo({}, r);
    return r;
}

// Expects the old rows to be deleted and a transaction to be open. With nrocampo given, the fields
// are written under that number in place of their own.
void TArmado_campos::inserto_valores(int empresa, int pais, int tipo, const QString *nrocampo)
{
    TVlxQuery &q = *cons;
    const QString cab = num(empresa) + "," + num(pais) + "," + num(tipo) + ",";
    int escritas = 0;
    for (const auto &c : items_) {
        const QString nro = q.StrQuoted(nrocampo ? *nrocampo : c->nro_campo);
        int orden = 0;
        for (const TValor_campo &v : c->valores) {
            // The values go by position, with no column list, so their order has to follow the
            // columns of TR600017.
            q.ExecSQL({"insert into TR600017 values(" + cab + nro + "," + num(orden++) + "," + q.StrQuoted(v.campo) +
                       "," + (v.baja_linea ? "1" : "0") + "," + q.StrQuoted(v.valor_fijo) + "," + q.StrQuoted("") +
                       "," + q.StrQuoted(v.tabla_referencia) + "," + q.StrQuoted(v.campo_referencia) + "," +
                       q.StrQuoted(v.base_referencia) + "," + q.StrQuoted(v.tipo_formato) + "," +
                       q.StrQuoted(v.formato) + ")"});
            ++escritas;
        }
    }
    // A composition saved empty keeps a placeholder, so the fall-backs do not
    // give it the default layout.
    if (escritas == 0)
        q.ExecSQL({"insert into TR600017(empresa,pais,tipo,nro_campo,orden,campo,baja_linea, valor)",
                   "values(" + cab + q.StrQuoted(nrocampo ? *nrocampo : "0") + ",0," + q.StrQuoted("VALOR FIJO") +
                       ",0," + q.StrQuoted("  ") + ")"});
}

void TArmado_campos::salvo(int empresa, int pais, int tipo)
{
    TVlxQuery &q = *cons;
    // The delete and the inserts share one transaction, so that the old composition is not lost
    // without the new one in its place.
    DBConn::Transaction tx(*q.Database());
    q.ExecSQL({"delete from TR600017", "where empresa = " + num(empresa), "and pais = " + num(pais),
               "and tipo = " + num(tipo)});
    inserto_valores(empresa, pais, tipo, nullptr);
    tx.commit();
}

// Replaces a single box. inserto_valores writes all the fields held under nrocampo, so the object
// should hold the values of that box and nothing else.
void TArmado_campos::SalvoXEmpDocPais(int empresa, int pais, int tipo, const QString &nrocampo)
{
    TVlxQuery &q = *cons;
    DBConn::Transaction tx(*q.Database());
    q.ExecSQL({"delete from TR600017", "where empresa = " + num(empresa), "and pais = " + num(pais),
               "and tipo = " + num(tipo), "and nro_campo = " + q.StrQuoted(nrocampo)});
    inserto_valores(empresa, pais, tipo, &nrocampo);
    tx.commit();
}

// Deletes for all countries of the company; the next cargo for it then falls back to company -1 or
// the factory composition.
void TArmado_campos::EliminoCFG(int cod_emp, int tipo)
{
    cons->ExecSQL({"delete from TR600017", "where empresa = " + num(cod_emp), "and tipo = " + num(tipo)});
}

// Changes the stored FLOAT rows of exactly this company and country, where formato holds the
// separator. Fields already in memory keep the old one until they are loaded again.
void TArmado_campos::cambio_separador_de_miles(int empresa, int pais, int tipo, const QString &separador)
{
    TVlxQuery &q = *cons;
    q.ExecSQL({"Update TR600017 set", "formato = " + q.StrQuoted(separador), "where empresa = " + num(empresa),
               "and pais = " + num(pais), "and tipo = " + num(tipo), "and tipo_formato = " + q.StrQuoted("FLOAT")});
}
