#pragma once
// Printing the vouchers of several manifests (the send window's "Imprimir"):
// each page saved as an HTML file of the temporary folder and printed as a
// job of its own through QTextDocument.
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include <QPrinter>

// A printer for one job; nullptr when there is none to print with.
using ImpresoraVoucher = std::function<std::unique_ptr<QPrinter>()>;

// The voucher of the key at position i is saved as `carpeta` + "/rep" + i +
// ".html" and printed on a printer of `impresora`; gives the number of
// vouchers printed. A voucher that cannot be built or saved is left out and
// the others go on; without a printer nothing more is printed. Then what
// failed is raised (AppError), one text per failure ("No se pudo imprimir
// el voucher del manifiesto ...", "No hay impresora para imprimir los
// vouchers.") joined by "\r".
int imprimo_vouchers(const QList<int> &claves, const QString &carpeta, const ImpresoraVoucher &impresora);

// The folder the vouchers are written to: the configured temporary folder,
// or the workstation's when none is configured.
QString carpeta_vouchers();

// The workstation's default printer; nullptr when it has none.
std::unique_ptr<QPrinter> impresora_predeterminada();
