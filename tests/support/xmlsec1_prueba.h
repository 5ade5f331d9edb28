#pragma once
// The xmlsec1 command's own verification of a signed text, an outside check
// of our signatures.
#include <QString>

// Whether the xmlsec1 command is installed (scripts/paquetes_prueba.txt).
bool hay_xmlsec1();
// xmlsec1's verification of `firmado` against the tests' authority: its exit
// code (0 verified, -1 when it did not run to its end); its messages into
// `salida` when given.
int verifico_con_xmlsec1(const QString &firmado, QString *salida = nullptr);
