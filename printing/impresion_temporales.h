#pragma once
// The files printing leaves in a temporary folder (PDFs exported there, data
// packets) are the program's own: it notes each one, and clearing a
// temporary folder deletes only those, never a file it did not write nor an
// exported PDF (PDFs go to a folder of the user's and stay).
#include <QString>

// Notes a file the program wrote (an absolute path).
void registro_temporal(const QString &ruta);
// Deletes the program's own files in the folder `dir`: the noted ones and the
// data packets of the program's temporary folder. Gives how many went.
int limpio_temporales(const QString &dir);
