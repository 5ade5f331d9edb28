#pragma once
// The one-time copy of the older table layout (TR000001, TR000005, ...) into
// the current tables, through the global data objects' own saves. The window
// that shows it is app/frm_migracion.h; everything here runs without one.
//
//     Migracion m(dbMic, dbDNA);
//     m.avance = [&](const AvanceMigracion &a) { ... };
//     m.copio_tablas();
//     muestro_informacion(m.resumen());
//
// Each record is copied in a transaction of its own: a record that fails is
// reported with its key and the copy goes on. A part whose older table is
// absent is skipped. Records already present (by name, plate, or number and
// company) are not copied again, so a second run copies only what is missing.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/modulo/migracion_filas.h"

class DBConn;
class TVlxQuery;

// Where the copy stands, after each record.
struct AvanceMigracion {
    static constexpr int kPartes = 11;
    int parte = 0;         // index of the part (0 before the first)
    QString titulo;        // caption of the part
    int total = 0;         // rows of the part
    int hechos = 0;        // rows done so far
    qint64 faltan_ms = 0;  // estimated time left (parts 7, 9 and 10), else 0

    // The two bars, in percent, truncated.
    int barra_tabla() const { return parte * 100 / kPartes; }
    int barra_reg() const { return total > 0 ? int(qint64(hechos) * 100 / total) : 0; }
    // "Faltan hh:mm:ss", or empty.
    QString texto_faltan() const;
};

// What one part did.
struct ResultadoParte {
    QString titulo;
    bool sin_tabla = false;  // the older table is not there: nothing was read
    int leidos = 0, copiados = 0, existentes = 0;
    QStringList no_copiados;  // read and deliberately left out, with the reason
    QStringList fallas;       // key and cause of each record whose save failed
};

// The map from an older place text to the city that stands for it.
class TCiudades {
public:
    // True when an item has the text (compared upper-cased).
    bool existe(const QString &texto) const { return mapa_.contains(texto.toUpper()); }
    // The city of the text; 0 when none.
    int doy_codigo(const QString &texto) const { return mapa_.value(texto.toUpper(), 0); }
    void agrego(const QString &texto, int codigo) { mapa_.insert(texto.toUpper(), codigo); }
    int count() const { return int(mapa_.size()); }

private:
    QHash<QString, int> mapa_;
};

class Migracion {
public:
    // `mic`: the operational database holding both layouts; `dna`: the
    // customs reference database (country prefixes).
    Migracion(DBConn *mic, DBConn *dna);
    ~Migracion();
    Migracion(const Migracion &) = delete;
    Migracion &operator=(const Migracion &) = delete;

    // Called after each record and at each part's start.
    std::function<void(const AvanceMigracion &)> avance;

    // Runs every part in order. Engine errors of single records do not leave;
    // only a missing data object does.
    void copio_tablas();

    const QList<ResultadoParte> &resultados() const { return resultados_; }
    int total_copiados() const;
    int total_fallas() const;
    // What was copied and what was not, for the closing message.
    QString resumen() const;

    TCiudades ciudades;

    // Older manifest state: 4 gives 3, 3 gives 1, others stay.
    static int convierto_estado_viejo(int estado);
    // The city name an older place text stands for, for a country named
    // `pais`: the country's name and every "-" taken out when the name
    // occurs in it, trimmed and upper-cased.
    static QString limpio_ciudad(const QString &texto, const QString &pais);

private:
    struct Prefijo {
        QString prefijo;
        int pais = 0;
    };

    // One part: reads `sql` (the part is skipped when `tabla` is absent) and
    // runs `fila` for each row read.
    void parte(int indice, const QString &titulo, const QString &tabla, const QStringList &sql, bool con_faltan,
               const std::function<void(const FilaVieja &, ResultadoParte &)> &fila);
    // Copies one record in its own transaction; `grabo` gives false (or
    // throws) when the save failed. Counts it in `r`.
    void copio(ResultadoParte &r, const QString &clave, const std::function<bool()> &grabo);
    QList<FilaVieja> leo(const QStringList &sql);
    bool existe_tabla(const QString &tabla) const;
    // An older document row: its number, its company's name and code, and
    // "number (company)" for the messages.
    struct DocumentoViejo {
        const FilaVieja &f;
        QString numero, nombre_empresa, clave;
        int emp;
    };
    // A part of documents known by number (column `campo`) and company: a row
    // whose company is unknown is not copied, one that `existe` finds for its
    // company is counted as already there, and any other is copied by `grabo`.
    void parte_documentos(int indice, const QString &titulo, const QString &tabla, const QStringList &sql,
                          const QString &campo, const std::function<int(const QString &, int)> &existe,
                          const std::function<bool(const DocumentoViejo &, ResultadoParte &)> &grabo);

    void leo_prefijos();
    int pais_por_prefijo(const QString &numero) const;
    int tipo_documento(const FilaVieja &f, const QString &columna);
    int codigo_empresa(const QString &nombre);

    void copio_clientes();
    void copio_propietarios();
    void copio_choferes();
    void copio_semis();
    void copio_camiones();
    void copio_empresas();
    void copio_numeraciones();
    void copio_crts();
    void copio_ciudades();
    void copio_manifiestos();
    void actualizo_saldos();
    void ciudad_de_texto(const QString &texto, int pais, ResultadoParte &r);

    DBConn *mic_, *dna_;
    std::unique_ptr<TVlxQuery> cons_, cons_dna_;
    QList<Prefijo> prefijos_;
    QHash<QString, int> empresas_;
    QList<ResultadoParte> resultados_;
    QStringList mensajes_;  // messages the saves showed while copying one record
    class Capturo;
};

// ---- When the migration runs ----

// Whether the older layout is there (any of its tables).
bool hay_tablas_viejas(DBConn *mic);
// Whether the migration ran (or was declined) on this database.
bool migracion_registrada(DBConn *mic);
// Records that it ran, with a short result text.
void registro_migracion(DBConn *mic, const QString &resultado);

enum class DecisionMigracion { Ninguna, Migrar, Ofrecer };
// A database whose clients table was just created runs it; one created
// earlier without the migration is offered it once.
DecisionMigracion decido_migracion(DBConn *mic, bool clientes_recien_creados);
