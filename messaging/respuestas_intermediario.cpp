/*
 * Builds, as plain text, the document that stands in for the authority's answer when the
 * intermediary stops a declaration or checks it. XmlError writes the fixed envelope and the code,
 * and places inside it the lines that elementos_de picks for the status; the small helpers turn a
 * name and a value into one element. Nothing is kept between calls, so the result depends only on
 * the status and the data passed in.
 */
#include "messaging/respuestas_intermediario.h"

namespace {

QString esc(const QString &t) { return t.toHtmlEscaped(); }

// Only the text is escaped. The name goes into both tags as given, so it must already be a valid
// XML name.
QString elemento(const QString &nombre, const QString &texto)
{
    return "<" + nombre + ">" + esc(texto) + "</" + nombre + ">";
}

QString descripcion(const QString &texto) { return elemento("Descripcion", texto); }

QString documento(const DatosRespuesta &d) { return QString::number(d.tipo_doc) + " - " + d.nro_doc; }

QStringList elementos_de(int status, const DatosRespuesta &d)
{
    switch (status) {
    case -1:
        // The declaration skips elemento because it arrives with its angle brackets escaped; a
        // second pass would escape the ampersands of those entities and the reader would see the
        // entities instead of the brackets.
        return {descripcion("Xml no tiene elemento de nivel 0"), "<Descripcion1>" + d.dae + "</Descripcion1>"};
    case -2:
        return {descripcion("No hay Root")};
    case -3:
        return {descripcion("No se encontro tag de Codigo de Intercambio")};
    case -4:
        return {descripcion("Tag de Codigo de Intercambio vacio")};
    case -5:
        // clang-format off
        return {elemento("Intercambio", d.intercambio), "<Detalle>No hay definicion del WSDL</Detalle>",
                elemento("Direccion", d.direccion),     elemento("Aplicacion", d.aplicacion),
                elemento("Wsdl", d.wsdl),               elemento("Service", d.service),
                elemento("Port", d.port)};
        // clang-format on
    case -6:
        return {descripcion("No se encontro Tipo de Documento del Declarante")};
    case -7:
        return {descripcion("No se encontro Nro de Documento del Declarante")};
    case -8:
        return {descripcion("Declarante sin categoria. " + documento(d))};
    case -9:
        return {descripcion("No hay Certificado en Xml de Declaracion")};
    case -10:
        return {descripcion("Declarante No habilitado para " + d.intercambio + " o no vigente. " + documento(d))};
    case -11:
        return {descripcion("Declarante sin Serial del Certificado o no vigente. " + documento(d))};
    case -12:
        return {descripcion("Cliente no habilitado por Declarante para Intercambio"),
                elemento("Detalle", "Id Declarante: " + QString::number(d.id_declarante) +
                                        " Cliente: " + QString::number(d.id_cliente) +
                                        " Intercambio: " + QString::number(d.id_intercambio))};
    case -13:
        // The log entries are joined one per line first and escaped as a single text afterwards.
        return {descripcion(d.cn_declarante), elemento("Log", d.log.join("\r\n"))};
    case -14:
        return {descripcion("No encontro el certificado. Serial:" + d.serial_declarante), "<Detalle></Detalle>"};
    case -15:
        return {descripcion("No encontro el certificado PFX del Declarante. Serial:" + d.serial_declarante),
                "<Detalle></Detalle>"};
    case -16:
        return {descripcion("Error en el request de Zezezi"), "<Log></Log>"};
    case 0:
        return {elemento("Serial", d.serial_mensaje), elemento("CN", d.cn_mensaje),
                elemento("SerialDec", d.serial_declarante), elemento("CNDec", d.cn_declarante_cert)};
    // Any other status adds no elements of its own: -17 still gives a complete item, holding just
    // Tipo and Codigo.
    default:
        return {};
    }
}

}  // namespace

QString XmlError(int status, const DatosRespuesta &datos)
{
    // The code is padded to three digits: -5 becomes "5", then "005", and is written I005; 0 gives
    // I000. The encoding is only declared here, so whoever turns the string into bytes must use
    // ISO-8859-1.
    QStringList l{"<?xml version = \"1.0\" encoding = \"ISO-8859-1\"?>",
                  "<DAERespuesta>",
                  "<Respuestas>",
                  "<Respuesta>",
                  "<Tipo>S</Tipo>",
                  "<Codigo>I" + QString::number(-status).rightJustified(3, '0') + "</Codigo>"};
    l += elementos_de(status, datos);
    l << "</Respuesta>"
      << "</Respuestas>"
      << "</DAERespuesta>";
    return l.join("\r\n");
}

// A plain text search for the exact element XmlError writes for -17; the document is not parsed.
bool Es_Respuesta_de_Usuario_Invalido(const QString &s) { return s.contains("<Codigo>I017</Codigo>"); }
