#pragma once
#include <QString>

// The amount in Spanish words, as printed on the documents' boxes: the
// integer part in words (up to the millions) and " con " + cents + "/100".
// The blanks are part of the wording and stay exactly as produced.
QString importe_en_letras(double importe);

// The words of the lowest three digits of numero; numero is divided by 1000
// (integer division) on return.
QString centena_en_letras(qint64 &numero);

// The check digit of a freight container number (ISO 6346) from its four
// owner letters and its six digits.
int digito_control_contenedor(const QString &propietario, const QString &numero);
// The value of one upper-case letter in that calculation; 0 for anything else.
int valor_letra_contenedor(const QString &letra);
