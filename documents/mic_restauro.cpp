// The un-registration of a manifest's CRTs split in two: the marks in memory,
// which a window may still drop, and the CRTs' image rows, written by the
// unit that saves the manifest.
#include <QHash>

#include "core/vlx_query.h"
#include "documents/crt.h"
#include "documents/mic.h"

namespace {
// The current image of each of the manifest's CRTs, in one read (0 for a CRT
// deleted meanwhile).
QHash<int, int> imagenes_actuales(TVlxQuery &q, const Mic_CRTS_t &crts)
{
    QStringList cods;
    for (const Mic_CRT_t &e : crts)
        cods << QString::number(e.cod_crt);
    QHash<int, int> r;
    if (cods.isEmpty())
        return r;
    q.Open({"select codigo,imagen from TR600004", "where codigo in (" + cods.join(',') + ")"});
    while (!q.Eof()) {
        r.insert(q.Field(0).AsInteger(), q.Field(1).AsInteger());
        q.Next();
    }
    q.Close();
    return r;
}
}  // namespace

void mic_t::desnumero_crts_en_memoria() { desnumero_crts(false); }

void mic_t::desnumero_crts(bool reduzco)
{
    DBConn::Transaction tx(*db_);
    const QHash<int, int> imagen = imagenes_actuales(*cons, crts);
    for (Mic_CRT_t &e : crts) {
        if (reduzco)
            crt_t::reduzco_imagenes(*cons, e.cod_crt, imagen.value(e.cod_crt));
        e.numero_dna = 0;
        e.operacion = "A";
        e.imagen = imagen.value(e.cod_crt);
        e.imagen_num = 0;
        e.sec_imagen = 0;
        e.sec_imagen_num = 1;
        if (mic_crt_imagen_t *u = e.imagenes.get_imagen_ultima())
            u->operacion = "A";
        e.lineas.desnumero_lineas();
    }
    tx.commit();
}

void mic_t::reduzco_imagenes_crts()
{
    DBConn::Transaction tx(*db_);
    const QHash<int, int> imagen = imagenes_actuales(*cons, crts);
    for (const Mic_CRT_t &e : crts)
        crt_t::reduzco_imagenes(*cons, e.cod_crt, imagen.value(e.cod_crt));
    tx.commit();
}
