/*
 * Fills a combo with the document names, clearing it first so that repeated calls leave no
 * duplicates.
 */
#include "printing/ui/tipo_de_documento.h"

#include <QComboBox>

void tipoDeDocumento_t::cargoCombo(QComboBox *combo) const
{
    if (!combo)
        return;
    combo->clear();
    combo->addItem("MIC", 1);
    combo->addItem("MIC LINEAS", 3);
    combo->addItem("CRT", 2);
}
