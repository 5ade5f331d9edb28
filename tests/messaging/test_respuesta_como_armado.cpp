// The answer to a manifest just built is applied to the manifest as the build
// left it in memory, without reading it again, when nothing changed it since:
// the build leaves in memory exactly what is stored, and so does the answer.
// Entries the build put in message order (not as stored) make the answer read
// the manifest again.
#include <gtest/gtest.h>

#include <QDate>

#include "core/fechas.h"
#include "core/sql_registro.h"
#include "core/vlx_query.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "masterdata/empresas.h"
#include "masterdata/errores_dna.h"
#include "mensaje_dae_prueba.h"
#include "messaging/respuesta_dna.h"
#include "messaging/resultados_envio.h"
#include "support/gateway_aduana.h"
#include "support/sentencias_grabadas.h"

namespace {

// How the manifest stands before its send.
enum class Forma {
    // Never registered: everything goes as an addition.
    PrimerRegistro,
    // Registered; one line changed.
    LineaModificada,
    // Registered with two CRTs stored against their customs numbers' order:
    // the build puts them in that order.
    CrtsFueraDeOrden,
};

class RespuestaComoArmado : public MensajeDaeEnMotor {
protected:
    void SetUp() override
    {
        MensajeDaeEnMotor::SetUp();
        if (IsSkipped())
            return;
        errores = creo_errores();
        lleno_base();
        mic->fecha_emision = dias_de_fecha(QDate(2026, 12, 1));
    }
    void TearDown() override
    {
        errores.reset();
        MensajeDaeEnMotor::TearDown();
    }

    void preparo(Forma f)
    {
        mic_t &m = *mic;
        if (f == Forma::PrimerRegistro) {
            m.numero_dna.clear();
            m.numerado = false;
            m.crts.get_cod_crt(10)->operacion = "A";
            m.crts.get_cod_crt(10)->numero_dna = 0;
        } else {
            // Registered with everything answered, but what the case changes.
            m.tipo_reg = "M";
            m.estado = 1;
            m.Precintos.aceptados();
            for (pais_paso_t &p : m.Paises_Paso) {
                p.operacion.clear();
                p.numerado = true;
            }
            for (Contenedor_t &c : m.Contenedores)
                c.operacion.clear();
            if (f == Forma::CrtsFueraDeOrden) {
                Mic_CRT_t *e = m.crts.agrego_crt(20);
                e->numero_crt = "UY0020";
                Mic_linea_t *l = e->lineas.agrego_linea(1);
                l->bultos = l->pesobruto = l->valor = 1;
                m.crts.get_cod_crt(10)->numero_dna = 2;
                e->numero_dna = 1;
            }
            // Each entry and line stores its own change code ("X").
            for (Mic_CRT_t &e : m.crts) {
                e.operacion.clear();
                e.operacion_dna = "X";
                for (Mic_linea_t &l : e.lineas) {
                    l.operacion.clear();
                    l.operacion_dna = "X";
                    l.numerado = true;
                    for (aso_linea_conten_t &a : l.Asoc_Cont) {
                        a.operacion.clear();
                        a.numerado = true;
                    }
                }
            }
            m.crts.get_item(m.crts.Count() - 1)->lineas.get_item(0)->operacion = "M";
        }
        m.salvo(false);
        codigo = m.id();
        // The registered flag is written apart, as customs' answer writes it.
        if (f != Forma::PrimerRegistro)
            m.seteo_numerado(codigo, true);
    }

    // Every row of the manifest as its save writes it, table by table.
    QStringList filas(mic_t &m)
    {
        TVlxQuery q(db);
        QStringList r;
        const auto agrego = [&](const QString &tabla, const QList<RegistroMaestro> &filas) {
            for (const RegistroMaestro &f : filas)
                r << tabla + ": " + sql_asignaciones(f, q);
        };
        mic_t::Filas f = m.filas();
        agrego("TR600007", {f.cabezal});
        agrego("DUA00207", f.operadores);
        agrego("TR600008", f.crts.crts);
        agrego("TR600009", f.crts.lineas);
        agrego("TR600019", f.crts.asociaciones);
        agrego("TR600128", f.crts.imagenes);
        agrego("TR600013", f.precintos);
        agrego("TR600016", f.paises);
        agrego("TR600015", f.contenedores);
        return r;
    }
    QStringList guardadas()
    {
        mic_t m(db);
        EXPECT_TRUE(m.cargo(codigo));
        return filas(m);
    }

    // Builds the message as a send does, and answers it accepting every item;
    // the statements of the answer.
    QStringList envio_aceptado()
    {
        QStringList l;
        envio->armo_mensaje_ws(*mic, *empresa, "Transportes <Sur> del Litora& Asociados", codigo, l);
        respuesta_dna_t r(*mic, *errores, resultados);
        r.reloj = [this] { return reloj; };
        r.version_enviada = mic->version();
        filas_armadas = filas(*mic);
        filas_armadas_guardadas = guardadas();
        const QByteArray respuesta = GatewayAduana::respuesta_aceptando(l.join("\n"), "2026000123", "MCLRIK");
        FilaEnvio fila;
        fila.numero = mic->numero;
        fila.codigo = codigo;
        resultados.filas = {fila};
        Grabador g(db);
        EXPECT_TRUE(r.proceso_respuesta(codigo, respuesta)) << r.error.toStdString();
        return g.sentencias;
    }

    // Sends the manifest prepared so, accepted whole: `lee` says whether the
    // answer reads the manifest again.
    void compruebo_envio(Forma forma, bool lee)
    {
        preparo(forma);
        const QStringList sentencias = envio_aceptado();
        EXPECT_EQ(sentencias.contains("select * from TR600007\\nwhere codigo=" + QString::number(codigo) + "\\n"), lee)
            << sentencias.join("\n").toStdString();
        if (!lee) {
            EXPECT_EQ(filas_armadas, filas_armadas_guardadas);
        }
        EXPECT_EQ(filas(*mic), guardadas());
        ASSERT_EQ(resultados.filas.size(), 1);
        EXPECT_EQ(resultados.filas[0].imagen, IMG_ACEPTADO) << resultados.filas[0].respuesta.toStdString();

        mic_t m(db);
        ASSERT_TRUE(m.cargo(codigo));
        EXPECT_FALSE(m.modificado);
        EXPECT_TRUE(m.numerado);
        EXPECT_EQ(m.estado, 1);
        EXPECT_TRUE(m.tipo_reg.isEmpty());
        EXPECT_EQ(m.numero_dna, forma == Forma::PrimerRegistro ? "2026000123" : "26UY000123");
        EXPECT_EQ(m.crts.get_cod_crt(10)->numero_dna, forma == Forma::CrtsFueraDeOrden ? 2 : 1);
        if (forma == Forma::CrtsFueraDeOrden) {
            EXPECT_EQ(m.crts.get_cod_crt(20)->numero_dna, 1);
        }
        for (const Mic_CRT_t &e : m.crts) {
            EXPECT_TRUE(e.operacion.isEmpty()) << e.cod_crt;
            for (const Mic_linea_t &l : e.lineas) {
                EXPECT_TRUE(l.numerado) << e.cod_crt << "/" << l.linea;
                EXPECT_TRUE(l.operacion.isEmpty()) << e.cod_crt << "/" << l.linea;
            }
        }
    }

    std::unique_ptr<errores_dna_t> errores;
    ResultadosEnvio resultados;
    int codigo = 0;
    QStringList filas_armadas, filas_armadas_guardadas;
};
EN_AMBOS_MOTORES(RespuestaComoArmado);

}  // namespace

TEST_P(RespuestaComoArmado, AFirstRegistrationIsAnsweredOnTheBuiltManifest)
{
    compruebo_envio(Forma::PrimerRegistro, false);
}

TEST_P(RespuestaComoArmado, AChangedLineIsAnsweredOnTheBuiltManifest)
{
    compruebo_envio(Forma::LineaModificada, false);
}

// The build leaves the entries in message order: the answer reads them as
// stored, and each CRT keeps its own customs number.
TEST_P(RespuestaComoArmado, CrtsReorderedByTheBuildAreReadAgain) { compruebo_envio(Forma::CrtsFueraDeOrden, true); }
