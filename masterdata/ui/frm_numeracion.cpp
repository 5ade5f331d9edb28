/*
 * Builds the window for one numbering entry and moves its values between the controls and the
 * struct behind `n`. The constructor creates the controls and fills the country list, the caller
 * then sets `n` and calls cargo_form, and BitBtn1Click writes the accepted values back through the
 * same pointer. The window neither creates nor deletes the entry, so the entry must outlive it.
 */
#include "masterdata/ui/frm_numeracion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/numeraciones.h"

Tfrm_numeraciones::Tfrm_numeraciones(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frm_numeraciones");
    setWindowTitle("Numeracion de Documentos");
    pais = lista(this, "pais");
    ultimo_mic = edit_entero(this, "ultimo_mic", 10);
    ultimo_crt = edit_entero(this, "ultimo_crt", 10);
    // The formats' column holds 50 characters.
    formato_mic = edit_texto(this, "formato_mic", 50);
    formato_crt = edit_texto(this, "formato_crt", 50);
    // Room for a format of some twenty characters.
    for (QLineEdit *e : {formato_mic, formato_crt})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(22, 'W')));

    auto *f = formulario({{"Pais Destino:", pais}});
    auto *fila_mic = new QHBoxLayout;
    fila_mic->addWidget(ultimo_mic);
    fila_mic->addWidget(new QLabel("Formato:", this));
    fila_mic->addWidget(formato_mic);
    f->addRow("Ultimo Mic:", fila_mic);
    auto *fila_crt = new QHBoxLayout;
    fila_crt->addWidget(ultimo_crt);
    fila_crt->addWidget(new QLabel("Formato:", this));
    fila_crt->addWidget(formato_crt);
    f->addRow("Ultimo Crt:", fila_crt);

    // Gives BitBtn1 and BitBtn2 their value, so the connect has to come after this call.
    coloco_formulario(this, f, BitBtn1, BitBtn2, {.aceptar = "BitBtn1", .cancelar = "BitBtn2", .por_defecto = true});
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_numeraciones::BitBtn1Click);

    referencias::cargo_paises_sin_eleccion(pais);
}

void Tfrm_numeraciones::cargo_form()
{
    if (!n)
        return;
    // Country code 0 means no destination and selects the empty text instead of looking up a name.
    // The list must already be filled, as the choice is made by text.
    selecciono_texto(pais, n->pais == 0 ? QString() : referencias::nombre_pais(n->pais));
    ultimo_mic->setText(QString::number(n->mic));
    ultimo_crt->setText(QString::number(n->crt));
    formato_mic->setText(n->formato_mic);
    formato_crt->setText(n->formato_crt);
}

void Tfrm_numeraciones::BitBtn1Click()
{
    // A format that cannot be read shows why in the error box.
    auto formato_malo = [](const QLineEdit *e) {
        // The reason is shown here, so the checks below pass an empty message; returning true
        // means the format is refused.
        QString motivo;
        if (numeracion::formato_legible(e->text(), &motivo))
            return false;
        muestro_error(motivo);
        return true;
    };
    // The MIC format is checked before the CRT one. Each check holds its own copy of formato_malo,
    // so it does not depend on this method's local variable.
    acepto(this, {.chequeos = {{[=, this] { return formato_malo(formato_mic); }, {}, formato_mic},
                               {[=, this] { return formato_malo(formato_crt); }, {}, formato_crt}},
                  .copio = [this] {
                      if (!n)
                          return;
                      // Turns the chosen name back into a code, the reverse of the lookup in
                      // cargo_form.
                      n->pais = referencias::codigo_pais(texto_elegido(pais));
                      n->mic = numeracion::leo_entero(ultimo_mic->text());
                      n->crt = numeracion::leo_entero(ultimo_crt->text());
                      n->formato_mic = formato_mic->text();
                      n->formato_crt = formato_crt->text();
                  }});
}
