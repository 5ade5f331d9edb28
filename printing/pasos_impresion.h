#pragma once
// The upgrade steps of the operational database that belong to printing: the
// print-box composition TR600017 (created, filled from the older composition
// table and reworked box by box as the forms changed) and the conversion of
// the older page layouts into print templates.
class Actualizador;

// Registers the bodies of steps 17, 24 to 29, 31, 33 to 35, 39, 40 (the copy
// of the box references), 42 to 44 and 46 with the upgrade chain. Start-up
// calls it once, before the chain runs.
void registro_pasos_impresion();

// Step 25's first half: the older page layouts (TR000024, TR000021) into
// print templates; the default company's become the templates -1, -2, -3. A
// layout whose template is there already (by name, or the default code) is
// left alone.
void convierto_formatos_viejos(Actualizador &a);
// The look-up and format columns of the factory composition onto the
// operational rows that have neither, one guarded update per field; rows
// that carry their own stay. A late body copies only after this start wrote
// composition rows.
void copio_referencias_campos(Actualizador &a);
