// Actions of the application core: settings and about box.
#include <QApplication>

#include "app/acciones.h"
#include "core/config.h"
#include "core/ui/acerca.h"
#include "app/frm_config.h"

namespace {

RegistroAccion configuracion("configuracion", [] {
    TfrmConfig f(QApplication::activeWindow());
    f.cargo_form();
    if (f.exec() == QDialog::Accepted && config)
        config->cargo();
});

RegistroAccion acerca("acerca", [] {
    Tacerca_carv a(QApplication::activeWindow());
    a.exec();
});

}  // namespace
