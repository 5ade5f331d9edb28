// The statements a consolidation runs to load, list, save (new and existing),
// delete and take the customs registration, pinned text by text on both
// engines: the shared routines that build them must give exactly these.
#include <gtest/gtest.h>

#include <memory>

#include "documents/consolidado.h"
#include "support/sentencias_grabadas.h"
#include "support/tablas_prueba.h"

namespace {

// A new header in one INSERT under the next key (1 in these tests):
// PostgreSQL takes the maximum inside the INSERT, SQLite reads it first.
QStringList alta(DBConn *db, const QString &columnas, const QString &valores)
{
    const QString insert = "insert into TR600121 (codigo, " + columnas + ")\\n";
    if (db->isPostgres())
        return {insert + "select coalesce(max(codigo), 0) + 1, " + valores +
                " from TR600121\\non conflict do nothing returning codigo\\n"};
    return {"select max(codigo) from TR600121\\n", insert + "values (1, " + valores + ")\\n"};
}

// clang-format off
// The children of consolidation 1 deleted, in the order the save deletes them.
const QStringList kBorroHijos = {
    "delete from TR600122\\nwhere codigo=1\\n",
    "delete from TR600124\\nwhere codigo=1\\n",
    "delete from TR600123\\nwhere codigo=1\\n",
};
// The two DUAs of `lleno`, the first with its seals, and its deposits.
const QStringList kDuas = {
    "insert into TR600122 (codigo, orden) values (1, 0)\\n",
    "update TR600122 set dua=123456, ano=2024, operacion='', zezezi=7\\nwhere codigo=1 and orden=0\\n",
    "insert into TR600124 (codigo, orden, item, tipo, numero) values (1, 0, 0, '1', 'S''1')\\n",
    "insert into TR600124 (codigo, orden, item, tipo, numero) values (1, 0, 1, '2', 'S2')\\n",
    "insert into TR600122 (codigo, orden) values (1, 1)\\n",
    "update TR600122 set dua=45, ano=2024, operacion='', zezezi=7\\nwhere codigo=1 and orden=1\\n",
};
const QStringList kDepositos = {
    "insert into TR600123 (codigo, orden, deposito) values (1, 0, 'D1')\\n",
    "insert into TR600123 (codigo, orden, deposito) values (1, 1, 'D2')\\n",
};
// clang-format on

class SentenciasConsolidado : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        c = std::make_unique<Consolidado_t>(db);
    }
    // Two DUAs, the first with two seals (one quote in a number), two deposits.
    void lleno(Consolidado_t &k)
    {
        k.inicializar();
        k.Nombre = "Viaje 'uno'";
        k.MatriculaTractora = "ABC1234";
        k.MatriculaRemolque = "R1";
        k.MatriculaSemiRemolque = "S1";
        k.InicioViaje = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        for (int n : {123456, 45}) {
            TDuaConsolidado *d = k.Duas.add();
            d->dua = n;
            d->ano = 2024;
            d->zezezi = 7;
        }
        TPrecinto *p = k.Duas.get_item(0)->Precintos.add();
        p->tipo = "1";
        p->numero = "S'1";
        p = k.Duas.get_item(0)->Precintos.add();
        p->tipo = "2";
        p->numero = "S2";
        k.Depositos.add()->codigo = "D1";
        k.Depositos.add()->codigo = "D2";
    }
    std::unique_ptr<Consolidado_t> c;
};
EN_AMBOS_MOTORES(SentenciasConsolidado);

}  // namespace

// clang-format off

TEST_P(SentenciasConsolidado, NewLoadedExistingListedAndDeleted)
{
    lleno(*c);
    // A new one: its name checked, the header under the next key, the
    // children's rows of the key deleted, each DUA with its seals, the deposits.
    compruebo(db, [&] { c->salvo(); },
        QStringList{"select codigo from TR600121\\nwhere nombre='Viaje ''uno'''\\nand codigo<>0\\n"} +
        alta(db, "nombre, MatriculaTractora, MatriculaRemolque, MatriculaSemiRemolque, numerado, accion, Operacion, InicioViaje",
            "'Viaje ''uno''', 'ABC1234', 'R1', 'S1', 0, 'A', 'CON', '20240305'") +
        kBorroHijos + kDuas + kDepositos);
    Consolidado_t k(db);
    compruebo(db, [&] { ASSERT_TRUE(k.Cargo(c->codigo)); },
        QStringList{
            "select * from TR600121 where codigo=1\\n",
            "select * from TR600122 where codigo=1\\norder by orden\\n",
            "select * from TR600124 where codigo=1\\nand orden=0\\norder by item\\n",
            "select * from TR600124 where codigo=1\\nand orden=1\\norder by item\\n",
            "select * from TR600123 where codigo=1\\norder by orden\\n",
        });
    k.MatriculaTractora = "XYZ9";
    k.Duas.Delete(0);
    compruebo(db, [&] { k.salvo(); },
        QStringList{
            "select codigo from TR600121\\nwhere nombre='Viaje ''uno'''\\nand codigo<>1\\n",
            "update TR600121 set nombre='Viaje ''uno''', MatriculaTractora='XYZ9', MatriculaRemolque='R1', MatriculaSemiRemolque='S1', numerado=0, accion='A', Operacion='CON', InicioViaje='20240305', version=version+1\\nwhere codigo=1 and version=0\\n",
        } + kBorroHijos +
        QStringList{
            "insert into TR600122 (codigo, orden) values (1, 0)\\n",
            "update TR600122 set dua=45, ano=2024, operacion='', zezezi=7\\nwhere codigo=1 and orden=0\\n",
        } + kDepositos);
    compruebo(db, [&] {
        EXPECT_EQ(k.doy_id_por_nombre("Viaje 'uno'"), 1);
        k.opciones();
        k.opciones_envios();
    },
        QStringList{
            "select codigo from TR600121 where nombre='Viaje ''uno'''\\n",
            "select codigo, nombre from TR600121\\norder by codigo desc\\n",
            "select codigo, nombre from TR600121\\nwhere accion<>''\\nand accion is not null\\norder by codigo desc\\n",
        });
    // Not registered: its rows go, once its header is held (locked on
    // PostgreSQL; SQLite's unit holds the database) and still as loaded.
    compruebo(db, [&] { k.eliminar(); },
              QStringList{QString("select version from TR600121\\nwhere codigo=1\\n") +
                              (db->isPostgres() ? "for update\\n" : ""),
                          "delete from TR600121\\nwhere codigo=1\\n"} +
                  kBorroHijos);
}

TEST_P(SentenciasConsolidado, RegistrationAndDeletionOfARegisteredOne)
{
    lleno(*c);
    c->salvo();
    compruebo(db, [&] { c->Numerar(true, "V-'9"); },
        QStringList{"update TR600121 set numeroviaje='V-''9',\\nnumerado=1, accion='', version=version+1\\nwhere codigo=1\\n"});
    ASSERT_TRUE(c->Cargo(c->codigo));
    // Registered: the deletion is an action to send, saved with the consolidation.
    compruebo(db, [&] { c->eliminar(); },
        QStringList{
            "select codigo from TR600121\\nwhere nombre='Viaje ''uno'''\\nand codigo<>1\\n",
            "update TR600121 set nombre='Viaje ''uno''', MatriculaTractora='ABC1234', MatriculaRemolque='R1', MatriculaSemiRemolque='S1', numerado=1, accion='B', Operacion='CON', InicioViaje='20240305', version=version+1\\nwhere codigo=1 and version=1\\n",
        } + kBorroHijos + kDuas + kDepositos);
    compruebo(db, [&] { c->Numerar(false, QString()); },
        QStringList{"update TR600121 set numeroviaje='',\\nnumerado=0, accion='A', version=version+1\\nwhere codigo=1\\n"});
}
