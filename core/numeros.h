#pragma once
#include <QString>

// Fixed-decimal text of a value, with the program's one rounding rule: half
// away from zero on the value's shortest decimal representation (0.125 with
// two decimals gives "0.13", 2.675 gives "2.68"). Point as decimal separator,
// no thousands separator.
QString formato_decimales(double valor, int decimales);

// The value's shortest decimal representation ("0.1", "2.675", "-3", "1e+20").
QString decimal_mas_corto(double valor);
