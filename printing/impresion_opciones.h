#pragma once
// The print options of the document being printed in a batch: printers,
// prints of each legend copy, face sheet and continuation sheets, and whether
// the dialog is asked again for the batch's next document. The plain copies
// and the marked legends live in the legend list (leyendas).
#include <QString>
#include <functional>

#include "core/ajustes.h"

struct opciones_impresion_t {
    int impresora_doc = -1;   // index in the system printer list
    int impresora_cont = -1;  // not reset between batches
    int mantener = -1;        // -1 not asked in this batch, 0 ask every document, 1 keep for the batch
    bool imprime_caratula = true;
    bool imprime_continuaciones = true;
    int cantidad_impresiones = 1;  // prints of each legend copy
    int hoja_continuacion = 0;     // 0 = every continuation sheet, else the only one
    bool cancelada = false;
};

extern opciones_impresion_t opciones_impresion;

// The printer remembered for a document type ("PRINTER" + "MIC" or "CRT")
// and for continuation sheets ("PRINTER" + "CONT").
inline constexpr FamiliaAjustes PRINTER{"PRINTER"};

// A batch starts: document printer, keep flag, prints, sheet and cancel reset.
void reinicio_opciones_impresion();
bool impresion_cancelada();

// The document whose options a print asks for.
struct PedidoOpciones {
    QString empresa, numero;
    int tipo = 0;            // 1 MIC, 2 CRT
    int continuaciones = 0;  // a manifest's continuation sheets
};
// Asks the user for one document's options (the print dialog, which the
// window printing the batch supplies) and stores them: in the legends and in
// `opciones_impresion`, its keep flag, sheet and prints as well. False when
// the user cancelled.
using PreguntoOpciones = std::function<bool(const PedidoOpciones &)>;
// The options of one document through `pregunto`, unless an earlier answer of
// the batch kept them; `impresion_cancelada` tells whether the user cancelled
// (also when there is no one to ask).
void pido_opciones_impresion(const PedidoOpciones &pedido, const PreguntoOpciones &pregunto);
