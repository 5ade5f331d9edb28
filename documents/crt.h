#pragma once
// The CRT, the international road consignment note: a header (TR600004) with
// its goods lines (TR600003), their long descriptions (TR600127) and older
// image records (TR600126). One global instance, `crt`, created at start-up on
// the operational database; windows clear or load it, edit it and save it.
//
//     crt->inicializo();
//     crt->Numero = "UY0001"; ...
//     crt_lin_t *l = crt->add(); l->linea = 1; l->bultos = 10; ...
//     crt->salvo([&] { numeracion->seteo_ultimoNew(...); });   // same transaction; raises on failure
#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/consultas_sql.h"
#include "core/descripcion_tabla.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "documents/crt_lin.h"
#include "documents/fila_documento.h"

// The basis on which freight or insurance is split over the lines.
enum TProrrateo { ProrrateoPeso = 1, ProrrateoBultos = 2, ProrrateoValor = 3 };

// The unique index of one document number per company on a header table;
// documents without a number stay outside it.
DescripcionTabla indice_numero_documento(const QString &tabla, const QString &indice);
// The repeated (company, number) pairs of a header table, for the start-up report.
QString sql_numeros_repetidos(const QString &tabla);
// Makes that index when missing; the start-up report's text (empty: none).
QString indice_numero_unico(TVlxQuery &q, const QString &tabla, const QString &indice);
// A company's CRTs with a balance newest first (the CRT chooser): the index
// on the header's balance flag.
DescripcionTabla indice_saldo_crt();
// "El documento fue eliminado en otro puesto." with the document named.
QString texto_documento_eliminado(const QString &documento);
// Why the UPDATE of a loaded document's header found no row, with the
// document named: "El registro fue modificado en otro puesto. (CRT X)" while
// the row is there (another workstation saved it since), else the text above.
QString texto_documento_sin_fila(TablaMaestra &cabezal, int codigo, const QString &documento);

class crt_t {
public:
    explicit crt_t(DBConn *db);
    ~crt_t();
    crt_t(const crt_t &) = delete;
    crt_t &operator=(const crt_t &) = delete;

    int ID() const { return Codigo; }
    DBConn *db() const { return db_; }

    // ---- Header ----
    int Codigo = 0;  // 0: not stored yet
    double Monto_Flete = 0, Monto_Seguro = 0;
    int Prorrateo_Flete = 0, Prorrateo_Seguro = 0;
    QString Numero;
    int empresa = 0;
    int consignatario = 0, remitente = 0, destinatario = 0;
    int PaisOrigen = 0, PaisDestino = 0;
    int numero_dna = 0;
    bool peligrosa = false;
    int destinatario_transito = 0;
    QString operacion;
    bool transito = false;
    int destino = 0;
    int imagen = 0, imagen_numerada = 0;
    int numero_automatico = 0;  // not stored
    int origen_mercaderia = 0, zezezi_destino = 0, zezezi_origen = 0, notificar = 0;
    QString lugar_emision, lugar_carga, lugar_flete;
    double fecha_carga = 0, fecha_creado = 0, fecha_emision = 0;  // days since 1899-12-30, 0 = none
    double porc_nacional = 0, porc_internacional = 0, porc_cruce = 0;
    QString condicion;
    double decl_valor = 0;
    QString decl_condicion;
    double incl_flete = 0, flete_externo = 0, reembolso = 0;
    QString factura;
    bool pagorigennac = false, pagorigenint = false, pagorigencru = false;
    bool pagdestinonac = false, pagdestinoint = false, pagdestinocru = false;
    double val_nac_or = 0, val_nac_dest = 0, val_cru_or = 0, val_cru_dest = 0, val_int_or = 0, val_int_dest = 0;
    int monedaFlete = 0, monedaSeguro = 0;

    // ---- Lines in memory ----
    crt_lin_t *add();
    int Count() const { return int(lineas_.size()); }
    crt_lin_t *get_item(int i) const;
    // The line with that number (the last one when several carry it); nullptr when none.
    crt_lin_t *get_linea(int linea) const;
    bool hay_lineas_con_bultos_cero() const;
    void agrego_lineas_para_aso(int linea_mayor);
    // Removes the line at position i.
    void elimino_item(int i);
    void inicializo();
    // The loaded CRT becomes a new one (duplication): no key, no images.
    void poner_id_cero();

    // ---- Loading, saving, deleting ----
    bool cargo(int cod);
    bool cargo_crt(const QString &numCrt, int emp);
    bool cargo_crt_activo();
    // Writes the CRT in one transaction: the key (when new), the header, the
    // lines with their descriptions and images and their balance flags, then
    // `en_la_transaccion` (the caller's writes that belong with it). A failure
    // undoes everything, gives the key reserved here back (0) and raises
    // "Ocurrieron errores al intentar guardar el crt. Error: " with the cause
    // (a DbError stays one).
    // `numeracion` runs first, before the header is written (the company's
    // counter gives the number there); a new CRT's header then goes in whole
    // under the next key, in one INSERT, and its lines, descriptions and
    // images in one INSERT each. A CRT that
    // another workstation deleted is not written again: "El documento fue
    // eliminado en otro puesto."; one that another workstation saved since
    // it was loaded is not overwritten: "El registro fue modificado en otro
    // puesto.". A stored CRT's lines are locked (as a manifest's save locks
    // them) and what the manifests allocate is read under that lock: a line
    // removed or lowered below what manifests carry is refused, naming them.
    // A deadlock victim runs again.
    void salvo(const std::function<void()> &en_la_transaccion = {}, const std::function<void()> &numeracion = {});
    // The values of the header's UPDATE, in the statement's order.
    RegistroMaestro registro_cabezal() const;
    // Deletes the CRT with its lines, descriptions and images, in one unit;
    // refuses a CRT that a manifest carries. Raises AppError with the text
    // to show when refused or failed (nothing deleted then).
    void elimino(int codigo);

    // ---- Single values ----
    QString doy_numero(int codigo);
    int doy_imagen(int codigo);
    int doy_empresa(int cod);
    int doy_codigo(const QString &numero, int empresa);
    bool existe(const QString &numero, int empresa, int id);
    bool existe_dna(const QString &numero, int empresa, int id, int dna);
    int doy_codigo_dna(const QString &numero, int dna, int empresa);
    QString DoyDescLarga(int cod_crt, int linea);
    // The descriptions as typed of the lines of these CRTs by (CRT, line), as
    // lists show them (crt_lin.h).
    QHash<QPair<int, int>, QString> descripciones_de_lineas(const QList<int> &codigos);
    int doy_cantidad_mics_afectados(int codCrt);
    // The numbers of the CRT's lines that manifests carry.
    QSet<int> lineas_en_mics(int codCrt);
    bool afectado_a_mic_numerado(int cod);
    int doy_imagen_por_secuencial(int codCRT, int secuencial);
    // The CRTs' numbers (a company's, or every one with 0), in order.
    QStringList numeros(int emp);

    // ---- Direct updates ----
    void seteo_imagen(int cod, int img);
    // A line's package kind or currency, from an import: in one unit (the
    // caller's), the CRT's version and those of the manifests that carry the
    // line moved on, refused while one of them is being sent, and the
    // registered ones left pending with the line modified. A line that holds
    // the value already writes nothing.
    void cambio_tipo_bulto_linea(int cod_crt, int linea, const QString &cod_bulto);
    void cambio_moneda_linea(int cod_crt, int linea, int cod_moneda);
    void cambio_estado_img(int codCrt, int nroImagen, const QString &operacion, int secuencial, int numerado,
                           int nroCambioEstado);
    void elimino_imagenes(int codCRT);
    // The image rows of CRT `codCRT` reduced to image `imagen`, which is marked
    // as never sent; on `q`, inside the caller's unit.
    static void reduzco_imagenes(TVlxQuery &q, int codCRT, int imagen);
    void elimino_imagen(int codCRT, int imagen);

    // ---- Balances (see also afectaciones_crt) ----
    // Stores whether the line still has unallocated packages.
    void actualizo_saldo_de_la_linea(int codigo, int linea);
    // The same on `q` (read and written on it), for units of other documents.
    static void actualizo_saldo_de_la_linea(TVlxQuery &q, int codigo, int linea);
    void seteo_con_saldo_a_la_linea(int CodCrt, int linea);
    // Every line of the CRT without balance, and its header with it.
    void saldar(int codigo);
    // The headers' balance flag (TR600004.saldo: some line keeps a balance)
    // from their lines' flags, for the CRTs of `crts` (a list of codes or a
    // select of them); on `q`, inside the unit that wrote the lines.
    static void saldo_de_cabezales(TVlxQuery &q, const QString &crts);
    // What is left of the line after every stored manifest's allocation but
    // those of manifest `menos_mic` (0: none left out).
    void saldo_de_la_linea(int CodCrt, int linea, double &bultos, double &peso, double &valor, int menos_mic = 0);
    // The freight / insurance share of these quantities of a line of the loaded CRT.
    double flete_prorrateado(double peso, double bultos, double valor) const;
    double seguro_prorrateado(double peso, double bultos, double valor) const;
    // What allocations of a CRT hold, with their freight and insurance.
    struct Asignado {
        double bultos = 0, peso = 0, valor = 0, flete = 0, seguro = 0;
        int filas = 0;  // how many allocations
    };
    // What the stored manifests but `menos_mic` (0: none left out) hold of the CRT, in one read.
    Asignado asignado_en_mics(int CodCrt, int menos_mic = 0);
    // The freight / insurance of an allocation of these quantities of the
    // loaded CRT, rounded to the decimals of its currency. `otros`: what every
    // other allocation of the CRT holds. The allocation that completes the
    // CRT on the proration basis also takes the rounding residue, so that the
    // shares add up to the amount (amounts typed by hand, which leave more
    // than a rounding residue, are not corrected).
    double flete_de_afectacion(double peso, double bultos, double valor, const Asignado &otros) const;
    double seguro_de_afectacion(double peso, double bultos, double valor, const Asignado &otros) const;
    double Doy_Saldo_Bultos(int crt, int LinCrt);
    double Doy_Saldo_Peso(int crt, int LinCrt);
    double Doy_Saldo_Valor(int crt, int LinCrt);

    // ---- Rows of pick lists and lists ----
    // A company's CRTs with a line left to allocate: numbers with codes, in order.
    QList<OpcionClave> opciones_con_saldo(int empresa);
    // A line of a CRT as the manifest's CRT panel lists it: its number and
    // its description as typed, with what the row keeps of it.
    struct LineaListada {
        QStringList fila;
        int codigo = 0, linea = 0, saldo = 0;  // the CRT; 1 while the line keeps a balance
        QString tipo_bulto;
    };
    // The lines of CRT `Cod`, in order.
    QList<LineaListada> lineas_listadas(int Cod);
    // A row of the CRT chooser: the CRT and the names of its shipper and consignee.
    struct Elegible {
        int codigo = 0, remitente = 0, destinatario = 0;
        QString numero, nom_remitente, nom_destinatario;
    };
    // The chooser's CRTs of company `empresa` (0: every company), newest
    // first: those with a line, or with `con_saldo` those with a balance;
    // whose number contains `numero` when it is not empty; the first `total`
    // (0: all).
    QList<Elegible> elegibles(const QString &numero, bool con_saldo, int total, int empresa);
    // The allocations of CRT `codCrt` to manifests, one row per allocated
    // line: manifest number, line, company, value, packages, freight, gross
    // weight, insurance; the code is the manifest's.
    QList<FilaDocumento> mics_asociados(int codCrt);
    // The CRT-line listing (one row per line, the code the CRT's) of the CRTs
    // of manifest `codMic`.
    QList<FilaDocumento> crts_de_mic(int codMic);
    // The CRT-line listing of a company's CRTs (0: every company);
    // desde, hasta: yyyyMMdd; "18991230" or earlier is no bound.
    QList<FilaDocumento> crts_listado_completo(int empresa, const QString &desde, const QString &hasta,
                                               const QString &numero, bool con_saldo);

private:
    void cambio_linea(int cod_crt, int linea, const QString &columna, const QString &valor);
    // `nuevo`: the CRT got its key in this save.
    void salvo_lineas(bool nuevo);
    // Refuses (AppError) lines that would hold less than the manifests
    // allocate to them, or that are gone while allocated; `asignados` by line.
    void verifico_lineas_asignadas(const QMap<int, double> &asignados);
    // Sums of the allocated packages of every line of the CRT, by line.
    QMap<int, double> bultos_asignados(int codigo);
    void cargo_descripciones_e_imagenes(int cod);
    double saldo_de(const QString &columna, int crt, int LinCrt);
    double prorrateado(int tipo, double monto, double peso, double bultos, double valor) const;
    double de_afectacion(int tipo, double monto, int moneda, double peso, double bultos, double valor,
                         double otros_monto, const Asignado &otros) const;
    // The rows of the CRT-line listing (shared by two listings): number,
    // line, manifests holding the line, company, country of shipment, sender,
    // destination country and city, consignee, notify party, freight, where
    // it is paid, description as typed, package type, packages, gross
    // weight, value, currency.
    QList<FilaDocumento> listado(const QStringList &lineas);

    DBConn *db_;
    TablaMaestra tabla_, lineas_t_, descripciones_t_, imagenes_t_;
    std::unique_ptr<TVlxQuery> cons1_, cons2_;
    std::vector<std::unique_ptr<crt_lin_t>> lineas_;
};

extern crt_t *crt;
