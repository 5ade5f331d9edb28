#pragma once
// What the customs messaging benchmarks share: a database with the master
// data, CRTs and catalogues the manifest message reads, every global object
// the builder uses on it and the signing certificate; the start-up of a run
// with settings of its own; and the times it collects.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "banco_comun.h"
#include "core/ajustes.h"
#include "messaging/armado_dae.h"
#include "messaging/mics_a_enviar.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"
#include "support/autoridad_prueba.h"
#include "support/base_prueba.h"
#include "support/globales_mensaje.h"
#include "support/odbc_entorno.h"
#include "support/tablas_prueba.h"

// The database of the run (on `motor`): company 1, truck 1 (inserted by `camion`), driver 1,
// client 1, city 100, `crts` CRTs of `lineas` lines each, the global objects
// pointing at it and the certificate "BANCO" loaded into the signer.
struct BaseMensajeria {
    BasePrueba base, base_dna;  // the operational and the reference database
    GlobalesMensaje objetos{base.db(), base_dna.db()};
    Mics_a_Enviar_t envio;
    registros_envio_t registros{base.db(), base_dna.db()};
    armado_dae_t armado{registros};
    QTemporaryDir almacen;
    std::unique_ptr<TX509Certificate> cert;
    TX509Signer firmador;

    BaseMensajeria(Motor motor, int crts, int lineas, const QString &camion) : base(motor), base_dna(motor)
    {
        DBConn *db = base.db(), *dna = base_dna.db();
        creo_tipos_documento(dna, {"1, 858, 'RUT', 'R.U.T.'", "2, 858, 'CI', 'Cedula'"});
        creo_tabla(dna, "DUA00002 (codigo integer, Codigo_DNA varchar(10))", {"5, '005'"});
        creo_tabla(db, "TR600118 (codigo integer, codigo_dna varchar(10))");
        creo_tabla(dna, "TR600099 (codigo integer, zezezi integer, codigo_dna varchar(10))", {"7, 5, 'LO7'"});
        ejecuto(db, "insert into TR600098 (codigo, pais, codigo_iso, nombre) values (100, 858, 'UYMVD', 'Montevideo')");
        ejecuto(db,
                "insert into TR600110 (codigo, nombre, direccion, pais, tipo_doc, nro_doc) values "
                "(1, 'Transportes del Sur', 'Ruta 5', 858, 1, '210000000019')");
        ejecuto(db, "insert into TR600010 (codigo, tipo_doc_rep, nro_doc_rep, oea) values (1, 1, '210000000019', 0)");
        ejecuto(
            db,
            "insert into TR600006 (codigo, nombre, pais, tipo_doc, nro_doc) values (1, 'Propietario', 858, 1, '2100')");
        ejecuto(db, camion);
        ejecuto(db,
                "insert into TR600028 (codigo, nombre, nro_doc, pais, tipo_doc) values (1, 'Juan Perez', '41234567', "
                "858, 2)");
        ejecuto(db,
                "insert into iclientes (codigo, nombre, direccion, tipodocumento, numerodocumento, pais) values "
                "(1, 'Importadora & Cia', 'Av. Italia 1', 1, '217777770018', 858)");
        ejecuto(db, "insert into TR600001 (codigo) values (1)");
        // Each line holds enough packages for every manifest the send benchmark saves.
        for (int c = 1; c <= crts; ++c) {
            ejecuto(db,
                    QString("insert into TR600004 (codigo, numero, empresa, Consignatario, remitente, destinatario, "
                            "peligrosa) values (%1, 'UY%1', 1, 1, 1, 1, 0)")
                        .arg(c));
            for (int i = 1; i <= lineas; ++i)
                ejecuto(db, QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, moneda, tipobulto, "
                                    "descripcion, saldo) values (%1, %2, 100, 1500.5, 250.125, 2, 'CJ', "
                                    "'Mercaderia general en bultos paletizados, cajas de carton', 1)")
                                .arg(c)
                                .arg(i));
        }
        ajustes::DAE_NAMESPACE.grabo_texto("urn:banco:dae");
        armado.reloj = [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); };
        AutoridadPrueba::comun().emito("BANCO")->p12(almacen.filePath("banco.p12"));
        cert = std::make_unique<TX509Certificate>(almacen.path());
        if (!cert->LoadByCommonName("BANCO")) {
            std::fprintf(stderr, "no se pudo cargar el certificado del banco\n");
            std::exit(1);
        }
        firmador.AssignX509Certificate(cert.get(), true, false);
    }
};

// Prints the runs and keeps, by benchmark name, the median of the adjusted
// wall-clock times of its repetitions that did not fail (the library's own
// aggregates are printed, never kept).
class TiemposMensajeria : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration)
                continue;
            std::vector<double> &v = muestras_[r.run_name.function_name];
            v.push_back(r.GetAdjustedRealTime());
            std::vector<double> o = v;
            std::sort(o.begin(), o.end());
            const size_t n = o.size();
            ms[r.run_name.function_name] = n % 2 ? o[n / 2] : (o[n / 2 - 1] + o[n / 2]) / 2;
        }
    }
    void limpio()
    {
        ms.clear();
        muestras_.clear();
    }
    std::map<std::string, double> ms;

private:
    std::map<std::string, std::vector<double>> muestras_;
};

// A run offscreen, with settings of its own (the user's and the machine's stay
// untouched) in a folder removed at its end.
class EntornoBanco {
public:
    EntornoBanco(int &argc, char **argv) : casa_(QDir::tempPath() + "/carvant-banco-XXXXXX")
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        preparo_odbc_pruebas();
        qputenv("XDG_CONFIG_HOME", (casa_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (casa_.path() + "/data").toUtf8());
        qputenv("VELANTRIX_SYSDIR", (casa_.path() + "/etc").toUtf8());
        app_ = std::make_unique<QApplication>(argc, argv);
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, casa_.path() + "/xdg");
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, casa_.path() + "/xdg");
        app_->setOrganizationName("Velantrix");
        app_->setApplicationName("carvant");
    }

private:
    QTemporaryDir casa_;
    std::unique_ptr<QApplication> app_;
};

// The engine the benchmarks' set-up uses now.
inline Motor motor_banco = Motor::SQLite;

// Runs the registered benchmarks in such a run on each engine in turn
// (SQLite, and PostgreSQL when DOVEZIRUV_PG_PORT is set), with motor_banco
// naming it, three repetitions (or `repeticiones_por_omision`) in random
// order unless the command line says otherwise; after each engine, `imprimo`(engine name, the medians by
// benchmark name), which also drops what that engine's runs set up.
inline void corro_bancos_mensajeria(int &argc, char **argv,
                                    const std::function<void(const char *, std::map<std::string, double> &)> &imprimo,
                                    int repeticiones_por_omision = 3)
{
    EntornoBanco entorno(argc, argv);
    inicio_benchmark_intercalado(argc, argv, repeticiones_por_omision);
    TiemposMensajeria t;
    for (Motor m : {Motor::SQLite, Motor::PostgreSQL}) {
        if (m == Motor::PostgreSQL && !hay_postgres())
            break;
        motor_banco = m;
        t.limpio();
        benchmark::RunSpecifiedBenchmarks(&t);
        imprimo(nombre_motor(m), t.ms);
    }
}
