#pragma once
// Files of the process that nothing but their owner may open: the database
// library's files (a database, its write-ahead log, its shared memory, its
// journal). Opening and closing any other descriptor of one drops the locks
// the library holds on it (the locks belong to the process, not to the
// descriptor), and another program opening the database then takes it for
// unused. Every reader of a file the user names, and the file dialogs, ask
// here by name before opening it.
//
// The program registers its database files at start-up. The list lives on
// the application object, so the modules the program loads see it too; with
// no application object nothing is registered.
#include <QIODevice>
#include <QString>

class QFile;

// Registers the database file `archivo` with its "-wal", "-shm" and "-journal".
void protejo_archivo(const QString &archivo);
// Forgets every registered file.
void olvido_archivos_protegidos();

// Whether `ruta`, in its canonical form, is a registered file or one of its
// companions (also under another name of the same file). Opens nothing.
bool archivo_protegido(const QString &ruta);

// Empty when `ruta` may be opened; otherwise the refusal to show.
QString rechazo_archivo_protegido(const QString &ruta);

// Opens `f` (named already) for reading, or as `modo` says, when its name is
// no registered file: the one way to open a file the user named (an import,
// a template, a certificate, a settings file). Empty when open; otherwise the
// refusal, or the reason it could not be opened, to show.
QString abro_archivo_usuario(QFile &f, QIODevice::OpenMode modo = QIODevice::ReadOnly);
