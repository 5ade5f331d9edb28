#pragma once

// Fills the font database on a worker thread, once per process and only in a
// program with a graphical application object. The first text measured or
// drawn fills it otherwise (the font configuration and its caches are read:
// several milliseconds): the start asks for this when its databases are open,
// and the database is ready by the time the main window is made. The font
// database may be used from any thread; a use that comes first waits for it.
void lleno_fuentes_en_segundo_plano();
