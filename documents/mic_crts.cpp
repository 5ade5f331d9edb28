/*
 * Holds the CRT entries of a manifest with their lines, container associations and image
 * histories, and moves them to and from four tables. The loads share cargo_filas, which reads the
 * entries first and then hangs the child rows on them by CRT code. Going back, filas flattens the
 * tree into row values, which salvo uses to rewrite everything and salvo_cambios compares with an
 * earlier set to update in place. The flag en_posicion_ links both directions: it tells whether
 * stored orders match list positions, without which the in-place way is refused.
 */
#include "documents/mic_crts.h"

#include "core/campos.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "documents/mic_saldos.h"
#include "documents/mic_tablas.h"

// ---- Mic_CRT_t ----

namespace {

// The sum of one amount over the lines, in line order.
double suma(const Mic_lineas_t &lineas, double Mic_linea_t::*importe)
{
    // Withdrawn lines ("B") count here too, unlike in afectado; with no lines the sum is 0.
    double s = 0;
    for (const Mic_linea_t &l : lineas)
        s += l.*importe;
    return s;
}

}  // namespace

double Mic_CRT_t::monto_flete() const { return suma(lineas, &Mic_linea_t::monto_flete); }
double Mic_CRT_t::monto_seguro() const { return suma(lineas, &Mic_linea_t::monto_seguro); }
double Mic_CRT_t::cant_bultos() const { return suma(lineas, &Mic_linea_t::bultos); }
double Mic_CRT_t::peso_bruto() const { return suma(lineas, &Mic_linea_t::pesobruto); }

// An empty result means no lines or mixed kinds: "CJ", "CJ" gives "CJ", while "CJ", "PL" gives
// nothing.
QString Mic_CRT_t::doyTipoDeBultoSiEsUnico() const
{
    if (lineas.vacia())
        return {};
    const QString t = lineas.get_item(0)->tipoBulto;
    for (const Mic_linea_t &l : lineas)
        if (l.tipoBulto != t)
            return {};
    return t;
}

void Mic_CRT_t::inicializar()
{
    cod_crt = 0;
    numero_crt.clear();
    empresa = paisOrigen = remitente = paisDestino = destino = ciudadDestino = 0;
    destinatario = destinatario_transito = consignatario = notificar = 0;
    transito = false;
    transito_destinatario = 0;
    flete = seguro = 0;
    // An emptied entry starts as an addition; cargo_filas replaces both marks for a stored one.
    operacion = operacion_dna = "A";
    numero_dna = numero_armado = 0;
    imagen = sec_imagen = imagen_num = sec_imagen_num = 0;
    Prorrateo_Flete = Prorrateo_Seguro = 0;
    lineas.Clear();
    imagenes.Clear();
}

// ---- Mic_CRTS_t ----

namespace {
// An entry's columns, in the order its row is written after the manifest.
const Campos<Mic_CRT_t> &campos()
{
    using C = Mic_CRT_t;
    // `orden` is not bound here, since the save adds it from the list position. The change code is
    // written through operacion_a_guardar(), so the stored value may differ from the one in memory
    // until operaciones_guardadas aligns them.
    static const Campos<C> c{tablas_mic::crts(),
                             {{"cod_crt", &C::cod_crt},
                              {"numero_dna", &C::numero_dna},
                              {"imagen", &C::imagen},
                              {"sec_imagen", &C::sec_imagen},
                              {"imagen_num", &C::imagen_num},
                              {"sec_imagen_num", &C::sec_imagen_num},
                              {"operacion", &C::operacion, [](const C &e) { return QVariant(e.operacion_a_guardar()); },
                               Campo_Recorto}}};
    return c;
}
}  // namespace

Mic_CRT_t *Mic_CRTS_t::get_cod_crt(int codigo) const
{
    return primero_que([&](const Mic_CRT_t &c) { return c.cod_crt == codigo; });
}

Mic_CRT_t *Mic_CRTS_t::agrego_crt(int cod_crt)
{
    // Keeps one entry per CRT code, which the child rows rely on to find their parent.
    if (Mic_CRT_t *c = get_cod_crt(cod_crt))
        return c;
    Mic_CRT_t *c = add();
    c->cod_crt = cod_crt;
    return c;
}

Mic_CRT_t *Mic_CRTS_t::get_numero_crt(const QString &numero) const
{
    return primero_que([&](const Mic_CRT_t &c) { return c.numero_crt == numero; });
}

Mic_CRT_t *Mic_CRTS_t::get_numero_dna(int nro_dna) const
{
    // Searches from the end, so when several entries share a number the last one wins; asking for
    // 0 gives the last unregistered entry.
    return ultimo_que([&](const Mic_CRT_t &c) { return c.numero_dna == nro_dna; });
}

// Appends to what the list holds: loading the same manifest twice without emptying it would double
// the lines and images of each entry. `filtro` narrows the entries only; child rows are read for
// the whole manifest and those without a loaded entry are skipped.
void Mic_CRTS_t::cargo_filas(int mic, const QString &filtro, TVlxQuery &cons, bool completo)
{
    const QString m = QString::number(mic);
    en_posicion_ = true;
    // Reads the current row, so it must run before Next(). Stored orders 0, 1, 3 clear the flag at
    // the third row, which stands at position 2.
    const auto en_posicion = [&](int posicion) {
        if (cons.FieldByName("orden").AsInteger() != posicion)
            en_posicion_ = false;
    };
    // The entries, with the CRT's number.
    cons.Open({"select a.*, c.numero as numero_crt",
               "from " + campos().tabla() + " a left join TR600004 c on c.codigo=a.cod_crt",
               "where a.codigo = " + m + filtro, "order by a.orden"});
    while (!cons.Eof()) {
        const int posicion = Count();
        Mic_CRT_t *c = agrego_crt(cons.FieldByName("cod_crt").AsInteger());
        // A repeated CRT code adds no entry, so the list does not grow and -1, which is no
        // position, is passed to clear the flag. The repeated row's values then overwrite those of
        // the first.
        en_posicion(Count() > posicion ? posicion : -1);
        campos().cargo(*c, cons);
        c->numero_crt = cons.FieldByName("numero_crt").AsString();  // the CRT's, joined
        c->operacion_dna = "X";
        cons.Next();
    }
    cons.Close();
    if (vacia())
        return;

    // Their lines, in order within each CRT, with their package kinds: every
    // load composes the same package-kind and goods boxes.
    cons.Open({"select *", "from " + tablas_mic::lineas().tabla, "where codigo=" + m, "order by orden"});
    while (!cons.Eof()) {
        if (Mic_CRT_t *c = get_cod_crt(cons.FieldByName("cod_crt").AsInteger())) {
            // Counted before the append, so it is the position this line is about to take within
            // its own CRT.
            en_posicion(c->lineas.Count());
            c->lineas.add()->leo(cons);
        }
        cons.Next();
    }
    cons.Close();
    // A partial load has no associations or image histories. Saving it with salvo would replace
    // the stored ones by none.
    if (!completo)
        return;

    // Packages per container of each line.
    cons.Open({"select * from " + tablas_mic::asociaciones().tabla, "where codigo=" + m, "order by contenedor"});
    while (!cons.Eof()) {
        Mic_CRT_t *c = get_cod_crt(cons.FieldByName("conocimiento").AsInteger());
        // An association needs both its CRT and its line in memory; otherwise the row is passed
        // over.
        Mic_linea_t *l = c ? c->lineas.get_linea(cons.FieldByName("linea").AsInteger()) : nullptr;
        if (l)
            l->Asoc_Cont.agrego_fila(cons);
        cons.Next();
    }
    cons.Close();

    // Image histories.
    cons.Open({"SELECT *", "FROM " + tablas_mic::imagenes().tabla, "WHERE mic = " + m, "ORDER BY crt, orden"});
    // Sorting by CRT first keeps each history together, with its own orders rising from its first
    // entry.
    while (!cons.Eof()) {
        if (Mic_CRT_t *c = get_cod_crt(cons.FieldByName("crt").AsInteger())) {
            en_posicion(c->imagenes.Count());
            c->imagenes.add()->leo(cons);
        }
        cons.Next();
    }
    cons.Close();
}

bool Mic_CRTS_t::cargo(int mic, TVlxQuery &cons, bool completo)
{
    cargo_filas(mic, {}, cons, completo);
    return true;
}

bool Mic_CRTS_t::cargo_por_crt(int mic, int c, TVlxQuery &cons)
{
    // An entry stored further down than the first lands at position 0 here, which clears the flag
    // and rules out salvo_cambios for this list.
    cargo_filas(mic, " and a.cod_crt = " + QString::number(c), cons, true);
    return true;
}

void Mic_CRTS_t::cargo_para_impresion(int mic, TVlxQuery &cons)
{
    Clear();
    // A row written without a change code is not a deletion either.
    cargo_filas(mic, " and (a.operacion is null or a.operacion <> " + cons.StrQuoted("B") + ")", cons, false);
}

QList<LineaCrt> Mic_CRTS_t::lineas_guardadas(int codigo, TVlxQuery &cons)
{
    QList<LineaCrt> r;
    cons.Open(
        {"select cod_crt,linea", "from " + tablas_mic::lineas().tabla, "where codigo=" + QString::number(codigo)});
    for (; !cons.Eof(); cons.Next())
        r << LineaCrt{cons.Field(0).AsInteger(), cons.Field(1).AsInteger()};
    cons.Close();
    return r;
}

// Not const: it stamps the manifest, CRT and position on the image entries while flattening them.
Mic_CRTS_t::Filas Mic_CRTS_t::filas(int codigo)
{
    Filas f;
    f.en_posicion = en_posicion_;
    for (Mic_CRT_t &c : *this) {
        f.crts << campos().valores(c);
        int orden = 0;
        for (const Mic_linea_t &l : c.lineas) {
            // The order restarts at 0 for each CRT: two lines in the first and one in the second
            // give 0, 1, 0.
            f.lineas << RegistroMaestro().entero("orden", orden++).entero("cod_crt", c.cod_crt).agrego(l.fila());
            l.Asoc_Cont.filas(c.cod_crt, l.linea, f.asociaciones);
        }
        int j = 0;
        for (mic_crt_imagen_t &e : c.imagenes) {
            e.mic = codigo;
            e.crt = c.cod_crt;
            e.orden = j++;
            f.imagenes << RegistroMaestro().entero("crt", c.cod_crt).agrego(e.fila());
        }
    }
    return f;
}

void Mic_CRTS_t::salvo(int codigo, TVlxQuery &cons, bool nuevo, const QList<LineaCrt> &previas)
{
    // The lines allocated so far: each gets its balance recomputed after the rewrite.
    QList<LineaCrt> recalcular = previas;
    for (const Mic_CRT_t &c : *this)
        for (const Mic_linea_t &l : c.lineas)
            recalcular << LineaCrt{c.cod_crt, l.linea};
    const Filas f = filas(codigo);
    const RegistroMaestro manifiesto = RegistroMaestro().entero("codigo", codigo);
    // Rewritten whole, every row is stored under its position.
    en_posicion_ = true;
    if (nuevo) {
        inserto_hijos(cons, tablas_mic::crts(), manifiesto, f.crts, "orden", 0);
        // The empty order column matters: the rows carry an order per CRT, and a position over the
        // whole list would overwrite it.
        inserto_hijos(cons, tablas_mic::lineas(), manifiesto, f.lineas, {});
        inserto_hijos(cons, tablas_mic::asociaciones(), manifiesto, f.asociaciones, {});
        inserto_hijos(cons, tablas_mic::imagenes(), RegistroMaestro().entero("mic", codigo), f.imagenes, {});
        saldos_de_lineas_bloqueadas(cons, recalcular);
        return;
    }
    reemplazo_hijos(cons, tablas_mic::crts(), manifiesto, f.crts, "orden", 0);
    reemplazo_hijos(cons, tablas_mic::lineas(), manifiesto, f.lineas, {});
    reemplazo_hijos(cons, tablas_mic::asociaciones(), manifiesto, f.asociaciones, {});
    // The history table names its manifest column `mic`, not `codigo`, so it needs its own parent
    // key.
    reemplazo_hijos(cons, tablas_mic::imagenes(), RegistroMaestro().entero("mic", codigo), f.imagenes, {});
    saldos_de_lineas_bloqueadas(cons, recalcular);
}

// Gives false without writing when the stored orders are not the positions: with orders 0 and 2
// stored, an update aimed at position 1 would find no row. No balance is recomputed here, so the
// lines must allocate what they did before.
bool Mic_CRTS_t::salvo_cambios(int codigo, TVlxQuery &cons, const Filas &antes, const Filas &ahora)
{
    if (!antes.en_posicion)
        return false;
    const RegistroMaestro manifiesto = RegistroMaestro().entero("codigo", codigo);
    // The chain stops at the first table that gives false and leaves the later ones unwritten.
    // Entries are matched by position, the other rows by the key columns named in each call.
    return actualizo_hijos(cons, tablas_mic::crts(), manifiesto, antes.crts, ahora.crts, {}, "orden", 0) &&
           actualizo_hijos(cons, tablas_mic::lineas(), manifiesto, antes.lineas, ahora.lineas, {"cod_crt", "orden"}) &&
           actualizo_hijos(cons, tablas_mic::asociaciones(), manifiesto, antes.asociaciones, ahora.asociaciones,
                           {"conocimiento", "linea", "contenedor"}) &&
           actualizo_hijos(cons, tablas_mic::imagenes(), RegistroMaestro().entero("mic", codigo), antes.imagenes,
                           ahora.imagenes, {"crt", "orden"});
}

// The outputs are zeroed first, so a CRT or line that is not carried gives 0 in all three.
void Mic_CRTS_t::afectado(int cod_crt, int linea, double &bultos, double &peso, double &valor) const
{
    bultos = peso = valor = 0;
    for (const Mic_CRT_t &c : *this)
        if (c.cod_crt == cod_crt)
            for (const Mic_linea_t &l : c.lineas)
                if (l.linea == linea && l.operacion != "B") {
                    bultos += l.bultos;
                    peso += l.pesobruto;
                    valor += l.valor;
                }
}

bool Mic_CRTS_t::tiene_lineas() const
{
    for (const Mic_CRT_t &c : *this)
        if (c.lineas.tiene_lineas_sin_baja())
            return true;
    return false;
}

// The image histories are not consulted: a pending image counts only through the change code of
// its entry.
bool Mic_CRTS_t::tiene_cambios() const
{
    for (const Mic_CRT_t &c : *this)
        if (!c.operacion.isEmpty() || c.lineas.tiene_cambios())
            return true;
    return false;
}

QString Mic_CRTS_t::operacion_de_crts() const
{
    QString crts, lineas;
    for (const Mic_CRT_t &c : *this) {
        // The last changed entry decides the wording: "I" followed by "A" gives "Crts", and the
        // reverse gives "Imagen de Crts".
        if (!c.operacion.isEmpty())
            crts = c.operacion == "I" ? "Imagen de Crts" : "Crts";
        if (c.lineas.tiene_cambios())
            lineas = "Lineas";
    }
    QString r = "Modificacion de " + crts;
    if (!crts.isEmpty() && !lineas.isEmpty())
        r += " y " + lineas;
    else if (crts.isEmpty())
        r += lineas;
    return r;
}

void Mic_CRTS_t::marco_alta()
{
    for (Mic_CRT_t &c : *this) {
        c.operacion = "A";
        // With the number back at 0, ordenar_por_nro_dna treats the entry as unregistered and
        // gives it a fresh number.
        c.numero_dna = 0;
        c.lineas.marco_alta();
    }
}

// Leaves in memory the change codes that a save writes, with the same "X" mark cargo_filas gives a
// loaded entry.
void Mic_CRTS_t::operaciones_guardadas()
{
    for (Mic_CRT_t &c : *this) {
        c.operacion = c.operacion_a_guardar();
        c.operacion_dna = "X";
        for (Mic_linea_t &l : c.lineas) {
            l.operacion = l.operacion_a_guardar();
            l.operacion_dna = "X";
        }
    }
}

// Numbers 0, 3, 1 end up ordered 1, 3, 0 and get numero_armado 1, 3, 4: registered entries keep
// theirs and the rest continue from the highest.
void Mic_CRTS_t::ordenar_por_nro_dna()
{
    int max = 0;
    for (Mic_CRT_t &c : *this)
        if (c.numero_dna >= 1) {
            c.numero_armado = c.numero_dna;
            max = std::max(max, c.numero_dna);
        }
    // Registered entries first by their number; the others keep their order.
    auto clave = [](const Mic_CRT_t *c) { return c->numero_dna >= 1 ? qint64(c->numero_dna) : qint64(1) << 40; };
    bool cambio = true;
    while (cambio) {
        cambio = false;
        for (int i = 0; i + 1 < Count(); ++i)
            if (clave(get_item(i)) > clave(get_item(i + 1))) {
                Exchange(i, i + 1);
                cambio = true;
                // The entries no longer stand at the order they are stored under.
                en_posicion_ = false;
            }
    }
    for (Mic_CRT_t &c : *this)
        if (c.numero_dna == 0)
            c.numero_armado = ++max;
}

// Writes to the tables only; entries in memory keep their change code. The manifest is flagged as
// modified even when the second update matches no row.
void Mic_CRTS_t::seteo_operacion(int mic, int crt, const QString &oper, TVlxQuery &cons)
{
    cons.ExecSQL({"update TR600007 set", "modificado=1", "where codigo=" + QString::number(mic)});
    QStringList sql{"update TR600008 set", "operacion=" + cons.StrQuoted(oper), "where codigo=" + QString::number(mic),
                    "and cod_crt=" + QString::number(crt)};
    // An image change must not hide a pending addition, modification or withdrawal, so those rows
    // are left alone. The coalesce lets a null code through, since null "not in" a list is not
    // true in SQL and the row would be skipped.
    if (oper == "I")
        sql << "and coalesce(operacion, " + cons.StrQuoted("") + ") not in (" + cons.StrQuoted("A") + ", " +
                   cons.StrQuoted("M") + ", " + cons.StrQuoted("B") + ")";
    cons.ExecSQL(sql);
}
