#pragma once
// The printers of the workstation, one layer the print procedures go through:
// the system's printer list, a printer job on one of them and the standard
// print dialog. Tests install one whose printers write PDF files.
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

class TImpresoras {
public:
    virtual ~TImpresoras() = default;
    // The system printer list (QPrinterInfo), in its order.
    virtual QStringList nombres() const;
    // A job on the printer of that name (none when it cannot be had).
    virtual std::unique_ptr<QPrinter> abro(const QString &nombre);
    // The standard print dialog on `impresora` (which holds its choice
    // afterwards); false when cancelled.
    virtual bool dialogo(QPrinter &impresora);
    // Called when a job has been printed (after its last page).
    virtual void impreso(QPrinter &) {}
};

// Installs a layer (not owned); nullptr restores the system's.
void instalo_impresoras(TImpresoras *i);
TImpresoras &impresoras();
