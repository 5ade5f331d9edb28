/*
 * Builds the box that asks for a user name and a password, with a padlock painted in code. It
 * validates nothing: the caller fills the fields with lleno, runs the dialog and reads the line
 * edits afterwards, whether it was accepted or not.
 */
#include "security/ui/dlg_login.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace {
// The padlock beside the fields.
QPixmap candado()
{
    QPixmap p(32, 32);
    // A new pixmap has undefined contents, so it is cleared before anything is painted on it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x6b, 0x6b, 0x6b), 3));
    QPainterPath arco;
    arco.moveTo(10, 15);
    arco.lineTo(10, 10);
    // The arc lies in the 12 by 12 box at (10, 3). It starts at 180 degrees, the left point (10,
    // 9), and the negative sweep takes it clockwise over the top to (22, 9), where the right leg
    // goes down to 15.
    arco.arcTo(10, 3, 12, 12, 180, -180);
    arco.lineTo(22, 15);
    g.drawPath(arco);
    g.setPen(QPen(QColor(0x8a, 0x6a, 0x10), 1.5));
    g.setBrush(QColor(0xd9, 0xa5, 0x20));
    // Painted after the arc and starting at y 14, the body covers the ends of both legs, which
    // reach 15.
    g.drawRoundedRect(QRectF(6, 14, 20, 15), 2, 2);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x5a, 0x45, 0x08));
    g.drawEllipse(QPointF(16, 20), 2.2, 2.2);
    g.drawRect(QRectF(15, 21, 2, 5));
    return p;
}
}  // namespace

Tdlg_login::Tdlg_login(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlg_login");
    setWindowTitle(QString::fromUtf8("Ingrese Usuario y Contraseña"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *imagen = new QLabel(this);
    imagen->setObjectName("candado");
    imagen->setPixmap(candado());
    imagen->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    usuario = new QLineEdit(this);
    usuario->setObjectName("usuario");
    clave = new QLineEdit(this);
    clave->setObjectName("clave");
    clave->setEchoMode(QLineEdit::Password);
    aceptar = new QPushButton("Aceptar", this);
    aceptar->setObjectName("aceptar");
    // As the default button it lets Enter in either field accept the dialog.
    aceptar->setDefault(true);
    cancelar = new QPushButton("Cancelar", this);
    cancelar->setObjectName("cancelar");
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *grilla = new QGridLayout;
    grilla->addWidget(imagen, 0, 0, 2, 1);
    grilla->addWidget(new QLabel("Usuario", this), 0, 1);
    grilla->addWidget(usuario, 0, 2);
    grilla->addWidget(new QLabel(QString::fromUtf8("Contraseña"), this), 1, 1);
    grilla->addWidget(clave, 1, 2);
    grilla->setColumnMinimumWidth(2, 150);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    botones->addStretch();
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(grilla);
    capa->addLayout(botones);
    // The dialog keeps the size its layout asks for, so the user cannot resize it.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(usuario, clave);
    setTabOrder(clave, aceptar);
    setTabOrder(aceptar, cancelar);
    usuario->setFocus();
}

void Tdlg_login::lleno(const QString &nombre, const QString &contrasena)
{
    usuario->setText(nombre);
    clave->setText(contrasena);
    // The cursor starts where the user types first.
    (nombre.isEmpty() ? usuario : clave)->setFocus();
}
