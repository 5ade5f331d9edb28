/*
 * Loads, looks up, lists and saves clients as rows of iclientes. The lookups by name or document
 * turn their argument into a key, and cargo(int) fills the members from that row through campos().
 * Saving goes the other way: guardo opens the transaction and runs a writer, which calls
 * escribo_identidad to send the members; a derived class passes its own writer and extra columns
 * through the same path. The methods share the one query object of t_, so a result has to be read
 * out before the next statement runs on it.
 */
#include "masterdata/clientes_identidad.h"

#include "core/campos.h"
#include "masterdata/clientes_dgi.h"

namespace {
QString n(int v) { return QString::number(v); }
}  // namespace

const DescripcionTabla &TCliente::tabla()
{
    // Built once, on the first call, and shared by t_, campos() and the invoicing description,
    // which copies it: a column or width changed here reaches them all.
    static const DescripcionTabla d{"iclientes",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"nombre", TipoColumna::Texto, 240},
                                     {"direccion", TipoColumna::Texto, 240},
                                     {"tipodocumento", TipoColumna::Entero},
                                     {"tipodocumentoDGI", TipoColumna::Entero},
                                     {"numerodocumento", TipoColumna::Texto, 100},
                                     {"numerodocumentoefact", TipoColumna::Texto, 100},
                                     {"pais", TipoColumna::Entero},
                                     {"inactivo", TipoColumna::Entero}},
                                    {{"iclientesPX", "codigo", true}},
                                    {{"tipoDocumentoDGI", TipoColumna::Entero},
                                     {"telefono", TipoColumna::Texto, 200},
                                     columna_version()},
                                    "nombre",
                                    {},
                                    true};
    return d;
}

// The identity's columns in the order of its UPDATE.
static const Campos<TCliente> &campos()
{
    // Clearing, loading and saving all run over this list, so a new identity column needs an entry
    // here and one in tabla(). The key is left out on purpose: cargo reads it and
    // escribo_identidad assigns it separately.
    static const Campos<TCliente> c{TCliente::tabla(),
                                    {{"nombre", &TCliente::Nombre},
                                     {"numerodocumento", &TCliente::NumeroDocumento},
                                     {"numerodocumentoefact", &TCliente::NumeroDocumentoEFact},
                                     {"tipodocumento", &TCliente::TipoDocumento},
                                     {"tipodocumentoDGI", &TCliente::TipoDocumentoDGI},
                                     {"pais", &TCliente::Pais},
                                     {"inactivo", &TCliente::Inactivo},
                                     {"telefono", &TCliente::NumeroTelefono},
                                     {"direccion", &TCliente::Direccion}}};
    return c;
}

TCliente::TCliente(DBConn *db) : t_(db, tabla()) { t_.preparo(); }

void TCliente::inicializo()
{
    // Key 0 marks a client not yet saved, so the next salvo reserves a key instead of updating the
    // client loaded before.
    Codigo = 0;
    campos().limpio(*this);
}

bool TCliente::cargo(int codigo)
{
    // The members are assigned only once the row is found, so a failed load leaves the previous
    // client in the object. Both ways out close the shared query.
    if (!t_.cargo(codigo)) {
        t_.cons().Close();
        return false;
    }
    Codigo = t_.cons().FieldByName("codigo").AsInteger();
    campos().cargo(*this, t_.cons());
    t_.cons().Close();
    return true;
}

bool TCliente::cargo(const QString &nombre) { return cargo(DoyCodigo(nombre)); }
bool TCliente::cargo_nombre(const QString &nombre) { return cargo(DoyCodigo(nombre)); }
bool TCliente::cargo_nro_doc(const QString &nro) { return cargo(DoyCodigoPorNroDoc(nro)); }
bool TCliente::cargo(int tipo, const QString &nro) { return cargo(DoyCodigoPorTipoYNroDoc(tipo, nro)); }

// `escritura` must write through this same connection to belong to the unit. For example, a new
// client starts with Codigo 0 and is given 57 by the identity write; if the addendum then fails,
// the row is rolled back and Codigo returns to 0, so a retry reserves a key again instead of
// updating a row 57 that does not exist.
void TCliente::guardo(const std::function<void()> &escritura)
{
    const int previo = Codigo;
    try {
        DBConn::Transaction tx(*t_.db());
        escritura();
        tx.commit();
    } catch (...) {
        // The unit rolled back (an engine error, or a client changed or
        // deleted on another workstation): a new client keeps no key.
        Codigo = previo;
        throw;
    }
}

// Changes Codigo before anything is committed, so it has to run inside guardo, which puts the old
// key back on failure. `mas` joins the same record, which keeps the whole row to one UPDATE.
void TCliente::escribo_identidad(const RegistroMaestro &mas)
{
    RegistroMaestro r = campos().valores(*this);
    Codigo = t_.salvo(Codigo, r.agrego(mas));
}

void TCliente::salvo()
{
    guardo([this] { escribo_identidad(); });
}

int TCliente::DoyCodigo(const QString &nombre)
{
    TVlxQuery &q = t_.cons();
    // Inactive clients match too. With several clients of one name, the first row the engine
    // returns decides, as no order is asked for.
    const int c = primer_valor(q, {"select codigo from iclientes", "where nombre=" + q.StrQuoted(nombre)}).AsInteger();
    if (c != 0)
        return c;
    // Older databases may lack the business name.
    if (!existe_sql(q, "select razonsocial from iclientes where codigo=0"))
        return 0;
    // Reached only when no name matched and the column is there; naming a missing column would
    // make the engine refuse the statement.
    return primer_valor(q, {"select codigo from iclientes", "where razonsocial=" + q.StrQuoted(nombre)}).AsInteger();
}

int TCliente::DoyCodigoPorNroDoc(const QString &nro)
{
    TVlxQuery &q = t_.cons();
    return primer_valor(q, {"select codigo from iclientes", "where numerodocumento=" + q.StrQuoted(nro)}).AsInteger();
}

int TCliente::DoyCodigoPorTipoYNroDoc(int tipo, const QString &nro)
{
    TVlxQuery &q = t_.cons();
    return primer_valor(q, {"select codigo from iclientes", "where tipodocumento=" + n(tipo),
                            "and numerodocumento=" + q.StrQuoted(nro)})
        .AsInteger();
}

QString TCliente::DoyNombrePorCodigo(int codigo)
{
    return primer_valor(t_.cons(), {"select nombre from iclientes", "where codigo=" + n(codigo)}).AsString();
}

QString TCliente::DoyDireccionPorCodigo(int codigo)
{
    return primer_valor(t_.cons(), {"select direccion from iclientes", "where codigo=" + n(codigo)}).AsString();
}

int TCliente::DoyPaisPorCodigo(int codigo)
{
    return primer_valor(t_.cons(), {"select pais", "from iclientes", "where codigo=" + n(codigo)}).AsInteger();
}

int TCliente::DoyTipoDocumentoPorCodigo(int codigo)
{
    return primer_valor(t_.cons(), {"select tipodocumento from iclientes", "where codigo=" + n(codigo)}).AsInteger();
}

QString TCliente::DoyNumeroDocumentoPorCodigo(int codigo, int tipo)
{
    // The type is part of the condition, so a number stored under another type comes back empty:
    // asking for type 2 gives nothing for a client whose document is of type 1.
    return primer_valor(t_.cons(), {"select numeroDocumento from iclientes", "where codigo = " + n(codigo),
                                    "and tipodocumento = " + n(tipo)})
        .AsString();
}

QString TCliente::DoyNombrePorTipoYNroDoc(int tipo, const QString &nro)
{
    TVlxQuery &q = t_.cons();
    // Leaves out the client held in Codigo, so the answer depends on what is loaded: a client is
    // not reported as the duplicate of itself.
    return primer_valor(q, {"select nombre from iclientes", "where tipodocumento=" + n(tipo),
                            "and numerodocumento=" + q.StrQuoted(nro), "and codigo<>" + n(Codigo)})
        .AsString();
}

bool TCliente::existe_nombre(int codigo, const QString &nombre)
{
    TVlxQuery &q = t_.cons();
    // The key passed is the client being edited, which may keep its own name; a new client passes
    // 0. Names of inactive clients count as free.
    return existe_fila(q, {"select codigo from iclientes", "where nombre=" + q.StrQuoted(nombre),
                           "and codigo<>" + n(codigo), "and inactivo = 0 "});
}

bool TCliente::existe_tipoNumeroDocumento(int codigo, int tipo, const QString &nro)
{
    TVlxQuery &q = t_.cons();
    return existe_fila(q, {"select codigo from iclientes", "where numerodocumento=" + q.StrQuoted(nro),
                           "and tipodocumento=" + n(tipo), "and codigo<>" + n(codigo), "and inactivo = 0"});
}

bool TCliente::existe_tipoNumeroDocumento(const QString &nombre, int tipo, const QString &nro)
{
    TVlxQuery &q = t_.cons();
    // Here the client is told apart by business name instead of key: `nombre` is compared with
    // razonSocial, so a row with that same business name does not count.
    return existe_fila(q,
                       {"select codigo from iclientes", "where numerodocumento=" + q.StrQuoted(nro),
                        "and tipodocumento=" + n(tipo), "and razonSocial<>" + q.StrQuoted(nombre), "and inactivo = 0"});
}

int TCliente::doy_proximo_codigo()
{
    // Only reads the highest key (41 gives 42) and reserves nothing; the key a save uses comes
    // from t_.salvo, so this number can be taken before then.
    return primer_valor(t_.cons(), {"select max(codigo) from iclientes"}).AsInteger() + 1;
}

QList<OpcionClave> TCliente::opciones(bool todos)
{
    TVlxQuery &q = t_.cons();
    QStringList l{"select nombre, codigo  from iclientes",
                  "where ((nombre is not null) and (nombre>" + q.StrQuoted(QString()) + "))"};
    if (!todos)
        l << "and inactivo = 0";
    l << "order by nombre";
    return opciones_sql(q, l, "nombre", "codigo");
}

QList<OpcionClave> TCliente::opciones_numeros_documento(bool todos)
{
    QStringList l{"select numerodocumento, codigo from iclientes"};
    if (!todos)
        l << "where inactivo = 0";
    QList<OpcionClave> r = opciones_sql(t_.cons(), l, "numerodocumento", "codigo");
    // Trimmed before the filter below, so that a number made only of blanks becomes empty and is
    // dropped with the others.
    for (OpcionClave &o : r)
        o.texto = o.texto.trimmed();
    r.removeIf([](const OpcionClave &o) { return o.texto.isEmpty(); });
    return r;
}

QList<OpcionClave> TCliente::opciones_por_pais(int pais)
{
    QStringList l{"select codigo,nombre from iclientes", "where inactivo=0"};
    // Zero or below adds no condition, so every country is listed.
    if (pais > 0)
        l << "and pais=" + n(pais);
    l << "order by nombre";
    return opciones_sql(t_.cons(), l, "nombre", "codigo");
}

QList<OpcionClave> TCliente::filas_razon_social(bool todos)
{
    QStringList l{"select nombre, razonSocial, codigo from iclientes"};
    if (!todos)
        l << "where inactivo = 0";
    l << "order by razonSocial";
    // By position: nombre, razonSocial, codigo.
    QList<OpcionClave> r;
    // The engine sorts by razonSocial, but the text shown falls back to the name: a row with name
    // "Sur", blank business name and code 12 gives "Sur" with 12, placed where a blank business
    // name sorts, not among the S. The fields are read by position, so the SELECT must keep its
    // column order.
    for (const QStringList &f : filas_sql(t_.cons(), l, [](const TVlxQuery &q) {
             const QString razon = q.Field(1).AsString();
             return QStringList{razon.trimmed().isEmpty() ? q.Field(0).AsString() : razon,
                                QString::number(q.Field(2).AsInteger())};
         }))
        r.append({f[0], f[1].toInt()});
    return r;
}

// Deletes the iclientes row only: addendum and other tables are left to the caller, and the loaded
// members keep their values.
void TCliente::eliminar(int codigo) { t_.cons().ExecSQL({"delete from iclientes where codigo = " + n(codigo)}); }

void TCliente::eliminar_porNombre(const QString &nombre)
{
    TVlxQuery &q = t_.cons();
    // Removes every client with that name, inactive ones included, not just the first that
    // DoyCodigo would find.
    q.ExecSQL({"delete from iclientes where nombre = " + q.StrQuoted(nombre)});
}

void TCliente::bajo(int codigo)
{
    // The row stays, so lookups by key or name still find the client, while lists of active
    // clients leave it out. The member Inactivo of a loaded client does not change.
    t_.cons().ExecSQL({"update iclientes set inactivo = 1", "where codigo = " + n(codigo)});
}

void TCliente::bajo(const QString &nombre)
{
    // Marks every client with that name.
    t_.cons().ExecSQL({"update iclientes set inactivo = 1", "where nombre = " + t_.cons().StrQuoted(nombre)});
}

// Worked out on each call from TipoDocumento, not from TipoDocumentoDGI: type 6 gives 5.
int TCliente::TipoDocumentoEFact1() const { return tipo_documento_efact(TipoDocumento); }
