#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// Date values: days counted from 30 December 1899, the time of day as the
// fraction (0.5 = noon). 0 means "no date". Stored dates are "yyyyMMdd" texts,
// stored times "yyyyMMddhhnnss".

// clang-format off
QDate fecha_base();  // 1899-12-30
double dias_de_fecha(const QDate &fecha);            // invalid date -> 0
double dias_de_fecha_hora(const QDateTime &momento); // invalid -> 0
QDate fecha_de_dias(double valor);                   // the date part
QDateTime fecha_hora_de_dias(double valor);          // date and time
double hoy();    // today, no time
double ahora();  // now, with the time
// clang-format on

// "yyyyMMdd" to a date value; 0 when it is not a valid date.
double convierto_fecha(const QString &texto);
// "yyyyMMddhhnnss" to a date value with time: the date part as convierto_fecha
// plus the time of characters 9-14; each part 0 when invalid.
double convierto_fecha_hora(const QString &texto);
// A date text with a separator (day, month, year: "1/2/2020") to "yyyyMMdd",
// day and month padded to two digits ("20200201").
QString convierto_fecha_aaaammdd(const QString &texto, QChar separador = u'/');
// A "yyyyMMdd" text written with a date format; empty when it is not a date
// after 30 December 1899.
QString formateo_fecha(const QString &texto, const QString &formato);
// formateo_fecha(texto, "dd/MM/yyyy") without building a date: the listings
// show every row's stored date through it.
QString fecha_pantalla_de_texto(const QString &texto);
// "yyyyMMdd" rewritten as dd/MM/yyyy and read as a date; 0 when invalid.
double fecha_de_aaaammdd(const QString &texto);
// A date typed as dd/MM/yyyy (day and month may have one digit; a two-digit
// year is 2000 + year); 0 when it is not a valid date.
double leo_fecha_dma(const QString &texto);

// Date values as stored and as shown in the windows.
QString fecha_a_yyyymmdd(double dias);  // 0 gives "18991230"
QString fecha_a_pantalla(double dias);  // dd/MM/yyyy; empty for 0
// A dd/MM/yyyy text; blanks and the empty mask "  /  /    " give 0 with *ok true,
// any other text that is not a date gives 0 with *ok false.
double leo_fecha_pantalla(const QString &texto, bool *ok = nullptr);

// Locale-free formatter of a date value. The format letters do not depend on
// case: d dd (day), ddd dddd (Spanish day names), m mm (month; minutes right
// after an hour or right before seconds), mmm mmmm (Spanish month names), yy yyyy, h hh, n nn
// (minutes), s ss, z (milliseconds), zz zzz (three digits), am/pm and a/p (12-hour clock);
// "/" and ":" stand for themselves; text between quotes is copied. So
// "dd/mm/yyyy", "dd/MM/yyyy", "yyyyMMdd", "hh:nn:ss", "yyyymmddhhnnss" and
// "yyyy-MM-dd HH:mm:ss" all give what they say.
QString formato_fecha(double valor, const QString &formato);
QString formato_fecha(const QDate &fecha, const QString &formato);
QString formato_fecha(const QDateTime &momento, const QString &formato);

// True from 20 December to 6 January.
bool es_temporada_fiestas(const QDate &fecha = QDate::currentDate());
