/*
 * Keeps clients whose data is split over two tables: iclientes, handled by the invoicing base
 * class, holds the identity, and TR600001 holds the transport data under the same code. Loading
 * takes the iclientes row first and then adds the transport row; saving writes them in that order,
 * because the second needs the code of the first. On a database where iclientes is still empty,
 * the transport clients are copied into it, at construction or later through
 * completo_copia_pendiente. Deleting with references is refused for an invoiced client that has
 * invoices, receipts or credit notes.
 */
#include "masterdata/clientes.h"

#include <QGuiApplication>

#include "core/campos.h"
#include "core/referencias.h"
#include "masterdata/clientes_dgi.h"
#include "masterdata/paises.h"

clientes_t *clientes = nullptr;

namespace {
QString n(int v) { return QString::number(v); }

// The hour-glass while every client is read.
struct CursorEspera {
    CursorEspera()
    {
        // qGuiApp is null when no GUI application exists, and then there is no cursor to change.
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera()
    {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
    // Override cursors form a stack, so a copy would restore once too often and pop a cursor set
    // by someone else.
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};
}  // namespace

const DescripcionTabla &clientes_t::tabla_transporte()
{
    static const DescripcionTabla d{"TR600001",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"nombre", TipoColumna::Texto, 240},
                                     {"domicilio", TipoColumna::Texto, 240},
                                     {"pais", TipoColumna::Entero},
                                     {"tipo_doc", TipoColumna::Entero},
                                     {"nro_doc", TipoColumna::Texto, 30},
                                     {"CIUNOM", TipoColumna::Texto, 100},
                                     {"telefono", TipoColumna::Texto, 100},
                                     {"telefono2", TipoColumna::Texto, 100},
                                     {"fax", TipoColumna::Texto, 100},
                                     {"contacto", TipoColumna::Texto, 100},
                                     {"contacto2", TipoColumna::Texto, 100},
                                     {"mail", TipoColumna::Texto, 200},
                                     {"despachante", TipoColumna::Entero},
                                     {"facturacion", TipoColumna::Entero}},
                                    {{"TR600001PX", "codigo", true}, {"TR600001X01", "nombre", false}},
                                    {},
                                    "nombre",
                                    "select nombre from TR600001 where codigo=0",
                                    true};
    return d;
}

// The transport row's columns in the order of its UPDATE. The identity's
// columns it repeats are written only: iclientes loads and clears them.
static const Campos<clientes_t> &campos_transporte()
{
    using C = clientes_t;
    static const Campos<C> c{clientes_t::tabla_transporte(),
                             {{"nombre", &C::Nombre, Campo_SoloEscribo},
                              {"domicilio", &C::Direccion, Campo_SoloEscribo},
                              {"tipo_doc", &C::TipoDocumento, Campo_SoloEscribo},
                              {"nro_doc", &C::NumeroDocumento, Campo_SoloEscribo},
                              {"telefono", &C::telefono1},
                              {"pais", &C::Pais, Campo_SoloEscribo},
                              {"ciunom", &C::ciudad},
                              {"telefono2", &C::telefono2},
                              {"fax", &C::fax},
                              {"contacto", &C::contacto1},
                              {"contacto2", &C::contacto2},
                              {"mail", &C::email},
                              {"facturacion", &C::facturacion},
                              {"despachante", &C::Despachante}}};
    return c;
}

clientes_t::clientes_t(DBConn *db, DBConn *dbFact)
    : TClienteFacturacion(db),
      tt_(db, tabla_transporte()),
      cons1(std::make_unique<TVlxQuery>(db, true)),
      consFact(std::make_unique<TVlxQuery>(dbFact, true))
{
    se_creo_tabla = tt_.preparo();
    // Only a table that was there before and is not yet up to date needs its indexes looked at.
    if (!se_creo_tabla && !tabla_al_dia(db, "TR600001")) {
        // The key column carries one index: the plain one of the upgrade steps
        // goes where the unique one stands.
        const QList<IndiceExistente> l = indices_de(db, "TR600001");
        // Both indexes must be present before the plain one is dropped, so codigo is not left
        // without an index.
        if (tiene_indice(l, "TR600001PX", true) && tiene_indice(l, "TR600001fx02"))
            db->exec("drop index TR600001fx02");
    }
    // With copia_al_primer_uso set, an existing table postpones the copy until
    // completo_copia_pendiente is called. Otherwise it is done right here, which on a table just
    // created finds no rows and ends at once.
    if (copia_al_primer_uso && !se_creo_tabla)
        copia_pendiente_ = true;
    else
        copio_a_facturacion();
}

void clientes_t::completo_copia_pendiente()
{
    if (!copia_pendiente_)
        return;
    // The flag is cleared after the copy returns; if the copy throws, it stays pending and the
    // next call tries again.
    copio_a_facturacion();
    copia_pendiente_ = false;
}

clientes_t::~clientes_t() = default;

void clientes_t::inicializo()
{
    // The base clears the identity, and the transport mapping skips those columns because they are
    // marked write-only there. The remaining four texts belong to neither step here and are
    // cleared by hand.
    TClienteFacturacion::inicializo();
    limpio_transporte();
    codext.clear();
    cod_post.clear();
    doc_efact.clear();
    razon.clear();
}

void clientes_t::limpio_transporte() { campos_transporte().limpio(*this); }

// The leading :: picks the free function; without it the member would call itself without end.
bool clientes_t::es_cedula(int dgi, int cod) { return ::es_cedula(dgi, cod); }
bool clientes_t::es_ruc(int dgi, int cod) { return ::es_ruc(dgi, cod); }

void clientes_t::completo_tipo_documento_dgi()
{
    // Zero means not set. A type that came with the record is kept, and only a missing one is
    // derived from TipoDocumento.
    if (TipoDocumentoDGI == 0)
        TipoDocumentoDGI = tipo_dgi_de_tipo_documento(TipoDocumento);
}

bool clientes_t::cargo_por_id(int codigo, bool cargoAdenda)
{
    // The iclientes row alone decides success. When it is missing, the transport part is not read
    // at all.
    if (!TClienteFacturacion::cargo(codigo, cargoAdenda))
        return false;
    TVlxQuery &q = tt_.cons();
    q.Open({"select * from TR600001 where codigo=" + n(codigo)});
    if (!q.Eof()) {
        campos_transporte().cargo(*this, q);
    } else {
        // A client without a transport row still loads, but its transport members must be blanked
        // or they would show the data of the client loaded before.
        limpio_transporte();
    }
    q.Close();
    completo_tipo_documento_dgi();
    return true;
}

bool clientes_t::cargo_nombre(const QString &nombre, bool cargoAdenda)
{
    return cargo_por_id(DoyCodigo(nombre), cargoAdenda);
}

bool clientes_t::cargo_nombre_facturacion(const QString &nombre) { return cargo_por_id(DoyCodigo(nombre), false); }

bool clientes_t::cargo_por_ruc(const QString &ruc, bool cargoAdenda)
{
    // The search fixes the document type at 2 and compares the number with ruc.
    return cargo_por_id(DoyCodigoPorTipoYNroDoc(2, ruc), cargoAdenda);
}

bool clientes_t::cargo(int codigo, bool cargoAdenda)
{
    const bool ok = cargo_por_id(codigo, cargoAdenda);
    // After a successful load this has been done already and changes nothing. After a failed one
    // it still fills an unset DGI type from the TipoDocumento the object holds.
    completo_tipo_documento_dgi();
    return ok;
}

bool clientes_t::cargo(const QString &nombre, bool cargoAdenda)
{
    // Unlike the load by code, this overload takes just the city from TR600001, and does not read
    // the other transport columns.
    const int codigo = DoyCodigo(nombre);
    const bool ok = TClienteFacturacion::cargo(codigo, cargoAdenda);
    if (ok) {
        TVlxQuery &q = tt_.cons();
        q.Open({"SELECT ciunom", "FROM TR600001", "WHERE codigo = " + n(codigo)});
        if (!q.Eof())
            ciudad = q.FieldByName("ciunom").AsString();
        q.Close();
    }
    completo_tipo_documento_dgi();
    return ok;
}

void clientes_t::escribo_transporte(bool nuevo)
{
    // The transport row under the client's code: one INSERT for a new client,
    // one UPDATE for a stored one (and the INSERT when it has none yet).
    tt_.escribo_bajo_clave(Codigo, campos_transporte().valores(*this), "codigo", nuevo);
}

void clientes_t::salvo(bool guardarAdenda)
{
    guardo_facturacion([this, guardarAdenda] {
        // Must be read before escribo_facturacion, which gives a new client its code. Tested
        // afterwards, Codigo would no longer be 0 and a new client would be taken for a stored
        // one.
        const bool nuevo = Codigo == 0;
        escribo_facturacion(guardarAdenda);
        escribo_transporte(nuevo);
    });
}

void clientes_t::elimino(int codigo)
{
    // Both rows go in one transaction, so a failure in the second delete cannot leave a client
    // with only its transport half.
    DBConn::Transaction tx(*db());
    TCliente::eliminar(codigo);
    tt_.cons().ExecSQL({"delete from TR600001", "where codigo=" + n(codigo)});
    tx.commit();
}

void clientes_t::elimino_con_referencias(int codigo)
{
    // The check comes before any reference is touched, so a refused deletion changes nothing. The
    // reason reaches the user as the text of the AppError.
    if (const QString motivo = motivo_no_eliminar(codigo); !motivo.isEmpty())
        throw AppError(motivo);
    anulo_referencias(db(), Maestro::Cliente, codigo, [&] { elimino(codigo); });
}

QString clientes_t::motivo_no_eliminar(int codigo)
{
    // A client not marked for invoicing is free to go without a look at the invoicing tables. For
    // the others the first reason found is returned: with both invoices and receipts, only the
    // invoices are mentioned.
    if (!get_facturacion(codigo))
        return {};
    if (tieneFacturas(codigo))
        return "tiene facturas asociadas.";
    if (tieneRecibos(codigo))
        return "tiene recibos asociados.";
    if (tieneNotasCredito(codigo))
        return "tiene notas de crédito asociadas.";
    return {};
}

bool clientes_t::existe(const QString &nombre, int codigo)
{
    TVlxQuery &q = tt_.cons();
    // The client's own row is left out, so client 12 can be saved again under its own name. An
    // object not yet saved passes 0.
    q.Open({"select * from TR600001", "where nombre=" + q.StrQuoted(nombre), "and codigo<>" + n(codigo)});
    const bool hay = !q.Eof();
    q.Close();
    return hay;
}

bool clientes_t::existeDocumento(int idCliente, int tipo, const QString &nro)
{
    TVlxQuery &q = tt_.cons();
    // Type and number must both match, on a client other than idCliente; the same number under
    // another type is no duplicate.
    q.Open({"SELECT tipo_doc, nro_doc", "FROM TR600001", "WHERE codigo <> " + n(idCliente), "AND tipo_doc = " + n(tipo),
            "AND nro_doc = " + q.StrQuoted(nro)});
    const bool hay = !q.Eof();
    q.Close();
    return hay;
}

QList<OpcionClave> clientes_t::opciones(bool todos)
{
    // Lives until the function returns, so the normal cursor also comes back if reading the
    // clients throws.
    const CursorEspera espera;
    return TCliente::opciones(todos);
}

QStringList clientes_t::nombres_por_pais(int pais)
{
    // The names come from iclientes, not from the transport table. A country of 0 or less leaves
    // the filter out.
    QStringList l{"select nombre from iclientes"};
    if (pais > 0)
        l << "where pais=" + n(pais);
    l << "order by nombre";
    return textos_sql(tt_.cons(), l, "nombre");
}

QList<OpcionClave> clientes_t::opciones_factura()
{
    const CursorEspera espera;
    // The join keeps clients present in both tables and marked for invoicing.
    QList<OpcionClave> r =
        opciones_sql(tt_.cons(),
                     {"select ic.codigo, ic.nombre", "from iclientes ic,TR600001 c", "where ic.codigo = c.codigo",
                      "and (c.facturacion > 0", ")", "order by ic.nombre"},
                     "nombre", "codigo");
    // Upper-casing happens after the database has sorted, so the order is that of the names as
    // stored.
    for (OpcionClave &o : r)
        o.texto = o.texto.toUpper();
    return r;
}

QList<OpcionClave> clientes_t::filas_factura()
{
    // Same selection as opciones_factura, but with the names as stored and without the wait
    // cursor.
    return opciones_sql(tt_.cons(),
                        {"select ic.codigo, ic.nombre", "from iclientes ic,TR600001 c", "where ic.codigo = c.codigo",
                         "and c.facturacion > 0", "order by ic.nombre"},
                        "nombre", "codigo");
}

bool clientes_t::get_facturacion(int codigo)
{
    TVlxQuery &q = tt_.cons();
    q.Open({"select * from TR600001 where codigo = " + n(codigo)});
    // Eof is tested first, so a client without a transport row counts as not invoiced and no field
    // is read from an empty result.
    const bool si = !q.Eof() && q.FieldByName("facturacion").AsInteger() > 0;
    q.Close();
    return si;
}

void clientes_t::set_facturacion(int codigo, bool factura)
{
    // Writes the column directly and leaves the member facturacion alone. If this client is loaded
    // in the object, a later salvo writes the member's old value back. A client without a
    // transport row is not given one.
    tt_.cons().ExecSQL(
        {QString("update TR600001 set facturacion = ") + (factura ? "1" : "0"), "where codigo=" + n(codigo)});
}

bool clientes_t::tiene_documentos(const QString &tabla, int codigo)
{
    // The invoicing tables belong to the invoicing program and may be absent.
    TVlxQuery &q = *consFact;
    // The condition 1=0 makes this a probe: it returns no rows, yet it can only run if the table
    // and its cod_cli column exist. An absent table thus counts as having no documents.
    if (!existe_sql(q, "select cod_cli from " + tabla + " where 1=0"))
        return false;
    return primer_valor(q, {"SELECT COUNT(numero) as cantidad", "FROM " + tabla, "WHERE cod_cli =" + n(codigo)})
               .AsInteger() > 0;
}

bool clientes_t::tieneFacturas(int codigo) { return tiene_documentos("TR000043", codigo); }
bool clientes_t::tieneRecibos(int codigo) { return tiene_documentos("TR000046", codigo); }
bool clientes_t::tieneNotasCredito(int codigo) { return tiene_documentos("TR000051", codigo); }

QList<QStringList> clientes_t::filas_inconsistentes()
{
    // Lists clients whose transport row has lost its code (codigo 0) while codOld still points to
    // a row of iclientes.
    return filas_sql(tt_.cons(),
                     {"select ic.codigo, ic.nombre from iclientes ic",
                      "INNER JOIN TR600001 c on (c.codOld = ic.codigo)", "WHERE c.codigo = 0"},
                     QStringList{"codigo", "nombre"});
}

void clientes_t::solucionarInconsistencias()
{
    try {
        // Puts the saved code back: a row with codigo 0 and codOld 15 gets codigo 15. Rows whose
        // codOld is 0 or null do not meet the condition and stay as they are.
        tt_.cons().ExecSQL({"UPDATE TR600001 SET", "codigo = codOld", "WHERE (codOld > 0)", "AND   (codigo = 0)"});
    } catch (const DbError &e) {
        // Rethrown as AppError with the driver's own message, so callers handle it like the other
        // refusals of this class.
        throw AppError("No fue posible actualizar los codigo. ERROR: " + e.driverMessage());
    }
}

QList<OpcionClave> clientes_t::nombres_similares(const QString &nombre)
{
    // A blank name would turn the pattern into one that matches any name, so it returns nothing
    // instead.
    if (nombre.trimmed().isEmpty())
        return {};
    // The first word is enough to find lookalikes: "Transportes del Sur" searches for names
    // containing "Transportes".
    QString palabra = nombre.trimmed().section(' ', 0, 0, QString::SectionSkipEmpty).trimmed();
    // One or two letters would match far too much, so "La Paloma" is searched whole and not as
    // "La".
    if (palabra.size() <= 2)
        palabra = nombre;
    TVlxQuery &q = tt_.cons();
    return opciones_sql(q, {"select codigo,nombre from TR600001 where nombre Like " + q.StrQuoted("%" + palabra + "%")},
                        "nombre", "codigo");
}

void clientes_t::validar_datos_dgi() const
{
    // An empty answer means that address, city and country are complete; otherwise the exception
    // names the client and what it lacks.
    const QString faltan = faltantes_datos_dgi(Direccion, ciudad, Pais);
    if (!faltan.isEmpty())
        throw AppError(Nombre + " : " + faltan);
}

void clientes_t::copio_a_facturacion()
{
    // A filled iclientes (every start but the first) costs one look.
    if (doy_proximo_codigo() != 1)
        return;
    struct Fila {
        int codigo, tipo_doc, pais;
        QString nombre, domicilio, nro_doc;
    };
    // The rows are read into memory and the query is closed before the transaction starts, so no
    // result is open while iclientes is being written.
    QList<Fila> filas;
    TVlxQuery &q = tt_.cons();
    q.Open({"select * from TR600001"});
    while (!q.Eof()) {
        // clang-format off
        filas << Fila{q.FieldByName("codigo").AsInteger(), q.FieldByName("tipo_doc").AsInteger(),
                      q.FieldByName("pais").AsInteger(),  q.FieldByName("nombre").AsString(),
                      q.FieldByName("domicilio").AsString(), q.FieldByName("nro_doc").AsString()};
        // clang-format on
        q.Next();
    }
    q.Close();
    if (filas.isEmpty())
        return;
    // Every transport client enters iclientes under its own code, all or none.
    DBConn::Transaction tx(*db());
    // Several workstations may start at once on a new database: the decision
    // is taken again inside the unit, under a lock the others wait for (on
    // SQLite the unit holds the database), and the ones that come after the
    // first find the clients copied and do nothing.
    if (db()->isPostgres())
        cons1->ExecSQL({"lock table iclientes in share row exclusive mode"});
    // The first look was taken without the lock, and another workstation may have filled the table
    // since.
    if (doy_proximo_codigo() != 1) {
        tx.rollback();
        return;
    }
    for (const Fila &f : filas) {
        // The object itself carries each row into iclientes, so it is cleared on every pass;
        // otherwise data of the previous client could leak into the next. Whatever client it held
        // before the copy is lost.
        inicializo();
        Nombre = f.nombre;
        Direccion = f.domicilio;
        NumeroDocumento = f.nro_doc;
        // The transport table has one document number, and it serves for both number members.
        NumeroDocumentoEFact = f.nro_doc;
        TipoDocumento = f.tipo_doc;
        Pais = f.pais;
        // Fila brings neither an inactive mark nor credit days, so copied clients enter as active
        // with 30 days.
        Inactivo = false;
        diasCredito = 30;
        // A row with code 0 has no code of its own to keep, so Codigo stays as inicializo left it.
        if (f.codigo != 0)
            Codigo = cons1->ProximoCodigo("iclientes", f.codigo, "CODIGO");
        escribo_facturacion(false);
    }
    tx.commit();
    // Leaves the object empty, not holding the last client copied.
    inicializo();
}

bool clientes_t::cargo_viejo(const QString &nombre)
{
    // Comes before both early returns, so a false result leaves a cleared object. On success only
    // the transport data and the country are filled in from the old row; Nombre is not set.
    inicializo();
    TVlxQuery &q = *cons1;
    // The older layout exists only in databases that still carry it.
    if (!existe_sql(q, "select nombre from TR000001 where 1=0"))
        return false;
    q.Open({"select * from TR000001", "where nombre=" + q.StrQuoted(nombre)});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    // The old table holds the country as text, which is translated to a code through the global
    // catalogue. While that catalogue has not been created the country is 0.
    Pais = paises ? paises->doy_codigo(q.FieldByName("pais").AsString()) : 0;
    ciudad = q.FieldByName("ciunom").AsString();
    fax = q.FieldByName("fax").AsString();
    contacto1 = q.FieldByName("contacto").AsString();
    email = q.FieldByName("mail").AsString();
    facturacion = q.FieldByName("facturacion").AsInteger();
    Despachante = q.FieldByName("despac").AsInteger();
    telefono2.clear();
    contacto2.clear();
    q.Close();
    return true;
}
