#pragma once
// XML DOM over libxml2.
#include <libxml/tree.h>
#include <QByteArray>
#include <QList>
#include <QString>

// What a document would cost to load as a tree, measured by one pass over its
// bytes that builds nothing and stops at the first limit passed: its
// elements, how deep they nest, their attributes (on one element and in
// all), and its longest run of text (in characters, CDATA sections
// included). The pass reads the markup as the parser does, so that no limit
// depends on the parser's own costs (it checks an element's attributes
// against each other, which grows with their square). A document that is not
// well formed, or declares a DTD, is left to the parser to refuse with its
// own message.
struct LimitesXml {
    qint64 elementos;
    int profundidad;
    qint64 texto;
    int atributos_elemento = 64;
    qint64 atributos = 100000;
};
struct MedidaXml {
    enum Exceso { Ninguno, Elementos, Profundidad, Texto, AtributosElemento, Atributos } exceso = Ninguno;
    QString elemento;  // where the depth, the attributes or the text went past its limit
};
MedidaXml mido_xml(const QByteArray &bytes, const LimitesXml &limites);
// What of a document passes `limites`, said for the user ("tiene más de 400
// elementos XML"); empty when nothing does.
QString explico_exceso(const MedidaXml &m, const LimitesXml &limites);

// The limits every document read goes through: above anything the program
// reads or writes, and at the parser's own limits on depth and text.
inline constexpr LimitesXml kLimitesXml{2000000, 256, 10000000, 64, 100000};

// DOM over libxml2. XmlDoc owns the document; XmlNodo is a light handle into
// it, valid while its document lives.

class XmlNodo {
public:
    XmlNodo() = default;
    explicit XmlNodo(xmlNodePtr n) : n_(n) {}

    bool valido() const { return n_ != nullptr; }
    explicit operator bool() const { return valido(); }
    bool operator==(const XmlNodo &o) const { return n_ == o.n_; }
    xmlNodePtr nodo() const { return n_; }

    bool es_elemento() const;
    // Qualified name as written ("ns:Numero"); local name; prefix.
    QString nombre() const;
    QString nombre_local() const;
    QString prefijo() const;
    QString uri_espacio() const;

    // All text inside the node (descendants included).
    QString texto() const;
    // An element whose content is only text (or nothing): no child elements.
    bool es_elemento_texto() const;

    // Child elements in order; child nodes of any kind.
    QList<XmlNodo> hijos() const;
    QList<XmlNodo> nodos() const;
    // First child element whose qualified name is exactly `nombre`.
    XmlNodo hijo(const QString &nombre) const;
    XmlNodo padre() const;
    XmlNodo siguiente() const;  // next sibling element

    bool tiene_atributo(const QString &nombre) const;
    QString atributo(const QString &nombre) const;
    void fijo_atributo(const QString &nombre, const QString &valor);

    // Replaces the content by a text node (escaped on output).
    void fijo_texto(const QString &texto);
    // Appends a child element, with text when given.
    XmlNodo agrego_hijo(const QString &nombre, const QString &texto = {});
    XmlNodo agrego_hijo_vacio(const QString &nombre) { return agrego_hijo(nombre); }
    // Declares a namespace on this element; an empty prefix is the default one.
    void declaro_espacio(const QString &prefijo, const QString &uri);
    // Puts the element itself in the namespace declared with that prefix here
    // or above; false when none is.
    bool uso_espacio(const QString &prefijo);
    // Deep copy of another document's (or this one's) node appended as child.
    XmlNodo agrego_copia(const XmlNodo &otro);
    // Unlinks and frees this node.
    void elimino();

private:
    xmlNodePtr n_ = nullptr;
};

enum class CodificacionXml { Utf8, Windows1252 };

class XmlDoc {
public:
    XmlDoc();
    ~XmlDoc();
    XmlDoc(XmlDoc &&o) noexcept;
    XmlDoc &operator=(XmlDoc &&o) noexcept;
    XmlDoc(const XmlDoc &) = delete;
    XmlDoc &operator=(const XmlDoc &) = delete;

    // Parsing replaces the document. On failure the document is empty and
    // error() says why and where.
    // clang-format off
    bool cargo(const QByteArray &bytes);       // encoding from the declaration
    bool cargo_texto(const QString &texto);    // text already decoded
    // clang-format on
    bool cargo_archivo(const QString &ruta);
    const QString &error() const { return error_; }

    // The limits of mido_xml a document is measured against before it is
    // parsed; null when the caller has measured it already.
    const LimitesXml *limites = &kLimitesXml;

    // A new document with that root element.
    XmlNodo creo(const QString &raiz);
    bool vacio() const { return d_ == nullptr; }
    XmlNodo raiz() const;
    // The libxml2 document, for the signature layer.
    xmlDocPtr doc() const { return d_; }

    // Serialized text. `declaracion` writes the XML declaration; the encoding
    // applies to the bytes and is named in the declaration.
    QByteArray guardo(bool declaracion = true, CodificacionXml cod = CodificacionXml::Utf8, bool sangria = false) const;
    bool guardo_archivo(const QString &ruta, bool declaracion = true, CodificacionXml cod = CodificacionXml::Utf8,
                        bool sangria = false) const;

private:
    void libero();
    bool mido(const QByteArray &bytes, const QString &origen);
    bool termino_carga(xmlDocPtr d, void *ctxt, const QString &origen);
    xmlDocPtr d_ = nullptr;
    QString error_;
};

// Text of an xmlChar string.
QString texto_xml(const xmlChar *s);
