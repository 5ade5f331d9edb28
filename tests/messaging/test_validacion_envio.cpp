#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "documents/mic.h"
#include "mensaje_dae_prueba.h"
#include "messaging/validacion_envio.h"

namespace {

class ValidacionEnvio : public MensajeDaeEnMotor {
protected:
    // Saves the base manifest with `numero` after `cambio`; its key.
    int guardo(const QString &numero, const std::function<void(mic_t &)> &cambio)
    {
        // Each manifest carries the same CRT lines: the lines hold enough for all.
        ejecuto(db, "update TR600003 set bultos = bultos * 100");
        lleno_base();
        mic->numero = numero;
        cambio(*mic);
        mic->salvo(false);
        return mic->id();
    }
};

TEST_P(ValidacionEnvio, EveryRuleIsCollectedForEveryManifestAndListed)
{
    // A truck without owner, with no towing capacity and too much load; a
    // foreign owner without role; a foreign company without foreign number;
    // a driver without document.
    ejecuto(db,
            "insert into TR600005 (codigo, matricula, propietario, ano, arrastre, cap_carga) values "
            "(4, 'MAL0004', 0, 2000, 0, 150)");
    ejecuto(db, "update TR600006 set rol='' where codigo=2");
    ejecuto(db,
            "insert into TR600110 (codigo, nombre, direccion, pais, tipo_doc, nro_doc) values "
            "(2, 'Fletes del Plata', 'Calle 1', 32, 3, 'AR-1')");
    ejecuto(db, "insert into TR600010 (codigo, nro_doc_ext) values (2, '')");
    ejecuto(db, "insert into TR600028 (codigo, nombre, nro_doc, pais, tipo_doc) values (4, 'Sin Papeles', '', 858, 0)");

    const int ok = guardo("M-0001", [](mic_t &) {});
    const int camion = guardo("M-0002", [](mic_t &m) { m.camion = 4; });
    const int dueno_empresa = guardo("M-0003", [](mic_t &m) {
        m.camion = 3;
        m.empresa = 2;
        m.chofer = 0;
    });
    const int chofer_lugares = guardo("M-0004", [](mic_t &m) {
        m.chofer = 4;
        m.ciudad_partida = 999;
        m.ciudad_destino = 0;
        m.ciudad_salida = 999;
        m.ciudad_entrada = 999;
    });
    const int automatico = guardo("M-0005", [](mic_t &m) {
        m.mic_aut = 1;
        m.ciudad_partida = 999;
    });

    QTemporaryDir dir;
    lote->dir_temp = dir.path();
    for (int c : {ok, camion, dueno_empresa, chofer_lugares, automatico}) {
        Mic_a_Enviar_t *it = lote->add();
        it->codigo = c;
        it->empresa = 1;
    }
    EXPECT_FALSE(valido_mics(*lote, *mic, *registros));
    const QString esperado =
        "MIC: - M-0002\n------------------------------------\n"
        "Camion: MAL0004. Cap. Carga invalida: mas de 100 toneladas\n"
        "Camion: MAL0004. Propietario Invalido\n"
        "Camion: MAL0004. Capacidad de arrastre invalida\n\n"
        "MIC: - M-0003\n------------------------------------\n"
        "Propietario: Dueño del semi. Nro de Doc Externo Invalido\n"
        "Empresa: Fletes del Plata. Nro de Doc Externo Invalido\n"
        "Chofer no indicado\n\n"
        "MIC: - M-0004\n------------------------------------\n"
        "Chofer: Sin Papeles. Tipo de Documento Invalido\n"
        "Chofer: Sin Papeles. Numero de Documento Invalido\n"
        "Ciudad Partida, código incorrecto.\n"
        "Ciudad Destino, código incorrecto.\n"
        "Ciudad Salida, código incorrecto.\n"
        "Ciudad Entrada, código incorrecto.\n\n";
    EXPECT_EQ(texto_errores_log(*lote), esperado);
    const QString ruta = escribo_errores_log(*lote);
    ASSERT_EQ(ruta, dir.filePath("errores.log"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(f.readAll()), esperado);

    // Without the faulty manifests the batch is valid.
    lote->Clear();
    for (int c : {ok, automatico})
        lote->add()->codigo = c;
    EXPECT_TRUE(valido_mics(*lote, *mic, *registros));
    EXPECT_EQ(texto_errores_log(*lote), "");
}

// A CRT line without its package kind (an import or an older database can
// bring one) would reach customs with an empty BultoTipo: the send refuses
// it, naming the CRT and the line; a deletion of the manifest carries no line.
TEST_P(ValidacionEnvio, ALineWithoutPackageKindIsRefusedNamingTheCrtAndTheLine)
{
    const int codigo = guardo("M-0001", [](mic_t &) {});
    const int baja = guardo("M-0002", [](mic_t &m) { m.tipo_reg = "B"; });
    ejecuto(db, "update TR600003 set tipobulto='' where numero=10 and linea=2");
    for (int c : {codigo, baja})
        lote->add()->codigo = c;
    EXPECT_FALSE(valido_mics(*lote, *mic, *registros));
    EXPECT_EQ(texto_errores_log(*lote),
              "MIC: - M-0001\n------------------------------------\n"
              "CRT: UY001&2. Linea 2 sin tipo de bulto (indicarlo en la linea del CRT)\n\n");
}

// Containers holding more packages than their line (an allocation edited
// down under them) are refused naming the CRT and the line; a container
// marked for removal no longer counts.
TEST_P(ValidacionEnvio, ContainersHoldingMoreThanTheirLineAreRefusedNamingTheCrtAndTheLine)
{
    const int excede = guardo("M-0001", [](mic_t &m) {
        Mic_linea_t *l = m.crts.get_item(0)->lineas.get_linea(1);
        l->Asoc_Cont.agregar_aso("TGHU0000001", 2);
    });
    const int con_baja = guardo("M-0002", [](mic_t &m) {
        Mic_linea_t *l = m.crts.get_item(0)->lineas.get_linea(1);
        l->Asoc_Cont.agregar_aso("TGHU0000001", 2);
        l->Asoc_Cont.get_contenedor("TGHU0000001")->operacion = "B";
    });
    for (int c : {excede, con_baja})
        lote->add()->codigo = c;
    EXPECT_FALSE(valido_mics(*lote, *mic, *registros));
    EXPECT_EQ(texto_errores_log(*lote),
              "MIC: - M-0001\n------------------------------------\n"
              "CRT: UY001&2. Linea 1: los contenedores suman 12 bultos, mas que los 10 de la linea\n\n");
}

EN_AMBOS_MOTORES(ValidacionEnvio);

}  // namespace
