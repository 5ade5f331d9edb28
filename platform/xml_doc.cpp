/*
 * Reads, edits and writes XML as libxml2 trees, with Qt strings at the surface. A load frees the
 * old tree, measures the bytes with mido_xml, parses them in a context that refuses a DTD and lets
 * termino_carga keep the tree or set error_. Node handles are bare pointers into that tree, so
 * edits act on it at once and a handle dies with its node or its document. The measuring pass at
 * the end does not use libxml2 and works on the bytes themselves.
 */
#include "platform/xml_doc.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlstring.h>
#include <QFile>
#include <QLocale>
#include <QStringConverter>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/archivos_protegidos.h"

namespace {

void inicio_libxml()
{
    static std::once_flag una_vez;
    std::call_once(una_vez, [] { xmlInitParser(); });
}

// Borrows the bytes of b without copying. A temporary such as nombre.toUtf8() lives until the end
// of the full expression, so the result may be used inside that one call but not stored.
const xmlChar *x(const QByteArray &b) { return reinterpret_cast<const xmlChar *>(b.constData()); }

// No network access while parsing, and no messages printed; the last error can still be read from
// the context, which is where termino_carga gets its text. XML_PARSE_HUGE is left out, so
// libxml2's built-in limits stay on.
constexpr int kOpcionesLectura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// What the program reads (answers, files, templates) never declares a DTD;
// one may declare entities that cost minutes and gigabytes when expanded.
// The parser stops at the document type declaration, before its content.
const char kConDtd[] = "con DTD";

// Takes the place of the SAX handler that would build the internal subset. It leaves a mark in
// _private and stops the parse; termino_carga recognises the mark by comparing addresses, so both
// must use this same kConDtd array.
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
    // ns is read for elements alone, because other node kinds, such as the document, share just
    // the first fields of xmlNode. A namespace without a prefix (the default one) yields the bare
    // local name.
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

// A comment or a processing instruction among the children also makes this false; an element with
// no children gives true.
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

// Compares the prefix as written, not the namespace URI: a search for "a:Item" misses "b:Item"
// even when both prefixes stand for the same URI.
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

// A missing attribute and one with an empty value both read as empty; tiene_atributo tells them
// apart.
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

// Frees the existing children first, so handles held to anything below this node dangle
// afterwards. An empty text leaves the element with no child at all.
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
    // With prefix p declared, "p:local" becomes the name "local" plus its namespace. With p
    // undeclared, ns is null and the whole "p:local" is stored as the name, so a prefix has to be
    // declared before children that use it are added.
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
    // Declaring a prefix does not move the element into it; uso_espacio does that. The default
    // namespace is different: an element with no namespace would be read back as part of it, so it
    // is put there now.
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
    // The copied nodes must point at namespace declarations reachable in this tree, not at those
    // of the source document, which may be freed earlier.
    xmlReconciliateNs(n_->doc, c);
    return XmlNodo(c);
}

// Clears this handle alone: other handles to the node or to its descendants are left dangling.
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
    // Without this test, assigning an object to itself would free the tree it is about to keep.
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

// Owns both pointers from here on: d is kept in d_ or freed, and the context is freed at the end.
// The result is read from d_, so callers must have run libero() first; a tree left from before
// would pass for success.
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
        // e points into the context, so the message is built before xmlFreeParserCtxt below.
        const xmlError *e = xmlCtxtGetLastError(ctxt);
        QString msg = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString("documento vacío");
        error_ = "XML no válido" + (origen.isEmpty() ? QString() : " en " + origen) +
                 (e && e->line > 0 ? QString(" (línea %1)").arg(e->line) : QString()) + ": " + msg;
    }
    xmlFreeParserCtxt(ctxt);
    return d_ != nullptr;
}

bool XmlDoc::mido(const QByteArray &bytes, const QString &origen)
{
    if (!limites)
        return true;
    // error_ first holds the bare explanation, where empty means within the limits, and is then
    // wrapped into the full sentence: "El documento XML tiene más de 2,000,000 elementos XML, más
    // de lo que el programa lee: no se leyó".
    error_ = explico_exceso(mido_xml(bytes, *limites), *limites);
    if (error_.isEmpty())
        return true;
    error_ = "El documento XML" + (origen.isEmpty() ? QString() : " " + origen) + " " + error_ +
             ", más de lo que el programa lee: no se leyó";
    return false;
}

bool XmlDoc::cargo(const QByteArray &bytes)
{
    libero();
    if (!mido(bytes, {}))
        return false;
    xmlParserCtxtPtr ctxt = contexto();
    xmlDocPtr d = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, nullptr, kOpcionesLectura);
    return termino_carga(d, ctxt, {});
}

bool XmlDoc::cargo_texto(const QString &texto)
{
    libero();
    const QByteArray b = texto.toUtf8();
    if (!mido(b, {}))
        return false;
    xmlParserCtxtPtr ctxt = contexto();
    // The forced UTF-8 overrides the declaration: a text that still says encoding="windows-1252"
    // has been re-encoded by toUtf8() and would be misread if the parser went by it.
    xmlDocPtr d = xmlCtxtReadMemory(ctxt, b.constData(), int(b.size()), nullptr, "UTF-8", kOpcionesLectura);
    return termino_carga(d, ctxt, {});
}

bool XmlDoc::cargo_archivo(const QString &ruta)
{
    libero();
    QFile f(ruta);
    error_ = abro_archivo_usuario(f);
    if (!error_.isEmpty())
        return false;
    const QByteArray bytes = f.readAll();
    if (!mido(bytes, ruta))
        return false;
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
        // Closing flushes what the save context still holds, so the buffer is read after it, and
        // copied before it is freed.
        xmlSaveClose(s);
        r = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    }
    xmlBufferFree(buf);
    return r;
}

bool XmlDoc::guardo_archivo(const QString &ruta, bool declaracion, CodificacionXml cod, bool sangria) const
{
    // Protected paths are turned away before open(), because Truncate would already have emptied
    // the file.
    if (!d_ || archivo_protegido(ruta))
        return false;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray b = guardo(declaracion, cod, sangria);
    return f.write(b) == b.size();
}

namespace {

// The bytes as UTF-8 (or another encoding that keeps ASCII as it is): a
// document in UTF-16 or UTF-32 is converted first, so that its markup is
// seen.
QByteArray con_marcas_ascii(const QByteArray &bytes)
{
    if (bytes.size() < 2)
        return bytes;
    // The '<' is the character expected first, so UTF-16 is recognised even without a byte-order
    // mark: the bytes 3C 00 mean little-endian.
    const auto cod = QStringConverter::encodingForData(bytes, '<');
    if (!cod || *cod == QStringConverter::Utf8 || *cod == QStringConverter::Latin1 || *cod == QStringConverter::System)
        return bytes;
    QStringDecoder d(*cod);
    const QString t = d.decode(bytes);
    return t.toUtf8();
}

// Where `patron` starts at or after `p`; `fin` when nowhere.
const char *busco(const char *p, const char *fin, const char *patron, qsizetype largo)
{
    if (fin - p < largo)
        return fin;
    const QByteArrayView v(p, fin - p);
    const qsizetype i = v.indexOf(QByteArrayView(patron, largo));
    return i < 0 ? fin : p + i;
}

bool empieza(const char *p, const char *fin, const char *patron, qsizetype largo)
{
    return fin - p >= largo && std::memcmp(p, patron, size_t(largo)) == 0;
}

bool blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Walks the bytes once, one piece of text or markup per turn, with a stack of open elements for
// the depth. End tags are not matched against names, as the parser checks that. The names are
// views into datos, which has to outlive the stack.
MedidaXml mido_xml(const QByteArray &bytes, const LimitesXml &limites)
{
    const QByteArray datos = con_marcas_ascii(bytes);
    const char *p = datos.constData();
    const char *const fin = p + datos.size();
    MedidaXml m;
    // The names of the open elements (views into the bytes).
    std::vector<QByteArrayView> abiertos;
    qint64 elementos = 0;
    qint64 atributos = 0;
    qint64 corrida = 0;  // characters of text since the last tag
    const auto paso = [&](MedidaXml::Exceso e, QByteArrayView donde) {
        m.exceso = e;
        m.elemento = QString::fromUtf8(donde);
        return m;
    };
    const auto actual = [&] { return abiertos.empty() ? QByteArrayView() : abiertos.back(); };
    // Characters of [a, b): UTF-8 continuation bytes are no new character,
    // a reference (&amp;, &#209;) is one.
    const auto cuento = [&](const char *a, const char *b) {
        // "a&amp;ñ" counts 3: the letter, the reference (a jumps to its ';') and ñ, whose second
        // byte is a continuation. The search for ';' looks at 32 bytes at most, so that a long run
        // of stray '&' stays cheap.
        for (; a < b; ++a) {
            if (*a == '&') {
                const char *pc = static_cast<const char *>(std::memchr(a, ';', size_t(std::min<qsizetype>(b - a, 32))));
                if (pc)
                    a = pc;
            }
            if ((uchar(*a) & 0xC0) != 0x80)
                ++corrida;
        }
        return corrida <= limites.texto;
    };
    while (p < fin) {
        if (*p != '<') {
            const char *q = static_cast<const char *>(std::memchr(p, '<', size_t(fin - p)));
            if (!q)
                q = fin;
            // Text outside the root, such as the line break after the declaration, is not counted.
            // Comments and processing instructions do not reset corrida, so text split by them
            // still adds up as one run.
            if (!abiertos.empty() && !cuento(p, q))
                return paso(MedidaXml::Texto, actual());
            p = q;
            continue;
        }
        // Comments and CDATA must be tested before the plain "<!" below, which ends at the first
        // '>': in <!-- <a> --> it would stop inside the comment and take the rest for text.
        if (empieza(p, fin, "<!--", 4)) {
            p = std::min(fin, busco(p + 4, fin, "-->", 3) + 3);
        } else if (empieza(p, fin, "<![CDATA[", 9)) {
            const char *q = busco(p + 9, fin, "]]>", 3);
            // Each character as written: no references inside.
            for (const char *a = p + 9; a < q; ++a)
                if ((uchar(*a) & 0xC0) != 0x80)
                    ++corrida;
            if (corrida > limites.texto)
                return paso(MedidaXml::Texto, actual());
            p = std::min(fin, q + 3);
        } else if (empieza(p, fin, "<?", 2)) {
            p = std::min(fin, busco(p + 2, fin, "?>", 2) + 2);
        } else if (empieza(p, fin, "<!", 2) || empieza(p, fin, "</", 2)) {
            // A declaration (a DTD, which the parser refuses) or an end tag.
            if (p[1] == '/' && !abiertos.empty())
                abiertos.pop_back();
            // A tag ends the run of text, so <a>xx</a><b>yy</b> has two runs of 2 and not one of
            // 4.
            corrida = 0;
            const char *q = static_cast<const char *>(std::memchr(p, '>', size_t(fin - p)));
            p = q ? q + 1 : fin;
        } else {
            // A start tag: its name, then its attributes up to the '>' that
            // no quoted value holds. Each attribute has its '='.
            const char *n = p + 1;
            const char *q = n;
            while (q < fin && !blanco(*q) && *q != '/' && *q != '>')
                ++q;
            const QByteArrayView nombre(n, q - n);
            if (++elementos > limites.elementos)
                return paso(MedidaXml::Elementos, {});
            // Tested before the tag is known to be empty, so <x/> counts as a level too. With a
            // limit of 256, the 257th nested element is the one reported.
            if (qsizetype(abiertos.size()) >= limites.profundidad)
                return paso(MedidaXml::Profundidad, nombre);
            int propios = 0;
            bool vacio = false;
            while (q < fin) {
                const char c = *q;
                // A quoted value is skipped whole, so <a b="x>y=1"> has one attribute and ends at
                // its last '>'. An unclosed quote runs to the end of the bytes.
                if (c == '"' || c == '\'') {
                    const char *cierre = static_cast<const char *>(std::memchr(q + 1, c, size_t(fin - q - 1)));
                    q = cierre ? cierre + 1 : fin;
                    continue;
                }
                if (c == '=') {
                    if (++propios > limites.atributos_elemento)
                        return paso(MedidaXml::AtributosElemento, nombre);
                    if (++atributos > limites.atributos)
                        return paso(MedidaXml::Atributos, nombre);
                } else if (c == '>') {
                    vacio = q[-1] == '/';
                    break;
                }
                ++q;
            }
            if (!vacio)
                abiertos.push_back(nombre);
            corrida = 0;
            p = q < fin ? q + 1 : fin;
        }
    }
    return m;
}

QString explico_exceso(const MedidaXml &m, const LimitesXml &l)
{
    const auto miles = [](qint64 v) { return QLocale(QLocale::English).toString(v); };
    // m says which limit was passed but not its value, so l has to be the same limits that
    // mido_xml was given.
    switch (m.exceso) {
    case MedidaXml::Elementos:
        return "tiene más de " + miles(l.elementos) + " elementos XML";
    case MedidaXml::Profundidad:
        return "anida sus elementos más de " + miles(l.profundidad) + " niveles (en <" + m.elemento + ">)";
    case MedidaXml::Texto:
        return "tiene un texto de más de " + miles(l.texto) + " caracteres (en <" + m.elemento + ">)";
    case MedidaXml::AtributosElemento:
        return "tiene un elemento con más de " + miles(l.atributos_elemento) + " atributos (<" + m.elemento + ">)";
    case MedidaXml::Atributos:
        return "tiene más de " + miles(l.atributos) + " atributos XML en total (el último en <" + m.elemento + ">)";
    case MedidaXml::Ninguno:
        break;
    }
    return {};
}
