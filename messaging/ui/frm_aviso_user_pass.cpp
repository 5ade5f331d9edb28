/*
 * Shows a modal warning about the user and password needed for customs sends. muestro builds the
 * dialog and blocks in exec; the constructor stacks a heading, one label per string from textos
 * and a notice line beside a warning icon. Nothing is returned to the caller, so however the
 * window is closed, the flow that called it goes on.
 */
#include "messaging/ui/frm_aviso_user_pass.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFormAvisoUserPass::TFormAvisoUserPass(QWidget *parent) : QDialog(parent)
{
    setObjectName("FormAvisoUserPass");
    setWindowTitle("Envios de Webservices Aduaneros");
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked back, so
    // the user leaves through Aceptar or the Escape key, which QDialog handles itself.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *imagen = new QLabel(this);
    imagen->setObjectName("Image1");
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(64, 64));
    imagen->setAlignment(Qt::AlignTop);

    auto *titulo = new QLabel("Advertencia", this);
    titulo->setObjectName("Label1");
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    titulo->setFont(f);

    auto *textos = new QVBoxLayout;
    textos->addWidget(titulo);
    // The class name is needed here: the local layout is also called textos and hides the static
    // method.
    for (const QString &t : TFormAvisoUserPass::textos())
        textos->addWidget(new QLabel(t, this));
    auto *comunicado = new QLabel("Comunicado 17/2024 - Area Tecnologias de la Informacion - D.N.A.", this);
    comunicado->setObjectName("LabelComunicado");
    comunicado->setCursor(Qt::PointingHandCursor);
    textos->addWidget(comunicado);

    auto *aceptar = new QPushButton("Aceptar", this);
    aceptar->setObjectName("BtnAceptar");
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    textos->addLayout(botones);

    auto *todo = new QHBoxLayout(this);
    todo->addWidget(imagen);
    todo->addLayout(textos);
    // Ties the window to its layout's size hint, so longer texts enlarge it and the user cannot
    // resize it.
    todo->setSizeConstraint(QLayout::SetFixedSize);
}

// The first two entries are one sentence split over two labels, so their order matters.
QStringList TFormAvisoUserPass::textos()
{
    return {QStringLiteral("Debe ingresar el usuario y la contraseña de DNA: los de los consolidados en "
                           "Configuración › Configuración, página \"Zezezi\", campos \"Usuario\" y "
                           "\"Contraseña\";"),
            QStringLiteral("los de los manifiestos en Datos Maestros › Representantes, el representante de la "
                           "empresa, campos \"User DNA\" y \"Pass DNA\"."),
            QStringLiteral("Se enviara usando provisoriamente usuario del proveedor del sistema."),
            QStringLiteral("A partir del 04/11/2024, no se enviaran declaraciones con usuario invalido.")};
}

void TFormAvisoUserPass::muestro()
{
    TFormAvisoUserPass f;
    f.exec();
}
