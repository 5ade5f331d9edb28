#pragma once
// The texts of a PDF file with their places, and its fonts. The file is read
// by poppler in a program of its own (carvant_pdf, beside the program),
// which the system ends when it passes the memory or the processor time
// that reading a printed form takes, and the program when it passes the
// clock time: a file built to exhaust the reader is refused, and the
// program's memory does not grow with it.
// Places are in millimetres from the page's lower left corner, the space of
// the PDF field map (TRCamposPDF).
//
//     LecturaPdf l = leo_pdf(ruta, [&](int pagina, int total) { return !cancelado; });
//     if (l.error.isEmpty()) for (const TextoPdf &t : l.textos) ...
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>

struct TextoPdf {
    int pagina = 0;                         // 0-based
    QPointF centro;                         // mm from the lower left corner
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // mm, y1 the lower edge
    QString texto;
};

struct LecturaPdf {
    QString error;  // empty when read; a Spanish message otherwise
    bool cancelado = false;
    int paginas = 0;
    QList<TextoPdf> textos;  // page by page, top to bottom, left to right
};

// Called after each page; false stops the reading (cancelado).
using AvancePdf = std::function<bool(int pagina, int total)>;

// Files with more pages than this are refused.
constexpr int kMaximoPaginasPdf = 100;
// A file larger than this, or one with a stream that decodes past it (through
// its filters however they are named: chains, abbreviations, escapes,
// indirect objects; its data however long a reader takes them), or whose
// streams together decode past it, each counted as often as the file names
// it, is refused before any page is read: no printed form comes near it.
constexpr qint64 kMaximoContenidoPdf = 32 * 1024 * 1024;

LecturaPdf leo_pdf(const QString &ruta, const AvancePdf &avance = {});
// The check of sizes above alone; the Spanish reason when the file is refused.
QString reviso_tamano_pdf(const QString &ruta, qint64 maximo = kMaximoContenidoPdf);
// The names of the fonts the file uses; empty when it cannot be read.
QStringList fuentes_pdf(const QString &ruta);

// What one reading of a file may take: the reader's address space and
// processor seconds (the system ends it past them), the clock time and the
// bytes it hands back (the program ends it past them).
struct LimitesLectorPdf {
    qint64 memoria = 1024LL * 1024 * 1024;
    int procesador_s = 20;
    int reloj_ms = 30000;
    qint64 salida = 64LL * 1024 * 1024;
};
void fijo_limites_lector_pdf(const LimitesLectorPdf &l);
// The reader program is looked for at `ruta` alone from the next reading on
// (the tests); an empty one restores the usual places: the program's folder,
// then where it was built.
void busco_lector_pdf_en(const QString &ruta);
