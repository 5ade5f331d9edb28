#pragma once
// A window's own record of a master kind (a truck, a driver), made on the
// window's connection the first time it is read, so that reading one never
// disturbs the global record another window edits.
#include <memory>

class DBConn;

template <class T>
T &registro_propio(std::unique_ptr<T> &registro, DBConn *db)
{
    if (!registro)
        registro = std::make_unique<T>(db);
    return *registro;
}
