// Two workstations on a personal document type (a table of the reference
// database) and on a company's numbering that documents keep taking numbers
// from: a stale save is refused and stores nothing; a number a document took
// never keeps the company window from saving the rest, nor is overwritten.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/actualizaciones.h"
#include "core/dberror.h"
#include "masterdata/numeraciones.h"
#include "masterdata/tipo_doc_personal.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

namespace {

class PuestosTiposNumeracion : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        otra = base->otra_conexion();
        otra_dna = otra_conexion_dna();
        // The types as a reference database built before they had a version;
        // the upgrade step gives them one there.
        creo_tipos_documento(db_dna(), {"1, 858, 'CI', 'CEDULA'"});
        TVlxQuery act(db), act1(db), exec(db), dna(db_dna());
        int ult = 0;
        Actualizador(act, act1, exec, &dna, ult).ejecutarActualizacion(85, false);
        ejecuto(db,
                "create table TR600018 (codigo integer, pais integer, mic integer, crt integer, "
                "formato_mic varchar(50), formato_crt varchar(50), version integer default 0 not null)");
        ejecuto(db,
                "insert into TR600018 (codigo, pais, mic, crt, formato_mic, formato_crt) "
                "values (1, 0, 4, 7, 'UY@0000', 'CR@0000')");
    }
    // The other workstation's connections to the operational and the reference database.
    std::unique_ptr<DBConn> otra, otra_dna;
};

EN_AMBOS_MOTORES(PuestosTiposNumeracion);

// What one workstation holds open while the other acts: `cargo` loads it,
// `otro` is the other workstation's action, `guardo` this one's save (its
// refusal raised).
struct Caso {
    const char *nombre;
    bool referencia;  // on the reference database (else the operational one)
    std::function<void(DBConn *)> cargo;
    std::function<void(DBConn *)> otro;
    std::function<void()> guardo;
    const char *refusal;  // "" when the save goes through
    const char *consulta, *guardado;
};

TEST_P(PuestosTiposNumeracion, StaleSavesAreRefusedAndATakenNumberKeepsTheCompanySavingTheRest)
{
    std::unique_ptr<Tipo_Doc_Personal_t> tipo;
    std::unique_ptr<Numeraciones_t> ventana;
    auto tipo_cargado = [&](DBConn *c) {
        tipo = std::make_unique<Tipo_Doc_Personal_t>(c);
        ASSERT_TRUE(tipo->Cargo(1));
    };
    auto renombro_tipo = [](const QString &n) {
        return [n](DBConn *c) {
            Tipo_Doc_Personal_t t(c);
            ASSERT_TRUE(t.Cargo(1));
            t.Nombre = n;
            t.salvo();
        };
    };
    auto guardo_tipo = [&] {
        tipo->Nombre = "DE A";
        tipo->salvo();
    };
    auto numeracion_cargada = [&](DBConn *c) {
        ventana = std::make_unique<Numeraciones_t>(c);
        ventana->cargo(1);
    };
    // A document on the other workstation takes the next MIC number (5).
    auto documento_numera = [](DBConn *c) {
        Numeraciones_t n(c);
        DBConn::Transaction tx(*c);
        EXPECT_EQ(n.numero_en_la_transaccion(1, "MIC", 0, "UY0005", 5), "UY0005");
        tx.commit();
    };
    auto guardo_numeracion = [&](const std::function<void(Numeracion_t &)> &cambio) {
        return [&, cambio] {
            cambio(*ventana->get_item(0));
            DBConn::Transaction tx(*db);
            ventana->salvo(1);
            tx.commit();
        };
    };
    auto formato = [](Numeracion_t &n) { n.formato_crt = "AR@00"; };

    const Caso casos[] = {
        {"a type saved elsewhere", true, tipo_cargado, renombro_tipo("DE B"), guardo_tipo,
         "El registro fue modificado en otro puesto.", "select nombre from TR600112 where codigo=1", "DE B"},
        {"a type deleted elsewhere", true, tipo_cargado,
         [](DBConn *c) { ejecuto(c, "delete from TR600112 where codigo=1"); }, guardo_tipo,
         "El registro fue eliminado en otro puesto.", "select count(*) from TR600112", "0"},
        {"a format changed after a document took a number", false, numeracion_cargada, documento_numera,
         guardo_numeracion(formato), "", "select mic || '/' || formato_crt from TR600018 where codigo=1", "5/AR@00"},
        {"the MIC counter changed after a document took a number", false, numeracion_cargada, documento_numera,
         guardo_numeracion([](Numeracion_t &n) { n.mic = 20; }),
         "El último número de MIC fue cambiado en otro puesto mientras lo editaba: un documento tomó el número 5 (al "
         "abrir la empresa era 4). No se guardó nada; vuelva a abrir la empresa y revise el último número de MIC.",
         "select mic from TR600018 where codigo=1", "5"},
        {"the CRT counter changed after a document took a MIC number", false, numeracion_cargada, documento_numera,
         guardo_numeracion([](Numeracion_t &n) { n.crt = 30; }), "",
         "select mic || '/' || crt from TR600018 where codigo=1", "5/30"},
        {"the numbering saved by another company window", false, numeracion_cargada,
         [](DBConn *c) {
             Numeraciones_t n(c);
             n.cargo(1);
             n.get_item(0)->formato_mic = "B@0";
             DBConn::Transaction tx(*c);
             n.salvo(1);
             tx.commit();
         },
         guardo_numeracion(formato), "El registro fue modificado en otro puesto.",
         "select formato_mic || '/' || formato_crt from TR600018 where codigo=1", "B@0/CR@0000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ejecuto(db_dna(), "delete from TR600112");
        ejecuto(db_dna(), "insert into TR600112 (codigo, pais, Cod_doc, Nombre) values (1, 858, 'CI', 'CEDULA')");
        ejecuto(db, "update TR600018 set mic=4, crt=7, formato_mic='UY@0000', formato_crt='CR@0000', version=0");
        DBConn *este = c.referencia ? db_dna() : db;
        c.cargo(este);
        c.otro(c.referencia ? otra_dna.get() : otra.get());
        QString refusal;
        try {
            c.guardo();
        } catch (const AppError &e) {
            refusal = e.message();
        }
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(valor(este, c.consulta), c.guardado);
    }
}

}  // namespace
