#include "documents/consolidado.h"

#include <QComboBox>
#include <QSet>

#include "core/ajustes.h"
#include "core/combos.h"
#include "core/dberror.h"

Consolidado_t *Consolidado = nullptr;

namespace tablas_consolidado {
namespace {
using T = TipoColumna;
}

const DescripcionTabla &cabezal()
{
    static const DescripcionTabla d{"TR600121",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"nombre", T::Texto, 50},
                                     {"MatriculaTractora", T::Texto, 50},
                                     {"MatriculaRemolque", T::Texto, 50},
                                     {"MatriculaSemiRemolque", T::Texto, 50},
                                     {"InicioViaje", T::Texto, 8},
                                     {"Accion", T::Texto, 2},
                                     {"Operacion", T::Texto, 5},
                                     {"NumeroViaje", T::Texto, 50},
                                     {"numerado", T::Entero}},
                                    {{"TR600121PX", "codigo", true}},
                                    {},
                                    "nombre"};
    return d;
}

const DescripcionTabla &duas()
{
    static const DescripcionTabla d{"TR600122",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"orden", T::Entero},
                                     {"dua", T::Entero},
                                     {"ano", T::Entero},
                                     {"zezezi", T::Entero},
                                     {"operacion", T::Texto, 3}},
                                    {},
                                    {},
                                    {},
                                    "select codigo from TR600122 where codigo=0"};
    return d;
}

const DescripcionTabla &depositos()
{
    static const DescripcionTabla d{"TR600123",
                                    "codigo",
                                    {{"codigo", T::Entero}, {"orden", T::Entero}, {"deposito", T::Texto, 10}},
                                    {},
                                    {},
                                    {},
                                    "select codigo from TR600123 where codigo=0"};
    return d;
}

const DescripcionTabla &precintos()
{
    static const DescripcionTabla d{"TR600124",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"orden", T::Entero},
                                     {"item", T::Entero},
                                     {"tipo", T::Texto, 5},
                                     {"numero", T::Texto, 50}},
                                    {},
                                    {},
                                    {},
                                    "select codigo from TR600124 where codigo=0"};
    return d;
}
}  // namespace tablas_consolidado

// ---- Collections ----

TPrecinto *TPrecintos::add()
{
    items_.push_back(std::make_unique<TPrecinto>());
    return items_.back().get();
}

void TPrecintos::Delete(int i)
{
    if (i >= 0 && i < Count())
        items_.erase(items_.begin() + i);
}

TDuaConsolidado *TDuasConsolidado::add()
{
    items_.push_back(std::make_unique<TDuaConsolidado>());
    return items_.back().get();
}

void TDuasConsolidado::Delete(int i)
{
    if (i >= 0 && i < Count())
        items_.erase(items_.begin() + i);
}

void TDuasConsolidado::Remove(const TDuaConsolidado *d)
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == d) {
            Delete(i);
            return;
        }
}

// ---- The object ----

Consolidado_t::Consolidado_t(DBConn *db)
    : cons(std::make_unique<TVlxQuery>(db, true)), cons1(std::make_unique<TVlxQuery>(db, true)), db_(db),
      tabla_(std::make_unique<TablaMaestra>(db, tablas_consolidado::cabezal()))
{
    if (!existe_tabla())
        creo_tablas();
    inicializar();
}

Consolidado_t::~Consolidado_t() = default;

bool Consolidado_t::existe_tabla() { return existe_sql(*cons, "select * from TR600121 where codigo=0"); }

void Consolidado_t::creo_tablas()
{
    tabla_->preparo();
    for (const DescripcionTabla *d :
         {&tablas_consolidado::duas(), &tablas_consolidado::precintos(), &tablas_consolidado::depositos()}) {
        TablaMaestra t(db_, *d);
        t.preparo();
    }
}

void Consolidado_t::inicializar()
{
    Duas.Clear();
    Depositos.clear();
    codigo = 0;
    MatriculaTractora.clear();
    MatriculaRemolque.clear();
    MatriculaSemiRemolque.clear();
    NumeroViaje.clear();
    InicioViaje = QDateTime(QDate::currentDate(), QTime(0, 0));
    Accion = "A";
    Operacion = "CON";
    Numerado = false;
}

bool Consolidado_t::Cargo(int cod)
{
    inicializar();
    cons->Open({"select * from TR600121 where codigo=" + QString::number(cod)});
    if (cons->Eof())
        return false;
    codigo = cod;
    Nombre = cons->FieldByName("nombre").AsString();
    MatriculaTractora = cons->FieldByName("MatriculaTractora").AsString();
    MatriculaRemolque = cons->FieldByName("MatriculaRemolque").AsString();
    MatriculaSemiRemolque = cons->FieldByName("MatriculaSemiRemolque").AsString();
    Numerado = cons->FieldByName("numerado").AsInteger() == 1;
    Accion = cons->FieldByName("Accion").AsString().trimmed();
    Operacion = cons->FieldByName("Operacion").AsString().trimmed();
    NumeroViaje = cons->FieldByName("NumeroViaje").AsString();
    const QDate f = QDate::fromString(cons->FieldByName("InicioViaje").AsString().trimmed(), "yyyyMMdd");
    InicioViaje = f.isValid() ? QDateTime(f, QTime(0, 0)) : QDateTime();

    const QString c = QString::number(cod);
    cons->Open({"select * from TR600122 where codigo=" + c, "order by orden"});
    while (!cons->Eof()) {
        TDuaConsolidado *d = Duas.add();
        d->zezezi = cons->FieldByName("zezezi").AsInteger();
        d->dua = cons->FieldByName("dua").AsInteger();
        d->ano = cons->FieldByName("ano").AsInteger();
        d->operacion = cons->FieldByName("operacion").AsString().trimmed();
        cons1->Open({"select * from TR600124 where codigo=" + c,
                     "and orden=" + QString::number(cons->FieldByName("orden").AsInteger()), "order by item"});
        while (!cons1->Eof()) {
            TPrecinto *p = d->Precintos.add();
            p->tipo = cons1->FieldByName("tipo").AsString().trimmed();
            p->numero = cons1->FieldByName("numero").AsString();
            cons1->Next();
        }
        cons->Next();
    }
    cons->Open({"select * from TR600123 where codigo=" + c, "order by orden"});
    while (!cons->Eof()) {
        Depositos << cons->FieldByName("deposito").AsString().trimmed();
        cons->Next();
    }
    return true;
}

QString Consolidado_t::error_contenido() const
{
    if (Nombre.trimmed().isEmpty())
        return "Ingrese el nombre de la operacion.";
    // A registered one may lose its last DUA through an accepted removal.
    if (Duas.Count() == 0 && !Numerado)
        return "El consolidado no tiene Duas.";
    QSet<QString> vistos;
    for (int i = 0; i < Duas.Count(); ++i) {
        const TDuaConsolidado *d = Duas.Items(i);
        const QString n = QString::number(d->dua);
        if (d->dua <= 0 || d->dua > 999999)
            return "El numero de Dua " + n + " no es valido: debe tener de 1 a 6 cifras.";
        if (d->ano <= 0 || d->ano > 9999)
            return "El año de la Dua " + n + " no es valido.";
        if (d->zezezi < 0 || d->zezezi > 999)
            return "El Zezezi de la Dua " + n + " no es valido.";
        const QString clave = QString("%1/%2/%3").arg(d->zezezi).arg(d->ano).arg(d->dua);
        if (vistos.contains(clave))
            return "La Dua " + n + " del año " + QString::number(d->ano) + " figura dos veces.";
        vistos.insert(clave);
        for (int j = 0; j < d->Precintos.Count(); ++j)
            if (d->Precintos.Items(j)->numero.trimmed().isEmpty())
                return "La Dua " + n + " tiene un precinto sin numero.";
    }
    for (const QString &dep : Depositos)
        if (dep.trimmed().isEmpty())
            return "Hay un deposito sin codigo.";
    return {};
}

void Consolidado_t::salvo()
{
    const QString error = error_contenido();
    if (!error.isEmpty())
        throw AppError(error);
    if (tabla_->existe_nombre(Nombre, codigo))
        throw AppError("Ya existe otro consolidado con el nombre " + Nombre + ".");

    RegistroMaestro r;
    r.texto("nombre", Nombre)
        .texto("MatriculaTractora", MatriculaTractora)
        .texto("MatriculaRemolque", MatriculaRemolque)
        .texto("MatriculaSemiRemolque", MatriculaSemiRemolque)
        .entero("numerado", Numerado ? 1 : 0)
        .texto("accion", Accion)
        .texto("Operacion", Operacion)
        .fecha("InicioViaje", InicioViaje.isValid() ? InicioViaje.date().toString("yyyyMMdd") : QString());
    codigo = tabla_->salvo(codigo, r, [this](int cod) {
        TVlxQuery &q = *cons1;
        const QString c = QString::number(cod);
        for (const char *t : {"TR600122", "TR600124", "TR600123"})
            q.ExecSQL({QString("delete from %1").arg(t), "where codigo=" + c});
        for (int i = 0; i < Duas.Count(); ++i) {
            const TDuaConsolidado *d = Duas.Items(i);
            const QString o = QString::number(i);
            q.ExecSQL({"insert into TR600122 (codigo, orden) values (" + c + ", " + o + ")"});
            q.ExecSQL({"update TR600122 set dua=" + QString::number(d->dua) + ", ano=" + QString::number(d->ano) +
                           ", operacion=" + q.StrQuoted(d->operacion) + ", zezezi=" + QString::number(d->zezezi),
                       "where codigo=" + c + " and orden=" + o});
            const DescripcionTabla &dp = tablas_consolidado::precintos();
            for (int j = 0; j < d->Precintos.Count(); ++j) {
                const TPrecinto *p = d->Precintos.Items(j);
                q.ExecSQL({"insert into TR600124 (codigo, orden, item, tipo, numero) values (" + c + ", " + o + ", " +
                           QString::number(j) + ", " + q.StrQuoted(dp.ajusto("tipo", p->tipo)) + ", " +
                           q.StrQuoted(dp.ajusto("numero", p->numero)) + ")"});
            }
        }
        const DescripcionTabla &dd = tablas_consolidado::depositos();
        for (int i = 0; i < Depositos.size(); ++i)
            q.ExecSQL({"insert into TR600123 (codigo, orden, deposito) values (" + c + ", " + QString::number(i) +
                       ", " + q.StrQuoted(dd.ajusto("deposito", Depositos[i])) + ")"});
    });
}

void Consolidado_t::eliminar()
{
    if (Numerado) {
        Accion = "B";
        salvo();
        return;
    }
    if (codigo <= 0)
        return;
    const QString c = QString::number(codigo);
    DBConn::Transaction tx(*db_);
    for (const char *t : {"TR600121", "TR600122", "TR600124", "TR600123"})
        cons->ExecSQL({QString("delete from %1").arg(t), "where codigo=" + c});
    tx.commit();
}

int Consolidado_t::doy_id_por_nombre(const QString &nombre)
{
    cons->Open({"select codigo from TR600121 where nombre=" + cons->StrQuoted(nombre)});
    return cons->Eof() ? 0 : cons->FieldByName("codigo").AsInteger();
}

void Consolidado_t::cargo_combo(QComboBox *combo)
{
    cargo_combo_sql(combo, *cons, {"select codigo, nombre from TR600121", "order by codigo desc"}, "nombre",
                    {.campo_codigo = "codigo"});
}

void Consolidado_t::cargo_combo_envios(QComboBox *combo)
{
    cargo_combo_sql(combo, *cons,
                    {"select codigo, nombre from TR600121", "where accion<>" + cons->StrQuoted(QString()),
                     "and accion is not null", "order by codigo desc"},
                    "nombre", {.campo_codigo = "codigo"});
}

namespace {
QString escapo(const QString &s) { return s.toHtmlEscaped(); }
QString elemento(const QString &nombre, const QString &valor)
{
    return "<" + nombre + ">" + escapo(valor) + "</" + nombre + ">";
}
QString relleno_ceros(int valor, int ancho) { return QString::number(valor).rightJustified(ancho, ' ').replace(' ', '0'); }
}  // namespace

QString Consolidado_t::DAE(const QString &tipo_doc, const QString &Nro_doc) const
{
    const QString ns = ajustes::DAE_NAMESPACE.texto().trimmed();
    if (ns.isEmpty())
        throw AppError("No se puede armar el mensaje del consolidado: falta el espacio de nombres DAE de la aduana "
                       "(ajuste " + ajustes::DAE_NAMESPACE.clave() + " del equipo).");
    QStringList l;
    l << "<DAE xmlns=\"" + escapo(ns) + "\">";
    l << elemento("TipoDocumento", tipo_doc);
    l << elemento("IdDocumento", Nro_doc);
    l << elemento("FechaHoraDocumentoElectronico", reloj().toString("yyyy-MM-dd'T'hh:mm:ss"));
    l << elemento("CodigoIntercambio", "WS_CONSOLIDA_DUA");
    l << "<Objeto>";
    l << elemento("MatriculaTractora", MatriculaTractora);
    l << elemento("MatriculaRemolque", MatriculaRemolque);
    l << elemento("MatriculaSemiRemolque", MatriculaSemiRemolque);
    l << elemento("InicioViaje", InicioViaje.isValid() ? InicioViaje.date().toString("yyyy-MM-dd") : QString());
    l << elemento("Accion", Accion);
    l << elemento("Operacion", Operacion);
    l << elemento("NumeroViaje", NumeroViaje);
    l << "<DUAs>";
    int orden = 0;
    if (Accion != "B")
        for (int i = 0; i < Duas.Count(); ++i) {
            const TDuaConsolidado *d = Duas.Items(i);
            if (Accion == "Q" && d->operacion != "B")
                continue;
            if (Accion == "G" && d->operacion != "A")
                continue;
            l << "<DUA>";
            l << elemento("DUAOrden", d->dua < 700000 ? QString::number(++orden) : QString());
            l << elemento("DUAZezezi", relleno_ceros(d->zezezi, 3));
            l << elemento("DUAAno", QString::number(d->ano).rightJustified(4, ' '));
            l << elemento("DUANumero", relleno_ceros(d->dua, 6));
            l << "<Precintos>";
            for (int j = 0; j < d->Precintos.Count(); ++j) {
                l << "<Precinto>";
                l << elemento("PrecintoNumero", d->Precintos.Items(j)->numero);
                l << elemento("PrecintoTipo", d->Precintos.Items(j)->tipo);
                l << "</Precinto>";
            }
            l << "</Precintos>";
            l << "</DUA>";
        }
    l << "</DUAs>";
    l << "<Recorridos>";
    if (Accion != "B")
        for (int i = 0; i < Depositos.size(); ++i)
            l << "<Deposito NUM=\"" + QString::number(i + 1) + "\">" + escapo(Depositos[i]) + "</Deposito>";
    l << "</Recorridos>";
    l << "</Objeto>";
    l << "</DAE>";
    return l.join("\r\n");
}

void Consolidado_t::Numerar(bool numerado, const QString &nro_viaje)
{
    const DescripcionTabla &d = tablas_consolidado::cabezal();
    cons->ExecSQL({"update TR600121 set numeroviaje=" + cons->StrQuoted(d.ajusto("NumeroViaje", nro_viaje)) + ",",
                   numerado ? QString("numerado=1, accion=") + cons->StrQuoted(QString())
                            : QString("numerado=0, accion='A'"),
                   "where codigo=" + QString::number(codigo)});
}

void Consolidado_t::Eliminar_Duas_de_Baja()
{
    for (int i = Duas.Count() - 1; i >= 0; --i)
        if (Duas.Items(i)->operacion == "B")
            Duas.Delete(i);
}

void Consolidado_t::Numerar_Duas_de_Alta()
{
    for (int i = 0; i < Duas.Count(); ++i)
        if (Duas.Items(i)->operacion == "A")
            Duas.Items(i)->operacion.clear();
}
