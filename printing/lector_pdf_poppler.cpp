// The module doveziruv_pdf: the PDF reading of lector_pdf.h through poppler.
#include <poppler-qt6.h>
#include <QFile>
#include <algorithm>
#include <memory>

#include "platform/archivos_protegidos.h"
#include "printing/lector_pdf_modulo.h"

namespace {

// A PDF point is 1/72 inch and an inch 25.4 mm, so a page 842 points high measures about 297 mm.
constexpr double kMmPorPunto = 25.4 / 72.0;

// Gives either a document with `error` empty or null with `error` set. The protected-file check
// runs before the file is touched, and poppler loads it only once the header has been found.
std::unique_ptr<Poppler::Document> abro(const QString &ruta, QString &error)
{
    error = rechazo_archivo_protegido(ruta);
    if (!error.isEmpty())
        return nullptr;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error = "No se puede abrir el archivo " + ruta;
        return nullptr;
    }
    // The marker may stand anywhere in the first 1024 bytes, so a file with some bytes before its
    // header still passes.
    if (!f.read(1024).contains("%PDF-")) {
        error = "El archivo " + ruta + " no es un PDF";
        return nullptr;
    }
    f.close();
    auto doc = Poppler::Document::load(ruta);
    if (!doc) {
        error = "El archivo " + ruta + " no es un PDF o esta dañado";
        return nullptr;
    }
    if (doc->isLocked()) {
        error = "El archivo " + ruta + " esta protegido con contraseña";
        return nullptr;
    }
    return doc;
}

// The refusals run in order: opening, page count, then sizes through `reviso`; only after them is
// a page read. A refusal comes back in `error` with no texts.
LecturaPdf leo(const QString &ruta, const AvancePdf &avance, QString (*reviso)(const QString &, qint64))
{
    LecturaPdf r;
    auto doc = abro(ruta, r.error);
    if (!doc)
        return r;
    r.paginas = doc->numPages();
    if (r.paginas <= 0) {
        r.error = "El archivo " + ruta + " no tiene paginas";
        return r;
    }
    if (r.paginas > kMaximoPaginasPdf) {
        r.error = "El archivo " + ruta + " tiene " + QString::number(r.paginas) + " paginas; se admiten hasta " +
                  QString::number(kMaximoPaginasPdf);
        return r;
    }
    r.error = reviso(ruta, kMaximoContenidoPdf);
    if (!r.error.isEmpty())
        return r;
    for (int p = 0; p < r.paginas; ++p) {
        // A page poppler cannot give is skipped: it adds no texts and `avance` is not called for
        // it.
        std::unique_ptr<Poppler::Page> pagina = doc->page(p);
        if (!pagina)
            continue;
        const double alto = pagina->pageSizeF().height();
        QList<TextoPdf> textos;
        for (const auto &caja : pagina->textList()) {
            const QRectF b = caja->boundingBox();
            TextoPdf t;
            t.pagina = p;
            t.texto = caja->text();
            t.x1 = b.left() * kMmPorPunto;
            t.x2 = b.right() * kMmPorPunto;
            // Poppler measures y downwards from the top edge, so both edges are flipped and the
            // box's bottom becomes the lower y1. On a page 842 points high, a bottom at 742 leaves
            // 100 points, about 35.3 mm.
            t.y1 = (alto - b.bottom()) * kMmPorPunto;
            t.y2 = (alto - b.top()) * kMmPorPunto;
            t.centro = QPointF((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2);
            textos << t;
        }
        std::stable_sort(textos.begin(), textos.end(), [](const TextoPdf &a, const TextoPdf &b) {
            // Same line when the centres lie within 1 mm.
            if (std::abs(a.centro.y() - b.centro.y()) > 1.0)
                return a.centro.y() > b.centro.y();
            return a.x1 < b.x1;
        });
        // Sorting is done page by page before appending, so texts of different pages never mix.
        r.textos << textos;
        // The callback gets the page counted from 1, while `TextoPdf::pagina` counts from 0.
        // Cancelling drops the texts of earlier pages too and leaves `error` empty, so callers
        // must look at `cancelado`.
        if (avance && !avance(p + 1, r.paginas)) {
            r.cancelado = true;
            r.textos.clear();
            return r;
        }
    }
    if (r.textos.isEmpty())
        r.error = "El archivo " + ruta + " no tiene texto (puede ser una imagen escaneada)";
    return r;
}

// The reason for a failed opening is dropped, so an empty list means either an unreadable file or
// one without named fonts.
QStringList fuentes(const QString &ruta)
{
    QString error;
    auto doc = abro(ruta, error);
    QStringList l;
    if (!doc)
        return l;
    for (const Poppler::FontInfo &f : doc->fonts()) {
        QString n = f.name();
        // A subset's name carries a six-letter tag: "ABCDEF+DejaVuSans".
        if (n.size() > 7 && n.at(6) == '+')
            n = n.mid(7);
        // Tested after the tag is cut: two subsets of one font, "ABCDEF+DejaVuSans" and
        // "GHIJKL+DejaVuSans", give a single name.
        if (!n.isEmpty() && !l.contains(n))
            l << n;
    }
    return l;
}

}  // namespace

extern "C" Q_DECL_EXPORT void doveziruv_pdf_leo(const QString &ruta, const AvancePdf &avance,
                                                QString (*reviso)(const QString &, qint64), LecturaPdf *lectura)
{
    *lectura = leo(ruta, avance, reviso);
}

extern "C" Q_DECL_EXPORT void doveziruv_pdf_fuentes(const QString &ruta, QStringList *l) { *l = fuentes(ruta); }

// The signatures the program resolves.
[[maybe_unused]] constexpr LeoPdfModulo kLeo = &doveziruv_pdf_leo;
[[maybe_unused]] constexpr FuentesPdfModulo kFuentes = &doveziruv_pdf_fuentes;
