/*
 * Builds the about box and refreshes it each time its window becomes active: changeEvent() calls
 * FormActivate(), which arms the link, writes the version and schedules pido_ip(). Labels have no
 * click signal, so the dialog filters the events of the picture and the link and calls their
 * handlers itself. The diagnostic labels are filled from the start but stay hidden until the
 * picture is double-clicked.
 */
#include "core/ui/acerca.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/registro.h"
#include "core/servicios_web.h"
#include "core/ui/controles.h"

namespace {

// The external-address request waits at most this long, so an unreachable
// service holds the box only briefly.
constexpr int kEsperaIpMs = 3000;

// The product's picture: the program's initial on the maker's green.
QPixmap dibujo_producto()
{
    QPixmap px(80, 80);
    // A new pixmap has undefined content; this leaves the corners outside the rounded square
    // transparent.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 60));
    // Two pixels in on each side: the 80 by 80 picture holds a 76 by 76 square, so its smoothed
    // edge is not cut.
    p.drawRoundedRect(px.rect().adjusted(2, 2, -2, -2), 14, 14);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(48);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(px.rect(), Qt::AlignCenter, "D");
    return px;
}

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

}  // namespace

Tacerca_carv::Tacerca_carv(QWidget *parent) : QDialog(parent)
{
    setObjectName("acerca_carv");
    setWindowTitle("Acerca de Doveziruvs");
    auto *v = new QVBoxLayout(this);

    auto *arriba = new QHBoxLayout;
    Image2 = etiqueta(this, "Image2", {});
    // The application's own icon is preferred; the drawn picture is used only when none was set.
    const QIcon icono = QApplication::windowIcon();
    if (!icono.isNull())
        Image2->setPixmap(icono.pixmap(96, 96));
    else
        Image2->setPixmap(dibujo_producto());
    Image2->installEventFilter(this);
    arriba->addWidget(Image2);
    auto *titulo = new QVBoxLayout;
    titulo->addWidget(etiqueta(this, "Label1", "<b><font size=+2>Doveziruv</font></b>"));
    Label5 = etiqueta(this, "Label5", "Version xxx");
    titulo->addWidget(Label5);
    titulo->addStretch();
    arriba->addLayout(titulo, 1);
    v->addLayout(arriba);

    GroupBox1 = creo_control<QGroupBox>(this, "GroupBox1");
    auto *g = new QVBoxLayout(GroupBox1);
    g->addWidget(etiqueta(GroupBox1, "Label3", "Sistema desarrollado por "));
    g->addWidget(etiqueta(GroupBox1, "Label2", "<b>Velantrix</b>"));
    g->addWidget(etiqueta(GroupBox1, "Label4", "Casilla de Correo 1020 - Montevideo - Uruguay"));
    g->addWidget(etiqueta(GroupBox1, "Label8", "Tel.: +598 0000 0000"));
    Label6 = etiqueta(GroupBox1, "Label6", host_servicios_web());
    Label6->installEventFilter(this);
    g->addWidget(Label6);
    v->addWidget(GroupBox1);

    auto *diag = new QGridLayout;
    Label16 = etiqueta(this, "Label16", "Motor BD:");
    Label7 = etiqueta(this, "Label7", doy_motor_bd());
    Label17 = etiqueta(this, "Label17", "Ip Ext:");
    dir_ip = etiqueta(this, "dir_ip", {});
    diag->addWidget(Label16, 0, 0);
    diag->addWidget(Label7, 0, 1);
    diag->addWidget(Label17, 1, 0);
    diag->addWidget(dir_ip, 1, 1);
    diag->setColumnStretch(1, 1);
    // Hidden, not left out: pido_ip() writes to dir_ip whether it shows or not, so a double click
    // reveals a value already fetched.
    for (QLabel *l : {Label16, Label7, Label17, dir_ip})
        l->setVisible(false);
    v->addLayout(diag);

    BitBtn1 = new QPushButton("Aceptar", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    link_armado(true);
}

void Tacerca_carv::link_armado(bool armado)
{
    // The cursor shape is the link's state, not just its look: Label6Click() reads it to know
    // whether the link is armed. Changing the cursor elsewhere would change what a click does.
    Label6->setCursor(armado ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QPalette p = Label6->palette();
    p.setColor(QPalette::WindowText, armado ? QColor(Qt::darkGreen) : QColor(Qt::black));
    Label6->setPalette(p);
}

void Tacerca_carv::FormActivate()
{
    link_armado(true);
    Label5->setText("Version " + doy_version(4));
    // Covers the time until the timer fires: a second activation in between does not queue a
    // second request.
    if (ip_pendiente_)
        return;
    // After the box has painted: the request blocks until it answers.
    ip_pendiente_ = true;
    // With `this` as context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, this, [this] {
        ip_pendiente_ = false;
        pido_ip();
    });
}

void Tacerca_carv::pido_ip()
{
    const RespuestaHttp r = pido_servicio_web(ruta_ip(), kEsperaIpMs);
    // A failed request and a blank answer both end as an empty text, shown as "-".
    const QString ip = r.ok() ? r.texto().trimmed() : QString();
    dir_ip->setText(ip.isEmpty() ? "-" : ip);
}

void Tacerca_carv::Label6Click()
{
    if (Label6->cursor().shape() != Qt::PointingHandCursor)
        return;
    const QString url = host_servicios_web();
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url));
    // Disarmed after the first click. Coming back from the browser activates the box again, and
    // that arms the link anew.
    link_armado(false);
}

void Tacerca_carv::Image2DblClick()
{
    for (QLabel *l : {Label7, dir_ip, Label17, Label16})
        l->setVisible(true);
}

bool Tacerca_carv::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Image2 && evento->type() == QEvent::MouseButtonDblClick) {
        Image2DblClick();
        return true;
    }
    // Only the left button's release opens the link; other events go on to QDialog.
    if (objeto == Label6 && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        Label6Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void Tacerca_carv::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // ActivationChange also arrives when the box loses activation; the isActiveWindow() test keeps
    // only the gain.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}
