#include "platform/xml_doc.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlstring.h>
#include <QFile>
#include <mutex>

#include "platform/archivos_protegidos.h"

namespace {

void inicio_libxml()
{
    static std::once_flag una_vez;
    std::call_once(una_vez, [] { xmlInitParser(); });
}

const xmlChar *x(const QByteArray &b) { return reinterpret_cast<const xmlChar *>(b.constData()); }

constexpr int kOpcionesLectura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// What the program reads (answers, files, templates) never declares a DTD;
// one may declare entities that cost minutes and gigabytes when expanded.
// The parser stops at the document type declaration, before its content.
const char kConDtd[] = "con DTD";

void rechazo_dtd(void *ctxt_v, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctxt_v);
    ctxt->_private = const_cast<char *>(kConDtd);
    xmlStopParser(ctxt);
}

// A parser context that refuses a DTD.
xmlParserCtxtPtr contexto()
{
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt && ctxt->sax)
        ctxt->sax->internalSubset = rechazo_dtd;
    return ctxt;
}

const char *nombre_codificacion(CodificacionXml c)
{
    return c == CodificacionXml::Windows1252 ? "windows-1252" : "UTF-8";
}

}  // namespace

QString texto_xml(const xmlChar *s) { return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString(); }

// ---------------------------------------------------------------- XmlNodo

bool XmlNodo::es_elemento() const { return n_ && n_->type == XML_ELEMENT_NODE; }

QString XmlNodo::nombre() const
{
    if (!n_)
        return {};
    const QString local = texto_xml(n_->name);
    if (n_->type == XML_ELEMENT_NODE && n_->ns && n_->ns->prefix)
        return texto_xml(n_->ns->prefix) + ":" + local;
    return local;
}

QString XmlNodo::nombre_local() const { return n_ ? texto_xml(n_->name) : QString(); }

QString XmlNodo::prefijo() const
{
    return (n_ && n_->type == XML_ELEMENT_NODE && n_->ns) ? texto_xml(n_->ns->prefix) : QString();
}

QString XmlNodo::uri_espacio() const
{
    return (n_ && n_->type == XML_ELEMENT_NODE && n_->ns) ? texto_xml(n_->ns->href) : QString();
}

QString XmlNodo::texto() const
{
    if (!n_)
        return {};
    xmlChar *c = xmlNodeGetContent(n_);
    const QString t = texto_xml(c);
    xmlFree(c);
    return t;
}

bool XmlNodo::es_elemento_texto() const
{
    if (!es_elemento())
        return false;
    for (xmlNodePtr c = n_->children; c; c = c->next)
        if (c->type != XML_TEXT_NODE && c->type != XML_CDATA_SECTION_NODE)
            return false;
    return true;
}

QList<XmlNodo> XmlNodo::hijos() const
{
    QList<XmlNodo> l;
    if (n_)
        for (xmlNodePtr c = n_->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                l.append(XmlNodo(c));
    return l;
}

QList<XmlNodo> XmlNodo::nodos() const
{
    QList<XmlNodo> l;
    if (n_)
        for (xmlNodePtr c = n_->children; c; c = c->next)
            l.append(XmlNodo(c));
    return l;
}

XmlNodo XmlNodo::hijo(const QString &nombre) const
{
    if (n_)
        for (xmlNodePtr c = n_->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE && XmlNodo(c).nombre() == nombre)
                return XmlNodo(c);
    return {};
}

XmlNodo XmlNodo::padre() const
{
    return (n_ && n_->parent && n_->parent->type == XML_ELEMENT_NODE) ? XmlNodo(n_->parent) : XmlNodo();
}

XmlNodo XmlNodo::siguiente() const
{
    if (n_)
        for (xmlNodePtr c = n_->next; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                return XmlNodo(c);
    return {};
}

bool XmlNodo::tiene_atributo(const QString &nombre) const
{
    return es_elemento() && xmlHasProp(n_, x(nombre.toUtf8())) != nullptr;
}

QString XmlNodo::atributo(const QString &nombre) const
{
    if (!es_elemento())
        return {};
    xmlChar *v = xmlGetProp(n_, x(nombre.toUtf8()));
    const QString t = texto_xml(v);
    xmlFree(v);
    return t;
}

void XmlNodo::fijo_atributo(const QString &nombre, const QString &valor)
{
    if (es_elemento())
        xmlSetProp(n_, x(nombre.toUtf8()), x(valor.toUtf8()));
}

void XmlNodo::fijo_texto(const QString &texto)
{
    if (!n_)
        return;
    xmlNodePtr c = n_->children;
    while (c) {
        xmlNodePtr sig = c->next;
        xmlUnlinkNode(c);
        xmlFreeNode(c);
        c = sig;
    }
    if (!texto.isEmpty())
        xmlAddChild(n_, xmlNewDocText(n_->doc, x(texto.toUtf8())));
}

XmlNodo XmlNodo::agrego_hijo(const QString &nombre, const QString &texto)
{
    if (!n_)
        return {};
    // "p:local" takes the namespace of prefix p; a bare name the default
    // namespace in scope, as it would when the text is read back.
    QString local = nombre;
    QByteArray prefijo;
    if (const qsizetype p = nombre.indexOf(':'); p >= 0) {
        prefijo = nombre.left(p).toUtf8();
        local = nombre.mid(p + 1);
    }
    xmlNsPtr ns = xmlSearchNs(n_->doc, n_, prefijo.isEmpty() ? nullptr : x(prefijo));
    xmlNodePtr c = xmlNewDocNode(n_->doc, ns, x((ns || prefijo.isEmpty() ? local : nombre).toUtf8()), nullptr);
    xmlAddChild(n_, c);
    XmlNodo h(c);
    if (!texto.isEmpty())
        h.fijo_texto(texto);
    return h;
}

void XmlNodo::declaro_espacio(const QString &prefijo, const QString &uri)
{
    if (!es_elemento())
        return;
    const QByteArray p = prefijo.toUtf8();
    xmlNsPtr ns = xmlNewNs(n_, x(uri.toUtf8()), prefijo.isEmpty() ? nullptr : x(p));
    if (ns && prefijo.isEmpty() && !n_->ns)
        xmlSetNs(n_, ns);
}

bool XmlNodo::uso_espacio(const QString &prefijo)
{
    if (!es_elemento())
        return false;
    const QByteArray p = prefijo.toUtf8();
    xmlNsPtr ns = xmlSearchNs(n_->doc, n_, prefijo.isEmpty() ? nullptr : x(p));
    if (!ns)
        return false;
    xmlSetNs(n_, ns);
    return true;
}

XmlNodo XmlNodo::agrego_copia(const XmlNodo &otro)
{
    if (!n_ || !otro.n_)
        return {};
    xmlNodePtr c = xmlDocCopyNode(otro.n_, n_->doc, 1);
    if (!c)
        return {};
    xmlAddChild(n_, c);
    xmlReconciliateNs(n_->doc, c);
    return XmlNodo(c);
}

void XmlNodo::elimino()
{
    if (!n_)
        return;
    xmlUnlinkNode(n_);
    xmlFreeNode(n_);
    n_ = nullptr;
}

// ---------------------------------------------------------------- XmlDoc

XmlDoc::XmlDoc() { inicio_libxml(); }

XmlDoc::~XmlDoc() { libero(); }

XmlDoc::XmlDoc(XmlDoc &&o) noexcept : d_(o.d_), error_(std::move(o.error_)) { o.d_ = nullptr; }

XmlDoc &XmlDoc::operator=(XmlDoc &&o) noexcept
{
    if (this != &o) {
        libero();
        d_ = o.d_;
        o.d_ = nullptr;
        error_ = std::move(o.error_);
    }
    return *this;
}

void XmlDoc::libero()
{
    if (d_)
        xmlFreeDoc(d_);
    d_ = nullptr;
}

bool XmlDoc::termino_carga(xmlDocPtr d, void *ctxt_v, const QString &origen)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctxt_v);
    if (ctxt->_private == kConDtd) {
        if (d)
            xmlFreeDoc(d);
        error_ = "El documento XML" + (origen.isEmpty() ? QString() : " " + origen) +
                 " declara un DTD o entidades, que el programa no admite por seguridad";
    } else if (d && ctxt->wellFormed) {
        d_ = d;
        error_.clear();
    } else {
        if (d)
            xmlFreeDoc(d);
        const xmlError *e = xmlCtxtGetLastError(ctxt);
        QString msg = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString("documento vacío");
        error_ = "XML no válido" + (origen.isEmpty() ? QString() : " en " + origen) +
                 (e && e->line > 0 ? QString(" (línea %1)").arg(e->line) : QString()) + ": " + msg;
    }
    xmlFreeParserCtxt(ctxt);
    return d_ != nullptr;
}

bool XmlDoc::cargo(const QByteArray &bytes)
{
    libero();
    xmlParserCtxtPtr ctxt = contexto();
    xmlDocPtr d = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, nullptr, kOpcionesLectura);
    return termino_carga(d, ctxt, {});
}

bool XmlDoc::cargo_texto(const QString &texto)
{
    libero();
    const QByteArray b = texto.toUtf8();
    xmlParserCtxtPtr ctxt = contexto();
    xmlDocPtr d = xmlCtxtReadMemory(ctxt, b.constData(), int(b.size()), nullptr, "UTF-8", kOpcionesLectura);
    return termino_carga(d, ctxt, {});
}

bool XmlDoc::cargo_archivo(const QString &ruta)
{
    libero();
    error_ = rechazo_archivo_protegido(ruta);
    if (!error_.isEmpty())
        return false;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = "No se pudo abrir el archivo " + ruta;
        return false;
    }
    const QByteArray bytes = f.readAll();
    xmlParserCtxtPtr ctxt = contexto();
    const QByteArray url = ruta.toUtf8();
    xmlDocPtr d =
        xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), url.constData(), nullptr, kOpcionesLectura);
    return termino_carga(d, ctxt, ruta);
}

XmlNodo XmlDoc::creo(const QString &raiz)
{
    libero();
    error_.clear();
    d_ = xmlNewDoc(x("1.0"));
    xmlNodePtr r = xmlNewDocNode(d_, nullptr, x(raiz.toUtf8()), nullptr);
    xmlDocSetRootElement(d_, r);
    return XmlNodo(r);
}

XmlNodo XmlDoc::raiz() const { return d_ ? XmlNodo(xmlDocGetRootElement(d_)) : XmlNodo(); }

QByteArray XmlDoc::guardo(bool declaracion, CodificacionXml cod, bool sangria) const
{
    if (!d_)
        return {};
    xmlBufferPtr buf = xmlBufferCreate();
    int opciones = 0;
    if (sangria)
        opciones |= XML_SAVE_FORMAT;
    if (!declaracion)
        opciones |= XML_SAVE_NO_DECL;
    QByteArray r;
    if (xmlSaveCtxtPtr s = xmlSaveToBuffer(buf, nombre_codificacion(cod), opciones)) {
        xmlSaveDoc(s, d_);
        xmlSaveClose(s);
        r = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    }
    xmlBufferFree(buf);
    return r;
}

bool XmlDoc::guardo_archivo(const QString &ruta, bool declaracion, CodificacionXml cod, bool sangria) const
{
    if (!d_ || archivo_protegido(ruta))
        return false;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray b = guardo(declaracion, cod, sangria);
    return f.write(b) == b.size();
}

MedidaXml mido_xml(const QByteArray &bytes, const LimitesXml &limites)
{
    inicio_libxml();
    MedidaXml m;
    xmlTextReaderPtr r = xmlReaderForMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, kOpcionesLectura);
    if (!r)
        return m;
    qint64 elementos = 0;
    QString abierto;
    while (xmlTextReaderRead(r) == 1) {
        const int tipo = xmlTextReaderNodeType(r);
        if (tipo == XML_READER_TYPE_DOCUMENT_TYPE)
            break;
        if (tipo == XML_READER_TYPE_ELEMENT) {
            abierto = texto_xml(xmlTextReaderConstName(r));
            if (++elementos > limites.elementos) {
                m.exceso = MedidaXml::Elementos;
                break;
            }
            if (xmlTextReaderDepth(r) >= limites.profundidad) {
                m.exceso = MedidaXml::Profundidad;
                m.elemento = abierto;
                break;
            }
        } else if (tipo == XML_READER_TYPE_TEXT || tipo == XML_READER_TYPE_CDATA) {
            const xmlChar *v = xmlTextReaderConstValue(r);
            if (v && qint64(xmlUTF8Strlen(v)) > limites.texto) {
                m.exceso = MedidaXml::Texto;
                m.elemento = abierto;
                break;
            }
        }
    }
    xmlFreeTextReader(r);
    return m;
}
