/*
 * Routes printer access through one replaceable layer, falling back to the Qt system printers
 * while none is installed.
 */
#include "printing/impresion_impresoras.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
TImpresoras sistema;
TImpresoras *instalada = nullptr;
}  // namespace

QStringList TImpresoras::nombres() const { return QPrinterInfo::availablePrinterNames(); }

std::unique_ptr<QPrinter> TImpresoras::abro(const QString &nombre)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(nombre);
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

bool TImpresoras::dialogo(QPrinter &impresora)
{
    QPrintDialog d(&impresora);
    return d.exec() == QDialog::Accepted;
}

// The layer must stay alive until another or nullptr replaces it, since impresoras() dereferences
// this pointer on each call.
void instalo_impresoras(TImpresoras *i) { instalada = i; }

TImpresoras &impresoras() { return instalada ? *instalada : sistema; }
