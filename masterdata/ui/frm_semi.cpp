/*
 * Edits the global semi-trailer through a PanelVehiculo plus a kind list of its own. A caller
 * loads or clears `semis` first and calls cargo_form to show a loaded record; on OK the controls
 * are checked, copied back into `semis` and saved.
 */
#include "masterdata/ui/frm_semi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/semis.h"
#include "masterdata/ui/panel_vehiculo.h"

// Nine digits at most, so the number fits an int: "2015A" gives 2015, and "A2015" or an empty text
// gives 0.
int digitos_iniciales(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && i < 9 && t[i].isDigit())
        ++i;
    return t.left(i).toInt();
}

TfrmSemi::TfrmSemi(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmSemi");
    setWindowTitle("Semis - Acoplados");
    const DescripcionTabla &d = semis_t::tabla();
    // The panel runs this lambda inside its constructor, before `vehiculo` is assigned, so it may
    // use only the form it receives.
    vehiculo = new PanelVehiculo(this, d, [this](QFormLayout *form) {
        tipo = lista(this, "tipo");
        // The position in the list is the stored kind, which lets cargo_form and okClick use the
        // index directly.
        tipo->addItems({semis_t::nombre_tipo(0), semis_t::nombre_tipo(1)});
        tipo->setCurrentIndex(-1);
        form->addRow("Tipo:", tipo);
    });
    coloco_formulario(this, vehiculo, btnAceptar, btnCancelar);
    setMinimumWidth(420);  // room for the owner names in the lists
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmSemi::okClick);
}

void TfrmSemi::cargo_form()
{
    vehiculo->muestro(*semis);
    // A stored kind outside the list, such as -1, shows as no choice.
    tipo->setCurrentIndex(semis->tipo >= 0 && semis->tipo < tipo->count() ? semis->tipo : -1);
}

std::vector<Chequeo> TfrmSemi::chequeos()
{
    QLineEdit *matricula = vehiculo->matricula;
    // The duplicate check follows the format check because that one can rewrite the plate; its
    // lambda reads the edit when it runs.
    std::vector<Chequeo> r{
        {[=] { return matricula->text().isEmpty(); }, "Matricula invalida", matricula},
        {[this] { return vehiculo->propietario->currentIndex() < 0; }, "Seleccione un Propietario",
         vehiculo->propietario},
        chequeo_formato_matricula(matricula),
        repetido({[=] { return semis->existe(semis->id(), matricula->text()); }, "La Matricula ya existe, verifique",
                  matricula}),
    };
    for (Chequeo &c : vehiculo->chequeos_capacidad())
        r.push_back(std::move(c));
    return r;
}

void TfrmSemi::okClick()
{
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          // The panel's leo leaves the year alone, so it is set here with the
                          // kind.
                          vehiculo->leo(*semis);
                          semis->tipo = tipo->currentIndex();
                          semis->ano = digitos_iniciales(vehiculo->ano->text());
                      },
                  .guardo = [] { semis->salvo(); },
                  .si_falla = "No se pudo guardar el semi/acoplado."});
}
