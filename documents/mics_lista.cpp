/*
 * Holds the manifests that have image rows of one CRT and writes their edited histories back.
 * cargo_por_crt_imagenes fills the list and notes each manifest's version. Before changing rows, a
 * caller takes the manifests with tomo_manifiesto or tomo_manifiestos, which compare that version
 * with the stored one, then deletes the old rows with borro_imagenes and inserts the edited ones
 * with salvo_imagenes. The methods share the one query `cons`, so a result set is read to its end
 * and closed before the next statement.
 */
#include "documents/mics_lista.h"

#include <algorithm>

#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "documents/envio_en_curso.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"

mics_lista_t *mics_lista = nullptr;

bool mic_lista_t::cambio_imagenes() const
{
    // An empty operation marks an image as processed, so a last entry with any code is still
    // pending; an empty history gives false.
    const mic_crt_imagen_t *u = imagenes.get_imagen_ultima();
    return u && !u->operacion.isEmpty();
}

mics_lista_t::mics_lista_t(DBConn *db)
    : cons(std::make_unique<TVlxQuery>(db, true)), cons2(std::make_unique<TVlxQuery>(db, true))
{}

mics_lista_t::~mics_lista_t() = default;

mic_lista_t *mics_lista_t::add_mic(int cod)
{
    if (mic_lista_t *m = get_mic(cod))
        return m;
    mic_lista_t *m = add();
    m->codigo = cod;
    return m;
}

mic_lista_t *mics_lista_t::get_mic(int cod) const
{
    for (mic_lista_t &m : *this)
        if (m.codigo == cod)
            return &m;
    return nullptr;
}

mic_lista_t *mics_lista_t::get_mic_por_num(const QString &num) const
{
    for (mic_lista_t &m : *this)
        if (m.numero == num)
            return &m;
    return nullptr;
}

void mics_lista_t::cargo_por_crt_imagenes(int crt)
{
    // One pass over the CRT's rows, by manifest and position, with the manifest's number.
    const QString v = tablas_mic::cabezal().columna_version();
    // The left join keeps image rows whose manifest header is gone; their number comes back NULL.
    cons->Open({"select i.*, m.numero" + (v.isEmpty() ? QString() : ", m." + v + " as version_mic"),
                "from TR600128 i left join TR600007 m on m.codigo=i.mic", "where i.crt = " + QString::number(crt),
                "order by i.mic, i.orden"});
    while (!cons->Eof()) {
        mic_lista_t *m = add_mic(cons->FieldByName("mic").AsInteger());
        m->numero = cons->FieldByName("numero").AsString();
        // Without a header the version stays at -1, which sends tomo_manifiesto down its path
        // without a version comparison.
        if (!v.isEmpty() && !cons->FieldByName("numero").IsNull())
            m->version = cons->FieldByName("version_mic").AsInteger();
        mic_crt_imagen_t *e = m->imagenes.add();
        e->mic = m->codigo;
        e->crt = crt;
        e->orden = cons->FieldByName("orden").AsInteger();
        e->imagen = cons->FieldByName("imagen").AsInteger();
        e->secuencial = cons->FieldByName("secuencial").AsInteger();
        e->operacion = cons->FieldByName("operacion").AsString();
        *m->imagenesAux.add() = *e;
        cons->Next();
    }
    cons->Close();
}

QList<QStringList> mics_lista_t::filas_ultima_imagen() const
{
    QList<QStringList> r;
    for (const mic_lista_t &m : *this) {
        const mic_crt_imagen_t *u = m.imagenes.get_imagen_ultima();
        QString op;
        if (u) {
            if (u->operacion == "A")
                op = "Alta";
            else if (u->operacion == "B")
                op = "Baja";
            else if (u->operacion.isEmpty())
                op = "Procesado";
            else
                op = u->operacion;
        }
        // A manifest without images shows image 0 with a blank sequence and operation.
        r << QStringList{m.numero, QString::number(u ? u->imagen : 0),
                         u && u->secuencial != 0 ? QString::number(u->secuencial) : QString(), op};
    }
    return r;
}

void mics_lista_t::tomo_manifiesto(int mic_)
{
    const QString v = tablas_mic::cabezal().columna_version();
    const QString cod = QString::number(mic_);
    const mic_lista_t *m = get_mic(mic_);
    if (v.isEmpty() || !m || m->version < 0) {
        ::tomo_manifiestos(cons->Database(), cod);
        return;
    }
    // Only while it holds the version the list was read with.
    const QStringList donde{"where codigo=" + cod + " and " + v + "=" + QString::number(m->version)};
    // Check and increment are one statement: with version 7 read, it matches only while the row
    // still holds 7 and leaves 8. Zero rows means the header changed or vanished, and
    // motivo_sin_fila looks it up by code alone to word the refusal.
    if (ejecuto_contando(*cons, QStringList{"update TR600007 set " + v + "=" + v + "+1"} + donde) == 0)
        throw AppError(motivo_sin_fila(*cons, {"select codigo from TR600007", "where codigo=" + cod}));
    anoto_version_movida(cons->Database(), mic_, m->version);
    // Asked after the update, when the header row is already held.
    verifico_sin_envio(cons->Database(), cod);
}

void mics_lista_t::tomo_manifiestos()
{
    QList<int> codigos;
    for (const mic_lista_t &m : *this)
        codigos << m.codigo;
    std::sort(codigos.begin(), codigos.end());
    // A code listed twice must be taken once: the second take would find the version already moved
    // by the first and be refused.
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    for (int c : codigos)
        tomo_manifiesto(c);
}

void mics_lista_t::borro_imagenes(int mic_, int crt)
{
    cons->ExecSQL(
        {"DELETE", "FROM TR600128", "WHERE mic = " + QString::number(mic_), "and crt = " + QString::number(crt)});
}

bool mics_lista_t::salvo_imagenes()
{
    bool alguna = false;
    DBConn::Transaction tx(*cons->Database());
    for (mic_lista_t &m : *this) {
        int j = 0;
        for (mic_crt_imagen_t &e : m.imagenes) {
            e.mic = m.codigo;
            // Positions are renumbered from 0 in list order, so an entry removed while editing
            // leaves no gap: 0, 2, 3 is stored as 0, 1, 2.
            e.orden = j;
            const QString donde = "WHERE mic = " + QString::number(e.mic);
            cons->ExecSQL({"INSERT INTO TR600128 (mic,crt,orden) VALUES (" + QString::number(e.mic) + "," +
                           QString::number(e.crt) + "," + QString::number(j) + ")"});
            cons->ExecSQL({"UPDATE TR600128 SET", "imagen = " + QString::number(e.imagen),
                           ",secuencial = " + QString::number(e.secuencial),
                           ",operacion = " + cons->StrQuoted(e.operacion), donde, "AND crt = " + QString::number(e.crt),
                           "AND orden = " + QString::number(j)});
            alguna = true;
            ++j;
        }
    }
    tx.commit();
    return alguna;
}

void mics_lista_t::seteo_operacion_de_envio(int mic_, int crt, const QString &oper)
{
    // Works on the global manifest object with this list's query; while that object does not
    // exist, nothing is marked.
    if (mic)
        mic->crts.seteo_operacion(mic_, crt, oper, *cons);
}
