#pragma once
// The files of an open SQLite database registered as the database library's
// own (platform/archivos_protegidos.h): no reader of a file the user names
// and no file dialog opens them. Every database the program opens is
// registered once connected.
class DBConn;

// Registers every file the connection has open (the main database and any
// attached one), and keeps the file dialogs out of their folders; nothing
// for another engine, or when the connection cannot list them.
void protejo_archivos_de(DBConn *db);
