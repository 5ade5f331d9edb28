// carvant_pdf: reads one PDF file for the program, in a process of its own
// that the system bounds in memory and time (the program sets the limits and
// kills it past them): the file's bytes come on the standard input, what was
// read goes out on the standard output, one line per item, in the order
// read:
//
//     paginas N
//     texto P X1 Y1 X2 Y2 BASE64        (mm from the page's lower left corner)
//     pagina P                          (page P, 1-based, read)
//     fuente BASE64
//     error CLAVE [N]                   (nopdf, clave, sinpaginas, paginas)
//     fin
//
// "carvant_pdf textos" reads the texts, "carvant_pdf fuentes" the fonts.
#include <poppler-qt6.h>
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "printing/lector_pdf.h"

namespace {

constexpr double kMmPorPunto = 25.4 / 72.0;

void escribo(const QByteArray &linea)
{
    std::fwrite(linea.constData(), 1, size_t(linea.size()), stdout);
    std::fputc('\n', stdout);
}

QByteArray numero(double v) { return QByteArray::number(v, 'g', 17); }

int textos(Poppler::Document &doc)
{
    const int paginas = doc.numPages();
    if (paginas <= 0) {
        escribo("error sinpaginas");
        return 0;
    }
    if (paginas > kMaximoPaginasPdf) {
        escribo("error paginas " + QByteArray::number(paginas));
        return 0;
    }
    escribo("paginas " + QByteArray::number(paginas));
    for (int p = 0; p < paginas; ++p) {
        std::unique_ptr<Poppler::Page> pagina = doc.page(p);
        if (pagina) {
            const double alto = pagina->pageSizeF().height();
            QList<TextoPdf> lista;
            for (const auto &caja : pagina->textList()) {
                const QRectF b = caja->boundingBox();
                TextoPdf t;
                t.texto = caja->text();
                t.x1 = b.left() * kMmPorPunto;
                t.x2 = b.right() * kMmPorPunto;
                t.y1 = (alto - b.bottom()) * kMmPorPunto;
                t.y2 = (alto - b.top()) * kMmPorPunto;
                t.centro = QPointF((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2);
                lista << t;
            }
            std::stable_sort(lista.begin(), lista.end(), [](const TextoPdf &a, const TextoPdf &b) {
                // Same line when the centres lie within 1 mm.
                if (std::abs(a.centro.y() - b.centro.y()) > 1.0)
                    return a.centro.y() > b.centro.y();
                return a.x1 < b.x1;
            });
            for (const TextoPdf &t : lista)
                escribo("texto " + QByteArray::number(p) + ' ' + numero(t.x1) + ' ' + numero(t.y1) + ' ' +
                        numero(t.x2) + ' ' + numero(t.y2) + ' ' + t.texto.toUtf8().toBase64());
        }
        escribo("pagina " + QByteArray::number(p + 1));
        std::fflush(stdout);
    }
    return 0;
}

int fuentes(Poppler::Document &doc)
{
    for (const Poppler::FontInfo &f : doc.fonts())
        escribo("fuente " + f.name().toUtf8().toBase64());
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const QByteArray modo = argc > 1 ? QByteArray(argv[1]) : QByteArray("textos");
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly))
        return 2;
    const QByteArray datos = entrada.readAll();
    auto doc = Poppler::Document::loadFromData(datos);
    if (!doc)
        escribo("error nopdf");
    else if (doc->isLocked())
        escribo("error clave");
    else if (modo == "fuentes")
        fuentes(*doc);
    else
        textos(*doc);
    escribo("fin");
    std::fflush(stdout);
    return 0;
}
