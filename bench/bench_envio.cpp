// A send of 20 manifests of 10 lines each to the fake gateway answering at
// once (checks, build, sign, post, answer applied and stored), against the
// same 20 signed requests posted alone (the gateway's own time and the
// transport). Run by hand: build/bench/bench_envio. Prints both times, the
// program's own work per manifest and the ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "core/ajustes.h"
#include "core/fechas.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"
#include "messaging/mics_a_enviar.h"
#include "messaging/soap_dna.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "support/autoridad_prueba.h"
#include "support/gateway_aduana.h"
#include "core/registro.h"
#include "masterdata/errores_dna.h"
#include "masterdata/representante.h"
#include "messaging/envio_dna.h"
#include "messaging/resultados_envio.h"
#include "support/base_prueba.h"
#include "support/odbc_entorno.h"
#include "support/tablas_prueba.h"

namespace {

constexpr int kCrts = 1, kLineas = 10, kMics = 20;

struct Entorno {
    BasePrueba base;
    chofer_t chofer_{base.db()};
    camiones_t camiones_{base.db()};
    semis_t semis_{base.db()};
    ciudades_t ciudades_{base.db()};
    propietarios_t propietarios_{base.db()};
    empresa_t empresa_{base.db()};
    clientes_t clientes_{base.db(), base.db()};
    Tipo_Doc_Personal_t tipos_{base.db()};
    aduanas_t aduanas_{base.db(), base.db()};
    lugar_operativo_t lugares_{base.db()};
    crt_t crt_{base.db()};
    afectaciones_crt_t afectaciones_{base.db()};
    mic_t mic_{base.db()};
    Mics_a_Enviar_t envio;
    QTemporaryDir almacen;
    std::unique_ptr<TX509Certificate> cert;
    TX509Signer firmador;
    errores_dna_t errores_{base.db()};
    representante_t rep_{base.db()};
    TSoapDNA soap;
    GatewayAduana gateway{{AutoridadPrueba::comun().pem()}};
    QList<int> codigos;

    Entorno()
    {
        chofer = &chofer_;
        camiones = &camiones_;
        semis = &semis_;
        Ciudades = &ciudades_;
        propietarios = &propietarios_;
        empresa = &empresa_;
        clientes = &clientes_;
        Tipo_Doc_Personal = &tipos_;
        aduanas = &aduanas_;
        lugar_operativo = &lugares_;
        crt = &crt_;
        afectaciones_crt = &afectaciones_;
        mic = &mic_;
        DBConn *db = base.db();
        creo_tipos_documento(db, {"1, 858, 'RUT', 'R.U.T.'", "2, 858, 'CI', 'Cedula'"});
        creo_tabla(db, "DUA00002 (codigo integer, Codigo_DNA varchar(10))", {"5, '005'"});
        creo_tabla(db, "TR600118 (codigo integer, codigo_dna varchar(10))");
        creo_tabla(db, "TR600099 (codigo integer, zezezi integer, codigo_dna varchar(10))", {"7, 5, 'LO7'"});
        ejecuto(db, "insert into TR600098 (codigo, pais, codigo_iso, nombre) values (100, 858, 'UYMVD', 'Montevideo')");
        ejecuto(db, "insert into TR600110 (codigo, nombre, direccion, pais, tipo_doc, nro_doc) values "
                    "(1, 'Transportes del Sur', 'Ruta 5', 858, 1, '210000000019')");
        ejecuto(db, "insert into TR600010 (codigo, tipo_doc_rep, nro_doc_rep, oea) values (1, 1, '210000000019', 0)");
        ejecuto(db, "insert into TR600006 (codigo, nombre, pais, tipo_doc, nro_doc) values (1, 'Propietario', 858, 1, '2100')");
        ejecuto(db, "insert into TR600005 (codigo, matricula, propietario, ano, arrastre, cap_carga) values "
                    "(1, 'ABC1234', 1, 2019, 25000, 30)");
        ejecuto(db, "insert into TR600028 (codigo, nombre, nro_doc, pais, tipo_doc) values (1, 'Juan Perez', '41234567', 858, 2)");
        ejecuto(db, "insert into iclientes (codigo, nombre, direccion, tipodocumento, numerodocumento, pais) values "
                    "(1, 'Importadora & Cia', 'Av. Italia 1', 1, '217777770018', 858)");
        ejecuto(db, "insert into TR600001 (codigo) values (1)");
        for (int c = 1; c <= kCrts; ++c) {
            ejecuto(db, QString("insert into TR600004 (codigo, numero, empresa, Consignatario, remitente, destinatario, "
                                "peligrosa) values (%1, 'UY%1', 1, 1, 1, 1, 0)").arg(c));
            for (int i = 1; i <= kLineas; ++i)
                ejecuto(db, QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, moneda, tipobulto, "
                                    "descripcion, saldo) values (%1, %2, 10, 1500.5, 250.125, 2, 'CJ', "
                                    "'Mercaderia general en bultos paletizados, cajas de carton', 1)")
                                .arg(c)
                                .arg(i));
        }
        ajustes::DAE_NAMESPACE.grabo_texto("urn:banco:dae");
        envio.reloj = [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); };
        AutoridadPrueba::comun().emito("BANCO")->p12(almacen.filePath("banco.p12"));
        cert = std::make_unique<TX509Certificate>(almacen.path());
        if (!cert->LoadByCommonName("BANCO")) {
            std::fprintf(stderr, "no se pudo cargar el certificado del banco\n");
            std::exit(1);
        }
        firmador.AssignX509Certificate(cert.get(), true, false);
        errores_dna = &errores_;
        representante = &rep_;
        certificado_x509 = cert.get();
        firmador_x509 = &firmador;
        soap_dna = &soap;
        Mics_a_Enviar = &envio;
        envio.dir_temp = almacen.filePath("tmp");
        creo_tabla(db, "DUA00047 (codigo integer primary key, nombre varchar(250), tranca char(1))");
        ejecuto(db, "insert into TR600029 (codigo, nombre, nro_doc, tipo_doc, userdna, passdna) values "
                    "(1, 'Rep', '210000000019', 1, 'usuario', 'clave')");
        grabo_texto_registro("CERT210000000019", "BANCO");
        ajustes::GATEWAY_DNA.grabo_texto(gateway.url(""));
        for (int n = 1; n <= kMics; ++n) {
            empresa->cargo(1);
            mic_t &m = *mic;
            m.inicializo();
            m.numero = QString("M-%1").arg(n, 4, 10, QChar('0'));
            m.empresa = 1;
            m.tipo_reg = "A";
            m.camion = 1;
            m.chofer = 1;
            m.ciudad_partida = m.ciudad_destino = m.ciudad_salida = m.ciudad_entrada = 100;
            m.fecha_cruce = dias_de_fecha(QDate(2026, 12, 11));
            Mic_CRT_t *e = m.crts.agrego_crt(1);
            e->numero_crt = "UY1";
            for (int i = 1; i <= kLineas; ++i) {
                Mic_linea_t *l = e->lineas.agrego_linea(i);
                l->bultos = 1;
                l->pesobruto = 25;
                l->valor = 150;
            }
            m.salvo(false);
            codigos << m.id();
        }
    }

    // Every manifest pending again as a first registration.
    void pendientes()
    {
        ejecuto(base.db(), "update TR600007 set modificado=1, tipo_reg='A', numero_dna='', numerado=0, estado=0");
        ejecuto(base.db(), "delete from TR600012");
    }

};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

void BM_EnvioCompleto(benchmark::State &st)
{
    Entorno &e = entorno();
    int numero = 0;
    for (auto _ : st) {
        st.PauseTiming();
        e.pendientes();
        ResultadosEnvio res;
        for (int c : e.codigos) {
            FilaEnvio f;
            f.codigo = c;
            f.numero = e.mic_.doy_numero(c);
            res.filas << f;
        }
        st.ResumeTiming();
        envio_dna_t envio(res);
        envio.oficializo = [&](const mic_t &) { e.gateway.numero_manifiesto = QString::number(2026000000 + ++numero); };
        e.gateway.numero_manifiesto = QString::number(2026000000 + ++numero);
        QString error = envio.preparo(1, e.codigos);
        if (!envio.ruta_log.isEmpty()) {
            QFile f(envio.ruta_log);
            f.open(QIODevice::ReadOnly);
            error += " " + QString::fromLocal8Bit(f.readAll().left(300));
        }
        if (error.isEmpty())
            error = envio.envio("Transportes del Sur");
        if (!error.isEmpty()) {
            st.SkipWithError(error.toStdString().c_str());
            break;
        }
        for (const FilaEnvio &f : res.filas)
            if (f.imagen != IMG_ACEPTADO) {
                st.SkipWithError(("not accepted: " + f.respuesta).toStdString().c_str());
                return;
            }
    }
}

void BM_GatewaySolo(benchmark::State &st)
{
    Entorno &e = entorno();
    QStringList firmados;
    for (int c : e.codigos) {
        QStringList l;
        e.envio.armo_mensaje_ws("Transportes del Sur", c, l);
        firmados << e.firmador.SignXml(l.join("\n"));
    }
    for (auto _ : st)
        for (const QString &f : firmados)
            benchmark::DoNotOptimize(e.soap.RequestSoapDna("MANIF", {f}, "usuario", "clave", false, true));
}

BENCHMARK(BM_EnvioCompleto)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GatewaySolo)->Unit(benchmark::kMillisecond)->Iterations(5);

class Tiempos : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred)
                ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    preparo_odbc_pruebas();
    // Settings of the run only: the user's and the machine's stay untouched.
    QTemporaryDir casa(QDir::tempPath() + "/carvant-banco-XXXXXX");
    qputenv("XDG_CONFIG_HOME", (casa.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (casa.path() + "/data").toUtf8());
    qputenv("VELANTRIX_SYSDIR", (casa.path() + "/etc").toUtf8());
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, casa.path() + "/xdg");
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, casa.path() + "/xdg");
    app.setOrganizationName("Velantrix");
    app.setApplicationName("carvant");
    benchmark::Initialize(&argc, argv);
    Tiempos t;
    benchmark::RunSpecifiedBenchmarks(&t);
    const double todo = t.ms["BM_EnvioCompleto/iterations:5"], solo = t.ms["BM_GatewaySolo/iterations:5"];
    if (solo > 0)
        std::printf("send of %d manifests of %d lines: %.2f ms, gateway requests alone %.2f ms; own work %.2f ms a "
                    "manifest; ratio %.2f\n",
                    kMics, kLineas, todo, solo, (todo - solo) / kMics, todo / solo);
    return 0;
}
