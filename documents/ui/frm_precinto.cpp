/*
 * Builds a one-field dialog for a seal number; OK closes it directly, so the caller reads `numero`
 * and looks for duplicates itself.
 */
#include "documents/ui/frm_precinto.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"

Tfrmprecinto::Tfrmprecinto(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmprecinto");
    setWindowTitle("Precinto");
    numero = edit_mayusculas(this, "numero", 15);
    coloco_formulario(this, formulario({{"Numero de Precinto:", numero}}), btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
}
