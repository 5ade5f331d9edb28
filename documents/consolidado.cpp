/*
 * Loads, checks, stores, registers and deletes a consolidation kept in a header table and three
 * child tables. The column tables at the top drive both reading and writing. Cargo fills the
 * object and notes the header's version; salvo checks the content, stores the header through
 * tabla_ and rewrites the children inside the same unit. Numerar and anoto_viaje bypass the object
 * and update the stored header directly, so the members in memory do not follow them.
 */
#include "documents/consolidado.h"

#include <QSet>

#include "core/campos.h"
#include "core/combos.h"
#include "core/dberror.h"
#include "documents/envio_en_curso.h"

namespace {

using C = Consolidado_t;

// The header's columns, in the order its UPDATE writes them.
const Campos<C> &campos_cabezal()
{
    // One table serves inicializar, Cargo and salvo. Campo_SinLimpiar is what lets the name
    // outlive the clearing, and Campo_SinEscribir keeps a save from overwriting the trip number.
    static const Campos<C> c{tablas_consolidado::cabezal(),
                             {{"nombre", &C::Nombre, Campo_SinLimpiar},
                              {"MatriculaTractora", &C::MatriculaTractora},
                              {"MatriculaRemolque", &C::MatriculaRemolque},
                              {"MatriculaSemiRemolque", &C::MatriculaSemiRemolque},
                              {"numerado", &C::Numerado},
                              {"accion", &C::Accion, Campo_Recorto},
                              {"Operacion", &C::Operacion, Campo_Recorto},
                              // Loaded apart: a text that is no date reads as none.
                              {"InicioViaje",
                               [](const C &k) {
                                   // Only the date is stored, as text: 7 March 2024 becomes
                                   // 20240307, and an invalid date becomes an empty text.
                                   return QVariant(k.InicioViaje.isValid() ? k.InicioViaje.date().toString("yyyyMMdd")
                                                                           : QString());
                               }},
                              // Written by the registration alone (Numerar).
                              {"NumeroViaje", &C::NumeroViaje, Campo_SinEscribir}}};
    return c;
}

// A DUA's columns after the consolidation and its `orden`, in the order its UPDATE writes them.
const Campos<TDuaConsolidado> &campos_dua()
{
    using D = TDuaConsolidado;
    static const Campos<D> c{
        tablas_consolidado::duas(),
        {{"dua", &D::dua}, {"ano", &D::ano}, {"operacion", &D::operacion, Campo_Recorto}, {"zezezi", &D::zezezi}}};
    return c;
}

// A seal's columns after the consolidation, its DUA's `orden` and its `item`.
const Campos<TPrecinto> &campos_precinto()
{
    static const Campos<TPrecinto> c{tablas_consolidado::precintos(),
                                     {{"tipo", &TPrecinto::tipo, Campo_Recorto}, {"numero", &TPrecinto::numero}}};
    return c;
}

// A deposit's column after the consolidation and its `orden`.
const Campos<TDeposito> &campos_deposito()
{
    static const Campos<TDeposito> c{tablas_consolidado::depositos(),
                                     {{"deposito", &TDeposito::codigo, Campo_Recorto}}};
    return c;
}

// "insert into T (a, b) values (x, y)" of one row, in one line, each text cut
// to its column's width.
void inserto(TVlxQuery &q, const DescripcionTabla &d, const RegistroMaestro &r)
{
    QStringList columnas, valores;
    // Both lists grow in the same pass, so each value stays in the position of its column.
    for (const RegistroMaestro::Valor &v : r.valores()) {
        columnas << v.columna;
        valores << RegistroMaestro::literal(v, q, &d);
    }
    q.ExecSQL({"insert into " + d.tabla + " (" + columnas.join(", ") + ") values (" + valores.join(", ") + ")"});
}

// Child rows start from this record and chain their position and values onto it.
RegistroMaestro clave(int cod) { return RegistroMaestro().entero("codigo", cod); }

}  // namespace

Consolidado_t::Consolidado_t(DBConn *db)
    : db_(db),
      cons_(std::make_unique<TVlxQuery>(db, true)),
      tabla_(std::make_unique<TablaMaestra>(db, tablas_consolidado::cabezal()))
{
    // Only the header table is probed; its presence stands for the child tables as well.
    if (!existe_tabla())
        creo_tablas();
    inicializar();
}

Consolidado_t::~Consolidado_t() = default;

bool Consolidado_t::existe_tabla() { return existe_sql(*cons_, "select * from TR600121 where codigo=0"); }

void Consolidado_t::creo_tablas()
{
    tabla_->preparo();
    for (const DescripcionTabla *d :
         {&tablas_consolidado::duas(), &tablas_consolidado::precintos(), &tablas_consolidado::depositos()}) {
        // A temporary object is enough here; only the header's TablaMaestra has to last, since it
        // remembers the loaded version.
        TablaMaestra t(db_, *d);
        t.preparo();
    }
}

void Consolidado_t::inicializar()
{
    Duas.Clear();
    Depositos.Clear();
    codigo = 0;
    // The defaults have to follow the clearing, which covers Accion and Operacion too.
    campos_cabezal().limpio(*this);
    InicioViaje = QDateTime(QDate::currentDate(), QTime(0, 0));
    Accion = "A";
    Operacion = "CON";
}

bool Consolidado_t::Cargo(int cod)
{
    // Clearing comes before the lookup, so a code that is not found leaves no trace of the
    // consolidation held before; codigo then stays 0.
    inicializar();
    const DescripcionTabla &d = tablas_consolidado::cabezal();
    TVlxQuery &q = *cons_;
    q.Open({"select * from " + d.tabla + " where " + d.clave + "=" + QString::number(cod)});
    if (q.Eof())
        return false;
    codigo = cod;
    campos_cabezal().cargo(*this, q);
    // This noted version is what version() returns later and what eliminar compares with the
    // stored one.
    tabla_->anoto_version(cod, q);
    // The text is trimmed so that padding does not spoil the parse. Anything that is not yyyyMMdd
    // leaves InicioViaje invalid.
    const QDate f = QDate::fromString(q.FieldByName("InicioViaje").AsString().trimmed(), "yyyyMMdd");
    InicioViaje = f.isValid() ? QDateTime(f, QTime(0, 0)) : QDateTime();
    q.Close();

    cargo_por_orden(Duas, q, tablas_consolidado::duas(), cod, campos_dua(), 0);
    const DescripcionTabla &dp = tablas_consolidado::precintos();
    // A DUA's index doubles as its orden when its seals are fetched: the third DUA reads those
    // with orden=2. This holds because salvo_hijos numbers the DUAs from 0 without gaps.
    for (int i = 0; i < Duas.Count(); ++i) {
        TPrecintos &precintos = Duas.get_item(i)->Precintos;
        q.Open({"select * from " + dp.tabla + " where codigo=" + QString::number(cod),
                "and orden=" + QString::number(i), "order by item"});
        for (; !q.Eof(); q.Next())
            campos_precinto().cargo(*precintos.add(), q);
        q.Close();
    }
    cargo_por_orden(Depositos, q, tablas_consolidado::depositos(), cod, campos_deposito(), 0);
    return true;
}

QString Consolidado_t::error_contenido() const
{
    if (Nombre.trimmed().isEmpty())
        return "Ingrese el nombre de la operacion.";
    // A registered one may lose its last DUA through an accepted removal.
    if (Duas.vacia() && !Numerado)
        return "El consolidado no tiene Duas.";
    QSet<QString> vistos;
    for (const TDuaConsolidado &d : Duas) {
        const QString n = QString::number(d.dua);
        // The first fault found ends the check, so the order of the tests decides which message
        // the user sees.
        if (d.dua <= 0 || d.dua > 999999)
            return "El numero de Dua " + n + " no es valido: debe tener de 1 a 6 cifras.";
        if (d.ano <= 0 || d.ano > 9999)
            return "El año de la Dua " + n + " no es valido.";
        if (d.zezezi < 0 || d.zezezi > 999)
            return "El Zezezi de la Dua " + n + " no es valido.";
        // Office, year and number together identify a DUA: 1/2024/555 and 2/2024/555 can live side
        // by side, a second 1/2024/555 is refused.
        const QString clave = QString("%1/%2/%3").arg(d.zezezi).arg(d.ano).arg(d.dua);
        if (vistos.contains(clave))
            return "La Dua " + n + " del año " + QString::number(d.ano) + " figura dos veces.";
        vistos.insert(clave);
        for (const TPrecinto &p : d.Precintos)
            if (p.numero.trimmed().isEmpty())
                return "La Dua " + n + " tiene un precinto sin numero.";
    }
    for (const TDeposito &dep : Depositos)
        if (dep.codigo.trimmed().isEmpty())
            return "Hay un deposito sin codigo.";
    return {};
}

void Consolidado_t::salvo()
{
    const QString error = error_contenido();
    if (!error.isEmpty())
        throw AppError(error);
    // The own code goes along so that a consolidation saved again under its name does not clash
    // with itself.
    if (tabla_->existe_nombre(Nombre, codigo))
        throw AppError("Ya existe otro consolidado con el nombre " + Nombre + ".");
    const bool nuevo = codigo == 0;
    // The children are written in the callback under the code it receives, because for a new
    // consolidation codigo is still 0 until this call returns. If anything throws, the assignment
    // does not happen and codigo keeps its former value.
    codigo = tabla_->salvo(codigo, campos_cabezal().valores(*this), [this, nuevo](int cod) {
        // The header's UPDATE holds its row: a send claiming it now waits for this unit.
        if (!nuevo)
            verifico_consolidado_sin_envio(db_, cod);
        salvo_hijos(cod);
    });
}

void Consolidado_t::salvo_hijos(int cod)
{
    TVlxQuery &q = *cons_;
    const QString c = QString::number(cod);
    const DescripcionTabla &dd = tablas_consolidado::duas();
    // The children are replaced whole, since removing one shifts the positions of those after it:
    // of DUAs 0, 1 and 2 without the middle one, the last is stored again as 1. Deleting first
    // frees the old keys.
    for (const DescripcionTabla *d : {&dd, &tablas_consolidado::precintos(), &tablas_consolidado::depositos()})
        q.ExecSQL({"delete from " + d->tabla, "where codigo=" + c});
    // Each DUA's row is its key first, then its values; its seals follow it.
    for (int i = 0; i < Duas.Count(); ++i) {
        const TDuaConsolidado &d = *Duas.get_item(i);
        const RegistroMaestro fila = clave(cod).entero("orden", i);
        inserto(q, dd, fila);
        q.ExecSQL({"update " + dd.tabla + " set " + sql_asignaciones(campos_dua().valores(d), q, &dd),
                   "where codigo=" + c + " and orden=" + QString::number(i)});
        // Items restart at 0 for each DUA. The row is a copy of the DUA's key, so every seal
        // carries the same codigo and orden as its DUA.
        for (int j = 0; j < d.Precintos.Count(); ++j)
            inserto(q, tablas_consolidado::precintos(),
                    RegistroMaestro(fila).entero("item", j).agrego(
                        campos_precinto().valores(*d.Precintos.get_item(j))));
    }
    for (int i = 0; i < Depositos.Count(); ++i)
        inserto(q, tablas_consolidado::depositos(),
                clave(cod).entero("orden", i).agrego(campos_deposito().valores(*Depositos.get_item(i))));
}

void Consolidado_t::eliminar()
{
    // A registered consolidation keeps its rows, with the deletion left pending as its action. It
    // goes through salvo, so the content checks apply and can refuse it.
    if (Numerado) {
        Accion = "B";
        salvo();
        return;
    }
    // Never stored, so there are no rows to delete.
    if (codigo <= 0)
        return;
    const QString c = QString::number(codigo);
    DBConn::Transaction tx(*db_);
    // Registered meanwhile (sent from elsewhere) its rows are what customs
    // holds: a copy loaded before is refused, as its save would be.
    const int guardada = bloqueo_guardado();
    // The versions are compared only when both are known: loaded 3 against stored 4 is refused,
    // while a header already gone gives -1 and the deletes go on.
    if (guardada >= 0 && version() >= 0 && guardada != version())
        throw AppError(tabla_->motivo_sin_fila(codigo));
    // Checked after the header has been read for this unit, so that on PostgreSQL the row is
    // already locked when the claim is looked at.
    verifico_consolidado_sin_envio(db_, codigo);
    for (const DescripcionTabla *d : {&tablas_consolidado::cabezal(), &tablas_consolidado::duas(),
                                      &tablas_consolidado::precintos(), &tablas_consolidado::depositos()})
        cons_->ExecSQL({"delete from " + d->tabla, "where codigo=" + c});
    tx.commit();
}

int Consolidado_t::version() const { return codigo == 0 ? -1 : tabla_->version_cargada(codigo); }

int Consolidado_t::bloqueo_guardado()
{
    const DescripcionTabla &d = tablas_consolidado::cabezal();
    QStringList sql{"select " + d.columna_version() + " from " + d.tabla, "where codigo=" + QString::number(codigo)};
    // The lock lasts until the transaction ends, so the caller must have one open. Other databases
    // get the plain select and no row lock from it.
    if (db_->isPostgres())
        sql << "for update";
    cons_->Open(sql);
    const int v = cons_->Eof() ? -1 : cons_->Field(0).AsInteger();
    cons_->Close();
    return v;
}

int Consolidado_t::doy_id_por_nombre(const QString &nombre)
{
    cons_->Open({"select codigo from TR600121 where nombre=" + cons_->StrQuoted(nombre)});
    // 0 stands for not found, the same value codigo has in a consolidation not yet stored.
    const int cod = cons_->Eof() ? 0 : cons_->FieldByName("codigo").AsInteger();
    cons_->Close();
    return cod;
}

QList<OpcionClave> Consolidado_t::opciones()
{
    return opciones_sql(*cons_, {"select codigo, nombre from TR600121", "order by codigo desc"}, "nombre", "codigo");
}

QList<OpcionClave> Consolidado_t::opciones_envios()
{
    // Numerar with true empties accion, which takes the consolidation off this list; with false it
    // sets A and brings it back.
    return opciones_sql(*cons_,
                        {"select codigo, nombre from TR600121", "where accion<>" + cons_->StrQuoted(QString()),
                         "and accion is not null", "order by codigo desc"},
                        "nombre", "codigo");
}

void Consolidado_t::Numerar(bool numerado, const QString &nro_viaje)
{
    const DescripcionTabla &d = tablas_consolidado::cabezal();
    // A window that loaded the consolidation before the registration may not
    // save its older header over it: the version moves.
    const QString version = tabla_->version_cargada(codigo) >= 0
                                ? ", " + d.columna_version() + "=" + d.columna_version() + "+1"
                                : QString();
    // The trip number is written in both cases, with whatever nro_viaje holds, so undoing a
    // registration replaces the earlier number too.
    cons_->ExecSQL(
        {"update TR600121 set numeroviaje=" + cons_->StrQuoted(d.ajusto("NumeroViaje", nro_viaje)) + ",",
         (numerado ? QString("numerado=1, accion=") + cons_->StrQuoted(QString()) : QString("numerado=0, accion='A'")) +
             version,
         "where codigo=" + QString::number(codigo)});
}

void Consolidado_t::anoto_viaje(const QString &nro_viaje)
{
    // A save leaves this column out, so the number needs its own update. Here numerado and accion
    // stay untouched.
    cons_->ExecSQL({"update TR600121 set numeroviaje=" +
                        cons_->StrQuoted(tablas_consolidado::cabezal().ajusto("NumeroViaje", nro_viaje)),
                    "where codigo=" + QString::number(codigo)});
}

void Consolidado_t::Eliminar_Duas_de_Baja()
{
    // Backwards, because each deletion moves the later DUAs down one place: going forwards, the
    // second of two adjacent B entries would be skipped. Only the list in memory changes until a
    // save.
    for (int i = Duas.Count() - 1; i >= 0; --i)
        if (Duas.get_item(i)->operacion == "B")
            Duas.Delete(i);
}

void Consolidado_t::Numerar_Duas_de_Alta()
{
    // DUAs marked B keep their mark. The cleared marks reach the table with the next salvo.
    for (TDuaConsolidado &d : Duas)
        if (d.operacion == "A")
            d.operacion.clear();
}
