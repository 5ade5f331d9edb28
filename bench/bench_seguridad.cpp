// Opening a window of 200 registered controls (line edits, buttons and check
// boxes in frames, as the manifest window holds them) with the user's rights
// applied when it is shown, against opening it with security off. Half the
// controls are denied. Run by hand: build/bench/bench_seguridad (offscreen
// unless QT_QPA_PLATFORM says otherwise). Prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "banco_comun.h"
#include "security/derechos.h"
#include "security/seguridad_datos.h"
#include "security/ui/derechos_ventana.h"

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

// The rights of the window: every control registered, odd ones denied.
struct Derechos {
    TSeguridadDatos datos;
    TDerechos derechos{datos};
    TDerechosVentana aplicador{derechos};
    Derechos()
    {
        for (int t : {1, 2}) {
            TTarea &x = derechos.Tareas.add();
            x.Id = t;
            x.activa = t == 1;
        }
        TProgramForm &f = derechos.Forms.addForm("FRMMIC");
        for (int i = 0; i < kControles; ++i) {
            TFormComponent &c = f.Components.addComponentId(i + 1);
            c.ComponentName = QString("control%1").arg(i);
            c.Propiedad = "ENABLED";
            c.Valor_SI = "1";
            c.Valor_NO = "0";
            c.Tareas.addTarea(i % 2 ? 2 : 1);
        }
    }
};

// Applies the rights to a window when it is shown, as the security component does.
class AlMostrar : public QObject {
public:
    explicit AlMostrar(TDerechosVentana &a) : a_(a) { qApp->installEventFilter(this); }
    ~AlMostrar() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            a_.aplico(static_cast<QWidget *>(o));
        return false;
    }

private:
    TDerechosVentana &a_;
};

void abro(benchmark::State &st)
{
    for (auto _ : st) {
        auto w = armo_ventana();
        w->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.get());
    }
}

void abro_con_derechos(benchmark::State &st)
{
    Derechos d;
    AlMostrar al(d.aplicador);
    for (auto _ : st) {
        auto w = armo_ventana();
        w->show();
        QCoreApplication::processEvents();
        if (w->findChild<QWidget *>("control1")->isEnabled())
            st.SkipWithError("control1 should be denied");
        d.aplicador.olvido();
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
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Abro_Derechos/ventana", abro_con_derechos)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Abro_Bare/ventana", abro)->Unit(benchmark::kMillisecond);
    Razones r;
    benchmark::RunSpecifiedBenchmarks(&r);
    r.imprimo_razon("Abro", "ventana", "200 controls under rights", "Abro_Derechos", "Abro_Bare");
    return 0;
}
