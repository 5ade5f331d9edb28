/*
 * Asks how a document is to be printed and leaves the answers in state shared with the printing
 * code. The static pregunto runs the whole exchange: it builds the dialog, loads it with
 * CargoForm, fits it to the number of continuation sheets and waits. OkClick checks the fields,
 * then writes the legends, the remembered printers and part of opciones_impresion; pregunto adds
 * the rest once the dialog is accepted.
 */
#include "printing/ui/frm_selimpresion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "printing/impresion_impresoras.h"
#include "printing/impresion_opciones.h"
#include "printing/leyendas.h"

namespace {

// A whole number as typed, or nothing.
std::optional<int> entero(const QString &s)
{
    // Keeps a number that cannot be read apart from a real 0; each caller picks its own fallback
    // with value_or.
    bool ok = false;
    const int v = leo_entero_tecleado(s, &ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

TfrmSelimpresion::TfrmSelimpresion(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmSelimpresion");
    setWindowTitle("Impresión");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    txtEmpresa = edit_texto(this, "txtEmpresa");
    txtDoc = edit_texto(this, "txtDoc");
    txtNumero = edit_texto(this, "txtNumero");
    for (QLineEdit *e : {txtEmpresa, txtDoc, txtNumero})
        e->setEnabled(false);
    chkLeyendas = creo_control<QListWidget>(this, "chkLeyendas");
    SpeedButton1 = creo_control<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setText("Todas");
    txtCopias = edit_entero(this, "txtCopias");
    txtCantImpresiones = edit_entero(this, "txtCantImpresiones");
    txtCantImpresiones->setText("1");
    impresoraDoc = lista(this, "impresoraDoc");
    ImpresoraCont = lista(this, "ImpresoraCont");
    Label7 = creo_control<QLabel>(this, "Label7");
    Label7->setText("Impresora Continuacion:");
    imprimedoc = casilla(this, "imprimedoc", "Carátula");
    imprimedoc->setToolTip("Imprimir Caratula del Documento");
    imprimedoc->setChecked(true);
    imprimecont = casilla(this, "imprimecont", "Continuaciones");
    imprimecont->setToolTip("Imprimir Continuaciones del Documento");
    imprimecont->setChecked(true);
    chkMantenerCfg = casilla(this, "chkMantenerCfg", "Aplicar configuración a todas las impresiones");

    gbContinuaciones = creo_control<QGroupBox>(this, "gbContinuaciones");
    gbContinuaciones->setTitle("Continuaciones");
    chkTodos = creo_control<QRadioButton>(gbContinuaciones, "chkTodos");
    chkTodos->setText("Todos");
    chkTodos->setChecked(true);
    chkPorHoja = creo_control<QRadioButton>(gbContinuaciones, "chkPorHoja");
    chkPorHoja->setText("Numero continuacion");
    txtPorHojaNro = edit_entero(gbContinuaciones, "txtPorHojaNro");
    txtPorHojaNro->setEnabled(false);
    auto *g = new QHBoxLayout(gbContinuaciones);
    g->addWidget(chkTodos);
    g->addWidget(chkPorHoja);
    g->addWidget(txtPorHojaNro);
    // Stays hidden until muestro_continuaciones is given at least one sheet.
    gbContinuaciones->hide();
    // The sheet number can be edited only while a single sheet is asked for.
    connect(chkPorHoja, &QRadioButton::toggled, txtPorHojaNro, &QLineEdit::setEnabled);

    auto *f = formulario({{"Empresa: ", txtEmpresa}, {"Documento:", txtDoc}, {"Número:", txtNumero}});
    auto *ley = new QHBoxLayout;
    ley->addWidget(chkLeyendas);
    ley->addWidget(SpeedButton1, 0, Qt::AlignTop);
    f->addRow("Leyendas:", ley);
    f->addRow("Via Copias:", txtCopias);
    f->addRow("Cantidad de impresiones:", txtCantImpresiones);
    f->addRow("Impresora Documento:", impresoraDoc);
    f->addRow(Label7, ImpresoraCont);
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(imprimedoc);
    marcas->addWidget(imprimecont);
    f->addRow(marcas);
    f->addRow(chkMantenerCfg);
    f->addRow(gbContinuaciones);
    coloco_formulario(this, f, Ok, BitBtn2, {"Ok", "BitBtn2", true});
    Ok->setText("&Imprimir");
    BitBtn2->setText("&Cancelar");
    connect(Ok, &QPushButton::clicked, this, &TfrmSelimpresion::OkClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmSelimpresion::SpeedButton1Click);
}

void TfrmSelimpresion::CargoForm(int Tipo)
{
    // Besides being shown, this text is the key under which the document's printer is remembered,
    // so it must be set before the lookup below. A type other than 1 or 2 gives an empty key.
    TipoLeyenda = Tipo == 1 ? "MIC" : Tipo == 2 ? "CRT" : QString();
    txtDoc->setText(TipoLeyenda);
    const QStringList nombres = impresoras().nombres();
    for (QComboBox *c : {impresoraDoc, ImpresoraCont}) {
        c->clear();
        c->addItems(nombres);
    }
    // A remembered printer that is not in the current list gives -1, which leaves the combo
    // without a selection; chequeos then refuses it until the user picks one.
    impresoraDoc->setCurrentIndex(nombres.indexOf(PRINTER.texto(TipoLeyenda)));
    ImpresoraCont->setCurrentIndex(nombres.indexOf(PRINTER.texto("CONT")));
    chkLeyendas->clear();
    if (leyendas) {
        leyendas->CargoXTipo(Tipo);
        // Row i of the list is legend i of the store. OkClick relies on this when it copies the
        // ticks back, so the list must not be sorted or filtered.
        for (int i = 0; i < leyendas->Count(); ++i) {
            auto *it = new QListWidgetItem(leyendas->get_item(i)->Texto, chkLeyendas);
            it->setCheckState(Qt::Unchecked);
        }
    }
    txtCopias->setText("0");
    CantCopias = 0;
    // A CRT, type 2, takes no continuation printer: its controls are hidden, and chequeos skips
    // the test the user would have no way to satisfy.
    con_continuacion_ = Tipo != 2;
    for (QWidget *w : std::initializer_list<QWidget *>{ImpresoraCont, Label7, imprimecont})
        w->setVisible(con_continuacion_);
}

void TfrmSelimpresion::muestro_continuaciones(int n)
{
    con_hojas_ = n > 0;
    gbContinuaciones->setVisible(con_hojas_);
    // The field starts at the last sheet, so three continuations show 3.
    if (con_hojas_)
        txtPorHojaNro->setText(QString::number(n));
}

std::vector<Chequeo> TfrmSelimpresion::chequeos()
{
    // The fields take digits alone; a number too large to read is refused
    // naming the field, an empty one keeps its meaning (no copies, one
    // print, no sheet). The sheet number only when a sheet is asked for.
    Chequeo hoja = chequeo_entero(txtPorHojaNro, "Numero continuacion");
    // The original test is moved behind two conditions. It is captured by value as f, because
    // calling hoja.falla from inside its own replacement would recurse without end.
    hoja.falla = [this, f = hoja.falla] { return con_hojas_ && chkPorHoja->isChecked() && f(); };
    // These entries hold this and the controls, so they must not outlive the dialog. The
    // readability test of the sheet number stands before the range test, where an unreadable
    // number counts as 0 and fails too.
    return {
        {[this] { return impresoraDoc->currentIndex() < 0; }, "No ha seleccionado Impresora de Documentos",
         impresoraDoc},
        {[this] { return con_continuacion_ && ImpresoraCont->currentIndex() < 0; },
         "No ha seleccionado Impresora de Continuaciones", ImpresoraCont},
        chequeo_entero(txtCopias, "Via Copias"),
        chequeo_entero(txtCantImpresiones, "Cantidad de impresiones"),
        hoja,
        // A sheet number must name a sheet: not 0, and not below it.
        {[this] { return con_hojas_ && chkPorHoja->isChecked() && entero(txtPorHojaNro->text()).value_or(0) <= 0; },
         "Numero de hoja de continuacion invalida", txtPorHojaNro},
    };
}

void TfrmSelimpresion::OkClick()
{
    // Nothing shared is written until the checks pass, so a refused attempt leaves legends,
    // printers and options untouched.
    if (!verifico(chequeos()))
        return;
    CantCopias = std::max(0, entero(txtCopias->text()).value_or(0));
    bool alguna = false;
    for (int i = 0; i < chkLeyendas->count(); ++i) {
        const bool marcada = chkLeyendas->item(i)->checkState() == Qt::Checked;
        // The store may be absent or hold fewer legends than the list has rows; the tick then
        // counts for alguna but is not copied.
        if (leyendas && i < leyendas->Count())
            leyendas->get_item(i)->Marcada = marcada;
        alguna = alguna || marcada;
    }
    // With no legend ticked, 0 copies becomes 1. With one ticked, 0 stays 0.
    if (!alguna && CantCopias == 0)
        CantCopias = 1;
    if (leyendas)
        leyendas->copias = CantCopias;
    // 0 means that no single sheet was asked for.
    nroHojaContinuacion = con_hojas_ && chkPorHoja->isChecked() ? entero(txtPorHojaNro->text()).value_or(0) : 0;

    // CargoForm reads these names back to preselect the printers the next time.
    PRINTER.grabo_texto(TipoLeyenda, impresoraDoc->currentText());
    PRINTER.grabo_texto("CONT", texto_elegido(ImpresoraCont));
    opciones_impresion_t &o = opciones_impresion;
    // The options take positions, not names. Both combos are filled in the order of
    // impresoras().nombres(), so the index refers to that list.
    o.impresora_doc = impresoraDoc->currentIndex();
    o.impresora_cont = ImpresoraCont->currentIndex();
    o.imprime_caratula = imprimedoc->isChecked();
    o.imprime_continuaciones = imprimecont->isChecked();
    accept();
}

void TfrmSelimpresion::SpeedButton1Click()
{
    for (int i = 0; i < chkLeyendas->count(); ++i)
        chkLeyendas->item(i)->setCheckState(Qt::Checked);
}

// An empty, unreadable or 0 entry still gives one print; 3 gives 3.
int TfrmSelimpresion::getCantImpresiones() const { return std::max(1, entero(txtCantImpresiones->text()).value_or(0)); }

// Returns false on cancel, before any option is written. On acceptance OkClick has already set the
// printers and the two part switches, and the remaining options are filled in here.
bool TfrmSelimpresion::pregunto(const PedidoOpciones &pedido)
{
    TfrmSelimpresion f;
    f.CargoForm(pedido.tipo);
    f.txtEmpresa->setText(pedido.empresa);
    f.txtNumero->setText(pedido.numero);
    f.muestro_continuaciones(pedido.continuaciones);
    if (f.exec() != QDialog::Accepted)
        return false;
    opciones_impresion_t &o = opciones_impresion;
    o.mantener = f.chkMantenerCfg->isChecked() ? 1 : 0;
    // Caps the sheet at the number there are: asking for 7 of 3 gives 3. A 0 stays 0.
    o.hoja_continuacion = std::min(f.nroHojaContinuacion, pedido.continuaciones);
    o.cantidad_impresiones = f.getCantImpresiones();
    return true;
}
