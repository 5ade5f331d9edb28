/*
 * Fetches a manifest's data from DNA, checks it and applies it to the manifest object in memory,
 * leaving the decision to save to the caller through the dialog's result. Showing the window
 * starts the timer, and timerTimer moves paso from Descarga through Analisis and Aplicacion to
 * Fin. The steps are separate ifs, so one that succeeds runs straight into the next within the
 * same event. A failure goes through fallo, which sets paso to Terminado so that no later step
 * matches. consulta_ holds the parsed answer between the steps.
 */
#include "messaging/ui/restaurar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "core/ui/progreso_pedido.h"
#include "documents/mic.h"
#include "messaging/restauro_mic.h"

namespace {

// What an answer that cannot be read as the query's says, before its reason.
const QString kNoConecto = "No se pudo conectar al Servidor.\n";

// Both result icons start hidden; fallo shows the error one and the Fin step the other.
QLabel *imagen(QWidget *padre, const QString &nombre, QStyle::StandardPixmap cual)
{
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setPixmap(padre->style()->standardIcon(cual).pixmap(32, 32));
    l->hide();
    return l;
}

}  // namespace

// The value of numerado is copied now because applying the answer works on this same object, and
// aplico_restauracion needs to know how it was beforehand.
Trestaurar::Trestaurar(mic_t &m, QWidget *parent) : QDialog(parent), mic_(m), numerado_al_cargar_(m.numerado)
{
    setObjectName("restaurar");
    setWindowTitle("Restaurar desde DNA");
    lblProceso = new QLabel(this);
    lblProceso->setObjectName("lblProceso");
    lblProceso->setAlignment(Qt::AlignCenter);
    animacion = new QProgressBar(this);
    animacion->setObjectName("animacion");
    // An empty range makes Qt draw a busy indicator, as the download has no measurable progress.
    animacion->setRange(0, 0);
    animacion->setTextVisible(false);
    animacion->hide();
    imgError = imagen(this, "imgError", QStyle::SP_MessageBoxCritical);
    imgOk = imagen(this, "imgOk", QStyle::SP_DialogApplyButton);
    btnGuardar = boton(this, "btnGuardar", "Guardar");
    btnGuardarYAbrir = boton(this, "btnGuardarYAbrir", "Guardar y Abrir");
    btnCerrar = boton(this, "btnCerrar", "Cerrar");
    btnGuardar->hide();
    btnGuardarYAbrir->hide();
    btnCerrar->hide();
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // Guardar is 2, apart from QDialog's own 0 and 1, so the caller can tell the two saving
    // buttons from each other and from a plain close.
    connect(btnGuardar, &QPushButton::clicked, this, [this] { done(Guardar); });
    connect(btnGuardarYAbrir, &QPushButton::clicked, this, [this] { done(GuardarYAbrir); });

    auto *imagenes = new QHBoxLayout;
    imagenes->addStretch();
    imagenes->addWidget(imgError);
    imagenes->addWidget(imgOk);
    imagenes->addStretch();
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnGuardar);
    botones->addWidget(btnGuardarYAbrir);
    botones->addWidget(btnCerrar);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(lblProceso);
    todo->addWidget(animacion);
    todo->addLayout(imagenes);
    todo->addLayout(botones);
    resize(380, 160);

    timer = new QTimer(this);
    timer->setObjectName("timer");
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, &Trestaurar::timerTimer);
}

void Trestaurar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    timer->start();
}

// Processing events here can deliver a timer event in the middle of a step, which is why
// timerTimer guards itself with en_curso_.
void Trestaurar::repinto()
{
    repaint();
    QApplication::processEvents();
}

void Trestaurar::fallo(const QString &texto)
{
    // Set before repinto, so the state is already final when pending events run.
    paso = Terminado;
    lblProceso->setText(texto);
    imgError->show();
    animacion->hide();
    btnCerrar->show();
    btnCerrar->setFocus();
    repinto();
}

void Trestaurar::timerTimer()
{
    timer->stop();
    // The repaints below run pending events: a timer event among them finds
    // this one at work and leaves.
    if (en_curso_)
        return;
    // Stays set across all the steps of this event and is cleared only at the end.
    en_curso_ = true;
    if (paso == Descarga) {
        animacion->show();
        lblProceso->setText("Descargando Informacion desde Dna...");
        repinto();
        // The request runs off this thread, under a progress window with "Cancelar".
        TProgresoPedido progreso(windowTitle(), this);
        consulta_.espero = progreso.espera();
        const ConsultaMic::Estado e = consulta_.consulto(mic_.numero_dna);
        // progreso is local to this block, so the wait function taken from it must not stay in
        // consulta_ after the block ends.
        consulta_.espero = nullptr;
        // Each kind of failure gets its own opening: a failed request, an unreadable answer, or
        // the bare error for the remaining states. All of them end in Terminado.
        if (e == ConsultaMic::FallaPedido)
            fallo("No se pudo descargar informacion.\n" + consulta_.error);
        else if (e == ConsultaMic::Vacia || e == ConsultaMic::NoEsXml || e == ConsultaMic::NoEsRespuesta)
            fallo(kNoConecto + consulta_.error);
        else if (e != ConsultaMic::Ok)
            fallo(consulta_.error);
        else {
            respuesta = consulta_.respuesta.texto();
            paso = Analisis;
        }
        animacion->hide();
        // Runs after a failure too. The next event then stops the timer and finds no step to run.
        timer->start();
    }
    if (paso == Analisis) {
        // The answer parsed at the download; what it lacks for a restore
        // ends here, before the manifest is touched.
        const QString falta = falta_para_restaurar(consulta_.raiz());
        if (!falta.isEmpty())
            fallo(falta);
        else
            paso = Aplicacion;
        timer->start();
    }
    if (paso == Aplicacion) {
        lblProceso->setText("Analizando Informacion Recibida...");
        repinto();
        // From here on the manifest in memory is changed, even if the user then closes without
        // saving.
        aplico_restauracion(consulta_.raiz(), mic_, numerado_al_cargar_);
        paso = Fin;
        timer->start();
    }
    if (paso == Fin) {
        lblProceso->setText("Informacion Procesada OK.");
        btnGuardar->show();
        btnGuardarYAbrir->show();
        imgOk->show();
        // Done while paso is still Fin; Terminado is set afterwards, so a later timer event does
        // not mark the manifest again.
        marco_restaurado(mic_);
        repinto();
        paso = Terminado;
        timer->start();
    }
    en_curso_ = false;
}
