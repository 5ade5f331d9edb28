/*
 * Keeps the image history of one CRT as an ordered list and moves it to and from its table. One
 * column binding serves both directions: cargo appends the rows in stored order, and salvo
 * renumbers them by position and replaces what was stored. Searches walk the list and give null
 * when nothing matches; the pointers they return belong to the list and die when it is cleared.
 */
#include "documents/mic_crt_imagenes.h"

#include "core/campos.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "documents/mic_tablas.h"

namespace {
// The manifest and the CRT are the parent's keys: loaded, written by the parent.
const Campos<mic_crt_imagen_t> &campos()
{
    using I = mic_crt_imagen_t;
    // `orden` is written from the entry itself, so salvo must number the entries before it takes
    // their rows.
    static const Campos<I> c{tablas_mic::imagenes(),
                             {{"mic", &I::mic, Campo_SinEscribir},
                              {"crt", &I::crt, Campo_SinEscribir},
                              {"orden", &I::orden},
                              {"imagen", &I::imagen},
                              {"secuencial", &I::secuencial},
                              {"operacion", &I::operacion}}};
    return c;
}
}  // namespace

RegistroMaestro mic_crt_imagen_t::fila() const { return campos().valores(*this); }

void mic_crt_imagen_t::leo(const TVlxQuery &q) { campos().cargo(*this, q); }

mic_crt_imagen_t *mic_crt_imagenes_t::add_imagen(int imagen)
{
    // An image already in the history comes back untouched, whatever its pending change.
    if (mic_crt_imagen_t *e = get_imagen(imagen))
        return e;
    mic_crt_imagen_t *e = add();
    e->imagen = imagen;
    // Count() already includes the new entry: with two entries before it, the sequence is 3.
    e->secuencial = Count();
    e->operacion = "A";
    return e;
}

mic_crt_imagen_t *mic_crt_imagenes_t::get_imagen(int imagen) const
{
    return primero_que([&](const mic_crt_imagen_t &e) { return e.imagen == imagen; });
}

mic_crt_imagen_t *mic_crt_imagenes_t::get_imagen_ultima() const { return get_item(Count() - 1); }

mic_crt_imagen_t *mic_crt_imagenes_t::get_imagen_por_datos(int imagen, int sec, const QString &oper) const
{
    return primero_que(
        [&](const mic_crt_imagen_t &e) { return e.imagen == imagen && e.secuencial == sec && e.operacion == oper; });
}

mic_crt_imagen_t *mic_crt_imagenes_t::get_imagen_por_secuencial(int sec) const
{
    return primero_que([&](const mic_crt_imagen_t &e) { return e.secuencial == sec; });
}

mic_crt_imagen_t *mic_crt_imagenes_t::get_imagen_ultima_baja() const
{
    return ultimo_que([](const mic_crt_imagen_t &e) { return e.operacion == "B"; });
}

int mic_crt_imagenes_t::get_numero_ultimaSegunSecuencial() const
{
    int r = 0;
    // Each entry is compared with its neighbour only, so a lone entry gives 0. Sequences 1, 3, 2
    // with images 10, 11, 12 give 11.
    for (int i = 1; i < Count(); ++i)
        if (get_item(i)->secuencial > get_item(i - 1)->secuencial)
            r = get_item(i)->imagen;
    return r;
}

bool mic_crt_imagenes_t::cargo(int mic, int crt, TVlxQuery &cons)
{
    cons.Open({"SELECT *", "FROM " + tablas_mic::imagenes().tabla, "WHERE mic = " + QString::number(mic),
               "AND crt = " + QString::number(crt), "ORDER BY orden"});
    while (!cons.Eof()) {
        add()->leo(cons);
        cons.Next();
    }
    cons.Close();
    return true;
}

bool mic_crt_imagenes_t::salvo(int mic, int crt, TVlxQuery &cons)
{
    QList<RegistroMaestro> filas;
    int i = 0;
    for (mic_crt_imagen_t &e : *this) {
        e.mic = mic;
        e.crt = crt;
        e.orden = i++;
        filas << e.fila();
    }
    RegistroMaestro padre;
    padre.entero("mic", mic).entero("crt", crt);
    // No order column is passed because each row already carries its `orden`; an empty history
    // just removes the stored rows.
    reemplazo_hijos(cons, tablas_mic::imagenes(), padre, filas, {});
    return true;
}

void mic_crt_imagenes_t::copio_de(const mic_crt_imagenes_t &otra)
{
    Clear();
    for (const mic_crt_imagen_t &e : otra)
        *add() = e;
}

QList<QStringList> mic_crt_imagenes_t::filas() const
{
    QList<QStringList> r;
    for (const mic_crt_imagen_t &e : *this)
        r << QStringList{QString::number(e.imagen), QString::number(e.secuencial), e.operacion};
    return r;
}
