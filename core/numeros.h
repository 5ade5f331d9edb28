#pragma once
#include <QString>

// Fixed-decimal text of a value, with the program's one rounding rule: half
// away from zero on the value's shortest decimal representation (0.125 with
// two decimals gives "0.13", 2.675 gives "2.68"). Point as decimal separator,
// no thousands separator.
QString formato_decimales(double valor, int decimales);

// The value's shortest decimal representation ("0.1", "2.675", "-3",
// "0.0001"); with an exponent only from 1e15 up or below 1e-5 ("1e+20").
QString decimal_mas_corto(double valor);

// Fixed point with 3 decimals and a point, trimmed (12.5 gives "12.500").
QString formateo_3_decimales(double valor);

// Fixed point right-aligned with blanks to `ancho` characters (the number
// fields of the document windows: amounts 15, percentages 5).
QString formateo_fijo(double valor, int decimales, int ancho);

// The one interpreter of number pictures, locale-free, with "," for thousands
// and "." for the decimal point: "0" and "#" are digit positions; integer
// digits fill them from the right, the leftmost taking all that remain, and
// at least as many are written as there are positions from the leftmost "0"
// on ("00##" writes 12 as "0012"); decimals are rounded by the one rule to
// the number of decimal positions and written up to the rightmost "0" at
// least; a "," in the integer part groups thousands; quoted text and any
// other character are copied where they stand ("0-000" writes 12345 as
// "12-345"); up to three sections "positive;negative;zero". Not trimmed.
QString formateo_picture(const QString &picture, double valor);

// Formats with a number mask through formateo_picture. Thousands "," and
// decimal "."; when the mask's last separator is a comma the mask is read
// with the two exchanged and so is the result ("#.##0,00" gives "1.234,50"),
// except "#,##0"-like masks without a point. An empty mask gives the value's
// shortest decimal text. Trimmed.
QString formateo_numero(const QString &mascara, double valor);

// Reads a number as the classic Val conversion does: leading blanks skipped,
// an optional sign, digits, a point as decimal mark and an exponent; the
// reading stops at the first other character ("12abc" gives 12); text
// without a leading number gives 0. `ok` says whether the whole text was a
// number (blanks around it allowed). A number beyond the range of the result
// ("1e400", twelve digits for an integer) gives 0 and `ok` false: never an
// infinity nor a value cut to the limit. "nan" and "inf" are not numbers.
double val_real(const QString &texto, bool *ok = nullptr);
int val_entero(const QString &texto, bool *ok = nullptr);

// Reads a number typed by the user into a field. The decimal comma is
// accepted as well as the point ("1500,5" is 1500.5); a number written with
// both marks is read as its writer's locale has it, the last mark being the
// decimal one and the other grouping thousands ("1.500,5" and "1,500.5" are
// both 1500.5); a mark repeated alone groups thousands ("1.500.000"). Groups
// after the first have three digits, or the text is no number. One point
// followed by exactly three digits and no comma ("1.200", "-45.000") is
// ambiguous: no number (0, `ok` false). Any other text with no comma and at
// most one point is read as `val_real` reads it ("1.5", "0.200", "1200.5").
double leo_numero_tecleado(const QString &texto, bool *ok = nullptr);
// Whether `texto` is one of those ambiguous numbers.
bool numero_ambiguo(const QString &texto);

// What a field takes: any number, or whole numbers only (packages).
enum class Tecleo { Decimal, Entero };
// The message that refuses what was typed into the field captioned `campo`
// when it is ambiguous (saying how to type either meaning) or, in a field of
// whole numbers, a fraction; "" otherwise (a text that is no number at all is
// left to the window's own check).
QString aviso_tecleo(const QString &texto, const QString &campo, Tecleo clase = Tecleo::Decimal);

// A whole number typed into a field, read as leo_numero_tecleado reads it
// ("12", " 7 ", "1.500.000"; blanks around it, a no-break space too, are no
// part of it); `ok` says whether the text was one. An empty text, a fraction
// ("1,5"), an ambiguous number ("1.200"), a text with anything but digits, a
// sign and the marks ("2e3") and one beyond the integer range give 0 and `ok`
// false. aviso_entero refuses exactly what this does not read.
int leo_entero_tecleado(const QString &texto, bool *ok = nullptr);
// The message that refuses what was typed into the whole-number field
// captioned `campo`: nothing typed when the field is `requerido`, an
// ambiguous number, a fraction, or no number at all; "" when the text is a
// whole number or, the field not required, empty. `unidad` says what the
// field counts ("dias": "... debe ser un numero entero de dias.").
QString aviso_entero(const QString &texto, const QString &campo, bool requerido, const QString &unidad = {});

// A number as the windows' number fields show it: the decimal comma, no
// thousands mark, `decimales` decimals by the one rounding rule,
// right-aligned in `ancho` characters (1.2 with three decimals is "1,200",
// read back as 1.2). Stored values, printouts and messages keep the point.
QString numero_campo(double valor, int decimales, int ancho = 0);
// A whole quantity (packages) as those fields show it: "500"; a stored
// fraction is shown as it is ("2,5"), for the field's check to refuse.
QString entero_campo(double valor, int ancho = 0);

inline int bool_a_entero(bool valor) { return valor ? 1 : 0; }
