// The import of a folder of 100 manifest files, each a new CRT of 10 lines
// and a manifest allocating part of every line, through the import engine
// (parse, look-ups, checks, one transaction a file, the file moved) against
// the same rows inserted bare through QSqlQuery, one transaction a file: the
// next keys as maxima, the CRT header, its lines and their descriptions, the
// manifest header, its CRT entry, lines and image, and the balances of the
// CRT lines in one UPDATE. On SQLite and, when DOVEZIRUV_PG_PORT is set, on
// PostgreSQL. Run by hand: build/bench/bench_importo_mics.
#include <QSqlError>
#include <QSqlQuery>

#include "banco_mensajeria.h"
#include "messaging/importacion_prueba.h"
#include "messaging/importo_mics.h"
#include "support/dialogos_grabados.h"

namespace {

constexpr int kArchivos = 100, kLineas = 10;

QByteArray archivo(int n)
{
    QString lineas, asociaciones;
    for (int l = 1; l <= kLineas; ++l) {
        lineas += QString("<LINEA><DESCRIPCION>Mercaderia %1</DESCRIPCION><TIPOBULTO>CJ</TIPOBULTO><BULTOS>20</BULTOS>"
                          "<BRUTO>500</BRUTO><VALOR>3000</VALOR><MONEDA>DOLARES AMERICANOS</MONEDA>"
                          "<VOLUMEN>2.5</VOLUMEN></LINEA>\n")
                      .arg(l);
        asociaciones += QString("<A><EMPRESA>EXT-1</EMPRESA><CRT>B%1</CRT><LINEA>%2</LINEA><BULTOS>5</BULTOS>"
                                "<VALOR>750</VALOR><BRUTO>125</BRUTO><FLETE>100</FLETE><SEGURO>2</SEGURO>"
                                "<MONEDA>DOLARES AMERICANOS</MONEDA><TIPOBULTO>CJ</TIPOBULTO></A>\n")
                            .arg(n)
                            .arg(l);
    }
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<MANIFIESTO><NUMERO>M%1</NUMERO><EMPRESA>EXT-1</EMPRESA><TIPO>EGRESO</TIPO><FCHEMISION>10/12/2026</FCHEMISION>
<PAISORIGEN>URUGUAY</PAISORIGEN><LUGARPARTIDA>Montevideo</LUGARPARTIDA><CIUDADSALIDA>Montevideo</CIUDADSALIDA>
<PAISDESTINO>ARGENTINA</PAISDESTINO><LUGARDESTINO>Buenos Aires</LUGARDESTINO><CIUDADENTRADA>Buenos Aires</CIUDADENTRADA>
<ZEZEZIENTRADA>Paso de los Libres</ZEZEZIENTRADA><LUGAR_OPERENTRADA>Puerto seco</LUGAR_OPERENTRADA>
<ZEZEZIINGRESO>Chuy</ZEZEZIINGRESO><MAT_TRACTOR>ABC1234</MAT_TRACTOR><CHOFER>Juan Perez</CHOFER>
<RUTA>Ruta 5</RUTA>
<CRTS><CRT><NUMCRT>B%1</NUMCRT><EMPRESA>EXT-1</EMPRESA><PAISEMBARQUE>URUGUAY</PAISEMBARQUE>
<REMITENTE>Importadora</REMITENTE><PAISDESTINO>ARGENTINA</PAISDESTINO><CIUDADDESTINO>Buenos Aires</CIUDADDESTINO>
<DESTINATARIO>Importadora</DESTINATARIO><FLETE>1000</FLETE><SEGURO>20</SEGURO>
<LINEAS>
%2</LINEAS>
<IMAGENES><I><IMAGENNUMERO>3</IMAGENNUMERO><IMAGENNUMSECUENCIAL>1</IMAGENNUMSECUENCIAL><REGISTROTIPO>A</REGISTROTIPO></I>
<I><IMAGENNUMERO>4</IMAGENNUMERO><IMAGENNUMSECUENCIAL>2</IMAGENNUMSECUENCIAL><REGISTROTIPO>A</REGISTROTIPO></I></IMAGENES>
</CRT></CRTS>
<ASOCIACIONES>
%3</ASOCIACIONES></MANIFIESTO>
)")
        .arg(n)
        .arg(lineas, asociaciones)
        .toUtf8();
}

struct Entorno {
    BasePrueba base;
    DBConn *db;
    Maestros m;
    QTemporaryDir carpeta;

    explicit Entorno(Motor motor) : base(motor), db(base.db()), m(db) {}

    void escribo_archivos()
    {
        for (int n = 1; n <= kArchivos; ++n) {
            QFile f(carpeta.filePath(QString("m%1.xml").arg(n, 3, 10, QChar('0'))));
            if (!f.open(QIODevice::WriteOnly) || f.write(archivo(n)) <= 0)
                falla("no se pudo escribir " + f.fileName());
        }
        QDir(carpeta.filePath("procesados")).removeRecursively();
    }
    // Everything an import created goes again.
    void vacio()
    {
        for (const char *s : {"delete from TR600007", "delete from TR600008", "delete from TR600009",
                              "delete from TR600128", "delete from DUA00207", "delete from TR600127",
                              "delete from TR600004 where codigo <> 10", "delete from TR600003 where numero <> 10"})
            db->exec(s);
    }
    static void falla(const QString &t)
    {
        std::fprintf(stderr, "%s\n", qPrintable(t));
        std::exit(1);
    }
};

std::map<Motor, std::unique_ptr<Entorno>> entornos;

Entorno &entorno(Motor m)
{
    auto &e = entornos[m];
    if (!e)
        e = std::make_unique<Entorno>(m);
    return *e;
}

void BM_Importo(benchmark::State &st, Motor motor)
{
    Entorno &e = entorno(motor);
    for (auto _ : st) {
        st.PauseTiming();
        e.vacio();
        e.escribo_archivos();
        st.ResumeTiming();
        TListaArchivos lista;
        lista.listo(e.carpeta.path());
        ImportadorMics imp(*mic, *crt);
        int bien = 0;
        for (TArchivoImportar &a : lista.items)
            bien += imp.importo(e.carpeta.path(), a) ? 1 : 0;
        if (bien != kArchivos) {
            for (const TArchivoImportar &a : lista.items)
                if (!a.errores.isEmpty()) {
                    st.SkipWithError((a.nombre + ": " + a.errores.join(" / ")).toStdString().c_str());
                    return;
                }
            st.SkipWithError("not every file was imported");
            return;
        }
    }
}

// The rows of one file, as a careful hand writes them.
void inserto_bare(QSqlQuery &q, int n)
{
    auto exec = [&](const QString &s) {
        if (!q.exec(s))
            Entorno::falla(s + "\n" + q.lastError().text());
    };
    auto maximo = [&](const QString &tabla) {
        exec("select max(codigo) from " + tabla);
        q.next();
        const int c = q.value(0).toInt() + 1;
        q.finish();
        return c;
    };
    const int c = maximo("TR600004");
    const QString cc = QString::number(c);
    exec(QString("insert into TR600004 (codigo, numero, empresa, remitente, destinatario, consignatario, paisorigen, "
                 "paisdestino, destino, origen_mercaderia, monto_flete, monto_seguro, imagen, fecha_creado) values "
                 "(%1, 'B%2', 1, 1, 1, 0, 858, 32, 200, 858, 1000, 20, 4, 46000)")
             .arg(c)
             .arg(n));
    for (int l = 1; l <= kLineas; ++l) {
        exec(QString("insert into TR600003 (numero, linea, tipobulto, valor, bultos, descripcion, pesobruto, moneda, "
                     "volumen, saldo) values (%1, %2, 'CJ', 3000, 20, 'Mercaderia %2', 500, 840, 2.5, 1)")
                 .arg(cc)
                 .arg(l));
        exec(QString("insert into TR600127 values (%1, %2, 0, 'Mercaderia %2')").arg(cc).arg(l));
    }
    const int m = maximo("TR600007");
    const QString mm = QString::number(m);
    exec(QString("insert into TR600007 (codigo, numero, empresa, tipo, estado, tipo_reg, modificado, pais_origen, "
                 "pais_destino, ciudad_partida, ciudad_salida, ciudad_destino, ciudad_entrada, zezezi_entrada, "
                 "lugar_op_entrada, zezezi_ingreso, camion, chofer, ruta1, tipo_transp, fecha_emision) values "
                 "(%1, 'M%2', 1, 1, 0, 'A', 1, 858, 32, 100, 100, 200, 200, 6, 7, 5, 1, 1, 'Ruta 5', 4, 46000)")
             .arg(m)
             .arg(n));
    exec(QString("insert into TR600008 (codigo, cod_crt, numero_dna, imagen, sec_imagen, imagen_num, sec_imagen_num, "
                 "operacion, orden) values (%1, %2, 0, 4, 0, 0, 0, 'A', 0)")
             .arg(mm, cc));
    for (int l = 1; l <= kLineas; ++l)
        exec(QString("insert into TR600009 (codigo, orden, cod_crt, linea, valor, bultos, pesobruto, monto_flete, "
                     "monto_seguro, operacion, numerado, tipobulto) values (%1, %2, %3, %4, 750, 5, 125, 100, 2, 'A', "
                     "0, '')")
                 .arg(mm)
                 .arg(l - 1)
                 .arg(cc)
                 .arg(l));
    exec(QString("insert into TR600128 (mic, crt, orden, imagen, secuencial, operacion) values (%1, %2, 0, 4, 1, 'A')")
             .arg(mm, cc));
    exec("update TR600003 set saldo = case when bultos - coalesce((select sum(m.bultos) from TR600009 m "
         "where m.cod_crt = TR600003.numero and m.linea = TR600003.linea), 0) > 1e-9 then 1 else 0 end "
         "where numero = " + cc);
}

void BM_Bare(benchmark::State &st, Motor motor)
{
    Entorno &e = entorno(motor);
    for (auto _ : st) {
        st.PauseTiming();
        e.vacio();
        st.ResumeTiming();
        QSqlDatabase d = e.db->db();
        QSqlQuery q(d);
        q.setForwardOnly(true);
        for (int n = 1; n <= kArchivos; ++n) {
            if (!d.transaction())
                Entorno::falla("BEGIN: " + d.lastError().text());
            inserto_bare(q, n);
            if (!d.commit())
                Entorno::falla("COMMIT: " + d.lastError().text());
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    std::vector<std::pair<std::string, Motor>> motores{{"SQLite", Motor::SQLite}};
    if (hay_postgres())
        motores.push_back({"PostgreSQL", Motor::PostgreSQL});
    DialogosGrabados dialogos;
    for (const auto &[nombre, m] : motores) {
        benchmark::RegisterBenchmark(("Importo/" + nombre).c_str(), BM_Importo, m)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("Bare/" + nombre).c_str(), BM_Bare, m)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    std::map<std::string, double> ms = corro_bancos_mensajeria(argc, argv);
    for (const auto &[nombre, m] : motores) {
        const double clase = ms["Importo/" + nombre + "/iterations:3"], bare = ms["Bare/" + nombre + "/iterations:3"];
        if (bare > 0)
            std::printf("import %-10s %d files of %d lines / bare statements = %.2f (%.1f ms against %.1f ms)\n",
                        nombre.c_str(), kArchivos, kLineas, clase / bare, clase, bare);
    }
    entornos.clear();
    return 0;
}
