#pragma once
// The cargo manifest (MIC/DTA): one truck trip of one own company (TR600007)
// with the CRTs it carries and their allocated lines, its seals, countries of
// passage, containers and authorized economic operators, and its registration
// state at the customs authority.
#include <QString>
#include <QStringList>
#include <memory>
#include <tuple>

#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "documents/contenedores.h"
#include "documents/estado_mic.h"
#include "documents/mic_crts.h"
#include "documents/operadores_economicos.h"
#include "documents/paises_paso.h"
#include "documents/precintos.h"

class crt_t;

// TTipoMic
enum TTipoMic { INGRESO = 0, EGRESO = 1, INTERNACIONAL = 2 };

// The name shown in lists for a state ("" for unknown values) and for a direction.
QString texto_estado_mic(int estado);
QString texto_tipo_mic(int tipo);

class mic_t {
public:
    // Creates every manifest table that is missing and brings each to its
    // final shape; registers the master-data columns the tables keep.
    explicit mic_t(DBConn *db);
    ~mic_t();
    mic_t(const mic_t &) = delete;
    mic_t &operator=(const mic_t &) = delete;

    int id() const { return codigoID; }
    // The version of the stored header this manifest was loaded with or last
    // saved as; -1 when not known.
    int version() const;
    // Follows what this program's own writes, asked for from the manifest's
    // window (a CRT it carries edited, its image history), did to the
    // version it was loaded with (version_tras_movidas).
    void sigo_escrituras_propias();
    // The key again as it was before a save that did not complete.
    void repongo_id(int codigo) { codigoID = codigo; }

    QString numero;
    int empresa = 0;
    QString numero_dna;
    int tipo = 0;
    int tipo_transp = 0;
    int estado = 0;
    QString deposito;
    QString fecha_manif;  // yyyyMMdd, empty until registered
    double fecha_cruce = 0, fecha_llegada = 0, fecha_emision = 0;
    int dias = 0;
    QString tipo_reg;
    QString Observaciones;
    int camion = 0, semi = 0;
    int ciudad_partida = 0, ciudad_destino = 0, ciudad_salida = 0, ciudad_entrada = 0;
    int zezezi_ingreso = 0, zezezi_partida = 0, zezezi_entrada = 0, zezezi_destino = 0;
    int lugar_op_entrada = 0, lugar_op_destino = 0;
    bool transito = false;
    bool modificado = true;
    bool tiene_cambios = false;
    int pais_origen = 0, pais_destino = 0;
    int chofer = 0, segundoChofer = 0, cantidadPasajeros = 0;
    int mic_aut = 0, lastre_aut = 0;
    QString ruta1, ruta2, ruta3;
    QString celular;
    bool numerado = false;
    int numero_automatico = 0;
    int tipo_doc_pre = 0, tipo_transp_doc_pre = 0, tipo_mic_doc_pre = 0;
    QString nro_mic_doc_pre, depo_mic_doc_pre;
    double fecha_mic_doc_pre = 0;
    QString gex_doc_pre;
    QString FechaOficializacion;  // yyyyMMddhhnnss, empty when not officialised
    bool OficializaWeb = false;

    Mic_CRTS_t crts;
    precintos_t Precintos;
    paises_paso_t Paises_Paso;
    contenedores_t Contenedores;
    std::unique_ptr<TOperadoresEconomicosAutorizados> OEA;

    // Whether the constructor created the header table.
    bool se_creo_tabla = false;

    void inicializo();
    bool cargo(int cod);
    // The header and the CRT entries with their lines alone, for the checks
    // before a send: they read nothing else of the manifest.
    bool cargo_para_validar(int cod);
    bool cargo_por_numero_y_empresa(const QString &numero, int empresa);
    bool cargo_por_dna(const QString &numero_dna);
    bool CargoXImpresion(int cod);
    // Header and operators, then (unless `solo_cabezal`) the CRTs with their
    // lines, the seals, the countries and the containers, in one unit: a
    // failure leaves the stored manifest as it was and raises DbError saying why.
    // A new manifest (no key yet) goes in with its key in one INSERT, and its
    // rows are inserted with nothing deleted before them.
    void salvo(bool solo_cabezal = false);
    // What a whole save writes under the header, table by table, and the
    // packages each line allocates, in order.
    struct Filas {
        // The header's values with its registered flag, and its operators.
        RegistroMaestro cabezal;
        QList<RegistroMaestro> operadores;
        Mic_CRTS_t::Filas crts;
        QList<RegistroMaestro> precintos, paises, contenedores;
        QList<std::tuple<int, int, double>> asignaciones;
        // Seals, countries and containers were read stored under the order
        // of their positions (their in-place update goes by position).
        bool en_posicion = true;
    };
    Filas filas();
    // The same save, knowing the rows stored under the header (`guardadas`,
    // what this manifest's last load read or last save wrote, in a unit in
    // which nothing else wrote them): when the lines allocate what they
    // did, only the rows that changed are written (no line is locked or has
    // its balance recomputed: none changes), and `guardadas` becomes what
    // was written. The header's UPDATE names only the values that changed
    // (the registered flag among them) and the operators are written only
    // when they changed; a header-only save that changes nothing writes
    // nothing. Anything else is saved as salvo() saves it.
    void salvo(bool solo_cabezal, Filas &guardadas);
    // The state, the pending flag and the registered flag of a stored
    // manifest whose other values are stored as they stand in memory, in one
    // UPDATE that moves its version on: refused as salvo() refuses when
    // another workstation changed or deleted the manifest since it was loaded.
    void salvo_estado_envio();
    // Deletes a never-registered manifest with every row of it, in one unit,
    // and recomputes the balance of the lines it allocated.
    void eliminar(int codigo);

    // ---- over its CRTs ----
    bool esta_Crt_en_las_lineas(int CodCrt, int linea) const;
    void marcar_como_alta();
    // Already marked as marcar_como_alta marks it: marking it writes nothing.
    bool marcado_como_alta() const;
    // Every CRT entry back to unregistered: image rows of each CRT reduced to
    // its current image, sequence numbers and change codes as for a first send.
    void desnumero_crts();
    // The same marks on the manifest in memory only: the CRTs' image rows are
    // reduced by reduzco_imagenes_crts, inside the unit that saves it.
    void desnumero_crts_en_memoria();
    void reduzco_imagenes_crts();
    void numero_conocimientos();
    // The lines of the entries of that CRT take the CRT lines' whole quantities.
    void modifico_afectaciones_a_totales_crt(const crt_t &c);
    int doy_cantidad_continuacion() const;
    QString doy_operacion_pendiente() const;
    // Something of the manifest still to be told to customs: a header
    // operation, or a CRT, line, image, container, line-container association
    // or country of passage with a pending operation.
    bool queda_por_enviar() const;
    // A CRT entry, line, image or line-container association with a pending
    // operation (what a header modification must carry along).
    bool crts_por_enviar() const;

    // ---- state and flag setters (one statement on TR600007) ----
    void seteo_estado(int codigo, int Estado);
    void seteo_numerado(int codigo, bool numerado);
    void seteo_modificado(int codigo, bool modif);
    void seteo_valorModificado(int codigo, int valor);
    void seteo_operacion(int codigo, const QString &operacion);

    // ---- image fields of a CRT on manifests (cod_mic 0: every manifest) ----
    void seteo_imagen(int cod_mic, int cod_crt, int imagen, int secuencial);
    void seteo_imagen_numerada(int cod_mic, int cod_crt, int imagen, int secuencial);
    void seteo_imagen_todas(int cod_mic, int cod_crt, int imagen, int secuencial);

    // ---- look-ups ----
    bool existe_mic(const QString &numero, int empresa, int codigo);
    bool existe_mic_dna(const QString &numero);
    int doy_codigo_por_nro_dna_empresa(const QString &numero_dna, int empresa);
    int doy_codigo_por_nro_dna(const QString &numero_dna);
    int doy_codigo_por_numero(const QString &numero, int empresa);
    QString doy_numero(int cod);
    QString doy_numero_por_dna(const QString &numero_dna);
    QString doy_numero_dna_por_codigo(int codigo);
    int doy_empresa(int codigo);
    QString doy_numero_dna_por_numMic(const QString &numMic);
    bool crt_esta_afectado_solo_a_este_mic(int id_mic, int id_crt);
    QString doy_mic_por_crt_afectado(int cod_crt);
    int frontera_segun_crt(int id_crt);
    int camion_segun_crt(int id_crt);
    bool micTieneCrt(int codMic);
    int doy_cantidad_documentos_impresion(int cod);
    QStringList lista_envios_pendientes();
    int doy_zezezi_del_mic() const { return zezezi_ingreso != 0 ? zezezi_ingreso : zezezi_partida; }
    int getTipoDeCarga(int cantCrts) const { return cantCrts <= 0 ? 2 : 1; }
    QString es_consolidado() const { return crts.vacia() ? "N" : "S"; }

    // ---- errors of the customs answers (TR600012) ----
    // Appends an error after the highest `orden`; a text longer than the column is cut.
    void salvo_error(int cod, int error, const QString &tipo, const QString &texto);
    void borro_errores(int codigo);
    bool tiene_errores(int codigo);
    // One customs error of a manifest as the errors window lists it: its
    // kind, the error's name and the text, and whether the error stops it.
    struct ErrorListado {
        QStringList fila;
        bool tranca = false;
    };
    QList<ErrorListado> errores_listado(int codigo);

    // ---- print values ----
    int doy_tipoImpresion() const;
    // Print type 1: the customs number (the manifest's own number while it has
    // none) and the registration date (else the issue date) into the stored
    // print values' number and date boxes (documents/mic_impresion.h).
    void modifico_datos_impresion() const;

    DBConn *db() const { return db_; }

private:
    // Empties the manifest and reads its header; false when no row has that key.
    bool cargo_cabezal(int cod);
    void salvo(bool solo_cabezal, Filas *guardadas);
    // Un-registers every CRT in memory; with `reduzco`, also reduces its image rows.
    void desnumero_crts(bool reduzco);
    void creo_tablas();

    DBConn *db_;
    int codigoID = 0;
    std::unique_ptr<TVlxQuery> cons, cons_envio, cons_err;
    std::unique_ptr<TablaMaestra> tabla;
};

extern mic_t *mic;
