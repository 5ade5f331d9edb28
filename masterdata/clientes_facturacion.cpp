/*
 * Adds the invoicing columns of iclientes and the addendum rows of iclientesAdendas to a client's
 * identity. A load turns a name, document or business name into a key, lets TCliente read the
 * identity, then reads the invoicing columns and, when asked, the addendum. A save is one unit:
 * guardo_facturacion wraps guardo, inside which one UPDATE writes identity and invoicing before
 * the addendum follows. filas_adenda_ and adenda_de_ carry what is known of the stored rows to the
 * next write, which uses them to spare a DELETE.
 */
#include "masterdata/clientes_facturacion.h"

#include "core/campos.h"
#include "masterdata/clientes_dgi.h"

namespace {
QString n(int v) { return QString::number(v); }

// iclientes with the invoicing columns, which older databases and a database
// created at this start may lack.
const DescripcionTabla &tabla_facturacion()
{
    static const DescripcionTabla d = [] {
        // Starts from a copy of the identity's description, so a column changed there changes here
        // too. The indexes are dropped from the copy because the identity's own description
        // already carries them.
        DescripcionTabla t = TCliente::tabla();
        t.columnas_tardias << ColumnaMaestra{"tipoDocumentoPDF", TipoColumna::Texto, 240}
                           << ColumnaMaestra{"diasCredito", TipoColumna::Entero, 0}
                           << ColumnaMaestra{"razonSocial", TipoColumna::Texto, 240};
        t.indices.clear();
        return t;
    }();
    return d;
}
}  // namespace

// The invoicing members, written by the identity's UPDATE after its own columns.
static const Campos<TClienteFacturacion> &campos_facturacion()
{
    using F = TClienteFacturacion;
    // Clearing and loading both go through this list, but the SELECT in cargo and the record in
    // escribo_facturacion name the columns themselves: a new invoicing column has to be added in
    // all three places and in tabla_facturacion.
    static const Campos<F> c{tabla_facturacion(),
                             {{"diasCredito", &F::diasCredito},
                              {"razonSocial", &F::razonSocial},
                              {"tipoDocumentoPDF", &F::TipoDocumentoPDF}}};
    return c;
}

const DescripcionTabla &TClienteFacturacion::tabla_adendas()
{
    // One row per addendum line; the unique index on codigo and orden keeps two lines of a client
    // from sharing a position.
    static const DescripcionTabla d{"iclientesAdendas",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"orden", TipoColumna::Entero},
                                     {"texto", TipoColumna::Texto, kLargoLineaAdenda}},
                                    {{"iclientesAdendasPX", "codigo,orden", true}},
                                    {},
                                    "nombre",
                                    {},
                                    true};
    return d;
}

// TCliente's constructor runs first and prepares iclientes, so tf_ has a table to add its columns
// to.
TClienteFacturacion::TClienteFacturacion(DBConn *db)
    : TCliente(db), ta_(db, tabla_adendas()), tf_(db, tabla_facturacion())
{
    ta_.preparo();
    // The start-up column step runs before iclientes exists on a new database;
    // adding the invoicing columns here lets the first start save them.
    tf_.agrego_columnas_tardias();
}

void TClienteFacturacion::setAdenda(const QString &texto) { FAdenda = corto_adenda(texto); }

void TClienteFacturacion::inicializo()
{
    TCliente::inicializo();
    campos_facturacion().limpio(*this);
    FAdenda.clear();
    // Not known, rather than 0: the next addendum write then sends its DELETE even if the cleared
    // object is given the key of a client with stored lines.
    filas_adenda_ = -1;
}

bool TClienteFacturacion::cargo(int codigo, bool cargoAdenda)
{
    // The identity goes first: when no row has the key, the invoicing members and the addendum
    // stay as they were.
    if (!TCliente::cargo(codigo))
        return false;
    TVlxQuery &q = tf_.cons();
    q.Open({"SELECT diasCredito, razonSocial,tipoDocumentoPDF", "FROM iclientes", "WHERE codigo = " + n(codigo)});
    if (!q.Eof())
        campos_facturacion().cargo(*this, q);
    q.Close();
    if (cargoAdenda) {
        // Emptied only when the addendum is asked for; otherwise the lines and the count of an
        // earlier load stay, which is why adenda_de_ records whose count it is.
        FAdenda.clear();
        TVlxQuery &a = ta_.cons();
        a.Open({"SELECT texto", "FROM iclientesAdendas", "WHERE codigo = " + n(codigo), "ORDER BY orden"});
        while (!a.Eof()) {
            FAdenda << a.FieldByName("texto").AsString();
            a.Next();
        }
        a.Close();
        filas_adenda_ = int(FAdenda.size());
        adenda_de_ = codigo;
    }
    return true;
}

bool TClienteFacturacion::cargo(const QString &nombre, bool cargoAdenda)
{
    return cargo(DoyCodigo(nombre), cargoAdenda);
}

bool TClienteFacturacion::cargo(int tipo, const QString &nro, bool cargoAdenda)
{
    return cargo(DoyCodigoPorTipoYNroDoc(tipo, nro), cargoAdenda);
}

bool TClienteFacturacion::cargoPorRazonSocial(const QString &razon, bool cargoAdenda)
{
    // Looks among active clients only, while the load by name also finds inactive ones.
    return cargo(DoyCodigoPorRazonSocial(razon, false), cargoAdenda);
}

void TClienteFacturacion::escribo_facturacion(bool guardarAdenda)
{
    const DescripcionTabla &d = tabla_facturacion();
    // Hands the invoicing columns to the identity's UPDATE, so both parts of the row change in one
    // statement.
    escribo_identidad(RegistroMaestro()
                          .entero("diasCredito", diasCredito)
                          .texto("razonSocial", d.ajusto("razonSocial", razonSocial))
                          .texto("tipoDocumentoPDF", d.ajusto("tipoDocumentoPDF", TipoDocumentoPDF)));
    // Has to follow the identity: for a new client Codigo gets its value there, and the addendum
    // rows are stored under it.
    if (guardarAdenda)
        escribo_adenda(Codigo);
}

void TClienteFacturacion::escribo_adenda(int codigo)
{
    // Rows known to be none (loaded or written so by this object) need no DELETE.
    const bool sin_filas = filas_adenda_ == 0 && adenda_de_ == codigo;
    // Nothing stored and nothing to store, so no statement is sent. After a load that found no
    // rows, a text of 500 characters sends three INSERTs and no DELETE; after one that found three
    // rows, the DELETE is sent too.
    if (sin_filas && FAdenda.isEmpty())
        return;
    static const DescripcionHijos adendas{&tabla_adendas(), {"codigo"}, "orden", 0};
    reemplazo_hijos(
        ta_.cons(), adendas, RegistroMaestro().entero("codigo", codigo), int(FAdenda.size()),
        [&](TVlxQuery &q, int i, int orden) {
            q.ExecSQL({"INSERT INTO iclientesAdendas", "(codigo,orden,texto)",
                       "VALUES (" + n(codigo) + "," + n(orden) + "," + q.StrQuoted(FAdenda[i].left(kLargoLineaAdenda)) +
                           ")"});
        },
        [&](TVlxQuery &q) {
            if (!sin_filas)
                q.ExecSQL({"DELETE", "FROM iclientesAdendas", "WHERE codigo = " + n(codigo)});
        });
    // Recorded before the unit commits, so that a second save of the same object knows what this
    // one stored.
    filas_adenda_ = int(FAdenda.size());
    adenda_de_ = codigo;
}

void TClienteFacturacion::salvo(bool guardarAdenda)
{
    guardo_facturacion([this, guardarAdenda] { escribo_facturacion(guardarAdenda); });
}

void TClienteFacturacion::guardo_facturacion(const std::function<void()> &escritura)
{
    const int filas = filas_adenda_;
    try {
        guardo(escritura);
    } catch (...) {
        filas_adenda_ = filas;
        throw;
    }
}

// Writes the addendum alone in a unit of its own; the identity row is not touched, and `codigo`
// need not be the loaded client.
void TClienteFacturacion::salvo_adenda(int codigo)
{
    const int filas = filas_adenda_;
    try {
        DBConn::Transaction tx(*db());
        escribo_adenda(codigo);
        tx.commit();
    } catch (...) {
        filas_adenda_ = filas;
        throw;
    }
}

int TClienteFacturacion::DoyCodigoPorRazonSocial(const QString &razon, bool inactivo)
{
    TVlxQuery &q = tf_.cons();
    // `inactivo` picks one state, not a wider search: true finds inactive clients only.
    return primer_valor(q, {"select codigo", "from iclientes", "where razonSocial=" + q.StrQuoted(razon),
                            QString("and inactivo = ") + (inactivo ? "1" : "0")})
        .AsInteger();
}

int TClienteFacturacion::DoyDiasCreditoPorCodigo(int codigo)
{
    return primer_valor(tf_.cons(), {"select diasCredito from iclientes", "where codigo=" + n(codigo)}).AsInteger();
}

QString TClienteFacturacion::DoyRazonSocialPorCodigo(int codigo)
{
    return primer_valor(tf_.cons(), {"select razonSocial from iclientes", "where codigo=" + n(codigo)}).AsString();
}

QList<OpcionClave> TClienteFacturacion::opciones_por_razon_social(const QString &texto)
{
    TVlxQuery &q = tf_.cons();
    // Trimming only decides whether to filter; the text itself is searched with its blanks, and %
    // or _ in it act as LIKE wildcards.
    QStringList l{"select razonSocial, codigo from iclientes", "where inactivo = 0"};
    if (!texto.trimmed().isEmpty())
        l << "and razonSocial like " + q.StrQuoted("%" + texto + "%");
    l << "order by razonSocial";
    return opciones_sql(q, l, "razonSocial", "codigo");
}

void TClienteFacturacion::Normalizo_Cedula_para_DGI()
{
    if (TipoDocumento == 2)
        NumeroDocumento = normalizo_cedula_para_dgi(NumeroDocumento);
}
