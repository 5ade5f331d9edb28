#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Numbered updates of the customs reference database, published on the
// maker's web host. The level applied is config01.ult_online of that database.

// The latest update published (0 when the service cannot be reached, answers
// an error status or a body that does not start with a number). `aviso` (when
// given) gets the status-bar text of a check that failed, saying why; it is
// empty when the host answered a number or no host is configured.
int consulto_ultima_actualizacion(const QString &programa = {}, QString *aviso = nullptr);

// Downloads update n into lista, one statement a line. False when the
// transfer failed or the host answered anything but a 2xx status.
bool bajo_actualizacion(int n, QStringList &lista, const QString &programa = {});

// The level applied; 0 when config01 has no row. Database errors raise.
int doy_ult_online();
void grabo_ult_online(int n);

// Progress of applying an update: 0 to 100 while it runs, -1 when it ends.
using ProgresoActualizacion = std::function<void(int)>;

// Applies update n when the stored level is below n: every non-blank line
// runs as one statement (a failing one is skipped), then the level becomes n.
void ejecuto_actualizacion_online(int n, const QStringList &lista, const ProgresoActualizacion &barra = {});

// Downloads and applies every pending update in ascending order; `estado`
// gets "Procesando k de N actualizaciones" before each one, and at the end
// what the run did: the failed check's text, that no host is configured, "No
// hay actualizaciones pendientes", or how many updates it applied (and which download failed,
// which stops the run). Gives the number of updates applied; `pendientes`
// (when given) gets how many were pending when the run started (0 or less: none).
int aplico_actualizaciones_online(const std::function<void(const QString &)> &estado = {}, int *pendientes = nullptr);

// Run-time libraries of the platform are part of the installation here.
bool verifico_dll(const QString &nombre);
