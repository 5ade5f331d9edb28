/*
 * Defines query pointers shared by the program, null until assigned.
 */
#include "core/consultas_generales.h"

TVlxQuery *cons_mic = nullptr, *cons_dna = nullptr, *cons_mic2 = nullptr, *cons_mic3 = nullptr, *cons_mic4 = nullptr;
