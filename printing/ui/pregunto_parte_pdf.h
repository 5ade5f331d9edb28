#pragma once
// The question whether a part goes into a PDF export, put to the user with
// the buttons OK and No (see PreguntoParte).
#include <QString>

bool pregunto_parte_pdf(const QString &pregunta);
