#pragma once
#include <QDate>
#include <QString>
#include <functional>

#include "core/consultas_sql.h"
#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"
#include "masterdata/numeraciones.h"

// A company (TR600110) and its membership of one category (TR600111):
// 1 carrier, 2 customs broker, 3 own company. Each object works for the
// category given to its constructor.
class empresas_t {
public:
    empresas_t(DBConn *db, int categoria);
    virtual ~empresas_t() = default;

    static const DescripcionTabla &tabla();

    int id() const { return codigo; }
    int categoria() const { return tipo; }

    QString nombre;
    QString direccion;
    QString ciudad;
    int pais = 0;
    QString telefono, telefono1;
    QString fax;
    int tipo_doc = 0;
    QString nro_doc;
    int TipoDocumentoDGI = 0;
    QString contacto;
    QString empresa_factura;
    bool mostrarEnFacturacion = false;
    bool se_creo_tabla = false;
    // The company's user and password for the customs web service. Never
    // shown by a window; carried from load to save. The password never goes
    // into a statement text that an error or the SQL log could show.
    QString userdna, passdna;

    void inicializo();
    bool cargo_empresa(int codigo);
    // Saves the company (reserving its key when new), joins the object's
    // category and runs `mas` (the caller's further tables), all in one unit.
    int salvo(const std::function<void(int codigo)> &mas = {});
    bool existe_nombre(const QString &nombre, int codigo);
    // The code of the company with that name: the one of the object's
    // category when there is one, else one of any category.
    int doy_codigo(const QString &nombre);
    int doy_codigo_por_nro_documento(const QString &nro_doc);
    QString doy_nombre(int codigo);
    // The companies of the object's category by name, each with its code
    // (those with that invoicing flag when `facturacion` is above 0).
    QList<OpcionClave> opciones(int facturacion = 0);
    // The names of the companies of the object's category in that country.
    QStringList nombres_por_pais(int pais);
    // The companies (of any category) that at least one row of another
    // subsystem's `tabla` names in `columna`, by name, without codes: the
    // manifests give the companies that own one.
    QStringList nombres_con_documentos(const QString &tabla, const QString &columna);
    void eliminar(int codigo);
    void bajo(int codigo) { eliminar(codigo); }
    QString doy_nro_doc_rep(int codigo);
    void salvo_nro_doc_rep(int codigo, const QString &rut);

protected:
    TablaMaestra t;
    TVlxQuery &cons() { return t.cons(); }
    int codigo = 0;

private:
    int tipo;
};

class transportista_t : public empresas_t {
public:
    explicit transportista_t(DBConn *db) : empresas_t(db, 1) {}
};

class despachante_t : public empresas_t {
public:
    explicit despachante_t(DBConn *db) : empresas_t(db, 2) {}
};

// The own company (category 3): the data the documents print for the issuing
// carrier (TR600010) and its document numbering per destination (TR600018).
class empresa_t : public empresas_t {
public:
    explicit empresa_t(DBConn *db);

    // Description of TR600010 with the columns the schema upgrades add (the
    // window takes the widths from it).
    static const DescripcionTabla &tabla_datos();

    int tipo_doc_rep = 0;
    QString nro_doc_rep;
    int tipo_doc_ex = 0;
    QString nro_doc_ex;
    QString lugar;
    bool oea = false;
    QString celular;
    QString nroPermiso;
    QString nroSeguro;
    QDate vencimientoSeguro;  // null: none
    Numeraciones_t Numeraciones;

    void inicializo();
    bool cargo(int codigo);
    int salvo();
    bool cargo_por_NumDocumento(const QString &texto);
    // A company as the export window lists it: its code, and its texts
    // (the company's columns, its data row's, the insurance's expiry
    // dd/MM/yyyy last).
    struct FilaExportar {
        int codigo = 0;
        QStringList fila;
    };
    // Every company with a data row (TR600010), by name.
    QList<FilaExportar> filasParaExportar();

    // The next number of a document ("MIC" or "CRT") for exactly that
    // destination; empty and 0 when the company has no entry for it.
    QString doyNumeroFormateadoPorEmpresaPais(const QString &tipo, int pais, int &numero);
    // Records the number the user kept on a new document. False when the text
    // has the format's prefix but does not rebuild from the number read.
    bool seteo_ultimoNew(const QString &tipo, const QString &armado, int minimo, int pais);

    // The stored expiry text: yyyyMMdd, "18991230" for none.
    static QString fecha_vencimiento_sql(const QDate &fecha);
    static QDate fecha_vencimiento_de(const QString &yyyymmdd);

private:
    TablaMaestra t10;
    int id_ = 0;
};

extern transportista_t *transportista;
extern despachante_t *despachante;
extern empresa_t *empresa;
