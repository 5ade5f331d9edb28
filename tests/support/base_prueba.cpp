/*
 * Creates throwaway SQLite or PostgreSQL databases for tests and runs SQL on them. A BasePrueba
 * opens its connection on construction, to a file in its temporary directory or to a newly created
 * database of the cluster, and otra_conexion repeats the same parameters for a further connection.
 * PostgreSQL databases are created and dropped through a separate short connection to the
 * "postgres" database.
 */
#include "support/base_prueba.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <stdexcept>

#include "support/odbc_entorno.h"

namespace {
// Counts the databases of this process. With the process id it keeps names apart between test
// programs running together: process 4321 gets prueba_4321_0, then prueba_4321_1.
std::atomic<int> secuencia{0};
}

const char *nombre_motor(Motor m) { return m == Motor::SQLite ? "SQLite" : "PostgreSQL"; }

bool hay_postgres() { return !qEnvironmentVariable("DOVEZIRUV_PG_PORT").isEmpty(); }

QString cadena_postgres(const QString &base)
{
    return "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=" + qEnvironmentVariable("DOVEZIRUV_PG_PORT") +
           ";DATABASE=" + base + ";Protocol=7.4-2;";
}

QString creo_base_postgres()
{
    preparo_odbc_pruebas();
    const QString nombre = QString("prueba_%1_%2").arg(QCoreApplication::applicationPid()).arg(secuencia.fetch_add(1));
    DBConn admin;
    TDBParameters p;
    p.Alias = cadena_postgres("postgres");
    if (!admin.Connect(p))
        throw std::runtime_error(("no se pudo conectar al PostgreSQL de pruebas: " + admin.lastError()).toStdString());
    // An earlier run with the same process id may have left this name behind, and CREATE would
    // then fail.
    admin.exec("DROP DATABASE IF EXISTS " + nombre);
    // PostgreSQL accepts an encoding other than that of the copied database only when template0 is
    // the template.
    admin.exec("CREATE DATABASE " + nombre + " ENCODING 'UTF8' TEMPLATE template0");
    return nombre;
}

void borro_base_postgres(const QString &base, bool forzada)
{
    if (base.isEmpty())
        return;
    DBConn admin;
    TDBParameters p;
    p.Alias = cadena_postgres("postgres");
    if (admin.Connect(p)) {
        try {
            // Swallowed because the destructor of BasePrueba calls this, and an exception leaving
            // a destructor ends the program.
            admin.exec("DROP DATABASE IF EXISTS " + base + (forzada ? " WITH (FORCE)" : ""));
        } catch (...) {
        }
    }
}

BasePrueba::BasePrueba(Motor m) : motor_(m), dir_(QDir::tempPath() + "/carvant-base-XXXXXX")
{
    preparo_odbc_pruebas();
    db_ = std::make_unique<DBConn>();
    TDBParameters p;
    if (m == Motor::SQLite) {
        ruta_ = dir_.path() + "/prueba.db";
        p.Path = ruta_;
        p.Alias = "PRUEBA";
    } else {
        base_pg_ = creo_base_postgres();
        p.Alias = cadena_postgres(base_pg_);
    }
    if (!db_->Connect(p))
        throw std::runtime_error(("no se pudo abrir la base de prueba: " + db_->lastError()).toStdString());
}

BasePrueba::~BasePrueba()
{
    // The connection goes first: PostgreSQL refuses to drop a database with open sessions, and
    // this drop is not forced. Connections from otra_conexion must be gone by now too. With SQLite
    // base_pg_ is empty and the drop does nothing.
    db_.reset();
    borro_base_postgres(base_pg_);
}

std::unique_ptr<DBConn> BasePrueba::otra_conexion() const
{
    auto c = std::make_unique<DBConn>();
    TDBParameters p;
    if (motor_ == Motor::SQLite) {
        p.Path = ruta_;
        p.Alias = "PRUEBA";
    } else {
        p.Alias = cadena_postgres(base_pg_);
    }
    if (!c->Connect(p))
        throw std::runtime_error("no se pudo abrir otra conexion");
    return c;
}

void ejecuto(DBConn *db, const QString &sql)
{
    // On the connection's own session: the connection learns what it ran
    // (a dropped table is not taken as still there).
    db->anoto_sentencia(sql);
    QSqlQuery q(db->db());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QString valor(DBConn *db, const QString &sql)
{
    QSqlQuery q(db->db());
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    // A NULL also comes out as empty text, so the result does not tell it from a missing row.
    return q.next() ? q.value(0).toString() : QString();
}
