/*
 * Lays out a document picker with an optional choice between total and partial. It adds no entries
 * and keeps no result: the caller fills cmbCRTS, shows grpAplica when it applies, and reads the
 * controls after exec.
 */
#include "printing/ui/frm_seleccionar_documento.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_SeleccionarDocumento::Tfrm_SeleccionarDocumento(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_SeleccionarDocumento");
    setWindowTitle("Seleccione el documento a Importar....");
    auto *grupo = new QGroupBox("Seleccione el Documento a importar", this);
    cmbCRTS = new QComboBox(grupo);
    cmbCRTS->setObjectName("cmbCRTS");
    auto *f = new QFormLayout(grupo);
    f->addRow("Nro:", cmbCRTS);
    grpAplica = new QGroupBox("Seleccione lo que aplique:    ", this);
    grpAplica->setToolTip(
        "Seleccione Total o Parcial segun corresponda al CRT que seleccionó para importar, verifique "
        "esta  informacion en la documentacion.");
    rbTotal = new QRadioButton("Total", grpAplica);
    rbParcial = new QRadioButton("Parcial", grpAplica);
    // The two buttons exclude each other because they share a parent. With one checked from the
    // start there is a definite answer even while the group stays hidden.
    rbTotal->setChecked(true);
    auto *h = new QHBoxLayout(grpAplica);
    h->addWidget(rbTotal);
    h->addWidget(rbParcial);
    grpAplica->setVisible(false);
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the captions change; the buttons keep their standard roles, which the accepted and
    // rejected signals depend on.
    b->button(QDialogButtonBox::Ok)->setText("Aceptar");
    b->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addWidget(grpAplica);
    v->addWidget(b);
}
