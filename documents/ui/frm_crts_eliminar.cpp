/*
 * Finds a company's CRTs that no manifest carries in a date range and deletes the ticked ones.
 * btnBuscarClick checks the filter, fills the list and sets the ticks; SpeedButton1Click collects
 * the ticked codes, asks, deletes one by one and then runs the search again, so the list reflects
 * what is left. The list, its footer and the company combo come from the helpers of
 * frm_crts_saldar. The members empresa and lista hide globals of the same name, which is why those
 * are written with ::.
 */
#include "documents/ui/frm_crts_eliminar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/ui/frm_crts_saldar.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "masterdata/empresas.h"

Tfrmelimino_crt::Tfrmelimino_crt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmelimino_crt");
    setWindowTitle("Eliminar Crt's NO Afectados");
    empresa = ::lista(this, "empresa");
    txtFechaDesde = edit_fecha(this, "txtFechaDesde");
    txtFechaHasta = edit_fecha(this, "txtFechaHasta");
    for (QLineEdit *e : {txtFechaDesde, txtFechaHasta})
        e->setMaximumWidth(110);
    btnBuscar = creo_control<QToolButton>(this, "btnBuscar");
    btnBuscar->setText("Buscar");
    lista = lista_crts(this, {"Crt", "Remitente", "Destinatario", "Fecha Creado"});
    QHBoxLayout *pie = pie_marcados(this, lista, CheckBox1, SpeedButton1, "Eliminar Marcados");

    auto *filtro = new QHBoxLayout;
    filtro->addLayout(formulario({{"Empresa:", empresa}}), 1);
    filtro->addLayout(formulario({{"Desde: ", txtFechaDesde}}));
    filtro->addLayout(formulario({{"Hasta: ", txtFechaHasta}}));
    filtro->addWidget(btnBuscar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(filtro);
    v->addWidget(lista, 1);
    v->addLayout(pie);

    empresas_sin_elegir(empresa);
    // The search starts with both ends on today, so an untouched filter covers a single day.
    const QString hoy_texto = QDate::currentDate().toString("dd/MM/yyyy");
    txtFechaDesde->setText(hoy_texto);
    txtFechaHasta->setText(hoy_texto);

    connect(btnBuscar, &QToolButton::clicked, this, &Tfrmelimino_crt::btnBuscarClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tfrmelimino_crt::SpeedButton1Click);
}

void Tfrmelimino_crt::btnBuscarClick()
{
    btnBuscar->setEnabled(false);
    // Its destructor enables the button again on every way out of the method, the early returns
    // for a bad filter included.
    struct Rehabilito {
        QToolButton *b;
        ~Rehabilito() { b->setEnabled(true); }
    } rehabilito{btnBuscar};
    const int emp = ::empresa ? ::empresa->doy_codigo(texto_elegido(empresa)) : 0;
    if (emp <= 0) {
        muestro_error("Es necesario seleccionar una empresa");
        empresa->setFocus();
        return;
    }
    const double desde = leo_fecha_dma(txtFechaDesde->text());
    if (desde <= 0) {
        muestro_error("Fecha desde incorrecta");
        txtFechaDesde->setFocus();
        return;
    }
    const double hasta = leo_fecha_dma(txtFechaHasta->text());
    if (hasta <= 0) {
        muestro_error("Fecha hasta incorrecta");
        txtFechaHasta->setFocus();
        return;
    }
    lleno_lista_documentos(lista,
                           afectaciones_crt->crts_no_afectados(emp, fecha_a_yyyymmdd(hasta), fecha_a_yyyymmdd(desde)),
                           CodigoEn::IdEnLista);
    marco_todos(lista, CheckBox1->isChecked());
}

void Tfrmelimino_crt::SpeedButton1Click()
{
    // The codes are copied out before the deletion, as the later search refills the list. With
    // nothing ticked no question is asked and the click just ends in a new search.
    const QList<int> marcados = crts_marcados(lista);
    if (!marcados.isEmpty() && !pregunto_advertencia("Se eliminaran " + QString::number(marcados.size()) +
                                                     " Crt's marcados. ¿Desea continuar?"))
        return;
    // Each CRT in its own unit, refused when a manifest took it meanwhile;
    // the first failure stops the run and is shown; the list is read again.
    acepto(this, {.chequeos = {},
                  .guardo =
                      [&] {
                          for (int cod : marcados)
                              crt->elimino(cod);
                      },
                  .cierro = false});
    btnBuscarClick();
}
