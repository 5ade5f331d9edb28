#include "messaging/consolidado_envio.h"

#include <QDir>
#include <QFile>

#include "core/ajustes.h"
#include "core/dbconn.h"
#include "core/dberror.h"
#include "core/vlx_query.h"
#include "documents/consolidado.h"
#include "messaging/mensaje_consolidado.h"
#include "messaging/reclamo_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "platform/xml_doc.h"

namespace {

// A copy for the user's reference; a failure is not worth stopping the send.
void guardo_copia(const QString &nombre, const QByteArray &bytes)
{
    const QString dir = doy_dir_intercambio();
    if (!QDir().mkpath(dir))
        return;
    QFile f(QDir(dir).filePath(nombre));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes + "\r\n");
}

const QString kConsolidadoEnCurso = QStringLiteral("El consolidado ya se está enviando desde otro puesto.");

// The total time limit of a request, in seconds.
int limite_total_s()
{
    bool ok = false;
    const int s = ajustes::HTTP_LIMITE_TOTAL.entero(&ok);
    return ok && s > 0 ? s : ajustes::limite_total_defecto().toInt();
}

// Releases the claim on every way out; one not released runs out by itself.
struct Liberacion {
    reclamo_envio_t &r;
    int clave;
    ~Liberacion()
    {
        try {
            r.libero(clave);
        } catch (const DbError &) {
        }
    }
};

QString texto_de(const XmlNodo &n, const QString &hijo)
{
    const XmlNodo h = n.hijo(hijo);
    return h ? h.texto().trimmed() : QString();
}

}  // namespace

QList<FilaRespuestaCons> proceso_respuesta_consolidado(Consolidado_t &c, const QByteArray &respuesta)
{
    const auto invalida = [](const QString &motivo) { return AppError("Respuesta no válida: " + motivo); };
    XmlDoc doc;
    if (!doc.cargo(respuesta))
        throw invalida("la respuesta de la aduana no es un documento XML (" + doc.error() + ").");
    if (doc.raiz().nombre_local() != "DAERespuesta")
        throw invalida("la respuesta recibida no es una respuesta de la aduana (su elemento principal es <" +
                       doc.raiz().nombre() + ">).");
    const XmlNodo items = doc.raiz().hijo("Respuestas");
    if (!items || items.hijos().isEmpty())
        throw invalida("la respuesta de la aduana no trae ningún resultado.");

    const auto viaje_de = [](const XmlNodo &item) {
        if (const XmlNodo refs = item.hijo("Referencias"))
            for (const XmlNodo &r : refs.hijos())
                if (texto_de(r, "Codigo").toUpper() == "VJE")
                    return texto_de(r, "Valor");
        return QString();
    };
    // Every acceptance is checked before anything is applied.
    for (const XmlNodo &item : items.hijos()) {
        if (texto_de(item, "Codigo") != "CD00")
            continue;
        const QString viaje = viaje_de(item);
        if (c.Accion == "A" && viaje.isEmpty())
            throw invalida("la aduana acepta el consolidado pero no trae su número de viaje.");
        if (c.Accion != "A" && !viaje.isEmpty() && !c.NumeroViaje.isEmpty() && viaje != c.NumeroViaje)
            throw invalida("la respuesta es del viaje " + viaje + " y no del " + c.NumeroViaje + ".");
    }

    QList<FilaRespuestaCons> filas;
    DBConn::Transaction tx(*c.db());
    for (const XmlNodo &item : items.hijos()) {
        const QString tipo = texto_de(item, "Tipo");
        const QString codigo = texto_de(item, "Codigo");
        FilaRespuestaCons f{texto_de(item, "Descripcion"), texto_de(item, "Ayuda")};
        const QString viaje = viaje_de(item);
        if (codigo == "CD00") {
            const QString accion = c.Accion;
            if (accion == "A") {
                c.Numerar(true, viaje);
                f.ayuda = "Alta de Consolidacion Exitosa";
            } else if (accion == "B") {
                c.Numerar(false, QString());
                f.ayuda = "Baja de Consolidacion Exitosa";
            } else if (accion == "Q") {
                c.Eliminar_Duas_de_Baja();
                c.Accion.clear();
                c.salvo();
                f.ayuda = "Baja de Duas Exitosa";
            } else if (accion == "G") {
                c.Numerar_Duas_de_Alta();
                c.Accion.clear();
                c.salvo();
                f.ayuda = "Alta de Dua Exitosa";
            }
        } else if (tipo != "S" && f.ayuda.isEmpty()) {
            f.ayuda = codigo;
        }
        filas << f;
    }
    tx.commit();
    return filas;
}

QList<FilaRespuestaCons> envio_consolidado(Consolidado_t &c, const DatosEnvioCons &datos, TX509Certificate &cert,
                                           TX509Signer &firmador, TSoapDNA &cliente)
{
    if (!cert.LoadByCommonName(datos.certificado))
        throw AppError("No se encontro certificado Digital del Representante");
    if (!cert.HasPrivateKey())
        throw AppError("Certificado no tiene clave privada");
    // Claimed as a manifest is while it is sent: two workstations never send it at once.
    reclamo_envio_t reclamo(c.db());
    const int clave = reclamo_envio_t::clave_consolidado(c.codigo);
    if (!reclamo.reclamo(clave, limite_total_s() + 120))
        throw AppError(kConsolidadoEnCurso);
    const Liberacion liberacion{reclamo, clave};
    firmador.AssignX509Certificate(&cert, true, false);
    firmador.AddX509Certificate = true;
    const QString firmado =
        firmador.SignXml(mensaje_consolidado(c, datos.tipo_doc, datos.nro_doc, QDateTime::currentDateTime()));
    guardo_copia("consolida.xml", firmado.toUtf8());
    cliente.RequestSoapDna("CONSOLIDA", {firmado}, datos.usuario, datos.clave, false, true);
    const QByteArray respuesta = cliente.ResponseStream;
    guardo_copia("consolidaResp.xml", respuesta);
    return proceso_respuesta_consolidado(c, respuesta);
}
