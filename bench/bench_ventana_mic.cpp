// Opening a stored manifest in the manifest window, on SQLite and, when
// DOVEZIRUV_PG_PORT is set, on PostgreSQL, over databases of 1,000 and 100,000
// CRTs (one line each) generated here. Run by hand: build/bench/bench_ventana_mic.
// The opening is what "Modificar MIC/DTA" does once the manifest is chosen:
// the manifest loaded, the window built and filled. The manifest has 20 CRTs
// of 5 lines, seals, countries of passage, a truck, semi-trailer and two
// drivers, its cities, offices and places. Its bare side is what the opening
// must read, as a careful hand writes it: one select per table of the
// manifest (its lines with their CRT's lines and descriptions joined), each
// catalogue the window lists read once, the company once, every row read once
// by position. Both sides in strictly alternated rounds (fifteen, or
// BANCO_RONDAS; the side going first swapped each round). The goal of the
// opening is a time, so no ratio is printed: the opening's median in
// milliseconds with its range (the fastest and slowest round), against the
// goal when BANCO_META_MS gives it, and the hand-written reads' median and
// range beside it, for what the database part costs; then the statements one
// opening runs, by their first words (BANCO_SENTENCIAS=1 prints them all).
#include <QDir>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "banco_comun.h"
#include "banco_documentos.h"
#include "core/carga_sql.h"
#include "core/config.h"
#include "core/empresa_def.h"
#include "core/referencias.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/mics_lista.h"
#include "documents/objetos.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/panel_mic_crts.h"
#include "masterdata/empresas.h"
#include "masterdata/objetos.h"
#include "support/sentencias_grabadas.h"

namespace {

constexpr int kEmpresas = 5, kMaestros = 200;
// BANCO_META_MS: the goal of the opening in milliseconds, printed as met or
// not next to its median.
const int kMetaMs = qEnvironmentVariableIntValue("BANCO_META_MS");

// The stored manifest the opening shows; its code.
int genero(DBConn &db, int crts)
{
    for (int e = 1; e <= kEmpresas; ++e) {
        empresa->inicializo();
        empresa->nombre = QString("EMPRESA %1").arg(e);
        empresa->pais = 858;
        empresa->salvo();
    }
    empresa_def = "EMPRESA 1";
    const int emp1 = empresa->doy_codigo("EMPRESA 1");
    {
        DBConn::Transaction tx(db);
        inserto_por_lotes(db, "insert into TR600005 (codigo, matricula, chofer, acoplado)", kMaestros,
                          [](int i) { return QString("%1, 'MAT%1', %1, %1").arg(i); });
        inserto_por_lotes(db, "insert into TR600011 (codigo, matricula)", kMaestros,
                          [](int i) { return QString("%1, 'SEMI%1'").arg(i); });
        inserto_por_lotes(db, "insert into TR600028 (codigo, nombre)", kMaestros,
                          [](int i) { return QString("%1, 'CHOFER %1'").arg(i); });
        inserto_por_lotes(db, "insert into TR600098 (codigo, nombre, pais)", 40,
                          [](int i) { return QString("%1, 'CIUDAD %1', %2").arg(i).arg(i % 2 ? 858 : 32); });
        inserto_por_lotes(db, "insert into TR600004 (codigo, numero, empresa, remitente, destinatario)", crts,
                          [&](int i) { return QString("%1, 'CRT%1', %2, 0, 0").arg(i).arg(emp1 + i % kEmpresas); });
        inserto_por_lotes(db, "insert into TR600003 (numero, linea, bultos, valor, pesobruto, saldo, descripcion)",
                          crts, [](int i) { return QString("%1, 1, 10, 100, 50, 1, 'MERCADERIA'").arg(i); });
        inserto_lineas_de_mic_100(db);
        tx.commit();
    }
    mic->inicializo();
    mic->numero = "M-100";
    mic->empresa = emp1;
    mic->tipo = 2;
    mic->pais_origen = 858;
    mic->pais_destino = 32;
    mic->ciudad_partida = mic->ciudad_salida = 1;
    mic->ciudad_destino = mic->ciudad_entrada = 2;
    mic->camion = 7;
    mic->semi = 7;
    mic->chofer = 7;
    mic->segundoChofer = 8;
    mic->ruta1 = "MONTEVIDEO - BUENOS AIRES";
    agrego_crts_de_mic_100(*mic);
    for (int i = 1; i <= 3; ++i)
        mic->Precintos.add()->precinto = QString("P%1").arg(i);
    mic->salvo(false);
    return mic->id();
}

// What the opening reads, written by hand: the manifest's tables, each
// catalogue the window lists, the company.
QStringList lecturas(int cod, int empresa_cod)
{
    const QString c = QString::number(cod), e = QString::number(empresa_cod);
    return {
        "?select * from TR600007 where codigo=" + c,
        "?select a.*, c.numero from TR600008 a left join TR600004 c on c.codigo=a.cod_crt where a.codigo=" + c +
            " order by a.orden",
        "?select l.*, d.descripcion from TR600009 l left join TR600003 d on d.numero=l.cod_crt and "
        "d.linea=l.linea where l.codigo=" +
            c + " order by l.orden",
        "?select * from TR600019 where codigo=" + c,
        "?select * from TR600128 where mic=" + c + " order by crt, orden",
        "?select * from TR600013 where codigo=" + c + " order by orden",
        "?select * from TR600016 where codigo=" + c + " order by orden",
        "?select * from TR600015 where codigo=" + c + " order by orden",
        "?select * from DUA00207 where cod=" + c + " order by orden",
        "?select codigo from TR600012 where codigo=" + c,
        "?select * from TR600110 where codigo=" + e,
        "?select e.codigo, e.nombre from TR600110 e, TR600111 c where c.id_empresa=e.codigo and c.id_categoria=3 "
        "order by e.nombre",
        "?select codigo, matricula from TR600005 order by matricula",
        "?select codigo, matricula from TR600011 order by matricula",
        "?select codigo, nombre from TR600028 order by nombre",
        "?select codigo, nombre from DUA00003 where carv=1",
        "?select codigo, nombre, pais from TR600098 where pais in (858, 32) order by nombre",
        "?select nombre, pais from DUA00002 where pais in (858, 32)",
        "?select nombre, pais from TR600118 where pais in (858, 32)",
    };
}

// The statements of one opening by their first three words.
void resumo(const QStringList &s)
{
    std::map<QString, int> por_forma;
    for (const QString &t : s)
        ++por_forma[t.section(' ', 0, 3)];
    for (const auto &[forma, n] : por_forma)
        std::printf("             %3d  %s\n", n, qPrintable(forma));
}

void corro(const char *motor, bool postgres)
{
    for (const int crts : {1000, 100000}) {
        BaseBanco banco(postgres, "bench_ventana_mic");
        DBConn &db = banco.db;
        creo_objetos_documentos(db);
        const int cod = genero(db, crts);
        const int emp1 = mic->empresa;
        const auto abro = [&] {
            mic->cargo(cod);
            TFrm_Manifiestos w(*mic, *crt);
            w.alta = false;
            w.Cargo_form();
            w.show();
            QCoreApplication::processEvents();
            if (w.area_crts->lineas->topLevelItemCount() != 100)
                falla("la ventana no muestra las 100 lineas");
        };
        abro();  // the look-up caches as a second opening finds them
        QStringList sentencias;
        {
            Grabador g(&db);
            abro();
            sentencias = g.sentencias;
        }
        if (qEnvironmentVariableIntValue("BANCO_SENTENCIAS")) {
            // Each statement with the time from its start to the next one's.
            QElapsedTimer reloj;
            QStringList vistas;
            std::vector<qint64> inicio;
            reloj.start();
            observo_sql([&](const DBConn *, const QString &sql) {
                inicio.push_back(reloj.nsecsElapsed());
                vistas << QString(sql).replace('\n', ' ');
            });
            abro();
            observo_sql({});
            inicio.push_back(reloj.nsecsElapsed());
            for (int i = 0; i < vistas.size(); ++i)
                std::printf("      %7.2f ms  %s\n", (inicio[i + 1] - inicio[i]) / 1e6, qPrintable(vistas[i]));
        }
        std::printf("%-10s %6d CRTs: %d sentencias por apertura\n", motor, crts, int(sentencias.size()));
        resumo(sentencias);
        const QStringList bare = lecturas(cod, emp1);
        const ParMedido p = comparo(
            abro, [&] { corro_sentencias(db, bare, false); }, {}, 1, rondas_banco(15));
        // The goal is a time: the opening's milliseconds against it; the
        // reads by hand show what the database part costs.
        std::printf("%-10s %6d CRTs: apertura %.1f ms [%.1f-%.1f, %d rondas]", motor, crts, p.clase, p.clase_min,
                    p.clase_max, p.rondas);
        if (kMetaMs > 0)
            std::printf(", meta %d ms: %s", kMetaMs, p.clase <= kMetaMs ? "cumple" : "NO cumple");
        std::printf("; lecturas a mano (%d) %.1f ms [%.1f-%.1f]\n", int(bare.size()), p.bare, p.bare_min, p.bare_max);
        std::fflush(stdout);
        delete config;
        config = nullptr;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    ArranqueVentanas arranque(argc, argv);
    // The offscreen platform's note on every window shown.
    static const QtMessageHandler previo =
        qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &c, const QString &m) {
            if (!m.contains("propagateSizeHints"))
                previo(t, c, m);
        });
    en_cada_motor(corro);
    return salida_banco();
}
