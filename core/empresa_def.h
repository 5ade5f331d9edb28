#pragma once
#include <QString>

// The name of the default company of the run: read from EMPRESA_DEF when the
// main window is created and written back when it closes. Company lists of the
// document and sending windows preselect it.
extern QString empresa_def;
