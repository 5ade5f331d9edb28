#pragma once
#include <QString>

// The name of the default company of the run: read from EMPRESA_DEF when the
// main window is created and written back when it closes. Company lists of the
// document and sending windows preselect it.
extern QString empresa_def;

// The stored default company (per-user setting EMPRESA_DEF; "" when missing).
QString leo_empresa_def();
void grabo_empresa_def(const QString &nombre);
// Takes `nombre` as the default company and stores it at once.
void fijo_empresa_def(const QString &nombre);
