#include "security/ui/dlg_login.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

static void inicio_recursos() { Q_INIT_RESOURCE(seguridad); }

Tdlg_login::Tdlg_login(QWidget *parent) : QDialog(parent)
{
    inicio_recursos();
    setObjectName("dlg_login");
    setWindowTitle(QString::fromUtf8("Ingrese Usuario y Contraseña"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *candado = new QLabel(this);
    candado->setObjectName("candado");
    candado->setPixmap(QIcon(":/seguridad/candado.svg").pixmap(32, 32));
    candado->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    usuario = new QLineEdit(this);
    usuario->setObjectName("usuario");
    clave = new QLineEdit(this);
    clave->setObjectName("clave");
    clave->setEchoMode(QLineEdit::Password);
    aceptar = new QPushButton("Aceptar", this);
    aceptar->setObjectName("aceptar");
    aceptar->setDefault(true);
    cancelar = new QPushButton("Cancelar", this);
    cancelar->setObjectName("cancelar");
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *grilla = new QGridLayout;
    grilla->addWidget(candado, 0, 0, 2, 1);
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
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // The cursor starts in the password field.
    setTabOrder(clave, aceptar);
    setTabOrder(aceptar, cancelar);
    setTabOrder(cancelar, usuario);
    clave->setFocus();
}
