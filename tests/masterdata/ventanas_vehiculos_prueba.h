/*
 * Points the program's globals at objects built on throw-away test databases, an operational one
 * and a reference one, and undoes this after the test. A test first queues its answer with
 * al_abrir or elijo_en_pedir and then makes the call that opens the window, since a modal call
 * does not return until the window closes. Ventanas serves the vehicle windows and VentanasBultos
 * the package kinds.
 */
#pragma once
// The vehicle and package-type windows' test fixtures: the reference
// catalogues they read, the objects on a fresh database, and helpers that
// answer the pick window and the windows that open modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "core/ui/frmpedir.h"
#include "masterdata/bultos.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_personal.h"
#include "support/dialogos_grabados.h"
#include "vehiculos_prueba.h"

// Runs `f` on the modal window that opens next, once its event loop runs.
inline void al_abrir(const std::function<void(QWidget *)> &f)
{
    // The zero timer only queues the lambda, so this must be called before the window opens, and
    // the window's own event loop then runs it. `f` is captured by value because the call has
    // returned by then. A failed ASSERT leaves just the lambda, without running `f`.
    QTimer::singleShot(0, [f] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        f(w);
    });
}

// Chooses `texto` in the pick window and accepts it.
inline void elijo_en_pedir(const QString &texto, const std::function<void()> &despues = {})
{
    // `despues` runs after the choice and before the click, so it can queue the answer to a
    // further window that accepting opens. A text not in the list gives index -1, which leaves the
    // combo without a selection, and the button is clicked all the same.
    al_abrir([texto, despues](QWidget *w) {
        auto *p = qobject_cast<Tfrmpedir *>(w);
        ASSERT_NE(p, nullptr);
        p->combo->setCurrentIndex(p->combo->findText(texto));
        if (despues)
            despues();
        p->btnAceptar->click();
    });
}

class Ventanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        mic = std::make_unique<BasePrueba>();
        dna = std::make_unique<BasePrueba>();
        ejecuto(dna->db(), "create table DUA00007 (codigo integer, nombre varchar(60), tipo integer)");
        ejecuto(dna->db(), "insert into DUA00007 values (858, 'URUGUAY', 1)");
        ejecuto(dna->db(), "insert into DUA00007 values (32, 'ARGENTINA', 1)");
        ejecuto(dna->db(),
                "create table TR600112 (codigo integer, pais integer, Cod_doc varchar(10), Nombre varchar(60))");
        ejecuto(dna->db(), "insert into TR600112 values (1, 858, 'RUT', 'R.U.T.')");
        ejecuto(dna->db(), "insert into TR600112 values (2, 858, 'CI', 'C.I.')");
        ejecuto(dna->db(), "insert into TR600112 values (3, 32, 'DNI', 'D.N.I.')");
        // The former pointers are kept so that TearDown can put them back.
        antes_dna = std::exchange(dbDNA, dna->db());
        // The catalogues the windows read, on the reference database.
        antes_paises = std::exchange(paises, new TPaises(dna->db()));
        antes_tipos = std::exchange(Tipo_Doc_Personal, new Tipo_Doc_Personal_t(dna->db()));
        objetos = std::make_unique<ObjetosVehiculos>(mic->db());
    }
    void TearDown() override
    {
        // The objects go first, while the connections they were built on are still open; `mic` and
        // `dna` last until the fixture itself is destroyed.
        objetos.reset();
        dbDNA = antes_dna;
        delete std::exchange(paises, antes_paises);
        delete std::exchange(Tipo_Doc_Personal, antes_tipos);
    }
    // Both document numbers are "1" for each owner, so tests must tell owners apart by name or by
    // the returned id.
    int propietario(const QString &nombre)
    {
        propietarios->inicializo();
        propietarios->nombre = nombre;
        propietarios->nro_doc = propietarios->nro_doc_rep = "1";
        propietarios->salvo();
        return propietarios->id();
    }
    int camion(const QString &plate)
    {
        camiones->inicializo();
        camiones->matricula = plate;
        camiones->ano = 2020;
        camiones->salvo();
        return camiones->id();
    }
    // Reads the operational database, not the reference one.
    QString celda(const QString &sql) { return valor(mic->db(), sql); }

    DialogosGrabados dialogos;
    std::unique_ptr<BasePrueba> mic, dna;
    std::unique_ptr<ObjetosVehiculos> objetos;
    DBConn *antes_dna = nullptr;
    TPaises *antes_paises = nullptr;
    Tipo_Doc_Personal_t *antes_tipos = nullptr;
};

class VentanasBultos : public ::testing::Test {
protected:
    void SetUp() override
    {
        mic = std::make_unique<BasePrueba>();
        dna = std::make_unique<BasePrueba>();
        ejecuto(dna->db(),
                "create table DUA00016 (codigo varchar(3), nombre varchar(42), cod_externo varchar(3), "
                "cod_zezezi varchar(255), granel integer)");
        ejecuto(dna->db(), "insert into DUA00016 values ('CJ','CAJA','C1','CJ-A',0)");
        ejecuto(dna->db(), "insert into DUA00016 values ('PL','PALLET','P1','PL-A',0)");
        bultos = new bultos_t(mic->db(), dna->db());
    }
    void TearDown() override
    {
        // Unlike in Ventanas, no earlier object is put back: the global is left null.
        delete bultos;
        bultos = nullptr;
    }
    DialogosGrabados dialogos;
    std::unique_ptr<BasePrueba> mic, dna;
};
