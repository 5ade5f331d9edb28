#pragma once
#include <QString>
#include <QStringList>

// The intermediary's answers to a declaration it refuses (or checks): the
// documents a gateway gives back in place of the authority's answer. The
// values each status names come in DatosRespuesta.
struct DatosRespuesta {
    QString dae;  // the incoming declaration with "<" and ">" escaped (status -1)
    QString intercambio;
    int tipo_doc = 0;
    QString nro_doc;
    int id_declarante = 0, id_cliente = 0, id_intercambio = 0;  // status -12
    // clang-format off
    QString cn_declarante;   // status -13
    QStringList log;         // status -13
    QString serial_declarante;  // -14, -15; status 0: SerialDec
    QString serial_mensaje, cn_mensaje, cn_declarante_cert;  // status 0
    // clang-format on
    // status -5: where the service's definition was looked for
    QString direccion, aplicacion, wsdl, service, port;
};

// The answer for a status (0 or -1 to -16): a DAERespuesta with one error
// item "<Tipo>S</Tipo>", Codigo "I" + the three digits of minus the status
// (-17 gives I017) and the status's own elements; lines joined by CR LF,
// declared ISO-8859-1.
QString XmlError(int status, const DatosRespuesta &datos = {});

// An answer that refuses the user (code I017).
bool Es_Respuesta_de_Usuario_Invalido(const QString &s);
