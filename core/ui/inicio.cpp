/*
 * Builds the start-up splash dialog and lets the caller push progress texts into its last label.
 * The labels belong to the dialog, and the date passed in decides once, at construction, whether
 * the greeting is visible.
 */
#include "core/ui/inicio.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "core/registro.h"

Tinicio::Tinicio(QWidget *parent, const QDate &hoy) : QDialog(parent, Qt::SplashScreen)
{
    setObjectName("inicio");
    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel("Doveziruv", this);
    QFont f = titulo->font();
    f.setPointSize(20);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    lay->addWidget(titulo);
    fiestas = new QLabel(QStringLiteral("¡Felices fiestas!"), this);
    fiestas->setObjectName("fiestas");
    fiestas->setAlignment(Qt::AlignCenter);
    lay->addWidget(fiestas);
    version = new QLabel(this);
    version->setObjectName("version");
    lay->addWidget(version);
    opsys = new QLabel(this);
    opsys->setObjectName("opsys");
    lay->addWidget(opsys);
    lblProceso = new QLabel(this);
    lblProceso->setObjectName("lblProceso");
    lay->addWidget(lblProceso);

    lblProceso->clear();
    version->setText("Version  " + doy_version(4));
    fiestas->setVisible(es_fiesta(hoy));
    opsys->setText(QString::number(QSysInfo::WordSize));
    opsys->setStyleSheet("color: green");
    resize(420, 200);
}

// Month and day alone decide, across the year end: 20 December and 6 January give true, 19
// December and 7 January false.
bool Tinicio::es_fiesta(const QDate &d) { return (d.month() == 12 && d.day() > 19) || (d.month() == 1 && d.day() < 7); }

void Tinicio::muestro_proceso(const QString &texto)
{
    lblProceso->setText(texto);
    // Setting the text only schedules a paint; repaint draws it now, and processEvents handles
    // what is pending although the caller has not returned to the event loop.
    repaint();
    QCoreApplication::processEvents();
}
