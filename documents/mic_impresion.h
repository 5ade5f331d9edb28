#pragma once
// A manifest's registration data in its stored print values. The stored
// print values belong to printing, which sits above the documents: the
// program installs at start-up how the manifest's number box and date box are
// written (`mic_t::modifico_datos_impresion` calls it); without a writer
// nothing is written.
#include <QString>
#include <functional>

using EscriboRegistroImpresion = std::function<void(int codigo, const QString &numero, const QString &fecha)>;
void instalo_registro_impresion_mic(EscriboRegistroImpresion escribo);
