#include "masterdata/numeraciones.h"

#include <QStringList>
#include <climits>

#include "core/campos.h"
#include "core/dberror.h"
#include "core/descripcion_tabla.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "core/textos.h"

namespace numeracion {

namespace {

// End of the token that starts at the "@" in position `arroba` (the next
// unquoted "@", a "|", or the end).
int fin_token(const QString &f, int arroba)
{
    bool comillas = false;
    int j = arroba + 1;
    for (; j < f.size(); ++j) {
        if (f[j] == '"')
            comillas = !comillas;
        else if ((f[j] == '@' && !comillas) || f[j] == '|')
            break;
    }
    return j;
}

}  // namespace

QString campo_formato(const QString &formato, int n)
{
    // A "|" separates fields as well as the "@".
    return doy_campo(QString(formato).replace('|', '@'), n, '@', true);
}

QString formateo_numero(int numero, const QString &formato, const QDate &hoy)
{
    QString f = formato.trimmed();
    QString anterior;
    while (f.contains('@')) {
        const QString t = campo_formato(f, 2);
        QString reemplazo;
        if (t.toUpper().contains('Y'))
            reemplazo = formato_fecha(hoy, QString(t).replace('Y', 'y'));
        else if (t.contains('#') || t.contains('0'))
            reemplazo = ::formateo_picture(t, numero);
        else
            reemplazo = anterior;  // a token without meaning repeats the previous one
        anterior = reemplazo;
        // A replacement never brings an "@" back, so every pass consumes one.
        reemplazo.remove('@');
        const QString buscado = "@" + t;
        if (f.contains(buscado)) {
            f.replace(buscado, reemplazo);
        } else {
            // The token as written differs from its trimmed, unquoted text
            // (a blank after "@", a quoted picture): replace it as written.
            const int i = f.indexOf('@');
            f.replace(i, fin_token(f, i) - i, reemplazo);
        }
    }
    return f;
}

int leo_entero(const QString &a)
{
    int i = 0;
    while (i < a.size() && (a[i] == ' ' || a[i] == '\t'))
        ++i;
    bool negativo = false;
    if (i < a.size() && (a[i] == '+' || a[i] == '-')) {
        negativo = a[i] == '-';
        ++i;
    }
    qint64 n = 0;
    for (; i < a.size() && a[i] >= '0' && a[i] <= '9'; ++i) {
        n = n * 10 + (a[i].unicode() - '0');
        if (n > INT_MAX)
            return 0;  // no document number is that large
    }
    return static_cast<int>(negativo ? -n : n);
}

int extraigo_numero(const QString &formato, const QString &armado, int minimo)
{
    QString a = armado;
    const QString p = campo_formato(formato, 1);
    if (a.left(p.size()) != p)
        return 0;
    a = a.mid(p.size());
    const QString t = campo_formato(formato, 2);
    if (t.startsWith('0') || t.startsWith('#')) {
        const QString s = campo_formato(formato, 3);
        if (!s.isEmpty())
            a.chop(s.size());
    } else {
        a = a.mid(t.size());
    }

    const int n = leo_entero(a);
    return n >= minimo ? n : 0;
}

bool formato_legible(const QString &formato, QString *motivo, const QDate &hoy)
{
    const QString f = formato.trimmed();
    if (f.isEmpty())
        return true;
    auto falla = [&](const QString &m) {
        if (motivo)
            *motivo = m;
        return false;
    };
    if (!f.contains('@'))
        return falla("El formato debe tener una @ antes de la posicion del numero (ejemplo: UY1006@00##@yy).");
    // A date pattern may write texts of other lengths on other days (a day
    // or a month without its leading zero, month names): today first, then
    // days that give the shortest and the longest texts.
    for (const QDate &dia : {hoy, QDate(hoy.year(), 1, 1), QDate(hoy.year(), 9, 30), QDate(hoy.year(), 12, 31)}) {
        for (const int n : {1, 12, 1234, 99999}) {
            const QString texto = formateo_numero(n, f, dia);
            if (extraigo_numero(f, texto, 0) != n)
                return falla("Con el formato \"" + f + "\" el numero " + QString::number(n) + " se escribe \"" + texto +
                             "\" y no se puede volver a leer de ese texto (ejemplo: UY1006@00##@yy).");
        }
    }
    return true;
}

}  // namespace numeracion

Numeraciones_t::Numeraciones_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db, true))
{
    registro_descripcion(tabla());
}

Numeracion_t *Numeraciones_t::add()
{
    items_.push_back(std::make_unique<Numeracion_t>());
    return items_.back().get();
}

Numeracion_t *Numeraciones_t::get_item(int index)
{
    return index >= 0 && index < count() ? items_[index].get() : nullptr;
}

void Numeraciones_t::remove(int index)
{
    if (index >= 0 && index < count())
        items_.erase(items_.begin() + index);
}

Numeracion_t *Numeraciones_t::doy_numeracion_para_pais(int pais)
{
    Numeracion_t *r = nullptr;
    for (auto &n : items_)
        if (n->pais == pais)
            r = n.get();
    return r;
}

// TR600018, created with the company's data table (empresa_t).
const DescripcionTabla &Numeraciones_t::tabla()
{
    using T = TipoColumna;
    static const DescripcionTabla d{"TR600018",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"pais", T::Entero},
                                     {"mic", T::Entero},
                                     {"crt", T::Entero},
                                     {"formato_mic", T::Texto, 50},
                                     {"formato_crt", T::Texto, 50}},
                                    {{"TR600018PX", "codigo,pais", true}},
                                    {columna_version(kPasoVersionCatalogos)}};
    return d;
}

// A numbering row's columns: the destination goes with the key in the row's
// INSERT, the rest in its UPDATE, in this order.
static const Campos<Numeracion_t> &campos_numeracion()
{
    using N = Numeracion_t;
    static const Campos<N> c{Numeraciones_t::tabla(),
                             {{"pais", &N::pais, Campo_SinEscribir},
                              {"mic", &N::mic},
                              {"crt", &N::crt},
                              {"formato_mic", &N::formato_mic},
                              {"formato_crt", &N::formato_crt}}};
    return c;
}

void Numeraciones_t::cargo(int codigo)
{
    clear();
    cons->Open({"select * from TR600018", "where codigo=" + QString::number(codigo)});
    const bool con_version = cons->HasField("version");
    while (!cons->Eof()) {
        Numeracion_t *n = add();
        campos_numeracion().cargo(*n, *cons);
        if (con_version)
            cargadas_.push_back({n->pais, cons->FieldByName("version").AsInteger(), n->mic, n->crt});
        cons->Next();
    }
    cons->Close();
}

// The rows of TR600018 keep no order column; each is inserted with its key
// and destination, then the rest is written with an UPDATE.
static void inserto(TVlxQuery &q, const QString &cod, const Numeracion_t &n)
{
    const QString pais = QString::number(n.pais);
    q.ExecSQL({"insert into TR600018 (codigo,pais) values (" + cod + "," + pais + ")"});
    q.ExecSQL(QStringList{"update TR600018 set"}
              << lineas_asignacion(campos_numeracion().valores(n), q, nullptr, "=", false)
              << "where codigo=" + cod + " and"
              << "pais=" + pais);
}

void Numeraciones_t::salvo(int codigo)
{
    if (!cargadas_.empty()) {
        salvo_versionadas(codigo);
        return;
    }
    static const DescripcionHijos hijos{&tabla(), {"codigo"}};
    const QString cod = QString::number(codigo);
    reemplazo_hijos(*cons, hijos, RegistroMaestro().entero("codigo", codigo), count(),
                    [&](TVlxQuery &q, int i, int) { inserto(q, cod, *items_[i]); });
}

void Numeraciones_t::salvo_versionadas(int codigo)
{
    const QString cod = QString::number(codigo);
    Unidad u(*cons->Database());
    TVlxQuery &q = *cons;
    // Each loaded row goes with the first entry of its country; an entry
    // without one is new.
    std::vector<int> entrada_de(cargadas_.size(), -1);
    std::vector<bool> tomada(items_.size(), false);
    for (size_t c = 0; c < cargadas_.size(); ++c)
        for (size_t i = 0; i < items_.size(); ++i)
            if (!tomada[i] && items_[i]->pais == cargadas_[c].pais) {
                entrada_de[c] = int(i);
                tomada[i] = true;
                break;
            }
    std::vector<Cargada> escritas;
    int quedan = 0;
    for (size_t c = 0; c < cargadas_.size(); ++c) {
        const Cargada &k = cargadas_[c];
        const QString donde = "where codigo=" + cod + " and";
        const QString fila = "pais=" + QString::number(k.pais) + " and version=" + QString::number(k.version);
        if (entrada_de[c] < 0) {
            if (ejecuto_contando(q, {"delete from TR600018", donde + " " + fila}) == 0)
                throw AppError(
                    motivo_sin_fila(q, {"select pais from TR600018", donde + " pais=" + QString::number(k.pais)}));
            continue;
        }
        const Numeracion_t &n = *items_[entrada_de[c]];
        // The last numbers the user left as loaded are not written: a
        // document may have moved them since.
        QStringList columnas{"formato_mic", "formato_crt"};
        QString condicion = fila;
        if (n.crt != k.crt) {
            columnas.prepend("crt");
            condicion += " and crt=" + QString::number(k.crt);
        }
        if (n.mic != k.mic) {
            columnas.prepend("mic");
            condicion += " and mic=" + QString::number(k.mic);
        }
        QStringList l = QStringList{"update TR600018 set"}
                        << lineas_asignacion(campos_numeracion().valores(n).solo(columnas), q, nullptr, "=", false);
        l.last() += ",";
        l << "version=" + QString::number(k.version + 1) << donde << condicion;
        if (ejecuto_contando(q, l) == 0)
            rechazo(cod, k, n);
        escritas.push_back({k.pais, k.version + 1, n.mic, n.crt});
        ++quedan;
    }
    // An entry another workstation added meanwhile stays, and so does its number.
    if (primer_valor(q, {"select count(*) from TR600018", "where codigo=" + cod}).AsInteger() != quedan)
        throw AppError(QStringLiteral("El registro fue modificado en otro puesto."));
    for (size_t i = 0; i < items_.size(); ++i) {
        if (tomada[i])
            continue;
        const Numeracion_t &n = *items_[i];
        inserto(q, cod, n);
        escritas.push_back({n.pais, 0, n.mic, n.crt});
    }
    u.commit();
    cargadas_ = std::move(escritas);
}

void Numeraciones_t::rechazo(const QString &cod, const Cargada &c, const Numeracion_t &n)
{
    TVlxQuery &q = *cons;
    q.Open({"select mic, crt, version from TR600018", "where codigo=" + cod + " and pais=" + QString::number(c.pais)});
    if (q.Eof()) {
        q.Close();
        throw AppError(QStringLiteral("El registro fue eliminado en otro puesto."));
    }
    const int mic = q.FieldByName("mic").AsInteger(), crt = q.FieldByName("crt").AsInteger();
    const int version = q.FieldByName("version").AsInteger();
    q.Close();
    if (version != c.version)
        throw AppError(QStringLiteral("El registro fue modificado en otro puesto."));
    const bool es_mic = n.mic != c.mic && mic != c.mic;
    const QString tipo = es_mic ? "MIC" : "CRT";
    const QString destino = c.pais == 0 ? QString() : " (país de destino " + QString::number(c.pais) + ")";
    throw AppError("El último número de " + tipo + destino + " fue cambiado en otro puesto mientras lo editaba: " +
                   "un documento tomó el número " + QString::number(es_mic ? mic : crt) + " (al abrir la empresa era " +
                   QString::number(es_mic ? c.mic : c.crt) + "). No se guardó nada; vuelva a abrir la empresa y " +
                   "revise el último número de " + tipo + ".");
}

Numeraciones_t::Avance Numeraciones_t::avanzo(const QString &tipo, const QString &armado, int minimo, int pais,
                                              const QDate &hoy)
{
    Numeracion_t *n = doy_numeracion_para_pais(pais);
    if (!n)
        n = doy_numeracion_para_pais(0);
    if (!n)
        return Avance::SinCambio;
    QString formato;
    int resultado = 0;
    if (tipo == "CRT") {
        formato = n->formato_crt;
        resultado = numeracion::extraigo_numero(formato, armado, minimo);
        n->crt = resultado;
    } else if (tipo == "MIC") {
        formato = n->formato_mic;
        resultado = numeracion::extraigo_numero(formato, armado, minimo);
        n->mic = resultado;
    }
    if (resultado <= 0)
        return Avance::SinCambio;
    return numeracion::formateo_numero(resultado, formato, hoy) == armado ? Avance::Guardar : Avance::NoCumple;
}

namespace {
// How many numbers already carried by documents the counter passes over
// before it gives up (a counter far behind the stored numbers).
constexpr int kMaxOcupados = 1000;
}  // namespace

QString Numeraciones_t::numero_en_la_transaccion(int codigo, const QString &tipo, int pais, const QString &texto,
                                                 int propuesto, const std::function<bool(const QString &)> &ocupado,
                                                 const QDate &hoy)
{
    const bool es_crt = tipo == "CRT";
    if (!es_crt && tipo != "MIC")
        return texto;
    const QString columna = es_crt ? "crt" : "mic";
    const QString cod = QString::number(codigo);
    // The entry of the destination country, else the one for any country.
    int entrada = -1;
    QString formato;
    cons->Open({"select pais, " + QString(es_crt ? "formato_crt" : "formato_mic") + " as formato from TR600018",
                "where codigo=" + cod + " and pais in (" + QString::number(pais) + ",0)", "order by pais desc"});
    if (!cons->Eof()) {
        entrada = cons->FieldByName("pais").AsInteger();
        formato = cons->FieldByName("formato").AsString();
    }
    cons->Close();
    if (entrada < 0)
        return texto;
    const QString donde = "where codigo=" + cod + " and pais=" + QString::number(entrada);
    // A number taken moves the counter and leaves the row's version: a
    // company window loaded before still saves the rest of the entry, and
    // writes the counter only where it still holds what the window loaded.

    const int n = numeracion::extraigo_numero(formato, texto, 0);
    if (propuesto > 0 && n == propuesto && numeracion::formateo_numero(propuesto, formato, hoy) == texto) {
        // The proposal: the counter's next number, whatever others took
        // since; the counter's row stays locked until the unit ends, so the
        // numbers passed over are looked at by one workstation at a time.
        for (int intento = 0;; ++intento) {
            cons->ExecSQL({"update TR600018 set " + columna + "=coalesce(" + columna + ",0)+1", donde,
                           "and coalesce(" + columna + ",0) < " + QString::number(INT_MAX)});
            cons->Open({"select " + columna + " as n from TR600018", donde});
            const qint64 tomado = cons->Eof() ? 0 : cons->FieldByName("n").AsLargeInt();
            cons->Close();
            // The UPDATE found no row below the maximum: the counter is full.
            if (tomado <= 0 || tomado >= INT_MAX)
                throw AppError("La numeración de " + tipo + " de la empresa llegó a su número máximo (" +
                               QString::number(INT_MAX) + "); corrija el último número en los datos de la empresa.");
            const QString numero = numeracion::formateo_numero(int(tomado), formato, hoy);
            if (!ocupado || !ocupado(numero))
                return numero;
            if (intento >= kMaxOcupados)
                throw AppError("Los números de " + tipo + " de la empresa que siguen a " + numero +
                               " ya están usados; corrija el último número en los datos de la empresa.");
        }
    }
    if (n > 0 && n >= propuesto && numeracion::formateo_numero(n, formato, hoy) == texto)
        cons->ExecSQL({"update TR600018 set " + columna + "=" + QString::number(n), donde,
                       "and coalesce(" + columna + ",0) < " + QString::number(n)});
    return texto;
}

void Numeraciones_t::preparo_indice()
{
    DBConn *db = cons->Database();
    if (tabla_al_dia(db, "TR600018") || db->indice_conocido("TR600018PX", true))
        return;
    if (tiene_indice(indices_de(db, "TR600018"), "TR600018PX", true)) {
        db->anoto_indice("TR600018PX", true);
        return;
    }
    DBConn::Transaction tx(*db);
    struct Repetida {
        int codigo, pais;
    };
    QList<Repetida> repetidas;
    cons->Open({"select codigo, pais from TR600018", "group by codigo, pais", "having count(*) > 1"});
    while (!cons->Eof()) {
        repetidas << Repetida{cons->Field(0).AsInteger(), cons->Field(1).AsInteger()};
        cons->Next();
    }
    cons->Close();
    for (const Repetida &r : repetidas) {
        const QString donde = "where codigo=" + QString::number(r.codigo) + " and pais=" + QString::number(r.pais);
        cons->Open({"select max(mic) as mic, max(crt) as crt from TR600018", donde});
        Numeracion_t u;
        u.pais = r.pais;
        u.mic = cons->FieldByName("mic").AsInteger();
        u.crt = cons->FieldByName("crt").AsInteger();
        cons->Close();
        cons->Open({"select formato_mic, formato_crt from TR600018", donde, "order by crt desc, mic desc"});
        u.formato_mic = cons->FieldByName("formato_mic").AsString();
        u.formato_crt = cons->FieldByName("formato_crt").AsString();
        cons->Close();
        cons->ExecSQL({"delete from TR600018", donde});
        cons->ExecSQL({"insert into TR600018 (codigo,pais) values (" + QString::number(r.codigo) + "," +
                       QString::number(r.pais) + ")"});
        cons->ExecSQL(QStringList{"update TR600018 set"}
                      << lineas_asignacion(campos_numeracion().valores(u), *cons, nullptr, "=", false) << donde);
    }
    if (tiene_indice(indices_de(db, "TR600018"), "TR600018PX"))
        db->exec("drop index TR600018PX");
    db->exec("create unique index TR600018PX on TR600018 (codigo,pais)");
    tx.commit();
    db->anoto_indice("TR600018PX", true);
}
