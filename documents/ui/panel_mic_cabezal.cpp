#include "documents/ui/panel_mic_cabezal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/ui/controles.h"
#include "documents/mic_tablas.h"

panel_mic_cabezal_t::panel_mic_cabezal_t(QWidget *parent) : QWidget(parent)
{
    setObjectName("panel_cabezal");
    numero = edit_mayusculas(this, "numero", tablas_mic::cabezal().largo("numero"));
    tipo = lista(this, "tipo");
    empresa = lista(this, "empresa");
    btnModEmpresa = creo_control<QToolButton>(this, "btnModEmpresa");
    btnModEmpresa->setText("...");
    btnModEmpresa->setToolTip("Editar Empresa");
    tipotransporte = lista(this, "tipotransporte");
    fecha = edit_fecha(this, "fecha");
    fecha_llegada = edit_fecha(this, "fecha_llegada");
    fecha_emision = edit_fecha(this, "fecha_emision");
    dias = edit_numero(this, "dias", 3);
    dias->setMaximumWidth(50);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->addWidget(new QLabel("Numero MIC:", this), 0, 0);
    g->addWidget(numero, 0, 1);
    g->addWidget(new QLabel("Tipo Manifiesto:", this), 0, 2);
    g->addWidget(tipo, 0, 3);
    g->addWidget(new QLabel("Empresa:", this), 0, 4);
    g->addLayout(con_boton(empresa, btnModEmpresa), 0, 5);
    g->addWidget(tipotransporte, 0, 6);
    g->addWidget(new QLabel("Fecha Cruce:", this), 1, 0);
    g->addWidget(fecha, 1, 1);
    g->addWidget(new QLabel("Fecha Llegada:", this), 1, 2);
    g->addWidget(fecha_llegada, 1, 3);
    g->addWidget(new QLabel("Emision:", this), 1, 4);
    auto *h = new QHBoxLayout;
    h->addWidget(fecha_emision);
    h->addWidget(new QLabel("Dias:", this));
    h->addWidget(dias);
    h->addStretch();
    g->addLayout(h, 1, 5);
    g->setColumnStretch(5, 1);
}
