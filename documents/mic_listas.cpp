/*
 * Builds the rows of the manifest lists: the paged reading list, the manifests pending to be sent
 * and those ready to send, the full listing, the goods by truck and the lines by truck owner. The
 * reading list is split in two, one function giving the SQL and another turning a fetched row into
 * cells, while the others open their own query on the manifest's connection and return finished
 * rows. Most filters are optional and add a condition just when their argument asks for it. The
 * wording of a pending change comes from one function, fed either from a manifest in memory or
 * from the tables.
 */
#include "documents/mic_listas.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <utility>

#include "core/combos.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "core/vlx_query.h"
#include "documents/crt_lin.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/paises.h"

namespace {

QString n(int v) { return QString::number(v); }

// Written as yyyymmdd because the dates are compared as text, and in that form text order is date
// order.
QString desde_hoy(int dias) { return fecha_a_yyyymmdd(hoy() - dias); }

// Names looked up once per distinct code during one fill.
class Nombres {
public:
    // One object serves one kind of name, since the code alone is the key. It lives as long as the
    // fill that creates it, so a later fill sees renamed entries.
    explicit Nombres(std::function<QString(int)> f) : f_(std::move(f)) {}
    QString operator()(int codigo)
    {
        // Code 0 stands for no reference and gives an empty name without a look-up.
        if (codigo == 0)
            return {};
        auto i = memo_.constFind(codigo);
        if (i != memo_.constEnd())
            return *i;
        // An empty answer is stored too, so an unknown code is not looked up again on the next
        // row.
        return memo_[codigo] = f_(codigo);
    }

private:
    std::function<QString(int)> f_;
    QHash<int, QString> memo_;
};

}  // namespace

// Returns the statement without running it; q is there for quoting. Pass the last row shown as
// `desde` to get the following page, with the same filters, or null for the first.
QStringList sql_lista_leer(const TVlxQuery &q, const QString &numero, int empresa, int estado, int tipo_carga,
                           int fecha, const QString &dna, int matricula, int limite, const sigo_lista_leer *desde)
{
    // The start used when fecha is outside 0 to 3, which go back 30, 90, 180 and 365 days.
    QString inicio = fecha_a_yyyymmdd(10);
    switch (fecha) {
    case 0:
        inicio = desde_hoy(30);
        break;
    case 1:
        inicio = desde_hoy(90);
        break;
    case 2:
        inicio = desde_hoy(180);
        break;
    case 3:
        inicio = desde_hoy(365);
        break;
    default:
        break;
    }
    QStringList l{
        "select m.codigo, m.numero, m.numero_dna, m.estado, m.fecha_cruce, e.nombre as nom_empresa, "
        "c.matricula as mat_camion",
        "from TR600007 m", "left join TR600110 e on e.codigo = m.empresa",
        "left join TR600005 c on c.codigo = m.camion", "where 1=1"};
    // With a period, no row lacks a date and the order walks the date's
    // index; without one, a missing date sorts last on either engine.
    const bool periodo = dna.isEmpty() && numero.isEmpty() && matricula == 0;
    const QString f = periodo ? "m.fecha_cruce" : "coalesce(m.fecha_cruce, '')";
    // A search by number, customs number or truck drops the start date, so old manifests are found
    // too. The company, state and cargo filters do not lift it.
    if (periodo)
        l << "and m.fecha_cruce>=" + q.StrQuoted(inicio);
    // State 6 asks for manifests in whatever state; other values must match exactly.
    if (estado != 6)
        l << "and m.estado=" + n(estado);
    if (!dna.isEmpty())
        l << "and m.numero_dna like " + q.StrQuoted("%" + dna + "%");
    if (!numero.isEmpty())
        l << "and m.numero like " + q.StrQuoted("%" + numero + "%");
    if (matricula > 0)
        l << "and m.camion=" + n(matricula);
    if (empresa > 0)
        l << "and m.empresa=" + n(empresa);
    // The column says the opposite of the choice: 1 keeps the rows with lastre=0, 2 those with
    // lastre=1, and other values keep both.
    if (tipo_carga == 1)
        l << "and m.lastre=0";
    else if (tipo_carga == 2)
        l << "and m.lastre=1";
    // Continues after the last row shown. If that was code 50 on date D, this keeps codes below 50
    // on D and the dates before it, and drops code 50 and higher on D, already shown. The same
    // expression `f` must appear here and in the ordering; comparing a null date directly would
    // lose the undated rows.
    if (desde)
        l << "and " + f + "<=" + q.StrQuoted(desde->fecha) + " and not (" + f + "=" + q.StrQuoted(desde->fecha) +
                 " and m.codigo>=" + n(desde->codigo) + ")";
    // The code breaks ties between equal dates, which gives each row a fixed place; without it a
    // page could repeat or skip rows.
    l << "order by " + f + " desc, m.codigo desc";
    if (limite > 0)
        l << "limit " + n(limite);
    return l;
}

FilaLeer fila_lista_leer(const TVlxQuery &q)
{
    // The select's columns by position: codigo, numero, numero_dna, estado,
    // fecha_cruce, nom_empresa, mat_camion.
    const int e = q.Field(3).AsInteger();
    // The cells do not follow the select: the company name comes before the state, and the date
    // after it. The code and the numeric state travel beside the cells.
    return {{q.Field(1).AsString(), q.Field(2).AsString(), q.Field(5).AsString(), texto_estado_mic(e),
             fecha_pantalla_de_texto(q.Field(4).AsString()), q.Field(6).AsString()},
            q.Field(0).AsInteger(),
            e};
}

QString texto_modificacion(const CambiosPendientes &c)
{
    QStringList partes;
    if (!c.crts.isEmpty())
        partes << c.crts;
    // This list fixes the order of the parts, whichever change was found first. The CRTs' part
    // goes ahead of it because its wording varies.
    for (const auto &[hay, nombre] : {std::pair{c.lineas, "Lineas"},
                                      {c.contenedores, "Contenedores"},
                                      {c.asociaciones, "Asociaciones"},
                                      {c.precintos, "Precintos"},
                                      {c.paises, "Paises de Paso"}})
        if (hay)
            partes << nombre;
    QString r = "Modificacion de ";
    // Commas join all but the last part and " y " precedes the last: Crts, Lineas and Precintos
    // give "Modificacion de Crts, Lineas y Precintos". A single part skips this step, and no parts
    // leave the bare opening words.
    if (partes.size() > 1)
        r += QStringList(partes.mid(0, partes.size() - 1)).join(", ") + " y ";
    return partes.isEmpty() ? r : r + partes.last();
}

QString texto_modificacion(const mic_t &m)
{
    CambiosPendientes c;
    for (const Mic_CRT_t &e : m.crts) {
        // The last entry with a code decides the wording: "A" followed by "I" gives "Imagen de
        // Crts", the reverse gives "Crts". pendientes_de_envio follows the same rule, so both
        // wordings agree.
        if (!e.operacion.isEmpty())
            c.crts = e.operacion == "I" ? "Imagen de Crts" : "Crts";
        c.lineas = c.lineas || e.lineas.tiene_cambios();
        for (const Mic_linea_t &l : e.lineas)
            for (const aso_linea_conten_t &a : l.Asoc_Cont)
                c.asociaciones = c.asociaciones || !a.operacion.isEmpty();
    }
    for (const Contenedor_t &k : m.Contenedores)
        c.contenedores = c.contenedores || !k.operacion.isEmpty();
    for (const pais_paso_t &p : m.Paises_Paso)
        c.paises = c.paises || !p.operacion.isEmpty();
    c.precintos = m.Precintos.tiene_pendientes();
    return texto_modificacion(c);
}

QList<FilaDocumento> pendientes_de_envio(mic_t &m, int empresa)
{
    TVlxQuery q(m.db());
    // Shared by the queries below, so the changes gathered are those of the manifests finally
    // listed.
    const QString filtro = "m.empresa=" + n(empresa) + " and m.modificado=1";
    // The pending changes of every listed manifest, read once per kind of
    // row: the last CRT with a change names the CRTs' part, any other row
    // with a change adds its kind.
    QHash<int, CambiosPendientes> cambios;
    // The order by a.orden matters: each CRT with a code overwrites the wording left by the
    // previous one, so the last one remains.
    for (q.Open({"select a.codigo, a.operacion from TR600008 a, TR600007 m", "where a.codigo = m.codigo and " + filtro,
                 "order by a.codigo, a.orden"});
         !q.Eof(); q.Next()) {
        const QString op = q.FieldByName("operacion").AsString();
        if (!op.isEmpty())
            cambios[q.FieldByName("codigo").AsInteger()].crts = op == "I" ? "Imagen de Crts" : "Crts";
    }
    // Pairs each table with the flag its rows raise. A table added here needs the columns codigo
    // and operacion.
    const std::pair<const char *, bool CambiosPendientes::*> filas[] = {{"TR600009", &CambiosPendientes::lineas},
                                                                        {"TR600015", &CambiosPendientes::contenedores},
                                                                        {"TR600019", &CambiosPendientes::asociaciones},
                                                                        {"TR600013", &CambiosPendientes::precintos},
                                                                        {"TR600016", &CambiosPendientes::paises}};
    // One query per table for all the manifests, instead of several per manifest. `distinct`
    // brings each manifest once however many of its rows changed.
    for (const auto &[tabla, marca] : filas)
        for (q.Open({"select distinct x.codigo from " + QString(tabla) + " x, TR600007 m",
                     "where x.codigo = m.codigo and " + filtro,
                     "and x.operacion is not null and x.operacion<>" + q.StrQuoted("")});
             !q.Eof(); q.Next())
            cambios[q.FieldByName("codigo").AsInteger()].*marca = true;

    QList<FilaDocumento> r;
    for (q.Open({"select m.codigo,m.numero,c.matricula,m.numero_dna,m.tipo_reg,m.mic_aut from ",
                 "TR600007 m left join TR600005 c on c.codigo=m.camion", "where " + filtro, "order by m.numero"});
         !q.Eof(); q.Next()) {
        const int cod = q.FieldByName("codigo").AsInteger();
        const QString tipo_reg = q.FieldByName("tipo_reg").AsString();
        QString pendiente;
        // The first match wins: an authorisation hides the registration code, and a registration
        // code hides the detailed changes. A manifest with tipo_reg "A" and changed lines shows
        // just "Alta de Manifiesto"; the gathered changes are used when neither applies.
        if (q.FieldByName("mic_aut").AsInteger() == 1)
            pendiente = "Autorizacion de Mic";
        else if (tipo_reg == "A")
            pendiente = "Alta de Manifiesto";
        else if (tipo_reg == "M")
            pendiente = "Modificacion de Manifiesto";
        else if (tipo_reg == "B")
            pendiente = "Baja de Manifiesto";
        else if (tipo_reg == "O")
            pendiente = "Oficializacion de Manifiesto";
        else
            pendiente = texto_modificacion(cambios.value(cod));
        r.append({{q.FieldByName("numero").AsString(), q.FieldByName("matricula").AsString(),
                   q.FieldByName("numero_dna").AsString(), pendiente},
                  cod});
    }
    q.Close();
    return r;
}

QList<FilaDocumento> mics_para_enviar(mic_t &m, int aduana, int empresa, int fecha)
{
    TVlxQuery q(m.db());
    QString desde;
    // The choices differ from those of sql_lista_leer: here 1 goes back 180 days, not 90, and 2
    // goes back 365.
    if (fecha == 0)
        desde = desde_hoy(30);
    else if (fecha == 1)
        desde = desde_hoy(180);
    else if (fecha == 2)
        desde = desde_hoy(365);
    QStringList l{"select m.codigo, m.numero, m.numero_dna, e.nombre as nom_empresa",
                  "from TR600007 m left join TR600110 e on e.codigo = m.empresa", "where m.numerado=1",
                  "and m.fecha_cruce>=" + q.StrQuoted(desde)};
    // The office may be at either end of the trip. The parentheses are needed because "and" binds
    // tighter than "or"; without them the second half would bypass the earlier conditions.
    if (aduana > 0)
        l << " and (m.zezezi_ingreso=" + n(aduana) + " or m.zezezi_partida=" + n(aduana) + ")";
    if (empresa > 0)
        l << "and m.empresa=" + n(empresa);
    l << " order by m.numero";
    QList<FilaDocumento> r;
    for (q.Open(l); !q.Eof(); q.Next())
        r.append({{q.FieldByName("numero").AsString(), q.FieldByName("nom_empresa").AsString(),
                   q.FieldByName("numero_dna").AsString()},
                  q.FieldByName("codigo").AsInteger()});
    q.Close();
    return r;
}

QList<FilaDocumento> mics_listado_completo(mic_t &m, int empresa, int estado, const QString &desde,
                                           const QString &hasta, const QString &num)
{
    TVlxQuery q(m.db());
    // The left joins keep manifests that lack a truck, driver or city. Counting the CRTs in a
    // subquery keeps one row per manifest, where a join would repeat it for each CRT. The joined
    // columns carry aliases so they do not collide with those of m.*.
    QStringList l{
        "select m.*, e.nombre as nom_empresa, c.matricula as mat_camion, s.matricula as mat_semi, "
        "ch.nombre as nom_chofer, cp.nombre as nom_partida, cd.nombre as nom_destino, "
        "cs.nombre as nom_salida, ce.nombre as nom_entrada, "
        "(select count(a.cod_crt) from TR600008 a where a.codigo = m.codigo) as cant_crts",
        "from TR600007 m",
        "left join TR600110 e on e.codigo = m.empresa",
        "left join TR600005 c on c.codigo = m.camion",
        "left join TR600011 s on s.codigo = m.semi",
        "left join TR600028 ch on ch.codigo = m.chofer",
        "left join TR600098 cp on cp.codigo = m.ciudad_partida",
        "left join TR600098 cd on cd.codigo = m.ciudad_destino",
        "left join TR600098 cs on cs.codigo = m.ciudad_salida",
        "left join TR600098 ce on ce.codigo = m.ciudad_entrada",
        "where m.fecha_cruce >= " + q.StrQuoted(desde),
        "and m.fecha_cruce <= " + q.StrQuoted(hasta)};
    if (estado != 6)
        l << "and m.estado=" + n(estado);
    if (empresa > 0)
        l << "and m.empresa=" + n(empresa);
    if (!num.isEmpty())
        l << "and m.numero like " + q.StrQuoted("%" + num + "%");
    // The same object serves the four columns that hold an office, so a code seen in one is not
    // looked up again for another. Without the catalogue the names are empty.
    Nombres aduana([](int c) { return aduanas ? aduanas->doy_Nombre(c) : QString(); });
    Nombres lugar([](int c) { return lugar_operativo ? lugar_operativo->doy_nombre(c) : QString(); });
    auto pais = [](int c) { return c ? nombre_pais(c) : QString(); };
    QList<FilaDocumento> r;
    for (q.Open(l); !q.Eof(); q.Next()) {
        auto e = [&q](const char *c) { return q.FieldByName(c).AsInteger(); };
        auto s = [&q](const char *c) { return q.FieldByName(c).AsString(); };
        // Cells are read by position, so their order is fixed. The empty eleventh one holds a
        // place: without it the driver and what follows would move one column to the left.
        r.append({QStringList{s("numero"),
                              s("numero_dna"),
                              n(e("cant_crts")),
                              s("nom_empresa"),
                              pais(e("pais_origen")),
                              s("nom_partida"),
                              pais(e("pais_destino")),
                              s("nom_destino"),
                              s("mat_camion"),
                              s("mat_semi"),
                              QString(),
                              s("nom_chofer"),
                              aduana(e("zezezi_ingreso")),
                              aduana(e("zezezi_partida")),
                              s("nom_salida"),
                              s("nom_entrada"),
                              aduana(e("zezezi_entrada")),
                              lugar(e("lugar_op_entrada")),
                              aduana(e("zezezi_destino")),
                              lugar(e("lugar_op_destino")),
                              fecha_pantalla_de_texto(s("fecha_cruce"))},
                  e("codigo")});
    }
    q.Close();
    return r;
}

QList<QStringList> mercaderias_por_camion(mic_t &m, int emp, int cam, int sem, int tip)
{
    TVlxQuery q(m.db());
    // The plain joins give one row per allocated line and leave out manifests without lines. The
    // left joins keep a line even when its truck, company or CRT data is not found.
    QStringList l{
        "SELECT m.codigo,m.numero, m.numero_dna, m.tipo, m.empresa, m.camion, m.semi, mc.orden, mc.cod_crt, "
        "mcl.linea, v.matricula as mat_camion, s.matricula as mat_semi, e.nombre as nom_empresa, "
        "c.numero as num_crt, cl.descripcion",
        "FROM TR600007 m",
        "JOIN TR600008 mc ON mc.codigo = m.codigo",
        "JOIN TR600009 mcl ON mcl.codigo = mc.codigo AND mcl.cod_crt = mc.cod_crt",
        "LEFT JOIN TR600005 v ON v.codigo = m.camion",
        "LEFT JOIN TR600011 s ON s.codigo = m.semi",
        "LEFT JOIN TR600110 e ON e.codigo = m.empresa",
        "LEFT JOIN TR600004 c ON c.codigo = mc.cod_crt",
        "LEFT JOIN TR600003 cl ON cl.numero = mcl.cod_crt AND cl.linea = mcl.linea",
        "WHERE 1=1"};
    if (emp > 0)
        l << "AND m.empresa = " + n(emp);
    // Type 0 is a real value here, so a negative number means no filter; for the company, truck
    // and semi it is 0 or less.
    if (tip >= 0)
        l << "AND m.tipo = " + n(tip);
    if (cam > 0)
        l << "AND m.camion = " + n(cam);
    if (sem > 0)
        l << "AND m.semi = " + n(sem);
    l << "ORDER BY m.codigo, mc.orden, mcl.orden";
    QList<QStringList> r;
    // Each row's CRT line, for its description as typed (read after the rows).
    QList<QPair<int, int>> lineas;
    QList<int> crts;
    QSet<int> vistos;
    for (q.Open(l); !q.Eof(); q.Next()) {
        auto s = [&q](const char *c) { return q.FieldByName(c).AsString(); };
        // The ninth cell gets the description stored with the line for now; it is replaced below
        // when a typed one is found.
        r << QStringList{s("mat_camion"),
                         s("mat_semi"),
                         s("numero"),
                         s("numero_dna"),
                         doy_nombre_ingreso_egreso(q.FieldByName("tipo").AsInteger()),
                         s("nom_empresa"),
                         s("num_crt"),
                         s("linea"),
                         descripcion_a_la_vista({}, s("descripcion"))};
        const int crt = q.FieldByName("cod_crt").AsInteger();
        lineas << QPair<int, int>{crt, q.FieldByName("linea").AsInteger()};
        // A CRT with several lines is asked for once; the set gives a quick test and the list
        // keeps the order of appearance.
        if (!vistos.contains(crt)) {
            vistos.insert(crt);
            crts << crt;
        }
    }
    q.Close();
    // Fetches the descriptions of all the CRTs in one call, once the rows are read and the query
    // closed.
    const QHash<QPair<int, int>, QString> descripciones = descripciones_a_la_vista(m.db(), crts);
    for (int k = 0; k < lineas.size(); ++k)
        if (const auto d = descripciones.constFind(lineas[k]); d != descripciones.constEnd())
            r[k][8] = *d;
    return r;
}

QList<FilaDocumento> lineas_por_propietario(mic_t &m, int cliente, const QString &desde, const QString &hasta)
{
    TVlxQuery q(m.db());
    QList<FilaDocumento> r;
    // These joins require a match on every side: a manifest without a truck, or a line whose CRT
    // is not found, does not appear. The owner is the truck's, not the manifest's company, and
    // both end dates are included.
    for (q.Open({"SELECT m.codigo, m.numero as mic, m.fecha_cruce, v.matricula, l.linea, l.bultos, l.pesobruto, "
                 "c.numero as crt",
                 "FROM TR600007 m, TR600005 v, TR600009 l, TR600004 c", "where m.camion = v.codigo",
                 "and m.codigo = l.codigo", "and l.cod_crt = c.codigo", "and v.propietario = " + n(cliente),
                 "and m.fecha_cruce >= " + q.StrQuoted(desde), "and m.fecha_cruce <= " + q.StrQuoted(hasta),
                 "ORDER BY v.matricula, m.fecha_cruce"});
         !q.Eof(); q.Next()) {
        auto s = [&q](const char *c) { return q.FieldByName(c).AsString(); };
        // Weight comes before packages in the cells, the reverse of the select. The manifest's
        // code goes with each line, so several rows can carry the same code.
        r.append({{s("matricula"), fecha_pantalla_de_texto(s("fecha_cruce")), s("mic"), s("crt"), s("linea"),
                   formateo_3_decimales(q.FieldByName("pesobruto").AsFloat()),
                   formateo_3_decimales(q.FieldByName("bultos").AsFloat())},
                  q.FieldByName("codigo").AsInteger()});
    }
    q.Close();
    return r;
}
