// The main window's actions that print, export and preview manifests and CRTs.
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "app/programa/elijo_documentos.h"
#include "core/config.h"
#include "core/dbconn.h"
#include "core/mensajes.h"
#include "core/registro.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "printing/armo_impresion.h"
#include "printing/impresion.h"
#include "printing/impresion_temporales.h"

#include "printing/ui/aviso_faltantes.h"
#include "printing/ui/frm_campos_impresion.h"
#include "printing/ui/frm_mandando_a_imprimir.h"
#include "printing/ui/frm_selec_dorso.h"
#include "printing/ui/pregunto_parte_pdf.h"

namespace {

// A batch print of the ticked documents (1 MIC, 2 CRT).
void imprimo_lote(const QList<DocumentoElegido> &docs, int tipo)
{
    // A picker left without a choice ends here, before the batch window is built.
    if (docs.isEmpty())
        return;
    TfrmMandandoAImprimir f(duenio());
    // Type 1 gives "MIC" and every other value gives "CRT", while the number itself also goes with
    // each row, so callers must keep to 1 or 2.
    f.tipo = tipo == 1 ? "MIC" : "CRT";
    for (const DocumentoElegido &d : docs)
        f.lista.addItem(d.codigo, tipo, d.numero);
    f.exec();
}

// Exports each ticked document (a document that cannot be exported whole
// does not stop the others), says where the files are and opens each one
// with the desktop's program for PDFs.
void exporto(const QList<DocumentoElegido> &docs, const std::function<QString(int)> &uno)
{
    // Holds only the paths really produced. With three documents where the second throws an
    // AppError and the third returns an empty string, one error is shown and one path remains.
    QStringList archivos;
    for (const DocumentoElegido &d : docs) {
        try {
            const QString a = uno(d.codigo);
            if (!a.isEmpty())
                archivos << QDir::toNativeSeparators(a);
        } catch (const AppError &e) {
            muestro_error(e.message());
        }
    }
    // Runs once after the whole loop and ahead of the empty-list return, so it is reached even
    // when no file was written.
    aviso_faltantes();
    if (archivos.isEmpty())
        return;
    muestro_informacion(
        (archivos.size() == 1 ? "Se guardo el archivo PDF en:\n" : "Se guardaron los archivos PDF en:\n") +
        archivos.join("\n"));
    // Failures are gathered so that one message names every file that did not open. The paths were
    // stored with native separators for display and are turned back for the URL.
    QStringList sin_abrir;
    for (const QString &a : archivos)
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(a))))
            sin_abrir << a;
    if (!sin_abrir.isEmpty())
        muestro_error("No se encontro un programa para abrir:\n" + sin_abrir.join("\n"));
}

// The program's own files of the temporary folder go before an export.
void limpio_temporal() { limpio_temporales(config && !config->dir_temp.isEmpty() ? config->dir_temp : doy_dir_temp()); }

void muestro_campos(int tipo, int empresa, int pais, int codigo)
{
    // Differs from the editing of print values in the last argument of `Cargo_Form`, which is true
    // here.
    TfrmCamposImpresion f(duenio());
    f.seteo_bases(dbMic, dbDNA);
    f.Cargo_Form(tipo, empresa, pais, codigo, 0, true);
    f.exec();
}

const RegistroAccion imprimir_manifiesto("imprimir_manifiesto", [] {
    imprimo_lote(elijo_manifiestos("Seleccione el/los MIC para imprimir", true), 1);
});

const RegistroAccion imprimir_crt("imprimir_crt",
                                  [] { imprimo_lote(elijo_crts("Seleccione el/los CRT para imprimir", true), 2); });

const RegistroAccion pdf_manifiesto("pdf_manifiesto", [] {
    // The temporary folder is cleaned before the picker opens, so this happens even if the user
    // then chooses nothing.
    limpio_temporal();
    // `exporto` calls the lambda once per document, each load reusing the shared `mic`. A failed
    // load returns an empty string, which `exporto` skips without a message.
    exporto(elijo_manifiestos("Seleccionar MIC/DTA", true, true),
            [](int c) { return mic->CargoXImpresion(c) ? exporto_mic_pdf(*mic, pregunto_parte_pdf) : QString(); });
});

const RegistroAccion pdf_crt("pdf_crt", [] {
    limpio_temporal();
    exporto(elijo_crts({}, true, true),
            [](int c) { return crt->cargo(c) ? exporto_crt_pdf(*crt, pregunto_parte_pdf) : QString(); });
});

const RegistroAccion preview_mic_impr("preview_mic_impr", [] {
    const auto d = elijo_manifiestos("Vista Previa MIC", false);
    if (d.isEmpty() || !mic->CargoXImpresion(d.first().codigo))
        return;
    // The fields are composed before the window reads them by type and code. The second argument
    // is false here and true in the two rearmar actions.
    armo_campos_impresion(*mic, false);
    muestro_campos(1, mic->empresa, mic->pais_destino, mic->id());
});

const RegistroAccion preview_crt_impr("preview_crt_impr", [] {
    const auto d = elijo_crts({}, false);
    if (d.isEmpty() || !crt->cargo(d.first().codigo))
        return;
    armo_campos_impresion(*crt, false);
    muestro_campos(2, crt->empresa, crt->PaisDestino, crt->Codigo);
});

const RegistroAccion rearmar_mic_impr("rearmar_mic_impr", [] {
    const auto d = elijo_manifiestos("Rearmar Impresión de MIC", false);
    // Uses `cargo`, where preview and PDF export use `CargoXImpresion`; a failed load composes
    // nothing.
    if (!d.isEmpty() && mic->cargo(d.first().codigo))
        armo_campos_impresion(*mic, true);
});

const RegistroAccion rearmar_crt_impr("rearmar_crt_impr", [] {
    const auto d = elijo_crts({}, false);
    if (!d.isEmpty() && crt->cargo(d.first().codigo))
        armo_campos_impresion(*crt, true);
});

const RegistroAccion imprimir_dorso("imprimir_dorso", [] {
    TfrmSelecDorso f(duenio());
    // The list position is shifted by 5 to give the number `imprimo_dorso` expects: index 0 passes
    // 5 and index 2 passes 7. Zero copies prints nothing.
    if (f.exec() == QDialog::Accepted && f.copias > 0)
        imprimo_dorso(f.ComboBox1->currentIndex() + 5, f.copias);
});

}  // namespace
