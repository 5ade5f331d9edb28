// A send reads the CRTs, vehicles, owners, drivers, cities and the company
// into records of its own: the objects the windows edit keep what they hold.
#include <gtest/gtest.h>

#include "mensaje_dae_prueba.h"
#include "messaging/validacion_envio.h"
#include "support/globales_mensaje.h"

namespace {

class RegistrosEnvio : public MensajeDaeEnMotor {};
EN_AMBOS_MOTORES(RegistrosEnvio);

}  // namespace

// The windows hold CRT 20, truck 2, the semi-trailer's owner, driver 3,
// client 3 and city 200 while a manifest with CRT 10 (parties 2, 3 and 1),
// truck 1, semi-trailer 1 and driver 1 is checked and built, twice.
TEST_P(RegistrosEnvio, TheBuildAndTheChecksLeaveTheWindowsObjectsAsTheyWere)
{
    lleno_base();
    mic->numerado = false;
    mic->numero_dna.clear();
    mic->salvo(false);
    ASSERT_TRUE(crt->cargo(20));
    ASSERT_TRUE(camiones->cargo(2));
    ASSERT_TRUE(propietarios->cargo(2));
    ASSERT_TRUE(chofer->cargo(3));
    ASSERT_TRUE(clientes->cargo_por_id(3, true));
    ASSERT_TRUE(Ciudades->CargoCiudad(200));
    ASSERT_TRUE(empresa->cargo(1));
    empresa->nombre = "Editada en la ventana";

    for (int vez = 0; vez < 2; ++vez) {
        lote->Clear();
        lote->add()->codigo = mic->id();
        EXPECT_TRUE(valido_mics(*lote, *mic, *registros));
        QStringList l;
        envio->armo_mensaje_ws(*mic, registros->empresa, "Transportes <Sur> del Litora& Asociados", mic->id(), l);
        const QString texto = l.join("\n");
        EXPECT_TRUE(texto.contains("<TractoraMatricula>ABC1234</TractoraMatricula>"));
        EXPECT_TRUE(texto.contains("<ConductorNombre>Juan Pérez</ConductorNombre>"));
        EXPECT_TRUE(texto.contains("<ConocimientoOriginalNumero>UY001&amp;2</ConocimientoOriginalNumero>"));
    }

    EXPECT_EQ(crt->Numero, "UY0020");
    EXPECT_EQ(crt->Count(), 7);
    EXPECT_EQ(camiones->matricula, "ABC2222");
    EXPECT_EQ(propietarios->nombre, "Dueño del semi");
    EXPECT_EQ(chofer->nombre, "María Gómez");
    EXPECT_EQ(clientes->Nombre, "Exportadora <Andina> SA");
    EXPECT_EQ(Ciudades->Nombre, "Buenos Aires");
    EXPECT_EQ(empresa->nombre, "Editada en la ventana");
}
