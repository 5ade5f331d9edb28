#pragma once
// A box's definition as the composition window shows it: one text line per
// printed line, query columns as tags between brackets ("Total: [FLETE] USD"),
// everything else fixed text. Converts between that text and the box's values.
//
//     auto v = valores_de_definicion(lineas, columnas, referencias);   // throws ErrorDefinicion
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

#include "printing/armado_campos.h"

// The longest accepted definition line is one character shorter than this.
constexpr int kLargoLineaDefinicion = 200;

// A definition that cannot be stored: the message names the 1-based line.
class ErrorDefinicion : public std::runtime_error {
public:
    ErrorDefinicion(int linea, const QString &mensaje);
    int linea;
    QString mensaje;
};

// The tokens of a line: fixed texts and "[TAG]" pieces, in order; an empty
// line gives none; a text with a bracket left open is one fixed text.
QStringList separo_tags(const QString &linea);

// The text of a box: each tag as "[campo]", fixed values as they are, a new
// line after each value that ends one.
QStringList definicion_de_valores(const std::vector<TValor_campo> &valores);

// The references of a tag: the edited ones when there are, the stored ones otherwise.
using ReferenciasDeTag = std::function<TArmado_campos::Referencias(const QString &tag)>;

// The values of a definition. Refused with the line's number: a line of
// kLargoLineaDefinicion characters or more, a tag that names none of
// `columnas` (when `columnas` is not empty), a format its kind cannot use.
std::vector<TValor_campo> valores_de_definicion(const QStringList &lineas, const QSet<QString> &columnas,
                                                const ReferenciasDeTag &referencias);

// Whether a format kind can use a format: "FLOAT" wants a number picture
// ("#,##0.00", "#.##0,00"), "BUSCOCHAR" a character position; the others take any text.
bool formato_valido(const QString &tipo_formato, const QString &formato);
