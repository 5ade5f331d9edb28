#include "messaging/consolidado_envio.h"

#include <QDir>
#include <QFile>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "documents/consolidado.h"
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

XmlNodo primer_elemento(const XmlNodo &n)
{
    for (const XmlNodo &h : n.hijos())
        if (h.es_elemento())
            return h;
    return {};
}

QString texto_de(const XmlNodo &n, const QString &hijo)
{
    const XmlNodo h = n.hijo(hijo);
    return h ? h.texto().trimmed() : QString();
}

}  // namespace

QList<FilaRespuestaCons> proceso_respuesta_consolidado(const QByteArray &respuesta)
{
    XmlDoc doc;
    if (!doc.cargo(respuesta))
        throw AppError("La respuesta de la aduana no es un documento XML valido: " + doc.error());
    QList<FilaRespuestaCons> filas;
    const XmlNodo items = primer_elemento(doc.raiz());
    if (!items)
        return filas;
    for (const XmlNodo &item : items.hijos()) {
        if (!item.es_elemento())
            continue;
        const QString tipo = texto_de(item, "Tipo");
        const QString codigo = texto_de(item, "Codigo");
        FilaRespuestaCons f{texto_de(item, "Descripcion"), texto_de(item, "Ayuda")};
        QString viaje;
        if (const XmlNodo refs = item.hijo("Referencias"))
            for (const XmlNodo &r : refs.hijos())
                if (r.es_elemento() && texto_de(r, "Codigo").toUpper() == "VJE")
                    viaje = texto_de(r, "Valor");
        if (codigo == "CD00") {
            const QString accion = Consolidado->Accion;
            if (accion == "A") {
                Consolidado->Numerar(true, viaje);
                f.ayuda = "Alta de Consolidacion Exitosa";
            } else if (accion == "B") {
                Consolidado->Numerar(false, QString());
                f.ayuda = "Baja de Consolidacion Exitosa";
            } else if (accion == "Q") {
                Consolidado->Eliminar_Duas_de_Baja();
                Consolidado->Accion.clear();
                Consolidado->salvo();
                f.ayuda = "Baja de Duas Exitosa";
            } else if (accion == "G") {
                Consolidado->Numerar_Duas_de_Alta();
                Consolidado->Accion.clear();
                Consolidado->salvo();
                f.ayuda = "Alta de Dua Exitosa";
            }
        } else if (tipo != "S" && f.ayuda.isEmpty()) {
            f.ayuda = codigo;
        }
        filas << f;
    }
    return filas;
}

bool envio_consolidado(const DatosEnvioCons &datos, TX509Certificate &cert, TX509Signer &firmador,
                       TSoapDNA &cliente, QList<FilaRespuestaCons> &filas)
{
    if (!cert.LoadByCommonName(datos.certificado)) {
        muestro_error("No se encontro certificado Digital del Representante");
        return false;
    }
    if (!cert.HasPrivateKey()) {
        muestro_error("Certificado no tiene clave privada");
        return false;
    }
    firmador.AssignX509Certificate(&cert, true, false);
    firmador.AddX509Certificate = true;
    const QString firmado = firmador.SignXml(Consolidado->DAE(datos.tipo_doc, datos.nro_doc));
    guardo_copia("consolida.xml", firmado.toUtf8());
    cliente.RequestSoapDna("CONSOLIDA", {firmado}, datos.usuario, datos.clave, false, true);
    const QByteArray respuesta = cliente.ResponseStream;
    guardo_copia("consolidaResp.xml", respuesta);
    filas = proceso_respuesta_consolidado(respuesta);
    return true;
}
