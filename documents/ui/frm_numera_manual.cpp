/*
 * Builds the small entry dialog wholly in its constructor: conoc is disabled, so it is only shown,
 * while the three number fields take the input, which stays in the public line edits for reading
 * after accept().
 */
#include "documents/ui/frm_numera_manual.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"

TFrm_numera_manual::TFrm_numera_manual(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("Frm_numera_manual");
    setWindowTitle("Numeracion Manual del Crt");
    conoc = edit_texto(this, "conoc");
    conoc->setEnabled(false);
    nro_dna = edit_entero(this, "nro_dna", 9);
    imagen = edit_entero(this, "imagen", 9);
    secuencial = edit_entero(this, "secuencial", 9);
    coloco_formulario(
        this,
        formulario(
            {{"Conocimiento:", conoc}, {"Nro Dna:", nro_dna}, {"Nro de Imagen:", imagen}, {"Secuencial:", secuencial}}),
        btnAceptar, btnCancelar);
    // Must follow coloco_formulario, which sets btnAceptar; accept() runs only when verifico
    // passes the three checks, otherwise the dialog stays open.
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        if (verifico({chequeo_entero(nro_dna, "Nro Dna"), chequeo_entero(imagen, "Nro de Imagen"),
                      chequeo_entero(secuencial, "Secuencial")}))
            accept();
    });
}
