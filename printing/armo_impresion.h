#pragma once
// Composing a document's print values: the document's print query, every box
// composed with the composition of its company and destination country, the
// sheets stored in TR600023. For a manifest with CRTs: the first CRT place on
// the face sheet, two on every continuation sheet, numbered "k/S", with the
// package-kind and goods boxes and the sheet sums and carried totals. A CRT
// takes one place (its amounts one line per currency); goods its box cannot
// hold go on to the next places, which repeat the CRT but not its amounts.
// No box gets more lines than the template it prints on holds.

class crt_t;
class mic_t;

// Composes the document it is given: a manifest loaded with its CRTs (by
// `cargo` or `CargoXImpresion`; type 1) or a CRT (type 2); its code, company
// and destination country come from it. Works with the print objects datos,
// armado_campos, cons_mic and cons_dna. With `rearmar` false, a document
// whose values are stored already is left as it is. The whole document is
// stored in one unit; errors propagate.
void armo_campos_impresion(const mic_t &m, bool rearmar);
void armo_campos_impresion(const crt_t &c, bool rearmar);

// The sheets of a manifest whose CRTs take `lugares` places: the face sheet
// with one place and a continuation sheet for every two more.
int cantidad_hojas_mic(int lugares);
