#pragma once
// The code of the country chosen in a list of names.
class QComboBox;

// The code of the country chosen in a list of country names (0 when none is
// chosen or the countries are not loaded).
int codigo_pais_elegido(const QComboBox *combo);
