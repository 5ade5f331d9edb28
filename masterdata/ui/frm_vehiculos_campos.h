#pragma once
// The fields the truck and semi-trailer windows share (plate, make, model,
// year, chassis, owner, capacities): how they are shown, read back and
// checked. Each window keeps these controls under the same names.
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QList>
#include <QToolButton>

#include "masterdata/propietarios.h"
#include "core/tabla_descripcion.h"
#include "core/ui/creo_control.h"
#include "masterdata/ui/frm_propietario.h"
#include "masterdata/ui/frm_vehiculos_chequeos.h"
#include "masterdata/vehiculos_comun.h"

// A "+" button beside a list that opens the window of a new record.
inline QToolButton *boton_nuevo(QWidget *padre, const QString &nombre, const QString &ayuda)
{
    auto *b = creo_control<QToolButton>(padre, nombre);
    b->setText("+");
    b->setToolTip(ayuda);
    return b;
}

// A form row: the control stretched, its button at the right.
inline QHBoxLayout *con_boton(QWidget *w, QWidget *b)
{
    auto *h = new QHBoxLayout;
    h->addWidget(w, 1);
    h->addWidget(b);
    return h;
}

// The plate, make, model, year, chassis edits and the owner list, created in
// this order (the order of the focus chain); the model holds `largo_modelo`.
template <typename Ventana>
void creo_campos_vehiculo(Ventana *w, const DescripcionTabla &d, int largo_modelo)
{
    w->matricula = edit_mayusculas(w, "matricula", d.largo("matricula"));
    w->marca = edit_mayusculas(w, "marca", 10);
    w->modelo = edit_mayusculas(w, "modelo", largo_modelo);
    w->ano = edit_simple(w, "ano", 4);
    w->chassis = edit_mayusculas(w, "chassis", d.largo("chassis"));
    w->propietario = combo_lista(w, "propietario");
}

template <typename Ventana>
void creo_capacidades(Ventana *w)
{
    w->arrastre = edit_mayusculas(w, "arrastre", 20);
    w->cap_carga = edit_mayusculas(w, "cap_carga", 20);
    w->vol_carga = edit_mayusculas(w, "vol_carga", 20);
}

// The form's first rows, down to the owner with its "+" button.
template <typename Ventana>
void filas_vehiculo(QFormLayout *form, Ventana *w)
{
    form->addRow("Matricula:", w->matricula);
    form->addRow("Marca:", w->marca);
    form->addRow("Modelo:", w->modelo);
    form->addRow("Año:", w->ano);
    form->addRow("Chassis:", w->chassis);
    form->addRow("Propietario:", con_boton(w->propietario, w->btnNuevoPropietario));
}

template <typename Ventana>
void filas_capacidad(QFormLayout *form, Ventana *w)
{
    form->addRow("Arrastre:", w->arrastre);
    form->addRow("Cap. Carga:", w->cap_carga);
    form->addRow("Vol. Carga:", w->vol_carga);
}

template <typename Ventana>
void muestro_vehiculo(Ventana *w, const DatosVehiculo &d)
{
    w->matricula->setText(d.matricula);
    w->marca->setText(d.marca);
    w->modelo->setText(d.modelo);
    w->ano->setText(QString::number(d.ano));
    w->chassis->setText(d.chassis);
    w->propietario->setCurrentIndex(
        w->propietario->findText(propietarios->doy_nombre(d.propietario), Qt::MatchExactly));
    w->arrastre->setText(texto_capacidad(d.arrastre));
    w->cap_carga->setText(texto_capacidad(d.cap_carga));
    w->vol_carga->setText(texto_capacidad(d.vol_carga));
}

// Everything but the year, which each window reads its own way.
template <typename Ventana>
void leo_vehiculo(const Ventana *w, DatosVehiculo &d)
{
    d.matricula = w->matricula->text();
    d.marca = w->marca->text();
    d.modelo = w->modelo->text();
    d.chassis = w->chassis->text();
    d.propietario = propietarios->doy_codigo(w->propietario->currentText());
    d.arrastre = leo_capacidad(w->arrastre->text());
    d.cap_carga = leo_capacidad(w->cap_carga->text());
    d.vol_carga = leo_capacidad(w->vol_carga->text());
}

// The last checks of both windows: each capacity must read as a number.
template <typename Ventana>
QList<ChequeoVentana> chequeos_capacidad(const Ventana *w)
{
    auto capacidad_mala = [](const QLineEdit *e) {
        bool ok = true;
        leo_capacidad(e->text(), &ok);
        return !ok;
    };
    QList<ChequeoVentana> r;
    for (QLineEdit *e : {w->arrastre, w->cap_carga, w->vol_carga})
        r.append({[=] { return capacidad_mala(e); }, "Capacidad invalida", e});
    return r;
}

// Opens the owner window for a new owner; on OK the sorted list is filled
// again and the new owner chosen.
template <typename Ventana>
void alta_propietario(Ventana *w)
{
    propietarios->inicializo();
    Tprop p(w);
    if (p.exec() != QDialog::Accepted)
        return;
    propietarios->cargo_combo(w->propietario);
    ordeno_combo(w->propietario);
    w->propietario->setCurrentIndex(w->propietario->findText(p.nombre->text(), Qt::MatchExactly));
}
