#pragma once
#include <QString>

#include "core/textos.h"
#include "platform/xml_doc.h"

// Typed values out of XML documents. A child element is looked up first by
// its exact name and then by busco_nodo (without regard to case or namespace
// prefix), because the documents come from different producers. A value is
// read only from a text element (one whose content is only text).

// Text of the named child, trimmed; empty when missing.
QString doy_texto_nodo(const XmlNodo &nodo, const QString &nombre);
// Integer of the named child (its leading number); 0 when missing.
int doy_entero_nodo(const XmlNodo &nodo, const QString &nombre);
// Real of the named child, point as decimal mark; 0 when missing.
double doy_real_nodo(const XmlNodo &nodo, const QString &nombre);
// Date value of the named child (exact name only). With the format
// "yyyy-MM-dd" or "yyyy/MM/dd" the text is read that way (anything after the
// tenth character ignored); otherwise as yyyyMMdd. 0 when missing or invalid.
double doy_fecha_nodo(const XmlNodo &nodo, const QString &nombre, const QString &formato);
// The child element whose name without prefix equals `nombre` without regard
// to case; the last one when several do; an invalid node when none.
XmlNodo busco_nodo(const XmlNodo &nodo, const QString &nombre);
