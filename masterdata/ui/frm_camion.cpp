/*
 * Edits one truck held in the global camiones object, with its trailer and driver picked from
 * lists. A PanelVehiculo holds the fields for the vehicle itself, and this window adds the two
 * lists and the insurance rows. Cargo_Form turns stored codes into list texts and okClick turns
 * the texts back into codes. The two "new" buttons open the trailer and driver windows, which work
 * on the global semis and chofer objects, then fill the list again and select the new entry.
 */
#include "masterdata/ui/frm_camion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/semis.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_semi.h"
#include "masterdata/ui/panel_vehiculo.h"
#include "masterdata/vehiculos_comun.h"

Tfrmcamion::Tfrmcamion(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmcamion");
    setWindowTitle("Camion");
    const DescripcionTabla &d = camiones_t::tabla();
    // The callback puts the trailer and driver rows inside the panel's own form. It has to run
    // before the connects below, which use the two buttons it creates.
    vehiculo = new PanelVehiculo(this, d, [this](QFormLayout *form) {
        semi = lista(this, "semi");
        chofer = lista(this, "chofer");
        btnNuevoSemi = boton_nuevo(this, "btnNuevoSemi", "Nuevo semi/acoplado");
        btnNuevoChofer = boton_nuevo(this, "btnNuevoChofer", "Nuevo chofer");
        form->addRow("Semi/Acoplado:", con_boton(semi, btnNuevoSemi));
        form->addRow("Chofer:", con_boton(chofer, btnNuevoChofer));
    });
    // The length limit is taken from the table description, not written here, so it follows the
    // column.
    nroSeguro = edit_texto(this, "nroSeguro", d.largo("nro_seguro"));
    vencimientoSeguro = edit_fecha(this, "vencimientoSeguro");
    vehiculo->form->addRow("Nro. Seguro:", nroSeguro);
    vehiculo->form->addRow("Vencimiento:", vencimientoSeguro);
    coloco_formulario(this, vehiculo, btnAceptar, btnCancelar);
    setMinimumWidth(420);  // room for the owner names in the lists
    connect(btnAceptar, &QPushButton::clicked, this, &Tfrmcamion::okClick);
    connect(btnNuevoSemi, &QToolButton::clicked, this, &Tfrmcamion::nuevo_semi);
    connect(btnNuevoChofer, &QToolButton::clicked, this, &Tfrmcamion::nuevo_chofer);

    lleno_choferes();
    lleno_semis();
}

// The lists keep their leading empty item when filled again, so "none" can
// always be chosen.
void Tfrmcamion::lleno_choferes()
{
    // The member chofer is the combo and hides the global driver object of the same name, hence
    // the "::" wherever the object is meant.
    lleno_combo(chofer, ::chofer->nombres());
    chofer->insertItem(0, QString());
    // Set last, because Qt may select a row by itself when items go into an empty combo.
    chofer->setCurrentIndex(-1);
}

void Tfrmcamion::lleno_semis()
{
    lleno_combo(semi, semis->opciones());
    semi->insertItem(0, QString());
    ordeno_combo(semi);
    semi->setCurrentIndex(-1);
}

void Tfrmcamion::Cargo_Form()
{
    vehiculo->muestro(*camiones);
    // A text missing from the list gives -1, so the combo shows no choice.
    chofer->setCurrentIndex(chofer->findText(::chofer->doy_nombre(camiones->chofer), Qt::MatchExactly));
    semi->setCurrentIndex(semi->findText(semis->doy_matricula(camiones->acoplado), Qt::MatchExactly));
    nroSeguro->setText(camiones->nroSeguro);
    vencimientoSeguro->setText(fecha_a_pantalla(camiones->vencimientoSeguro));
}

std::vector<Chequeo> Tfrmcamion::chequeos()
{
    // Local copies of the pointers, so that the [=] checks hold them by value: the list is run
    // after this method has returned.
    QLineEdit *matricula = vehiculo->matricula;
    QLineEdit *ano = vehiculo->ano;
    std::vector<Chequeo> r{
        {[=] { return matricula->text().isEmpty(); }, "Debe digitar Matricula del Tractor", matricula},
        chequeo_formato_matricula(matricula),
        {[this] { return vehiculo->propietario->currentIndex() < 0; }, "Debe seleccionar Propietario del Tractor",
         vehiculo->propietario},
        {[=] {
             bool ok = false;
             // The flag, not the number, decides: "2005" passes, while an empty text or "20x5" is
             // refused.
             ano->text().toInt(&ok);
             return !ok;
         },
         "ingrese un año valido", ano},
        repetido({[=] { return camiones->matricula_existe(matricula->text(), camiones->id()); }, "Matricula ya existe",
                  matricula}),
        {[this] {
             bool ok = true;
             // This check also keeps the date it read, and copio stores vencimiento_ without
             // reading the field again. Without this check the truck would be saved with an older
             // value.
             vencimiento_ = leo_fecha_pantalla(vencimientoSeguro->text(), &ok);
             return !ok;
         },
         "Fecha de vencimiento invalida", vencimientoSeguro},
    };
    // The capacity checks go after the ones above, so the user is told of a missing plate or owner
    // first.
    for (Chequeo &c : vehiculo->chequeos_capacidad())
        r.push_back(std::move(c));
    // A truck goes to customs with its towing capacity: a blank or zero one
    // would only be refused by the send.
    QLineEdit *arrastre = vehiculo->arrastre;
    r.push_back({[=] { return leo_capacidad(arrastre->text()) <= 0; },
                 "Arrastre (t): indique la capacidad de arrastre del tractor, en toneladas (el envío a aduana la "
                 "requiere)",
                 arrastre});
    return r;
}

void Tfrmcamion::okClick()
{
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          // The panel copies its own fields first; the lines below add what this
                          // window handles itself.
                          vehiculo->leo(*camiones);
                          // No flag is needed here: the year check has already shown that toInt
                          // can read this text.
                          camiones->ano = vehiculo->ano->text().toInt();
                          // No selection and the leading empty item both give an empty text, so
                          // they are looked up, and stored, alike.
                          camiones->acoplado = semis->doy_codigo(semi->currentText());
                          camiones->chofer = ::chofer->doy_codigo(chofer->currentText());
                          camiones->nroSeguro = nroSeguro->text();
                          camiones->vencimientoSeguro = vencimiento_;
                      },
                  .guardo = [] { camiones->salvo(); },
                  .si_falla = "No se pudo guardar el camion."});
}

void Tfrmcamion::nuevo_chofer()
{
    ::chofer->inicializo();
    TfrmChofer w(this);
    w.cargo_form();
    // On cancel the method leaves before filling the list again, which would clear the driver
    // already chosen for the truck.
    if (w.exec() != QDialog::Accepted)
        return;
    lleno_choferes();
    // The driver window leaves the accepted driver in the global object, so its name finds the new
    // row.
    chofer->setCurrentIndex(chofer->findText(::chofer->nombre, Qt::MatchExactly));
}

void Tfrmcamion::nuevo_semi()
{
    // The object is emptied before the window opens, so cargo_form shows a blank trailer and not
    // the last one used.
    semis->inicializo();
    TfrmSemi w(this);
    w.cargo_form();
    if (w.exec() != QDialog::Accepted)
        return;
    lleno_semis();
    semi->setCurrentIndex(semi->findText(semis->matricula, Qt::MatchExactly));
}
