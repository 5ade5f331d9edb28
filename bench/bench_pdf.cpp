// Composing a manifest of five CRTs (the face sheet and two continuation
// sheets) and rendering it to one PDF with the factory templates, as the PDF
// export does without its questions; and the rendering alone. SQLite and,
// when DOVEZIRUV_PG_PORT is set, PostgreSQL. Run by hand: build/bench/bench_pdf.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "core/mensajes.h"
#include "core/consultas_generales.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/monedas.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "printing/armado_campos.h"
#include "printing/armo_impresion.h"
#include "printing/pasos_impresion.h"
#include "printing/datos_impresion.h"
#include "printing/impresion.h"
#include "printing/impresion_salida.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "printing/tdatos.h"

namespace {

constexpr int kCrts = 5, kLineas = 2, kMic = 1;  // the face sheet and two continuation sheets

class DialogosMudos : public TDialogos {
public:
    bool mensaje(TipoMensaje, const QString &, bool) override { return false; }
    void error_sistema(const QStringList &) override {}
    bool pido_texto(const QString &, const QString &, QString &) override { return false; }
    QString archivo_abrir(const QString &, const QString &, const QString &) override { return {}; }
    QString archivo_guardar(const QString &, const QString &, const QString &) override { return {}; }
    QString directorio(const QString &, const QString &) override { return {}; }
};

[[noreturn]] void falla(const QString &e)
{
    std::fprintf(stderr, "%s\n", qPrintable(e));
    std::exit(1);
}

QString cadena_pg(const QString &b)
{
    return "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=" + qEnvironmentVariable("DOVEZIRUV_PG_PORT") +
           ";DATABASE=" + b + ";Protocol=7.4-2;";
}

// One database of the engine, dropped afterwards.
struct Base {
    QTemporaryDir dir;
    DBConn db;
    QString base_pg;

    Base(bool postgres, const QString &nombre)
    {
        TDBParameters p;
        if (postgres) {
            DBConn admin;
            TDBParameters a;
            a.Alias = cadena_pg("postgres");
            if (!admin.Connect(a))
                falla(admin.lastError());
            base_pg = QString("bench_pdf_%1_%2").arg(nombre).arg(QCoreApplication::applicationPid());
            admin.exec("DROP DATABASE IF EXISTS " + base_pg);
            admin.exec("CREATE DATABASE " + base_pg + " ENCODING 'UTF8' TEMPLATE template0");
            p.Alias = cadena_pg(base_pg);
        } else {
            p.Path = dir.path() + "/" + nombre + ".db";
        }
        if (!db.Connect(p))
            falla(db.lastError());
    }
    ~Base()
    {
        db.DeConnect();
        if (base_pg.isEmpty())
            return;
        DBConn admin;
        TDBParameters a;
        a.Alias = cadena_pg("postgres");
        if (admin.Connect(a))
            admin.exec("DROP DATABASE IF EXISTS " + base_pg);
    }
};

struct Entorno {
    Base mic_b, dna_b;
    DBConn &db, &dna;
    std::unique_ptr<crt_t> c;
    std::unique_ptr<mic_t> m;
    std::unique_ptr<TPaises> pa;
    std::unique_ptr<aduanas_t> ad;
    std::unique_ptr<lugar_operativo_t> lu;
    std::unique_ptr<TVlxQuery> qm, qd;
    std::unique_ptr<Tdatos> da;
    std::unique_ptr<TArmado_campos> ar;

    explicit Entorno(bool postgres)
        : mic_b(postgres, "mic"), dna_b(postgres, "dna"), db(mic_b.db), dna(dna_b.db)
    {
        const QString fuente = QFileInfo(QString(__FILE__)).dir().absolutePath() + "/..";
        cargo_carpeta_sql(&dna, fuente + "/data/dna");
        Tmonedas monedas_dna(&dna, false);
        {
            empresa_t e(&db);
            camiones_t ca(&db);
            propietarios_t p(&db);
            chofer_t ch(&db);
            semis_t s(&db);
            ciudades_t ci(&db);
            clientes_t cl(&db, &db);
        }
        c = std::make_unique<crt_t>(&db);
        m = std::make_unique<mic_t>(&db);
        {
            TVlxQuery a(&db), b(&db), x(&db), d(&dna);
            int ult = 0;
            Actualizador act(a, b, x, &d, ult);
            registro_pasos_impresion();
            paso_registrado(17)(act);
        }
        lleno();
        pa = std::make_unique<TPaises>(&dna);
        ad = std::make_unique<aduanas_t>(&dna, &db);
        lu = std::make_unique<lugar_operativo_t>(&dna);
        qm = std::make_unique<TVlxQuery>(&db);
        qd = std::make_unique<TVlxQuery>(&dna);
        da = std::make_unique<Tdatos>(&db, &dna);
        ar = std::make_unique<TArmado_campos>(&db, &dna);
        paises = pa.get();
        aduanas = ad.get();
        lugar_operativo = lu.get();
        cons_mic = qm.get();
        cons_dna = qd.get();
        datos = da.get();
        armado_campos = ar.get();
        crt = c.get();
        mic = m.get();
        if (!m->cargo(kMic))
            falla("no se cargo el manifiesto");
        armo_campos_impresion(1, kMic, true);
    }

    void lleno()
    {
        DBConn::Transaction tx(db);
        db.exec("create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), hasta varchar(8), "
                "pais integer, codigo_dna varchar(50))");
        db.exec("insert into TR600110 (codigo, nombre, direccion, ciudad, pais, nro_doc) values "
                "(1, 'TRANSPORTES DEL ESTE', 'RUTA 5 KM 20', 'MONTEVIDEO', 858, '210000000011')");
        db.exec("insert into TR600010 (codigo, nro_doc_ext, nro_permiso) values (1, 'EXT-1', 'PERM-9')");
        db.exec("insert into TR600006 (codigo, nombre, direccion, pais, rol) values (1, 'PROPIETARIO SA', 'CALLE 1', 858, 'R')");
        db.exec("insert into TR600005 (codigo, matricula, propietario, marca, ano) values (1, 'STP1234', 1, 'VOLVO', 2019)");
        db.exec("insert into TR600028 (codigo, nombre, nro_doc) values (1, 'JUAN PEREZ', '12345678')");
        db.exec("insert into TR600098 (codigo, pais, nombre) values (2, 32, 'BUENOS AIRES')");
        for (int k = 1; k <= 2; ++k) {
            db.exec(QString("insert into iclientes (codigo, nombre, direccion, pais, numerodocumento) values "
                            "(%1, 'CLIENTE %1', 'DIRECCION %1', 858, 'DOC-%1')").arg(k));
            db.exec(QString("insert into TR600001 (codigo, nombre, ciunom) values (%1, 'CLIENTE %1', 'CIUDAD')").arg(k));
        }
        db.exec(QString("insert into TR600007 (codigo, numero, empresa, camion, chofer, pais_destino, pais_origen, "
                        "fecha_emision, zezezi_partida, zezezi_ingreso, ciudad_destino, transito, ruta1) values "
                        "(%1, 'M-1', 1, 1, 1, 32, 858, '20240316', 12, 0, 2, 1, 'RUTA 5')").arg(kMic));
        for (int c = 1; c <= kCrts; ++c) {
            db.exec(QString("insert into TR600004 (codigo, numero, empresa, remitente, destinatario, consignatario, "
                            "PaisOrigen, PaisDestino, destino, fechaemision, factura) values "
                            "(%1, 'CRT-%1', 1, 1, 2, 2, 858, 32, 2, '20240315', 'F-%1')").arg(c));
            db.exec(QString("insert into TR600008 (codigo, orden, cod_crt, operacion) values (%1, %2, %2, 'A')")
                        .arg(kMic).arg(c));
            for (int l = 1; l <= kLineas; ++l) {
                db.exec(QString("insert into TR600003 (numero, linea, bultos, valor, pesobruto, pesoneto, moneda, "
                                "tipobulto, descripcion, saldo) values (%1, %2, 10, 100, 50, 45, 858, 'BA', "
                                "'MERCADERIA %1-%2', 0)").arg(c).arg(l));
                db.exec(QString("insert into TR600009 (codigo, orden, cod_crt, linea, bultos, valor, pesobruto, "
                                "monto_flete, monto_seguro, operacion, numerado, tipobulto) values "
                                "(%1, %2, %3, %4, 10, 100, 50, 0, 0, 'A', 0, 'BA')").arg(kMic).arg(l - 1).arg(c).arg(l));
            }
        }
        tx.commit();
    }

    // The manifest's pages from its stored values, written as one PDF.
    void exporto(const QString &ruta)
    {
        PlantillaImpresion_t t(&dna, &db);
        DatosImpresion_t cara(&dna), cont(&dna);
        cara.CargoPorCodigo(1);
        cont.CargoPorCodigo(3);
        std::vector<std::unique_ptr<PaginaRender>> paginas;
        auto hoja = [&](int plantilla, DatosImpresion_t &j, int tipo, int orden) {
            if (!t.CargoPorCodigoDNA(plantilla, true))
                falla("sin plantilla de fabrica");
            Tdatos v(&db, &dna);
            v.cargo(tipo, kMic, orden);
            QHash<QString, QStringList> e;
            for (int i = 0; i < v.Count(); ++i)
                e.insert(v.get_item(i)->nombre, v.get_item(i)->datos);
            j.Relleno(e, false, true);
            FuentesRender f;
            f.agrego(&j);
            paginas.push_back(std::make_unique<PaginaRender>(t, f));
        };
        hoja(1, cara, 1, 0);
        const int n = continuaciones_guardadas(&db, kMic);
        for (int k = 1; k <= n; ++k)
            hoja(3, cont, 3, k);
        std::vector<const PaginaRender *> ps;
        for (const auto &p : paginas)
            ps.push_back(p.get());
        if (ps.size() != 3 || !escribo_pdf(ruta, ps, {}))
            falla("no se escribio el PDF");
    }
};

std::map<std::string, std::unique_ptr<Entorno>> entornos;

Entorno &entorno(const std::string &motor)
{
    auto &e = entornos[motor];
    if (!e)
        e = std::make_unique<Entorno>(motor == "PostgreSQL");
    paises = e->pa.get();
    aduanas = e->ad.get();
    lugar_operativo = e->lu.get();
    cons_mic = e->qm.get();
    cons_dna = e->qd.get();
    datos = e->da.get();
    armado_campos = e->ar.get();
    crt = e->c.get();
    mic = e->m.get();
    return *e;
}

void compongo_y_exporto(benchmark::State &st, std::string motor)
{
    Entorno &e = entorno(motor);
    const QString ruta = e.mic_b.dir.path() + "/M-1_MIC.pdf";
    for (auto _ : st) {
        armo_campos_impresion(1, kMic, true);
        e.exporto(ruta);
    }
}

void solo_exporto(benchmark::State &st, std::string motor)
{
    Entorno &e = entorno(motor);
    const QString ruta = e.mic_b.dir.path() + "/M-1_MIC.pdf";
    for (auto _ : st)
        e.exporto(ruta);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogosMudos mudos;
    instalo_dialogos(&mudos);
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> motores{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("DOVEZIRUV_PG_PORT"))
        motores.push_back("PostgreSQL");
    for (const std::string &m : motores) {
        benchmark::RegisterBenchmark(("componer_y_exportar_pdf/" + m).c_str(), compongo_y_exporto, m)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("exportar_pdf/" + m).c_str(), solo_exporto, m)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    entornos.clear();
    return 0;
}
