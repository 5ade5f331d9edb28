/*
 * Draws rendered pages in order onto a paged device, either a PDF writer or a printer. Both
 * outputs share one template, which gives the device a page's layout before that page starts, so
 * sheets of different sizes can follow one another. The version that takes a path wraps the device
 * version in a save file and commits only after the drawing succeeded.
 */
#include "printing/impresion_salida.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

QPageLayout disposicion(const PaginaRender &p, AjustePapel ajuste)
{
    // The size is given upright and the turn goes in the orientation: a 297 x 210 mm sheet becomes
    // 210 x 297 with Landscape. ExactMatch keeps a custom size from snapping to a nearby standard
    // one.
    const QSizeF papel = papel_salida(p.papel_mm(), ajuste);
    const bool apaisada = papel.width() > papel.height();
    const QSizeF vertical = apaisada ? papel.transposed() : papel;
    const QPageSize tam(vertical, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(tam, apaisada ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Draws every page on a paged device; `nueva` asks the device for the next
// page with the given layout.
template <class Dispositivo>
bool dibujo_paginas(Dispositivo &d, const std::vector<const PaginaRender *> &paginas, AjustePapel ajuste)
{
    if (paginas.empty())
        return false;
    // The first layout must be set before the painter begins, since beginning opens the first
    // page.
    d.setPageLayout(disposicion(*paginas.front(), ajuste));
    QPainter p;
    if (!p.begin(&d))
        return false;
    for (size_t i = 0; i < paginas.size(); ++i) {
        if (i > 0) {
            // A new layout takes effect from the next page, so it comes before newPage.
            d.setPageLayout(disposicion(*paginas[i], ajuste));
            d.newPage();
        }
        paginas[i]->dibujo(p, destino_papel(d, paginas[i]->papel_mm(), ajuste));
    }
    return p.end();
}

}  // namespace

bool escribo_pdf(QIODevice *salida, const std::vector<const PaginaRender *> &paginas, AjustePapel ajuste,
                 const QString &titulo)
{
    QPdfWriter pdf(salida);
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Doveziruv"));
    pdf.setTitle(titulo);
    return dibujo_paginas(pdf, paginas, ajuste);
}

bool escribo_pdf(const QString &ruta, const std::vector<const PaginaRender *> &paginas, AjustePapel ajuste,
                 const QString &titulo)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // What a document holds is the user's: no one else reads the file, as
    // with the spreadsheets.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        return false;
    }
    if (!escribo_pdf(&f, paginas, ajuste, titulo)) {
        // Cancelling leaves a file already at `ruta` untouched, also when the page list is empty.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool imprimo_paginas(QPrinter &impresora, const std::vector<const PaginaRender *> &paginas, AjustePapel ajuste)
{
    impresora.setFullPage(true);
    return dibujo_paginas(impresora, paginas, ajuste);
}
