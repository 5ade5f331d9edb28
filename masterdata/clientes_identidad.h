#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "core/consultas_sql.h"
#include "core/descripcion_tabla.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"

// A client's identity in iclientes (name, address, document, country, active
// flag). Base part of the client object; never used on its own.
class TCliente {
public:
    explicit TCliente(DBConn *db);
    TCliente(const TCliente &) = delete;
    TCliente &operator=(const TCliente &) = delete;

    // Description of iclientes (the windows take the widths from it).
    static const DescripcionTabla &tabla();

    int Codigo = 0;
    QString Nombre;
    QString Direccion;
    QString NumeroDocumento;
    int TipoDocumento = 0;     // personal document type (TR600112)
    int TipoDocumentoDGI = 0;  // the tax authority's type: 2 R.U.T., 3 identity card, 5 passport
    bool Inactivo = false;
    QString NumeroDocumentoEFact;
    int Pais = 0;
    QString NumeroTelefono;

    void inicializo();
    // Loads by key; false (fields untouched) when no row has it.
    bool cargo(int codigo);
    bool cargo(const QString &nombre);
    bool cargo_nombre(const QString &nombre);
    bool cargo_nro_doc(const QString &nro);
    bool cargo(int tipo, const QString &nro);
    // Saves the identity, reserving the key of a new client. DbError when the
    // engine refuses, AppError when another workstation changed or deleted
    // the client since it was loaded: nothing written, the key as before.
    void salvo();

    // Key by name, then by business name; 0 when none.
    int DoyCodigo(const QString &nombre);
    int Doy_Codigo(const QString &nombre) { return DoyCodigo(nombre); }
    int DoyCodigoPorNroDoc(const QString &nro);
    int DoyCodigoPorTipoYNroDoc(int tipo, const QString &nro);
    QString DoyNombrePorCodigo(int codigo);
    QString DoyDireccionPorCodigo(int codigo);
    int DoyPaisPorCodigo(int codigo);
    int DoyTipoDocumentoPorCodigo(int codigo);
    // The number only when the client's document is of that type.
    QString DoyNumeroDocumentoPorCodigo(int codigo, int tipo);
    // The name of another client (not the loaded one) with that document.
    QString DoyNombrePorTipoYNroDoc(int tipo, const QString &nro);
    // Another active client has that name / that document.
    bool existe_nombre(int codigo, const QString &nombre);
    bool existe_nombre(const QString &nombre) { return existe_nombre(Codigo, nombre); }
    bool existe_tipoNumeroDocumento(int codigo, int tipo, const QString &nro);
    bool existe_tipoNumeroDocumento(const QString &nombre, int tipo, const QString &nro);
    int doy_proximo_codigo();

    // The clients' names with their codes, by name (only active clients unless `todos`).
    QList<OpcionClave> opciones(bool todos);
    // The clients' document numbers (trimmed, empty ones left out) with their
    // codes, in the engine's order (only active clients unless `todos`).
    QList<OpcionClave> opciones_numeros_documento(bool todos);
    // The names of a country's active clients (every country's with 0) with their codes, by name.
    QList<OpcionClave> opciones_por_pais(int pais);
    // One row per client by business name (only active clients unless
    // `todos`): the business name, or the name when it has none, with the code.
    QList<OpcionClave> filas_razon_social(bool todos);

    void eliminar(int codigo);
    void eliminar_porNombre(const QString &nombre);
    // Marks inactive; DbError when the engine refuses.
    void bajo(int codigo);
    void bajo(const QString &nombre);

    // The electronic-invoicing type of the client's document type.
    int TipoDocumentoEFact1() const;

protected:
    // Runs `escritura` as one unit: when it fails everything is rolled back,
    // the key is restored and the error goes on to the caller.
    void guardo(const std::function<void()> &escritura);
    // Writes the identity row (reserving a key when new) with one UPDATE that
    // also writes `mas` (the invoicing columns); throws DbError.
    void escribo_identidad(const RegistroMaestro &mas = {});
    TablaMaestra &ti() { return t_; }
    DBConn *db() const { return t_.db(); }

private:
    TablaMaestra t_;
};
