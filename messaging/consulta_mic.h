#pragma once
// The manifest query of the maker's web host: one GET of "/ws/afmtexml.exe?"
// with the customs number as the whole query string, answered with a small
// XML document that describes the manifest registered at the customs
// authority (its elements are direct children of the root).
//
//     ConsultaMic c;
//     if (c.consulto("26UY000123") != ConsultaMic::Ok) { muestro_error(c.error); return; }
//     c.copio_autorizacion(m);
#include <QString>

#include "core/trabajo_en_hilo.h"
#include "platform/curl_cliente.h"
#include "platform/xml_doc.h"

class mic_t;

class ConsultaMic {
public:
    enum Estado {
        Ok,
        FallaPedido,    // no answer, or an HTTP status other than 200
        Vacia,          // an empty answer
        NoEsXml,        // an answer that does not parse
        NoEsRespuesta,  // XML, but not a manifest query's answer (no NRO_ORIGINAL under its root)
        OtroNumero,     // an answer that names another customs number
    };

    // Asks for the manifest with that customs number (trimmed, percent-encoded
    // in the URL) and parses the answer. `error` says what failed: the web
    // layer's reason (FallaPedido) or what is wrong with the answer.
    Estado consulto(const QString &nro_dna);

    // The request runs through it, off the calling thread (a window's
    // progress with "Cancelar"); without one it runs with nothing shown.
    EsperaTrabajo espero;

    QString nro_dna;  // the number asked for, trimmed
    RespuestaHttp respuesta;
    XmlDoc doc;
    QString error;

    XmlNodo raiz() const { return doc.raiz(); }
    // The root's child `nombre` is an element holding only non-empty text.
    bool hay_texto(const QString &nombre) const;
    QString texto(const QString &nombre) const;  // trimmed; empty when missing
    int entero(const QString &nombre) const;     // 0 when missing

    // Copies the fetched manifest for an authorisation into the cleared `m`
    // (state 1, `tipo_reg` "M", numbered, pending send); the company, the
    // driver and the ballast flag are then the window's.
    void copio_autorizacion(mic_t &m) const;
    // Copies the fetched manifest as downloaded into the cleared `m` (state 5,
    // no `tipo_reg`, numbered): company by name, cities by name, crossing date
    // from the numbering date.
    void copio_descarga(mic_t &m) const;
};

// Texts of the answers that cannot be used.
inline const char *const kRespuestaVacia = "DNA no devolvió datos del Mic: la respuesta llegó vacía.";
inline const char *const kRespuestaNoXml = "La respuesta de DNA no es un documento XML válido.";
inline const char *const kConsultaCancelada = "Consulta cancelada por el usuario.";
QString texto_otro_numero(const QString &nro_respuesta);
// `raiz`: the name of the answer's root element.
QString texto_no_es_respuesta(const QString &raiz);

// Stores an authorisation in place of the company's manifest with the same
// customs number, in one unit: the old manifest is deleted (its allocated
// lines get their balance back), the new one saved with a new key and marked
// numbered. A failure leaves the database and `m`'s key as they were and
// raises the reason.
void guardo_autorizacion(mic_t &m);
// Stores a downloaded manifest with a new key and marks it numbered, in one
// unit; a failure leaves nothing stored and raises the reason.
void guardo_descarga(mic_t &m);
