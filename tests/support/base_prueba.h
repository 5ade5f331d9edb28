#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/dbconn.h"
#include "support/qt_gtest.h"

enum class Motor { SQLite, PostgreSQL };
const char *nombre_motor(Motor m);

// Whether the test command started a PostgreSQL cluster (DOVEZIRUV_PG_PORT).
bool hay_postgres();
// DSN-less connection text of a PostgreSQL database of the test cluster.
QString cadena_postgres(const QString &base);
// Creates an empty PostgreSQL database in the test cluster; its name.
QString creo_base_postgres();
// Drops database `base` of the test cluster ("" does nothing); `forzada` ends
// the connections still open to it first. Failures are ignored.
void borro_base_postgres(const QString &base, bool forzada = false);

// A fresh, empty database for one test, deleted with the object.
class BasePrueba {
public:
    explicit BasePrueba(Motor m = Motor::SQLite);
    ~BasePrueba();
    DBConn *db() { return db_.get(); }
    // A second, independent connection to the same database.
    std::unique_ptr<DBConn> otra_conexion() const;
    const QString &ruta() const { return ruta_; }  // SQLite file
    Motor motor() const { return motor_; }

private:
    Motor motor_;
    QTemporaryDir dir_;
    QString ruta_, base_pg_;
    std::unique_ptr<DBConn> db_;
};

// Runs one statement, failing the test on error.
void ejecuto(DBConn *db, const QString &sql);
// First column of the first row as text ("" when no row).
QString valor(DBConn *db, const QString &sql);

// Skips the current test when there is no PostgreSQL cluster.
// clang-format off
#define SALTO_SIN_POSTGRES(m)                                                        \
    do {                                                                             \
        if ((m) == Motor::PostgreSQL && !hay_postgres())                             \
            GTEST_SKIP() << "sin servidor PostgreSQL de pruebas (DOVEZIRUV_PG_PORT)"; \
    } while (0)

// clang-format on