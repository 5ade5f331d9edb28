#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// Small text helpers shared by every subsystem. Their exact output ends up in
// stored columns, printed boxes and messages to the customs authority.

// ---- splitting and replacing

// Flags of reemplazo_texto.
// clang-format off
constexpr int kReemplazoTodos = 1;       // every occurrence (otherwise only the first)
constexpr int kIgnoroMayusculas = 2;     // compare without regard to case
// clang-format on

// Replaces `buscado` by `nuevo` scanning left to right; matches do not overlap
// and scanning goes on after each replacement. An empty `nuevo` removes.
QString reemplazo_texto(const QString &texto, const QString &buscado, const QString &nuevo, int flags);

// Field n (from 1) of the text split at `separador`. Separators between double
// quotes do not split; the quotes are removed from the field. Empty when the
// text is empty or has fewer than n fields.
QString doy_campo(const QString &texto, int n, QChar separador, bool recortar);

// Appends the fields of the text to `lista` (which is not cleared). With
// con_comillas, separators between double quotes do not split. Double quotes
// are removed from every field; fields are not trimmed; the last field is
// added only when it is not blank. An empty text adds nothing.
void separo_campos(QStringList &lista, const QString &texto, QChar separador, bool con_comillas);
QStringList separo_campos(const QString &texto, QChar separador, bool con_comillas);

// Every CR LF becomes one blank; then the text is cut into pieces of `largo`
// characters, the last one holding the rest.
QStringList corto_en_lineas(const QString &texto, int largo);

// "OUT": CR, LF, TAB and blank become "#13;", "#10;", "#09;", "#32;"; "IN" the
// reverse; any other direction gives the text unchanged.
QString convierto_controles(const QString &sentido, const QString &texto);

QString espacios_a_ceros(const QString &texto);
// Adds "0" on the left (or right) until the text has at least `largo` characters.
QString relleno_ceros(const QString &texto, int largo, bool a_la_izquierda = true);
// True when every character is 0-9 or A-Z (upper case); true for "".
bool es_alfanumerico(const QString &texto);

// ---- escaping

// & " < > ' as entities, CR and LF removed, trimmed.
QString codifico_xml(const QString &texto);
// "&" and the Spanish accented letters as numeric entities.
QString codifico_acentos(const QString &texto);
// "$" and the Latin-1 characters U+00A1..U+00FF (not U+00AD) and U+00A0 as
// numeric entities.
QString codifico_entidades_html(const QString &texto);
// Plain text for customs documents; cut to `largo` characters when above 0.
QString limpio_texto_ascii(const QString &texto, int largo);
// A document number for customs messages. `fecha_referencia` is a yyyyMMdd
// text (today when empty): before 20230612 letters and digits stay, from then
// on only digits stay ("NC" in any case gives "NC"). The last 15 characters.
QString normalizo_nro_documento(const QString &numero, const QString &fecha_referencia = {});

// ---- text for XML

// Cleans text for customs XML: "&" escaped, "<" ">" removed, accents and
// misread UTF-8 pairs to plain letters, line breaks removed; cut to `maximo`
// characters when above 0, then trimmed.
QString limpio_texto_xml(const QString &texto, int maximo);
// Every "&" as "&amp;", cut to `maximo` when above 0, trimmed.
QString codifico_amp(const QString &texto, int maximo);
// Same splitting as doy_campo (kept under this name for the XML readers).
QString doy_campo_xml(const QString &texto, int n, QChar separador, bool recortar);
QString espacios_a_ceros_xml(const QString &texto);
// An element name without its namespace prefix ("ns:Numero" -> "Numero").
QString quito_prefijo(const QString &nombre);

// Trims blanks and control characters (code below 33) at both ends.
QString recorto(const QString &texto);
