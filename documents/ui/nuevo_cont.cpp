/*
 * Edits one container, c, which the caller sets before Cargo_Form or okClick is used. Cargo_Form
 * copies it into the widgets and locks its number; okClick hands over the checks together with the
 * copy back into c. Only the first seal has a box of its own: the others wait in
 * precintos_adicionales, which the seals dialog replaces as a whole. The full or empty indicator
 * decides whether the seals can be edited.
 */
#include "documents/ui/nuevo_cont.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/mensajes.h"
#include "core/numero_letras.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/contenedores.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frm_precintos.h"
#include "masterdata/calificadores_contenedores.h"
#include "masterdata/tamano_cont.h"

namespace {
// Together with precinto[0] this makes the nine slots that the loops up to 9 in Cargo_Form and
// okClick go through.
constexpr int kPrecintosAdicionales = 8;  // precinto2 .. precinto9
// The number box with nothing typed: four blanks, a dash, six blanks, a dash and one blank. It
// must match the mask character by character, or an empty number would get past the first check.
const QString kNumeroVacio = "    -      - ";
}  // namespace

Tnuevo_cont::Tnuevo_cont(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("nuevo_cont");
    setWindowTitle("Datos del Contenedor");
    edtnumero = edit_contenedor(this, "edtnumero");
    calif = lista(this, "calif");
    tamano = lista(this, "tamano");
    cmbIndicador = lista(this, "cmbIndicador");
    cmbIndicador->addItems({"LLENO", "VACIO"});
    edtPesoBruto = edit_numero(this, "edtPesoBruto");
    edtPrecinto1 = edit_mayusculas(this, "edtPrecinto1", 12);
    SpeedButton1 = creo_control<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setText("...");
    SpeedButton1->setToolTip("Precintos");
    operacion = lista(this, "operacion");
    // The order matters: Cargo_Form selects these by position. So do the initials, which okClick
    // stores as the operation code.
    operacion->addItems({"", "ALTA", "BAJA", "MODIFICACION"});
    operacion->setCurrentIndex(1);
    coloco_formulario(this,
                      formulario({{"Nro. de Equipo:", edtnumero},
                                  {"Calificador", calif},
                                  {"Tamaño:", tamano},
                                  {"Indicador:", cmbIndicador},
                                  {"Peso Bruto:", edtPesoBruto},
                                  {"Precinto 1", envuelvo(this, con_boton(edtPrecinto1, SpeedButton1))},
                                  {"Operacion:", operacion}}),
                      boton1, boton2, {"boton1", "boton2"});
    connect(boton1, &QPushButton::clicked, this, &Tnuevo_cont::okClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tnuevo_cont::SpeedButton1Click);
    connect(cmbIndicador, &QComboBox::currentIndexChanged, this, &Tnuevo_cont::cambio_indicador);
    // QLineEdit has no double-click signal, so the event is caught here.
    edtPrecinto1->installEventFilter(this);

    if (calificadores_contenedores)
        calificadores_contenedores->cargo_combo(calif);
    ordeno_combo(calif);
    selecciono_texto(calif, "CONTAINER");
    if (tamano_cont)
        tamano_cont->cargo_combo(tamano);
    ordeno_combo(tamano);
    // No size is proposed, so the check on tamano makes the user choose one.
    tamano->setCurrentIndex(-1);
    cmbIndicador->setCurrentIndex(0);
}

// A double click on the empty first seal writes S/N. The event is then passed on, so the box still
// handles the click, and a seal already entered is not replaced.
bool Tnuevo_cont::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtPrecinto1 && e->type() == QEvent::MouseButtonDblClick && edtPrecinto1->text().isEmpty())
        edtPrecinto1->setText("S/N");
    return QDialog::eventFilter(o, e);
}

// An empty container has its seal controls disabled and gets NC as first seal, but only if the box
// is blank.
void Tnuevo_cont::cambio_indicador()
{
    const bool lleno = cmbIndicador->currentText() == "LLENO";
    edtPrecinto1->setEnabled(lleno);
    SpeedButton1->setEnabled(lleno);
    if (cmbIndicador->currentText() == "VACIO" && edtPrecinto1->text().isEmpty())
        edtPrecinto1->setText("NC");
}

void Tnuevo_cont::Cargo_Form()
{
    cargando = true;
    edtnumero->setText(c->numero);
    // The disabled box is also the mark by which chequeos skips the check digit question for a
    // container loaded from c.
    edtnumero->setEnabled(false);
    if (calificadores_contenedores)
        selecciono_texto(calif, calificadores_contenedores->doy_nombre(c->calificador));
    if (tamano_cont)
        selecciono_texto(tamano, tamano_cont->doy_nombre(c->tamano));
    // An operation other than A, B or M selects the blank entry.
    operacion->setCurrentIndex(c->operacion == "A" ? 1 : c->operacion == "B" ? 2 : c->operacion == "M" ? 3 : 0);
    cmbIndicador->setCurrentIndex(c->lleno ? 0 : 1);
    edtPesoBruto->setText(numero_campo(c->Peso_Bruto, 2, 15));
    // Must come after the indicator: selecting VACIO runs cambio_indicador, which may put NC in
    // the box, and this line then restores the container's own seal.
    edtPrecinto1->setText(c->precinto[0]);
    precintos_adicionales.clear();
    // Blank slots are dropped, so seals in slots 1 and 3 become the first two rows and okClick
    // writes them back to slots 1 and 2.
    for (int i = 1; i < 9; ++i)
        if (!c->precinto[i].isEmpty())
            precintos_adicionales << c->precinto[i];
    cargando = false;
}

bool Tnuevo_cont::tomo_precintos(const QStringList &filas)
{
    // Eight rows pass and nine are refused, in which case the previous list is kept.
    if (filas.size() > kPrecintosAdicionales) {
        muestro_error("Un contenedor admite hasta " + QString::number(kPrecintosAdicionales) +
                      " precintos ademas del Precinto 1");
        return false;
    }
    precintos_adicionales = filas;
    modificado = true;
    return true;
}

void Tnuevo_cont::SpeedButton1Click()
{
    Tprecintos d(this);
    d.pongo(precintos_adicionales);
    // After a refusal the same dialog object opens again, so the user can remove rows from what
    // was entered. Cancelling leaves precintos_adicionales unchanged.
    while (d.exec() == QDialog::Accepted)
        if (tomo_precintos(d.precintos()))
            return;
}

std::vector<Chequeo> Tnuevo_cont::chequeos()
{
    return {
        {[this] { return texto_mascara(edtnumero) == kNumeroVacio; }, "Debe definir Numero de Equipo", edtnumero},
        {[this] {
             if (!edtnumero->isEnabled())
                 return false;
             // The dashes of the mask count as positions: in ABCU-123456-7 the prefix is at 0 to
             // 3, the serial number at 5 to 10 and the digit at 12.
             const QString t = texto_mascara(edtnumero);
             const int ingresado = t.mid(12, 1).trimmed().toInt();
             const int calculado = digito_control_contenedor(t.mid(0, 4), t.mid(5, 6));
             if (ingresado == calculado)
                 return false;
             // A mismatch is a warning, not a refusal: the user may accept the number as typed,
             // and the check fails only if the answer is not to continue.
             return !pregunto_error("Atencion: Formula NO Verifica\rDigito Ingresado: " + QString::number(ingresado) +
                                    "\rDigito Calculado: " + QString::number(calculado) + "\rContinua??");
         },
         "", edtnumero},
        {[this] { return calif->currentIndex() < 0; }, "Debe definir Calificador", calif},
        chequeo_tecleo(edtPesoBruto, "Peso Bruto"),
        {[this] {
             bool ok = false;
             // Tells text that is not a number apart from a number that is too low, which has its
             // own message in the next check.
             leo_numero(edtPesoBruto->text(), &ok);
             return !ok;
         },
         "Debe definir Peso Bruto", edtPesoBruto},
        {[this] { return leo_numero(edtPesoBruto->text()) <= 0; }, "El Peso Bruto debe ser mayor que 0", edtPesoBruto},
        {[this] { return tamano->currentIndex() < 0; }, "Debe definir Tipo de equipo", tamano},
        {[this] { return cmbIndicador->currentIndex() < 0; }, "Debe definir Indicador", cmbIndicador},
    };
}

void Tnuevo_cont::okClick()
{
    // The lambda holds all the writes to c. It is passed along with the checks instead of being
    // run here, so a new field belongs inside it.
    acepto(this, {.chequeos = chequeos(), .copio = [this] {
                      c->numero = texto_mascara(edtnumero).trimmed();
                      c->calificador = calificadores_contenedores
                                           ? calificadores_contenedores->doy_codigo(calif->currentText())
                                           : QString();
                      c->Peso_Bruto = leo_numero(edtPesoBruto->text());
                      c->tamano = tamano_cont ? tamano_cont->doy_codigo(tamano->currentText()) : QString();
                      c->lleno = cmbIndicador->currentText() == "LLENO";
                      c->precinto[0] = edtPrecinto1->text();
                      // Goes through all further slots, not just the filled ones, so that removed
                      // seals disappear: with two rows, slots 1 and 2 are written and 3 to 8 are
                      // emptied.
                      for (int i = 1; i < 9; ++i)
                          c->precinto[i] =
                              i - 1 < precintos_adicionales.size() ? precintos_adicionales[i - 1] : QString();
                      // The first letter is the stored code: A, B or M, and an empty text for the
                      // blank entry.
                      c->operacion = operacion->currentText().left(1);
                  }});
}
