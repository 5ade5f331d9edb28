/*
 * Runs both PDF imports through one shared routine, which gets the document kind, its texts and
 * two callbacks: one initialises the target object, the other imports a chosen entry into it. The
 * file is read behind a progress window, its entries are listed, one is taken or asked for, and
 * its code decides between a message and the import. The result is true only when the import
 * callback succeeded.
 */
#include "printing/ui/importo_pdf.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>

#include "core/mensajes.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "printing/campos_pdf.h"
#include "printing/ui/frm_importando_pdf.h"
#include "printing/ui/frm_seleccionar_documento.h"

namespace {

// The texts of one kind of import.
struct Textos {
    QString ya_presente;  // followed by the document's number
    QString ninguno;      // nothing of the kind was imported
    QString del_otro;     // the file holds the other kind of document
};

// The steps common to both imports; `tipo` 1 manifest, 3 CRT. Every failure
// shows one message with its reason; a cancelled reading or choice shows none.
bool importo(CamposPDF_t &campos, const QString &camino, int tipo, const Textos &textos, QWidget *padre,
             const std::function<void()> &limpio, const std::function<bool(int)> &importo_uno)
{
    // The choice window is built up front but executed only when there are several entries; its
    // combo is filled in either case.
    Tfrm_SeleccionarDocumento eleccion(padre);
    eleccion.grpAplica->setVisible(tipo == 3);
    Tfrm_ImportandoPDF progreso(padre);
    // For both kinds `limpio` runs before the reading, so after a cancel or a failure the target
    // is already initialised.
    if (tipo == 1)
        limpio();
    progreso.show();
    // Lets the window paint itself before the reading takes over the thread.
    QApplication::processEvents();
    if (tipo == 3)
        limpio();
    // The callback hands back what the progress window answers, which is how a cancel reaches the
    // reader; `cancelado()` then tells it from a real error.
    if (!campos.leo(camino, [&](int p, int t) { return progreso.avanzo(p, t); })) {
        progreso.hide();
        if (!campos.cancelado())
            muestro_error(campos.error());
        return false;
    }
    const QList<CamposPDF_t::Entrada> entradas = campos.entradas(tipo);
    if (entradas.isEmpty()) {
        progreso.hide();
        // A file of the other kind says so, and which import takes it.
        muestro_error(campos.documentos(tipo == 1 ? 3 : 1).isEmpty() ? textos.ninguno : textos.del_otro);
        return false;
    }
    for (const CamposPDF_t::Entrada &e : entradas)
        eleccion.cmbCRTS->addItem(e.texto, e.codigo);
    // Each code is stored as its entry's data, so it stays with its text through the sort.
    eleccion.cmbCRTS->model()->sort(0);
    int codigo = -1;
    QString texto;
    // A single entry needs no question: its code and text come straight from the list.
    if (entradas.size() == 1) {
        codigo = entradas.first().codigo;
        texto = entradas.first().texto;
        eleccion.cmbCRTS->setCurrentIndex(0);
    } else {
        // The progress window gives way to the choice and comes back for the import itself.
        progreso.hide();
        eleccion.cmbCRTS->setCurrentIndex(0);
        if (eleccion.exec() != QDialog::Accepted || eleccion.cmbCRTS->currentIndex() < 0)
            return false;
        codigo = eleccion.cmbCRTS->currentData().toInt();
        texto = eleccion.cmbCRTS->currentText();
        progreso.show();
        QApplication::processEvents();
    }
    bool resultado = false;
    // Code 0 marks a document that is already in the database: it is listed, but choosing it only
    // shows the message with its text. Codes from 1 up are passed to the import.
    if (codigo == 0) {
        progreso.hide();
        muestro_error(textos.ya_presente + texto);
    } else if (codigo >= 1) {
        resultado = importo_uno(codigo);
        progreso.hide();
        if (!resultado)
            muestro_error(textos.ninguno);
    }
    progreso.hide();
    return resultado;
}

}  // namespace

bool Importar_Desde_PDF(CamposPDF_t &campos, const QString &Camino, mic_t &mic, QWidget *padre)
{
    // The lambdas hold references to `campos` and `mic`; that works because `importo` calls them
    // only before it returns.
    return importo(
        campos, Camino, 1,
        {"El Mic ya esta presente en la base de datos :", "No se importo ningun Manifiesto de este archivo",
         "No se importo ningun Manifiesto de este archivo: es el PDF de un CRT. Use \"Importar CRT desde PDF\"."},
        padre, [&] { mic.inicializo(); }, [&](int codigo) { return campos.importo(codigo, mic); });
}

bool Importar_Desde_PDF(CamposPDF_t &campos, const QString &Camino, crt_t &crt, QWidget *padre)
{
    return importo(
        campos, Camino, 3,
        {"El crt ya esta presente en la base de datos :", "No se importaron nuevos CRTS de este archivo",
         "No se importaron nuevos CRTS de este archivo: es el PDF de un Manifiesto. Use \"Importar MIC desde "
         "PDF\"."},
        padre, [&] { crt.inicializo(); }, [&](int codigo) { return campos.importo(codigo, crt); });
}
