#pragma once
// What a print, preview or export could not print, named to the user once
// when its batch is done (one message; nothing when all printed).
void aviso_faltantes();
