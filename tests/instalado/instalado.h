#pragma once
// The program as a user has it installed: a user folder made as the README
// makes it, the program started by its own start-up in a process of its own
// whose environment names no locale, then a Spanish UTF-8 and a Spanish
// ISO-8859-1 one, and a short day worked through its windows. The test (test_instalado.cpp) prepares the folder and
// starts this same executable twice with DOVEZIRUV_INSTALADO_FASE set: "Dia" works the day, "Relectura" starts the
// program again and reads it all back (dia_instalado.cpp).
#include <QString>

inline constexpr char kFaseInstalado[] = "DOVEZIRUV_INSTALADO_FASE";
// The locale the phase's environment names ("" none), for the phase to check.
inline constexpr char kLocaleInstalado[] = "DOVEZIRUV_INSTALADO_LOCALE";
// The workbook the day writes in its working folder.
inline constexpr char kPlanillaInstalado[] = "planilla.xlsx";

// A name in three scripts, one of them beyond the basic plane.
inline QString texto_mezclado() { return QStringLiteral("Ñandú 李 😀"); }
