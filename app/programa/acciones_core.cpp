// The main window's actions of the application core: settings, about box and
// running one schema-upgrade step again.
#include <QApplication>

#include "app/modulo/frm_config.h"
#include "app/modulo/tt.h"
#include "app/programa/acciones.h"
#include "core/config.h"
#include "core/ui/acerca.h"

namespace {

const RegistroAccion configuracion("configuracion", [] {
    TfrmConfig f(QApplication::activeWindow());
    f.cargo_form();
    if (f.exec() == QDialog::Accepted && config)
        config->cargo();
});

const RegistroAccion acerca("acerca", [] {
    Tacerca_carv a(QApplication::activeWindow());
    a.exec();
});

const RegistroAccion ejecutar_actualizaciones("EjecutarActualizaciones", [] { ejecuto_actualizacion_pedida(); });

}  // namespace
