// The manifest finder, the CRT picker's list and the manifest window over a
// database of 50,000 manifests and 100,000 CRTs (one line each; BANCO_CRTS sets another number) generated
// here, on SQLite and, when DOVEZIRUV_PG_PORT is set, on PostgreSQL. Run by
// hand: build/bench/bench_finder. Prints the median of each measure:
// - the finder's first rows, shown and painted (what the user sees before the
//   window waits for him) under every choice of each of its lists (state,
//   period, company, load type), the others at their defaults, against the
//   same select written by hand with `limit 100`, its rows read by position
//   into a shown list and painted: both sides in strictly alternated rounds
//   (11, or BANCO_RONDAS; the side going first swapped each round), both
//   showing the same number of rows, the finder's median with its range, the
//   ratio of the medians with its lowest and highest of one round, and the
//   slowest filter; then the whole list read (its default period, and every
//   manifest),
// - the CRT picker's list (20 newest CRTs with balance of a company) for
//   three shapes of data: a company with balances everywhere, one whose only
//   CRTs with balance are its five oldest, and one with none,
// - opening a stored manifest of 100 lines in the manifest window.
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "banco_comun.h"
#include "banco_documentos.h"
#include "core/carga_sql.h"
#include "core/config.h"
#include "core/empresa_def.h"
#include "core/fechas.h"
#include "core/referencias.h"
#include "core/ui/listview_ex.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/objetos.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/leer_mic.h"
#include "documents/ui/panel_mic_crts.h"
#include "masterdata/empresas.h"
#include "masterdata/objetos.h"

namespace {

constexpr int kMics = 50000, kEmpresas = 5, kCamiones = 200;
// BANCO_CRTS sets another number of CRTs (the picker's first rows stay flat
// from 10,000 to 1,000,000).
const int kCrts = qEnvironmentVariableIntValue("BANCO_CRTS") > 0 ? qEnvironmentVariableIntValue("BANCO_CRTS") : 100000;

// CRTs 1 to 20 are those of the manifest of 100 lines, whose lines 2 to 5
// keep a balance: they go to the first three companies, so that the shapes
// below hold. From CRT 21 on, CRT `i` belongs to the company of index
// i % kEmpresas. Whether its line keeps a balance: two in three for most
// companies, only the five oldest for the company of index 3, none for that
// of index 4.
int empresa_de(int i) { return i <= 20 ? i % 3 : i % kEmpresas; }
bool crt_con_saldo(int i)
{
    switch (empresa_de(i)) {
    case 3:
        return i <= 20 + 5 * kEmpresas;
    case 4:
        return false;
    default:
        return i % 3 != 0;
    }
}

// The finder's first screen as a careful hand writes it: the manifests of the
// filter, newest crossing first, `limit 100`, with the company's name and the
// truck's plate by left joins.
QString primeras_a_mano(int estado, int fecha, int empresa, int tipo)
{
    static const int dias[] = {30, 90, 180, 365};
    const QString desde = fecha < 4 ? fecha_a_yyyymmdd(hoy() - dias[fecha]) : QString("19000109");
    QString w = "m.fecha_cruce>='" + desde + "'";
    if (estado != 6)
        w += " and m.estado=" + QString::number(estado);
    if (empresa > 0)
        w += " and m.empresa=" + QString::number(empresa);
    if (tipo > 0)
        w += tipo == 1 ? " and m.lastre=0" : " and m.lastre=1";
    return "select m.codigo, m.numero, m.numero_dna, m.estado, m.fecha_cruce, e.nombre, c.matricula "
           "from TR600007 m left join TR600110 e on e.codigo = m.empresa "
           "left join TR600005 c on c.codigo = m.camion where " +
           w + " order by m.fecha_cruce desc, m.codigo desc limit 100";
}

// Reads `sql` by position into `lista` (shown) and paints it.
int leo_a_mano(DBConn &db, QTreeWidget &lista, const QString &sql)
{
    lista.clear();
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        falla("primeras filas a mano: " + sql);
    QList<QTreeWidgetItem *> filas;
    while (q.next()) {
        const QString f = q.value(4).toString();
        auto *it = new QTreeWidgetItem(
            QStringList{q.value(1).toString(), q.value(2).toString(), q.value(5).toString(), q.value(3).toString(),
                        f.mid(6, 2) + "/" + f.mid(4, 2) + "/" + f.left(4), q.value(6).toString()});
        it->setData(0, Qt::UserRole, q.value(0).toInt());
        filas << it;
    }
    lista.addTopLevelItems(filas);
    lista.viewport()->repaint();
    return int(filas.size());
}

void corro(const char *motor, bool postgres)
{
    BaseBanco banco(postgres, "bench_finder");
    DBConn &db = banco.db;
    creo_objetos_documentos(db);

    QElapsedTimer gen;
    gen.start();
    for (int e = 1; e <= kEmpresas; ++e) {
        empresa->inicializo();
        empresa->nombre = QString("EMPRESA %1").arg(e);
        empresa->salvo();
    }
    empresa_def = "EMPRESA 1";
    const int emp1 = empresa->doy_codigo("EMPRESA 1");
    {
        DBConn::Transaction tx(db);
        inserto_por_lotes(db, "insert into TR600005 (codigo, matricula)", kCamiones,
                          [](int i) { return QString("%1, 'MAT%1'").arg(i); });
        inserto_por_lotes(db, "insert into TR600004 (codigo, numero, empresa, remitente, destinatario, saldo)", kCrts,
                          [&](int i) {
                              return QString("%1, 'CRT%1', %2, 0, 0, %3")
                                  .arg(i)
                                  .arg(emp1 + empresa_de(i))
                                  .arg(crt_con_saldo(i) ? 1 : 0);
                          });
        inserto_por_lotes(
            db, "insert into TR600003 (numero, linea, bultos, valor, pesobruto, saldo, descripcion)", kCrts,
            [](int i) { return QString("%1, 1, 10, 100, 50, %2, 'MERCADERIA'").arg(i).arg(crt_con_saldo(i) ? 1 : 0); });
        const double h = hoy();
        inserto_por_lotes(
            db,
            "insert into TR600007 (codigo, numero, numero_dna, empresa, estado, fecha_cruce, camion, lastre, "
            "modificado)",
            kMics, [&](int i) {
                return QString("%1, 'M%1', 'DNA%1', %2, %3, '%4', %5, %6, 0")
                    .arg(i)
                    .arg(emp1 + i % kEmpresas)
                    .arg(i % 6)
                    .arg(fecha_a_yyyymmdd(h - (i % 730)))
                    .arg(1 + i % kCamiones)
                    .arg(i % 2);
            });
        tx.commit();
    }
    // The manifest of 100 lines (20 CRTs of 5 lines), stored through the object.
    {
        DBConn::Transaction tx(db);
        inserto_lineas_de_mic_100(db);
        tx.commit();
    }
    mic->inicializo();
    mic->numero = "M-100";
    mic->empresa = emp1;
    agrego_crts_de_mic_100(*mic);
    mic->salvo(false);
    const int cod100 = mic->id();
    // The planner's statistics, as the server's autovacuum keeps them on a
    // database in use: right after a bulk load there are none, and every
    // plan (the hand-written sides' too) guesses its row counts.
    if (db.isPostgres())
        db.exec("analyze");
    std::printf("%-10s datos generados en %.1f s\n", motor, gen.elapsed() / 1000.0);

    // First rows: one window, shown, each list's every choice (each one
    // reloads), against the hand-written select in a list of the same size.
    double peor = 0;
    QString peor_filtro;
    {
        Tleer_mic f;
        f.show();
        QTreeWidget a_mano;
        a_mano.setColumnCount(6);
        a_mano.resize(f.Lista->size());
        a_mano.show();
        QCoreApplication::processEvents();
        for (QComboBox *c : {f.filtro, f.fecha, f.empresas, f.tipo_carga}) {
            const int defecto = c->currentIndex();
            for (int i = 0; i < c->count(); ++i) {
                if (i == defecto && c->count() > 1)
                    continue;
                {
                    const QSignalBlocker b(c);
                    c->setCurrentIndex(i);
                }
                const int emp = empresa->doy_codigo(f.empresas->currentText());
                const QString sql = primeras_a_mano(f.filtro->currentIndex(), f.fecha->currentIndex(), emp,
                                                    f.tipo_carga->currentIndex());
                int filas = 0, filas_mano = 0;
                const ParMedido p = comparo(
                    [&] {
                        f.cargar_mics();
                        f.Lista->viewport()->repaint();
                        filas = f.Lista->topLevelItemCount();
                    },
                    [&] { filas_mano = leo_a_mano(db, a_mano, sql); });
                const double ms = p.clase;
                const QString nombre = c->objectName() + "=" + c->itemText(i);
                // Both sides show the same rows, or the comparison says nothing.
                if (filas != filas_mano)
                    falla(QString("%1 %2: the finder shows %3 rows, the hand-written select %4")
                              .arg(motor, nombre)
                              .arg(filas)
                              .arg(filas_mano));
                std::printf(
                    "%-10s   primeras filas, %s (%d filas): %.1f ms [%.1f-%.1f], a mano %.1f ms, razon %.2f "
                    "[%.2f-%.2f, %d rondas]\n",
                    motor, qPrintable(nombre), filas, ms, p.clase_min, p.clase_max, p.bare, p.razon(), p.razon_min,
                    p.razon_max, p.rondas);
                if (ms > peor) {
                    peor = ms;
                    peor_filtro = nombre;
                }
            }
            const QSignalBlocker b(c);
            c->setCurrentIndex(defecto);
        }
        f.liberar_memoria();
    }
    int filas_mes = 0, filas_todos = 0;
    const double buscador_mes = mido_mediana(5, [&] {
        Tleer_mic f;
        f.cargar_mics();
        f.completo_lista();
        filas_mes = f.Lista->topLevelItemCount();
    });
    const double buscador_todos = mido_mediana(3, [&] {
        Tleer_mic f;
        f.fecha->setCurrentIndex(4);  // reloads
        f.completo_lista();
        filas_todos = f.Lista->topLevelItemCount();
    });
    // The picker's rows for each shape of data: (what, company, rows, ms).
    struct Picker {
        const char *que;
        int empresa, filas = 0;
        double ms = 0;
    };
    Picker pickers[] = {{"con saldo en todas partes", emp1 + 1},
                        {"solo sus cinco mas viejos con saldo", emp1 + 3},
                        {"ninguno con saldo", emp1 + 4}};
    for (Picker &p : pickers)
        p.ms = mido_mediana(5, [&] { p.filas = int(crt->elegibles("", true, 20, p.empresa).size()); });
    int filas_ventana = 0;
    const double ventana = mido_mediana(5, [&] {
        mic->cargo(cod100);
        TFrm_Manifiestos w(*mic, *crt);
        w.alta = false;
        w.Cargo_form();
        filas_ventana = w.area_crts->lineas->topLevelItemCount();
    });
    const double carga = mido_mediana(5, [&] { mic->cargo(cod100); });
    const double creacion = mido_mediana(5, [&] { TFrm_Manifiestos w(*mic, *crt); });
    std::printf("%-10s   (de ello: cargo del manifiesto %.1f ms, creacion de la ventana %.1f ms)\n", motor, carga,
                creacion);
    std::printf("%-10s buscador, primeras filas, el filtro mas lento (%s): %.1f ms\n", motor, qPrintable(peor_filtro),
                peor);
    std::printf("%-10s buscador, ultimo mes (%d filas): %.1f ms\n", motor, filas_mes, buscador_mes);
    std::printf("%-10s buscador, todos (%d filas): %.1f ms\n", motor, filas_todos, buscador_todos);
    for (const Picker &p : pickers)
        std::printf("%-10s CRTs con saldo de una empresa, %s (%d filas): %.1f ms\n", motor, p.que, p.filas, p.ms);
    std::printf("%-10s ventana con manifiesto de %d lineas: %.1f ms\n", motor, filas_ventana, ventana);

    delete config;
    config = nullptr;
}

}  // namespace

int main(int argc, char **argv)
{
    ArranqueVentanas arranque(argc, argv);
    en_cada_motor(corro);
    return salida_banco();
}
