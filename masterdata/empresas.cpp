/*
 * Loads, saves and lists companies, with a category number deciding which ones an object's lists
 * cover, and gives the own company a second data row and its document numbering. One field list
 * per table binds columns to members, and clearing, loading, saving and the export listing all go
 * through it. A save is one unit: the company row settles the code, then the category link and the
 * further tables are written under that code. An own company has to be loaded or saved before a
 * document number is recorded, because the numbering is stored under the code kept from that step.
 */
#include "masterdata/empresas.h"

#include <climits>
#include <optional>

#include "core/fechas.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/paises.h"

transportista_t *transportista = nullptr;
despachante_t *despachante = nullptr;
empresa_t *empresa = nullptr;

// ---------------------------------------------------------------- companies

const DescripcionTabla &empresas_t::tabla()
{
    // Built on the first call and shared from then on, so the field list and the table object can
    // refer to this one description.
    static const DescripcionTabla d{"TR600110",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"nombre", TipoColumna::Texto, 240},
                                     {"direccion", TipoColumna::Texto, 240},
                                     {"ciudad", TipoColumna::Texto, 200},
                                     {"pais", TipoColumna::Entero},
                                     {"telefono", TipoColumna::Texto, 50},
                                     {"telefono1", TipoColumna::Texto, 50},
                                     {"fax", TipoColumna::Texto, 50},
                                     {"tipo_doc", TipoColumna::Entero},
                                     {"tipodocumentoDGI", TipoColumna::Entero},
                                     {"nro_doc", TipoColumna::Texto, 50},
                                     {"contacto", TipoColumna::Texto, 240}},
                                    {{"TR600110PX", "codigo", true}, {"TR600110X01", "nombre", false}},
                                    // Tables of older versions lack these; tipodocumentoDGI is
                                    // already part of a table created now.
                                    {{"tipodocumentoDGI", TipoColumna::Entero},
                                     {"facturacion", TipoColumna::Entero, 0, 80},
                                     {"userdna", TipoColumna::Texto, 50},
                                     {"passdna", TipoColumna::Texto, 50},
                                     columna_version()},
                                    "nombre",
                                    {},
                                    true};
    return d;
}

// The company's columns in the order of its UPDATE. The web-service user and
// password are bound values of that UPDATE.
static const Campos<empresas_t> &campos_empresa()
{
    using E = empresas_t;
    // The list leaves out codigo, which the save passes separately as the key, and
    // empresa_factura, a column that not every database has. Clearing, loading and saving
    // therefore treat both by hand, and a new member of that kind needs the same three places.
    static const Campos<E> c{empresas_t::tabla(),
                             {{"nombre", &E::nombre, Campo_Mayusculas},
                              {"direccion", &E::direccion, Campo_Mayusculas},
                              {"ciudad", &E::ciudad, Campo_Mayusculas},
                              {"pais", &E::pais, referencias::nombre_pais},
                              {"telefono", &E::telefono},
                              {"telefono1", &E::telefono1},
                              {"fax", &E::fax},
                              {"tipo_doc", &E::tipo_doc, referencias::nombre_tipo_doc},
                              {"tipodocumentoDGI", &E::TipoDocumentoDGI},
                              {"nro_doc", &E::nro_doc},
                              {"contacto", &E::contacto},
                              {"userdna", &E::userdna, Campo_Ligado},
                              {"passdna", &E::passdna, Campo_Ligado},
                              {"facturacion", &E::mostrarEnFacturacion}}};
    return c;
}

empresas_t::empresas_t(DBConn *db, int categoria) : t(db, tabla()), tipo(categoria)
{
    // The unique index covers the pair, so one company may belong to several categories but only
    // once to each.
    se_creo_tabla = t.preparo({"create table TR600111 (id_empresa integer,id_categoria integer)",
                               "create unique index TR600111PX on TR600111 (id_empresa,id_categoria)"});
}

void empresas_t::inicializo()
{
    codigo = 0;
    campos_empresa().limpio(*this);
    empresa_factura.clear();
}

bool empresas_t::cargo_empresa(int cod)
{
    // A code that is not found leaves the members as they were, so a caller that reuses the object
    // has to clear it first, as empresa_t::cargo does.
    if (!t.cargo(cod)) {
        cons().Close();
        return false;
    }
    const TVlxQuery &q = cons();
    codigo = q.FieldByName("codigo").AsInteger();
    campos_empresa().cargo(*this, q);
    // Only databases that already had it carry the invoicing reference.
    empresa_factura = q.HasField("empresa_factura") ? q.FieldByName("empresa_factura").AsString() : QString();
    // The methods of this class share one query object, so it is closed as soon as the last field
    // has been read.
    cons().Close();
    return true;
}

// The record with its empty secrets written as literals: an empty value has
// nothing to hide, and a statement without bound values runs without a
// prepared plan on the server (its preparation and its release are two more
// round trips on PostgreSQL). A secret with a value stays bound.
static RegistroMaestro secretos_vacios_literales(const RegistroMaestro &r)
{
    // The record is rebuilt value by value, keeping the column order, because it has one setter
    // for each column type.
    RegistroMaestro s;
    for (const RegistroMaestro::Valor &v : r.valores()) {
        switch (v.tipo) {
        case TipoColumna::Entero:
            s.entero(v.columna, v.valor.toLongLong());
            break;
        case TipoColumna::Bandera:
            s.bandera(v.columna, v.valor.toBool());
            break;
        case TipoColumna::Real:
            s.real(v.columna, v.valor.toDouble());
            break;
        case TipoColumna::Fecha:
            s.fecha(v.columna, v.valor.toString());
            break;
        case TipoColumna::Texto:
            // With a user filled in and an empty password, the user stays a bound value and the
            // password becomes an empty literal. The test looks at the `ligado` mark, so ordinary
            // texts take the literal branch whatever they hold.
            if (v.ligado && !v.valor.toString().isEmpty())
                s.ligado(v.columna, v.valor.toString());
            else
                s.texto(v.columna, v.valor.toString());
            break;
        }
    }
    return s;
}

int empresas_t::salvo(const std::function<void(int)> &mas)
{
    // The invoicing reference exists only in databases that already had the
    // column; elsewhere it is not written. The column is probed once, before
    // the unit opens.
    const bool con_referencia = t.tiene_columna("empresa_factura");
    // The values are copied from the members before the unit opens; what `mas` changes in this
    // object later does not reach the company row.
    RegistroMaestro r = secretos_vacios_literales(campos_empresa().valores(*this));
    if (con_referencia)
        r.texto("empresa_factura", empresa_factura.left(50));
    // The lambda works with the code it is given, not with the member: for a new company `codigo`
    // still holds 0 while the link and the further tables are written. The member takes the new
    // code only after t.salvo returns, so an exception on the way leaves it unchanged.
    codigo = t.salvo(codigo, r, [&](int cod) {
        // The company's category: one INSERT when it has none.
        const QString c = QString::number(cod), k = QString::number(tipo);
        // Saving a company that already has its link selects no row and inserts nothing; a plain
        // insert would break the unique index on the second save.
        cons().ExecSQL({"insert into TR600111 (id_empresa, id_categoria)",
                        "select " + c + ", " + k + " where not exists (select 1 from TR600111 where id_empresa=" + c +
                            " and id_categoria=" + k + ")"});
        // The further tables come last, when the company row and its link are already written, and
        // still inside the same unit.
        if (mas)
            mas(cod);
    });
    return codigo;
}

// Tells whether another company of this category has the name. The company's own code is excluded
// so that saving it under an unchanged name is no clash, and a company of another category with
// the same name does not count.
bool empresas_t::existe_nombre(const QString &n, int cod)
{
    TVlxQuery &q = cons();
    q.Open({"select e.codigo from TR600110 e,TR600111 c where e.nombre=" + q.StrQuoted(n),
            "and e.codigo<>" + QString::number(cod), "and e.codigo=c.id_empresa",
            "and c.id_categoria=" + QString::number(tipo)});
    const bool r = !q.Eof();
    q.Close();
    return r;
}

// The left join keeps companies of other categories with a null link, and the ordering puts those
// last. If code 4 has the name in another category and code 9 has it in this one, 9 is returned;
// between two of the same standing the lower code wins.
int empresas_t::doy_codigo(const QString &n)
{
    // A name is unique within a category only: a carrier may be named as the
    // own company. The company of the object's category goes first; one of
    // another category answers only when none has the name.
    return primer_valor(cons(),
                        {"select e.codigo from TR600110 e",
                         "left join TR600111 c on c.id_empresa=e.codigo and c.id_categoria=" + QString::number(tipo),
                         "where e.nombre=" + cons().StrQuoted(n),
                         "order by case when c.id_empresa is null then 1 else 0 end, e.codigo"})
        .AsInteger();
}

// Looks across categories, and compares the number as it was typed, without trimming it.
int empresas_t::doy_codigo_por_nro_documento(const QString &n)
{
    return primer_valor(cons(), {"select codigo from TR600110 where nro_doc=" + cons().StrQuoted(n)}).AsInteger();
}

QString empresas_t::doy_nombre(int cod)
{
    return primer_valor(cons(), {"select nombre from TR600110 where codigo=" + QString::number(cod)}).AsString();
}

QList<OpcionClave> empresas_t::opciones(int facturacion)
{
    // The join with the link table does the category filter, so a company without a link of this
    // category is not offered, even though doy_codigo can still find it by name.
    QStringList l{"select e.codigo, e.nombre", "from TR600110 e, TR600111 c", "where c.id_empresa=e.codigo",
                  "and c.id_categoria=" + QString::number(tipo)};
    if (facturacion > 0)
        l << "and e.facturacion =" + QString::number(facturacion);
    l << "order by e.nombre";
    return opciones_sql(cons(), l, "nombre", "codigo");
}

QStringList empresas_t::nombres_por_pais(int p)
{
    return textos_sql(cons(),
                      {"select e.codigo, e.nombre", "from TR600110 e, TR600111 c", "where c.id_empresa=e.codigo",
                       "and c.id_categoria=" + QString::number(tipo), "and e.pais=" + QString::number(p)},
                      "nombre");
}

QStringList empresas_t::nombres_con_documentos(const QString &tabla, const QString &columna)
{
    // The table and column names go into the statement as they come, so callers must pass fixed
    // identifiers and not typed text. A company with many documents appears once because of the
    // distinct, and so do two companies that share a name.
    return textos_sql(cons(),
                      {"select distinct e.nombre from TR600110 e, " + tabla + " m", "where e.codigo = m." + columna,
                       "order by nombre"},
                      "nombre");
}

void empresas_t::eliminar(int cod) { t.elimino(cod); }

// Reads the own-company data table from the base class, so an object of any category can ask for
// it without being an empresa_t.
QString empresas_t::doy_nro_doc_rep(int cod)
{
    return primer_valor(cons(), {"select nro_doc_rep from TR600010 where codigo=" + QString::number(cod)}).AsString();
}

// Touches this single column and leaves the rest of the data row alone, whereas empresa_t::salvo
// writes its whole field list. A company without a data row gets one holding just the code and
// this number.
void empresas_t::salvo_nro_doc_rep(int cod, const QString &rut)
{
    TVlxQuery &q = cons();
    q.Open({"select * from TR600010 where codigo=" + QString::number(cod)});
    // The answer is kept in a variable because the statements below run on the same query object
    // and replace its result.
    const bool hay = !q.Eof();
    // Cut to 50 characters, the width that tabla_datos gives the column.
    const QString valor = q.StrQuoted(rut.left(50));
    if (!hay)
        q.ExecSQL({"insert into TR600010 (codigo,nro_doc_rep) values (" + QString::number(cod) + "," + valor + ")"});
    else
        q.ExecSQL({"update TR600010 set nro_doc_rep=" + valor + " where codigo=" + QString::number(cod)});
}

// ---------------------------------------------------------------- own company

const DescripcionTabla &empresa_t::tabla_datos()
{
    static const DescripcionTabla d{"TR600010",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"tipo_doc_rep", TipoColumna::Entero},
                                     {"nro_doc_rep", TipoColumna::Texto, 50},
                                     {"tipo_doc_ext", TipoColumna::Entero},
                                     {"nro_doc_ext", TipoColumna::Texto, 50},
                                     {"lugar", TipoColumna::Texto, 4}},
                                    {{"TR600010PX", "codigo", true}},
                                    {{"celular", TipoColumna::Texto, 20, 49},
                                     {"oea", TipoColumna::Entero, 0, 49},
                                     {"nro_permiso", TipoColumna::Texto, 50, 58},
                                     {"nro_seguro", TipoColumna::Texto, 50, 58},
                                     {"vencimiento_seguro", TipoColumna::Fecha, 8, 58}},
                                    "nombre",
                                    {},
                                    true};
    return d;
}

// The own company's data columns (TR600010) in the order of their UPDATE.
static const Campos<empresa_t> &campos_datos()
{
    using E = empresa_t;
    // codigo is missing from the list because escribo_bajo_clave receives it as the key. The
    // function given with oea supplies the text SI or NO for a value that is a flag in memory.
    static const Campos<E> c{empresa_t::tabla_datos(),
                             {{"tipo_doc_rep", &E::tipo_doc_rep, referencias::nombre_tipo_doc},
                              {"nro_doc_rep", &E::nro_doc_rep},
                              {"tipo_doc_ext", &E::tipo_doc_ex, referencias::nombre_tipo_doc},
                              {"nro_doc_ext", &E::nro_doc_ex},
                              {"oea", &E::oea, [](bool si) { return QString(si ? "SI" : "NO"); }},
                              {"celular", &E::celular},
                              {"lugar", &E::lugar, Campo_Recorto},
                              {"nro_permiso", &E::nroPermiso},
                              {"nro_seguro", &E::nroSeguro},
                              {"vencimiento_seguro", &E::vencimientoSeguro}}};
    return c;
}

// The base constructor has already prepared the company and category tables when this body runs.
// Category 3 makes the inherited lists and the name check work on own companies.
empresa_t::empresa_t(DBConn *db) : empresas_t(db, 3), Numeraciones(db), t10(db, tabla_datos())
{
    // The data table and the numbering are created together. The later
    // columns of TR600010 are the schema upgrade's; they are added here when
    // missing so that the company's own statements always find them.
    t10.preparo(
        {"create table TR600018 (codigo integer,pais integer,mic integer,crt integer,"
         "formato_mic varchar(50),formato_crt varchar(50),version integer default 0 not null)",
         "create unique index TR600018PX on TR600018 (codigo,pais)"});
    // A counter row per company and country: documents advance it in place.
    Numeraciones.preparo_indice();
}

void empresa_t::inicializo()
{
    // The qualification is needed, since a plain call would call this same method again without
    // end. The method is not virtual: called through an empresas_t reference it clears the
    // company's part and leaves the data row and the numbering.
    empresas_t::inicializo();
    campos_datos().limpio(*this);
    id_ = 0;
    Numeraciones.clear();
}

QString empresa_t::fecha_vencimiento_sql(const QDate &fecha) { return texto_fecha_guardada(fecha); }

QDate empresa_t::fecha_vencimiento_de(const QString &yyyymmdd) { return fecha_guardada(yyyymmdd); }

bool empresa_t::cargo(int cod)
{
    inicializo();
    // Has to follow inicializo, which sets it to 0; the numbering is later saved under this code.
    id_ = cod;
    // The result depends on the company row alone. A missing data row is no failure: its members
    // simply stay at the cleared values.
    const bool r = cargo_empresa(cod);
    TVlxQuery &q = t10.cons();
    if (t10.cargo(cod))
        campos_datos().cargo(*this, q);
    // Closed whether or not the data row was found, before the numbering is loaded.
    q.Close();
    Numeraciones.cargo(cod);
    return r;
}

int empresa_t::salvo()
{
    const RegistroMaestro r = campos_datos().valores(*this);
    // The data row and the numbering are written inside the callback, so they belong to the same
    // unit as the company row and receive the code that a new company has just been given.
    const int cod = empresas_t::salvo([&](int c) {
        // The data row under the company's code: updated, or added when missing.
        t10.escribo_bajo_clave(c, r, "CODIGO");
        Numeraciones.salvo(c);
    });
    // Reached only when the whole save went through; an exception leaves the former code in place.
    id_ = cod;
    return cod;
}

// Finds the own company by its foreign document number and loads it whole. When no code is found,
// cargo is not reached, so the object keeps the company it held before.
bool empresa_t::cargo_por_NumDocumento(const QString &texto)
{
    TVlxQuery &q = t10.cons();
    const int cod =
        primer_valor(q, {"SELECT codigo", "FROM TR600010", "WHERE nro_doc_ext = " + q.StrQuoted(texto.trimmed())})
            .AsInteger();
    // cargo reads through this same query object, so the search has to be closed before it starts.
    q.Close();
    // A row with code 0 would be no company.
    return cod != 0 && cargo(cod);
}

QList<empresa_t::FilaExportar> empresa_t::filasParaExportar()
{
    // What the listing shows, in order: the company's columns, its data
    // row's, and the insurance's expiry last.
    // clang-format off
    static const QStringList de_empresa{"nombre", "direccion", "ciudad", "pais", "telefono", "telefono1", "fax",
                                        "tipo_doc", "nro_doc", "contacto"};
    // These two lists feed both the select and the binding of the columns, so a name added to one
    // reaches both places. Their order is the order of the exported texts; the code must remain
    // the first selected column, because it is read by position 0.
    static const QStringList de_datos{"tipo_doc_rep", "nro_doc_rep", "tipo_doc_ext", "nro_doc_ext", "lugar", "oea",
                                      "celular", "nro_permiso", "nro_seguro"};
    // clang-format on
    static const QStringList sql{"select e.codigo, e." + de_empresa.join(", e.") + ", a." + de_datos.join(", a.") +
                                     ", a.vencimiento_seguro",
                                 "from TR600110 e, TR600010 a", "where e.codigo = a.codigo", "order by e.nombre"};
    // The document type names are fetched once before the loop, which spares a look-up for each of
    // the three type columns on every row.
    const TextosListado textos = referencias::textos_tipos_doc({"tipo_doc", "tipo_doc_rep", "tipo_doc_ext"});
    // Each column's position and binding, resolved on the first row.
    std::optional<ColumnasListado<empresas_t>> empresa_cols;
    std::optional<ColumnasListado<empresa_t>> datos_cols;
    int vence = -1;
    TVlxQuery &q = t10.cons();
    QList<FilaExportar> r;
    for (q.Open(sql); !q.Eof(); q.Next()) {
        if (!empresa_cols) {
            // Done inside the loop because positions can be resolved only on an open result; with
            // no rows nothing is resolved and the list comes back empty.
            empresa_cols.emplace(campos_empresa(), q, de_empresa, textos);
            datos_cols.emplace(campos_datos(), q, de_datos, textos);
            vence = q.FieldIndex("vencimiento_seguro");
        }
        FilaExportar f{q.Field(0).AsInteger(), empresa_cols->fila(q)};
        // The pieces are appended in the order of the headings: the company's texts, then the data
        // row's, then the expiry.
        f.fila << datos_cols->fila(q);
        // The stored yyyyMMdd as dd/MM/yyyy, none for "18991230".
        f.fila << fecha_pantalla_de_texto(q.Field(vence).AsString().trimmed());
        r << f;
    }
    q.Close();
    return r;
}

// Only proposes a number: with mic at 41 it gives 42 in the formato_mic format and leaves the
// counter at 41. seteo_ultimoNew advances the counter once the document is kept. The check against
// INT_MAX comes before the addition, which would otherwise overflow.
QString empresa_t::doyNumeroFormateadoPorEmpresaPais(const QString &tipo, int p, int &numero)
{
    // Set before any return, so an empty text comes together with number 0.
    numero = 0;
    Numeracion_t *n = Numeraciones.doy_numeracion_para_pais(p);
    if (!n)
        return {};
    // A counter at its maximum has no next number to propose.
    if ((tipo == "MIC" ? n->mic : n->crt) >= INT_MAX)
        return {};
    if (tipo == "MIC") {
        numero = n->mic + 1;
        return numeracion::formateo_numero(numero, n->formato_mic);
    }
    if (tipo == "CRT") {
        numero = n->crt + 1;
        return numeracion::formateo_numero(numero, n->formato_crt);
    }
    return {};
}

bool empresa_t::seteo_ultimoNew(const QString &tipo, const QString &armado, int minimo, int p)
{
    // avanzo works on the numbering in memory and tells what is left to do; the database is
    // touched only in the Guardar case.
    switch (Numeraciones.avanzo(tipo, armado, minimo, p)) {
    case Numeraciones_t::Avance::NoCumple:
        return false;
    case Numeraciones_t::Avance::Guardar: {
        // This write is not part of a company save, so it opens its own unit, and it needs id_
        // from an earlier load or save.
        DBConn::Transaction tr(*t10.db());
        Numeraciones.salvo(id_);
        tr.commit();
        return true;
    }
    // Nothing has to be stored, yet the number is accepted, so the answer is true as well.
    case Numeraciones_t::Avance::SinCambio:
        break;
    }
    return true;
}
