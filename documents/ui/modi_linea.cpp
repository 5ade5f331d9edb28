/*
 * Edits the quantities of one allocation, lin_Mic, through working copies held in the aux_ fields.
 * The caller sets lin_Mic, and manifiesto if there is one, before cargo_form, which fills the
 * boxes and finds the CRT line c. Typing in packages, weight or value goes through edito, which
 * can prorate from the packages and then recalculates freight and insurance. okClick runs the
 * checks, writes the result into lin_Mic and brings its container associations into line. The two
 * free functions at the end hold the arithmetic and use no widget.
 */
#include "documents/ui/modi_linea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/chequeos.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/asos_linea_conten.h"
#include "documents/crt.h"
#include "documents/mic_lineas.h"
#include "documents/prorrateo_afectacion.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/lin_crt.h"
#include "masterdata/bultos.h"
#include "masterdata/monedas.h"

Tmodi_linea::Tmodi_linea(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("modi_linea");
    setWindowTitle("Modificacion de Linea");
    bultos = edit_numero(this, "bultos");
    peso = edit_numero(this, "peso");
    valor = edit_numero(this, "valor");
    costoflete = edit_numero(this, "costoflete");
    costo_seguro = edit_numero(this, "costo_seguro");
    prorrateo = casilla(this, "prorrateo", "Prorrateo Automatico");
    monedas = lista(this, "monedas");
    tipo_bulto = lista(this, "tipo_bulto");
    cod_bulto = lista(this, "cod_bulto");
    cod_bulto->setMaximumWidth(70);
    coloco_formulario(this,
                      formulario({{"Bultos:", bultos},
                                  {"Peso Bruto:", peso},
                                  {"Valor:", valor},
                                  {"Flete U$S", costoflete},
                                  {"Seguro U$S", costo_seguro},
                                  {"", prorrateo},
                                  {"Moneda:", monedas},
                                  {"Tipo Bulto:", envuelvo(this, con_boton(tipo_bulto, cod_bulto))}}),
                      btnAceptar, btnCancelar);
    connect(btnAceptar, &QPushButton::clicked, this, &Tmodi_linea::okClick);
    // The combo members hide the catalogues of the same name, so the catalogues need the leading
    // ::. A catalogue that is null leaves its combo unfilled.
    if (::monedas)
        lleno_combo(monedas, ::monedas->opciones(), Eleccion::Unica);
    if (::bultos) {
        lleno_combo(tipo_bulto, ::bultos->nombres(), Eleccion::Unica);
        lleno_combo(cod_bulto, ::bultos->codigos(), Eleccion::Unica);
    }
    // textEdited is emitted for the user's typing and not for setText, so the figures that edito
    // and muestro_valores write do not count as typed.
    connect(bultos, &QLineEdit::textEdited, this, [this] { edito(Desde::Bultos); });
    connect(peso, &QLineEdit::textEdited, this, [this] {
        peso_tecleado = true;
        edito(Desde::Peso);
    });
    connect(valor, &QLineEdit::textEdited, this, [this] {
        valor_tecleado = true;
        edito(Desde::Valor);
    });
    connect(costoflete, &QLineEdit::textEdited, this, [this] { modifico = true; });
    connect(costo_seguro, &QLineEdit::textEdited, this, [this] { modifico = true; });
    // The package kind is the CRT line's: what the manifest prints and sends.
    for (QComboBox *k : {tipo_bulto, cod_bulto}) {
        k->setEnabled(false);
        k->setToolTip("El tipo de bulto es el de la linea del CRT");
    }
    // Unlike textEdited, this signal also fires when code changes the selection, so cargando has
    // to tell loading apart from a choice by the user.
    connect(monedas, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando)
            modifico = true;
    });
}

void Tmodi_linea::muestro_valores()
{
    bultos->setText(entero_campo(aux_bultos));
    peso->setText(numero_campo(aux_pesobruto, 3));
    valor->setText(numero_campo(aux_valor, 2));
    costoflete->setText(numero_campo(aux_montoflete, 2));
    costo_seguro->setText(numero_campo(aux_montoseguro, 2));
}

// Needs lin_Mic set. The aux_ fields take the stored figures in full while the boxes show them
// rounded, so a weight or value nobody edits goes back on OK without losing decimals.
void Tmodi_linea::cargo_form(crt_t *documento)
{
    cargando = true;
    documento_ = documento;
    aux_bultos = lin_Mic->bultos;
    aux_pesobruto = lin_Mic->pesobruto;
    aux_valor = lin_Mic->valor;
    aux_montoflete = lin_Mic->monto_flete;
    aux_montoseguro = lin_Mic->monto_seguro;
    muestro_valores();
    c = documento ? documento->get_item(lin_Mic->linea - 1) : nullptr;
    // The CRT line's package kind (the allocation's own when the line is not
    // found); the allocation's currency, the CRT line's where it has none. A
    // package kind outside the catalogue is shown as its code.
    const QString tipo = c ? c->tipobulto : lin_Mic->tipoBulto;
    // Zero means no currency. An allocation with 0 on a CRT line with currency 2 shows 2; with 5
    // of its own it shows 5.
    const int moneda = lin_Mic->moneda != 0 ? lin_Mic->moneda : c ? c->moneda : 0;
    if (::monedas)
        selecciono_texto(monedas, ::monedas->doy_nombre(moneda));
    // The code is added only when an exact, case-sensitive search does not find it, so loading
    // again does not add it twice.
    if (!tipo.isEmpty() && cod_bulto->findText(tipo, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        cod_bulto->addItem(tipo);
    selecciono_texto(cod_bulto, tipo);
    if (::bultos)
        selecciono_texto(tipo_bulto, ::bultos->doy_nombre(tipo));
    cargando = false;
    // Cleared after the boxes are filled, so that what was loaded counts as the unchanged state
    // and the next proration may write both weight and value.
    modifico = peso_tecleado = valor_tecleado = false;
    olvido_cambios();
}

// Takes the box just typed in, stores its number in the matching aux_ field and lets the dependent
// figures follow. For a CRT line of 10 packages, 500 kg and value 1000, typing 4 packages gives
// 200 kg and 400; if the weight had been typed before, only the value would change.
void Tmodi_linea::edito(Desde desde)
{
    if (cargando)
        return;
    QLineEdit *campo = desde == Desde::Bultos ? bultos : desde == Desde::Peso ? peso : valor;
    const double v = leo_numero(campo->text());
    cargando = true;
    // A reference, so the assignment below lands in the aux_ field of the edited box.
    double &propio = desde == Desde::Bultos ? aux_bultos : desde == Desde::Peso ? aux_pesobruto : aux_valor;
    propio = v;
    // Proration runs from the packages to the weight and the value, never
    // back, and leaves what the user typed.
    Prorrateo p;
    if (desde == Desde::Bultos && prorrateo->isChecked() && c &&
        prorrateo_por_bultos(v, c->bultos, c->pesobruto, c->valor, p)) {
        if (!peso_tecleado) {
            aux_pesobruto = p.peso;
            peso->setText(numero_campo(aux_pesobruto, 3));
        }
        if (!valor_tecleado) {
            aux_valor = p.valor;
            valor->setText(numero_campo(aux_valor, 2));
        }
    }
    // Runs for each of the three boxes, after any proration, because freight and insurance are
    // worked out from the new packages, weight and value together. It replaces whatever the two
    // amount boxes showed.
    calculo_prorrateo();
    cargando = false;
    modifico = true;
}

// Works from the aux_ fields, so they must be up to date before the call. Without a document there
// is nothing to calculate from, and the amounts stay as they were.
void Tmodi_linea::calculo_prorrateo()
{
    if (!documento_)
        return;
    if (manifiesto) {
        const FleteSeguro fs =
            flete_y_seguro_de_afectacion(*documento_, *manifiesto, lin_Mic, aux_pesobruto, aux_bultos, aux_valor);
        aux_montoflete = fs.flete;
        aux_montoseguro = fs.seguro;
    } else {
        aux_montoflete = documento_->flete_de_afectacion(aux_pesobruto, aux_bultos, aux_valor, {});
        aux_montoseguro = documento_->seguro_de_afectacion(aux_pesobruto, aux_bultos, aux_valor, {});
    }
    costoflete->setText(numero_campo(aux_montoflete, 2));
    costo_seguro->setText(numero_campo(aux_montoseguro, 2));
}

std::vector<Chequeo> Tmodi_linea::chequeos()
{
    // Each condition is true when the field is wrong, and reads its box when the check runs, not
    // when the list is built. Value, freight and insurance may be left empty; packages and weight
    // may not.
    return {
        chequeo_tecleo(bultos, "Bultos", Tecleo::Entero),
        {[this] { return !numero_positivo(bultos->text()); }, "Cantidad de Bultos Incorrecta", bultos},
        chequeo_tecleo(peso, "Peso Bruto"),
        {[this] { return !numero_positivo(peso->text()); }, "Peso Bruto Incorrecto", peso},
        chequeo_tecleo(valor, "Valor"),
        {[this] { return !numero_opcional(valor->text()); }, "Valor Incorrecto", valor},
        chequeo_tecleo(costoflete, "Flete U$S"),
        {[this] { return !numero_opcional(costoflete->text()); }, "Flete Incorrecto", costoflete},
        chequeo_tecleo(costo_seguro, "Seguro U$S"),
        {[this] { return !numero_opcional(costo_seguro->text()); }, "Seguro Incorrecto", costo_seguro},
    };
}

void Tmodi_linea::okClick()
{
    // A failed check returns before the first write, so the allocation stays as it was and the
    // dialog remains open.
    if (!verifico(chequeos()))
        return;
    // The amounts as shown; the packages as typed (whole).
    const double antes = lin_Mic->bultos;
    // Freight and insurance are read back from their boxes because typing in them only sets
    // modifico and does not reach the aux_ fields.
    lin_Mic->monto_flete = leo_numero(costoflete->text());
    lin_Mic->monto_seguro = leo_numero(costo_seguro->text());
    lin_Mic->bultos = leo_numero(bultos->text());
    lin_Mic->pesobruto = aux_pesobruto;
    lin_Mic->valor = aux_valor;
    // The allocation changes, never the CRT line; it takes the CRT line's
    // package kind, and a currency only when one is chosen here.
    if (modifico || con_cambios()) {
        // An allocation that is already numerado becomes a modification; one that is not stays an
        // addition, however often it is edited.
        lin_Mic->operacion = lin_Mic->numerado ? "M" : "A";
        const int moneda = ::monedas ? ::monedas->doy_codigo(texto_elegido(monedas)) : 0;
        if (moneda != 0)
            lin_Mic->moneda = moneda;
    }
    if (c && !c->tipobulto.isEmpty())
        lin_Mic->tipoBulto = c->tipobulto;
    // Needs the package count from before the writes above, which is why antes is saved first: it
    // is what identifies an association that held the whole allocation.
    if (ajusto_asociaciones(*lin_Mic, antes, lin_Mic->bultos))
        muestro_informacion("Los contenedores de la linea " + QString::number(lin_Mic->linea) + " suman mas de " +
                            entero_campo(lin_Mic->bultos) +
                            " bultos: corrija sus asociaciones en Contenedores antes de enviar el manifiesto.");
    // The changes are already in the allocation, so they are dropped before closing and there is
    // nothing left to ask about.
    olvido_cambios();
    accept();
}

// Leaves r untouched when it returns false. One package of a line with 3 packages, 1000 kg and
// value 100 gives 333.333 and 33.33.
bool prorrateo_por_bultos(double bultos, double bultos_linea, double peso_linea, double valor_linea, Prorrateo &r)
{
    if (bultos_linea == 0)
        return false;
    // The line's figures are taken as they are, with no division or rounding, so allocating the
    // whole line matches it exactly.
    if (bultos == bultos_linea) {
        r = {peso_linea, valor_linea};
        return true;
    }
    const double p = bultos / bultos_linea;
    r.peso = val_real(formato_decimales(peso_linea * p, 3));
    r.valor = val_real(formato_decimales(valor_linea * p, 2));
    return true;
}

// Associations marked "B" are deletions and count neither as the single one nor in the total. One
// association of 10 follows a change from 10 to 6 and the result is false. Two of 6 and 4 are left
// alone; with 8 packages their total of 10 is too much and the result is true.
bool ajusto_asociaciones(Mic_linea_t &l, double antes, double ahora)
{
    std::vector<aso_linea_conten_t *> vivas;
    double total = 0;
    for (int i = 0; i < l.Asoc_Cont.Count(); ++i) {
        aso_linea_conten_t *a = l.Asoc_Cont.get_item(i);
        if (a->operacion == "B")
            continue;
        vivas.push_back(a);
        total += a->bultos;
    }
    if (antes != ahora && vivas.size() == 1 && vivas[0]->bultos == antes) {
        vivas[0]->bultos = ahora;
        // One that is not numerado keeps its operation, since there is no registered association
        // to modify.
        if (vivas[0]->numerado)
            vivas[0]->operacion = "M";
        total = ahora;
    }
    // The small margin keeps rounding in the sum of doubles from being reported as an excess.
    return total > ahora + 1e-9;
}
