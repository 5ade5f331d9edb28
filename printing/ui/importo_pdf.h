#pragma once
// The import of a manifest or a CRT from the PDF file of its printed form,
// with the progress window (the reading can be cancelled) and, when the file
// holds several documents, the choice window. The document goes into the
// given object, unsaved: the caller opens its window on it. A failure has
// already shown its one message with the reason (none when the user cancelled
// the reading or the choice).
#include <QString>

class CamposPDF_t;
class QWidget;
class crt_t;
class mic_t;

bool Importar_Desde_PDF(CamposPDF_t &campos, const QString &Camino, mic_t &mic, QWidget *padre = nullptr);
bool Importar_Desde_PDF(CamposPDF_t &campos, const QString &Camino, crt_t &crt, QWidget *padre = nullptr);
