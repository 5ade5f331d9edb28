#pragma once
// A record lists its columns once, each bound to its member, in the order its
// UPDATE writes them, against its table's description; clearing, loading, the
// UPDATE's values and the texts of a listing row come from that list:
//
//     const Campos<chofer_t> &campos_chofer()
//     {
//         static const Campos<chofer_t> c{tabla_chofer(), {
//             {"nombre", &chofer_t::nombre},
//             {"direccion", &chofer_t::direccion, Campo_Recorto},
//             {"pais", &chofer_t::pais, nombre_pais},      // a listing shows the name
//             {"fecha_alta", &chofer_t::alta}}};           // double in a Fecha column: days
//         return c;
//     }
//     inicializo():  campos_chofer().limpio(*this);
//     cargo():       campos_chofer().cargo(*this, t.cons());
//     salvo():       codigo = t.salvo(codigo, campos_chofer().valores(*this));
//     a listing:     campos_chofer().fila(q, {"nombre", "direccion", "pais"});
//
// Each column's type and width come from the description, where they are
// written once, and a column the description lacks fails the first time the
// list is built: a double member in a Fecha column is a date, in a Texto
// column a date kept as text (yyyyMMdd), in a Real column an amount; an int
// member in a Texto column is a number kept as text; the description's late
// columns are skipped when an older database lacks them; a column computed on
// save names its calculation and is never read:
//
//     static const Campos<mic_t> c{tabla_mic(), {
//         {"fecha_cruce", &mic_t::fecha_cruce},                      // Texto 8
//         {"tipo_doc_pre", &mic_t::tipo_doc_pre},                    // Texto 2
//         {"lastre", [](const mic_t &m) { return m.crts.vacia(); }}, // computed
//         {"operacion", &mic_t::operacion,                           // loaded; the save
//          [](const mic_t &m) { return m.operacion_a_guardar(); }}}}; // writes this
//     statements:    c.tabla(), sql_asignaciones(c.valores(m), q, c.descripcion())

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "core/fechas.h"
#include "core/sql_registro.h"
#include "core/vlx_query.h"

// What a bound column does besides its type (flags, combined with |).
enum OpcionCampo {
    Campo_Recorto = 1,      // the text is trimmed when loaded
    Campo_Mayusculas = 2,   // the text is written upper-cased
    Campo_SinEscribir = 4,  // not part of the UPDATE (written apart, e.g. bound)
    Campo_SinCargar = 8,    // not loaded (another table holds the member's value)
    Campo_SinLimpiar = 16,  // clearing leaves it alone
    Campo_Ligado = 32,      // a secret: written as a bound value (RegistroMaestro::ligado)
    // A column an older database may lack: a load skips it when the row lacks
    // it, a save given the table's columns when the table lacks it. A described
    // list marks the description's late columns so.
    Campo_Tardio = 64,
    Campo_SoloEscribo = Campo_SinCargar | Campo_SinLimpiar,
};

// Stored date texts: yyyyMMdd of a date, "18991230" for none.
QString texto_fecha_guardada(double dias);
QString texto_fecha_guardada(const QDate &fecha);
QDate fecha_guardada(const QString &yyyymmdd);  // invalid when none
// "dd/MM/yyyy" of a date; empty for none.
QString fecha_pantalla(double dias);
QString fecha_pantalla(const QDate &fecha);

template <class R>
class Campo {
public:
    using Muestra = std::function<QString(const QVariant &)>;
    // A value computed from the record when it is written.
    using Calculo = std::function<QVariant(const R &)>;

    Campo(const char *columna, QString R::*m, int opciones = 0) : col_(columna), m_(m), op_(opciones) {}
    // The member is loaded and cleared; the save writes what `al_guardar` computes.
    Campo(const char *columna, QString R::*m, Calculo al_guardar, int opciones = 0)
        : col_(columna), m_(m), op_(opciones), calculo_(std::move(al_guardar))
    {}
    Campo(const char *columna, int R::*m, int opciones = 0) : col_(columna), m_(m), op_(opciones) {}
    // A code of another record, shown in listings by the name `nombre` gives.
    Campo(const char *columna, int R::*m, QString (*nombre)(int), int opciones = 0)
        : col_(columna), m_(m), op_(opciones), muestra_([nombre](const QVariant &v) { return nombre(v.toInt()); })
    {}
    Campo(const char *columna, bool R::*m, int opciones = 0) : col_(columna), m_(m), op_(opciones) {}
    Campo(const char *columna, bool R::*m, QString (*texto)(bool))
        : col_(columna), m_(m), muestra_([texto](const QVariant &v) { return texto(v.toBool()); })
    {}
    // An amount, or a date kept as days since 1899-12-30: the column's
    // description decides.
    Campo(const char *columna, double R::*m) : col_(columna), m_(m) {}
    Campo(const char *columna, double R::*m, int opciones) : col_(columna), m_(m), op_(opciones) {}
    Campo(const char *columna, double R::*m, QString (*texto)(double))
        : col_(columna), m_(m), muestra_([texto](const QVariant &v) { return texto(v.toDouble()); })
    {}
    Campo(const char *columna, QDate R::*m) : col_(columna), m_(m) {}
    // A column computed on save and never read (nor cleared).
    Campo(const char *columna, Calculo calculo, int opciones = 0)
        : col_(columna), op_(opciones | Campo_SoloEscribo), calculo_(std::move(calculo))
    {}

    const QString &columna() const { return col_; }
    bool tiene(int opcion) const { return (op_ & opcion) != 0; }
    // Bound in a described list: the column's type as described.
    const std::optional<TipoColumna> &tipo() const { return tipo_; }

    // Takes the column's type (and whether older databases may lack it) from
    // the table's description; a column the description lacks, or whose type
    // the member cannot hold, is a fault of the list.
    void describo(const DescripcionTabla &d)
    {
        const ColumnaMaestra *c = d.columna(col_);
        if (!c)
            throw std::logic_error(("columna sin describir: " + d.tabla + "." + col_).toStdString());
        tipo_ = c->tipo;
        for (const ColumnaMaestra &t : d.columnas_tardias)
            if (t.nombre.compare(col_, Qt::CaseInsensitive) == 0)
                op_ |= Campo_Tardio;
        if (calculo_ && !miembro())
            return;
        bool cabe = true;
        switch (m_.index()) {
        case 0:
            cabe = c->tipo == TipoColumna::Texto || c->tipo == TipoColumna::Fecha;
            break;
        case 1:
            cabe = c->tipo != TipoColumna::Real && c->tipo != TipoColumna::Fecha;
            break;
        case 2:
            cabe = c->tipo == TipoColumna::Bandera || c->tipo == TipoColumna::Entero;
            break;
        case 3:
            cabe = c->tipo != TipoColumna::Entero && c->tipo != TipoColumna::Bandera;
            fecha_ = c->tipo != TipoColumna::Real;  // Fecha, or a date kept as text
            break;
        default:
            cabe = c->tipo == TipoColumna::Fecha || c->tipo == TipoColumna::Texto;
            break;
        }
        if (!cabe)
            throw std::logic_error(("columna de otro tipo: " + d.tabla + "." + col_).toStdString());
    }

    // The value a load gives the member, read from the current row.
    QVariant leo(const TVlxQuery &q) const { return leo(q.FieldByName(col_)); }
    QVariant leo(const TVlxField &f) const
    {
        switch (m_.index()) {
        case 0:
            return tiene(Campo_Recorto) ? f.AsString().trimmed() : f.AsString();
        case 1:
            return en_texto() ? f.AsString().trimmed().toInt() : f.AsInteger();
        case 2:
            return f.AsInteger() == 1;
        case 3:
            return fecha_ ? convierto_fecha(f.AsString()) : f.AsFloat();
        default:
            return fecha_guardada(f.AsString());
        }
    }
    void limpio(R &r) const
    {
        if (!miembro())
            return;
        std::visit(
            [&r](auto m) {
                using T = std::remove_reference_t<decltype(r.*m)>;
                r.*m = T{};
            },
            m_);
    }
    void cargo(R &r, const TVlxQuery &q) const
    {
        if (!miembro())
            return;
        const QVariant v = leo(q);
        switch (m_.index()) {
        case 0:
            r.*std::get<0>(m_) = v.toString();
            break;
        case 1:
            r.*std::get<1>(m_) = v.toInt();
            break;
        case 2:
            r.*std::get<2>(m_) = v.toBool();
            break;
        case 3:
            r.*std::get<3>(m_) = v.toDouble();
            break;
        default:
            r.*std::get<4>(m_) = v.toDate();
            break;
        }
    }
    void escribo(const R &r, RegistroMaestro &reg) const
    {
        if (calculo_) {
            escribo_calculado(calculo_(r), reg);
            return;
        }
        switch (m_.index()) {
        case 0: {
            const QString &t = r.*std::get<0>(m_);
            if (tiene(Campo_Ligado))
                reg.ligado(col_, t);
            else
                reg.texto(col_, tiene(Campo_Mayusculas) ? t.toUpper() : t);
            break;
        }
        case 1:
            if (en_texto())
                reg.texto(col_, QString::number(r.*std::get<1>(m_)));
            else
                reg.entero(col_, r.*std::get<1>(m_));
            break;
        case 2:
            reg.bandera(col_, r.*std::get<2>(m_));
            break;
        case 3:
            if (!fecha_)
                reg.real(col_, r.*std::get<3>(m_));
            else if (tipo_ == TipoColumna::Texto)
                reg.texto(col_, texto_fecha_guardada(r.*std::get<3>(m_)));
            else
                reg.fecha(col_, texto_fecha_guardada(r.*std::get<3>(m_)));
            break;
        default:
            reg.fecha(col_, texto_fecha_guardada(r.*std::get<4>(m_)));
            break;
        }
    }
    // The text a listing shows for the column of the current row.
    QString texto(const TVlxQuery &q) const { return texto(q.FieldByName(col_), q); }
    // The same, of the column's value `f` (read by position).
    QString texto(const TVlxField &f, const TVlxQuery &q) const
    {
        if (!muestra_) {
            // The common texts straight from the value.
            if (m_.index() == 0)
                return tiene(Campo_Recorto) ? f.AsString().trimmed() : f.AsString();
            if (m_.index() == 1)
                return QString::number(en_texto() ? f.AsString().trimmed().toInt() : f.AsInteger());
            if (m_.index() == 3 && fecha_)
                return fecha_pantalla_de_texto(f.AsString());
        }
        const QVariant v = leo(f);
        if (muestra_)
            return muestra_(v);
        switch (m_.index()) {
        case 0:
            return v.toString();
        case 1:
            return QString::number(v.toInt());
        case 2:
            return v.toBool() ? "1" : "0";
        case 3:
            return fecha_ ? fecha_pantalla(v.toDouble()) : q.FloatToStr(v.toDouble());
        default:
            return fecha_pantalla(v.toDate());
        }
    }

private:
    // Whether a member holds the value (a computed column has none).
    bool miembro() const
    {
        return std::visit([](auto m) { return m != nullptr; }, m_);
    }
    // An integer member kept in a text column.
    bool en_texto() const { return tipo_ == TipoColumna::Texto; }
    // A computed value, written as its column is described (or as its own type).
    void escribo_calculado(const QVariant &v, RegistroMaestro &reg) const
    {
        TipoColumna t = TipoColumna::Texto;
        if (tipo_)
            t = *tipo_;
        else if (v.typeId() == QMetaType::Bool)
            t = TipoColumna::Bandera;
        else if (v.typeId() == QMetaType::Double)
            t = TipoColumna::Real;
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            t = TipoColumna::Entero;
        switch (t) {
        case TipoColumna::Entero:
            reg.entero(col_, v.toLongLong());
            break;
        case TipoColumna::Bandera:
            reg.bandera(col_, v.toBool());
            break;
        case TipoColumna::Real:
            reg.real(col_, v.toDouble());
            break;
        case TipoColumna::Fecha:
            reg.fecha(col_, v.toString());
            break;
        case TipoColumna::Texto:
            reg.texto(col_, v.toString());
            break;
        }
    }

    QString col_;
    std::variant<QString R::*, int R::*, bool R::*, double R::*, QDate R::*> m_;
    int op_ = 0;
    bool fecha_ = false;
    Muestra muestra_ = {};
    Calculo calculo_ = {};
    std::optional<TipoColumna> tipo_ = {};
};

// What a listing shows for some code columns without a statement per row:
// names read once for the whole listing (code -> text), or a column of the
// listing's own statement that holds the text (a join, a subquery).
struct TextosListado {
    QHash<QString, QHash<int, QString>> nombres;  // lower-case column -> code -> text
    QHash<QString, QString> columnas;             // lower-case column -> result column
};

template <class R>
class Campos {
public:
    // Each column's type, width and lateness come from the table's
    // description, which outlives the list.
    Campos(const DescripcionTabla &d, std::initializer_list<Campo<R>> campos) : Campos(d, std::vector<Campo<R>>(campos))
    {}
    Campos(const DescripcionTabla &d, std::vector<Campo<R>> campos) : d_(&d), campos_(std::move(campos))
    {
        for (Campo<R> &c : campos_)
            c.describo(d);
    }

    const std::vector<Campo<R>> &lista() const { return campos_; }
    const DescripcionTabla *descripcion() const { return d_; }
    const QString &tabla() const { return d_->tabla; }

    // Empties every member (except those marked Campo_SinLimpiar).
    void limpio(R &r) const
    {
        for (const Campo<R> &c : campos_)
            if (!c.tiene(Campo_SinLimpiar))
                c.limpio(r);
    }
    // Reads the members from the current row of `q` (except Campo_SinCargar);
    // a late column the row lacks leaves its member as it was.
    void cargo(R &r, const TVlxQuery &q) const
    {
        for (const Campo<R> &c : campos_)
            if (!c.tiene(Campo_SinCargar) && (!c.tiene(Campo_Tardio) || q.HasField(c.columna())))
                c.cargo(r, q);
    }
    // The values of the UPDATE, in the list's order (except Campo_SinEscribir).
    RegistroMaestro valores(const R &r) const
    {
        RegistroMaestro reg;
        for (const Campo<R> &c : campos_)
            if (!c.tiene(Campo_SinEscribir))
                c.escribo(r, reg);
        return reg;
    }
    // The same, leaving out the late columns the table lacks (`tiene_columna`
    // tells, e.g. TablaMaestra::tiene_columna).
    RegistroMaestro valores(const R &r, const std::function<bool(const QString &)> &tiene_columna) const
    {
        RegistroMaestro reg;
        for (const Campo<R> &c : campos_)
            if (!c.tiene(Campo_SinEscribir) && (!c.tiene(Campo_Tardio) || tiene_columna(c.columna())))
                c.escribo(r, reg);
        return reg;
    }
    // The texts of the named columns of the current row, as a listing shows them.
    // `t` gives the texts of the columns it names.
    QStringList fila(const TVlxQuery &q, const QStringList &columnas, const TextosListado &t = {}) const
    {
        QStringList r;
        for (const QString &col : columnas) {
            const QString k = col.toLower();
            if (auto c = t.columnas.constFind(k); c != t.columnas.constEnd())
                r << q.FieldByName(*c).AsString();
            else if (auto n = t.nombres.constFind(k); n != t.nombres.constEnd())
                r << n->value(q.FieldByName(col).AsInteger());
            else
                r << campo(col).texto(q);
        }
        return r;
    }
    const Campo<R> &campo(const QString &columna) const
    {
        for (const Campo<R> &c : campos_)
            if (c.columna().compare(columna, Qt::CaseInsensitive) == 0)
                return c;
        throw std::logic_error(("columna sin enlazar: " + columna).toStdString());
    }

private:
    const DescripcionTabla *d_ = nullptr;
    std::vector<Campo<R>> campos_;
};

// The columns of a listing resolved once against an open result: each one's
// position, and its binding or its names; fila() gives the current row's
// texts as Campos::fila does, reading by position.
template <class R>
class ColumnasListado {
public:
    ColumnasListado(const Campos<R> &c, const TVlxQuery &q, const QStringList &columnas, const TextosListado &t = {})
    {
        for (const QString &col : columnas) {
            const QString k = col.toLower();
            Columna x;
            if (auto a = t.columnas.constFind(k); a != t.columnas.constEnd()) {
                x.pos = posicion(q, *a);
            } else {
                x.pos = posicion(q, col);
                if (auto n = t.nombres.constFind(k); n != t.nombres.constEnd())
                    x.nombres = &*n;
                else
                    x.campo = &c.campo(col);
            }
            cols_.push_back(x);
        }
    }
    QStringList fila(const TVlxQuery &q) const
    {
        QStringList r;
        r.reserve(qsizetype(cols_.size()));
        for (const Columna &x : cols_) {
            const TVlxField f = q.Field(x.pos);
            if (x.campo)
                r << x.campo->texto(f, q);
            else if (x.nombres)
                r << x.nombres->value(f.AsInteger());
            else
                r << f.AsString();
        }
        return r;
    }

private:
    struct Columna {
        int pos = -1;
        const Campo<R> *campo = nullptr;
        const QHash<int, QString> *nombres = nullptr;
    };
    static int posicion(const TVlxQuery &q, const QString &col)
    {
        const int i = q.FieldIndex(col);
        if (i < 0)
            q.FieldByName(col);  // raises its "Campo inexistente"
        return i;
    }
    std::vector<Columna> cols_;
};
