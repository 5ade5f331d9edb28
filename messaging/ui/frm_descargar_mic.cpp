/*
 * Downloads a manifest by its customs number and stores it in one step. descargo runs the whole
 * sequence: check the number, query through ConsultaMic under a progress window, copy the answer
 * into mic_ and save it. Each exit reports through informo, so the label always tells how the last
 * try ended. mic_ is a reference to the caller's object, which must outlive the window and is
 * overwritten by a download.
 */
#include "messaging/ui/frm_descargar_mic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/progreso_pedido.h"
#include "documents/mic.h"
#include "messaging/consulta_mic.h"

TfrmDescargarMIC::TfrmDescargarMIC(mic_t &m, QWidget *parent) : QDialog(parent), mic_(m)
{
    setObjectName("frmDescargarMIC");
    setWindowTitle("Descargar MIC");
    edtDNA = edit_texto(this, "edtDNA");
    btnDescargar = boton(this, "btnDescargar", "Descargar");
    lblResultado = new QLabel(this);
    lblResultado->setObjectName("lblResultado");
    lblResultado->setWordWrap(true);

    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel("DNA: ", this));
    fila->addWidget(edtDNA, 1);
    fila->addWidget(btnDescargar);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(fila);
    todo->addWidget(lblResultado);
    resize(420, 120);
    connect(btnDescargar, &QPushButton::clicked, this, &TfrmDescargarMIC::descargo);
}

// foco is true for results that typing another number can solve, and false for failed requests,
// failed saves and success.
void TfrmDescargarMIC::informo(const QString &texto, bool foco)
{
    lblResultado->setText(texto);
    if (foco)
        edtDNA->setFocus();
}

void TfrmDescargarMIC::descargo()
{
    const QString nro = edtDNA->text().trimmed();
    if (nro.isEmpty())
        return informo("Falta ingresar el DNA", true);
    // Asked before the query, so a number already stored costs no request and cannot be stored
    // twice from here.
    if (mic_.existe_mic_dna(nro))
        return informo("El DNA ingresado ya existe en base", true);
    ConsultaMic c;
    TProgresoPedido progreso(windowTitle(), this);
    c.espero = progreso.espera();
    switch (c.consulto(nro)) {
    case ConsultaMic::Ok:
        break;
    case ConsultaMic::FallaPedido:
        return informo("Problemas al intentar obtener la información: " + c.error, false);
    default:
        return informo(c.error, true);
    }
    // Reached only once the query returned Ok, so a failed request does not reset mic_. An answer
    // without NRO_DNA does leave it reset, with nothing saved.
    mic_.inicializo();
    if (c.texto("NRO_DNA").isEmpty())
        return informo("No se encontraron datos para ese DNA", true);
    c.copio_descarga(mic_);
    // A failed save ends as text in the label instead of leaving the click handler as an
    // exception.
    try {
        guardo_descarga(mic_);
    } catch (const std::exception &e) {
        return informo("Se genero un problema al intetar guardar en base\n" + texto_excepcion(e), false);
    }
    informo("MIC ingresado correctamente", false);
}
