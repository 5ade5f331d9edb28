#include <gtest/gtest.h>

#include "core/carga_sql.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_personal.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

namespace {

class DocumentosPaises : public PruebaEnMotor {};

EN_AMBOS_MOTORES(DocumentosPaises);

}  // namespace

TEST_P(DocumentosPaises, EveryOfferedCountryHasItsIdentityDocumentAndPassport)
{
    ASSERT_NO_THROW(cargo_carpeta_sql(db, QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna"));
    // The identity document each country's people carry, as the windows list it.
    const QMap<QString, QString> identidad{
        // clang-format off
        {"ARGENTINA", "D.N.I."},           {"BOLIVIA", "CEDULA DE IDENTIDAD"}, {"BRASIL", "CEDULA DE IDENTIDAD"},
        {"CHILE", "CEDULA DE IDENTIDAD"},  {"COLOMBIA", "CEDULA DE CIUDADANIA"}, {"ECUADOR", "CEDULA DE IDENTIDAD"},
        {"PARAGUAY", "CEDULA DE IDENTIDAD"}, {"PERU", "D.N.I."},             {"URUGUAY", "CEDULA DE IDENTIDAD"},
        {"VENEZUELA", "CEDULA DE IDENTIDAD"},
    };
    // clang-format on
    // The countries of the driver and client windows, and the types each offers.
    TPaises paises(db);
    Tipo_Doc_Personal_t tipos(db);
    const QStringList ofrecidos = paises.nombres_tipo_1();
    for (const QString &pais : ofrecidos) {
        const QStringList nombres = tipos.nombres_por_pais(paises.doy_codigo(pais));
        EXPECT_TRUE(nombres.contains(identidad.value(pais, "?"))) << pais.toStdString();
        EXPECT_TRUE(nombres.contains("PASAPORTE")) << pais.toStdString();
    }
    EXPECT_EQ(ofrecidos, identidad.keys());

    // The codes stored before keep their documents.
    const QStringList antes{"CI", "RUT", "PAS", "CUIT", "DNI", "CNPJ", "CPF", "RUC", "CIP", "RUTC"};
    for (int codigo = 1; codigo <= antes.size(); ++codigo)
        EXPECT_EQ(tipos.doy_cod_doc_por_codigo(codigo), antes[codigo - 1]) << codigo;
    // No two types share the customs code the messages send (its first five characters).
    EXPECT_EQ(valor(db,
                    "select count(*) from (select substr(Cod_doc, 1, 5) c from TR600112 group by substr(Cod_doc, 1, 5) "
                    "having count(*) > 1) x"),
              QString("0"));
}
