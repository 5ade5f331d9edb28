// Two workstations on one master record: a save of a record loaded before
// another workstation saved or deleted it is refused and stores nothing; a
// deleted record never comes back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/dberror.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/propietarios.h"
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
                if (!o->salvo(false))
                    throw AppError(o->ultimo_error());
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

struct Clase {
    const char *nombre;
    const char *tabla;
    const char *columna;
    Puesto (*en)(DBConn *);
};

const Clase kClases[] = {{"driver", "TR600028", "nombre", chofer_en},
                         {"client", "iclientes", "nombre", cliente_en},
                         {"owner", "TR600006", "nombre", propietario_en},
                         {"city", "TR600098", "nombre", ciudad_en}};

class PuestosMaestros : public PruebaEnMotor {
protected:
    QString guardado(const Clase &c, int cod)
    {
        return valor(db, QString("select %1 from %2 where codigo=%3").arg(c.columna, c.tabla).arg(cod));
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
        ASSERT_GT(cod, 0);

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
        EXPECT_EQ(valor(db, QString("select count(*) from %1 where codigo=%2").arg(c.tabla).arg(cod)), "0");
    }
    // A client's second row is not written again either.
    EXPECT_EQ(valor(db, "select count(*) from TR600001"), "0");
}

}  // namespace
