#include "messaging/consolidado_envio.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <memory>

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

QString clave_dua(const TDuaConsolidado &d) { return QString("%1/%2/%3").arg(d.zezezi).arg(d.ano).arg(d.dua); }

// Whether customs holds DUA `d` of a message once it accepted the message's `accion`.
bool tenida(const TDuaConsolidado &d, const QString &accion)
{
    if (accion == "A")
        return true;
    if (d.operacion == "A")
        return accion == "G";
    if (d.operacion == "B")
        return accion != "Q";
    return true;
}

// The stored consolidation `g`, changed elsewhere since the message was
// built from `enviado`, brought to what customs holds once it accepted
// `accion` of that message: registered (with the trip number of a first
// registration) or not (a deletion), a stored DUA customs holds loses its
// mark "A", one it does not hold gets it (or goes, marked "B"), and a DUA
// customs holds that is no longer stored comes back marked "B". What stays
// to tell customs is left pending.
void aplico_a_lo_guardado(const Consolidado_t &enviado, Consolidado_t &g, const QString &accion, const QString &viaje)
{
    if (accion == "B") {
        g.Numerar(false, QString());
        return;
    }
    QSet<QString> tenidas, guardadas;
    for (const TDuaConsolidado &d : enviado.Duas)
        if (tenida(d, accion))
            tenidas.insert(clave_dua(d));
    for (int i = g.Duas.Count() - 1; i >= 0; --i) {
        TDuaConsolidado &d = *g.Duas.get_item(i);
        guardadas.insert(clave_dua(d));
        if (tenidas.contains(clave_dua(d))) {
            if (d.operacion == "A")
                d.operacion.clear();
        } else if (d.operacion == "B") {
            g.Duas.Delete(i);
        } else {
            d.operacion = "A";
        }
    }
    for (const TDuaConsolidado &d : enviado.Duas) {
        if (!tenida(d, accion) || guardadas.contains(clave_dua(d)))
            continue;
        TDuaConsolidado *n = g.Duas.add();
        n->zezezi = d.zezezi;
        n->dua = d.dua;
        n->ano = d.ano;
        n->operacion = "B";
        for (const TPrecinto &p : d.Precintos)
            *n->Precintos.add() = p;
    }
    bool altas = false, bajas = false;
    for (const TDuaConsolidado &d : g.Duas) {
        altas = altas || d.operacion == "A";
        bajas = bajas || d.operacion == "B";
    }
    // A deletion asked for meanwhile stays asked for.
    if (g.Accion != "B")
        g.Accion = altas ? "G" : bajas ? "Q" : QString();
    g.Numerado = true;
    g.salvo();
    if (accion == "A")
        g.anoto_viaje(viaje);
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

    const int codigo = c.codigo;
    const QString accion = c.Accion;
    QList<FilaRespuestaCons> filas;
    QString viaje_aceptado;
    bool aceptado = false;
    // Applied in one unit that holds the stored header from the start: a
    // save elsewhere waits for it. The answer is about the version the
    // message was built from; another version stored means the consolidation
    // changed (or went) meanwhile.
    DBConn::Transaction tx(*c.db());
    const int guardada = c.bloqueo_guardado();
    const bool eliminado = guardada < 0;
    const bool cambiado = !eliminado && guardada != c.version();
    std::unique_ptr<Consolidado_t> guardado;
    for (const XmlNodo &item : items.hijos()) {
        const QString tipo = texto_de(item, "Tipo");
        const QString cod = texto_de(item, "Codigo");
        FilaRespuestaCons f{texto_de(item, "Descripcion"), texto_de(item, "Ayuda")};
        const QString viaje = viaje_de(item);
        if (cod == "CD00") {
            if (accion == "A")
                f.ayuda = "Alta de Consolidacion Exitosa";
            else if (accion == "B")
                f.ayuda = "Baja de Consolidacion Exitosa";
            else if (accion == "Q")
                f.ayuda = "Baja de Duas Exitosa";
            else if (accion == "G")
                f.ayuda = "Alta de Dua Exitosa";
            if (eliminado) {
                // Nothing stored to apply it to.
            } else if (cambiado) {
                if (!guardado) {
                    guardado = std::make_unique<Consolidado_t>(c.db());
                    if (!guardado->Cargo(codigo))
                        throw AppError("El consolidado fue eliminado en otro puesto durante el envío.");
                    aplico_a_lo_guardado(c, *guardado, accion, viaje);
                }
            } else if (accion == "A") {
                c.Numerar(true, viaje);
            } else if (accion == "B") {
                c.Numerar(false, QString());
            } else if (accion == "Q") {
                c.Eliminar_Duas_de_Baja();
                c.Accion.clear();
                c.salvo();
            } else if (accion == "G") {
                c.Numerar_Duas_de_Alta();
                c.Accion.clear();
                c.salvo();
            }
            aceptado = true;
            if (!viaje.isEmpty())
                viaje_aceptado = viaje;
        } else if (tipo != "S" && f.ayuda.isEmpty()) {
            f.ayuda = cod;
        }
        filas << f;
    }
    tx.commit();
    if (aceptado && eliminado && accion != "B") {
        const QString viaje = viaje_aceptado.isEmpty() ? c.NumeroViaje : viaje_aceptado;
        filas << FilaRespuestaCons{
            "Aviso: el consolidado fue eliminado en otro puesto durante el envío.",
            viaje.isEmpty()
                ? QStringLiteral("La aduana aceptó lo enviado, que no quedó guardado en ningún consolidado.")
                : "La aduana tiene el viaje " + viaje + ", que no quedó guardado en ningún consolidado."};
    } else if (aceptado && cambiado) {
        // The caller's copy becomes what is stored.
        c.Cargo(codigo);
        filas << FilaRespuestaCons{"Aviso: el consolidado cambió en otro puesto durante el envío.",
                                   c.Accion.isEmpty()
                                       ? QStringLiteral("La aduana respondió al consolidado tal como se envió.")
                                       : QStringLiteral("Sigue pendiente de envío: la aduana respondió al "
                                                        "consolidado tal como se envió.")};
    }
    return filas;
}

QList<FilaRespuestaCons> envio_consolidado(Consolidado_t &c, const DatosEnvioCons &datos, TX509Certificate &cert,
                                           TX509Signer &firmador, TSoapDNA &cliente)
{
    if (!cert.LoadByCommonName(datos.certificado))
        throw AppError("No se encontro certificado Digital del Representante");
    if (!cert.HasPrivateKey())
        throw AppError("Certificado no tiene clave privada");
    // Claimed as a manifest is while it is sent: two workstations never send
    // it at once, and its saves and deletions elsewhere are refused.
    const int codigo = c.codigo;
    reclamo_envio_t reclamo(c.db());
    const int clave = reclamo_envio_t::clave_consolidado(codigo);
    if (!reclamo.reclamo(clave, limite_total_s() + 120))
        throw AppError(kConsolidadoEnCurso);
    const Liberacion liberacion{reclamo, clave};
    // What is sent is what is stored once the claim holds it; the answer
    // applies to that version.
    if (!c.Cargo(codigo))
        throw AppError("El consolidado fue eliminado en otro puesto.");
    if (c.Accion.isEmpty())
        throw AppError("El consolidado ya fue enviado desde otro puesto: no tiene nada pendiente de envío.");
    firmador.AssignX509Certificate(&cert, true, false);
    firmador.AddX509Certificate = true;
    const QString firmado =
        firmador.SignXml(mensaje_consolidado(c, datos.tipo_doc, datos.nro_doc, QDateTime::currentDateTime()));
    guardo_copia("consolida.xml", firmado.toUtf8());
    const RespuestaGateway r = cliente.RequestSoapDna("CONSOLIDA", {firmado}, datos.usuario, datos.clave, false, true);
    guardo_copia("consolidaResp.xml", r.cuerpo);
    return proceso_respuesta_consolidado(c, r.cuerpo);
}
