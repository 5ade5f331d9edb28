#pragma once
// Printing and PDF export of manifests and CRTs from their stored print
// values, through our renderer: the batch prints (user templates of the
// document's company and destination country, print options, legends and
// copies), the PDF exports (factory templates, face sheet and continuation
// sheets as pages of one file) and the back sides.
#include <QString>
#include <functional>
#include <vector>

#include "core/dberror.h"
#include "printing/impresion_opciones.h"
#include "printing/render.h"

class crt_t;
class leyendas_t;
class mic_t;
class PlantillaImpresion_t;

// The error of a print that failed, with the reason after it.
inline const QString kErrorImpresion =
    "Ocurrio un error al intentar imprimir el documento. Verifique la plantilla.\r Error: ";

// One pass of a print: the legend at the form's foot ("Pie") and its copies.
struct Pasada {
    QString pie;
    int copias = 0;
};
// The passes of a sheet: one per marked legend with `cantidad_impresiones`
// copies, then, with plain copies, one more of that many copies whose legend is
// `pie_copia` ("Copia" on a manifest's face sheet, "Copia " elsewhere). On
// continuation sheets (`vacia_es_copia`) an empty legend prints "Copia " too.
std::vector<Pasada> pasadas(const leyendas_t &l, int cantidad_impresiones, const QString &pie_copia,
                            bool vacia_es_copia);

// Prints a template with its data on printer `impresora` (index of the
// system printer list), `copias` copies, fitted to the sheet when asked.
// AppError kErrorImpresion + the reason when it fails.
void imprimo_plantilla(const PlantillaImpresion_t &t, const FuentesRender &f, int impresora, int copias,
                       AjustePapel ajuste);

// What a print, preview or export could not print: a template that does not
// exist, a field a template names that its data set lacks. Each procedure
// prints everything else and notes the missing pieces here, each once; the
// caller names them once when its batch, export or preview is done.
void anoto_faltante(const QString &que);
QStringList faltantes_impresion();
// What was noted, as one notice ("No se pudo imprimir todo; ..."), and
// forgets it; empty when nothing was.
QString tomo_aviso_faltantes();

// A document that prints nothing, and the batch goes on with the next one:
// it has neither its own template nor a factory one, or its stored print
// values hold lines its template does not draw and the user chose not to
// compose them again.
class PlantillaFaltante : public AppError {
public:
    using AppError::AppError;
};

// One document of a print batch, loaded into the print job's own manifest or
// CRT, which the job composes and prints; its options are asked through
// `pregunto` unless kept for the batch. Without a user template the factory
// template of the type prints; PlantillaFaltante when there is none at all.
// Before anything prints, every sheet to print is measured against the
// template it prints on: when a box holds lines the template does not draw
// (values composed for another template), the user is asked whether to
// compose the document again, which then prints; otherwise PlantillaFaltante
// names the document, the sheet and the box.
void imprimo_mic(int codigo, const PreguntoOpciones &pregunto);
void imprimo_crt(int codigo, const PreguntoOpciones &pregunto);
// Whether a part goes into a PDF: the question ("¿Desea exportar ...?") is
// put to the user by the window exporting; true for yes.
using PreguntoParte = std::function<bool(const QString &pregunta)>;
// The PDF of the manifest given (loaded for printing with its CRTs) or of the
// CRT given, each part asked through `pregunto`, and whether an earlier
// export of that name is replaced: the file's name, empty when no part was
// wanted or the earlier file stays; AppError "No se pudo guardar el archivo." when the file
// could not be written. The file goes to the folder of DIR_PDF, else to
// carpeta_pdf_documentos(), and stays there: no folder the program clears.
QString exporto_mic_pdf(const mic_t &m, const PreguntoParte &pregunto);
QString exporto_crt_pdf(const crt_t &c, const PreguntoParte &pregunto);
// The folder of the user's documents where PDFs go when no folder is set
// ("Doveziruv PDF" in the user's documents), made when missing.
QString carpeta_pdf_documentos();
// The folder of the PDFs: DIR_PDF, else carpeta_pdf_documentos().
QString carpeta_pdf();
// The factory back side 5 (MIC), 6 (CRT) or 7 (continuation sheet), `copias`
// copies, on the printer chosen in the standard print dialog.
void imprimo_dorso(int codigo, int copias);

// The continuation sheets stored for a manifest: the sheets its print values
// were composed into, which every print, preview and export counts.
int continuaciones_guardadas(DBConn *db, int codigo);
