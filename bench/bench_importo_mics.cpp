// The import of a folder of 100 manifest files, each a new CRT of 10 lines
// and a manifest allocating part of every line, on SQLite and, when
// DOVEZIRUV_PG_PORT is set, on PostgreSQL: one engine entirely, then the
// other (the importer works through the global objects, which point at the
// engine being run). Run by hand: build/bench/bench_importo_mics
// (BANCO_RONDAS sets more rounds than 11).
//
// Importo: the import engine (parse, look-ups, checks, one transaction a file,
// the copy in "procesados" written before the commit, the file removed).
// Bare: the same result as a careful hand writes it with QSqlQuery, per file:
// the file read and parsed (libxml2), its values read once by name; in one
// transaction the two reads (by number and company) that refuse a stored
// manifest or CRT, the next keys as maxima, full INSERTs of the CRT header,
// its lines and their descriptions, of the manifest header, its CRT entry,
// lines and image, the CRT lines' balances in one UPDATE, the copy written;
// the commit; the file removed. The master data's codes are known beforehand (a run reads each
// once, not per file). Every INSERT checks that it stored its row.
// Filas: the rows alone, inserted bare (no files, no checks), to show what the
// database part costs.
// Each pair runs in strictly alternated rounds (the side going first swapped
// each round). After every run, untimed, the run is checked: every file
// imported (the engine's answer for each), the rows of the 100 manifests and
// CRTs stored, the files moved to "procesados"; a run that fails ends the
// program with 1 before any ratio. Then the database and the folder are put
// back. Printed: the ratios of the medians, Importo / Bare and Importo /
// Filas, with the lowest and highest ratio of one round, and the statements
// one file runs through the engine (SAVEPOINT and RELEASE included) against
// the bare side's.
#include <QSqlError>
#include <QSqlQuery>

#include "banco_comun.h"
#include "banco_mensajeria.h"
#include "messaging/importacion_prueba.h"
#include "messaging/importo_mics.h"
#include "platform/xml_doc.h"
#include "support/dialogos_grabados.h"

namespace {

constexpr int kArchivos = 100, kLineas = 10;

QByteArray archivo(int n)
{
    QString lineas, asociaciones;
    for (int l = 1; l <= kLineas; ++l) {
        lineas += QString(
                      "<LINEA><DESCRIPCION>Mercaderia %1</DESCRIPCION><TIPOBULTO>CJ</TIPOBULTO><BULTOS>20</BULTOS>"
                      "<BRUTO>500</BRUTO><VALOR>3000</VALOR><MONEDA>DOLARES AMERICANOS</MONEDA>"
                      "<VOLUMEN>2.5</VOLUMEN></LINEA>\n")
                      .arg(l);
        asociaciones += QString(
                            "<A><EMPRESA>EXT-1</EMPRESA><CRT>B%1</CRT><LINEA>%2</LINEA><BULTOS>5</BULTOS>"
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
    BasePrueba base, base_dna;  // the operational and the reference database
    DBConn *db;
    Maestros m;
    QTemporaryDir carpeta;

    explicit Entorno(Motor motor) : base(motor), base_dna(motor), db(base.db()), m(db, base_dna.db()) {}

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

// The engine's import of every file of the folder; fails unless each one
// was imported.
void importo_motor(Entorno &e)
{
    TListaArchivos lista;
    lista.listo(e.carpeta.path());
    ImportadorMics imp(*mic, *crt);
    int bien = 0;
    for (TArchivoImportar &a : lista.items)
        bien += imp.importo(e.carpeta.path(), a) ? 1 : 0;
    if (bien == kArchivos && lista.items.size() == kArchivos)
        return;
    for (const TArchivoImportar &a : lista.items)
        if (!a.errores.isEmpty())
            Entorno::falla("importo: " + a.nombre + ": " + a.errores.join(" / "));
    Entorno::falla(QString("importo: %1 of %2 files imported").arg(bien).arg(lista.items.size()));
}

// What a careful hand reads of a file: the texts of an element's children
// by name, each read once.
using Textos = QHash<QString, QString>;

Textos textos(const XmlNodo &n)
{
    Textos t;
    for (const XmlNodo &h : n.hijos())
        if (h.es_elemento_texto())
            t.insert(h.nombre(), h.texto().trimmed());
    return t;
}

QList<Textos> hijos(const XmlNodo &n, const char *lista)
{
    QList<Textos> l;
    if (const XmlNodo x = n.hijo(lista))
        for (const XmlNodo &h : x.hijos())
            l << textos(h);
    return l;
}

// The bare side's statements, each checked; an INSERT must store its row.
struct Bare {
    QSqlQuery &q;
    int sentencias = 0;

    void exec(const QString &s)
    {
        ++sentencias;
        if (!q.exec(s))
            Entorno::falla(s + "\n" + q.lastError().text());
        if (s.startsWith("insert") && q.numRowsAffected() != 1)
            Entorno::falla(s + "\nstored no row");
    }
    int maximo(const QString &tabla)
    {
        exec("select max(codigo) from " + tabla);
        const int c = q.next() ? q.value(0).toInt() + 1 : 1;
        q.finish();
        return c;
    }
    bool hay(const QString &s)
    {
        exec(s);
        const bool h = q.next();
        q.finish();
        return h;
    }
    static QString texto(QString t) { return "'" + t.replace("'", "''") + "'"; }
    static QString real(const QString &t) { return QString::number(t.toDouble(), 'f', 6); }
};

// The rows of one manifest (its CRT and allocations), as a careful hand
// writes them; the values of the file, the master data's codes as known.
void inserto_filas(Bare &b, const Textos &m, const Textos &c, const QList<Textos> &lineas,
                   const QList<Textos> &asociaciones, const QList<Textos> &imagenes)
{
    const int cc = b.maximo("TR600004");
    const Textos &ultima = imagenes.isEmpty() ? Textos{} : imagenes.last();
    b.exec(QString("insert into TR600004 (codigo, numero, empresa, remitente, destinatario, consignatario, paisorigen, "
                   "paisdestino, destino, origen_mercaderia, monto_flete, monto_seguro, imagen, fecha_creado) values "
                   "(%1, %2, 1, 1, 1, 0, 858, 32, 200, 858, %3, %4, %5, 46000)")
               .arg(cc)
               .arg(Bare::texto(c["NUMCRT"]), Bare::real(c["FLETE"]), Bare::real(c["SEGURO"]))
               .arg(ultima["IMAGENNUMERO"].toInt()));
    int l = 0;
    for (const Textos &x : lineas) {
        ++l;
        b.exec(QString("insert into TR600003 (numero, linea, tipobulto, valor, bultos, descripcion, pesobruto, moneda, "
                       "volumen, saldo) values (%1, %2, %3, %4, %5, %6, %7, 840, %8, 1)")
                   .arg(cc)
                   .arg(l)
                   .arg(Bare::texto(x["TIPOBULTO"]), Bare::real(x["VALOR"]), Bare::real(x["BULTOS"]),
                        Bare::texto(x["DESCRIPCION"]), Bare::real(x["BRUTO"]), Bare::real(x["VOLUMEN"])));
        b.exec(
            QString("insert into TR600127 values (%1, %2, 0, %3)").arg(cc).arg(l).arg(Bare::texto(x["DESCRIPCION"])));
    }
    const int mm = b.maximo("TR600007");
    b.exec(QString("insert into TR600007 (codigo, numero, empresa, tipo, estado, tipo_reg, modificado, pais_origen, "
                   "pais_destino, ciudad_partida, ciudad_salida, ciudad_destino, ciudad_entrada, zezezi_entrada, "
                   "lugar_op_entrada, zezezi_ingreso, camion, chofer, ruta1, tipo_transp, fecha_emision) values "
                   "(%1, %2, 1, 1, 0, 'A', 1, 858, 32, 100, 100, 200, 200, 6, 7, 5, 1, 1, %3, 4, 46000)")
               .arg(mm)
               .arg(Bare::texto(m["NUMERO"]), Bare::texto(m["RUTA"])));
    b.exec(QString("insert into TR600008 (codigo, cod_crt, numero_dna, imagen, sec_imagen, imagen_num, sec_imagen_num, "
                   "operacion, orden) values (%1, %2, 0, %3, 0, 0, 0, 'A', 0)")
               .arg(mm)
               .arg(cc)
               .arg(ultima["IMAGENNUMERO"].toInt()));
    int orden = 0;
    for (const Textos &a : asociaciones) {
        b.exec(QString("insert into TR600009 (codigo, orden, cod_crt, linea, valor, bultos, pesobruto, monto_flete, "
                       "monto_seguro, operacion, numerado, tipobulto) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, 'A', "
                       "0, '')")
                   .arg(mm)
                   .arg(orden++)
                   .arg(cc)
                   .arg(a["LINEA"].toInt())
                   .arg(Bare::real(a["VALOR"]), Bare::real(a["BULTOS"]), Bare::real(a["BRUTO"]), Bare::real(a["FLETE"]),
                        Bare::real(a["SEGURO"])));
    }
    b.exec(QString("insert into TR600128 (mic, crt, orden, imagen, secuencial, operacion) values (%1, %2, 0, %3, %4, "
                   "%5)")
               .arg(mm)
               .arg(cc)
               .arg(ultima["IMAGENNUMERO"].toInt())
               .arg(ultima["IMAGENNUMSECUENCIAL"].toInt() - 1)
               .arg(Bare::texto(ultima["REGISTROTIPO"])));
    b.exec(
        "update TR600003 set saldo = case when bultos - coalesce((select sum(m.bultos) from TR600009 m "
        "where m.cod_crt = TR600003.numero and m.linea = TR600003.linea), 0) > 1e-9 then 1 else 0 end "
        "where numero = " +
        QString::number(cc));
}

// One file imported by a careful hand: read, parsed, checked against what is
// stored, its rows and the processed copy written in one transaction, the file
// removed after the commit.
void importo_bare(QSqlDatabase &d, Bare &b, const QDir &dir, const QString &nombre)
{
    QFile f(dir.filePath(nombre));
    if (!f.open(QIODevice::ReadOnly))
        Entorno::falla("no se pudo abrir " + nombre);
    const QByteArray texto = f.readAll();
    f.close();
    XmlDoc doc;
    if (!doc.cargo(texto) || !doc.raiz())
        Entorno::falla(nombre + ": XML mal formado");
    const XmlNodo raiz = doc.raiz();
    const Textos m = textos(raiz);
    const XmlNodo x = raiz.hijo("CRTS").hijo("CRT");
    const Textos c = textos(x);
    const QList<Textos> lineas = hijos(x, "LINEAS"), imagenes = hijos(x, "IMAGENES"),
                        asociaciones = hijos(raiz, "ASOCIACIONES");

    if (!d.transaction())
        Entorno::falla("BEGIN: " + d.lastError().text());
    if (b.hay("select codigo from TR600007 where numero = " + Bare::texto(m["NUMERO"]) + " and empresa = 1") ||
        b.hay("select codigo from TR600004 where numero = " + Bare::texto(c["NUMCRT"]) + " and empresa = 1"))
        Entorno::falla(nombre + ": ya existe");
    inserto_filas(b, m, c, lineas, asociaciones, imagenes);
    QDir().mkpath(dir.filePath("procesados"));
    QFile pro(dir.filePath("procesados/" + nombre + ".pro"));
    if (!pro.open(QIODevice::WriteOnly) || pro.write(texto) != texto.size() || !pro.flush())
        Entorno::falla("no se pudo escribir " + pro.fileName());
    pro.close();
    if (!d.commit())
        Entorno::falla("COMMIT: " + d.lastError().text());
    if (!QFile::remove(dir.filePath(nombre)))
        Entorno::falla("no se pudo quitar " + nombre);
}

// The bare import of every file of the folder; the statements of one file.
int importo_bare_carpeta(Entorno &e)
{
    QSqlDatabase d = e.db->db();
    QSqlQuery q(d);
    q.setForwardOnly(true);
    Bare b{q};
    const QDir dir(e.carpeta.path());
    const QStringList archivos = dir.entryList({"*.xml"}, QDir::Files, QDir::Name);
    if (archivos.size() != kArchivos)
        Entorno::falla("bare: the folder does not hold every file");
    for (const QString &a : archivos)
        importo_bare(d, b, dir, a);
    return b.sentencias / kArchivos;
}

// The rows of every file, read once before the rounds: what the rows-alone
// side inserts.
struct Filas {
    QList<std::array<Textos, 2>> cabezales;
    QList<std::array<QList<Textos>, 3>> listas;

    explicit Filas(Entorno &e)
    {
        e.escribo_archivos();
        const QDir dir(e.carpeta.path());
        for (const QString &a : dir.entryList({"*.xml"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(a));
            XmlDoc doc;
            if (!f.open(QIODevice::ReadOnly) || !doc.cargo(f.readAll()))
                Entorno::falla("no se pudo leer " + a);
            const XmlNodo x = doc.raiz().hijo("CRTS").hijo("CRT");
            cabezales.append({textos(doc.raiz()), textos(x)});
            listas.append({hijos(x, "LINEAS"), hijos(doc.raiz(), "ASOCIACIONES"), hijos(x, "IMAGENES")});
        }
    }
    // The rows alone, no files and no checks, a transaction a manifest.
    void inserto(Entorno &e) const
    {
        QSqlDatabase d = e.db->db();
        QSqlQuery q(d);
        q.setForwardOnly(true);
        Bare b{q};
        for (int n = 0; n < cabezales.size(); ++n) {
            if (!d.transaction())
                Entorno::falla("BEGIN: " + d.lastError().text());
            inserto_filas(b, cabezales[n][0], cabezales[n][1], listas[n][0], listas[n][1], listas[n][2]);
            if (!d.commit())
                Entorno::falla("COMMIT: " + d.lastError().text());
        }
    }
};

// What one run must have left: the rows of every manifest and CRT of the
// files (besides the stored CRT 10 and its two lines), the packages each
// allocation takes, and, for a run from the files, every file moved to
// "procesados".
void compruebo(Entorno &e, const char *lado, bool archivos)
{
    const int n = kArchivos, l = kArchivos * kLineas;
    const std::pair<const char *, int> cuentas[] = {
        {"select count(*) from TR600007", n},
        {"select count(*) from TR600008", n},
        {"select count(*) from TR600009", l},
        {"select count(*) from TR600128", n},
        {"select count(*) from TR600004", n + 1},
        {"select count(*) from TR600003", l + 2},
        {"select count(*) from TR600127", l},
        {"select sum(bultos) from TR600009", l * 5},
        {"select count(*) from TR600003 where saldo = 1", l + 2},
    };
    QSqlQuery q(e.db->db());
    for (const auto &[sql, esperado] : cuentas) {
        if (!q.exec(sql) || !q.next())
            Entorno::falla(QString(lado) + ": " + sql + ": " + q.lastError().text());
        if (q.value(0).toInt() != esperado)
            Entorno::falla(QString("%1: %2 gives %3, not %4").arg(lado, sql).arg(q.value(0).toInt()).arg(esperado));
        q.finish();
    }
    if (!archivos)
        return;
    const QDir dir(e.carpeta.path());
    if (!dir.entryList({"*.xml"}, QDir::Files).isEmpty() ||
        QDir(dir.filePath("procesados")).entryList({"*.pro"}, QDir::Files).size() != kArchivos)
        Entorno::falla(QString(lado) + ": the files were not all moved to procesados");
}

// One engine, entirely: its set-up (the global objects on its database),
// both comparisons, the statements of one file, and its set-up dropped.
void corro_motor(const std::string &nombre, Motor motor)
{
    Entorno e(motor);
    const Filas filas(e);
    const std::string que = std::to_string(kArchivos) + " files of " + std::to_string(kLineas) + " lines";
    // Which side ran last, for the untimed check after it.
    enum class Lado { Importo, Bare, Filas } ultimo = Lado::Importo;
    const auto entre = [&] {
        switch (ultimo) {
        case Lado::Importo:
            compruebo(e, "importo", true);
            break;
        case Lado::Bare:
            compruebo(e, "bare", true);
            break;
        case Lado::Filas:
            compruebo(e, "rows alone", false);
            break;
        }
        e.vacio();
        e.escribo_archivos();
    };
    int sentencias_bare = 0;
    const auto importo = [&] {
        importo_motor(e);
        ultimo = Lado::Importo;
    };
    e.vacio();
    e.escribo_archivos();
    imprimo_par("import", nombre, que + " (the bare side: a careful hand)",
                comparo(
                    importo,
                    [&] {
                        sentencias_bare = importo_bare_carpeta(e);
                        ultimo = Lado::Bare;
                    },
                    entre));
    imprimo_par("import", nombre, que + " (the bare side: the rows alone)",
                comparo(
                    importo,
                    [&] {
                        filas.inserto(e);
                        ultimo = Lado::Filas;
                    },
                    entre));

    // The statements of one more run, untimed.
    int n = 0;
    observo_sql([&n, db = e.db](const DBConn *c, const QString &) {
        if (c == db)
            ++n;
    });
    importo_motor(e);
    observo_sql({});
    compruebo(e, "importo", true);
    std::printf("import %-10s statements per file (commit apart): engine %d, bare %d\n", nombre.c_str(), n / kArchivos,
                sentencias_bare);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    EntornoBanco entorno(argc, argv);
    DialogosGrabados dialogos;
    corro_motor("SQLite", Motor::SQLite);
    if (hay_postgres())
        corro_motor("PostgreSQL", Motor::PostgreSQL);
    return salida_banco();
}
