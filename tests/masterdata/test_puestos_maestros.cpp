// Two workstations on one master record: a save of a record loaded before
// another workstation saved or deleted it is refused and stores nothing; a
// deleted record never comes back.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "masterdata/aduanas.h"
#include "masterdata/bultos.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/numeraciones.h"
#include "masterdata/propietarios.h"
#include "masterdata/ruta.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

namespace {

// One kind of master record through its own data class on one connection.
struct Puesto {
    std::function<bool(int)> cargo;
    std::function<void(const QString &)> escribo;  // the record's name
    std::function<int()> salvo;                    // the key; raises the refusal
    std::function<void(int)> elimino;
    std::shared_ptr<void> objeto;
};

Puesto chofer_en(DBConn *db)
{
    auto o = std::make_shared<chofer_t>(db);
    return {[o](int c) { return o->cargo(c); }, [o](const QString &t) { o->nombre = t; },
            [o] {
                o->salvo();
                return o->id();
            },
            [o](int c) { o->elimino(c); }, o};
}

Puesto cliente_en(DBConn *db)
{
    auto o = std::make_shared<clientes_t>(db, db);
    return {[o](int c) { return o->cargo(c, false); }, [o](const QString &t) { o->Nombre = t; },
            [o] {
                o->salvo(false);
                return o->Codigo;
            },
            [o](int c) { o->elimino(c); }, o};
}

Puesto propietario_en(DBConn *db)
{
    auto o = std::make_shared<propietarios_t>(db);
    return {[o](int c) { return o->cargo(c); }, [o](const QString &t) { o->nombre = t; },
            [o] {
                o->salvo();
                return o->id();
            },
            [o](int c) { o->eliminar(c); }, o};
}

Puesto ciudad_en(DBConn *db)
{
    auto o = std::make_shared<ciudades_t>(db);
    return {[o](int c) { return o->CargoCiudad(c); }, [o](const QString &t) { o->Nombre = t; },
            [o] { return o->SalvoCiudad(); }, [o](int c) { o->Eliminar(c); }, o};
}

// An own customs office (its table as the upgrade chain leaves it).
Puesto aduana_en(DBConn *db)
{
    auto o = std::make_shared<aduanas_t>(db, db);
    return {[o](int c) { return o->Cargo(c); },
            [o](const QString &t) {
                o->Nombre = t;
                o->Pais = 858;
            },
            [o] {
                o->salvo();
                return o->id();
            },
            [o](int c) { o->eliminar(c); }, o};
}

// A package kind: its code is typed, so a save of a kind not loaded adds it.
Puesto bulto_en(DBConn *db)
{
    auto o = std::make_shared<bultos_t>(db, nullptr);
    auto cargado = std::make_shared<bool>(false);
    return {[o, cargado](int) { return *cargado = o->cargo("ZZ"); },
            [o](const QString &t) {
                o->codigo = "ZZ";
                o->nombre = t;
            },
            [o, cargado] {
                if (*cargado)
                    o->modificar();
                else
                    o->alta();
                return 1;
            },
            [o](int) { o->eliminar("ZZ"); }, o};
}

// Company 1's numbering entry for any country; another workstation deletes it
// as the company's delete does.
Puesto numeracion_en(DBConn *db)
{
    auto o = std::make_shared<Numeraciones_t>(db);
    return {[o](int) {
                o->cargo(1);
                return o->count() > 0;
            },
            [o](const QString &t) {
                Numeracion_t *n = o->doy_numeracion_para_pais(0);
                (n ? n : o->add())->formato_mic = t;
            },
            [o, db] {
                DBConn::Transaction tx(*db);
                o->salvo(1);
                tx.commit();
                return 1;
            },
            [db](int) { ejecuto(db, "delete from TR600018 where codigo=1"); }, o};
}

// The route from city 1 to city 2 without an office; another workstation
// deletes it with a statement.
Puesto ruta_en(DBConn *db)
{
    auto o = std::make_shared<ruta_t>(db);
    auto texto = std::make_shared<QString>();
    return {[o](int) {
                QStringList l;
                return o->cargo(1, 2, l, 0);
            },
            [texto](const QString &t) { *texto = t; },
            [o, texto] {
                o->salvo(1, 2, {*texto}, 0);
                return 1;
            },
            [db](int) { ejecuto(db, "delete from TR600117 where partida=1 and destino=2"); }, o};
}

struct Clase {
    const char *nombre;
    const char *tabla;
    const char *columna;
    const char *donde;  // the record's row; %1 is the key the first save gave
    Puesto (*en)(DBConn *);
};

const Clase kClases[] = {{"driver", "TR600028", "nombre", "codigo=%1", chofer_en},
                         {"client", "iclientes", "nombre", "codigo=%1", cliente_en},
                         {"owner", "TR600006", "nombre", "codigo=%1", propietario_en},
                         {"city", "TR600098", "nombre", "codigo=%1", ciudad_en},
                         {"own customs office", "TR600118", "nombre", "codigo=%1", aduana_en},
                         {"package kind", "DUA00016", "nombre", "codigo='ZZ'", bulto_en},
                         {"company numbering", "TR600018", "formato_mic", "codigo=1 and pais=0", numeracion_en},
                         {"route", "TR600117", "texto", "partida=1 and destino=2", ruta_en}};

class PuestosMaestros : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        ejecuto(db,
                "create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), hasta varchar(8), "
                "pais integer, codigo_dna varchar(50), version integer default 0 not null)");
        ejecuto(db,
                "create table TR600018 (codigo integer, pais integer, mic integer, crt integer, "
                "formato_mic varchar(50), formato_crt varchar(50), version integer default 0 not null)");
        ejecuto(db,
                "create table TR600117 (partida integer, destino integer, orden integer, texto varchar(240), "
                "aduana integer, version integer default 0 not null)");
    }
    static QString donde(const Clase &c, int cod) { return QString(c.donde).replace("%1", QString::number(cod)); }
    QString guardado(const Clase &c, int cod)
    {
        return valor(db, QString("select %1 from %2 where ").arg(c.columna, c.tabla) + donde(c, cod));
    }
    QString refusal(Puesto &p)
    {
        try {
            p.salvo();
        } catch (const std::exception &e) {
            return QString::fromStdString(e.what());
        }
        return "(guardado)";
    }
};

EN_AMBOS_MOTORES(PuestosMaestros);

TEST_P(PuestosMaestros, ASaveOverARecordChangedOrDeletedOnAnotherWorkstationIsRefusedAndStoresNothing)
{
    std::unique_ptr<DBConn> otra = base->otra_conexion();
    for (const Clase &c : kClases) {
        SCOPED_TRACE(c.nombre);
        Puesto a = c.en(db);
        Puesto b = c.en(otra.get());
        a.escribo("ORIGINAL");
        const int cod = a.salvo();
        ASSERT_NE(cod, 0);  // an own office takes a negative code

        // Both load it; A saves first, B's later save is refused.
        ASSERT_TRUE(a.cargo(cod));
        ASSERT_TRUE(b.cargo(cod));
        a.escribo("DE A");
        EXPECT_EQ(a.salvo(), cod);
        b.escribo("DE B");
        EXPECT_EQ(refusal(b), "El registro fue modificado en otro puesto.");
        EXPECT_EQ(guardado(c, cod), "DE A");
        // A saves again what it saved (its own save moved what it loaded).
        a.escribo("DE A OTRA VEZ");
        EXPECT_EQ(a.salvo(), cod);

        // B reloads and redoes its change.
        ASSERT_TRUE(b.cargo(cod));
        b.escribo("DE B");
        EXPECT_EQ(b.salvo(), cod);
        EXPECT_EQ(guardado(c, cod), "DE B");

        // A, loaded before B's save, deletes nothing back: B deletes, A's save is refused.
        ASSERT_TRUE(a.cargo(cod));
        b.elimino(cod);
        a.escribo("VUELVE");
        EXPECT_EQ(refusal(a), "El registro fue eliminado en otro puesto.");
        EXPECT_EQ(valor(db, QString("select count(*) from %1 where ").arg(c.tabla) + donde(c, cod)), "0");
    }
    // A client's second row is not written again either.
    EXPECT_EQ(valor(db, "select count(*) from TR600001"), "0");
}

TEST_P(PuestosMaestros, ANumberADocumentTookKeepsACompanyLoadedBeforeFromWritingItsCounterBack)
{
    ejecuto(
        db,
        "insert into TR600018 (codigo, pais, mic, crt, formato_mic, formato_crt) values (1, 0, 4, 0, 'UY@0000', '')");
    Numeraciones_t ventana(db);
    ventana.cargo(1);
    std::unique_ptr<DBConn> otra = base->otra_conexion();
    {
        Numeraciones_t documento(otra.get());
        DBConn::Transaction tx(*otra);
        EXPECT_EQ(documento.numero_en_la_transaccion(1, "MIC", 0, "UY0005", 5), "UY0005");
        tx.commit();
    }
    // The rest of the entry is saved; the counter stays where the document left it.
    ventana.get_item(0)->formato_crt = "AR@00";
    {
        DBConn::Transaction tx(*db);
        ventana.salvo(1);
        tx.commit();
    }
    EXPECT_EQ(valor(db, "select mic from TR600018 where codigo=1 and pais=0"), "5");
    EXPECT_EQ(valor(db, "select formato_crt from TR600018 where codigo=1 and pais=0"), "AR@00");
}

}  // namespace

// Ten workstations starting at once on a database whose transport clients
// were never copied into iclientes: one copies them, the others find them
// copied and say nothing.
TEST_P(PuestosMaestros, WorkstationsStartingAtOnceCopyTheTransportClientsOnceWithoutAnError)
{
    {
        clientes_t crea(db, db);
    }  // the tables, empty
    constexpr int kClientes = 40;
    for (int i = 1; i <= kClientes; ++i)
        ejecuto(db, QString("insert into TR600001 (codigo,nombre,domicilio,nro_doc,tipo_doc,pais) "
                            "values (%1,'CLIENTE %1','CALLE %1','21%1',2,858)")
                        .arg(i));
    constexpr int kPuestos = 10;
    std::vector<std::unique_ptr<DBConn>> conexiones;
    for (int i = 0; i < kPuestos; ++i)
        conexiones.push_back(base->otra_conexion());
    std::mutex m;
    std::atomic<int> listos{0};
    QStringList errores;
    std::vector<std::thread> puestos;
    for (int i = 0; i < kPuestos; ++i)
        puestos.emplace_back([&, c = conexiones[i].get()] {
            ++listos;
            while (listos.load() < kPuestos)
                std::this_thread::yield();
            try {
                clientes_t arranque(c, c);
            } catch (const std::exception &e) {
                const std::lock_guard<std::mutex> l(m);
                errores << texto_excepcion(e);
            }
        });
    for (std::thread &t : puestos)
        t.join();
    EXPECT_TRUE(errores.isEmpty()) << errores.join("\n").toStdString();
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), QString::number(kClientes));
    EXPECT_EQ(valor(db, "select count(distinct codigo) from iclientes"), QString::number(kClientes));
    EXPECT_EQ(valor(db, "select nombre from iclientes where codigo=7"), "CLIENTE 7");
}
