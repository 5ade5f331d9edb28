// The main window's actions on the vouchers of registered manifests: show or
// print one, mail several, and the mail address book.
#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "app/programa/elijo_documentos.h"
#include "core/mensajes.h"
#include "core/page_buffer.h"
#include "core/ui/ventana_registro.h"
#include "documents/mic.h"
#include "messaging/ui/frm_direcc_correo.h"
#include "messaging/ui/frm_enviar_correo.h"
#include "messaging/voucher.h"

namespace {

// Each object here ties an action name to the lambda that carries it out. Printing loads the
// chosen manifest into the shared `mic`, insists that it is numbered, and has `voucher` fill a
// list of lines that a TPageBuffer then shows or prints. The other two actions leave all the work
// to a modal window.
const RegistroAccion imprime_voucher("imprime_voucher", [] {
    const int cod = elijo_manifiesto("Imprimir Voucher de MIC/DTA");
    if (cod <= 0 || !mic->cargo(cod))
        return;
    if (!mic->numerado) {
        muestro_error("Mic debe estar numerado en DNA.");
        return;
    }
    QStringList pagina;
    try {
        voucher->ArmarMail(cod, pagina);
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo armar el voucher del manifiesto.", e);
        return;
    }
    TPageBuffer b;
    // The lines become one CR LF separated string before the question is asked, so viewing and
    // printing use the same content.
    b.SourceFromString(pagina.join("\r\n"));
    if (pregunto_confirmacion("¿Desea ver el voucher en pantalla?"))
        b.ViewContent(".HTML");
    else
        b.PrintContent(".HTML");
});

const RegistroAccion enviar_voucher("enviar_voucher", [] {
    TfrmEnviarCorreo w(*mic, duenio());
    w.exec();
});

const RegistroAccion direcciones_correo("direcciones_correo", [] {
    TfrmDireccCorreo w(duenio());
    w.CargoForm();
    w.exec();
});

}  // namespace
