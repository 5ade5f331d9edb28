/*
 * Builds the progress window; avanzo moves the bar and tells its caller, through the flag the
 * cancel button sets, whether to go on.
 */
#include "printing/ui/frm_importando_pdf.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_ImportandoPDF::Tfrm_ImportandoPDF(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frm_ImportandoPDF");
    setWindowTitle("Importando PDF");
    Label1 = new QLabel("Importando PDF, por favor espere.....", this);
    barra = new QProgressBar(this);
    btnCancelar = new QPushButton("Cancelar", this);
    btnCancelar->setObjectName("btnCancelar");
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancelado = true; });
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(barra);
    v->addWidget(btnCancelar, 0, Qt::AlignRight);
}

bool Tfrm_ImportandoPDF::avanzo(int pagina, int total)
{
    // The maximum goes first: QProgressBar ignores a value outside its range.
    barra->setMaximum(total);
    barra->setValue(pagina);
    // Delivers a waiting click, so cancelado can change before it is read below.
    QApplication::processEvents();
    return !cancelado;
}
