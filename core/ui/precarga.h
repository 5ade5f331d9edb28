#pragma once

// Fills the font database and loads the image format plugins on a worker
// thread, once per process and only in a program with a graphical application
// object. The first text measured or drawn fills the font database otherwise
// (the font configuration and its caches are read: several milliseconds), and
// the first picture whose format must be found loads every image plugin: the
// start asks for this when its databases are open, and both are ready by the
// time the main window is made and drawn. Both may be used from any thread; a
// use that comes first waits for the worker.
void precargo_en_segundo_plano();
