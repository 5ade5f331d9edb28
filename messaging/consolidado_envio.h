#pragma once
// Sending a consolidation to the customs gateway and applying its answer to it.
#include <QByteArray>
#include <QList>
#include <QString>

class Consolidado_t;
class TX509Certificate;
class TX509Signer;
class TSoapDNA;

// One line of an answer: its Descripcion and the text shown beside it.
struct FilaRespuestaCons {
    QString descripcion, ayuda;
};

struct DatosEnvioCons {
    QString tipo_doc;     // the authority's code of the representative's document type
    QString nro_doc;      // the representative's document number
    QString certificado;  // common name of the representative's certificate
    QString usuario, clave;
};

// Claims the consolidation (loaded: its code) for the send, loads it again as
// stored, signs and sends it, keeps copies of the message and the answer in
// the exchange folder (a failed copy stops nothing), applies the answer to it
// and gives the answer's lines. Another workstation sending it, a
// consolidation gone or with nothing pending, a missing certificate or
// private key (AppError, nothing sent), transport errors, signing errors and
// an answer that is not a customs answer throw, and nothing is applied then.
QList<FilaRespuestaCons> envio_consolidado(Consolidado_t &c, const DatosEnvioCons &datos, TX509Certificate &cert,
                                           TX509Signer &firmador, TSoapDNA &cliente);

// Reads the answer's items and applies an accepted one (code CD00) to the
// consolidation the message was built from (`c`, loaded), in one unit;
// anything else changes nothing. Throws AppError ("Respuesta no válida: ...")
// and applies nothing when the answer is not XML, not a DAERespuesta, holds no
// answer item, accepts a declaration without its trip number or names another
// trip than the registered one.
// The answer is about the version `c` was loaded with. Another version stored
// (a write that did not honour the send's claim) gets what customs accepted
// of the message, stays pending with what customs does not hold, and a last
// line says so; `c` is then loaded again. A consolidation gone meanwhile gets
// nothing, and a last line says what customs holds.
QList<FilaRespuestaCons> proceso_respuesta_consolidado(Consolidado_t &c, const QByteArray &respuesta);
