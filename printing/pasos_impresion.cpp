// Steps of the print-box composition. Unless a statement goes through
// `intento` (guarded: its error is swallowed), its error ends the step, which
// then leaves nothing of itself and runs again at the next start.
#include "printing/pasos_impresion.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include "core/actualizaciones.h"
#include "core/consultas_sql.h"
#include "core/dberror.h"

#include <functional>

namespace {

using A = Actualizador;
QString num(int n) { return QString::number(n); }

using Filas = QList<QVariantList>;

// Every row of a statement, read before anything is written.
Filas leo(TVlxQuery &q, const QStringList &sql)
{
    Filas r;
    q.Open(sql);
    for (; !q.Eof(); q.Next()) {
        QVariantList f;
        for (int i = 0; i < q.FieldCount(); ++i)
            f << q.Field(i).Value();
        r << f;
    }
    q.Close();
    return r;
}

// The same, guarded: false (and no rows) when the statement fails.
bool leo_guardado(TVlxQuery &q, const QStringList &sql, Filas &r)
{
    DBConn &db = *q.Database();
    const QString sp = db.inTransaction() ? db.savepoint() : QString();
    try {
        r = leo(q, sql);
    } catch (const DbError &) {
        q.Close();
        if (!sp.isEmpty())
            db.rollbackToSavepoint(sp);
        r.clear();
        return false;
    }
    if (!sp.isEmpty())
        db.releaseSavepoint(sp);
    return true;
}

int entero(const QVariant &v) { return v.isNull() ? 0 : v.toInt(); }
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The type number of an older composition's type text; 0 for none of the five.
int tipo_viejo(const QString &t)
{
    const QString u = t.trimmed().toUpper();
    if (u == "MIC" || u == "LASTRE")
        return 1;
    if (u == "CRT" || u == "LINCRT")
        return 2;
    if (u == "MICCRT")
        return 3;
    return 0;
}

const QStringList kCreoTR600017 = {
    "create table TR600017 (empresa integer, pais integer, tipo integer, NRO_CAMPO varchar(30), orden integer, "
    "campo varchar(50),baja_linea integer, valor varchar(200),",
    "def varchar(1), tabla_referencia varchar(50), campo_referencia varchar(50), base_referencia varchar(50), "
    "Tipo_formato varchar(250),formato varchar(250))"};

QString s(TVlxQuery &q, const QString &t) { return q.StrQuoted(t); }

// One statement that writes composition rows (unguarded).
void escribo(A &a, const QStringList &sql)
{
    A::ejecuto(a.act1(), sql);
    a.anoto_cambio();
}

// The condition selecting one box: a company, a country, a type and a box number.
QString en_caja(TVlxQuery &q, const QVariant &empresa, const QVariant &pais, int tipo, const QString &caja)
{
    return "empresa = " + num(entero(empresa)) + " and pais = " + num(entero(pais)) + " and tipo = " + num(tipo) +
           " and nro_campo = " + s(q, caja);
}

// Whether the box holds a row (that meets `condicion`, when given).
bool caja_con(A &a, const QVariant &empresa, const QVariant &pais, int tipo, const QString &caja,
              const QString &condicion = {})
{
    TVlxQuery &q = a.act();
    return existe_fila(q, {"select * from TR600017", "where " + en_caja(q, empresa, pais, tipo, caja),
                           condicion.isEmpty() ? QString() : "and (" + condicion + ")"});
}

// The next free position after the box's rows.
int despues_de(A &a, const QVariant &empresa, const QVariant &pais, int tipo, const QString &caja)
{
    TVlxQuery &q = a.act();
    const TVlxField f =
        primer_valor(q, {"select max(orden) from TR600017", "where " + en_caja(q, empresa, pais, tipo, caja)});
    return f.IsNull() ? 0 : f.AsInteger() + 1;
}

// The older composition rows of `donde` copied, the company taken from
// `empresa_de` (rows without one, and rows of an unknown type, are skipped).
void copio_viejas(A &a, const Filas &filas, const std::function<int(const QString &)> &empresa_de)
{
    TVlxQuery &q = a.act1();
    for (const QVariantList &f : filas) {
        // empresa, pais, tipo, nro_campo, orden, campo, baja_linea, valor, def
        const int emp = empresa_de(texto(f[0]));
        const int tipo = tipo_viejo(texto(f[2]));
        if (emp == 0 || tipo == 0)
            continue;
        escribo(a, {"insert into TR600017 (empresa,pais,tipo,nro_campo,orden,campo,baja_linea,valor,def) values (" +
                    num(emp) + "," + num(entero(f[1])) + "," + num(tipo) + "," + q.StrQuoted(texto(f[3])) + "," +
                    num(entero(f[4])) + "," + q.StrQuoted(texto(f[5])) + "," + num(entero(f[6])) + "," +
                    q.StrQuoted(texto(f[7])) + "," + q.StrQuoted(texto(f[8])) + ")"});
    }
}

const QStringList kViejas = {"select empresa, pais, tipo, nro_campo, orden, campo, baja_linea, valor, def",
                             "from tr000017"};

void cuerpo17(A &a)
{
    TVlxQuery &q = a.act();
    A::intento(q, kCreoTR600017);
    // The older composition fills only an empty table: rows already there
    // were copied before or composed since, and every one of them stays.
    Filas viejas;
    if (!existe_fila(q, {"select * from TR600017"}) &&
        leo_guardado(q, kViejas + QStringList{"order by empresa,pais,tipo,nro_campo,orden"}, viejas)) {
        QHash<QString, int> codigos;
        copio_viejas(a, viejas, [&](const QString &nombre) {
            const auto c = codigos.constFind(nombre);
            if (c != codigos.constEnd())
                return *c;
            const int r =
                primer_valor(a.act(), {"select codigo from TR600110 where nombre=" + a.act().StrQuoted(nombre)})
                    .AsInteger();
            codigos.insert(nombre, r);
            return r;
        });
    }
    A::intento(q, {"alter table TR600110 add ciudad varchar(200)"});
}

bool hay_composicion(A &a)
{
    Filas f;
    return leo_guardado(a.act(), {"select * from TR600017 where 1=0"}, f);
}

// ---- The box changes; `f` limits them to the default layout (" and empresa = -1") ----
//
// Each change writes a box only where its own rows are absent, so a second
// run (the rerun action, or a late body on a database upgraded before) adds
// nothing and leaves alone the rows a user edited since.

// Box 3B of the MIC: box 3's text, printed for a manifest not in transit.
void cambio25(A &a, const QString &f)
{
    TVlxQuery &q = a.act();
    Filas cajas;
    if (!leo_guardado(q,
                      {"select distinct empresa, pais", "from TR600017",
                       "where nro_campo = " + s(q, "3") + " and tipo = 1" + f},
                      cajas)) {
        cuerpo17(a);
        return;
    }
    TVlxQuery &x = a.act1();
    for (const QVariantList &c : cajas) {
        if (caja_con(a, c[0], c[1], 1, "3B"))
            continue;
        const Filas filas =
            leo(q, {"select valor, def from TR600017", "where " + en_caja(q, c[0], c[1], 1, "3"), "order by orden"});
        int orden = 1;
        for (const QVariantList &r : filas)
            escribo(a, {"insert into TR600017(empresa,pais, tipo, nro_campo, orden, campo, valor, def, tipo_formato, "
                        "formato)",
                        "values(" + num(entero(c[0])) + "," + num(entero(c[1])) + ",1," + s(x, "3B") + "," +
                            num(orden++) + "," + s(x, "VALOR FIJO") + "," + s(x, texto(r[0])) + "," +
                            s(x, texto(r[1])) + "," + s(x, "FALSE") + "," + s(x, "transito") + ")"});
    }
}

// The fourteen columns of a row, the texts after baja_linea given in order.
QString fila14(TVlxQuery &q, const QVariantList &clave, int orden, const QString &campo, int baja,
               const QStringList &textos)
{
    QStringList t = textos;
    while (t.size() < 7)
        t << QString();
    QString r = "insert into TR600017 values(" + num(entero(clave[0])) + "," + num(entero(clave[1])) + "," +
                num(entero(clave[2])) + "," + s(q, texto(clave[3])) + "," + num(orden) + "," + s(q, campo) + "," +
                num(baja);
    for (const QString &x : t)
        r += "," + s(q, x);
    return r + ")";
}

const QString kHayRuta = "upper(campo) like 'RUTA%'";

void cambio26(A &a, const QString &f, bool plantilla)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas rutas = leo(q, {"select distinct empresa, pais, tipo, nro_campo from TR600017",
                                "where campo = " + s(q, "CRT_18") + f, "order by empresa, pais, tipo"});
    for (const QVariantList &r : rutas)
        if (!caja_con(a, r[0], r[1], entero(r[2]), texto(r[3]), kHayRuta))
            for (int i = 1; i <= 3; ++i)
                escribo(a, {fila14(x, r, i, "ruta" + num(i), 1, {})});
    // One invoice number per box.
    const Filas facturas = leo(q, {"select distinct empresa, pais, tipo, nro_campo from TR600017",
                                   "where campo = " + s(q, "CRT_17") + f, "order by empresa, pais, tipo"});
    for (const QVariantList &r : facturas) {
        if (caja_con(a, r[0], r[1], entero(r[2]), texto(r[3]), "campo = " + s(q, "FACT_COM")))
            continue;
        escribo(a, {fila14(x, r, 99, "FACT_COM", 0, {})});
        escribo(a, {fila14(x, r, 98, "VALOR FIJO", 0, {"Factura Comercial: "})});
    }
    if (plantilla)
        A::ejecuto(x, {"update IMPTE002", "set datafield=" + s(x, "CAMPO15-2"),
                       "where nombre=" + s(x, "Memo15B") + " and datafield=" + s(x, "CAMPO15-0") +
                           " and datasetname=" + s(x, "XMLCabezalMIC")});
}

void cambio27(A &a, const QString &f)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas filas = leo(q, {"select distinct empresa, pais, tipo from TR600017",
                                "where nro_campo = " + s(q, "15") + " and tipo = 1" + f});
    for (const QVariantList &r : filas) {
        for (const auto &[caja, tipo_formato] : {std::pair{"15A", "FALSE"}, std::pair{"15B", "TRUE"}}) {
            if (caja_con(a, r[0], r[1], entero(r[2]), caja))
                continue;
            QVariantList clave{r[0], r[1], r[2], caja};
            escribo(a, {fila14(x, clave, 1, "VALOR FIJO", 0, {"X", "", "", "", "", tipo_formato, "TIPO_SEMI"})});
        }
    }
}

// Box 3 prints in transit only; a box that carries a condition already
// (this one, or one a user chose) keeps it.
void cambio28(A &a, const QString &f)
{
    // Late, only on a composition this start wrote: a box without condition
    // may be one its user chose.
    if (a.tardio() && !a.hubo_cambio())
        return;
    TVlxQuery &q = a.act();
    const Filas cajas =
        leo(q, {"select distinct empresa, pais from TR600017", "where tipo=1 and nro_campo=" + s(q, "3") + f});
    for (const QVariantList &c : cajas) {
        if (caja_con(a, c[0], c[1], 1, "3", "tipo_formato is not null and trim(tipo_formato) <> ''"))
            continue;
        escribo(a, {"update TR600017 set", "tipo_formato=" + s(q, "TRUE"), ", formato=" + s(q, "transito"),
                    "where " + en_caja(q, c[0], c[1], 1, "3")});
    }
}

// Boxes 8 of the MIC (29) and of the CRT (33): " - " and the destination
// country, once per box. The boxes written, as (empresa, pais).
Filas cambio8(A &a, int tipo, const QString &f)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas cajas = leo(q, {"select distinct empresa, pais from TR600017",
                                "where nro_campo = " + s(q, "8") + " and tipo = " + num(tipo) + f});
    Filas escritas;
    for (const QVariantList &r : cajas) {
        if (caja_con(a, r[0], r[1], tipo, "8", "campo = " + s(q, "PAIS_DESTINO")))
            continue;
        const QString ep = num(entero(r[0])) + "," + num(entero(r[1])) + "," + num(tipo) + "," + s(x, "8");
        escribo(a, {"insert into TR600017(empresa,pais, tipo, nro_campo, orden, campo, valor)",
                    "values(" + ep + ",2," + s(x, "VALOR FIJO") + "," + s(x, " - ") + ")"});
        escribo(a, {"insert into TR600017(empresa,pais, tipo, nro_campo, orden, campo)",
                    "values(" + ep + ",3," + s(x, "PAIS_DESTINO") + ")"});
        escritas << r;
    }
    return escritas;
}

// The invoice number after box 17's rows, once per box.
void cambio31(A &a, const QString &f)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas cajas = leo(q, {"select distinct empresa, pais from TR600017",
                                "where nro_campo = " + s(q, "17") + " and tipo = 2" + f});
    for (const QVariantList &r : cajas) {
        if (caja_con(a, r[0], r[1], 2, "17", "campo = " + s(q, "FACT_COM")))
            continue;
        escribo(a, {"insert into TR600017(empresa,pais, tipo, nro_campo, orden, campo)",
                    "values(" + num(entero(r[0])) + "," + num(entero(r[1])) + ",2," + s(x, "17") + "," +
                        num(despues_de(a, r[0], r[1], 2, "17")) + "," + s(x, "FACT_COM") + ")"});
    }
}

void cambio33(A &a, const QString &f)
{
    TVlxQuery &q = a.act();
    for (const QVariantList &c : cambio8(a, 2, f))
        escribo(a, {"update TR600017", "set BAJA_LINEA=0", "where " + en_caja(q, c[0], c[1], 2, "8")});
}

struct FilaNueva {
    int orden;
    const char *campo;
    int baja;  // -1: none (null)
    const char *valor;
    const char *tabla, *columna, *base, *tipo_formato, *formato;
};

// A CRT box rebuilt: for each company and country whose box does not show
// `hecha` (the rebuilt shape) yet, its rows replaced.
void reconstruyo(A &a, const QString &caja, const QList<FilaNueva> &nuevas, const QString &hecha, const QString &f)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas pares =
        leo(q, {"select distinct empresa, pais from TR600017", "where tipo = 2 and nro_campo = " + s(q, caja) + f});
    for (const QVariantList &r : pares) {
        if (caja_con(a, r[0], r[1], 2, caja, hecha))
            continue;
        const QString e = num(entero(r[0])), p = num(entero(r[1]));
        escribo(a, {"delete from TR600017", "where tipo = 2 and nro_campo = " + s(x, caja),
                    "and empresa = " + e + " and pais = " + p});
        for (const FilaNueva &n : nuevas)
            escribo(a, {"insert into TR600017(empresa,pais,tipo,nro_campo,orden,campo,baja_linea,valor,"
                        "tabla_referencia,campo_referencia,base_referencia,tipo_formato,formato)",
                        "values(" + e + "," + p + ",2," + s(x, caja) + "," + num(n.orden) + "," + s(x, n.campo) + "," +
                            (n.baja < 0 ? QString("null") : num(n.baja)) + "," + s(x, n.valor) + "," + s(x, n.tabla) +
                            "," + s(x, n.columna) + "," + s(x, n.base) + "," + s(x, n.tipo_formato) + "," +
                            s(x, n.formato) + ")"});
    }
}

void cambio34(A &a, const QString &f)
{
    // Rebuilt: one of its fixed texts, or the border of destination step 39 adds.
    const QString hecha =
        "(campo = 'VALOR FIJO' and upper(trim(valor)) in ('DESDE', 'HASTA', "
        "'CRUCE INTERNACIONAL')) or campo = 'FRONTERA_DESTINO'";
    reconstruyo(a, "18",
                {{1, "VALOR FIJO", 0, "DESDE", "", "", "", "", ""},
                 {2, "LUG_CARGA", 0, "", "TR600098", "NOMBRE", "MIC", "", ""},
                 {4, "VALOR FIJO", 0, "HASTA", "", "", "", "", ""},
                 {5, "LUG_DESTINO", 0, "", "TR600098", "NOMBRE", "MIC", "", ""},
                 {6, "PAIS_DESTINO", 0, "", "DUA00007", "NOMBRE", "DNA", "", ""},
                 {7, "VALOR FIJO", 0, "CRUCE INTERNACIONAL", "", "", "", "", ""},
                 {8, "FRONTERA", 0, "", "", "", "", "", ""}},
                hecha, f);
}

void cambio35(A &a, const QString &f)
{
    const QString hecha =
        "campo in ('ORIGEN', 'DESTINO') or (campo = 'VALOR FIJO' and upper(valor) like "
        "'FLETE PAGADERO%')";
    reconstruyo(a, "22",
                {{1, "VALOR FIJO", 0, "FLETE PAGADERO EN ", "", "", "", "", ""},
                 {2, "ORIGEN", 0, "ORIGEN", "", "", "", "TRUE", "PAGORIGENLIM"},
                 {3, "DESTINO", 0, "DESTINO", "", "", "", "TRUE", "PAGDESTINOLIM"},
                 {4, "LUG_PAGAR_FLETE", -1, "", "", "", "", "", ""}},
                hecha, f);
}

// The border of destination after the border, once per box.
void cambio39(A &a, const QString &f)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas filas = leo(q, {"select empresa, pais, max(orden) from TR600017",
                                "where nro_campo = " + s(q, "18") + " and tipo = 2 and campo = " + s(q, "FRONTERA") + f,
                                "group by empresa, pais"});
    for (const QVariantList &r : filas) {
        if (caja_con(a, r[0], r[1], 2, "18", "campo = " + s(q, "FRONTERA_DESTINO")))
            continue;
        const QString ep = num(entero(r[0])) + "," + num(entero(r[1])) + ",2," + s(x, "18") + ",";
        escribo(a, {"insert into TR600017(empresa,pais,tipo,nro_campo,orden,campo,baja_linea,valor)",
                    "values(" + ep + num(entero(r[2]) + 1) + "," + s(x, "VALOR FIJO") + ",0," + s(x, " / ") + ")"});
        escribo(a, {"insert into TR600017(empresa,pais,tipo,nro_campo,orden,campo,baja_linea)",
                    "values(" + ep + num(entero(r[2]) + 2) + "," + s(x, "FRONTERA_DESTINO") + ",0)"});
    }
}

// ---- The steps ----

void paso17(A &a) { cuerpo17(a); }

void paso24(A &a)
{
    if (!hay_composicion(a))
        cuerpo17(a);
    copio_referencias_campos(a);
}

void paso25(A &a)
{
    convierto_formatos_viejos(a);
    cambio25(a, {});
}

void paso26(A &a) { cambio26(a, {}, true); }
void paso27(A &a) { cambio27(a, {}); }
void paso28(A &a) { cambio28(a, {}); }

void paso29(A &a)
{
    cambio8(a, 1, {});
    copio_referencias_campos(a);
}

void paso31(A &a)
{
    cambio31(a, {});
    copio_referencias_campos(a);
}

void paso33(A &a)
{
    cambio33(a, {});
    copio_referencias_campos(a);
}

void paso34(A &a) { cambio34(a, {}); }
void paso35(A &a) { cambio35(a, {}); }
void paso39(A &a) { cambio39(a, {}); }
void paso40(A &a) { copio_referencias_campos(a); }

void paso42(A &a)
{
    Filas viejas;
    TVlxQuery &q = a.act();
    // The older default composition only where there is no default one yet.
    if (!existe_fila(q, {"select * from TR600017 where empresa = -1"}) &&
        leo_guardado(q,
                     kViejas + QStringList{"where empresa = " + s(q, "Predeterminado"),
                                           "order by empresa,pais,tipo,nro_campo,orden"},
                     viejas))
        copio_viejas(a, viejas, [](const QString &) { return -1; });
    const QString f = " and empresa = -1";
    cambio25(a, f);
    cambio26(a, f, false);
    cambio27(a, f);
    cambio28(a, f);
    cambio8(a, 1, f);
    cambio31(a, f);
    cambio33(a, f);
    cambio34(a, f);
    cambio35(a, f);
    cambio39(a, f);
    copio_referencias_campos(a);
}

void paso43(A &a)
{
    TVlxQuery &q = a.act();
    // The customs office of destination in box 24, where the box has none
    // yet; late, only on a composition this start wrote (a place of
    // destination there may be its user's choice).
    Filas cajas;
    if (!a.tardio() || a.hubo_cambio())
        leo_guardado(q,
                     {"select distinct empresa, pais, tipo from TR600017",
                      "where campo = " + s(q, "LUG_DESTINO") + " and nro_campo = " + s(q, "24")},
                     cajas);
    // clang-format off
    for (const QVariantList &c : cajas)
        if (!caja_con(a, c[0], c[1], entero(c[2]), "24", "campo = " + s(q, "ADU_DESTINO")) &&
            A::intento(q, {"update TR600017", "set campo = " + s(q, "ADU_DESTINO"),
                           "where campo = " + s(q, "LUG_DESTINO"), "and " + en_caja(q, c[0], c[1], entero(c[2]), "24")}))
            a.anoto_cambio();
    // clang-format on
    // The owner's tax number joins box 10 of the default layout; where there
    // is no default layout, a lone box 10 would hide the factory composition.
    if (existe_fila(q, {"select * from TR600017", "where empresa = -1", "and nro_campo = " + s(q, "10")}) ||
        !existe_fila(q, {"select * from TR600017", "where empresa = -1", "and tipo = 1"}))
        return;
    if (A::intento(q, {"insert into TR600017(empresa, pais, tipo, nro_campo, orden, campo, baja_linea)",
                       " values(-1,0,1," + s(q, "10") + ",1," + s(q, "PROP_ROL") + ",1)"}))
        a.anoto_cambio();
}

void paso44(A &a)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas pares =
        leo(q, {"select distinct empresa, pais from TR600017", "where nro_campo = " + s(q, "40") + " and tipo = 1"});
    for (const QVariantList &r : pares) {
        // Rebuilt already: the routes, and no more the CRT's route it replaced.
        if (caja_con(a, r[0], r[1], 1, "40", kHayRuta) &&
            !caja_con(a, r[0], r[1], 1, "40", "campo = " + s(q, "CRT_18")))
            continue;
        const QString e = num(entero(r[0])), p = num(entero(r[1]));
        // Only the MIC's box 40: the other types' rows of that company stay.
        if (!A::intento(x, {"delete from TR600017", "where empresa = " + e, "and pais = " + p,
                            "and nro_campo = " + s(x, "40") + " and tipo = 1"}))
            continue;
        a.anoto_cambio();
        for (int i = 1; i <= 3; ++i)
            A::intento(x, {"insert into TR600017(empresa,pais,tipo,nro_campo,orden,campo,baja_linea)",
                           "values(" + e + "," + p + ",1," + s(x, "40") + "," + num(i) + "," + s(x, "ruta" + num(i)) +
                               ",1)"});
    }
    copio_referencias_campos(a);
}

// The template objects' visibility and word wrap (IMPTE002, on both
// databases). Guarded: a table that has them already is left as it is.
void paso80(A &a)
{
    for (TVlxQuery *q : {&a.act(), a.dna()})
        if (q)
            for (const char *c : {"Oculto", "SinAjuste"})
                A::agrego_columna(*q, "IMPTE002", c, "integer");
}

void paso46(A &a)
{
    struct Fila {
        const char *caja;
        int orden;
        const char *campo;
        int baja;
        const char *valor;
    };
    static const Fila filas[] = {
        {"15A", 0, "LUG_CARGA", 0, ""},          {"15A", 1, "VALOR FIJO", 0, "-"},
        {"15A", 2, "FRONTERA", 1, ""},           {"15B", 0, "VAL_NAC_OR", 1, ""},
        {"15P", 0, "FLETE_MONEDA_SIGNO", 1, ""}, {"15Q", 0, "VAL_TOT_DEST", 1, ""},
        {"15R", 0, "FLETE_MONEDA_SIGNO", 1, ""}, {"15C", 0, "FLETE_MONEDA_SIGNO", 1, ""},
        {"15D", 0, "VAL_NAC_DEST", 1, ""},       {"15E", 0, "FLETE_MONEDA_SIGNO", 1, ""},
        {"15F", 0, "VAL_CRU_OR", 1, ""},         {"15G", 0, "FLETE_MONEDA_SIGNO", 1, ""},
        {"15H", 0, "VAL_CRU_DEST", 1, ""},       {"15I", 0, "FLETE_MONEDA_SIGNO", 1, ""},
        {"15J", 0, "FRONTERA", 0, ""},           {"15J", 1, "VALOR FIJO", 0, "-"},
        {"15J", 2, "LUG_DESTINO", 1, ""},        {"15K", 0, "VAL_INT_OR", 1, ""},
        {"15L", 0, "FLETE_MONEDA_SIGNO", 1, ""}, {"15M", 0, "VAL_INT_DEST", 1, ""},
        {"15N", 0, "FLETE_MONEDA_SIGNO", 1, ""}, {"15O", 0, "VAL_TOT_OR", 1, ""},
    };
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const auto plano = [&x](const QString &t) { return s(x, t); };
    const Filas pares =
        leo(q, {"select distinct empresa, pais from TR600017", "where nro_campo = " + s(q, "15") + " and tipo = 2"});
    for (const QVariantList &r : pares) {
        // A sub-box that holds rows already keeps them as they are.
        QSet<QString> llenas;
        for (const Fila &n : filas)
            if (!llenas.contains(n.caja) && caja_con(a, r[0], r[1], 2, n.caja))
                llenas.insert(n.caja);
        for (const Fila &n : filas)
            if (!llenas.contains(n.caja) &&
                A::intento(x,
                           {"insert into TR600017(empresa,pais,tipo,NRO_CAMPO,orden,campo,baja_linea,valor)",
                            "values(" + num(entero(r[0])) + "," + num(entero(r[1])) + ",2," + plano(n.caja) + "," +
                                num(n.orden) + "," + plano(n.campo) + "," + num(n.baja) + "," + plano(n.valor) + ")"}))
                a.anoto_cambio();
    }
    copio_referencias_campos(a);
}

}  // namespace

void copio_referencias_campos(Actualizador &a)
{
    if (!a.dna())
        return;
    // A late body completes only rows this start wrote; an empty (or absent)
    // composition has no row to complete.
    if (a.tardio() && !a.hubo_cambio())
        return;
    // Nothing written in the composition since a run found every row
    // complete (a new database's empty one: every step after the first).
    if (a.completo_en == a.cambios())
        return;
    // Only rows with no look-up and no format of their own: those a step or
    // a user gave one keep theirs.
    QString vacias;
    for (const char *c : {"tabla_referencia", "campo_referencia", "base_referencia", "tipo_formato", "formato"})
        vacias += QString(" and (%1 is null or trim(%1) = '')").arg(c);
    TVlxQuery &q = a.act();
    auto clave = [](const QVariant &tipo, const QVariant &caja, const QVariant &campo) {
        return num(entero(tipo)) + "|" + texto(caja) + "|" + texto(campo);
    };
    // The boxes' fields that lack both; none (or no composition): nothing to do.
    Filas faltan;
    if (!leo_guardado(q,
                      {"select distinct tipo, nro_campo, campo from TR600017",
                       "where campo <> " + s(q, "VALOR FIJO") + vacias},
                      faltan))
        return;
    if (faltan.isEmpty()) {
        a.completo_en = a.cambios();
        return;
    }
    QSet<QString> pendientes;
    for (const QVariantList &f : faltan)
        pendientes.insert(clave(f[0], f[1], f[2]));
    TVlxQuery &d = *a.dna();
    Filas filas;
    if (!leo_guardado(d,
                      {"select tipo, nro_campo, orden, campo, tabla_referencia, campo_referencia",
                       ", base_referencia, tipo_formato, formato", "from TR600017",
                       "where campo <> " + d.StrQuoted("VALOR FIJO"), "order by tipo"},
                      filas))
        return;
    // One update per field that needs it, the last factory row of a field
    // giving the values.
    QHash<QString, QVariantList> por_campo;
    for (const QVariantList &r : filas) {
        const QString k = clave(r[0], r[1], r[3]);
        bool vacia = true;
        for (int i = 4; i <= 8; ++i)
            vacia = vacia && texto(r[i]).trimmed().isEmpty();
        if (pendientes.contains(k) && !vacia)
            por_campo.insert(k, r);
        else if (pendientes.contains(k))
            por_campo.remove(k);
    }
    for (const QVariantList &r : std::as_const(por_campo))
        A::intento(q, {"update TR600017", "set tabla_referencia = " + s(q, texto(r[4])),
                       ", campo_referencia = " + s(q, texto(r[5])), ", base_referencia = " + s(q, texto(r[6])),
                       ", tipo_formato = " + s(q, texto(r[7])), ", formato = " + s(q, texto(r[8])),
                       "where nro_campo = " + s(q, texto(r[1])), "and tipo = " + num(entero(r[0])),
                       "and campo = " + s(q, texto(r[3])) + vacias});
}

void registro_pasos_impresion()
{
    const std::pair<int, PasoActualizacion> pasos[] = {{17, paso17}, {24, paso24}, {25, paso25}, {26, paso26},
                                                       {27, paso27}, {28, paso28}, {29, paso29}, {31, paso31},
                                                       {33, paso33}, {34, paso34}, {35, paso35}, {39, paso39},
                                                       {40, paso40}, {42, paso42}, {43, paso43}, {44, paso44},
                                                       {46, paso46}, {80, paso80}};
    for (const auto &[nro, paso] : pasos)
        registro_paso(nro, paso);
}
