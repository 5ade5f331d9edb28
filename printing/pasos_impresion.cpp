// Steps of the print-box composition. Unless a statement goes through
// `intento` (guarded: its error is swallowed), its error ends the step, which
// then leaves nothing of itself and runs again at the next start.
#include "printing/pasos_impresion.h"

#include <QHash>
#include <QVariant>

#include "core/actualizaciones.h"
#include "core/dberror.h"
#include "core/tabla_descripcion.h"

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
        A::ejecuto(q, {"insert into TR600017 (empresa,pais,tipo,nro_campo,orden,campo,baja_linea,valor,def) values (" +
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
    // Without the older table there is nothing to copy, and the composition
    // kept so far stays.
    Filas viejas;
    if (leo_guardado(q, kViejas + QStringList{"order by empresa,pais,tipo,nro_campo,orden"}, viejas)) {
        A::intento(q, {"delete from TR600017"});
        QHash<QString, int> codigos;
        copio_viejas(a, viejas, [&](const QString &nombre) {
            const auto c = codigos.constFind(nombre);
            if (c != codigos.constEnd())
                return *c;
            const int r = primer_valor(a.act(), {"select codigo from TR600110 where nombre=" +
                                                 a.act().StrQuoted(nombre)}).AsInteger();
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

QString s(TVlxQuery &q, const QString &t) { return q.StrQuoted(t); }

// ---- The box changes; `f` limits them to the default layout (" and empresa = -1") ----

void cambio25(A &a, const QString &f)
{
    TVlxQuery &q = a.act();
    Filas filas;
    if (!leo_guardado(q, {"select empresa, pais, orden, baja_linea, valor, def", "from TR600017",
                          "where nro_campo = " + s(q, "3") + " and tipo = 1" + f},
                      filas)) {
        cuerpo17(a);
        return;
    }
    TVlxQuery &x = a.act1();
    for (const QVariantList &r : filas)
        A::ejecuto(x, {"insert into TR600017(empresa,pais, tipo, nro_campo, orden, campo, valor, def, tipo_formato, formato)",
                       "values(" + num(entero(r[0])) + "," + num(entero(r[1])) + ",1," + s(x, "3B") + ",1," +
                           s(x, "VALOR FIJO") + "," + s(x, texto(r[4])) + "," + s(x, texto(r[5])) + "," + s(x, "FALSE") +
                           "," + s(x, "transito") + ")"});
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

void cambio26(A &a, const QString &f, bool plantilla)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas rutas = leo(q, {"select distinct empresa, pais, tipo, nro_campo from TR600017",
                                "where campo = " + s(q, "CRT_18") + f, "order by empresa, pais, tipo"});
    for (const QVariantList &r : rutas)
        for (int i = 1; i <= 3; ++i)
            A::ejecuto(x, {fila14(x, r, i, "ruta" + num(i), 1, {})});
    const Filas facturas = leo(q, {"select distinct empresa, pais, tipo, nro_campo from TR600017",
                                   "where campo = " + s(q, "CRT_17") + f, "order by empresa, pais, tipo"});
    for (const QVariantList &r : facturas) {
        A::ejecuto(x, {fila14(x, r, 99, "FACT_COM", 0, {})});
        A::ejecuto(x, {fila14(x, r, 98, "VALOR FIJO", 0, {"Factura Comercial: "})});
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
    for (QVariantList r : filas) {
        for (const auto &[caja, tipo_formato] : {std::pair{"15A", "FALSE"}, std::pair{"15B", "TRUE"}}) {
            QVariantList clave{r[0], r[1], r[2], caja};
            A::ejecuto(x, {fila14(x, clave, 1, "VALOR FIJO", 0, {"X", "", "", "", "", tipo_formato, "TIPO_SEMI"})});
        }
    }
}

void cambio28(A &a, const QString &f)
{
    TVlxQuery &q = a.act();
    A::ejecuto(q, {"update TR600017 set", "tipo_formato=" + s(q, "TRUE"), ", formato=" + s(q, "transito"),
                   "where tipo=1 and nro_campo=" + s(q, "3") + f});
}

// Boxes 8 of the MIC (29) and of the CRT (33): " - " and the destination country.
void cambio8(A &a, int tipo, const QString &f)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas filas = leo(q, {"select empresa, pais from TR600017",
                                "where nro_campo = " + s(q, "8") + " and tipo = " + num(tipo) + f});
    for (const QVariantList &r : filas) {
        const QString ep = num(entero(r[0])) + "," + num(entero(r[1])) + "," + num(tipo) + "," + s(x, "8");
        A::ejecuto(x, {"insert into TR600017(empresa,pais, tipo, nro_campo, orden, campo, valor)",
                       "values(" + ep + ",2," + s(x, "VALOR FIJO") + "," + s(x, " - ") + ")"});
        A::ejecuto(x, {"insert into TR600017(empresa,pais, tipo, nro_campo, orden, campo)",
                       "values(" + ep + ",3," + s(x, "PAIS_DESTINO") + ")"});
    }
}

void cambio31(A &a, const QString &f)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas filas = leo(q, {"select empresa, pais, orden from TR600017",
                                "where nro_campo = " + s(q, "17") + " and tipo = 2" + f});
    for (const QVariantList &r : filas)
        A::ejecuto(x, {"insert into TR600017(empresa,pais, tipo, nro_campo, orden, campo)",
                       "values(" + num(entero(r[0])) + "," + num(entero(r[1])) + ",2," + s(x, "17") + "," +
                           num(entero(r[2]) + 1) + "," + s(x, "FACT_COM") + ")"});
}

void cambio33(A &a, const QString &f)
{
    cambio8(a, 2, f);
    TVlxQuery &q = a.act();
    A::ejecuto(q, {"update TR600017", "set BAJA_LINEA=0", "where nro_campo = " + s(q, "8") + " and tipo = 2" + f});
}

struct FilaNueva {
    int orden;
    const char *campo;
    int baja;  // -1: none (null)
    const char *valor;
    const char *tabla, *columna, *base, *tipo_formato, *formato;
};

// A CRT box rebuilt: for each company and country, its rows replaced.
void reconstruyo(A &a, const QString &caja, const QList<FilaNueva> &nuevas, const QString &f)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas pares = leo(q, {"select distinct empresa, pais from TR600017",
                                "where tipo = 2 and nro_campo = " + s(q, caja) + f});
    for (const QVariantList &r : pares) {
        const QString e = num(entero(r[0])), p = num(entero(r[1]));
        A::ejecuto(x, {"delete from TR600017", "where tipo = 2 and nro_campo = " + s(x, caja),
                       "and empresa = " + e + " and pais = " + p});
        for (const FilaNueva &n : nuevas)
            A::ejecuto(x, {"insert into TR600017(empresa,pais,tipo,nro_campo,orden,campo,baja_linea,valor,"
                           "tabla_referencia,campo_referencia,base_referencia,tipo_formato,formato)",
                           "values(" + e + "," + p + ",2," + s(x, caja) + "," + num(n.orden) + "," + s(x, n.campo) +
                               "," + (n.baja < 0 ? QString("null") : num(n.baja)) + "," + s(x, n.valor) + "," +
                               s(x, n.tabla) + "," + s(x, n.columna) + "," + s(x, n.base) + "," +
                               s(x, n.tipo_formato) + "," + s(x, n.formato) + ")"});
    }
}

void cambio34(A &a, const QString &f)
{
    reconstruyo(a, "18",
                {{1, "VALOR FIJO", 0, "DESDE", "", "", "", "", ""},
                 {2, "LUG_CARGA", 0, "", "TR600098", "NOMBRE", "MIC", "", ""},
                 {4, "VALOR FIJO", 0, "HASTA", "", "", "", "", ""},
                 {5, "LUG_DESTINO", 0, "", "TR600098", "NOMBRE", "MIC", "", ""},
                 {6, "PAIS_DESTINO", 0, "", "DUA00007", "NOMBRE", "DNA", "", ""},
                 {7, "VALOR FIJO", 0, "CRUCE INTERNACIONAL", "", "", "", "", ""},
                 {8, "FRONTERA", 0, "", "", "", "", "", ""}},
                f);
}

void cambio35(A &a, const QString &f)
{
    reconstruyo(a, "22",
                {{1, "VALOR FIJO", 0, "FLETE PAGADERO EN ", "", "", "", "", ""},
                 {2, "ORIGEN", 0, "ORIGEN", "", "", "", "TRUE", "PAGORIGENLIM"},
                 {3, "DESTINO", 0, "DESTINO", "", "", "", "TRUE", "PAGDESTINOLIM"},
                 {4, "LUG_PAGAR_FLETE", -1, "", "", "", "", "", ""}},
                f);
}

void cambio39(A &a, const QString &f)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas filas = leo(q, {"select empresa, pais, orden from TR600017",
                                "where nro_campo = " + s(q, "18") + " and tipo = 2 and campo = " + s(q, "FRONTERA") +
                                    f});
    for (const QVariantList &r : filas) {
        const QString ep = num(entero(r[0])) + "," + num(entero(r[1])) + ",2," + s(x, "18") + ",";
        A::ejecuto(x, {"insert into TR600017(empresa,pais,tipo,nro_campo,orden,campo,baja_linea,valor)",
                       "values(" + ep + num(entero(r[2]) + 1) + "," + s(x, "VALOR FIJO") + ",0," + s(x, " / ") + ")"});
        A::ejecuto(x, {"insert into TR600017(empresa,pais,tipo,nro_campo,orden,campo,baja_linea)",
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
    if (leo_guardado(q, kViejas + QStringList{"where empresa = " + s(q, "Predeterminado"),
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
    A::intento(q, {"update TR600017", "set campo = " + s(q, "ADU_DESTINO"), "where campo = " + s(q, "LUG_DESTINO"),
                   "and nro_campo = " + s(q, "24")});
    // The owner's tax number joins box 10 of the default layout; where there
    // is no default layout, a lone box 10 would hide the factory composition.
    if (existe_fila(q, {"select * from TR600017", "where empresa = -1", "and nro_campo = " + s(q, "10")}) ||
        !existe_fila(q, {"select * from TR600017", "where empresa = -1", "and tipo = 1"}))
        return;
    A::intento(q, {"insert into TR600017(empresa, pais, tipo, nro_campo, orden, campo, baja_linea)",
                   " values(-1,0,1," + s(q, "10") + ",1," + s(q, "PROP_ROL") + ",1)"});
}

void paso44(A &a)
{
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas pares = leo(q, {"select distinct empresa, pais from TR600017",
                                "where nro_campo = " + s(q, "40") + " and tipo = 1"});
    for (const QVariantList &r : pares) {
        const QString e = num(entero(r[0])), p = num(entero(r[1]));
        // Only the MIC's box 40: the other types' rows of that company stay.
        if (!A::intento(x, {"delete from TR600017", "where empresa = " + e, "and pais = " + p,
                            "and nro_campo = " + s(x, "40") + " and tipo = 1"}))
            continue;
        for (int i = 1; i <= 3; ++i)
            A::intento(x, {"insert into TR600017(empresa,pais,tipo,nro_campo,orden,campo,baja_linea)",
                           "values(" + e + "," + p + ",1," + s(x, "40") + "," + num(i) + "," + s(x, "ruta" + num(i)) +
                               ",1)"});
    }
    copio_referencias_campos(a);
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
    auto plano = [](const QString &t) { return "'" + QString(t).replace("'", "''") + "'"; };
    TVlxQuery &q = a.act();
    TVlxQuery &x = a.act1();
    const Filas pares = leo(q, {"select distinct empresa, pais from TR600017",
                                "where nro_campo = " + s(q, "15") + " and tipo = 2"});
    for (const QVariantList &r : pares)
        for (const Fila &n : filas)
            A::intento(x, {"insert into TR600017(empresa,pais,tipo,NRO_CAMPO,orden,campo,baja_linea,valor)",
                           "values(" + num(entero(r[0])) + "," + num(entero(r[1])) + ",2," + plano(n.caja) + "," +
                               num(n.orden) + "," + plano(n.campo) + "," + num(n.baja) + "," + plano(n.valor) + ")"});
    copio_referencias_campos(a);
}

}  // namespace

void copio_referencias_campos(Actualizador &a)
{
    if (!a.dna())
        return;
    TVlxQuery &d = *a.dna();
    Filas filas;
    if (!leo_guardado(d, {"select tipo, nro_campo, orden, campo, tabla_referencia, campo_referencia",
                          ", base_referencia, tipo_formato, formato", "from TR600017",
                          "where campo <> " + d.StrQuoted("VALOR FIJO"), "order by tipo"},
                      filas))
        return;
    TVlxQuery &q = a.act();
    for (const QVariantList &r : filas)
        A::intento(q, {"update TR600017", "set tabla_referencia = " + s(q, texto(r[4])),
                       ", campo_referencia = " + s(q, texto(r[5])), ", base_referencia = " + s(q, texto(r[6])),
                       ", tipo_formato = " + s(q, texto(r[7])), ", formato = " + s(q, texto(r[8])),
                       "where nro_campo = " + s(q, texto(r[1])), "and tipo = " + num(entero(r[0])),
                       "and campo = " + s(q, texto(r[3]))});
}

void registro_pasos_impresion()
{
    const std::pair<int, PasoActualizacion> pasos[] = {
        {17, paso17}, {24, paso24}, {25, paso25}, {26, paso26}, {27, paso27}, {28, paso28},
        {29, paso29}, {31, paso31}, {33, paso33}, {34, paso34}, {35, paso35}, {39, paso39},
        {40, paso40}, {42, paso42}, {43, paso43}, {44, paso44}, {46, paso46}};
    for (const auto &[nro, paso] : pasos)
        registro_paso(nro, paso);
}
