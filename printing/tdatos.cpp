/*
 * Holds the boxes of one printed sheet in memory and moves them to and from TR600023, where each
 * box takes one or more rows of encoded text numbered by orden_texto. cargo fills the boxes and
 * sets codigo, tipo and orden; salvo writes whatever is held under those three keys, so a sheet
 * can be loaded, given another key and stored again. reemplazo_campo takes a second path and
 * rewrites one box directly in the table, leaving the boxes in memory as they are. Print queries
 * use separate cursors: cons_impr_ for their rows, consDNA for the editable copy of their text.
 */
#include "printing/tdatos.h"

#include "core/consultas_sql.h"
#include "core/dberror.h"
#include "core/tabla_maestra.h"
#include "core/textos.h"
#include "core/vlx_query.h"

Tdatos *datos = nullptr;

namespace {
QString num(int n) { return QString::number(n); }
// Equals the width of the texto column created in the constructor; the two have to change
// together, or a full piece would not fit its row.
constexpr int kLargoPieza = 240;

// A stored box's text back into its lines: one line per line break, the last
// line's break ends the text; an empty text holds no line.
QStringList lineas_guardadas(QString texto)
{
    if (texto.isEmpty())
        return {};
    // "a\r\nb\r\n" gives "a" and "b"; left in place, the last break would add a third, empty line.
    // A text that is only a line break gives one empty line, which differs from no line.
    if (texto.endsWith("\r\n"))
        texto.chop(2);
    return texto.split("\r\n");
}
}  // namespace

Tdatos::Tdatos(DBConn *db, DBConn *dbDNA)
    : cons(std::make_unique<TVlxQuery>(db)),
      consDNA(std::make_unique<TVlxQuery>(dbDNA)),
      cons_impr_(std::make_unique<TVlxQuery>(db))
{
    if (existe_sql(*cons, "select codigo from TR600023\r\nwhere codigo=0"))
        return;
    DBConn::Transaction tx(*db);
    cons->ExecSQL({"create table TR600023 (", "codigo integer,", "tipo integer,", "orden integer,",
                   "campo varchar(50),", "texto varchar(240),", "orden_texto integer)"});
    cons->ExecSQL({"create index TR600023PX on TR600023 (codigo,tipo,orden)"});
    tx.commit();
}

Tdatos::~Tdatos() = default;

DBConn *Tdatos::db() const { return cons->Database(); }

void Tdatos::inicializar()
{
    // Destroys the held boxes too, so a Tdato pointer obtained earlier must not be used after
    // this. The rows in `filas` stay.
    codigo = tipo = orden = 0;
    items_.clear();
}

Tdato *Tdatos::add()
{
    // The vector holds owning pointers, so the address handed out stays valid while more boxes are
    // added; the caller must not delete it.
    items_.push_back(std::make_unique<Tdato>());
    return items_.back().get();
}

Tdato *Tdatos::add_campo(const QString &nombre)
{
    // A name already held gives back the existing box, which lets a caller collect several rows
    // under one name without checking first.
    if (Tdato *d = get_campo(nombre))
        return d;
    Tdato *d = add();
    d->nombre = nombre;
    return d;
}

Tdato *Tdatos::get_campo(const QString &campo) const
{
    // Searched from the end: if add() was used to make two boxes of the same name, the one added
    // last is found. The comparison is case-sensitive.
    for (auto i = items_.rbegin(); i != items_.rend(); ++i)
        if ((*i)->nombre == campo)
            return i->get();
    return nullptr;
}

Tdato *Tdatos::get_campo_por_NombrePlantilla(const QString &campo) const
{
    for (auto i = items_.rbegin(); i != items_.rend(); ++i)
        if ((*i)->NombrePlantilla == campo)
            return i->get();
    return nullptr;
}

void Tdatos::Marcar_Modificados(bool Modificado)
{
    for (auto &d : items_)
        d->modificado = Modificado;
}

// The sheet number is not part of the condition, so one stored sheet of the document, whatever its
// orden, is enough.
bool Tdatos::Existen_Datos_Cargados(int tipoID, int codigoID)
{
    return existe_fila(*cons, {"select * from TR600023", "where tipo=" + num(tipoID), "and codigo=" + num(codigoID),
                               "order by campo,orden_texto"});
}

void Tdatos::cargo(int tipoID, int codigoID, int ordenID)
{
    // The keys are set whether or not rows are found. For a sheet that is not stored the object
    // ends up empty but keyed, and a salvo then deletes under those keys and inserts nothing.
    items_.clear();
    tipo = tipoID;
    codigo = codigoID;
    orden = ordenID;
    TVlxQuery &q = *cons;
    q.Open({"select * from TR600023", "where tipo=" + num(tipoID), "and codigo=" + num(codigoID),
            "and orden=" + num(ordenID), "order by campo,orden_texto"});
    Tdato *d = nullptr;
    // Relies on the "order by campo,orden_texto" above: the rows of a box come together and in
    // piece order, so a change of name starts the next box and appending rebuilds the text.
    // Without that order the pieces would be joined wrongly.
    for (; !q.Eof(); q.Next()) {
        const QString campo = q.FieldByName("campo").AsString();
        if (!d || d->nombre != campo)
            d = add_campo(campo);
        d->datos1 += convierto_controles("IN", q.FieldByName("texto").AsString());
    }
    q.Close();
    // Decoding the joined pieces again restores an escape that a piece
    // boundary cut in two. The text is the box's lines, each ended by its
    // line break, as `piezas` wrote them: storing the box again gives the
    // same pieces.
    for (auto &x : items_)
        x->datos = lineas_guardadas(convierto_controles("IN", x->datos1));
}

// The text is encoded before it is cut, so the limit applies to what is really stored, whatever
// length the encoding gives it.
QStringList Tdatos::piezas(const QStringList &lineas)
{
    QString t;
    for (const QString &l : lineas)
        t += l + "\r\n";
    t = convierto_controles("OUT", t);
    QStringList r;
    // An encoded text of 500 units leaves as 240, 240 and 20; one of exactly 240 stays whole.
    while (t.size() > kLargoPieza) {
        // A character beyond U+FFFF is two UTF-16 units: never cut between
        // them, or both pieces would store half a character.
        const qsizetype corte = t[kLargoPieza - 1].isHighSurrogate() ? kLargoPieza - 1 : kLargoPieza;
        // If units 239 and 240, counted from 0, form such a pair, this piece ends after 239 units
        // and the pair opens the next one.
        r << t.left(corte);
        t = t.mid(corte);
    }
    // Runs for an empty text as well, so a box without lines still gets a row and cargo finds it
    // again.
    r << t;
    return r;
}

void Tdatos::salvo(bool borro_previa)
{
    TVlxQuery &q = *cons;
    DBConn::Transaction tx(*q.Database());
    // For type 1 the delete covers types 1, 3 and 4 of the code with any sheet number; for other
    // types just the one sheet. Storing a face sheet therefore has to come before storing the
    // sheets that go with it.
    if (borro_previa) {
        if (tipo == 1)
            q.ExecSQL({"delete from TR600023", "where codigo=" + num(codigo), "and (tipo = 1", "or tipo = 3",
                       "or tipo = 4)"});
        else
            q.ExecSQL({"delete from TR600023", "where codigo=" + num(codigo), "and tipo=" + num(tipo),
                       "and orden=" + num(orden)});
    }
    // The keys come from the object, not from the boxes, so every row of this call lands on the
    // same sheet. orden_texto is the piece's index, the order cargo reads back.
    const QString cab = "insert into TR600023 (codigo,tipo,orden,campo,texto,orden_texto) values (" + num(codigo) +
                        "," + num(tipo) + "," + num(orden) + ",";
    for (const auto &d : items_) {
        const QStringList p = piezas(d->datos);
        const QString nombre = q.StrQuoted(d->nombre);
        for (int j = 0; j < p.size(); ++j)
            q.ExecSQL({cab + nombre + "," + q.StrQuoted(p[j]) + "," + num(j) + ")"});
    }
    tx.commit();
}

void Tdatos::salvo_hojas(DBConn *db, DBConn *dbDNA, const std::vector<Tdatos *> &hojas)
{
    if (hojas.empty())
        return;
    Tdatos &cara = *hojas.front();
    DBConn::Transaction tx(*db);
    // The type 4 sheets must be in memory before cara.salvo, whose delete takes them out of the
    // table. cargo leaves each one with its own keys, so it goes back to the same sheet number.
    std::vector<std::unique_ptr<Tdatos>> otras;
    if (cara.tipo == 1)
        for (int o : ordenes_guardados(db, cara.codigo, 4)) {
            otras.push_back(std::make_unique<Tdatos>(db, dbDNA));
            otras.back()->cargo(4, cara.codigo, o);
        }
    // This call does the deleting; the ones after it pass false because a second delete for a type
    // 1 sheet would remove what has just been written. Each salvo opens its own transaction inside
    // the one above, and the final commit closes the set.
    cara.salvo(true);
    for (size_t i = 1; i < hojas.size(); ++i)
        hojas[i]->salvo(false);
    for (const auto &o : otras)
        o->salvo(false);
    tx.commit();
}

QList<int> Tdatos::ordenes_guardados(DBConn *db, int codigo, int tipo)
{
    TVlxQuery q(db);
    q.Open({"select distinct orden from TR600023", "where codigo = " + num(codigo), "and tipo = " + num(tipo),
            "order by orden"});
    QList<int> r;
    for (; !q.Eof(); q.Next())
        r << q.Field(0).AsInteger();
    q.Close();
    return r;
}

void Tdatos::cargo_consulta_impresion(int tipoDoc, int cod)
{
    QString sql = consulta_impresion(tipoDoc);
    // A type without a built-in query leaves `filas` with the rows of the previous one.
    if (sql.isEmpty())
        return;
    sql.replace("[CODIGO]", num(cod));
    TVlxQuery &q = *cons_impr_;
    q.Close();
    // The statement is kept as one text with CR LF breaks, while Open takes a list of lines. On
    // failure the cursor is closed before the error goes on as an AppError carrying the driver's
    // message.
    try {
        q.Open(sql.split("\r\n"));
    } catch (const DbError &e) {
        q.Close();
        throw AppError("Error al intentar ejecutar consulta de impresion. ERROR: " + e.driverMessage());
    }
    filas.leo(q);
}

void Tdatos::cargoConsultaDeImpresion(QStringList *lres, int tipoDoc)
{
    if (!lres)
        return;
    // The whole statement goes in as a single list item, line breaks included, so the list's size
    // is not the number of lines.
    lres->clear();
    *lres << consulta_impresion(tipoDoc);
}

void Tdatos::modificarConsultaDeImpresion(const QStringList *newQuery, int tipoDoc)
{
    if (!newQuery)
        return;
    // The old query and the new one change places in one unit: a failure
    // leaves the type's stored query as it was.
    TVlxQuery &q = *consDNA;
    DBConn::Transaction tx(*q.Database());
    const QString t = num(tipoDoc);
    try {
        // The new query is first written under the type -9999 and renamed at the end. Rows already
        // under that number would mix with it, so they go first.
        q.ExecSQL({"delete from IMPTE007 where tipo = -9999"});
    } catch (const DbError &) {
        throw AppError("No se pudo borrar la consulta de impresion del tipo " + t);
    }
    try {
        // One row per line, with the line's index as orden.
        for (int i = 0; i < newQuery->size(); ++i) {
            q.ExecSQL({"insert into IMPTE007 (tipo, orden)", "values(-9999," + num(i) + ")"});
            q.ExecSQL({"update IMPTE007 set", "texto = " + q.StrQuoted(newQuery->at(i)), "where tipo = -9999",
                       "and orden = " + num(i)});
        }
    } catch (const DbError &) {
        throw AppError("No se pudo guardar la nueva consulta de impresion (1)");
    }
    // The old rows can go only now that the new ones are complete, and must go before the rename,
    // or both queries would share the type. An empty list leaves the type with no rows.
    try {
        q.ExecSQL({"delete from IMPTE007 where tipo = " + t});
    } catch (const DbError &) {
        throw AppError("No se pudo borrar la consulta de impresion del tipo " + t);
    }
    try {
        q.ExecSQL({"update IMPTE007 set", "tipo = " + t, "where tipo = -9999"});
    } catch (const DbError &) {
        throw AppError("No se pudo guardar la nueva consulta de impresion (2)");
    }
    tx.commit();
}

void Tdatos::ejecutarConsultaDeImpresion(const QStringList *query)
{
    if (!query)
        return;
    // The query runs as given: "[CODIGO]" is not replaced, and the rows stay in cons_impr_ without
    // being read into `filas`.
    TVlxQuery &q = *cons_impr_;
    try {
        q.Open(*query);
    } catch (const DbError &e) {
        q.Close();
        throw AppError("Error al ejecutar la consulta. Error: " + e.driverMessage());
    }
}

void Tdatos::reemplazo_campo(int cod, int tipoDoc, const QString &campo, const QString &texto, bool continuacion)
{
    TVlxQuery &q = *cons;
    // One condition serves both the select and the delete, so the sheets noted are exactly those
    // that lose the box.
    const QStringList donde{"WHERE codigo = " + num(cod),
                            continuacion && tipoDoc == 1 ? "AND (tipo = 1 OR tipo = 3)" : "AND tipo = " + num(tipoDoc),
                            "AND campo = " + q.StrQuoted(campo)};
    DBConn::Transaction tx(*q.Database());
    // The sheets have to be noted before the delete, since afterwards nothing tells which ones had
    // the box. A box stored on sheets (1,0), (3,1) and (3,2) is written again on those three; a
    // box stored nowhere is not created.
    QList<QPair<int, int>> hojas;
    q.Open(QStringList{"SELECT DISTINCT tipo, orden FROM TR600023"} + donde);
    for (; !q.Eof(); q.Next())
        hojas << qMakePair(q.Field(0).AsInteger(), q.Field(1).AsInteger());
    q.Close();
    // Every stored piece of the box goes, and the text comes back as the one
    // encoded piece a store would write: a box kept in several pieces does not
    // load the text once per piece.
    q.ExecSQL(QStringList{"DELETE FROM TR600023"} + donde);
    // The text counts as one line, so piezas adds its closing break as for any stored box; a long
    // one may still take several pieces.
    const QStringList p = piezas({texto});
    for (const auto &[t, o] : hojas)
        for (int j = 0; j < p.size(); ++j)
            q.ExecSQL({"insert into TR600023 (codigo,tipo,orden,campo,texto,orden_texto) values (" + num(cod) + "," +
                       num(t) + "," + num(o) + "," + q.StrQuoted(campo) + "," + q.StrQuoted(p[j]) + "," + num(j) +
                       ")"});
    tx.commit();
}

void Tdatos::seteo_numDNA_enImpresion(int cod, int tipoDoc, const QString &numDNA)
{
    reemplazo_campo(cod, tipoDoc, "CAMPO4-0", numDNA, true);
}

void Tdatos::seteo_fecEmision_enImpresion(int cod, int tipoDoc, const QString &fecEmision)
{
    reemplazo_campo(cod, tipoDoc, "CAMPO6-0", fecEmision, true);
}

void Tdatos::seteo_dato_enImpresion(int cod, int tipoDoc, const QString &campo, const QString &valor)
{
    // A blank box name is ignored. Unlike the two setters above, this one passes false, so type 1
    // does not reach the type 3 sheets.
    if (campo.trimmed().isEmpty())
        return;
    reemplazo_campo(cod, tipoDoc, campo, valor, false);
}

void Tdatos::seteo_registro_mic(int cod, const QString &numero, const QString &fecha)
{
    DBConn::Transaction tx(*db());
    seteo_numDNA_enImpresion(cod, 1, numero);
    seteo_fecEmision_enImpresion(cod, 1, fecha);
    tx.commit();
}

void Tdatos::copio_crt(int origen, int copia, const QString &numero)
{
    if (!Existen_Datos_Cargados(2, origen))
        return;
    // cargo sets codigo to the source, so the new code has to be assigned after it and before
    // salvo. Only sheet 0 is copied, and salvo replaces a sheet 0 the copy already had.
    cargo(2, origen, 0);
    codigo = copia;
    if (Tdato *d = get_campo("CAMPO2-0"))
        d->datos = QStringList{numero};
    salvo();
}

void Tdatos::copia_limpia_deDatos(int tipoID, int ordenID, int codigoOrigen, int codigoDestino)
{
    // The keys already name the destination while the query below reads the source. Nothing is
    // written here; that takes a later salvo.
    codigo = codigoDestino;
    tipo = tipoID;
    orden = ordenID;
    TVlxQuery &q = *cons;
    q.Open({"SELECT *", "FROM TR600023", "WHERE tipo = " + num(tipoID), "AND codigo = " + num(codigoOrigen),
            "AND orden = " + num(ordenID), "ORDER BY campo, orden_texto"});
    for (; !q.Eof(); q.Next())
        add_campo(q.FieldByName("campo").AsString())->datos << q.FieldByName("texto").AsString();
    q.Close();
}
