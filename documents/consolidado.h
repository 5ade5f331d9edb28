#pragma once
// A consolidation: the customs declarations (DUAs) carried on one truck trip,
// with the seals of each DUA and the deposits the trip passes, declared once
// to the customs authority.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/dbconn.h"
#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"

class QComboBox;

struct TPrecinto {
    // clang-format off
    QString tipo;    // seal type code
    // clang-format on
    QString numero;
};

class TPrecintos {
public:
    TPrecinto *add();
    void Delete(int i);
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    TPrecinto *Items(int i) const { return items_[size_t(i)].get(); }

private:
    std::vector<std::unique_ptr<TPrecinto>> items_;
};

struct TDuaConsolidado {
    int zezezi = 0;     // customs office code
    int dua = 0;        // DUA number
    int ano = 0;        // year
    QString operacion;  // "A" added to a registered one, "B" to be removed, empty
    TPrecintos Precintos;
};

class TDuasConsolidado {
public:
    TDuaConsolidado *add();
    void Delete(int i);
    // Removes that item (no effect when it is not in the list).
    void Remove(const TDuaConsolidado *d);
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    TDuaConsolidado *Items(int i) const { return items_[size_t(i)].get(); }

private:
    std::vector<std::unique_ptr<TDuaConsolidado>> items_;
};

// The pending action of a whole consolidation: "A" declare, "B" delete a
// registered one, "Q" remove the DUAs marked "B", "G" add the DUAs marked "A",
// empty when nothing is pending.
using TAccionConsolidado = QString;

namespace tablas_consolidado {
// clang-format off
const DescripcionTabla &cabezal();   // TR600121
const DescripcionTabla &duas();      // TR600122
const DescripcionTabla &depositos(); // TR600123
const DescripcionTabla &precintos(); // TR600124
// clang-format on
}  // namespace tablas_consolidado

class Consolidado_t {
public:
    explicit Consolidado_t(DBConn *db);
    ~Consolidado_t();

    std::unique_ptr<TVlxQuery> cons, cons1;
    int codigo = 0;  // 0: new
    TDuasConsolidado Duas;
    QStringList Depositos;  // deposit codes, in route order
    QString Nombre, MatriculaTractora, MatriculaRemolque, MatriculaSemiRemolque;
    QDateTime InicioViaje;  // invalid when the stored text is not a date
    TAccionConsolidado Accion;
    QString Operacion;
    QString NumeroViaje;
    bool Numerado = false;

    bool existe_tabla();
    void creo_tablas();
    void inicializar();
    // False (and a new, empty consolidation) when the code is not stored.
    bool Cargo(int cod);
    // Stores the header, its DUAs with their seals and its deposits in one
    // unit. Throws AppError, before anything is written, on bad content (no
    // name, a name another consolidation has, a DUA out of range or repeated,
    // a seal without number).
    void salvo();
    // The first fault of the content that a save refuses, in Spanish; empty when none.
    QString error_contenido() const;
    void eliminar();
    int doy_id_por_nombre(const QString &nombre);
    // The names with their codes attached, newest first.
    void cargo_combo(QComboBox *combo);
    // The same, only those with a pending action.
    void cargo_combo_envios(QComboBox *combo);
    // Body of the consolidation message. Throws AppError when the installation
    // has no DAE namespace setting.
    QString DAE(const QString &tipo_doc, const QString &Nro_doc) const;
    void Numerar(bool numerado, const QString &nro_viaje);
    void Eliminar_Duas_de_Baja();
    void Numerar_Duas_de_Alta();

    // The moment written in the message; replaced by tests.
    std::function<QDateTime()> reloj = [] { return QDateTime::currentDateTime(); };

private:
    DBConn *db_;
    std::unique_ptr<TablaMaestra> tabla_;
};

extern Consolidado_t *Consolidado;
