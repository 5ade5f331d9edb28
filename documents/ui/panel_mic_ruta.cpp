#include "documents/ui/panel_mic_ruta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/controles.h"
#include "documents/mic_tablas.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/panel_mic_general.h"
#include "documents/ui/panel_mic_paises_paso.h"

panel_mic_ruta_t::panel_mic_ruta_t(QWidget *parent) : QWidget(parent)
{
    setObjectName("panel_ruta");
    ruta = creo_control<QPlainTextEdit>(this, "ruta");
    ruta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ruta->setMaximumHeight(90);
    connect(ruta, &QPlainTextEdit::textChanged, this, [this] {
        // The memo holds at most 300 characters.
        const QString t = ruta->toPlainText();
        if (t.size() > kLargoRuta) {
            const QSignalBlocker b(ruta);
            ruta->setPlainText(t.left(kLargoRuta));
            ruta->moveCursor(QTextCursor::End);
        }
    });
    ciudad_salida = lista(this, "ciudad_salida");
    SpeedButton8 = boton_agregar(this, "SpeedButton8", "Agregar Ciudad");
    SpeedButton13 = boton_editar(this, "SpeedButton13", "Modificar Ciudad");
    ciudad_entrada = lista(this, "ciudad_entrada");
    SpeedButton9 = boton_agregar(this, "SpeedButton9", "Agregar Ciudad");
    SpeedButton14 = boton_editar(this, "SpeedButton14", "Modificar Ciudad");
    zezezi_entrada = lista(this, "zezezi_entrada");
    zezezi_destino = lista(this, "zezezi_destino");
    lugar_op_entrada = lista(this, "lugar_op_entrada");
    lugar_op_destino = lista(this, "lugar_op_destino");
    celular = edit_texto(this, "celular", tablas_mic::cabezal().largo("celular"));
    paises = new panel_mic_paises_paso_t(this);
    BotonOEA = boton(this, "BotonOEA", "Operadores Economicos Autorizados");

    auto fila = [this](QComboBox *c, QToolButton *a, QToolButton *e) {
        auto *h = new QHBoxLayout;
        h->addWidget(c, 1);
        h->addWidget(a);
        h->addWidget(e);
        return envuelvo(this, h);
    };
    auto *itinerario = new QGroupBox("Descripcion de Itinerario de la Ruta", this);
    (new QVBoxLayout(itinerario))->addWidget(ruta);
    auto *origen = new QGroupBox("Pais de origen", this);
    auto *fo = new QFormLayout(origen);
    fo->addRow("Ciudad de Salida:", fila(ciudad_salida, SpeedButton8, SpeedButton13));
    auto *destino = new QGroupBox("Pais de Destino", this);
    auto *fd = new QFormLayout(destino);
    fd->addRow("Ciudad de Entrada:", fila(ciudad_entrada, SpeedButton9, SpeedButton14));
    fd->addRow("Zezezi de Entrada:", zezezi_entrada);
    fd->addRow("Lugar Op. Entrada:", lugar_op_entrada);
    fd->addRow("Zezezi de Destino:", zezezi_destino);
    fd->addRow("Lugar Op. Destino:", lugar_op_destino);
    auto *cel = new QGroupBox("Celular de Oficializacion", this);
    auto *fc = new QFormLayout(cel);
    fc->addRow("Nro. Celular:", celular);

    auto *izq = new QVBoxLayout;
    izq->addWidget(origen);
    izq->addWidget(cel);
    izq->addWidget(BotonOEA);
    izq->addStretch();
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(izq, 1);
    arriba->addWidget(destino, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(itinerario);
    v->addLayout(arriba);
    v->addWidget(paises, 1);
}
