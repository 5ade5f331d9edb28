#include "messaging/consolidado_envio.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <memory>

#include "core/dbconn.h"
#include "core/dberror.h"
#include "core/vlx_query.h"
#include "documents/consolidado.h"
#include "documents/envio_en_curso.h"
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
    // A trip number stored already (registered from elsewhere) stays.
    const bool con_viaje = !g.NumeroViaje.trimmed().isEmpty();
    g.Numerado = true;
    g.salvo();
    if (accion == "A" && !con_viaje)
        g.anoto_viaje(viaje);
}

// The answer's items, checked whole before anything is applied.
struct RespuestaCons {
    XmlDoc doc;
    QList<XmlNodo> items;
};

AppError invalida(const QString &motivo) { return AppError("Respuesta no válida: " + motivo); }

QString viaje_de(const XmlNodo &item)
{
    if (const XmlNodo refs = item.hijo("Referencias"))
        for (const XmlNodo &r : refs.hijos())
            if (texto_de(r, "Codigo").toUpper() == "VJE")
                return texto_de(r, "Valor");
    return QString();
}

// Reads the answer's items; throws when it is no customs answer.
void leo_respuesta(const QByteArray &respuesta, RespuestaCons &r)
{
    if (!r.doc.cargo(respuesta))
        throw invalida("la respuesta de la aduana no es un documento XML (" + r.doc.error() + ").");
    if (r.doc.raiz().nombre_local() != "DAERespuesta")
        throw invalida("la respuesta recibida no es una respuesta de la aduana (su elemento principal es <" +
                       r.doc.raiz().nombre() + ">).");
    const XmlNodo items = r.doc.raiz().hijo("Respuestas");
    if (!items || items.hijos().isEmpty())
        throw invalida("la respuesta de la aduana no trae ningún resultado.");
    r.items = items.hijos();
}

// Every acceptance names the trip it is about, the one registered.
void verifico_aceptaciones(const Consolidado_t &c, const RespuestaCons &r)
{
    for (const XmlNodo &item : r.items) {
        if (texto_de(item, "Codigo") != "CD00")
            continue;
        const QString viaje = viaje_de(item);
        if (c.Accion == "A" && viaje.isEmpty())
            throw invalida("la aduana acepta el consolidado pero no trae su número de viaje.");
        if (c.Accion != "A" && !viaje.isEmpty() && !c.NumeroViaje.isEmpty() && viaje != c.NumeroViaje)
            throw invalida("la respuesta es del viaje " + viaje + " y no del " + c.NumeroViaje + ".");
    }
}

// What the unit found and did.
struct DesenlaceCons {
    QList<FilaRespuestaCons> filas;
    QString viaje_aceptado;
    bool aceptado = false, eliminado = false, cambiado = false;
};

QString ayuda_aceptada(const QString &accion)
{
    if (accion == "A")
        return QStringLiteral("Alta de Consolidacion Exitosa");
    if (accion == "B")
        return QStringLiteral("Baja de Consolidacion Exitosa");
    if (accion == "Q")
        return QStringLiteral("Baja de Duas Exitosa");
    if (accion == "G")
        return QStringLiteral("Alta de Dua Exitosa");
    return {};
}

// An acceptance applied to `c`, stored as the message was built from it.
void aplico_aceptado(Consolidado_t &c, const QString &accion, const QString &viaje)
{
    if (accion == "A") {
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
}

// The answer applied in one unit that holds the stored header from the
// start: a save elsewhere waits for it. The answer is about the version the
// message was built from (`c`'s, `accion`); another version stored means the
// consolidation changed (or went) meanwhile. A deadlock's victim runs the
// unit again, from `c` as it was sent.
DesenlaceCons aplico_en_unidad(Consolidado_t &c, const QString &accion, const RespuestaCons &r)
{
    const int codigo = c.codigo;
    DesenlaceCons d;
    bool tocado = false;
    c.db()->reintento_bloqueo([&] {
        if (tocado && !c.Cargo(codigo))
            throw AppError("El consolidado fue eliminado en otro puesto durante el envío.");
        d = {};
        DBConn::Transaction tx(*c.db());
        const int guardada = c.bloqueo_guardado();
        d.eliminado = guardada < 0;
        d.cambiado = !d.eliminado && guardada != c.version();
        std::unique_ptr<Consolidado_t> guardado;
        for (const XmlNodo &item : r.items) {
            const QString cod = texto_de(item, "Codigo");
            FilaRespuestaCons f{texto_de(item, "Descripcion"), texto_de(item, "Ayuda")};
            if (cod != "CD00") {
                if (texto_de(item, "Tipo") != "S" && f.ayuda.isEmpty())
                    f.ayuda = cod;
                d.filas << f;
                continue;
            }
            const QString viaje = viaje_de(item);
            if (const QString a = ayuda_aceptada(accion); !a.isEmpty())
                f.ayuda = a;
            if (d.eliminado) {
                // Nothing stored to apply it to.
            } else if (d.cambiado) {
                if (!guardado) {
                    guardado = std::make_unique<Consolidado_t>(c.db());
                    if (!guardado->Cargo(codigo))
                        throw AppError("El consolidado fue eliminado en otro puesto durante el envío.");
                    aplico_a_lo_guardado(c, *guardado, accion, viaje);
                }
            } else {
                tocado = true;
                aplico_aceptado(c, accion, viaje);
            }
            d.aceptado = true;
            if (!viaje.isEmpty())
                d.viaje_aceptado = viaje;
            d.filas << f;
        }
        tx.commit();
    });
    return d;
}

// The last line, when the consolidation went or changed meanwhile.
void informo_desenlace(Consolidado_t &c, const QString &accion, DesenlaceCons &d)
{
    if (d.aceptado && d.eliminado && accion != "B") {
        const QString viaje = d.viaje_aceptado.isEmpty() ? c.NumeroViaje : d.viaje_aceptado;
        d.filas << FilaRespuestaCons{
            "Aviso: el consolidado fue eliminado en otro puesto durante el envío.",
            viaje.isEmpty()
                ? QStringLiteral("La aduana aceptó lo enviado, que no quedó guardado en ningún consolidado.")
                : "La aduana tiene el viaje " + viaje + ", que no quedó guardado en ningún consolidado."};
    } else if (d.aceptado && d.cambiado) {
        // The caller's copy becomes what is stored.
        c.Cargo(c.codigo);
        d.filas << FilaRespuestaCons{"Aviso: el consolidado cambió en otro puesto durante el envío.",
                                     c.Accion.isEmpty()
                                         ? QStringLiteral("La aduana respondió al consolidado tal como se envió.")
                                         : QStringLiteral("Sigue pendiente de envío: la aduana respondió al "
                                                          "consolidado tal como se envió.")};
    }
}

// Whatever the user is asked before the claim: the warning about missing
// customs credentials (once per run), and the certificate's password.
void pregunto_antes(const DatosEnvioCons &datos, TX509Certificate &cert, TX509Signer &firmador, TSoapDNA &cliente)
{
    if ((datos.usuario.trimmed().isEmpty() || datos.clave.trimmed().isEmpty()) && !cliente.notificado) {
        cliente.notificado = true;
        if (cliente.aviso_usuario)
            cliente.aviso_usuario();
    }
    firmador.AssignX509Certificate(&cert, true, false);
    firmador.AddX509Certificate = true;
    firmador.preparo_clave();
}

// The consolidation as its users know it.
QString nombrado(const Consolidado_t &c)
{
    return c.Nombre.trimmed().isEmpty() ? QStringLiteral("el consolidado") : "el consolidado " + c.Nombre.trimmed();
}

}  // namespace

QList<FilaRespuestaCons> proceso_respuesta_consolidado(Consolidado_t &c, const QByteArray &respuesta)
{
    RespuestaCons r;
    leo_respuesta(respuesta, r);
    verifico_aceptaciones(c, r);
    const QString accion = c.Accion;
    DesenlaceCons d = aplico_en_unidad(c, accion, r);
    informo_desenlace(c, accion, d);
    return d.filas;
}

QList<FilaRespuestaCons> envio_consolidado(Consolidado_t &c, const DatosEnvioCons &datos, TX509Certificate &cert,
                                           TX509Signer &firmador, TSoapDNA &cliente)
{
    if (!cert.LoadByCommonName(datos.certificado))
        throw AppError("No se encontro certificado Digital del Representante");
    if (!cert.HasPrivateKey())
        throw AppError("Certificado no tiene clave privada");
    pregunto_antes(datos, cert, firmador, cliente);
    // Claimed as a manifest is while it is sent: two workstations never send
    // it at once, and its saves and deletions elsewhere are refused.
    const int codigo = c.codigo;
    reclamo_envio_t reclamo(c.db());
    const int clave = reclamo_envio_t::clave_consolidado(codigo);
    if (!reclamo.reclamo(clave, duracion_reclamo_envio_s())) {
        QString t = EnvioEnCurso::frase(nombrado(c), reclamo.ajeno.puesto, reclamo.ajeno.hasta);
        t[0] = t[0].toUpper();
        throw AppError(t + " Espere a que termine ese envío.");
    }
    liberacion_reclamo_t liberacion{reclamo, clave};
    // What is sent is what is stored once the claim holds it; the answer
    // applies to that version.
    if (!c.Cargo(codigo))
        throw AppError("El consolidado fue eliminado en otro puesto.");
    if (c.Accion.isEmpty())
        throw AppError("El consolidado ya fue enviado desde otro puesto: no tiene nada pendiente de envío.");
    const QString firmado =
        firmador.SignXml(mensaje_consolidado(c, datos.tipo_doc, datos.nro_doc, QDateTime::currentDateTime()));
    guardo_copia("consolida.xml", firmado.toUtf8());
    // Posted only on a claim this program still holds.
    if (!reclamo.sigo_reclamando(clave, duracion_reclamo_envio_s()))
        throw AppError(reclamo.mensaje_perdido(nombrado(c)));
    const RespuestaGateway r = cliente.RequestSoapDna("CONSOLIDA", {firmado}, datos.usuario, datos.clave, false, false);
    guardo_copia("consolidaResp.xml", r.cuerpo);
    return proceso_respuesta_consolidado(c, r.cuerpo);
}
