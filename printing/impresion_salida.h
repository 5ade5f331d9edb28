#pragma once
// Rendered pages onto their outputs: a PDF (one page per rendered page, fonts
// embedded) or a printer job, each page on its own paper or fitted to a sheet.
#include <QString>
#include <vector>

#include "printing/render.h"

class QIODevice;
class QPrinter;

// Writes the pages as one PDF into `salida`. False when the device cannot
// be written.
bool escribo_pdf(QIODevice *salida, const std::vector<const PaginaRender *> &paginas, AjustePapel ajuste,
                 const QString &titulo = {});
// Writes the PDF to the file `ruta` whole or not at all (an existing file is
// replaced only when the new one is complete). False when it cannot.
bool escribo_pdf(const QString &ruta, const std::vector<const PaginaRender *> &paginas, AjustePapel ajuste,
                 const QString &titulo = {});
// Prints the pages as one job of the printer (copies as the printer holds
// them). False when the printer cannot be opened.
bool imprimo_paginas(QPrinter &impresora, const std::vector<const PaginaRender *> &paginas, AjustePapel ajuste);
