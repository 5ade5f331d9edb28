/*
 * Clears the modified flag of the manifests pending to be sent, leaving out those that another
 * workstation has claimed. ejecuto asks for confirmation and shows the window modally; the timer
 * started by the constructor then calls proceso once from the event loop. proceso does all the
 * changes in one transaction and reports on the label and the bar. btnAceptar doubles as the sign
 * that work is over: while it is disabled, reject ignores attempts to close the window.
 */
#include "messaging/ui/frm_limpiar_envios_dna.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/dbconn.h"
#include "core/mensajes.h"
#include "documents/mic.h"
#include "messaging/reclamo_envio.h"
#include "messaging/version_manifiesto.h"

Tfrm_limpiarEnviosDNA::Tfrm_limpiarEnviosDNA(mic_t &mic, QWidget *parent) : QDialog(parent), mic_(mic)
{
    setObjectName("frm_limpiarEnviosDNA");
    setWindowTitle("Limpiar envios a DNA");
    // Customized hints with a title but no system menu or close button, in line with reject
    // refusing to close during the work.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblProgreso = new QLabel("Procesando...", this);
    lblProgreso->setObjectName("lblProgreso");
    pbProgreso = new QProgressBar(this);
    pbProgreso->setObjectName("pbProgreso");
    pbProgreso->setRange(0, 100);
    pbProgreso->setValue(0);
    btnAceptar = new QPushButton("Aceptar", this);
    btnAceptar->setObjectName("btnAceptar");
    btnAceptar->setEnabled(false);
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(lblProgreso);
    todo->addWidget(pbProgreso);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    todo->addLayout(botones);
    resize(360, 110);

    timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &Tfrm_limpiarEnviosDNA::proceso);
    timer->start();
}

void Tfrm_limpiarEnviosDNA::proceso()
{
    // The timer repeats by default. Stopped first, it cannot start a second pass from the
    // processEvents call in the loop.
    timer->stop();
    try {
        // All or nothing: a failure leaves the list as it was.
        DBConn::Transaction tx(*mic_.db());
        // Read inside the transaction, as are the claims below. With nothing pending the claims
        // are not queried, since the joined code list would be empty.
        const QStringList pendientes = mic_.lista_envios_pendientes();
        // A manifest another workstation is sending keeps its flag: its
        // answer decides what stays pending.
        const QList<int> enviandose = pendientes.isEmpty()
                                          ? QList<int>()
                                          : reclamo_envio_t::reclamados_por_otro(mic_.db(), pendientes.join(", "));
        QStringList claves;
        for (const QString &c : pendientes)
            if (!enviandose.contains(c.toInt()))
                claves << c;
        // Counts only the manifests to be cleared: with 5 pending and 2 claimed elsewhere, the
        // label runs to "3 de 3...".
        const int total = claves.size();
        const QString de = " de " + QString::number(total) + "...";
        lblProgreso->setText("Procesando 0" + de);
        for (int k = 0; k < total; ++k) {
            lblProgreso->setText("Procesando " + QString::number(k + 1) + de);
            // The flag and the call to subo_version_manifiesto share the transaction, so neither
            // is kept without the other.
            mic_.seteo_valorModificado(claves.at(k).toInt(), 0);
            subo_version_manifiesto(mic_.db(), claves.at(k).toInt());
            // Integer division still ends on exactly 100: 3 manifests give 33, 66 and 100. The
            // final message below relies on the bar having reached its maximum.
            pbProgreso->setValue((k + 1) * 100 / total);
            QApplication::processEvents();
        }
        tx.commit();
        // "No hay manifiestos" is kept for an empty pending list. If all the pending ones are
        // claimed elsewhere, total is also 0, but the text says finished and the notice below
        // names them.
        if (total == 0 && enviandose.isEmpty())
            lblProgreso->setText("No hay manifiestos para procesar");
        else if (total == 0 || pbProgreso->value() == pbProgreso->maximum())
            lblProgreso->setText("Proceso finalizado");
        if (!enviandose.isEmpty()) {
            QStringList numeros;
            for (const int c : enviandose)
                numeros << mic_.doy_numero(c);
            // The numbers are sorted as text, so "10" comes before "9".
            numeros.sort();
            muestro_informacion("No se limpiaron los manifiestos que se están enviando desde otro puesto: " +
                                numeros.join(", ") + ". Siguen pendientes hasta que llegue su respuesta.");
        }
    } catch (const std::exception &e) {
        lblProgreso->setText("No se pudo limpiar la lista de envios");
        muestro_error("No se pudo limpiar la lista de envios a DNA: " + texto_excepcion(e));
    }
    // Outside the try, so it runs after a failure too; otherwise reject would keep the window open
    // for good.
    btnAceptar->setEnabled(true);
}

// QDialog sends both Escape and a close request through here, so this one test covers them.
void Tfrm_limpiarEnviosDNA::reject()
{
    if (btnAceptar->isEnabled())
        QDialog::reject();
}

void Tfrm_limpiarEnviosDNA::ejecuto(mic_t &mic, QWidget *parent)
{
    if (!pregunto_confirmacion("Esto limpiara la lista de envios a DNA de todas las empresas. ¿Desea continuar?"))
        return;
    Tfrm_limpiarEnviosDNA f(mic, parent);
    f.exec();
}
