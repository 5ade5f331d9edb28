/*
 * Works through a list of documents in a modal window that drives itself. The first showing starts
 * a one-shot timer, whose handler picks the print function from tipo, hands it to imprimo_lista
 * and then closes the window. The caller must have filled lista and tipo by then.
 */
#include "printing/ui/frm_mandando_a_imprimir.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/creo_control.h"
#include "printing/impresion.h"
#include "printing/impresion_opciones.h"
#include "printing/ui/aviso_faltantes.h"
#include "printing/ui/frm_selimpresion.h"

TDocumentoImprimir *TDocumentosImprimir::addItem(int codigo, int TipoDoc, const QString &Numero)
{
    items_.append({codigo, TipoDoc, Numero});
    // Points into the list's own storage: another addItem may move the items, so use the pointer
    // before adding more.
    return &items_.last();
}

TfrmMandandoAImprimir::TfrmMandandoAImprimir(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmMandandoAImprimir");
    setWindowTitle("Imprimiendo");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label1 = creo_control<QLabel>(this, "Label1");
    Label1->setMinimumWidth(300);
    pb = creo_control<QProgressBar>(this, "pb");
    pb->setRange(0, 100);
    pb->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfrmMandandoAImprimir::Timer1Timer);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(pb);
    // Options are reset here, so any the caller wants for this batch must be set after
    // construction.
    reinicio_opciones_impresion();
}

void TfrmMandandoAImprimir::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once; the flag keeps the batch from starting again.
    if (primera) {
        primera = false;
        Timer1->start();
    }
}

void TfrmMandandoAImprimir::Timer1Timer()
{
    Timer1->stop();
    const QString t = tipo.toUpper();
    try {
        if (t == "MIC")
            imprimo_lista([](int codigo) { imprimo_mic(codigo, TfrmSelimpresion::pregunto); });
        else if (t == "CRT")
            imprimo_lista([](int codigo) { imprimo_crt(codigo, TfrmSelimpresion::pregunto); });
    } catch (const std::exception &e) {
        // The batch ends here; the window must not stay without a way out.
        muestro_error(texto_excepcion(e));
    }
    // What could not be printed, named once for the whole batch.
    aviso_faltantes();
    // Since reject does nothing in this class, the window is closed through done, after an error
    // too. Accepted therefore means the batch ended, not that every document was printed.
    done(QDialog::Accepted);
}

void TfrmMandandoAImprimir::imprimo_lista(const std::function<void(int)> &imprimo)
{
    pb->show();
    const int n = lista.Count();
    for (int k = 1; k <= n; ++k) {
        const TDocumentoImprimir &d = lista.get_item(k - 1);
        Label1->setText("Imprimiendo " + d.Numero);
        try {
            imprimo(d.codigo);
        } catch (const PlantillaFaltante &e) {
            // Nothing of this one printed; the batch goes on.
            muestro_error(e.message());
        }
        // With three documents the bar goes to 33, 66 and 100. An empty list never enters the
        // loop, so there is no division by zero.
        pb->setValue(int(double(k) / n * 100));
        posiciones << pb->value();
        pb->repaint();
        // The loop holds the interface thread; without this the label and bar would not keep up
        // with the batch.
        QApplication::processEvents();
    }
    QThread::msleep(200);
}
