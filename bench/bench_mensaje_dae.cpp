// The DAE message of a manifest with 100 CRT lines (10 CRTs of 10 lines):
// built from the database, signed, zipped and encoded as the gateway client
// posts it, against the signature of the same message alone. Run by hand:
// build/bench/bench_mensaje_dae. Prints both times and their ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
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
#include "support/base_prueba.h"
#include "support/odbc_entorno.h"
#include "support/tablas_prueba.h"

namespace {

constexpr int kCrts = 10, kLineas = 10;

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
        ejecuto(db, "insert into TR600005 (codigo, matricula, propietario, ano, arrastre) values (1, 'ABC1234', 1, 2019, 25000)");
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
    }

    void lleno()
    {
        empresa->cargo(1);
        mic_t &m = *mic;
        m.inicializo();
        m.numero = "M-0001";
        m.numero_dna = "26UY000123";
        m.numerado = true;
        m.tipo_reg = "A";
        m.camion = 1;
        m.chofer = 1;
        m.ciudad_partida = 100;
        m.fecha_cruce = dias_de_fecha(QDate(2026, 12, 11));
        for (int c = 1; c <= kCrts; ++c) {
            Mic_CRT_t *e = m.crts.agrego_crt(c);
            e->numero_crt = "UY" + QString::number(c);
            e->numero_dna = c;
            for (int i = 1; i <= kLineas; ++i) {
                Mic_linea_t *l = e->lineas.agrego_linea(i);
                l->bultos = 10;
                l->pesobruto = 250.125;
                l->valor = 1500.5;
            }
        }
    }

    QByteArray mensaje()
    {
        lleno();
        QStringList l;
        envio.armo_mensaje_cargado(l);
        return l.join("\n").toUtf8();
    }
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

void BM_ArmoFirmoYCodifico(benchmark::State &st)
{
    Entorno &e = entorno();
    e.firmador.firmo_utf8(e.mensaje());  // the key is prepared once, before the loop
    for (auto _ : st) {
        const QByteArray firmado = e.firmador.firmo_utf8(e.mensaje());
        benchmark::DoNotOptimize(TSoapDNA::cuerpo_de("MANIF", QString::fromUtf8(firmado).split("\r\n")));
    }
}

void BM_Armo(benchmark::State &st)
{
    Entorno &e = entorno();
    for (auto _ : st)
        benchmark::DoNotOptimize(e.mensaje());
}

void BM_CargoCrt(benchmark::State &st)
{
    entorno();
    for (auto _ : st)
        benchmark::DoNotOptimize(crt->cargo(1));
}

void BM_CargoCliente(benchmark::State &st)
{
    entorno();
    for (auto _ : st)
        benchmark::DoNotOptimize(clientes->cargo_por_id(1, true));
}

void BM_Parcial(benchmark::State &st)
{
    entorno();
    for (auto _ : st)
        benchmark::DoNotOptimize(afectaciones_crt->crt_es_parcial(1));
}

BENCHMARK(BM_Armo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargoCrt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargoCliente)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parcial)->Unit(benchmark::kMillisecond);

void BM_FirmaSola(benchmark::State &st)
{
    Entorno &e = entorno();
    const QByteArray m = e.mensaje();
    e.firmador.firmo_utf8(m);
    for (auto _ : st)
        benchmark::DoNotOptimize(e.firmador.firmo_utf8(m));
}

BENCHMARK(BM_ArmoFirmoYCodifico)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirmaSola)->Unit(benchmark::kMillisecond);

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
    const double todo = t.ms["BM_ArmoFirmoYCodifico"], firma = t.ms["BM_FirmaSola"];
    if (firma > 0)
        std::printf("manifest of %d CRT lines: build + sign + zip + encode %.2f ms, signature alone %.2f ms; "
                    "ratio %.2f\n",
                    kCrts * kLineas, todo, firma, todo / firma);
    return 0;
}
