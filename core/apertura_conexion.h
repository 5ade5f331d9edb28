#pragma once
// What holds for opening every connection of the process (core/dbconn.h).

// How long opening a connection may wait for its server, in seconds (the
// driver's login time limit): a server that takes the connection and never
// answers does not hold the caller longer. Tests set a shorter one.
constexpr int kLimiteConexion = 15;
void fijo_limite_conexion(int segundos);
int limite_conexion();

// Closes every connection of the process, whoever opened it (the program's
// end): an SQLite database's write-ahead log goes into its file when its last
// connection closes.
void cierro_todas_las_conexiones();
