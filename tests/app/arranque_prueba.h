#pragma once
// A working folder with the two embedded databases as the run command makes
// them, reached through the data sources "MIC" and "DNA"; the test starts the
// program on it (arranco_programa) when it needs the whole start-up.
#include <QDir>
#include <QString>
#include <memory>

#include <gtest/gtest.h>

#include "app/programa/principal.h"
#include "core/carga_sql.h"
#include "core/dbconn.h"
#include "support/dialogos_grabados.h"
#include "support/odbc_entorno.h"

class Arranque : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One fixed folder, emptied per test: unixODBC caches odbc.ini within a second.
        dir = carpeta_odbc_pruebas() + "/arranque";
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        previo = QDir::currentPath();
        QDir::setCurrent(dir);
        creo_base("dna.db", "data/dna");
        creo_base("mic.db", "data/mic");
        agrego_dsn_prueba("DNA", "SQLite3", {"Database=" + dir + "/dna.db"});
        agrego_dsn_prueba("MIC", "SQLite3", {"Database=" + dir + "/mic.db"});
    }
    void TearDown() override
    {
        // The main window a start made goes with its test.
        delete Principal;
        Principal = nullptr;
        QDir::setCurrent(previo);
    }

    void creo_base(const QString &archivo, const QString &datos)
    {
        DBConn db;
        TDBParameters p;
        p.Path = dir + "/" + archivo;
        ASSERT_TRUE(db.Connect(p)) << db.lastError().toStdString();
        cargo_carpeta_sql(&db, QString(DOVEZIRUV_SOURCE_DIR) + "/" + datos);
    }

    QString dir;
    QString previo;
};

// The program started on that folder, with the documents a user would have
// written through its windows: clients, a company, a truck with owner and
// driver, CRTs and a manifest, stored through the program's own objects.
class ProgramaArrancado : public Arranque {
protected:
    void SetUp() override;
    void TearDown() override;

    int cliente(const QString &nombre, int pais);
    int ciudad(const QString &nombre, int pais);
    // A CRT of company `cod_empresa` from Uruguay to Buenos Aires with two
    // lines (5 and 10 packages), freight and insurance prorated by packages.
    int crt_completo(const QString &numero);
    // A manifest carrying every line of the CRT.
    int manifiesto_con(const QString &numero, int cod_crt);

    std::unique_ptr<DialogosGrabados> dlg;
    int cod_empresa = 0, cod_camion = 0, cod_chofer = 0;
};
