#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/clientes_facturacion.h"

// The client the program works with: identity and invoicing in iclientes,
// transport data in TR600001, under one code.
class clientes_t : public TClienteFacturacion {
public:
    // `db` holds the clients; `dbFact` the invoicing documents (the start-up
    // passes the operational database for both).
    clientes_t(DBConn *db, DBConn *dbFact);
    ~clientes_t();

    static const DescripcionTabla &tabla_transporte();

    QString telefono1;
    QString ciudad;
    QString telefono2;
    QString fax;
    QString codext, cod_post, doc_efact, razon;  // carried, never stored
    QString contacto1;
    QString contacto2;
    QString email;
    int facturacion = 0;  // above 0: the client is invoiced
    int Despachante = 0;
    bool se_creo_tabla = false;  // TR600001 was created by this construction

    // Where the tables already exist, the copy of the transport clients into
    // an empty iclientes waits for completo_copia_pendiente() while this is
    // set: the program sets it so that a start reads no clients before its
    // main window shows, and runs the copy right after that window's first
    // paint, before it takes any input.
    static inline bool copia_al_primer_uso = false;
    // Runs the copy left pending by the construction; nothing when none is.
    void completo_copia_pendiente();

    QString departamento() const { return ciudad; }
    QString mailFact() const { return email; }

    void inicializo();
    bool cargo_por_id(int codigo, bool cargoAdenda);
    bool cargo_nombre(const QString &nombre, bool cargoAdenda);
    bool cargo_nombre_facturacion(const QString &nombre);
    bool cargo_por_ruc(const QString &ruc, bool cargoAdenda);
    bool cargo(int codigo, bool cargoAdenda);
    // Identity and invoicing by name; of the transport data only the city.
    bool cargo(const QString &nombre, bool cargoAdenda);
    // Identity, invoicing (with the addendum when asked) and transport data in
    // one unit. DbError when the engine refuses, AppError when another
    // workstation changed or deleted the client since it was loaded: nothing
    // written, the key as before.
    void salvo(bool guardarAdenda);
    void elimino(int codigo);
    // Deletes the client and clears it from the document columns registered
    // for clients (a CRT's sender, consignee, ...; core/referencias.h), where
    // their tables exist, in one unit. Refused (AppError with
    // motivo_no_eliminar) when the client has invoicing documents.
    void elimino_con_referencias(int codigo);
    // Why an invoiced client with invoices, receipts or credit notes cannot be
    // deleted ("tiene facturas asociadas."); empty when it may be.
    QString motivo_no_eliminar(int codigo);

    int doy_codigo(const QString &nombre) { return DoyCodigo(nombre); }
    QString doy_nombre(int codigo) { return DoyNombrePorCodigo(codigo); }
    int doy_pais(int codigo) { return DoyPaisPorCodigo(codigo); }
    // The document number when the client's document type is 2.
    QString doy_rut(int codigo) { return DoyNumeroDocumentoPorCodigo(codigo, 2); }
    bool existe(const QString &nombre, int codigo);
    bool existeDocumento(int idCliente, int tipo, const QString &nro);

    // TCliente::opciones under the hour-glass.
    QList<OpcionClave> opciones(bool todos);
    // The names of a country's clients (every client's with 0), active and
    // inactive ones, by name; no codes.
    QStringList nombres_por_pais(int pais);
    // The invoiced clients' upper-cased names with their codes, by name.
    QList<OpcionClave> opciones_factura();
    // One row per invoiced client: its name as stored with its code, by name.
    QList<OpcionClave> filas_factura();
    bool get_facturacion(int codigo);
    void set_facturacion(int codigo, bool factura);
    // Counts in the invoicing tables; false when the table does not exist.
    bool tieneFacturas(int codigo);
    bool tieneRecibos(int codigo);
    bool tieneNotasCredito(int codigo);

    // Clients that a re-keying left without code (one row each: the code,
    // the name), and their repair.
    QList<QStringList> filas_inconsistentes();
    void solucionarInconsistencias();
    // The clients whose name holds the first word of `nombre` (the whole name
    // when that word has two letters or fewer): names with codes. Nothing, and
    // no statement, for a blank name. A list shows them under "Cliente" (300
    // wide), "Direccion" (300) and "Doc" (100).
    QList<OpcionClave> nombres_similares(const QString &nombre);
    // Loads a client of the older layout (TR000001) by name; false when none.
    bool cargo_viejo(const QString &nombre);

    // Raises (AppError) what an electronic-invoice receiver lacks, led by its name.
    void validar_datos_dgi() const;
    bool esCedula(int codCi) const { return es_cedula(TipoDocumentoDGI, codCi); }
    bool esRuc(int codRuc) const { return es_ruc(TipoDocumentoDGI, codRuc); }

private:
    static bool es_cedula(int dgi, int cod);
    static bool es_ruc(int dgi, int cod);
    void completo_tipo_documento_dgi();
    // Empties what TR600001 alone holds for a client (city, phones, contacts, mail, flags).
    void limpio_transporte();
    void escribo_transporte(bool nuevo);
    void copio_a_facturacion();
    bool tiene_documentos(const QString &tabla, int codigo);

    TablaMaestra tt_;  // TR600001
    bool copia_pendiente_ = false;
    std::unique_ptr<TVlxQuery> cons1;
    std::unique_ptr<TVlxQuery> consFact;
};

extern clientes_t *clientes;
