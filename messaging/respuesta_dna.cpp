#include "messaging/respuesta_dna.h"

#include <QDebug>
#include <QList>

#include "core/dbconn.h"
#include "core/dberror.h"
#include "core/errores_motor.h"
#include "core/vlx_query.h"
#include "core/xml_nodos.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "masterdata/errores_dna.h"
#include "messaging/resultados_envio.h"
#include "messaging/version_manifiesto.h"
#include "platform/xml_doc.h"

namespace {

// A fault of the answer itself: the whole answer is refused.
struct RespuestaInvalida {
    QString motivo;
};

// A result waiting for the answer's transaction to be committed.
struct Informe {
    QString texto;
    int tipo;
    QString detalle;
};

// An item's description and its help as the answer's detail shows them: one
// line each (customs writes them as two texts that read wrong run together).
QString desc_y_ayuda(const QString &desc, const QString &ayuda)
{
    if (desc.isEmpty() || ayuda.isEmpty())
        return desc + ayuda;
    return desc + "\n" + ayuda;
}

// The reference values that last from one item to the next.
struct Referencias {
    QString recinto, fecha_arribo, letra, manifiesto, contenedor;
    int linea = 0, imagen = 0;
};

int entero(const QString &valor, const QString &nombre)
{
    if (valor.isEmpty())
        return 0;
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (!ok)
        throw RespuestaInvalida{"la referencia " + nombre + " no es un número (\"" + valor + "\")"};
    return n;
}

void largo_admitido(const QString &columna, const QString &valor, const QString &nombre)
{
    const int largo = tablas_mic::cabezal().largo(columna);
    if (largo > 0 && valor.size() > largo)
        throw RespuestaInvalida{nombre + " \"" + valor + "\" tiene más de " + QString::number(largo) + " caracteres"};
}

class Aplicacion {
public:
    Aplicacion(mic_t &m, errores_dna_t &e, QList<Informe> &inf, std::function<QDateTime()> reloj)
        : m(m), errores(e), informes(inf), reloj(std::move(reloj))
    {}

    // Applies the items in memory; what the last accepted items changed is
    // saved by guardo_aceptados (see guardo_desenlace).
    void aplico(const XmlDoc &doc);
    // Saves the manifest when accepted items changed it since its last save:
    // a run of accepted items is stored in one save, made before anything
    // else reads or writes the manifest's rows (its header alone when only
    // the header changed).
    void guardo_aceptados();
    bool por_guardar() const { return por_guardar_ || cabezal_por_guardar_; }

    bool hubo_error = false;
    bool oficializar = false;
    // The manifest was saved by this answer (whole or its header): its stored
    // header and operators are as a save writes them, so loading them and
    // writing them again would change nothing.
    bool guardado = false;
    // The manifest's stored rows, header included: as the message's build
    // left them or its load in the answer's unit read them, and as each save
    // of the answer wrote them.
    mic_t::Filas guardadas;

private:
    void rechazo_general(const QString &codigo, const QString &desc, const QString &texto_detalle);
    void informo(const QString &texto, int tipo, const QString &detalle) { informes.append({texto, tipo, detalle}); }
    void error_comun(const QString &codigo, const QString &letra, const QString &desc, const QString &ayuda,
                     const QString &detalle);
    void manifiesto(const QString &ayuda);

    // One answer item as read.
    struct Item {
        QString tipo, codigo, desc, ayuda, numero_crt;
        int crt_dna = 0;
        bool exito = false, error = false, aviso = false;
    };
    bool aplico_item(const XmlNodo &item);
    void leo_referencias(const XmlNodo &fuente, Item &it);
    void reporto(const Item &it, const QString &detalle_error);
    void acepto(const QString &texto, const QString &ayuda);
    bool por_guardar_ = false, cabezal_por_guardar_ = false;
    // One function per kind of object answered about.
    void item_manifiesto(const Item &it);
    void item_contenedor(const Item &it);
    void item_conocimiento(const Item &it, Mic_CRT_t *e);
    void item_linea(const Item &it, Mic_CRT_t *e);
    void item_asociacion(const Item &it, Mic_CRT_t *e);
    void item_imagen(const Item &it, Mic_CRT_t *e);

    mic_t &m;
    errores_dna_t &errores;
    QList<Informe> &informes;
    std::function<QDateTime()> reloj;
    Referencias r;
    QString texto_res;
};

void Aplicacion::error_comun(const QString &codigo, const QString &letra, const QString &desc, const QString &ayuda,
                             const QString &detalle)
{
    bool ok = false;
    const int cod = codigo.toInt(&ok);
    if (!ok)
        throw RespuestaInvalida{"el código de error \"" + codigo + "\" no es un código de aduana"};
    guardo_aceptados();
    m.seteo_estado(m.id(), 3);
    m.salvo_error(m.id(), cod, letra, ayuda);
    if (!errores.existe_error(cod))
        errores.alta_de_error(cod, desc);
    texto_res = "Con Errores";
    informo(texto_res, IMG_ERROR, detalle);
    hubo_error = true;
}

void Aplicacion::rechazo_general(const QString &codigo, const QString &desc, const QString &texto_detalle)
{
    Q_UNUSED(codigo);
    guardo_aceptados();
    m.seteo_estado(m.id(), 3);
    m.salvo_error(m.id(), -1, "S", desc);
    if (!errores.existe_error(-1))
        errores.alta_de_error(-1, desc);
    texto_res = "Con Errores";
    informo(texto_res, IMG_ERROR, desc + " " + texto_detalle);
    hubo_error = true;
}

// The countries of passage and the seals travel inside the manifest's own
// element: the manifest's acceptance answers their pending operations.
void aceptados_con_el_manifiesto(mic_t &m)
{
    m.Precintos.aceptados();
    for (int i = m.Paises_Paso.Count() - 1; i >= 0; --i) {
        pais_paso_t *p = m.Paises_Paso.get_item(i);
        if (p->operacion == "B") {
            m.Paises_Paso.Delete(i);
        } else if (!p->operacion.isEmpty()) {
            p->numerado = true;
            p->operacion.clear();
        }
    }
}

void Aplicacion::manifiesto(const QString &ayuda)
{
    if (m.tipo_reg == "A") {
        if (r.manifiesto.isEmpty())
            throw RespuestaInvalida{"el manifiesto figura numerado pero la respuesta no trae su número de aduana"};
        largo_admitido("numero_dna", r.manifiesto, "El número de aduana");
        largo_admitido("deposito", r.recinto, "El recinto");
        largo_admitido("fecha_manif", r.fecha_arribo, "La fecha de arribo");
        const int otro = m.doy_codigo_por_nro_dna(r.manifiesto);
        if (otro != 0 && otro != m.id())
            throw RespuestaInvalida{"el número de aduana " + r.manifiesto + " ya está registrado en el manifiesto " +
                                    m.doy_numero_por_dna(r.manifiesto)};
        m.numerado = true;
        m.deposito = r.recinto;
        m.fecha_manif = r.fecha_arribo;
        m.numero_dna = r.manifiesto;
        m.estado = 1;
        m.tipo_reg.clear();
        aceptados_con_el_manifiesto(m);
        por_guardar_ = true;
        oficializar = true;
        texto_res = "Numerado OK - Nro Dna: " + r.manifiesto;
    }
    if (m.tipo_reg == "B") {
        m.numerado = false;
        m.deposito.clear();
        m.fecha_manif.clear();
        m.numero_dna.clear();
        m.estado = 0;
        m.tipo_reg.clear();
        m.desnumero_crts();
        por_guardar_ = true;
        texto_res = "Eliminado OK";
    }
    if (m.tipo_reg == "M") {
        m.estado = 1;
        m.tipo_reg.clear();
        aceptados_con_el_manifiesto(m);
        por_guardar_ = true;
        oficializar = true;
        texto_res = "Modificado OK";
    }
    if (m.tipo_reg == "O") {
        m.estado = 1;
        m.tipo_reg.clear();
        m.FechaOficializacion = reloj().toString("yyyyMMddhhmmss");
        aceptados_con_el_manifiesto(m);
        por_guardar_ = true;
        texto_res = "Oficializado OK";
    }
    informo(texto_res, IMG_ACEPTADO, ayuda);
    // The stored print values show the manifest's registration as it stands now.
    m.modifico_datos_impresion();
}

// The references of one answer item: those that last go to `r`; the CRT's
// number and customs number are the item's own.
void Aplicacion::leo_referencias(const XmlNodo &fuente, Item &it)
{
    for (const XmlNodo &ref : fuente.hijos()) {
        const XmlNodo nombre = ref.hijo("Codigo");
        if (!nombre)
            continue;
        const QString n = nombre.texto().toUpper();
        const QString valor = doy_texto_nodo(ref, "Valor");
        if (n == "RECINTO")
            r.recinto = valor;
        else if (n == "FECHAARRIBO")
            r.fecha_arribo = valor;
        else if (n == "RESPUESTATIPO")
            r.letra = valor;
        else if (n == "MANIFIESTONUMERO")
            r.manifiesto = valor;
        else if (n == "CONOCIMIENTOORIGINALNUMERO")
            it.numero_crt = valor;
        else if (n == "CONOCIMIENTONUMERODNA")
            it.crt_dna = entero(valor, n);
        else if (n == "LINEANUMERO")
            r.linea = entero(valor, n);
        else if (n == "IMAGENNUMEROSECUENCIAL")
            r.imagen = entero(valor, n);
        else if (n == "CONTENEDORNUMERO")
            r.contenedor = valor;
    }
}

void Aplicacion::reporto(const Item &it, const QString &detalle_error)
{
    if (it.error)
        error_comun(it.codigo, r.letra, it.desc, it.ayuda, detalle_error);
    else if (it.aviso)
        informo("Aviso: " + it.desc, IMG_AVISO, desc_y_ayuda(it.desc, it.ayuda));
}

// The result of an item that changed the manifest: reported, and stored
// with the next save (guardo_aceptados).
void Aplicacion::acepto(const QString &texto, const QString &ayuda)
{
    texto_res = texto;
    por_guardar_ = true;
    informo(texto_res, IMG_ACEPTADO, ayuda);
}

void Aplicacion::guardo_aceptados()
{
    if (!por_guardar_ && !cabezal_por_guardar_)
        return;
    const bool solo_cabezal = !por_guardar_;
    por_guardar_ = cabezal_por_guardar_ = false;
    m.salvo(solo_cabezal, guardadas);
    guardado = true;
}

void Aplicacion::item_manifiesto(const Item &it)
{
    guardo_aceptados();
    // Stored with the next save: the manifest's own operation, when
    // accepted, saves it whole right after.
    m.modificado = false;
    cabezal_por_guardar_ = true;
    if (it.exito)
        manifiesto(it.ayuda);
    else
        reporto(it, desc_y_ayuda(it.desc, it.ayuda));
}

void Aplicacion::item_contenedor(const Item &it)
{
    Contenedor_t *c = m.Contenedores.Get_Contenedor(r.contenedor);
    if (!c)
        return;
    if (!it.exito) {
        reporto(it, desc_y_ayuda(it.desc, it.ayuda));
        return;
    }
    QString texto = texto_res;
    if (c->operacion == "A") {
        c->operacion.clear();
        texto = "Contenedor Ingresado OK";
    }
    if (c->operacion == "B") {
        // Removed at customs: it leaves the manifest.
        m.Contenedores.Quito(c);
        c = nullptr;
        texto = "Contenedor Eliminado OK";
    }
    if (c && c->operacion == "M") {
        c->operacion.clear();
        texto = "Contenedor Modificado OK";
    }
    acepto(texto, it.ayuda);
}

void Aplicacion::item_conocimiento(const Item &it, Mic_CRT_t *e)
{
    if (!it.exito) {
        reporto(it, desc_y_ayuda(it.desc, it.ayuda));
        return;
    }
    QString texto = texto_res;
    if (e->operacion == "A") {
        e->numero_dna = it.crt_dna;
        e->operacion_dna.clear();
        texto = "Conocimiento Ingresado OK";
    }
    if (e->operacion == "B") {
        // Removed at customs: it leaves the manifest (its lines' balances are given back by the save).
        m.crts.Quito(e);
        e = nullptr;
        texto = "Conocimiento Eliminado OK";
    }
    if (e && e->operacion == "M") {
        e->operacion_dna.clear();
        texto = "Conocimiento Modificado OK";
    }
    acepto(texto, it.ayuda);
}

void Aplicacion::item_linea(const Item &it, Mic_CRT_t *e)
{
    Mic_linea_t *l = e->lineas.get_linea(r.linea);
    if (!l)
        return;
    if (!it.exito) {
        reporto(it, desc_y_ayuda(it.desc, it.ayuda));
        return;
    }
    QString texto = texto_res;
    if (l->operacion == "A") {
        l->numerado = true;
        l->operacion_dna.clear();
        texto = "Linea Ingresada OK";
    }
    if (l->operacion == "B") {
        // Removed at customs: it leaves the manifest.
        e->lineas.Quito(l);
        l = nullptr;
        texto = "Linea Eliminada OK";
    }
    if (l && l->operacion == "M") {
        l->operacion_dna.clear();
        texto = "Linea Modificada OK";
    }
    acepto(texto, it.ayuda);
}

void Aplicacion::item_asociacion(const Item &it, Mic_CRT_t *e)
{
    Mic_linea_t *l = e->lineas.get_linea(r.linea);
    if (!l)
        return;
    aso_linea_conten_t *a = l->Asoc_Cont.get_contenedor(r.contenedor);
    if (!a)
        return;
    if (!it.exito) {
        reporto(it, desc_y_ayuda(it.desc, it.ayuda));
        return;
    }
    QString texto = texto_res;
    if (a->operacion == "A") {
        a->numerado = true;
        a->operacion.clear();
        texto = "Asociacion Linea-Contenedor Ingresada OK";
    }
    if (a->operacion == "B") {
        l->Asoc_Cont.Quito(a);
        a = nullptr;
        texto = "Asociacion Linea-Contenedor Eliminada OK";
    }
    if (a && a->operacion == "M") {
        a->numerado = true;
        a->operacion.clear();
        texto = "Asociacion Linea-Contenedor Modificada OK";
    }
    acepto(texto, it.ayuda);
}

void Aplicacion::item_imagen(const Item &it, Mic_CRT_t *e)
{
    mic_crt_imagen_t *u = e->imagenes.get_imagen_ultima();
    if (!u || u->secuencial != r.imagen)
        return;
    if (it.error) {
        const QString ayuda = it.ayuda.left(100);
        error_comun(it.codigo, r.letra, it.desc, ayuda, desc_y_ayuda(it.desc, ayuda) + " - " + it.numero_crt);
        return;
    }
    if (it.aviso) {
        reporto(it, {});
        return;
    }
    e->operacion_dna.clear();
    u->operacion.clear();
    if (it.ayuda.startsWith("Baja")) {
        e->imagen_num = 0;
        e->sec_imagen = u->orden;
        e->sec_imagen_num = u->secuencial;
        texto_res = "Imagen Eliminado OK";
    } else if (it.ayuda.startsWith("Alta")) {
        e->imagen_num = u->imagen;
        e->imagen = u->imagen;
        e->sec_imagen = u->orden;
        e->sec_imagen_num = u->secuencial;
        texto_res = "Imagen Ingresada OK";
    }
    informo(texto_res, IMG_ACEPTADO, it.ayuda);
    m.modificado = false;
    por_guardar_ = true;
    guardo_aceptados();
}

// False when the item ends the answer (a refusal of the whole message).
bool Aplicacion::aplico_item(const XmlNodo &item)
{
    Item it;
    it.tipo = doy_texto_nodo(item, "Tipo");
    it.codigo = doy_texto_nodo(item, "Codigo");
    it.desc = doy_texto_nodo(item, "Descripcion");
    it.ayuda = doy_texto_nodo(item, "Ayuda");

    const XmlNodo refs = item.hijo("Referencias");
    const XmlNodo detalle = refs ? XmlNodo() : item.hijo("Detalle");
    if (!refs && detalle && it.tipo == "S") {
        rechazo_general(it.codigo, it.desc, detalle.texto());
        return false;
    }
    leo_referencias(refs ? refs : detalle, it);

    it.exito = it.codigo == "1450";
    it.error = !it.exito && it.tipo == "S";
    it.aviso = it.codigo == "1409" && it.tipo != "S";
    if (!it.exito && !it.error && !it.aviso)
        return true;

    const QString &letra = r.letra;
    if (!letra.isEmpty() && (letra.size() != 1 || !QString("MCLIKR").contains(letra)))
        throw RespuestaInvalida{"la respuesta trata de un objeto desconocido (\"" + letra + "\")"};
    if (letra.isEmpty()) {
        // A refusal about no object is a refusal of the whole message.
        if (it.error) {
            rechazo_general(it.codigo, it.desc, it.ayuda);
            return false;
        }
        return true;
    }
    // Another manifest's answer.
    if (!r.manifiesto.isEmpty() && m.numerado && !m.numero_dna.isEmpty() && m.tipo_reg != "A" &&
        r.manifiesto != m.numero_dna)
        throw RespuestaInvalida{"la respuesta es del manifiesto de aduana " + r.manifiesto + " y no del " +
                                m.numero_dna};

    if (letra == "M") {
        item_manifiesto(it);
        return true;
    }
    Mic_CRT_t *e = m.crts.get_numero_crt(it.numero_crt);
    if (letra == "K") {
        item_contenedor(it);
        return true;
    }
    // Customs answers about a CRT this manifest does not carry: the answer is
    // another manifest's, whatever else it says.
    if (!e)
        throw RespuestaInvalida{"la respuesta trata del conocimiento \"" + it.numero_crt +
                                "\", que el manifiesto no lleva"};
    if (letra == "C")
        item_conocimiento(it, e);
    else if (letra == "L")
        item_linea(it, e);
    else if (letra == "R")
        item_asociacion(it, e);
    else if (letra == "I")
        item_imagen(it, e);
    return true;
}

void Aplicacion::aplico(const XmlDoc &doc)
{
    const XmlNodo respuestas = doc.raiz().hijo("Respuestas");
    for (const XmlNodo &item : respuestas.hijos())
        if (!aplico_item(item))
            break;
}

// The manifest's state after its answer items, in the answer's unit; true
// when the manifest stays pending with something customs did not answer.
bool guardo_desenlace(mic_t &m, int codigo, Aplicacion &ap, bool cambiado)
{
    if (ap.hubo_error) {
        ap.guardo_aceptados();
        // Something was refused: the manifest stays with errors and
        // pending, so that it is corrected and sent again.
        if (!m.numero_dna.isEmpty())
            m.numerado = true;
        if (m.tipo_reg.isEmpty() && m.numerado)
            m.tipo_reg = "M";
        m.estado = 3;
        m.modificado = true;
        m.salvo(true);
        return false;
    }
    const bool registrado = !m.numero_dna.isEmpty();
    // A registered manifest unchanged elsewhere stores what the last
    // accepted items changed together with its state, in one save.
    const bool junto = registrado && !cambiado && ap.por_guardar();
    if (!junto)
        ap.guardo_aceptados();
    // The manifest as the items left it: an answer clears only what it
    // answered, and a registered manifest with anything still to tell
    // customs stays in the send list. Saved by this answer (or about to be),
    // it is in memory as stored but for the change codes the save takes
    // from the answer.
    if (ap.guardado || junto)
        m.crts.operaciones_guardadas();
    else if (!m.cargo(codigo))
        throw RespuestaInvalida{"el manifiesto ya no existe en la base de datos"};
    // An unregistered manifest is pending while its own operation is (a
    // first registration answered with warnings only).
    const bool pendiente = cambiado || (registrado ? m.queda_por_enviar() : !m.tipo_reg.isEmpty());
    m.modificado = pendiente;
    if (registrado && cambiado) {
        // Changed elsewhere while customs answered: what customs holds may
        // differ from what is stored, so the whole header goes again.
        m.numerado = true;
        if (m.tipo_reg.isEmpty())
            m.tipo_reg = "M";
        m.salvo(true);
    } else if (registrado) {
        m.numerado = true;
        if (!pendiente)
            m.estado = 1;
        // Saved by this answer, about to be, or loaded just above: only
        // these three values differ from what is stored, besides what the
        // accepted items changed. A save over what is stored writes only
        // what differs, and nothing when nothing does.
        if (junto)
            ap.guardo_aceptados();
        else if (ap.guardado)
            m.salvo(true, ap.guardadas);
        else
            m.salvo_estado_envio();
    } else {
        m.seteo_modificado(codigo, pendiente);
        subo_version_manifiesto(m.db(), codigo);
    }
    return pendiente;
}

// The manifest gone from the database while customs answered.
struct ManifiestoEliminado {};

// Locks the manifest's header for the answer's unit before anything of it
// is read (a window's save waits for the answer, and the answer for a save
// under way) and gives its stored version: 0 on a table without one, -1
// when the manifest is gone.
int bloqueo_cabezal(DBConn *db, int codigo)
{
    const QString v = tablas_mic::cabezal().columna_version();
    TVlxQuery q(db);
    QStringList sql{"select " + (v.isEmpty() ? QStringLiteral("0") : v) + " from TR600007",
                    "where codigo=" + QString::number(codigo)};
    if (db->isPostgres())
        sql << "for update";
    q.Open(sql);
    const int version = q.Eof() ? -1 : q.Field(0).AsInteger();
    q.Close();
    return version;
}

// The customs number of the manifest an answer names; empty when none.
QString numero_en_respuesta(const XmlDoc &doc)
{
    for (const XmlNodo &item : doc.raiz().hijo("Respuestas").hijos())
        for (const XmlNodo &ref : item.hijo("Referencias").hijos())
            if (doy_texto_nodo(ref, "Codigo").toUpper() == "MANIFIESTONUMERO")
                if (const QString n = doy_texto_nodo(ref, "Valor"); !n.isEmpty())
                    return n;
    return {};
}

// The answer's bytes read into `doc`; empty when they are a customs answer,
// otherwise why they are not one.
QString leo_respuesta(const QByteArray &stream, XmlDoc &doc)
{
    QByteArray bytes = stream;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.trimmed().isEmpty())
        return "La aduana devolvió una respuesta vacía.";
    if (!doc.cargo(bytes))
        return "La respuesta de la aduana no es un documento XML: " + doc.error();
    return falta_en_respuesta(doc);
}

// What the answer's unit left.
struct Desenlace {
    bool queda = false;        // still pending with something customs did not answer
    bool cambiado = false;     // changed elsewhere while customs answered
    bool oficializar = false;  // a registration or modification accepted
};

// The answer applied and stored in one unit on the manifest's connection,
// with what must be stored with it (al_guardar); the results to report in
// `informes`. Throws ManifiestoEliminado, RespuestaInvalida and the
// database's errors, the unit rolled back.
Desenlace aplico_en_unidad(mic_t &m, errores_dna_t &errores, const respuesta_dna_t &r, int codigo, const XmlDoc &doc,
                           QList<Informe> &informes)
{
    Desenlace d;
    bool primera = true;
    // A deadlock's victim runs the whole unit again, from the lock on.
    m.db()->reintento_bloqueo([&] {
        informes.clear();
        Aplicacion ap(m, errores, informes, r.reloj);
        DBConn::Transaction tx(*m.db());
        const int version = bloqueo_cabezal(m.db(), codigo);
        if (version < 0)
            throw ManifiestoEliminado{};
        d.cambiado = r.version_enviada >= 0 && version != r.version_enviada;
        // The manifest the message was built from, unchanged since (its
        // stored version is the one built): the answer is applied to it
        // as it stands in memory. Read again when it changed, when this
        // is not that manifest, and when a deadlock reruns the unit.
        bool como_armado =
            primera && !d.cambiado && r.version_enviada >= 0 && m.id() == codigo && m.version() == r.version_enviada;
        primera = false;
        if (como_armado) {
            ap.guardadas = m.filas();
            // Its entries put in message order stand apart from how they are stored.
            como_armado = ap.guardadas.en_posicion && ap.guardadas.crts.en_posicion;
        }
        if (!como_armado) {
            if (!m.cargo(codigo))
                throw ManifiestoEliminado{};
            ap.guardadas = m.filas();
        }
        m.borro_errores(m.id());
        ap.aplico(doc);
        if (informes.isEmpty())
            throw RespuestaInvalida{"la respuesta no trae ningún resultado para este manifiesto"};
        d.queda = guardo_desenlace(m, codigo, ap, d.cambiado);
        if (r.al_guardar)
            r.al_guardar();
        tx.commit();
        d.oficializar = ap.oficializar;
    });
    return d;
}

// The results of an answer stored, on the manifest's row.
void informo_desenlace(ResultadosEnvio &res, const mic_t &m, int codigo, const Desenlace &d, QList<Informe> informes)
{
    if (d.cambiado)
        informes.append({"Aviso: el manifiesto cambió en otro puesto durante el envío.", IMG_AVISO,
                         "Sigue pendiente de envío: la aduana respondió al manifiesto tal como se envió."});
    else if (d.queda)
        informes.append({"Aviso: la aduana no respondió todos los cambios del manifiesto.", IMG_AVISO,
                         "Sigue pendiente de envío con lo que falta."});
    const int fila = res.busco_item(m.numero);
    for (const Informe &i : informes)
        res.seteo_resultado(fila, i.texto, i.tipo, i.detalle, codigo);
}

}  // namespace

QString falta_en_respuesta(const XmlDoc &doc)
{
    const XmlNodo raiz = doc.raiz();
    if (raiz.nombre_local() != "DAERespuesta")
        return "La respuesta recibida no es una respuesta de la aduana (su elemento principal es <" + raiz.nombre() +
               ">, no <DAERespuesta>).";
    const XmlNodo respuestas = raiz.hijo("Respuestas");
    if (!respuestas || respuestas.hijos().isEmpty())
        return "La respuesta de la aduana no trae ningún resultado (<Respuestas> falta o está vacío).";
    return {};
}

respuesta_dna_t::respuesta_dna_t(mic_t &m, errores_dna_t &errores, ResultadosEnvio &resultados)
    : mic_(m), errores_(errores), res_(resultados)
{}

bool respuesta_dna_t::proceso_respuesta(int codigo, const QByteArray &stream)
{
    error.clear();
    numero_dna.clear();
    // The manifest's row is found by its number, also when it is gone.
    const QString numero = mic_.id() == codigo ? mic_.numero : mic_.doy_numero(codigo);
    const auto fallo = [&](const QString &texto, const QString &motivo) {
        error = motivo;
        // The manifest as stored: nothing of this answer remains.
        try {
            mic_.cargo(codigo);
        } catch (const std::exception &) {
        }
        res_.marco_falla(res_.busco_item(mic_.id() == codigo ? mic_.numero : numero), texto, motivo, codigo);
        return false;
    };

    XmlDoc doc;
    if (const QString motivo = leo_respuesta(stream, doc); !motivo.isEmpty())
        return fallo("Respuesta no válida", motivo);
    QList<Informe> informes;
    Desenlace d;
    try {
        d = aplico_en_unidad(mic_, errores_, *this, codigo, doc, informes);
    } catch (const ManifiestoEliminado &) {
        const QString nro = numero_en_respuesta(doc);
        numero_dna = nro;
        return fallo("Respuesta no aplicada",
                     "El manifiesto fue eliminado en otro puesto durante el envío" +
                         (nro.isEmpty() ? QStringLiteral(".")
                                        : ": la aduana lo registró con el número " + nro +
                                              ", que no quedó guardado en ningún manifiesto."));
    } catch (const RespuestaInvalida &e) {
        return fallo("Respuesta no válida", "Respuesta de la aduana no aplicada: " + e.motivo + ".");
    } catch (const DbError &e) {
        return fallo("Respuesta no aplicada",
                     "No se pudo guardar la respuesta de la aduana: " +
                         frase_falla_base_envio(e, QStringLiteral("la base de datos no pudo guardarla.")) +
                         " Consulte en aduana el estado del manifiesto antes de volver a enviarlo.");
    } catch (const AppError &e) {
        return fallo("Respuesta no aplicada", "No se pudo guardar la respuesta de la aduana: " + e.message());
    }
    informo_desenlace(res_, mic_, codigo, d, std::move(informes));
    if (d.oficializar && oficializo)
        oficializo(mic_);
    return true;
}

QString frase_falla_base_envio(const DbError &e, const QString &si_otra)
{
    const FalloMotor f = clasifico_error_motor(e);
    qWarning().noquote() << "Envío a aduana, falla de la base de datos:" << QString::fromStdString(e.what());
    return f == FalloMotor::Otro ? si_otra : frase_fallo_motor(f);
}

QString cierro_frase(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.endsWith('.') || t.endsWith('!') || t.endsWith('?') || t.endsWith(QChar(0x2026)))
        return t;
    return t + ".";
}
