/*
 * Provides the block of vehicle fields that a window embeds, and the plate format check that
 * windows share. The window calls muestro to fill the controls from a record, adds
 * chequeos_capacidad to its own checks, and calls leo to copy the controls back. The year is shown
 * here but read by the window. Owners are shown by name and stored by code, with `propietarios`
 * translating both ways.
 */
#include "masterdata/ui/panel_vehiculo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

#include "core/descripcion_tabla.h"
#include "core/mensajes.h"
#include "core/textos.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "masterdata/propietarios.h"
#include "masterdata/ui/frm_propietario.h"
#include "masterdata/vehiculos_comun.h"

// `filas_propias` lets the window put rows of its own between the owner and the capacities; it may
// be empty.
PanelVehiculo::PanelVehiculo(QWidget *padre, const DescripcionTabla &d,
                             const std::function<void(QFormLayout *)> &filas_propias)
    : QWidget(padre)
{
    setObjectName("vehiculo");
    matricula = edit_mayusculas(this, "matricula", d.largo("matricula"));
    marca = edit_mayusculas(this, "marca", d.largo("marca"));
    modelo = edit_mayusculas(this, "modelo", d.largo("modelo"));
    ano = edit_entero(this, "ano", 4);
    chassis = edit_mayusculas(this, "chassis", d.largo("chassis"));
    propietario = lista(this, "propietario");
    btnNuevoPropietario = boton_nuevo(this, "btnNuevoPropietario", "Nuevo propietario");

    form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow("Matricula:", matricula);
    form->addRow("Marca:", marca);
    form->addRow("Modelo:", modelo);
    form->addRow("Año:", ano);
    form->addRow("Chassis:", chassis);
    form->addRow("Propietario:", con_boton(propietario, btnNuevoPropietario));
    // At this point the capacity edits do not exist yet, so the callback must not use them.
    if (filas_propias)
        filas_propias(form);
    // Created after the window's own rows, so the focus order follows the order on screen.
    arrastre = edit_decimal(this, "arrastre", 20);
    cap_carga = edit_decimal(this, "cap_carga", 20);
    vol_carga = edit_decimal(this, "vol_carga", 20);
    // Each capacity with its unit: what customs is sent (a towing capacity
    // above 1000 is taken as kilograms and sent in tonnes).
    form->addRow("Arrastre (t):", arrastre);
    form->addRow("Cap. Carga (t):", cap_carga);
    form->addRow(QString::fromUtf8("Vol. Carga (m³):"), vol_carga);

    connect(btnNuevoPropietario, &QToolButton::clicked, this, &PanelVehiculo::nuevo_propietario);
    lleno_combo(propietario, propietarios->opciones());
    ordeno_combo(propietario);
}

void PanelVehiculo::muestro(const DatosVehiculo &d)
{
    matricula->setText(d.matricula);
    marca->setText(d.marca);
    modelo->setText(d.modelo);
    ano->setText(QString::number(d.ano));
    chassis->setText(d.chassis);
    // An owner code whose name is not in the list gives -1, so no owner is selected and the
    // window's owner check will catch it.
    propietario->setCurrentIndex(propietario->findText(propietarios->doy_nombre(d.propietario), Qt::MatchExactly));
    arrastre->setText(texto_capacidad(d.arrastre));
    cap_carga->setText(texto_capacidad(d.cap_carga));
    vol_carga->setText(texto_capacidad(d.vol_carga));
}

// Expects the checks to have passed, since the capacities are converted here without asking
// whether the text was a number. `d.ano` keeps its old value.
void PanelVehiculo::leo(DatosVehiculo &d) const
{
    d.matricula = matricula->text();
    d.marca = marca->text();
    d.modelo = modelo->text();
    d.chassis = chassis->text();
    d.propietario = propietarios->doy_codigo(propietario->currentText());
    d.arrastre = leo_capacidad(arrastre->text());
    d.cap_carga = leo_capacidad(cap_carga->text());
    d.vol_carga = leo_capacidad(vol_carga->text());
}

std::vector<Chequeo> PanelVehiculo::chequeos_capacidad() const
{
    auto capacidad_mala = [](const QLineEdit *e) {
        bool ok = true;
        leo_capacidad(e->text(), &ok);
        return !ok;
    };
    // One entry per capacity, so the three fields get the same checks and differ only in limit and
    // texts.
    const struct {
        QLineEdit *campo;
        QString caption;
        double maximo;  // 0: no limit
        QString mensaje;
    } campos[] = {
        {arrastre, "Arrastre", 0, "Arrastre (t): la capacidad de arrastre no puede ser negativa"},
        {cap_carga, "Cap. Carga", kMaximaCapacidadCarga,
         "Cap. Carga (t): la capacidad de carga va de 0 a 100 toneladas"},
        {vol_carga, "Vol. Carga", 0, QString::fromUtf8("Vol. Carga (m³): el volumen de carga no puede ser negativo")},
    };
    std::vector<Chequeo> r;
    for (const auto &c : campos) {
        // The checks run after this method has returned, so their lambdas keep copies of the
        // pointer and the limit.
        QLineEdit *e = c.campo;
        const double maximo = c.maximo;
        // The order matters: what was typed is checked first, then whether it reads as a number,
        // and only then its range.
        r.push_back(chequeo_tecleo(e, c.caption));
        r.push_back({[=] { return capacidad_mala(e); }, "Capacidad invalida", e});
        // Negative values fail for each field, but the upper limit counts only when it is above 0:
        // a volume of 150 passes, while a load capacity of 150 exceeds the 100 tonnes its message
        // states. Exactly the maximum is accepted.
        r.push_back({[=] { return leo_capacidad(e->text()) < 0 || (maximo > 0 && leo_capacidad(e->text()) > maximo); },
                     c.mensaje, e});
    }
    return r;
}

void PanelVehiculo::nuevo_propietario()
{
    propietarios->inicializo();
    // The owner window belongs to the whole window, not to this panel inside it.
    Tprop p(window());
    if (p.exec() != QDialog::Accepted)
        return;
    // The list is filled again because the new owner is not in it yet; only then can its name be
    // found and selected. Cancelling leaves the list and its choice as they were.
    lleno_combo(propietario, propietarios->opciones());
    ordeno_combo(propietario);
    propietario->setCurrentIndex(propietario->findText(p.nombre->text(), Qt::MatchExactly));
}

QString texto_formato_matricula()
{
    // Starts in lower case because it continues a sentence, as after "Matricula invalida: " below.
    return "se escribe solo con letras mayusculas y numeros, sin espacios, guiones ni puntos (por ejemplo "
           "ABC1234).";
}

// Can correct the edit as well as judge it. The lambda shows its own messages, which is why the
// check's message is empty; true means the plate is refused.
Chequeo chequeo_formato_matricula(QLineEdit *matricula)
{
    return {[matricula] {
                const QString texto = matricula->text();
                if (es_alfanumerico(texto))
                    return false;
                const QString valida = normalizo_matricula(texto);
                const QString error = "Matricula invalida: " + texto_formato_matricula();
                // Nothing usable remains after normalizing, so there is no correction to offer.
                if (valida.isEmpty()) {
                    muestro_error(error);
                    return true;
                }
                // Declining the correction leaves the text as typed and fails the check.
                if (!pregunto_error(error + "\r¿Desea cambiarla a " + valida + "?"))
                    return true;
                // The corrected plate goes into the edit before the check passes, so the duplicate
                // check and the copy into the record see the new text.
                matricula->setText(valida);
                return false;
            },
            QString(), matricula};
}
