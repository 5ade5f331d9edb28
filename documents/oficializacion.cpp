/*
 * Builds the XML text for a ballast manifest, posts it and interprets the answers of the related
 * queries. WebServiceOficializacion first asks sin_oficializacion_web whether the manifest
 * qualifies, then reads the records through documento_oficializacion, encodes the lines and posts
 * them off the calling thread. Lastre_Anterior_Sin_Oficializar and consulto_datos_dna are separate
 * requests: the first may store a date in the database, the second only changes the manifest in
 * memory.
 */
#include "documents/oficializacion.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/dberror.h"
#include "core/servicios_web.h"
#include "core/textos.h"
#include "core/vlx_query.h"
#include "documents/mic.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/empresas.h"
#include "masterdata/representante.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"
#include "platform/curl_cliente.h"
#include "platform/xml_doc.h"

namespace {

QString elemento(const QString &nombre, const QString &valor)
{
    // Only the value is escaped; the name goes out as given and must already be a valid tag.
    return "<" + nombre + ">" + codifico_xml(valor) + "</" + nombre + ">";
}

// The lines in the peer's code page, each followed by a line break.
QByteArray cuerpo_ansi(const QStringList &lineas)
{
    QString texto;
    for (const QString &l : lineas)
        texto += l + "\r\n";
    // Qt may lack this codec. Latin-1 then gives the same bytes for accented Spanish letters and
    // differs only in the range 0x80 to 0x9F.
    QStringEncoder enc("windows-1252");
    if (!enc.isValid())
        return texto.toLatin1();
    return enc.encode(texto);
}

}  // namespace

QStringList documento_oficializacion(const mic_t &m, const fichas_oficializacion_t &f)
{
    QString chofer_doc, chofer_nombre;
    // A record that can't be loaded leaves its values empty; the elements are still written, so
    // the document keeps the same set of tags.
    if (f.chofer.cargo(m.chofer)) {
        chofer_doc = f.chofer.nro_doc;
        chofer_nombre = f.chofer.nombre;
    }
    QString emp_nombre, emp_doc, emp_tipo, rut_declarante, email;
    if (f.empresa.cargo(m.empresa)) {
        emp_nombre = f.empresa.nombre;
        emp_doc = f.empresa.nro_doc;
        emp_tipo = f.tipo_doc.doy_cod_doc_por_codigo(f.empresa.tipo_doc);
        rut_declarante = f.empresa.nro_doc_rep;
        // The company stores its representative by document type and number, not by code, so the
        // code is looked up first; without a match the email stays empty.
        const int rep = f.representante.doy_rep_por_tipo_y_nro_doc(0, f.empresa.tipo_doc_rep, f.empresa.nro_doc_rep);
        if (rep > 0 && f.representante.cargo(rep))
            email = f.representante.email;
    }
    QString camion;
    if (f.camion.cargo(m.camion))
        camion = f.camion.matricula;
    QString semi;
    if (m.semi > 0 && f.semi.cargo(m.semi))
        semi = f.semi.matricula;
    return {"<xml>",
            elemento("NroDna", m.numero_dna),
            elemento("NroOriginal", m.numero),
            elemento("Nro_Doc_Chofer", chofer_doc),
            elemento("Nombre_Chofer", chofer_nombre),
            elemento("Nombre_Transportista", emp_nombre),
            elemento("Nro_Doc_Transportista", emp_doc),
            elemento("Tipo_Doc_Transportista", emp_tipo),
            elemento("Rut_Declarante", rut_declarante),
            elemento("Camion", camion),
            elemento("Semi", semi),
            elemento("Email", email),
            "</xml>"};
}

QString sin_oficializacion_web(const mic_t &m)
{
    // Tested first, so an unregistered manifest that carries CRTs gets the CRT reason.
    if (!m.crts.vacia())
        return "El manifiesto " + m.numero +
               " lleva CRTs: por la web se oficializa solo un manifiesto de lastre (sin CRTs). No se envió nada.";
    if (!m.numerado)
        return "El manifiesto " + m.numero +
               " no está registrado en aduana: se oficializa por la web después de que la aduana lo numera. No se "
               "envió nada.";
    return {};
}

QString texto_respuesta_oficializacion(const RespuestaHttp &r)
{
    // The charset the answer declares: its Content-Type's, or its XML declaration's.
    QByteArray juego = r.juego_caracteres();
    if (juego.isEmpty()) {
        // Latin-1 maps each byte to one character, enough to read an ASCII declaration before the
        // charset is known: encoding="ISO-8859-1" yields ISO-8859-1. Only the first 200 bytes are
        // searched.
        static const QRegularExpression declaracion(R"(^\s*<\?xml[^>]*\bencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])");
        const QRegularExpressionMatch d = declaracion.match(QString::fromLatin1(r.cuerpo.left(200)));
        if (d.hasMatch())
            juego = d.captured(1).toLatin1();
    }
    // The service writes as it is written to, in windows-1252, when it says
    // nothing (or names a charset nobody knows).
    if (!juego.isEmpty()) {
        QStringDecoder declarado(juego.constData());
        if (declarado.isValid())
            return declarado.decode(r.cuerpo);
    }
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252.decode(r.cuerpo)) : QString::fromLatin1(r.cuerpo);
}

Oficializacion WebServiceOficializacion(const mic_t &m, const fichas_oficializacion_t &f, bool Oficializa,
                                        bool Notifica, const EsperaTrabajo &espero)
{
    // Neither case raises, even with `Notifica`: the default result says not sent, and a caller
    // that wants the reason asks sin_oficializacion_web itself.
    if (!sin_oficializacion_web(m).isEmpty() || !Oficializa)
        return {};
    // The document is read from the database here; only the post runs off this thread.
    const QByteArray cuerpo = cuerpo_ansi(documento_oficializacion(m, f));
    RespuestaHttp r;
    TrabajoEnHilo t;
    // The work writes `r` and reads `cuerpo` and `t` by reference, so these locals must outlive
    // it: corro_esperando has to return only once the work has ended. The inner function lets the
    // transfer notice a cancellation.
    corro_esperando(espero, t, "Enviando la oficialización del Mic " + m.numero + "...", [&] {
        r = envio_servicio_web(ruta_oficializacion(), cuerpo, "text/plain; charset=windows-1252", 120000,
                               [&t] { return t.cancelado(); });
    });
    // The body isn't examined here: a 200 whose text names an error still returns enviado true and
    // error false.
    if (!Notifica)
        return {r.status == 200, false, {}};
    // Status 0 means no HTTP answer arrived, so the client's own message is the reason; other
    // codes are reported by number.
    if (r.status == 0)
        throw AppError("No se pudo enviar: " + (r.error_es.isEmpty() ? r.error : r.error_es));
    if (r.status != 200)
        throw AppError("No se pudo enviar: Error " + QString::number(r.status));
    const QString texto = texto_respuesta_oficializacion(r);
    // The match is case-sensitive. An answer containing the word is still `enviado`, with its
    // whole text as the notice.
    const bool error = texto.contains("Error");
    return {true, error, error ? texto : QString("Mic Enviado")};
}

QString fecha_oficializacion_de_respuesta(int status, const QByteArray &cuerpo)
{
    if (status != 200)
        return {};
    const QString t = QString::fromLatin1(cuerpo).trimmed();
    // The length test comes with a calendar test: "20230215" followed by a line break is trimmed
    // and gives "20230215120000", while "20230230" is rejected.
    if (t.size() != 8 || !QDate::fromString(t, "yyyyMMdd").isValid())
        return {};
    return t + "120000";
}

LastreAnterior Lastre_Anterior_Sin_Oficializar(const mic_t &m)
{
    TVlxQuery q(m.db());
    // Crossing dates are compared as text, which follows time order because the year comes first.
    // Only the first row, the latest crossing, is used.
    q.Open({"select numero,numero_dna from TR600007", "where codigo<>" + QString::number(m.id()),
            "and camion=" + QString::number(m.camion), "and numerado=1", "and lastre=1",
            "and oficializacion=" + q.StrQuoted(""), "and fecha_cruce>=" + q.StrQuoted("20210620"),
            "order by fecha_cruce desc"});
    if (q.Eof())
        return {};
    const QString numero = q.FieldByName("numero").AsString();
    const QString numero_dna = q.FieldByName("numero_dna").AsString();
    // Both values are copied out before closing, since the same query later runs the update; no
    // result set stays open during the web request.
    q.Close();
    const RespuestaHttp r = pido_servicio_web(ruta_fecha_oficializacion(numero_dna));
    const QString fecha = fecha_oficializacion_de_respuesta(r.status, r.cuerpo);
    if (fecha.isEmpty())
        return {numero, "Atencion: el Mic Lastre " + numero + " con la misma matricula se encuentra sin oficializar"};
    q.ExecSQL(
        {"update TR600007 set", "oficializacion=" + q.StrQuoted(fecha), "where numero_dna=" + q.StrQuoted(numero_dna)});
    // A number with an empty notice tells the caller that the manifest was found and its date has
    // now been stored.
    return {numero, {}};
}

bool consulto_datos_dna(mic_t &m)
{
    const RespuestaHttp r = pido_servicio_web(ruta_registro_manifiesto(m.numero_dna));
    if (!r.ok() || r.cuerpo.isEmpty())
        return false;
    XmlDoc doc;
    if (!doc.cargo(r.cuerpo))
        return false;
    const XmlNodo raiz = doc.raiz();
    const XmlNodo nro = raiz.hijo("NRO_ORIGINAL");
    // Only the presence of this element is tested, not its value. Every check precedes the
    // assignments, so a false return leaves the manifest untouched.
    if (!nro || !nro.es_elemento_texto())
        return false;
    m.fecha_manif = raiz.hijo("CTFCHNUM").texto();
    m.deposito = raiz.hijo("CTDEPO").texto().trimmed();
    return true;
}
