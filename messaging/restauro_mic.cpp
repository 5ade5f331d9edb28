/*
 * Brings a manifest in line with what a customs answer names, then stores it. falta_para_restaurar
 * belongs first, because aplico_restauracion reports no missing data; marco_restaurado then sets
 * the marks that guardo_restaurado saves. reseteo_sin_dna is the separate path for a manifest
 * without a customs number and does its own saving.
 */
#include "messaging/restauro_mic.h"

#include "core/dbconn.h"
#include "core/xml_nodos.h"
#include "documents/mic.h"
#include "platform/xml_doc.h"

namespace {

const QString kCrts = "CONOCIMIENTO_DOVEZIRUV";

bool es_texto(const XmlNodo &n) { return n && n.es_elemento_texto() && !n.texto().trimmed().isEmpty(); }

}  // namespace

QString falta_para_restaurar(const XmlNodo &raiz)
{
    if (!es_texto(raiz.hijo("NRO_ORIGINAL")))
        return "Datos del mic no existen en DNA";
    // An entry without CONOC names no CRT, so it is passed over here, as in aplico_restauracion,
    // even if its NRO_DNA is missing.
    for (const XmlNodo &c : raiz.hijo(kCrts).hijos()) {
        const XmlNodo conoc = c.hijo("CONOC");
        if (conoc && !es_texto(c.hijo("NRO_DNA")))
            return "DNA no informó el Nro DNA del CRT " + conoc.texto().trimmed() + ".";
    }
    return {};
}

void aplico_restauracion(const XmlNodo &raiz, mic_t &m, bool numerado_al_cargar)
{
    // Must run before the loop, which only registers again the CRTs the answer names; run
    // afterwards it would undo them.
    m.desnumero_crts_en_memoria();
    if (es_texto(raiz.hijo("NRO_ORIGINAL"))) {
        m.fecha_manif = raiz.hijo("CTFCHNUM").texto();
        m.deposito = raiz.hijo("CTDEPO").texto().trimmed();
    }
    for (const XmlNodo &c : raiz.hijo(kCrts).hijos()) {
        const XmlNodo conoc = c.hijo("CONOC");
        if (!conoc)
            continue;
        Mic_CRT_t *e = m.crts.get_numero_crt(conoc.texto().trimmed());
        if (!e)
            continue;
        e->numero_dna = c.hijo("NRO_DNA").texto().trimmed().toInt();
        e->operacion.clear();
        if (mic_crt_imagen_t *u = e->imagenes.get_imagen_ultima(); u && numerado_al_cargar)
            u->operacion.clear();
        for (const XmlNodo &f : c.hijos()) {
            if (f.nombre().trimmed().toUpper() != "FILA_LINEA")
                continue;
            const XmlNodo nro = f.hijo("NROLIN");
            if (!nro)
                continue;
            if (Mic_linea_t *l = e->lineas.get_linea(nro.texto().trimmed().toInt())) {
                l->numerado = true;
                l->operacion.clear();
            }
        }
    }
}

void marco_restaurado(mic_t &m)
{
    m.estado = Aceptado;
    m.tipo_reg.clear();
    m.numerado = true;
    m.modificado = false;
}

void guardo_restaurado(mic_t &m)
{
    DBConn::Transaction tx(*m.db());
    m.reduzco_imagenes_crts();
    m.mic_aut = 0;
    m.salvo(false);
    if (m.numerado)
        m.seteo_numerado(m.id(), true);
    tx.commit();
}

void reseteo_sin_dna(mic_t &m)
{
    // The fields are set before salvo so that it stores the new values.
    DBConn::Transaction tx(*m.db());
    m.estado = Preparado;
    m.tipo_reg.clear();
    m.numerado = false;
    m.desnumero_crts();
    m.modificado = false;
    m.mic_aut = 0;
    m.salvo(false);
    m.seteo_numerado(m.id(), false);
    tx.commit();
}
