// Opening a window of 200 registered controls (line edits, buttons and check
// boxes in frames, as the manifest window holds them) with security on,
// against opening it with security off. Security on is the security component
// itself: its application-wide event filter sees every event of the run (the
// rights applied when the window shows, the idle timer's input check), with
// the rights loaded from the security tables of each engine (SQLite, and
// PostgreSQL when DOVEZIRUV_PG_PORT is set). Half the controls are denied.
// The two sides run interleaved, three repetitions each; the ratio of their
// medians is printed per engine. Run by hand: build/bench/bench_seguridad
// (offscreen unless QT_QPA_PLATFORM says otherwise).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "banco_comun.h"
#include "security/tablas_seguridad.h"
#include "security/ui/derechos_ventana.h"
#include "security/ui/security.h"

namespace {

constexpr int kControles = 200, kMarcos = 10;

// The window: frames of controls, each control with its own name.
std::unique_ptr<QWidget> armo_ventana()
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName("FrmMic");
    auto *g = new QGridLayout(w.get());
    QWidget *marco = nullptr;
    QGridLayout *gm = nullptr;
    for (int i = 0; i < kControles; ++i) {
        if (i % (kControles / kMarcos) == 0) {
            marco = new QWidget(w.get());
            gm = new QGridLayout(marco);
            g->addWidget(marco, i / (kControles / kMarcos), 0);
        }
        QWidget *c = nullptr;
        switch (i % 3) {
        case 0:
            c = new QLineEdit(marco);
            break;
        case 1:
            c = new QPushButton(QString("Boton %1").arg(i), marco);
            break;
        default:
            c = new QCheckBox(QString("Casilla %1").arg(i), marco);
            break;
        }
        c->setObjectName(QString("control%1").arg(i));
        gm->addWidget(c, i % 5, (i / 5) % 4);
    }
    return w;
}

// The security tables of one engine: program 1 with task 1 granted to group
// 5 and task 2 not; user 1 in group 5; every control of the window
// registered, the odd ones for task 2.
struct TablasSeguridad {
    BaseBanco base;
    explicit TablasSeguridad(bool postgres) : base(postgres, "banco_seguridad")
    {
        TVlxQuery q(&base.db);
        QStringList s;
        for (const DescripcionTabla *t : tablas_creadas_seguridad())
            s << t->sql_create(q);
        s << "insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (1,5)"
          << "insert into SEG_TAREAS (id,sistema,nombre,padre,reservado) values (1,1,'Ver',0,0)"
          << "insert into SEG_TAREAS (id,sistema,nombre,padre,reservado) values (2,1,'Editar',0,0)"
          << "insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (5,1,1,1)"
          << "insert into SEG_GRUPO_TAREA (id_grupo,id_tarea,activa,id_sistema) values (5,2,0,1)";
        for (int i = 0; i < kControles; ++i) {
            s << QString(
                     "insert into SEG_COMPONENTES (id,sistema,form,componente,propiedad,valor_si,valor_no,texto) "
                     "values (%1,1,'FRMMIC','control%2','ENABLED','1','0','')")
                     .arg(i + 1)
                     .arg(i);
            s << QString("insert into SEG_TAREA_COMP (tarea,componente,sistema) values (%1,%2,1)")
                     .arg(i % 2 ? 2 : 1)
                     .arg(i + 1);
        }
        corro_sentencias(base.db, s, true);
    }
};
PorMotor<TablasSeguridad> tablas;

// The security component as a start leaves it with a user logged in: its
// filter on the application, the rights loaded, the idle timer running.
struct SeguridadEncendida {
    QWidget anfitrion;
    TSecurity *seg;
    explicit SeguridadEncendida(DBConn &db) : seg(new TSecurity(&anfitrion))
    {
        seg->datos.Cons = std::make_unique<TVlxQuery>(&db);
        seg->datos.Sistema = 1;
        seg->datos.User.Id = 1;
        seg->datos.User.Grupos = {5};
        seg->derechos.recargo();
        seg->Seguridad_activa = seg->FActive = true;
        seg->control_tiempo = new QTimer(seg);
        seg->control_tiempo->setInterval(3600 * 1000);
        seg->control_tiempo->start();
    }
};

void abro(benchmark::State &st, const std::string &motor)
{
    tablas(motor);
    for (auto _ : st) {
        auto w = armo_ventana();
        w->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.get());
    }
}

void abro_con_derechos(benchmark::State &st, const std::string &motor)
{
    SeguridadEncendida s(tablas(motor).base.db);
    for (auto _ : st) {
        auto w = armo_ventana();
        w->show();
        QCoreApplication::processEvents();
        if (w->findChild<QWidget *>("control1")->isEnabled())
            st.SkipWithError("control1 should be denied");
        s.seg->aplicador->olvido();
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogosMudos mudos;
    instalo_dialogos(&mudos);
    inicio_benchmark_intercalado(argc, argv);
    for (const std::string &m : motores_banco()) {
        benchmark::RegisterBenchmark(("Abro_Derechos/" + m).c_str(), abro_con_derechos, m)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Abro_Bare/" + m).c_str(), abro, m)->Unit(benchmark::kMillisecond);
    }
    Razones r;
    benchmark::RunSpecifiedBenchmarks(&r);
    for (const std::string &m : motores_banco())
        r.imprimo_razon("Abro", m, "200 controls, security on", "Abro_Derechos", "Abro_Bare");
    tablas.clear();
    return salida_banco();
}
