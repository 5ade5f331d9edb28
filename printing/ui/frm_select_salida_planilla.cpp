/*
 * Offers the known spreadsheet programs and accepts once one is selected. The caller then reads
 * the program with elegido and the wish to keep it from chkSiempre; nothing is stored here.
 */
#include "printing/ui/frm_select_salida_planilla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "printing/celdas.h"

TfrmSelectSalidaPlanilla::TfrmSelectSalidaPlanilla(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmSelectSalidaPlanilla");
    setWindowTitle("Seleccione Salida");
    cboProgramas = lista(this, "cboProgramas");
    const auto &p = programas_planilla();
    // Each entry carries its number in the program list, because the sort below changes the rows.
    // If programs 0 and 1 are "B" and "A", row 0 shows "A" but still carries 1.
    for (int i = 0; i < p.size(); ++i)
        cboProgramas->addItem(p[i].second, i);
    cboProgramas->model()->sort(0);
    cboProgramas->setCurrentIndex(-1);
    chkSiempre = casilla(this, "chkSiempre", "Usar el seleccionado siempre.");
    btnOk = boton(this, "btnOk", "OK");
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel("Se han detectado más de un programa para el manejo de planillas.", this));
    v->addWidget(new QLabel("Seleccione el Deseado:", this));
    v->addWidget(cboProgramas);
    v->addWidget(chkSiempre);
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnOk);
    v->addLayout(abajo);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSelectSalidaPlanilla::okClick);
}

// With nothing selected this gives 0, which is also a valid program number, so call it only after
// the dialog is accepted.
int TfrmSelectSalidaPlanilla::elegido() const { return cboProgramas->currentData().toInt(); }

void TfrmSelectSalidaPlanilla::okClick()
{
    if (cboProgramas->currentIndex() < 0) {
        muestro_error("Debe seleccionar un programa");
        cboProgramas->setFocus();
        return;
    }
    accept();
}
