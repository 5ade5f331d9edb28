#pragma once
// Sending the consolidation loaded in `Consolidado` to the customs gateway
// and applying its answer.
#include <QByteArray>
#include <QList>
#include <QString>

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

// Signs and sends the loaded consolidation, keeps copies of the message and
// the answer in the exchange folder (a failed copy stops nothing) and applies
// the answer held in memory. A missing certificate or private key shows its
// message, sends nothing and gives false; transport errors, signing errors and
// an answer that is not a customs answer throw, and nothing is applied then.
bool envio_consolidado(const DatosEnvioCons &datos, TX509Certificate &cert, TX509Signer &firmador,
                       TSoapDNA &cliente, QList<FilaRespuestaCons> &filas);

// Reads the answer's items and applies an accepted one (code CD00) to the
// loaded consolidation, in one unit; anything else changes nothing. Throws
// AppError ("Respuesta no válida: ...") and applies nothing when the answer is
// not XML, not a DAERespuesta, holds no answer item, accepts a declaration
// without its trip number or names another trip than the registered one.
QList<FilaRespuestaCons> proceso_respuesta_consolidado(const QByteArray &respuesta);
