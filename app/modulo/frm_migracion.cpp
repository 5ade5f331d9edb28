/*
 * Runs the data migration behind a modal progress window and acts at start-up on the decision
 * whether it is due. migro_si_corresponde asks for that decision, opens the window and records the
 * outcome; the window arms a timer, whose shot runs the whole copy on the GUI thread and then
 * closes it. During the copy the logic reports back through its avance callback, which refreshes
 * the bars. An exception that stops the copy is kept as text in the window and read after it
 * closes.
 */
#include "app/modulo/frm_migracion.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/mensajes.h"

namespace {

QProgressBar *barra(QWidget *padre, const QString &nombre)
{
    auto *b = new QProgressBar(padre);
    b->setObjectName(nombre);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

}  // namespace

TMigracion::TMigracion(DBConn *mic, DBConn *dna, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      migracion_(std::make_unique<Migracion>(mic, dna))
{
    setObjectName("Migracion");
    setWindowTitle("Migracion de Datos");
    nombre_tabla = etiqueta(this, "nombre_tabla", "");
    nombre_tabla->setAlignment(Qt::AlignCenter);
    nombre_tabla->setStyleSheet("color: navy;");
    faltan = etiqueta(this, "faltan", "");
    barra_tabla = barra(this, "barra_tabla");
    barra_reg = barra(this, "barra_reg");
    auto *g = new QGridLayout;
    g->addWidget(etiqueta(this, "Label1", "Tablas"), 0, 0);
    g->addWidget(barra_tabla, 0, 1);
    g->addWidget(etiqueta(this, "Label2", "Registros"), 1, 0);
    g->addWidget(barra_reg, 1, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(nombre_tabla);
    v->addLayout(g);
    v->addWidget(faltan);
    setMinimumWidth(420);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TMigracion::Timer1Timer);
    // The callback holds `this`; the window owns migracion_, so the two end together.
    migracion_->avance = [this](const AvanceMigracion &a) { marco_barra(a); };
}

TMigracion::~TMigracion() = default;

void TMigracion::migracion_de_datos()
{
    // Armed before exec because exec blocks; the timeout is delivered by the dialog's own event
    // loop.
    Timer1->start();
    exec();
}

void TMigracion::marco_barra(const AvanceMigracion &a)
{
    nombre_tabla->setText(a.titulo);
    barra_tabla->setValue(a.barra_tabla());
    barra_reg->setValue(a.barra_reg());
    faltan->setText(a.texto_faltan());
    // The copy keeps the GUI thread inside Timer1Timer, so without these two calls the window
    // would not redraw until it ends.
    repaint();
    QCoreApplication::processEvents();
}

void TMigracion::Timer1Timer()
{
    Timer1->stop();
    error_.clear();
    try {
        migracion_->copio_tablas();
    } catch (const std::exception &e) {
        // The window closes all the same; what was copied stays.
        error_ = texto_excepcion(e);
    }
    accept();
}

void migro_si_corresponde(DBConn *mic, DBConn *dna, bool clientes_recien_creados)
{
    switch (decido_migracion(mic, clientes_recien_creados)) {
    case DecisionMigracion::Ninguna:
        return;
    case DecisionMigracion::Ofrecer:
        if (!pregunto_confirmacion("La base de datos tiene datos del formato anterior que no fueron migrados.\r"
                                   "Desea migrarlos ahora? (no se volvera a preguntar)")) {
            // A refusal is recorded too, since an entry makes decido_migracion answer Ninguna the
            // next time.
            registro_migracion(mic, "no migrada: el usuario no quiso");
            return;
        }
        break;
    case DecisionMigracion::Migrar:
        break;
    }
    TMigracion w(mic, dna);
    w.migracion_de_datos();
    const QString &error = w.error();
    const Migracion &m = w.logica();
    if (!error.isEmpty()) {
        // Not recorded: the next start offers it again and copies what is missing.
        muestro_error("La migracion de datos no pudo completarse:\r" + error + "\r" + m.resumen());
        return;
    }
    // Failed records do not prevent this entry: a run with 120 copied and 3 failed is written as
    // "migrada: 120 copiados, 3 con error" and is not offered again.
    registro_migracion(mic,
                       QString("migrada: %1 copiados, %2 con error").arg(m.total_copiados()).arg(m.total_fallas()));
    if (m.total_fallas() > 0)
        muestro_error(m.resumen());
    else
        muestro_informacion(m.resumen());
}
