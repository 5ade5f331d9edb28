#include "documents/ui/panel_mic_general.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "core/ui/controles.h"
#include "documents/ui/panel_mic_oficializacion.h"
#include "masterdata/chofer.h"
#include "masterdata/semis.h"

QToolButton *boton_agregar(QWidget *padre, const QString &nombre, const QString &ayuda)
{
    return boton_nuevo(padre, nombre, ayuda);
}

QToolButton *boton_editar(QWidget *padre, const QString &nombre, const QString &ayuda)
{
    auto *b = creo_control<QToolButton>(padre, nombre);
    b->setText("...");
    b->setToolTip(ayuda);
    return b;
}

namespace {
QHBoxLayout *con_botones(QWidget *w, QWidget *b1, QWidget *b2)
{
    auto *h = new QHBoxLayout;
    h->addWidget(w, 1);
    h->addWidget(b1);
    if (b2)
        h->addWidget(b2);
    return h;
}

QGroupBox *grupo(QWidget *padre, const QString &titulo, QFormLayout *f)
{
    auto *g = new QGroupBox(titulo, padre);
    g->setLayout(f);
    return g;
}
}  // namespace

panel_mic_general_t::panel_mic_general_t(QWidget *parent) : QWidget(parent)
{
    setObjectName("panel_general");
    paisorigen = lista(this, "paisorigen");
    partida = lista(this, "partida");
    boton_nueva_ciudad_partida = boton_agregar(this, "boton_nueva_ciudad_partida", "Agregar Ciudad");
    SpeedButton11 = boton_editar(this, "SpeedButton11", "Modificar Ciudad");
    paisdestino = lista(this, "paisdestino");
    destino = lista(this, "destino");
    SpeedButton6 = boton_agregar(this, "SpeedButton6", "Agregar Ciudad");
    SpeedButton12 = boton_editar(this, "SpeedButton12", "Modificar Ciudad");
    mat_trac = lista(this, "mat_trac");
    SpeedButton1 = boton_agregar(this, "SpeedButton1", "Agregar Camion");
    SpeedButton3 = boton_editar(this, "SpeedButton3", "Editar Camion");
    mat_ac = lista(this, "mat_ac");
    SpeedButton2 = boton_agregar(this, "SpeedButton2", "Agregar Semi/Acoplado");
    SpeedButton4 = boton_editar(this, "SpeedButton4", "Editar Semi/Acoplado");
    choferes = lista(this, "choferes");
    SpeedButton7 = boton_agregar(this, "SpeedButton7", "Agregar Chofer");
    SpeedButton15 = boton_editar(this, "SpeedButton15", "Editar Chofer");
    cmbSegundoChofer = lista(this, "cmbSegundoChofer");
    SpeedButton10 = boton_agregar(this, "SpeedButton10", "Agregar Chofer");
    btnModSegChofer = boton_editar(this, "btnModSegChofer", "Editar Chofer");
    txtCantidadPasajeros = edit_numero(this, "txtCantidadPasajeros", 2);
    txtCantidadPasajeros->setMaximumWidth(40);
    ingreso = lista(this, "ingreso");
    salida = lista(this, "salida");
    transito = casilla(this, "transito", "Transito Aduanero");
    oficializacion = new panel_mic_oficializacion_t(this);
    oficializaWeb = casilla(this, "oficializaWeb", "Oficializar Via Web");

    auto *origen = new QFormLayout;
    origen->addRow("Pais de Origen:", paisorigen);
    origen->addRow("Lugar de Partida:", con_botones(partida, boton_nueva_ciudad_partida, SpeedButton11));
    auto *dest = new QFormLayout;
    dest->addRow("Pais de Destino:", paisdestino);
    dest->addRow("Lugar de Destino:", con_botones(destino, SpeedButton6, SpeedButton12));
    auto *medio = new QFormLayout;
    medio->addRow("Matricula Tractor:", con_botones(mat_trac, SpeedButton1, SpeedButton3));
    medio->addRow("Matricula Semi:", con_botones(mat_ac, SpeedButton2, SpeedButton4));
    medio->addRow("Chofer:", con_botones(choferes, SpeedButton7, SpeedButton15));
    medio->addRow("Segundo Chofer:", con_botones(cmbSegundoChofer, SpeedButton10, btnModSegChofer));
    medio->addRow("Pasajeros Adicionales:", txtCantidadPasajeros);
    auto *zez = new QFormLayout;
    zez->addRow("Zezezi de Ingreso:", ingreso);
    zez->addRow("Zezezi de Salida:", salida);
    zez->addRow(transito);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(grupo(this, "Origen del Viaje", origen), 0, 0);
    g->addWidget(grupo(this, "Destino del Viaje", dest), 0, 1);
    g->addWidget(grupo(this, "Medio de Transporte", medio), 1, 0);
    g->addWidget(grupo(this, "Zezezis del Viaje", zez), 1, 1);
    auto *h = new QHBoxLayout;
    h->addWidget(oficializacion);
    h->addWidget(oficializaWeb);
    h->addStretch();
    g->addLayout(h, 2, 0, 1, 2);
}

void panel_mic_general_t::recargo_semis_y_choferes()
{
    const QSignalBlocker b1(mat_ac), b2(choferes), b3(cmbSegundoChofer);
    struct Eleccion {
        QComboBox *lista;
        bool hay;
        QString texto;
    };
    QList<Eleccion> antes;
    for (QComboBox *c : {mat_ac, choferes, cmbSegundoChofer})
        antes << Eleccion{c, c->currentIndex() >= 0, c->currentText()};
    // As the window's creation fills them: sorted, the semi-trailers and the
    // second driver with an empty first item.
    mat_ac->clear();
    if (semis)
        semis->cargo_combo(mat_ac);
    ordeno_combo(mat_ac);
    mat_ac->insertItem(0, QString());
    choferes->clear();
    if (chofer)
        chofer->cargo_combo(choferes);
    ordeno_combo(choferes);
    cmbSegundoChofer->clear();
    for (int i = 0; i < choferes->count(); ++i)
        cmbSegundoChofer->addItem(choferes->itemText(i));
    cmbSegundoChofer->insertItem(0, QString());
    for (const Eleccion &e : antes)
        e.lista->setCurrentIndex(e.hay ? e.lista->findText(e.texto, Qt::MatchExactly) : -1);
}
