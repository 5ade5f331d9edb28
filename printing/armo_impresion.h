#pragma once
// Composing a document's print values: the document's print query, every box
// composed with the composition of its company and destination country, the
// sheets stored in TR600023. For a manifest with CRTs: the first CRT place on
// the face sheet, two on every continuation sheet, numbered "k/S", with the
// package-kind and goods boxes and the sheet sums and carried totals. A CRT
// takes one place (its amounts one line per currency); goods its box cannot
// hold go on to the next places, which repeat the CRT but not its amounts.
// No box gets more lines than the template it prints on holds.
//
// Works on the globals: datos, armado_campos, cons_mic, cons_dna and the
// current mic (type 1, loaded with its CRTs) or crt (type 2). With `rearmar`
// false, a document whose values are stored already is left as it is. The
// whole document is stored in one unit; errors propagate.
void armo_campos_impresion(int tipo, int codigo, bool rearmar);

// The sheets of a manifest whose CRTs take `lugares` places: the face sheet
// with one place and a continuation sheet for every two more.
int cantidad_hojas_mic(int lugares);
