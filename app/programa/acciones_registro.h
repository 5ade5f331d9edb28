#pragma once
// The "new", "modify" and "delete" actions of the records, one routine each;
// a record type gives only what differs (how its record is cleared, picked,
// loaded, asked about and deleted):
//
//     const RegistroAccion a("nuevo_camion", [] { nuevo<Tfrmcamion>([] { camiones->inicializo(); }); });
//     const RegistroAccion b("modificar_camion", [] {
//         modifico<Tfrmcamion>(por_nombre("Seleccione Camion", "Matricula:", camiones), cargo_de(camiones),
//                              &Tfrmcamion::Cargo_Form);
//     });
//     const RegistroAccion c("eliminar_camion", [] {
//         elimino("eliminar_camion", por_nombre("Seleccione Camion", "Matricula:", camiones),
//                 pregunta("Seguro desea eliminar el Camion "));
//     });
#include <QComboBox>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "core/ui/lleno_controles.h"

class QWidget;

// What the user picked: the record's code, the text chosen and, where the
// pick names it, the place it belongs to (a city's country).
struct Elegido {
    int codigo = 0;
    QString nombre;
    QString contexto = {};
};

// A pick: nothing when the user chose nothing (or the choice names no record).
using Elijo = std::function<std::optional<Elegido>()>;
using SobreElegido = std::function<bool(const Elegido &)>;

// The window the actions open theirs over (the active one).
QWidget *duenio();

// The main window's status line says what was saved and its number (a
// record window closes on a save without a word of its own).
void aviso_grabado(const QString &texto);

// "new X": clears the record and opens its window (after `muestro`, when
// given); true when the window saved.
template <class Ventana>
bool nuevo(const std::function<void()> &limpio, void (Ventana::*muestro)() = nullptr)
{
    limpio();
    Ventana f(duenio());
    if (muestro)
        (f.*muestro)();
    return f.exec() == QDialog::Accepted;
}

// "modify X": picks, loads (nothing opens when `cargo` answers false) and
// opens the window showing the loaded record; true when the window saved.
template <class Ventana>
bool modifico(const Elijo &elijo, const SobreElegido &cargo, void (Ventana::*muestro)())
{
    const std::optional<Elegido> e = elijo();
    if (!e || !cargo(*e))
        return false;
    Ventana f(duenio());
    (f.*muestro)();
    return f.exec() == QDialog::Accepted;
}

// "delete X": picks, asks (nothing happens when `pregunto` answers false) and
// deletes through the master-data delete of action `accion`
// (masterdata/bajas_maestras.h), with the picked code (a record picked without
// one, a package kind, by the text picked). A delete refused or failed says in
// the error box what was not deleted and why: "No se eliminó el camión ABC123: "
// and the reason (texto_no_eliminado).
void elimino(const QString &accion, const Elijo &elijo, const SobreElegido &pregunto);
// "No se eliminó <que> <nombre>: <the reason of `e`>".
QString texto_no_eliminado(const QString &que, const QString &nombre, const std::exception &e);

// Picks in the pick window (Tfrmpedir) filled by `llenar`: by name, the code
// looked up by `codigo` (nothing when it is not above 0); by item, the code
// the chosen item carries.
Elijo por_nombre(const QString &titulo, const QString &etiqueta, const std::function<void(QComboBox *)> &llenar,
                 const std::function<int(const QString &)> &codigo);
Elijo por_item(const QString &titulo, const QString &etiqueta, const std::function<void(QComboBox *)> &llenar);

// The same over a record object's own pick list (its `opciones`) and look-up
// (`datos` is the global pointer, read when the action runs).
template <class Datos>
Elijo por_nombre(const QString &titulo, const QString &etiqueta, Datos *const &datos)
{
    return por_nombre(
        titulo, etiqueta, [&datos](QComboBox *c) { lleno_combo(c, datos->opciones()); },
        [&datos](const QString &n) { return datos->doy_codigo(n); });
}

// Loads the picked record by its code.
template <class Datos>
SobreElegido cargo_de(Datos *const &datos)
{
    return [&datos](const Elegido &e) { return e.codigo > 0 && datos->cargo(e.codigo); };
}

// The delete question "<texto><name>?" in an information box with OK and No.
SobreElegido pregunta(const QString &texto);
// The same question with its whole text.
bool pregunto_eliminar(const QString &texto);
