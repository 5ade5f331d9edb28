/*
 * Asks the web host for a manifest by its customs number, checks the answer step by step and
 * copies it into a mic_t that can then be stored. consulto leaves the parsed document in the
 * object and the two copio methods read from it, so they are meant to run only after it returned
 * Ok. The two guardo functions share one transaction helper, which saves the copy under a new key
 * and marks it numbered.
 */
#include "messaging/consulta_mic.h"

#include "core/dbconn.h"
#include "core/fechas.h"
#include "core/servicios_web.h"
#include "core/xml_nodos.h"
#include "documents/mic.h"
#include "masterdata/camiones.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas.h"
#include "masterdata/semis.h"

QString texto_otro_numero(const QString &nro_respuesta)
{
    return "La respuesta de DNA corresponde a otro Mic (Nro DNA " + nro_respuesta + ").";
}

QString texto_no_es_respuesta(const QString &raiz)
{
    return "La respuesta de DNA no es la de una consulta de manifiesto (su elemento principal es <" + raiz + ">).";
}

ConsultaMic::Estado ConsultaMic::consulto(const QString &nro)
{
    // The previous document is dropped first, so a query that fails cannot leave an earlier
    // manifest's elements to be read.
    nro_dna = nro.trimmed();
    error.clear();
    doc = XmlDoc();
    TrabajoEnHilo t;
    corro_esperando(espero, t, "Consultando en DNA el Mic " + nro_dna + "...", [&] {
        respuesta = pido_servicio_web(ruta_registro_manifiesto(nro_dna), 120000, [&t] { return t.cancelado(); });
    });
    // Looked at before the status, so that a request the user stopped is reported as cancelled and
    // not as a failed connection.
    if (t.cancelado()) {
        error = kConsultaCancelada;
        return FallaPedido;
    }
    if (respuesta.status != 200) {
        // Status 0 means that no HTTP answer came: the Spanish reason is shown, or the raw one
        // when there is none. A status such as 503 gives "error HTTP 503".
        error = respuesta.status == 0 ? (respuesta.error_es.isEmpty() ? respuesta.error : respuesta.error_es)
                                      : "El servidor respondió con el error HTTP " + QString::number(respuesta.status);
        return FallaPedido;
    }
    if (respuesta.cuerpo.trimmed().isEmpty()) {
        error = kRespuestaVacia;
        return Vacia;
    }
    if (!doc.cargo(respuesta.cuerpo) || !raiz()) {
        error = QString(kRespuestaNoXml) + (doc.error().isEmpty() ? QString() : " " + doc.error() + ".");
        return NoEsXml;
    }
    // Every answer of the query carries NRO_ORIGINAL (empty when the manifest
    // does not exist); a page of another kind is no answer.
    if (!raiz().hijo("NRO_ORIGINAL")) {
        error = texto_no_es_respuesta(raiz().nombre());
        return NoEsRespuesta;
    }
    // An answer about another manifest is never applied to this one.
    const QString nombrado = texto("NRO_DNA");
    // An answer that names no number passes; case does not count, so "26uy000123" matches
    // "26UY000123".
    if (!nombrado.isEmpty() && nombrado.compare(nro_dna, Qt::CaseInsensitive) != 0) {
        error = texto_otro_numero(nombrado);
        return OtroNumero;
    }
    return Ok;
}

bool ConsultaMic::hay_texto(const QString &nombre) const
{
    // A direct child wins; the wider search runs only when the root has none of that name.
    XmlNodo n = raiz().hijo(nombre);
    if (!n)
        n = busco_nodo(raiz(), nombre);
    return n && n.es_elemento_texto() && !n.texto().trimmed().isEmpty();
}

QString ConsultaMic::texto(const QString &nombre) const { return doy_texto_nodo(raiz(), nombre); }

int ConsultaMic::entero(const QString &nombre) const { return doy_entero_nodo(raiz(), nombre); }

void ConsultaMic::copio_autorizacion(mic_t &m) const
{
    m.numero = texto("NRO_ORIGINAL");
    m.fecha_manif = texto("CTFCHNUM");
    // A missing or empty element keeps the value m already has, where a plain entero would write 0
    // over it.
    if (hay_texto("CTADUING"))
        m.zezezi_ingreso = entero("CTADUING");
    if (hay_texto("CTADUSAL"))
        m.zezezi_partida = entero("CTADUSAL");
    m.tipo = entero("CTTPOMIC");
    m.deposito = texto("CTDEPO");
    m.tipo_transp = entero("CTTPOTTRANSP");
    // Only "N" gives 0; a missing element counts as 1.
    m.lastre_aut = texto("CTLASTRE") == "N" ? 0 : 1;
    m.pais_origen = entero("CTPAISORI");
    m.pais_destino = entero("CTPAISDEST");
    if (hay_texto("CTCAMION"))
        m.camion = camiones->doy_codigo(texto("CTCAMION"));
    if (hay_texto("CTSEMI"))
        m.semi = semis->doy_codigo(texto("CTSEMI"));
    m.numero_dna = nro_dna;
    m.numerado = true;
    m.modificado = true;
    m.estado = Aceptado;
    m.tipo_reg = "M";
}

void ConsultaMic::copio_descarga(mic_t &m) const
{
    m.numero_dna = texto("NRO_DNA");
    m.numero = texto("NRO_ORIGINAL");
    m.empresa = empresa->doy_codigo(texto("NOM_EMP_TRANSP"));
    m.tipo = entero("CTTPOMIC");
    m.tipo_transp = entero("CTTPOTTRANSP");
    m.estado = ConCambios;
    m.deposito = texto("CTDEPO");
    m.fecha_manif = texto("CTFCHNUM");
    // A numbering date that converts to 0 leaves the crossing date as it was.
    if (const double cruce = fecha_de_aaaammdd(m.fecha_manif); cruce != 0)
        m.fecha_cruce = cruce;
    m.tipo_reg.clear();
    m.camion = camiones->doy_codigo(texto("CTCAMION"));
    m.semi = semis->doy_codigo(texto("CTSEMI"));
    m.pais_origen = entero("CTPAISORI");
    m.pais_destino = entero("CTPAISDEST");
    // Cities are looked up within a country, so both country codes have to be copied before this.
    m.ciudad_partida = Ciudades->doy_Codigo_Por_Pais_y_Nombre(m.pais_origen, texto("CTLUGPARTI"));
    m.ciudad_destino = Ciudades->doy_Codigo_Por_Pais_y_Nombre(m.pais_destino, texto("CTLUGDESTI"));
    m.zezezi_ingreso = entero("CTADUING");
    m.zezezi_partida = entero("CTADUSAL");
    m.numerado = true;
    m.FechaOficializacion = texto("CTFCHOFI");
    if (texto("CTLASTRE") == "S")
        m.lastre_aut = 1;
}

namespace {

// Saves `m` as a new manifest and marks it numbered inside `antes`'s unit;
// on failure its key goes back to none.
void guardo_nuevo(mic_t &m, const std::function<void()> &antes)
{
    // Undoing the transaction does not touch the object in memory, so its key is kept here to be
    // put back by hand.
    const int previo = m.id();
    try {
        DBConn::Transaction tx(*m.db());
        // Runs inside the transaction, so what it deletes comes back if the save after it fails.
        antes();
        m.salvo(false);
        m.seteo_numerado(m.id(), true);
        tx.commit();
    } catch (...) {
        m.repongo_id(previo);
        throw;
    }
}

}  // namespace

void guardo_autorizacion(mic_t &m)
{
    guardo_nuevo(m, [&m] {
        // The old manifest is found by customs number and company together, so m.empresa must be
        // set by then; copio_autorizacion does not set it.
        if (const int viejo = m.doy_codigo_por_nro_dna_empresa(m.numero_dna, m.empresa); viejo > 0)
            m.eliminar(viejo);
    });
}

void guardo_descarga(mic_t &m)
{
    guardo_nuevo(m, [] {});
}
