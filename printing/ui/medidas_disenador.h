#pragma once
// The designer's measures and small conversions, shared by its page, its
// objects and its panel. Scene units are millimetres from the paper's corner;
// a template stores its objects in its own units (kUnidadesPorMm per mm).
#include <QColor>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cmath>

#include "printing/campos_plantilla.h"
#include "printing/render.h"

namespace disenador {

// clang-format off
constexpr double kBorde = 2;       // millimetres drawn around an object (its frame's pen)
constexpr double kAsa = 7;         // handle size in screen pixels
constexpr double kRegla = 8;       // ruler band, millimetres
constexpr double kMinimo = 1;      // smallest width and height of a box, millimetres
// clang-format on

inline double a_mm(double u) { return u / kUnidadesPorMm; }
inline double a_unidades(double mm) { return mm * kUnidadesPorMm; }
inline double redondeo_mm(double v) { return std::round(v); }

inline bool es_linea(const Campo_t &c) { return c.TipoCampo == "TfrxLineView"; }

// Windows colour value (0x00BBGGRR) of a colour, and back.
inline int a_windows(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
inline QString nombre_color(int v) { return color_windows(v).name(); }

inline QStringList lista_guias(const QString &s) { return s.split(QRegularExpression("[\\s;,]+"), Qt::SkipEmptyParts); }

}  // namespace disenador
