#pragma once
#include <QString>

// The gateway's path of an exchange type (upper-cased first); empty for a
// type the gateway does not take. The client of the gateway and the
// intermediary's side both ask here.
QString ruta_gateway(const QString &tipo);
