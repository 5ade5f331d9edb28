#pragma once

class Tt;

// Schema version of the operational database (config01.carv_0; below 15 reads 15).
int doy_ultima_actualizacion();
// Runs upgrade step n; with grabar, writes n as the new version when it ends.
void ejecutarActualizacion(int n, bool grabar);
