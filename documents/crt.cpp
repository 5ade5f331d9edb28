/*
 * Loads, saves and deletes a CRT: a header row, its lines, and for each line a long description
 * kept in pieces and a list of images. A load empties the object, then reads header, lines,
 * descriptions and images in that order, since the last two attach to lines already in memory. A
 * save is one transaction that a deadlock restarts: it takes the manifests, the header and the
 * lines, checks what the manifests allocate, and writes the lines again. The methods share the
 * cursors of tabla_ and cons1_, so a result must be read before the next call that uses the same
 * one.
 */
#include "documents/crt.h"

#include <QDate>
#include <cmath>

#include "core/consultas_sql.h"
#include "core/errores_motor.h"
#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/referencias.h"
#include "documents/afectaciones_crt.h"
#include "documents/cambios_laterales.h"
#include "documents/crt_descripciones.h"
#include "documents/envio_en_curso.h"
#include "documents/mic_saldos.h"
#include "documents/referencias_documentos.h"

// Null at start, and the constructor does not set it: creating a crt_t leaves this pointer alone.
crt_t *crt = nullptr;

namespace {

QString n(qint64 v) { return QString::number(v); }

// The header's columns bound to their members, in the order of the save's UPDATE.
const Campos<crt_t> &campos_cabezal()
{
    // Neither codigo nor saldo is listed, so an UPDATE built from here touches neither; salvo
    // deals with the key and the balance flag separately. Some columns and members differ in name:
    // porc_lim goes with porc_internacional, and pagorigenlim with pagorigenint.
    static const Campos<crt_t> c{tabla_crt(),
                                 {{"Numero", &crt_t::Numero},
                                  {"empresa", &crt_t::empresa},
                                  {"remitente", &crt_t::remitente},
                                  {"consignatario", &crt_t::consignatario},
                                  {"destinatario", &crt_t::destinatario},
                                  {"peligrosa", &crt_t::peligrosa},
                                  {"PaisOrigen", &crt_t::PaisOrigen},
                                  {"PaisDestino", &crt_t::PaisDestino},
                                  {"Monto_Flete", &crt_t::Monto_Flete},
                                  {"Monto_Seguro", &crt_t::Monto_Seguro},
                                  {"Prorrateo_Flete", &crt_t::Prorrateo_Flete},
                                  {"Prorrateo_Seguro", &crt_t::Prorrateo_Seguro},
                                  {"destinatario_transito", &crt_t::destinatario_transito},
                                  {"Numero_dna", &crt_t::numero_dna},
                                  {"operacion", &crt_t::operacion},
                                  {"imagen", &crt_t::imagen},
                                  {"imagen_numerada", &crt_t::imagen_numerada},
                                  {"transito", &crt_t::transito},
                                  {"notificar", &crt_t::notificar},
                                  {"lugar_emision", &crt_t::lugar_emision},
                                  {"lugar_carga", &crt_t::lugar_carga},
                                  {"lugar_flete", &crt_t::lugar_flete},
                                  {"fechacarga", &crt_t::fecha_carga},
                                  {"fechaemision", &crt_t::fecha_emision},
                                  {"fecha_creado", &crt_t::fecha_creado},
                                  {"porc_nacional", &crt_t::porc_nacional},
                                  {"porc_lim", &crt_t::porc_internacional},
                                  {"porc_cruce", &crt_t::porc_cruce},
                                  {"condicion", &crt_t::condicion},
                                  {"decl_valor", &crt_t::decl_valor},
                                  {"decl_condicion", &crt_t::decl_condicion},
                                  {"incl_flete", &crt_t::incl_flete},
                                  {"flete_externo", &crt_t::flete_externo},
                                  {"reembolso", &crt_t::reembolso},
                                  {"factura", &crt_t::factura},
                                  {"origen_mercaderia", &crt_t::origen_mercaderia},
                                  {"zezezi_destino", &crt_t::zezezi_destino},
                                  {"zezezi_origen", &crt_t::zezezi_origen},
                                  {"pagorigennac", &crt_t::pagorigennac},
                                  {"pagorigenlim", &crt_t::pagorigenint},
                                  {"pagorigencru", &crt_t::pagorigencru},
                                  {"pagdestinonac", &crt_t::pagdestinonac},
                                  {"pagdestinolim", &crt_t::pagdestinoint},
                                  {"pagdestinocru", &crt_t::pagdestinocru},
                                  {"val_nac_or", &crt_t::val_nac_or},
                                  {"val_nac_dest", &crt_t::val_nac_dest},
                                  {"val_cru_or", &crt_t::val_cru_or},
                                  {"val_cru_dest", &crt_t::val_cru_dest},
                                  {"val_int_or", &crt_t::val_int_or},
                                  {"val_int_dest", &crt_t::val_int_dest},
                                  {"destino", &crt_t::destino},
                                  {"monedaFlete", &crt_t::monedaFlete},
                                  {"monedaSeguro", &crt_t::monedaSeguro}}};
    return c;
}

// Values joined with ", ", as the rows written without a column list give them.
QString valores_en_orden(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d)
{
    // The INSERTs that use this name no columns, so the values must come in the table's own column
    // order. Reordering the bindings of such a table would put values in the wrong columns.
    QStringList l;
    for (const RegistroMaestro::Valor &v : r.valores())
        l << RegistroMaestro::literal(v, q, d);
    return l.join(", ");
}

// Runs a step of the save; its failure carries the step's message and the cause.
template <class F>
void paso(const QString &mensaje, F &&f)
{
    // Only a DbError is caught. An AppError thrown inside the step goes out with its own message.
    try {
        f();
    } catch (const DbError &e) {
        // A deadlock (the unit runs again) is said without the driver's text.
        const bool mutuo = clasifico_error_motor(e) == FalloMotor::BloqueoMutuo;
        throw AppError(mensaje + "\r" + (mutuo ? frase_fallo_motor(FalloMotor::BloqueoMutuo) : e.driverMessage()));
    }
}

QString causa(const std::exception &e)
{
    // The cast of a pointer gives null for other types instead of throwing, so whatever is not an
    // AppError falls to texto_excepcion.
    if (auto *a = dynamic_cast<const AppError *>(&e))
        return a->message();
    return texto_excepcion(e);
}

// Joins the first column of every row with commas, ready for an SQL "in (...)" list: rows 4, 7 and
// 9 give "4,7,9". No rows give an empty text, which callers must test before building such a list.
QString lista_codigos(TVlxQuery &q, const QStringList &sql)
{
    QStringList r;
    for (q.Open(sql); !q.Eof(); q.Next())
        r << q.Field(0).AsString();
    q.Close();
    return r.join(',');
}

// Every unit takes manifests before CRTs, each kind in key order, so that no
// two of them wait on each other crosswise: the manifests that carry the CRT
// (`de`: "from TR600008 where cod_crt=..."), then its header (`cabezal`).
// A manifest that took the CRT while this unit waited for the header (its
// save held the header) is taken after it on PostgreSQL; the deadlock that
// may rarely meet runs the unit again. SQLite's writing unit holds the
// whole database: nothing can come in between.
void tomo_manifiestos_y_cabezal(DBConn *db, TVlxQuery &q, const QString &de, const std::function<void()> &cabezal)
{
    const QString antes = lista_codigos(q, {"select distinct codigo " + de, "order by codigo"});
    if (!antes.isEmpty())
        tomo_manifiestos(db, antes);
    cabezal();
    if (!db->isPostgres())
        return;
    // More conditions are appended with "and", so `de` must already carry its where clause.
    QStringList sql{"select distinct codigo " + de};
    // With antes "4,7" and manifest 9 saved in between, this second query returns just 9. When
    // antes is empty the filter is left out, because PostgreSQL does not accept "not in ()".
    if (!antes.isEmpty())
        sql << "and codigo not in (" + antes + ")";
    if (const QString despues = lista_codigos(q, sql); !despues.isEmpty())
        tomo_manifiestos(db, despues);
}

// A deadlock the retries did not overcome, said without the driver's text.
[[noreturn]] void refuso_bloqueo_mutuo(const DbError &e, const QString &inicio)
{
    if (clasifico_error_motor(e) == FalloMotor::BloqueoMutuo)
        throw AppError(inicio + frase_fallo_motor(FalloMotor::BloqueoMutuo));
    // Other failures stay a DbError with their SQL and native code, and just the message gains the
    // prefix, so a caller can still classify them.
    throw DbError(e.sql(), inicio + e.driverMessage(), e.nativeCode());
}

}  // namespace

// ---- Numbers and vanished documents ----

DescripcionTabla indice_numero_documento(const QString &tabla, const QString &indice)
{
    // Documents still without a number stay outside the index.
    DescripcionTabla d;
    d.tabla = tabla;
    // The text closes the column list itself and leaves the parenthesis of its where clause open,
    // counting on the one that ends the column list in the index statement. The result is a
    // partial unique index on empresa and numero.
    d.indices = {{indice, "empresa,numero) where (numero is not null and numero <> ''", true}};
    return d;
}

// Finds the pairs of company and number that would stop the unique index from being made. Its
// condition must match the one in indice_numero_documento; otherwise documents still without a
// number would be reported as repeats of each other.
QString sql_numeros_repetidos(const QString &tabla)
{
    return "select empresa, numero, count(*) from " + tabla +
           " where numero is not null and numero <> '' group by empresa, numero having count(*) > 1";
}

QString indice_numero_unico(TVlxQuery &q, const QString &tabla, const QString &indice)
{
    try {
        return completo_indices(q, indice_numero_documento(tabla, indice), sql_numeros_repetidos(tabla));
    } catch (const DbError &) {
        // An older table still without the company column: the upgrade adds
        // it, and a later start makes the index.
        q.Close();
        // An empty text means nothing to report: the constructor removes such entries before it
        // shows the rest.
        return {};
    }
}

DescripcionTabla indice_saldo_crt()
{
    // On a column added after the table's first version: made once the
    // column is there (step 88 on older databases).
    DescripcionTabla d;
    d.tabla = "TR600004";
    // Not unique, since many CRTs of a company share a flag. With codigo last, the entries of one
    // company and one flag lie in key order.
    d.indices = {{"TR600004X03", "empresa,saldo,codigo", false}};
    return d;
}

QString texto_documento_eliminado(const QString &documento)
{
    return "El documento fue eliminado en otro puesto. (" + documento + ")";
}

// Depends on the wording of motivo_sin_fila: a reason that contains "eliminado" is replaced by the
// deletion message, and another reason is kept with the document added in parentheses. Changing
// that word at its source changes the branch taken here.
QString texto_documento_sin_fila(TablaMaestra &cabezal, int codigo, const QString &documento)
{
    const QString motivo = cabezal.motivo_sin_fila(codigo);
    if (motivo.contains("eliminado"))
        return texto_documento_eliminado(documento);
    return motivo + " (" + documento + ")";
}

// ---- Construction ----

crt_t::crt_t(DBConn *db)
    : db_(db),
      tabla_(db, tabla_crt()),
      lineas_t_(db, tabla_crt_lineas()),
      descripciones_t_(db, tabla_crt_descripciones()),
      imagenes_t_(db, tabla_crt_imagenes()),
      cons1_(std::make_unique<TVlxQuery>(db, true)),
      cons2_(std::make_unique<TVlxQuery>(db, true))
{
    // For the header, lines and descriptions, completo_indices runs only where preparo returned
    // false. The query passed along finds rows that share a key: codigo for the header, numero and
    // linea for a line, and cod_crt, linea and orden for a piece of description.
    QStringList informe;
    if (!tabla_.preparo())
        informe << completo_indices(*cons1_, tabla_crt(),
                                    "select codigo, count(*) from TR600004 group by codigo having count(*) > 1");
    if (!lineas_t_.preparo())
        informe << completo_indices(*cons1_, tabla_crt_lineas(),
                                    "select numero, linea, count(*) from TR600003 group by numero, linea "
                                    "having count(*) > 1");
    if (!descripciones_t_.preparo())
        informe << completo_indices(*cons1_, tabla_crt_descripciones(),
                                    "select cod_crt, linea, orden, count(*) from TR600127 "
                                    "group by cod_crt, linea, orden having count(*) > 1");
    imagenes_t_.preparo();
    informe << indice_numero_unico(*cons1_, "TR600004", "TR600004UX");
    informe << completo_indices(*cons1_, indice_saldo_crt(), {});
    completo_indice_imagenes(*cons1_);
    // In Qt a null QString compares equal to an empty one, so this drops both kinds and the
    // message shows no blank lines.
    informe.removeAll(QString());
    if (!informe.isEmpty()) {
        // The report is shown, not thrown: construction goes on and still registers the references
        // and protectors below.
        muestro_error(informe.join("\r"));
    }

    registro_referencias_documentos();
    registro_protectores_documentos();
}

crt_t::~crt_t() = default;

RegistroMaestro crt_t::registro_cabezal() const { return campos_cabezal().valores(*this); }

// ---- Lines in memory ----

crt_lin_t *crt_t::add()
{
    // Each line has its own allocation, so the pointer returned stays valid while the list grows.
    // The CRT keeps ownership: the pointer dies when the line is removed or the list is cleared.
    lineas_.push_back(std::make_unique<crt_lin_t>());
    return lineas_.back().get();
}

// An index out of range, negative included, gives null. The index is the position in memory, not
// the line number that get_linea looks for.
crt_lin_t *crt_t::get_item(int i) const { return i >= 0 && i < Count() ? lineas_[size_t(i)].get() : nullptr; }

// The loop does not stop at the first match, so with a repeated number the last line in memory
// wins. Null when there is none, which verifico_lineas_asignadas reads as a line that was removed.
crt_lin_t *crt_t::get_linea(int linea) const
{
    crt_lin_t *r = nullptr;
    for (const auto &l : lineas_)
        if (l->linea == linea)
            r = l.get();
    return r;
}

// A negative count also answers true, and a CRT without lines answers false.
bool crt_t::hay_lineas_con_bultos_cero() const
{
    for (const auto &l : lineas_)
        if (l->bultos <= 0)
            return true;
    return false;
}

// The new line gets its number and nothing else, which is enough for get_linea to find it.
void crt_t::agrego_lineas_para_aso(int linea_mayor) { add()->linea = linea_mayor; }

// The lines after it move down one position but keep their `linea` numbers, so what the manifests
// allocate by number still matches. An index out of range does nothing.
void crt_t::elimino_item(int i)
{
    if (i >= 0 && i < Count())
        lineas_.erase(lineas_.begin() + i);
}

// Returns the object to the state of a new CRT. Codigo and the lines are not among the bound
// columns, so limpio does not reach them and they are reset by hand. A Codigo of 0 is what makes
// salvo insert.
void crt_t::inicializo()
{
    campos_cabezal().limpio(*this);
    Codigo = 0;
    numero_automatico = 0;
    lineas_.clear();
}

// Turns the CRT in memory into an unsaved copy: the other header values and the lines stay, while
// the key and the images go, so the next salvo writes a new CRT without touching the source.
void crt_t::poner_id_cero()
{
    Codigo = 0;
    imagen = 0;
    imagen_numerada = 0;
    for (const auto &l : lineas_)
        l->imagenes.inicializar();
}

// ---- Loading ----

bool crt_t::cargo(int cod)
{
    // Clearing comes before the search, so a failed load leaves an empty CRT, not the previous
    // one.
    inicializo();
    TVlxQuery &q = tabla_.cons();
    if (!tabla_.cargo(cod)) {
        q.Close();
        return false;
    }
    // The cursor still stands on the row tabla_.cargo found. It has to be read now, because the
    // lines are opened on this same cursor.
    campos_cabezal().cargo(*this, q);
    Codigo = q.FieldByName("codigo").AsInteger();
    q.Close();

    const Campos<crt_lin_t> &cl = campos_crt_lineas();
    q.Open({"select * from " + cl.tabla() + " where numero=" + n(Codigo), "order by linea"});
    while (!q.Eof()) {
        cl.cargo(*add(), q);
        q.Next();
    }
    q.Close();
    // Must follow the loop above: texts and images are attached by number to lines already in
    // memory.
    cargo_descripciones_e_imagenes(Codigo);
    return true;
}

// The long descriptions and the image records of every line, one query each.
void crt_t::cargo_descripciones_e_imagenes(int cod)
{
    TVlxQuery &q = *cons2_;
    const Campos<pieza_descripcion_crt_t> &cd = campos_crt_descripciones();
    QMap<int, QString> textos;
    q.Open({"select linea, texto from " + cd.tabla(), "where cod_crt = " + n(cod), "order by linea, orden"});
    while (!q.Eof()) {
        pieza_descripcion_crt_t p;
        // The query selects two columns, so just their two bindings are loaded; the whole list
        // would also ask for the others.
        cd.campo("linea").cargo(p, q);
        cd.campo("texto").cargo(p, q);
        textos[p.linea] += p.texto;
        q.Next();
    }
    q.Close();
    // A line without stored pieces gets an empty text, the default of value().
    for (const auto &l : lineas_)
        l->tomo_descripcion_larga(textos.value(l->linea));

    const Campos<imagen_lin_crt_t> &ci = campos_crt_imagenes();
    q.Open({"select * from " + ci.tabla(), "where codcrt = " + n(cod), "order by linea, orden"});
    while (!q.Eof()) {
        imagen_lin_crt_t leida;
        ci.cargo(leida, q);
        // The search does not stop at a match: every line with that number gets its own copy of
        // the record. An image whose line is not in memory is dropped.
        for (const auto &l : lineas_)
            if (l->linea == leida.linea)
                *l->imagenes.add() = leida;
        q.Next();
    }
    q.Close();
}

bool crt_t::cargo_crt(const QString &numCrt, int emp)
{
    TVlxQuery &q = tabla_.cons();
    const TVlxField c = primer_valor(q, {"select codigo", "from TR600004", "where Numero=" + q.StrQuoted(numCrt),
                                         "and empresa=" + n(emp)});
    // An unknown number returns before cargo is called, so the CRT in memory stays as it was. An
    // unknown key given to cargo, in contrast, empties it.
    if (c.IsNull())
        return false;
    return cargo(c.AsInteger());
}

// The first argument is a reference to the member Numero, which the load clears. This works
// because cargo_crt uses it only before it calls cargo; using it after that call would see the new
// value.
bool crt_t::cargo_crt_activo() { return cargo_crt(Numero, empresa); }

// ---- Saving ----

namespace {
const QString kFalloGuardado = QStringLiteral("Ocurrieron errores al intentar guardar el crt. Error: ");
}

void crt_t::salvo(const std::function<void()> &en_la_transaccion, const std::function<void()> &numeracion)
{
    // Fixed once, outside the retry: Codigo changes while a new CRT is being written, and a
    // repeated run must take the same branch as the first.
    const bool nuevo = Codigo == 0;
    try {
        // A deadlock victim runs the whole unit again.
        db_->reintento_bloqueo([&] {
            try {
                DBConn::Transaction tx(*db_);
                // Called before the header is written, so a number it puts in the members reaches
                // the row. A repeated unit calls it again, so it must bear being run more than
                // once.
                if (numeracion)
                    numeracion();
                if (nuevo) {
                    // The header in one INSERT under the next key, with its
                    // balance flag: no manifest takes from it yet.
                    bool saldo = false;
                    // The same rule salvo_lineas applies, with 0 packages allocated. One line with
                    // balance is enough to set the flag.
                    for (const auto &l : lineas_)
                        saldo = saldo || queda_saldo(l->bultos, 0);
                    Codigo = tabla_.salvo(0, RegistroMaestro(registro_cabezal()).entero("saldo", saldo ? 1 : 0));
                } else {
                    // The manifests that carry it, as the image window takes
                    // them, and then the header.
                    tomo_manifiestos_y_cabezal(db_, *cons1_, "from TR600008 where cod_crt=" + n(Codigo), [&] {
                        if (tabla_.actualizo(Codigo, registro_cabezal()) == 0)
                            // No row: another workstation saved or deleted the CRT since it was loaded.
                            throw AppError(texto_documento_sin_fila(tabla_, Codigo, "CRT " + Numero));
                    });
                }
                salvo_lineas(nuevo);
                // The caller's extra work runs once the lines are written, so it can read them,
                // and an exception from it undoes the whole save.
                if (en_la_transaccion)
                    en_la_transaccion();
                tx.commit();
            } catch (...) {
                // The reserved key went with the rolled-back unit.
                if (nuevo)
                    Codigo = 0;
                // The exception has to go on: it is what lets reintento_bloqueo run the unit
                // again, and swallowing it would make a failed save look finished.
                throw;
            }
        });
    } catch (const EnvioEnCurso &) {
        // Leaves as it came, without the save's prefix. It must stand before the broader handlers,
        // where it could lose its type.
        throw;
    } catch (const DbError &e) {
        refuso_bloqueo_mutuo(e, kFalloGuardado);
    } catch (const std::exception &e) {
        throw AppError(kFalloGuardado + causa(e));
    }
}

QMap<int, double> crt_t::bultos_asignados(int codigo)
{
    QMap<int, double> r;
    TVlxQuery &q = *cons1_;
    paso("No se pudieron cargar los datos de las lineas en la relacion con el crt", [&] {
        q.Open({"select linea, sum(bultos) as bultos from TR600009", "where cod_crt=" + n(codigo), "group by linea"});
        while (!q.Eof()) {
            r[q.FieldByName("linea").AsInteger()] = q.FieldByName("bultos").AsFloat();
            q.Next();
        }
        q.Close();
    });
    return r;
}

namespace {
QString texto_bultos(double v)
{
    // Whole quantities are shown without decimals, 12.0 as "12", and others go through
    // formato_decimales with three. The 1e15 limit keeps the cast within the range of qint64.
    return v == std::floor(v) && std::abs(v) < 1e15 ? QString::number(qint64(v)) : formato_decimales(v, 3);
}
}  // namespace

void crt_t::verifico_lineas_asignadas(const QMap<int, double> &asignados)
{
    for (auto it = asignados.constBegin(); it != asignados.constEnd(); ++it) {
        const double asignado = it.value();
        // A sum of zero, give or take rounding, asks nothing of the line, so the line may even be
        // removed.
        if (asignado <= 1e-9)
            continue;
        const crt_lin_t *l = get_linea(it.key());
        // The margin absorbs the rounding of summed doubles. With 10 allocated, a line of 10
        // passes and one of 9.5 is refused.
        if (l && l->bultos >= asignado - 1e-9)
            continue;
        // The manifests that carry the line, for the message.
        QStringList mics;
        TVlxQuery &q = *cons1_;
        // A manifest that holds the line in several rows is named once, thanks to "distinct".
        q.Open({"select distinct m.numero from TR600009 a, TR600007 m", "where m.codigo=a.codigo",
                "and a.cod_crt=" + n(Codigo), "and a.linea=" + n(it.key()), "order by m.numero"});
        for (; !q.Eof(); q.Next())
            mics << q.Field(0).AsString();
        q.Close();
        const QString cual = "La linea " + n(it.key()) + " del CRT " + Numero;
        const QString quienes = (mics.size() == 1 ? "el manifiesto " : "los manifiestos ") + mics.join(", ");
        // Null means the line was taken out of the CRT in memory; otherwise it is still there with
        // fewer packages than the manifests hold.
        if (!l)
            throw AppError(cual + " no puede eliminarse: " + quienes + " tiene" + (mics.size() == 1 ? "" : "n") +
                           " asignados " + texto_bultos(asignado) + " bultos de ella.");
        throw AppError(cual + " no puede tener menos de " + texto_bultos(asignado) + " bultos: " + quienes + " tiene" +
                       (mics.size() == 1 ? "" : "n") + " asignados " + texto_bultos(asignado) + ".");
    }
}

// Rewrites the lines. Each line's balance flag comes from the packages the
// manifests allocate to it, read after the lines are locked as a manifest's
// save locks them: a manifest saved meanwhile is counted, and one saved later
// waits for this unit and reads the lines it leaves. A new CRT has no rows
// yet and no manifest takes from it: nothing is read or deleted, and each
// line is one INSERT.
namespace {

// The CRT's stored lines locked (its header is, by its UPDATE), with the
// packages each holds.
QMap<int, double> bloqueo_lineas(TVlxQuery &q, bool postgres, const QString &tabla, const QString &cod)
{
    QMap<int, double> guardados;
    paso("No se pudieron bloquear las lineas del crt", [&] {
        // Taking the lines in number order gives units that lock them this way the same sequence,
        // so two of them do not block each other crosswise. SQLite has no "for update" clause, so
        // it is added for PostgreSQL alone.
        QStringList sql{"select linea,bultos from " + tabla, "where numero=" + cod, "order by linea"};
        if (postgres)
            sql << "for update";
        q.Open(sql);
        for (; !q.Eof(); q.Next())
            guardados[q.Field(0).AsInteger()] = q.Field(1).AsFloat();
        q.Close();
    });
    return guardados;
}

// The line's row: in one INSERT when the CRT is new, else its key and then its values.
void salvo_fila_linea(TVlxQuery &q, int codigo, const crt_lin_t &l, int posicion, bool nuevo)
{
    const Campos<crt_lin_t> &cl = campos_crt_lineas();
    const QString cod = n(codigo), lin = n(l.linea);
    // The same message whether the line's INSERT or its UPDATE fails.
    const QString fallo_linea = "No se pudo actualizar la informacion de la linea nro " + n(posicion + 1);
    // The messages count from 1 and give the place in the list, which may differ from the line
    // number once lines have been removed.
    if (nuevo) {
        RegistroMaestro r;
        r.entero("numero", codigo).entero("linea", l.linea).agrego(cl.valores(l));
        paso(fallo_linea, [&] {
            q.ExecSQL({"insert into " + cl.tabla() + " (" + sql_columnas(r) + ")",
                       "values (" + sql_valores(r, q, cl.descripcion()) + ")"});
        });
        return;
    }
    // salvo_lineas has already deleted the stored row, so the key goes in first and the UPDATE
    // below finds it.
    paso("No se pudo guardar la linea nro " + n(posicion + 1),
         [&] { q.ExecSQL({"insert into " + cl.tabla() + " (numero,linea) values (" + cod + "," + lin + ")"}); });
    paso(fallo_linea, [&] {
        q.ExecSQL({"update " + cl.tabla() + " set " + sql_asignaciones(cl.valores(l), q, cl.descripcion()),
                   "where numero = " + cod, "and linea=" + lin});
    });
}

// The line's goods description, one row per piece.
void salvo_descripcion_linea(TVlxQuery &q, int codigo, const crt_lin_t &l, bool nuevo)
{
    const Campos<pieza_descripcion_crt_t> &cd = campos_crt_descripciones();
    const QString cod = n(codigo), lin = n(l.linea);
    if (!nuevo)
        paso("No se pudo borrar la descripcion de la mercaderia", [&] {
            q.ExecSQL({"delete from " + cd.tabla(), "where cod_crt = " + cod + " and linea = " + lin});
        });
    const QStringList piezas = l.piezas_descripcion();
    for (int i = 0; i < piezas.size(); ++i)
        paso("No se pudo guardar la posicion " + n(i + 1) + " de la descripcion de la mercaderia", [&] {
            // The stored position starts at 0 while the message starts at 1: the second piece has
            // orden 1 and is reported as position 2. The load joins the pieces by this number.
            const pieza_descripcion_crt_t pieza{codigo, l.linea, i, piezas[i]};
            q.ExecSQL({"insert into " + cd.tabla(),
                       "values (" + valores_en_orden(cd.valores(pieza), q, cd.descripcion()) + ")"});
        });
}

// The line's images, in their order.
void salvo_imagenes_linea(TVlxQuery &q, int codigo, const crt_lin_t &l, bool nuevo)
{
    const Campos<imagen_lin_crt_t> &ci = campos_crt_imagenes();
    const QString cod = n(codigo), lin = n(l.linea);
    if (!nuevo)
        paso("No se pudieron borrar las imagenes", [&] {
            q.ExecSQL({"delete", "from " + ci.tabla(), "where linea=" + lin, "and codcrt=" + cod});
        });
    for (int k = 0; k < l.imagenes.Count(); ++k) {
        // The row takes the line, its position and the CRT; the entry in memory stays as it is.
        imagen_lin_crt_t fila = *l.imagenes.get_item(k);
        fila.linea = l.linea;
        // Positions are given anew from 0 on each save, so removing an image from the list leaves
        // no gap.
        fila.orden = k;
        fila.crt = codigo;
        paso("No se pudo guardar la imagen " + n(fila.imagen) + " de la linea " + lin, [&] {
            q.ExecSQL({"insert into " + ci.tabla() + " values(" +
                       valores_en_orden(ci.valores(fila), q, ci.descripcion()) + ")"});
        });
    }
}

}  // namespace

void crt_t::salvo_lineas(bool nuevo)
{
    TVlxQuery &q = tabla_.cons();
    const QString cod = n(Codigo);
    QMap<int, double> asignados;
    if (!nuevo) {
        const QMap<int, double> guardados = bloqueo_lineas(q, db_->isPostgres(), campos_crt_lineas().tabla(), cod);
        asignados = bultos_asignados(Codigo);
        // A line kept at or above its stored packages makes nothing worse
        // (even where older data left manifests carrying more).
        QMap<int, double> a_verificar;
        for (auto it = asignados.constBegin(); it != asignados.constEnd(); ++it) {
            const crt_lin_t *l = get_linea(it.key());
            // A line is checked when it is gone from memory, when it had no stored row, or when it
            // is being lowered. With 10 stored and 12 allocated, saving 10 again passes, while 9
            // goes to the check and is refused.
            if (!l || !guardados.contains(it.key()) || l->bultos < guardados.value(it.key()) - 1e-9)
                a_verificar.insert(it.key(), it.value());
        }
        verifico_lineas_asignadas(a_verificar);
        // The check has to come before this point. Lines removed from memory disappear here, and
        // those kept are inserted again below.
        paso("No se pueden eliminar las lineas",
             [&] { q.ExecSQL({"delete from " + campos_crt_lineas().tabla() + " where numero=" + cod}); });
    }
    bool saldo = false;
    for (int p = 0; p < Count(); ++p) {
        crt_lin_t &l = *lineas_[size_t(p)];
        // Set before the line is written, so the flag is current by then. For a new CRT asignados
        // is empty, and value() counts 0 packages as allocated. With 10 packages and 4 allocated,
        // queda_saldo is asked about 10 and 4.
        l.con_saldo = queda_saldo(l.bultos, asignados.value(l.linea));
        saldo = saldo || l.con_saldo;
        salvo_fila_linea(q, Codigo, l, p, nuevo);
        salvo_descripcion_linea(q, Codigo, l, nuevo);
        salvo_imagenes_linea(q, Codigo, l, nuevo);
    }
    // The header's flag from the lines just written (a new CRT's went with its INSERT).
    if (!nuevo)
        paso("No se pudo actualizar el saldo del crt", [&] {
            // Writes saldo alone and bypasses tabla_.actualizo, so this statement leaves the
            // version column as it stands.
            q.ExecSQL(
                {"update " + tabla_crt().tabla + " set saldo=" + QString(saldo ? "1" : "0"), "where codigo=" + cod});
        });
}

// ---- Deleting ----

void crt_t::elimino(int codigo)
{
    const QString cod = n(codigo);
    try {
        // A deadlock victim runs the whole unit again.
        db_->reintento_bloqueo([&] {
            DBConn::Transaction tx(*db_);
            // The rows a manifest's save locks before it allocates: a save that
            // runs now waits, and one that committed is counted below.
            bloqueo_crts_y_lineas(tabla_.cons(), {codigo});
            if (doy_cantidad_mics_afectados(codigo) > 0) {
                // Asked first, so that a refusal it raises reaches the user in place of the
                // general one below.
                verifico_sin_envio(db_, "select codigo from TR600008 where cod_crt=" + cod);
                // The locks are released before doy_numero runs its query for the message.
                tx.rollback();
                throw AppError("No se puede eliminar el crt " + doy_numero(codigo) + " porque está en un manifiesto");
            }
            TVlxQuery &q = tabla_.cons();
            // The key has a different column name in each table: codigo here, then numero, cod_crt
            // and codcrt. One transaction covers the four deletes, so a failure in one leaves the
            // CRT whole.
            q.ExecSQL({"delete from " + tabla_crt().tabla + " where codigo=" + cod});
            q.ExecSQL({"delete from " + campos_crt_lineas().tabla() + " where numero=" + cod});
            q.ExecSQL({"delete from " + campos_crt_descripciones().tabla(), "where cod_crt = " + cod});
            q.ExecSQL({"delete from " + campos_crt_imagenes().tabla(), "where codcrt = " + cod});
            tx.commit();
        });
    } catch (const AppError &) {
        // A refusal from inside the unit keeps its own text; the last handler would put the
        // failure prefix before it.
        throw;
    } catch (const DbError &e) {
        if (clasifico_error_motor(e) == FalloMotor::BloqueoMutuo)
            throw AppError("Ocurrieron errores al intentar eliminar el crt. Error: " +
                           frase_fallo_motor(FalloMotor::BloqueoMutuo));
        throw AppError("Ocurrieron errores al intentar eliminar el crt. Error: " + causa(e));
    } catch (const std::exception &e) {
        throw AppError("Ocurrieron errores al intentar eliminar el crt. Error: " + causa(e));
    }
}

// ---- Single values ----

QString crt_t::doy_numero(int codigo)
{
    return primer_valor(tabla_.cons(), {"select numero", "from TR600004", "where codigo = " + n(codigo)}).AsString();
}

int crt_t::doy_imagen(int codigo)
{
    return primer_valor(tabla_.cons(), {"select imagen", "from TR600004", "where codigo = " + n(codigo)}).AsInteger();
}

int crt_t::doy_empresa(int cod)
{
    return primer_valor(tabla_.cons(), {"select empresa", "from TR600004", "where codigo = " + n(cod)}).AsInteger();
}

int crt_t::doy_codigo(const QString &numero, int emp)
{
    TVlxQuery &q = tabla_.cons();
    QStringList l{"select codigo from TR600004 where numero=" + q.StrQuoted(numero)};
    // An emp of 0 or less searches all companies. A number is meant to be unique only within one,
    // so several CRTs may then match, and the query sets no order among them.
    if (emp > 0)
        l << "and empresa=" + n(emp);
    return primer_valor(q, l).AsInteger();
}

// Passing the document's own key as id keeps it from clashing with itself. With 0, the key of a
// CRT not yet saved, no stored one is left out.
bool crt_t::existe(const QString &numero, int emp, int id)
{
    TVlxQuery &q = tabla_.cons();
    return existe_fila(q, {"select * from TR600004 where empresa=" + n(emp) + " and numero=" + q.StrQuoted(numero),
                           "and codigo<>" + n(id)});
}

// Narrower than existe: numero_dna must match too, and a row where it is null does not match
// whatever number is asked for.
bool crt_t::existe_dna(const QString &numero, int emp, int id, int dna)
{
    TVlxQuery &q = tabla_.cons();
    return existe_fila(q, {"select * from TR600004 where empresa=" + n(emp) + " and numero=" + q.StrQuoted(numero),
                           "and codigo<>" + n(id), "and numero_dna=" + n(dna)});
}

int crt_t::doy_codigo_dna(const QString &numero, int dna, int emp)
{
    TVlxQuery &q = tabla_.cons();
    return primer_valor(q, {"select codigo from TR600004 where numero=" + q.StrQuoted(numero), "and empresa=" + n(emp),
                            "and numero_dna=" + n(dna)})
        .AsInteger();
}

QHash<QPair<int, int>, QString> crt_t::descripciones_de_lineas(const QList<int> &codigos)
{
    return descripciones_a_la_vista(db_, codigos);
}

QString crt_t::DoyDescLarga(int cod_crt, int linea)
{
    TVlxQuery &q = tabla_.cons();
    q.Open(
        {"select texto from TR600127", "where cod_crt = " + n(cod_crt), "and linea = " + n(linea), "order by orden"});
    QString r;
    while (!q.Eof()) {
        // Unlike the load, which joins the pieces bare, this puts a line break after each one, the
        // last included. The result is therefore not the same text the line holds in memory.
        r += q.FieldByName("texto").AsString() + "\r\n";
        q.Next();
    }
    q.Close();
    return r;
}

// Runs on cons1_, so it does not disturb a result open on tabla_.cons(). For its count to hold
// until a delete, the CRT must be locked first, as elimino does.
int crt_t::doy_cantidad_mics_afectados(int codCrt)
{
    return primer_valor(*cons1_, {"SELECT COUNT(codigo)", "FROM TR600008", "WHERE cod_crt = " + n(codCrt)}).AsInteger();
}

// Counts a line as carried whatever its packages, so it can include one whose sum in
// bultos_asignados is 0.
QSet<int> crt_t::lineas_en_mics(int codCrt)
{
    QSet<int> r;
    TVlxQuery &q = *cons1_;
    q.Open({"select distinct linea from TR600009", "where cod_crt=" + n(codCrt)});
    for (; !q.Eof(); q.Next())
        r.insert(q.FieldByName("linea").AsInteger());
    q.Close();
    return r;
}

// One manifest with numerado = 1 is enough, even if others that carry the CRT have no number yet.
bool crt_t::afectado_a_mic_numerado(int cod)
{
    return existe_fila(tabla_.cons(),
                       {"SELECT mc.codigo,m.numerado", "FROM TR600008 mc, TR600007 m", "WHERE m.codigo = mc.codigo",
                        "AND mc.cod_crt = " + n(cod), "AND m.numerado = 1"});
}

int crt_t::doy_imagen_por_secuencial(int codCRT, int secuencial)
{
    // clang-format off
    return primer_valor(tabla_.cons(),
                        {"select imagen from TR600126", "where codcrt = " + n(codCRT), "and secuencial = " + n(secuencial)})
        .AsInteger();
    // clang-format on
}

QStringList crt_t::numeros(int emp)
{
    QStringList l{"select * from TR600004"};
    // With emp at 0 or less the list covers all companies, and a number used by two of them
    // appears twice.
    if (emp > 0)
        l << "where empresa=" + n(emp);
    l << " order by numero";
    return textos_sql(tabla_.cons(), l, "numero");
}

// ---- Direct updates ----

void crt_t::seteo_imagen(int cod, int img)
{
    // Updates the row alone: the version does not rise, and a CRT already in memory keeps its old
    // image value until it is loaded again.
    tabla_.cons().ExecSQL({"update TR600004 set", "imagen = " + n(img), "where codigo = " + n(cod)});
}

// Both columna and valor go into the SQL as they are, so valor must arrive as a finished literal,
// as the two callers below pass it. On registered manifests, a line with no pending operacion
// becomes "M" when numerado is 1 and "A" otherwise; one that already has an operacion keeps it.
void crt_t::cambio_linea(int cod_crt, int linea, const QString &columna, const QString &valor)
{
    TVlxQuery &q = tabla_.cons();
    // The test below needs its "is null" part because in SQL a comparison with null is not true,
    // and a line still without a value would be skipped. A line that does not exist also ends the
    // method there.
    const QString donde = "where numero = " + n(cod_crt);
    // A line that holds it already changes nothing anywhere.
    if (!existe_fila(q, {"select linea from TR600003 " + donde, "and linea=" + n(linea),
                         "and (" + columna + "<>" + valor + " or " + columna + " is null)"}))
        return;
    DBConn::Transaction tx(*db_);
    // The manifests that carry the line and the CRT's header, as their saves take them.
    const QString lineas_mic = "where cod_crt=" + n(cod_crt) + " and linea=" + n(linea);
    const QString manifiestos = "select codigo from TR600009 " + lineas_mic;
    tomo_manifiestos_y_cabezal(db_, *cons1_, "from TR600009 " + lineas_mic, [&] {
        // This UPDATE locks the header row and also makes a CRT loaded earlier fail its next save,
        // where actualizo finds no row, instead of writing the old value back over this one.
        if (const QString v = tabla_crt().columna_version(); !v.isEmpty())
            q.ExecSQL({"update TR600004 set " + v + "=" + v + "+1", "where codigo=" + n(cod_crt)});
    });
    q.ExecSQL({"update TR600003 set " + columna + " = " + valor, donde, "and linea=" + n(linea)});
    // Registered manifests send the line again as modified.
    q.ExecSQL({"update TR600009 set operacion=case when numerado=1 then " + q.StrQuoted("M") + " else " +
                   q.StrQuoted("A") + " end",
               lineas_mic, "and coalesce(operacion, " + q.StrQuoted("") + ")=" + q.StrQuoted(""),
               "and codigo in (select codigo from TR600007 where " + manifiesto_registrado(q) + ")"});
    // Within the same transaction, so the manifests are marked if and only if the line's change is
    // committed.
    marco_pendientes(q, manifiestos, false);
    tx.commit();
}

void crt_t::cambio_tipo_bulto_linea(int cod_crt, int linea, const QString &cod_bulto)
{
    cambio_linea(cod_crt, linea, "tipobulto", tabla_.cons().StrQuoted(cod_bulto));
}

void crt_t::cambio_moneda_linea(int cod_crt, int linea, int cod_moneda)
{
    cambio_linea(cod_crt, linea, "moneda", n(cod_moneda));
}

namespace {
void estado_img(TVlxQuery &q, int codCrt, int nroImagen, const QString &op, int secuencial, int numerado,
                int nroCambioEstado)
{
    // Only the first letter of op is stored.
    QStringList l{"UPDATE TR600126 SET",
                  "estado = " + n(nroCambioEstado) + ",",
                  "operacion = " + q.StrQuoted(op.left(1)) + ",",
                  "numerado = " + n(numerado),
                  "WHERE codcrt = " + n(codCrt),
                  "AND imagen = " + n(nroImagen)};
    // With secuencial at 0 or less the filter is left out, and the change reaches every row of
    // that image in the CRT. reduzco_imagenes relies on this.
    if (secuencial > 0)
        l << "AND secuencial = " + n(secuencial);
    q.ExecSQL(l);
}
}  // namespace

void crt_t::cambio_estado_img(int codCrt, int nroImagen, const QString &op, int secuencial, int numerado,
                              int nroCambioEstado)
{
    estado_img(tabla_.cons(), codCrt, nroImagen, op, secuencial, numerado, nroCambioEstado);
}

// Opens no transaction of its own: the caller's must cover both statements, or a failure in the
// second would leave the other images deleted and the kept one unchanged.
void crt_t::reduzco_imagenes(TVlxQuery &q, int codCRT, int imagen)
{
    q.ExecSQL({"delete from TR600126", "where codcrt = " + n(codCRT), "and imagen <> " + n(imagen)});
    estado_img(q, codCRT, imagen, "A", 0, 0, 0);
}

// The image kept is the member `imagen` of the CRT in memory, so codCRT must be the key of that
// same CRT.
void crt_t::elimino_imagenes(int codCRT)
{
    DBConn::Transaction tx(*db_);
    reduzco_imagenes(tabla_.cons(), codCRT, imagen);
    tx.commit();
}

// Removes the image from every line of the CRT that has it. The remaining rows keep their orden,
// gaps included, until a save of the CRT numbers them again.
void crt_t::elimino_imagen(int codCRT, int img)
{
    tabla_.cons().ExecSQL({"delete from TR600126", "where codcrt = " + n(codCRT), "and imagen = " + n(img)});
}
