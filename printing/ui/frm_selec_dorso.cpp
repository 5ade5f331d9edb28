/*
 * Asks for a back side and a number of copies, and accepts only when both can be used. The caller
 * reads the side from ComboBox1 and the number from copias after the dialog is accepted.
 */
#include "printing/ui/frm_selec_dorso.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/ui/controles.h"

TfrmSelecDorso::TfrmSelecDorso(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmSelecDorso");
    setWindowTitle("Seleccione Impresión");
    setModal(true);
    ComboBox1 = lista(this, "ComboBox1");
    ComboBox1->addItems({"DORSO MIC", "DORSO CRT", "DORSO CONTINUACION"});
    // Nothing is preselected, so the user has to choose a side before the dialog can be accepted.
    ComboBox1->setCurrentIndex(-1);
    edtCopias = edit_entero(this, "edtCopias");
    edtCopias->setText("1");
    coloco_formulario(this, formulario({{"Dorso:", ComboBox1}, {"Copias:", edtCopias}}), BitBtn1, BitBtn2,
                      {"BitBtn1", "BitBtn2", true});
    BitBtn1->setText("&Aceptar");
    BitBtn2->setText("Cancelar");
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelecDorso::BitBtn1Click);
}

void TfrmSelecDorso::BitBtn1Click()
{
    if (ComboBox1->currentIndex() < 0) {
        muestro_error("Debe seleccionar un dorso de impresion.");
        ComboBox1->setFocus();
        return;
    }
    // The field takes digits alone; a number too large to read is refused,
    // an empty field is 0 copies.
    if (const QString m = aviso_entero(edtCopias->text(), "Copias", false); !m.isEmpty()) {
        muestro_error(m);
        edtCopias->setFocus();
        return;
    }
    // Stored only after both checks pass; a cancelled first use leaves copias at 0.
    copias = leo_entero_tecleado(edtCopias->text());
    accept();
}
