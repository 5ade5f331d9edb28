#pragma once
// The document list of the print administration.
class QComboBox;

class tipoDeDocumento_t {
public:
    // "MIC" (1), "MIC LINEAS" (3), "CRT" (2), codes held by the items.
    void cargoCombo(QComboBox *combo) const;
};
