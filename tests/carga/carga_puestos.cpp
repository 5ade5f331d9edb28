// Load test of several workstations on one PostgreSQL database.
//
//     carga_puestos [puestos] [segundos]
//
// Makes a new database in the tests' PostgreSQL cluster (DOVEZIRUV_PG_PORT),
// starts `puestos` copies of itself as separate processes, each of them a
// workstation that for `segundos` seconds saves new CRTs and new manifests
// (allocating lines of CRTs that every workstation shares, on purpose more
// than they hold), edits and deletes its own documents, in the order the
// windows do it. Then it checks in SQL what must hold whatever happened, and
// prints the figures. Run with arguments by hand (exit code 0: every check
// held; 1: one failed; 77: no cluster); without them it is the GoogleTest
// case CargaPuestos.Corta of the test command.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "core/dbconn.h"
#include "core/vlx_query.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/numeraciones.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/odbc_entorno.h"

namespace {

constexpr int kCrtsCompartidos = 4;
constexpr int kEmpresas = 2;

void escribo(const QString &t)
{
    std::fprintf(stdout, "%s\n", t.toUtf8().constData());
    std::fflush(stdout);
}

std::unique_ptr<DBConn> conecto(const QString &base)
{
    auto db = std::make_unique<DBConn>();
    TDBParameters p;
    p.Alias = cadena_postgres(base);
    if (!db->Connect(p))
        throw std::runtime_error(("no se pudo conectar: " + db->lastError()).toStdString());
    return db;
}

QString uno(DBConn *db, const QString &sql)
{
    TVlxQuery q(db);
    q.Open({sql});
    return q.Eof() ? QString() : q.Field(0).AsString();
}

// The proposal a window shows for a company's next document.
void propuesta(DBConn *db, int empresa, const QString &tipo, QString &texto, int &numero)
{
    Numeraciones_t n(db);
    n.cargo(empresa);
    const Numeracion_t *e = n.doy_numeracion_para_pais(0);
    numero = (tipo == "CRT" ? e->crt : e->mic) + 1;
    texto = numeracion::formateo_numero(numero, tipo == "CRT" ? e->formato_crt : e->formato_mic);
}

void lleno_crt(crt_t &c, int empresa, const QString &marca, int lineas, double bultos)
{
    c.inicializo();
    c.empresa = empresa;
    c.factura = marca;
    c.Monto_Flete = 100;
    for (int i = 1; i <= lineas; ++i) {
        crt_lin_t *l = c.add();
        l->linea = i;
        l->bultos = bultos;
        l->pesobruto = 10 * bultos;
        l->valor = 100;
    }
}

// ---- One workstation ----

int puesto(const QString &base, int id, int segundos, const QString &archivo)
{
    DialogosGrabados dialogos;
    auto db = conecto(base);
    crt_t c(db.get());
    mic_t m(db.get());
    Numeraciones_t numeraciones(db.get());
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QTextStream log(&f);
    QRandomGenerator azar(quint32(id * 7919 + 17));
    std::map<int, QString> mis_crts, mis_mics;  // code -> creation mark
    int k = 0;
    QElapsedTimer reloj;
    reloj.start();
    // The reason a save raised; null when it went through.
    const auto fallo_de = [](const std::function<void()> &guardo) {
        try {
            guardo();
            return QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    };
    auto anoto = [&](const QString &op, const QString &marca, bool ok, int codigo, const QString &mensaje) {
        log << op << '\t' << marca << '\t' << (ok ? "ok" : "falla") << '\t' << codigo << '\t'
            << QString(mensaje).replace('\n', ' ').replace('\r', ' ').replace('\t', ' ') << '\n';
        log.flush();
    };
    while (reloj.elapsed() < segundos * 1000) {
        const QString marca = QString("p%1-%2").arg(id).arg(++k);
        const int op = azar.bounded(100);
        const int empresa = 1 + azar.bounded(kEmpresas);
        try {
            if (op < 25) {
                // A new CRT: the window proposes, the save takes the number.
                QString texto;
                int prop = 0;
                propuesta(db.get(), empresa, "CRT", texto, prop);
                lleno_crt(c, empresa, marca, 2, 5);
                c.Numero = texto;
                const QString motivo = fallo_de([&] {
                    c.salvo({}, [&] {
                        c.Numero = numeraciones.numero_en_la_transaccion(empresa, "CRT", 0, texto, prop);
                    });
                });
                const bool ok = motivo.isNull();
                if (ok)
                    mis_crts[c.Codigo] = marca;
                anoto("CRT", marca, ok, ok ? c.Codigo : 0, motivo);
            } else if (op < 60) {
                // A new manifest allocating lines of shared and recent CRTs.
                QString texto;
                int prop = 0;
                propuesta(db.get(), empresa, "MIC", texto, prop);
                m.inicializo();
                m.empresa = empresa;
                m.Observaciones = marca;
                std::set<std::pair<int, int>> elegidas;
                const int n = 1 + azar.bounded(3);
                for (int i = 0; i < n; ++i) {
                    int crt = 1 + azar.bounded(kCrtsCompartidos);
                    if (azar.bounded(3) == 0) {
                        const int otro = uno(db.get(), "select codigo from TR600004 order by random() limit 1").toInt();
                        if (otro > 0)
                            crt = otro;
                    }
                    const int linea = 1 + azar.bounded(2);
                    if (!elegidas.insert({crt, linea}).second)
                        continue;
                    Mic_linea_t *l = m.crts.agrego_crt(crt)->lineas.agrego_linea(linea);
                    l->bultos = 1 + azar.bounded(4);
                }
                const int antes = m.id();
                try {
                    db->reintento_bloqueo([&] {
                        m.repongo_id(antes);
                        DBConn::Transaction tx(*db);
                        m.numero = numeraciones.numero_en_la_transaccion(empresa, "MIC", 0, texto, prop);
                        m.salvo(false);
                        tx.commit();
                    });
                    mis_mics[m.id()] = marca;
                    anoto("MIC", marca, true, m.id(), {});
                } catch (const std::exception &e) {
                    m.repongo_id(antes);
                    anoto("MIC", marca, false, 0, QString::fromUtf8(e.what()));
                }
            } else if (op < 75 && !mis_mics.empty()) {
                // An edit of one of its manifests.
                auto it = std::next(mis_mics.begin(), azar.bounded(int(mis_mics.size())));
                const int cod = it->first;
                if (!m.cargo(cod))
                    throw std::runtime_error("no se pudo cargar el manifiesto");
                m.celular = marca;
                try {
                    m.salvo(false);
                    anoto("EDMIC", marca, true, cod, {});
                } catch (const std::exception &e) {
                    anoto("EDMIC", marca, false, cod, QString::fromUtf8(e.what()));
                }
            } else if (op < 85 && !mis_crts.empty()) {
                auto it = std::next(mis_crts.begin(), azar.bounded(int(mis_crts.size())));
                const int cod = it->first;
                if (!c.cargo(cod))
                    throw std::runtime_error("no se pudo cargar el CRT");
                c.lugar_carga = marca;
                const QString motivo = fallo_de([&] { c.salvo(); });
                anoto("EDCRT", marca, motivo.isNull(), cod, motivo);
            } else if (op < 93 && !mis_mics.empty()) {
                auto it = std::next(mis_mics.begin(), azar.bounded(int(mis_mics.size())));
                try {
                    m.eliminar(it->first);
                    anoto("BAJAMIC", it->second, true, it->first, {});
                    mis_mics.erase(it);
                } catch (const std::exception &e) {
                    anoto("BAJAMIC", it->second, false, it->first, QString::fromUtf8(e.what()));
                }
            } else if (!mis_crts.empty()) {
                // Refused while a manifest carries it.
                auto it = std::next(mis_crts.begin(), azar.bounded(int(mis_crts.size())));
                const bool ok = c.elimino(it->first);
                anoto("BAJACRT", it->second, ok, it->first, ok ? QString() : dialogos.textos().value(dialogos.textos().size() - 1));
                if (ok)
                    mis_crts.erase(it);
            }
        } catch (const std::exception &e) {
            anoto("OTRO", marca, false, 0, QString::fromUtf8(e.what()));
        }
    }
    return 0;
}

// ---- The coordinator ----

struct Linea {
    QString op, marca;
    bool ok;
    int codigo;
    QString mensaje;
};

// What a run found: the checks that failed and how many operations of each
// kind the workstations reported stored.
struct Carga {
    bool omitida = false;
    QStringList fallas;
    std::map<QString, int> bien;
    int operaciones = 0;
};

Carga coordinador(const QString &programa, int puestos, int segundos)
{
    Carga r;
    if (!hay_postgres()) {
        escribo("sin servidor PostgreSQL de pruebas (DOVEZIRUV_PG_PORT): se omite");
        r.omitida = true;
        return r;
    }
    DialogosGrabados dialogos;
    const QString base = creo_base_postgres();
    {
        auto db = conecto(base);
        crt_t c(db.get());
        mic_t m(db.get());
        db->exec("create table TR600018 (codigo integer,pais integer,mic integer,crt integer,"
                 "formato_mic varchar(50),formato_crt varchar(50))");
        db->exec("create unique index TR600018PX on TR600018 (codigo,pais)");
        for (int e = 1; e <= kEmpresas; ++e)
            db->exec(QString("insert into TR600018 values (%1, 0, 0, 0, 'M%1-@00000', 'C%1-@00000')").arg(e));
        // The CRTs every workstation allocates: two lines of 20 packages each.
        for (int i = 1; i <= kCrtsCompartidos; ++i) {
            lleno_crt(c, 1, "compartido", 2, 20);
            c.Numero = QString("COMP%1").arg(i);
            if (!c.salvo())
                throw std::runtime_error("no se pudo crear un CRT compartido");
        }
    }
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int i = 0; i < puestos; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(programa, {"--puesto", base, QString::number(i + 1), QString::number(segundos),
                            dir.filePath(QString("puesto%1.log").arg(i + 1))});
        procesos.push_back(std::move(p));
    }
    int caidos = 0;
    for (auto &p : procesos) {
        p->waitForFinished(segundos * 1000 + 120000);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            ++caidos;
    }

    QList<Linea> lineas;
    for (int i = 0; i < puestos; ++i) {
        QFile f(dir.filePath(QString("puesto%1.log").arg(i + 1)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &t : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList c = t.split('\t');
            lineas << Linea{c.value(0), c.value(1), c.value(2) == "ok", c.value(3).toInt(), c.value(4)};
        }
    }

    auto db = conecto(base);
    QStringList fallas;
    auto exijo_cero = [&](const QString &que, const QString &sql) {
        const QString n = uno(db.get(), "select count(*) from (" + sql + ") x");
        if (n != "0")
            fallas << que + ": " + n;
    };
    exijo_cero("CRT numbers repeated in a company",
               "select empresa, numero from TR600004 group by empresa, numero having count(*) > 1");
    exijo_cero("manifest numbers repeated in a company",
               "select empresa, numero from TR600007 group by empresa, numero having count(*) > 1");
    exijo_cero("lines allocated beyond their packages",
               "select l.numero, l.linea from TR600003 l join (select cod_crt, linea, sum(bultos) b from TR600009 "
               "group by cod_crt, linea) a on a.cod_crt = l.numero and a.linea = l.linea where a.b > l.bultos + 1e-6");
    exijo_cero("allocations of zero packages or less", "select * from TR600009 where bultos <= 0");
    exijo_cero("allocated lines without their manifest",
               "select * from TR600009 a where not exists (select 1 from TR600007 m where m.codigo = a.codigo)");
    exijo_cero("manifest CRTs without their manifest",
               "select * from TR600008 a where not exists (select 1 from TR600007 m where m.codigo = a.codigo)");
    exijo_cero("allocations of lines that do not exist",
               "select * from TR600009 a where not exists (select 1 from TR600003 l where l.numero = a.cod_crt "
               "and l.linea = a.linea)");
    exijo_cero("CRT lines without their CRT",
               "select * from TR600003 l where not exists (select 1 from TR600004 c where c.codigo = l.numero)");

    // What each workstation reported against what is stored.
    std::map<QString, int> ok, falla;
    std::set<QString> bajas;  // creation marks of documents deleted
    std::map<QString, QString> ultima_edicion;  // creation mark -> last edit mark saved
    std::map<std::pair<QString, int>, QString> creados;
    for (const Linea &l : lineas) {
        (l.ok ? ok : falla)[l.op]++;
        if (l.ok && (l.op == "CRT" || l.op == "MIC"))
            creados[{l.op, l.codigo}] = l.marca;
    }
    for (const Linea &l : lineas) {
        if (l.ok && (l.op == "BAJAMIC" || l.op == "BAJACRT"))
            bajas.insert(l.marca);
        if (l.ok && (l.op == "EDMIC" || l.op == "EDCRT")) {
            const QString creado = creados[{l.op == "EDMIC" ? "MIC" : "CRT", l.codigo}];
            ultima_edicion[creado] = l.marca;
        }
    }
    int comprobados = 0;
    auto cuenta = [&](const QString &tabla, const QString &columna, const QString &marca) {
        ++comprobados;
        return uno(db.get(), "select count(*) from " + tabla + " where " + columna + " = '" + marca + "'").toInt();
    };
    for (const Linea &l : lineas) {
        const bool es_mic = l.op.endsWith("MIC");
        const QString tabla = es_mic ? "TR600007" : "TR600004";
        const QString columna = es_mic ? "observaciones" : "factura";
        const QString edicion = es_mic ? "celular" : "lugar_carga";
        if (l.op == "CRT" || l.op == "MIC") {
            const int n = cuenta(tabla, columna, l.marca);
            if (!l.ok && n != 0)
                fallas << "a failed " + l.op + " save left its row: " + l.marca;
            if (l.ok && !bajas.count(l.marca) && n != 1)
                fallas << "a saved " + l.op + " is not stored: " + l.marca;
            if (l.ok && bajas.count(l.marca) && n != 0)
                fallas << "a deleted " + l.op + " is still stored: " + l.marca;
        } else if (l.op == "EDMIC" || l.op == "EDCRT") {
            const int n = cuenta(tabla, edicion, l.marca);
            if (!l.ok && n != 0)
                fallas << "a failed edit left its value: " + l.marca;
        } else if (l.op == "OTRO") {
            fallas << "an unexpected failure: " + l.mensaje;
        }
    }
    for (const auto &[creado, edicion] : ultima_edicion) {
        if (bajas.count(creado))
            continue;
        const bool es_mic = uno(db.get(), "select count(*) from TR600007 where observaciones='" + creado + "'") != "0";
        if (cuenta(es_mic ? "TR600007" : "TR600004", es_mic ? "celular" : "lugar_carga", edicion) != 1)
            fallas << "a saved edit is not stored: " + edicion;
    }
    if (caidos)
        fallas << QString::number(caidos) + " workstations ended abnormally";

    escribo(QString("%1 puestos, %2 s, %3 operaciones").arg(puestos).arg(segundos).arg(lineas.size()));
    for (const char *op : {"CRT", "MIC", "EDMIC", "EDCRT", "BAJAMIC", "BAJACRT", "OTRO"})
        escribo(QString("  %1: %2 bien, %3 rechazadas").arg(op, -8).arg(ok[op]).arg(falla[op]));
    std::map<QString, int> motivos;
    for (const Linea &l : lineas)
        if (!l.ok) {
            QString m = l.mensaje;
            for (const char *clave : {"no tiene saldo", "no existe", "eliminado en otro puesto", "está en un manifiesto",
                                      "deadlock", "Otro puesto", "duplicate", "ocupada", "Se perdió"})
                if (m.contains(clave, Qt::CaseInsensitive)) {
                    motivos[clave]++;
                    m.clear();
                    break;
                }
            if (!m.isEmpty())
                motivos["otro: " + m.left(120)]++;
        }
    for (const auto &[motivo, n] : motivos)
        escribo(QString("  rechazo \"%1\": %2").arg(motivo).arg(n));
    escribo(QString("  CRT: %1, manifiestos: %2, lineas asignadas: %3, filas comprobadas: %4")
                .arg(uno(db.get(), "select count(*) from TR600004"), uno(db.get(), "select count(*) from TR600007"),
                     uno(db.get(), "select count(*) from TR600009"))
                .arg(comprobados));
    for (const QString &f : fallas.mid(0, 30))
        escribo("FALLA: " + f);
    if (fallas.isEmpty())
        escribo("Todas las comprobaciones se cumplen.");
    r.fallas = fallas;
    r.bien = ok;
    r.operaciones = int(lineas.size());
    return r;
}

}  // namespace

// The short run of the test command: three workstations for three seconds.
// Every invariant holds, and the workstations did store new documents (a run
// where every save failed would hold the invariants trivially).
TEST(CargaPuestos, Corta)
{
    const Carga r = coordinador(QCoreApplication::applicationFilePath(), 3, 3);
    if (r.omitida)
        GTEST_SKIP() << "sin servidor PostgreSQL de pruebas (DOVEZIRUV_PG_PORT)";
    EXPECT_TRUE(r.fallas.isEmpty()) << r.fallas.join("\n").toStdString();
    EXPECT_GT(r.operaciones, 0);
    for (const char *op : {"CRT", "MIC"})
        EXPECT_GT(r.bien.count(op) ? r.bien.at(op) : 0, 0) << op;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    preparo_odbc_pruebas();
    const QStringList a = app.arguments();
    try {
        if (a.value(1) == "--puesto")
            return puesto(a.value(2), a.value(3).toInt(), a.value(4).toInt(), a.value(5));
        if (a.size() > 1 && !a.value(1).startsWith("--gtest")) {
            // A run by hand: carga_puestos PUESTOS SEGUNDOS.
            const int puestos = a.value(1).toInt();
            const int segundos = a.size() > 2 ? a.value(2).toInt() : 3;
            const Carga r = coordinador(app.applicationFilePath(), std::max(puestos, 1), std::max(segundos, 1));
            return r.omitida ? 77 : r.fallas.isEmpty() ? 0 : 1;
        }
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    } catch (const std::exception &e) {
        escribo(QString("error: ") + e.what());
        return 2;
    }
}
