#pragma once
// A consolidation: the customs declarations (DUAs) carried on one truck trip,
// with the seals of each DUA and the deposits the trip passes, declared once
// to the customs authority.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

#include "core/consultas_sql.h"
#include "core/dbconn.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "documents/consolidado_tablas.h"
#include "documents/mic_coleccion.h"

// A seal of a DUA (TR600124, `item` its position from 0).
struct TPrecinto {
    // clang-format off
    QString tipo;    // seal type code
    // clang-format on
    QString numero;
};
using TPrecintos = ColeccionMic<TPrecinto>;

// A DUA of the consolidation (TR600122, `orden` its position from 0).
struct TDuaConsolidado {
    int zezezi = 0;     // customs office code
    int dua = 0;        // DUA number
    int ano = 0;        // year
    QString operacion;  // "A" added to a registered one, "B" to be removed, empty
    TPrecintos Precintos;
};
using TDuasConsolidado = ColeccionMic<TDuaConsolidado>;

// A deposit the trip passes (TR600123, `orden` its position in the route from 0).
struct TDeposito {
    QString codigo;
};
using TDepositos = ColeccionMic<TDeposito>;

// The pending action of a whole consolidation: "A" declare, "B" delete a
// registered one, "Q" remove the DUAs marked "B", "G" add the DUAs marked "A",
// empty when nothing is pending.
using TAccionConsolidado = QString;

class Consolidado_t {
public:
    // Creates the tables when missing.
    explicit Consolidado_t(DBConn *db);
    ~Consolidado_t();
    Consolidado_t(const Consolidado_t &) = delete;
    Consolidado_t &operator=(const Consolidado_t &) = delete;

    DBConn *db() const { return db_; }

    int codigo = 0;  // 0: new
    TDuasConsolidado Duas;
    TDepositos Depositos;  // in route order
    QString Nombre, MatriculaTractora, MatriculaRemolque, MatriculaSemiRemolque;
    QDateTime InicioViaje;  // invalid when the stored text is not a date
    TAccionConsolidado Accion;
    QString Operacion;
    QString NumeroViaje;
    bool Numerado = false;

    bool existe_tabla();
    void creo_tablas();
    // A new consolidation; the name stays.
    void inicializar();
    // False (and a new, empty consolidation) when the code is not stored.
    bool Cargo(int cod);
    // Stores the header, its DUAs with their seals and its deposits in one
    // unit. Throws AppError, before anything is written, on bad content (no
    // name, a name another consolidation has, a DUA out of range or repeated,
    // a seal without number), and when the consolidation was changed
    // (registered included) or deleted elsewhere since it was loaded;
    // EnvioEnCurso, and nothing is written, while another workstation sends it.
    void salvo();
    // The first fault of the content that a save refuses, in Spanish; empty when none.
    QString error_contenido() const;
    // A registered one is marked for deletion ("B") and saved; any other
    // loses its rows. Refused (EnvioEnCurso) while another workstation sends it.
    void eliminar();
    // The version the consolidation was loaded with (or saved to); -1 when
    // not known.
    int version() const;
    // Locks the stored header for the caller's unit before anything of it is
    // read, and gives its stored version; -1 when it is gone.
    int bloqueo_guardado();
    int doy_id_por_nombre(const QString &nombre);
    // The names with their codes, newest first.
    QList<OpcionClave> opciones();
    // The same, only those with a pending action.
    QList<OpcionClave> opciones_envios();
    // Writes the registration (trip number; registered, or back to "A") to
    // the stored header alone; its version moves, so a copy loaded before
    // is refused on save (this object's too: load it again to save it).
    void Numerar(bool numerado, const QString &nro_viaje);
    // Writes the trip number alone to the stored header, for a save made in
    // the same unit (which moved the version already).
    void anoto_viaje(const QString &nro_viaje);
    void Eliminar_Duas_de_Baja();
    void Numerar_Duas_de_Alta();

private:
    // The children's rows of `cod` replaced by the lists, inside the save's unit.
    void salvo_hijos(int cod);

    DBConn *db_;
    std::unique_ptr<TVlxQuery> cons_;
    std::unique_ptr<TablaMaestra> tabla_;
};
