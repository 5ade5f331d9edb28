/*
 * Edits one CRT line. cargo_form copies the object behind `linea` into the fields, and
 * BitBtn1Click hands acepto the checks and the copy back into that same object. Both do nothing
 * while `linea` is null, so the caller sets it and then calls cargo_form. The package type shows
 * in two combos, name and code, that follow each other. The free functions for typed numbers serve
 * these checks and also the form that associates lines with containers.
 */
#include "documents/ui/lin_crt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>

#include "core/numeros.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/crt_lin.h"
#include "documents/ui/frm_desc_adicional.h"
#include "masterdata/bultos.h"
#include "masterdata/monedas.h"

namespace {

// Puts the cursor after the text so that typing goes on from there; setPlainText leaves it at the
// start. textCursor() returns a copy, so the moved cursor has to be set back.
void al_final(QPlainTextEdit *m)
{
    QTextCursor c = m->textCursor();
    c.movePosition(QTextCursor::End);
    m->setTextCursor(c);
}

QString tres(double v) { return numero_campo(v, 3, 15); }

}  // namespace

// For required amounts: blank, unreadable, zero and negative text fail. `valor` may be null;
// otherwise it is written even on failure, so go by the result before using it.
bool numero_positivo(const QString &texto, double *valor)
{
    bool ok = false;
    const double v = leo_numero_tecleado(texto, &ok);
    if (valor)
        *valor = v;
    return ok && !texto.trimmed().isEmpty() && v > 0;
}

// For amounts that can be left out: blank text passes and gives 0, and a typed zero passes. A
// negative number fails, though `valor` still receives it.
bool numero_opcional(const QString &texto, double *valor)
{
    if (valor)
        *valor = 0;
    if (texto.trimmed().isEmpty())
        return true;
    bool ok = false;
    const double v = leo_numero_tecleado(texto, &ok);
    if (valor)
        *valor = v;
    return ok && v >= 0;
}

Tlin_crt::Tlin_crt(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("lin_crt");
    setWindowTitle("Linea de Crt");
    descripcion = creo_control<QPlainTextEdit>(this, "descripcion");
    descripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descripcion->setMinimumSize(360, 90);
    nuevo_destino = boton_nuevo(this, "nuevo_destino", "Descripcion Adicional");
    nuevo_destino->setText("...");
    nuevo_destino->hide();
    bultos_desc = lista(this, "bultos_desc");
    bultos_cod = lista(this, "bultos_cod");
    bultos = edit_numero(this, "bultos");
    bruto = edit_numero(this, "bruto");
    neto = edit_numero(this, "neto");
    valor = edit_numero(this, "valor");
    txtValorDeclarado = edit_numero(this, "txtValorDeclarado");
    monedas = lista(this, "monedas");
    edtVolumen = edit_numero(this, "edtVolumen");

    auto *tipo = new QHBoxLayout;
    tipo->addWidget(bultos_desc, 1);
    tipo->addWidget(bultos_cod);
    auto *form = formulario({{"Descripcion:", descripcion}});
    form->addRow(QString(), nuevo_destino);
    form->addRow("Tipo de Bulto:", tipo);
    form->addRow("Cant. Bultos:", bultos);
    form->addRow("Peso Bruto:", bruto);
    form->addRow("Peso Neto:", neto);
    form->addRow("Valor:", valor);
    form->addRow("Valor declarado:", txtValorDeclarado);
    form->addRow("Moneda:", monedas);
    form->addRow("Volumen:", edtVolumen);
    coloco_formulario(this, form, BitBtn1, BitBtn2, {.aceptar = "BitBtn1", .cancelar = "BitBtn2"});

    // The members `bultos` and `monedas` hide the global tables of the same names, so the `::` is
    // needed here and below. Either table can be null, which leaves its combos unfilled.
    if (::bultos) {
        lleno_combo(bultos_desc, ::bultos->nombres(), Eleccion::Unica);
        lleno_combo(bultos_cod, ::bultos->codigos(), Eleccion::Unica);
        ordeno_combo(bultos_desc);
        ordeno_combo(bultos_cod);
    }
    // No package type is preselected, so the user has to choose one before the check on it passes.
    bultos_desc->setCurrentIndex(-1);
    bultos_cod->setCurrentIndex(-1);
    if (::monedas) {
        lleno_combo(monedas, ::monedas->opciones(), Eleccion::Unica);
        ordeno_combo(monedas);
    }
    selecciono_texto(monedas, "DOLARES AMERICANOS");

    // The two combos are sorted separately, so their indexes do not correspond; the partner is
    // found through the table, from name to code and from code to name.
    connect(bultos_desc, &QComboBox::currentIndexChanged, this, [this] {
        if (::bultos && bultos_desc->currentIndex() >= 0) {
            // Keeps the partner's change from calling back into this combo's handler.
            const QSignalBlocker b(bultos_cod);
            selecciono_texto(bultos_cod, ::bultos->doy_codigo(bultos_desc->currentText()));
        }
    });
    connect(bultos_cod, &QComboBox::currentIndexChanged, this, [this] {
        if (::bultos && bultos_cod->currentIndex() >= 0) {
            const QSignalBlocker b(bultos_desc);
            selecciono_texto(bultos_desc, ::bultos->doy_nombre(bultos_cod->currentText()));
        }
    });
    connect(nuevo_destino, &QToolButton::clicked, this, &Tlin_crt::descripcion_adicional);
    connect(BitBtn1, &QPushButton::clicked, this, &Tlin_crt::BitBtn1Click);
}

void Tlin_crt::cargo_form()
{
    if (!linea)
        return;
    const crt_lin_t &l = *linea;
    selecciono_texto(bultos_cod, l.tipobulto);
    // The handler of bultos_cod sets the name just when its index changes to a real row, so the
    // name is also set here.
    if (::bultos)
        selecciono_texto(bultos_desc, ::bultos->doy_nombre(l.tipobulto));
    bultos->setText(entero_campo(l.bultos, 15));
    bruto->setText(tres(l.pesobruto));
    valor->setText(tres(l.valor));
    edtVolumen->setText(tres(l.volumen));
    neto->setText(tres(l.pesoneto));
    txtValorDeclarado->setText(tres(l.valorDeclarado));
    selecciono_texto(monedas, ::monedas ? ::monedas->doy_nombre(l.moneda) : QString());
    descripcion->setPlainText(l.descripcion());
    al_final(descripcion);
}

// Each typed amount has its format checked before its value. Packages, gross weight and value must
// be above zero; net weight, declared value and volume may be blank or zero. Net weight is
// compared with gross after both have been checked alone: 100 against 100 passes, 101 against 100
// is refused.
std::vector<Chequeo> Tlin_crt::chequeos()
{
    return {
        {[this] { return descripcion->toPlainText().isEmpty(); }, "Debe ingresar descripcion", descripcion},
        {[this] { return bultos_desc->currentText().isEmpty(); }, "Debe seleccionar Tipo de Bulto", bultos_desc},
        chequeo_tecleo(bultos, "Cant. Bultos", Tecleo::Entero),
        {[this] { return !numero_positivo(bultos->text()); }, "Cantidad de Bultos Incorrecta", bultos},
        chequeo_tecleo(bruto, "Peso Bruto"),
        {[this] { return !numero_positivo(bruto->text()); }, "Peso Bruto Incorrecto", bruto},
        chequeo_tecleo(neto, "Peso Neto"),
        {[this] { return !numero_opcional(neto->text()); }, "Peso Neto Incorrecto", neto},
        {[this] { return leo_numero_tecleado(neto->text()) > leo_numero_tecleado(bruto->text()); },
         "El Peso Neto es mayor que el Peso Bruto", neto},
        chequeo_tecleo(valor, "Valor"),
        {[this] { return !numero_positivo(valor->text()); }, "Valor Incorrecto", valor},
        chequeo_tecleo(txtValorDeclarado, "Valor declarado"),
        {[this] { return !numero_opcional(txtValorDeclarado->text()); }, "Valor Declarado Incorrecto",
         txtValorDeclarado},
        {[this] { return monedas->currentText().isEmpty(); }, "Debe seleccionar Moneda", monedas},
        chequeo_tecleo(edtVolumen, "Volumen"),
        {[this] { return !numero_opcional(edtVolumen->text()); }, "Volumen Incorrecto", edtVolumen},
    };
}

void Tlin_crt::BitBtn1Click()
{
    if (!linea)
        return;
    // The copy travels with the checks as a callback, so this method does not write to the line
    // itself.
    acepto(this, {.chequeos = chequeos(), .copio = [this] {
                      crt_lin_t &l = *linea;
                      // The code is what gets stored; as the combos follow each other, picking by
                      // name ends up here too.
                      l.tipobulto = bultos_cod->currentText();
                      l.valor = leo_numero_tecleado(valor->text());
                      l.bultos = leo_numero_tecleado(bultos->text());
                      l.pesobruto = leo_numero_tecleado(bruto->text());
                      l.pesoneto = leo_numero_tecleado(neto->text());
                      l.volumen = leo_numero_tecleado(edtVolumen->text());
                      l.valorDeclarado = leo_numero_tecleado(txtValorDeclarado->text());
                      // Without the currency table the code is stored as 0.
                      l.moneda = ::monedas ? ::monedas->doy_codigo(monedas->currentText()) : 0;
                      // Empty lines are kept, so a blank line between two others gives three
                      // entries, the middle one empty.
                      l.LineasDescripcion = descripcion->toPlainText().split('\n');
                  }});
}

void Tlin_crt::descripcion_adicional()
{
    // The larger editor works on a copy of the text. Cancelling leaves the description as it was,
    // and accepting changes just this form's field; the line itself waits for BitBtn1.
    TfrmDescAdicional f(this);
    f.Memo1->setPlainText(descripcion->toPlainText());
    al_final(f.Memo1);
    if (f.exec() != QDialog::Accepted)
        return;
    descripcion->setPlainText(f.Memo1->toPlainText());
    al_final(descripcion);
}
