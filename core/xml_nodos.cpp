/*
 * Turns the children of an XML element into text, numbers and dates. Each reader finds a child by
 * name, takes its content through texto_de_elemento and then trims or converts it. A missing child
 * travels on as empty text, so the lookups need no error path.
 */
#include "core/xml_nodos.h"

#include "core/fechas.h"
#include "core/numeros.h"

namespace {

// The DOM's exact search: the first child element named so, as written or
// by its local name ("Fecha" finds "ns:Fecha").
XmlNodo hijo_exacto(const XmlNodo &nodo, const QString &nombre)
{
    if (XmlNodo h = nodo.hijo(nombre))
        return h;
    // Reached only when no child bears the name as written, so such a child wins over an earlier
    // prefixed one.
    for (const XmlNodo &h : nodo.hijos())
        if (h.nombre_local() == nombre)
            return h;
    return {};
}

XmlNodo hijo_exacto_o_parecido(const XmlNodo &nodo, const QString &nombre)
{
    XmlNodo h = hijo_exacto(nodo, nombre);
    // An exact match ends the search even if it holds no plain text; the value then reads as
    // empty.
    return h ? h : busco_nodo(nodo, nombre);
}

QString texto_de_elemento(const XmlNodo &h) { return h.es_elemento_texto() ? h.texto() : QString(); }

}  // namespace

XmlNodo busco_nodo(const XmlNodo &nodo, const QString &nombre)
{
    XmlNodo encontrado;
    if (!nodo)
        return encontrado;
    const QString buscado = nombre.toUpper();
    for (const XmlNodo &h : nodo.hijos())
        if (quito_prefijo(h.nombre()).toUpper() == buscado)
            encontrado = h;
    return encontrado;
}

QString doy_texto_nodo(const XmlNodo &nodo, const QString &nombre)
{
    if (!nodo)
        return {};
    return recorto(texto_de_elemento(hijo_exacto_o_parecido(nodo, nombre)));
}

int doy_entero_nodo(const XmlNodo &nodo, const QString &nombre)
{
    if (!nodo)
        return 0;
    return val_entero(limpio_texto_xml(texto_de_elemento(hijo_exacto_o_parecido(nodo, nombre)), 0));
}

double doy_real_nodo(const XmlNodo &nodo, const QString &nombre)
{
    if (!nodo)
        return 0;
    return val_real(limpio_texto_xml(texto_de_elemento(hijo_exacto_o_parecido(nodo, nombre)), 0));
}

double doy_fecha_nodo(const XmlNodo &nodo, const QString &nombre, const QString &formato)
{
    if (!nodo)
        return 0;
    QString t = recorto(texto_de_elemento(hijo_exacto(nodo, nombre)));
    if (t.size() > 10)
        t = t.left(10);
    // Picks the digits by position without checking the separators: "2024-03-15T10:30" was cut to
    // "2024-03-15" and becomes "20240315".
    if (formato == "yyyy-MM-dd" || formato == "yyyy/MM/dd")
        t = t.mid(0, 4) + t.mid(5, 2) + t.mid(8, 2);
    return fecha_de_aaaammdd(t);
}
