/*
 * Edits, in memory, the images that one CRT has on the listed manifests, and writes them together
 * on acceptance. codCrt must be set and mics_lista filled before cargo_form, which shows the
 * headings and calls refresco. Rows and mics_lista are tied by position: row i of the tree stands
 * for item i of the list, so each change to the list is followed by a refresh. btnActualizarClick
 * adds entries to the ticked manifests, and btnAceptarClick replaces the stored history with what
 * the list holds.
 */
#include "documents/ui/frm_crt_imagenes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dbconn.h"
#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/crt.h"
#include "documents/mics_lista.h"
#include "documents/ui/frm_crt_imagenes_lineas.h"
#include "masterdata/empresas.h"

namespace {

// A whole number above 0, read as typed.
bool entero_positivo(const QLineEdit *e, int &v)
{
    bool ok = false;
    v = leo_entero_tecleado(e->text(), &ok);
    return ok && v > 0;
}

// Gives the position of the selected row, or -1 when none is selected. The callers use it directly
// as an index into mics_lista, so the rows must keep the list's order.
int fila_actual(const QTreeWidget *lv)
{
    const QList<QTreeWidgetItem *> s = lv->selectedItems();
    return s.isEmpty() ? -1 : lv->indexOfTopLevelItem(s.first());
}

}  // namespace

TfrmCrtImagenes::TfrmCrtImagenes(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmCrtImagenes");
    setWindowTitle("Imagenes mic - crt");
    txtEmpresa = edit_texto(this, "txtEmpresa");
    txtCrt = edit_texto(this, "txtCrt");
    for (QLineEdit *e : {txtEmpresa, txtCrt})
        e->setReadOnly(true);
    lvMics = creo_control<QTreeWidget>(this, "lvMics");
    lvMics->setHeaderLabels({"Mic", "Imagen", "Secuencial", "Operacion"});
    lvMics->setRootIsDecorated(false);
    lvMics->setAllColumnsShowFocus(true);
    lvMics->setMinimumSize(460, 200);
    lvMics->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnuHistorico = accion_menu(lvMics, "mnuHistorico", "Historico");
    mnuEliminar = accion_menu(lvMics, "mnuEliminar", "Eliminar");
    txtImagen = edit_entero(this, "txtImagen");
    txtSecuencialDNA = edit_entero(this, "txtSecuencialDNA");
    cboOperacion = lista(this, "cboOperacion");
    cboOperacion->addItems({"Alta", "Baja", "Sin Operacion"});
    // Starts with no operation chosen, so the user has to pick one; btnActualizarClick refuses
    // index -1.
    cboOperacion->setCurrentIndex(-1);
    btnActualizar = boton(this, "btnActualizar", "Actualizar");
    chkMarcarTodos = casilla(this, "chkMarcarTodos", "Marcar todos");

    auto *v = new QVBoxLayout;
    auto *cab = new QHBoxLayout;
    cab->addLayout(formulario({{"Empresa", txtEmpresa}}), 2);
    cab->addLayout(formulario({{"Crt", txtCrt}}), 1);
    v->addLayout(cab);
    v->addWidget(lvMics, 1);
    v->addWidget(chkMarcarTodos);
    auto *nueva = new QHBoxLayout;
    nueva->addLayout(formulario({{"Imagen", txtImagen}}));
    nueva->addLayout(formulario({{"Secuencial DNA", txtSecuencialDNA}}));
    nueva->addLayout(formulario({{"Operacion", cboOperacion}}));
    nueva->addWidget(btnActualizar);
    v->addLayout(nueva);
    coloco_formulario(this, v, btnAceptar, btnCancelar);

    // Uses clicked, which answers the user but not setChecked, so clearing the box from code does
    // not touch the rows.
    connect(chkMarcarTodos, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < lvMics->topLevelItemCount(); ++i)
            lvMics->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    connect(btnActualizar, &QPushButton::clicked, this, &TfrmCrtImagenes::btnActualizarClick);
    connect(mnuHistorico, &QAction::triggered, this, &TfrmCrtImagenes::HistoricoClick);
    connect(mnuEliminar, &QAction::triggered, this, &TfrmCrtImagenes::EliminarClick);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmCrtImagenes::btnAceptarClick);
}

void TfrmCrtImagenes::cargo_form()
{
    if (crt) {
        txtEmpresa->setText(empresa ? empresa->doy_nombre(crt->doy_empresa(codCrt)) : QString());
        txtCrt->setText(crt->doy_numero(codCrt));
    }
    refresco();
}

// Rebuilds the rows from the last image of each manifest. Setting a check state gives each new row
// its check box, and ticks made before the refresh are lost.
void TfrmCrtImagenes::refresco()
{
    lleno_lista(lvMics, mics_lista->filas_ultima_imagen());
    for (int i = 0; i < lvMics->topLevelItemCount(); ++i)
        lvMics->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

// Adds one image entry to each ticked manifest. All the input is checked before the first entry is
// added, so a wrong value leaves the list unchanged.
void TfrmCrtImagenes::btnActualizarClick()
{
    QList<int> marcadas;
    for (int i = 0; i < lvMics->topLevelItemCount(); ++i)
        if (lvMics->topLevelItem(i)->checkState(0) == Qt::Checked)
            marcadas << i;
    int img = 0, sec = 0;
    if (marcadas.isEmpty()) {
        muestro_error("Falta seleccionar mic");
        return;
    }
    if (!entero_positivo(txtImagen, img)) {
        muestro_error("Imagen incorrecta");
        txtImagen->setFocus();
        return;
    }
    if (!entero_positivo(txtSecuencialDNA, sec)) {
        muestro_error("Secuencial incorrecto");
        txtSecuencialDNA->setFocus();
        return;
    }
    if (cboOperacion->currentIndex() < 0) {
        muestro_error("Falta operacion");
        cboOperacion->setFocus();
        return;
    }
    // Alta is kept as A and Baja as B.
    const QString op = cboOperacion->currentText() == "Alta" ? "A" : cboOperacion->currentText() == "Baja" ? "B" : "";
    for (int i : marcadas) {
        mic_lista_t *m = mics_lista->get_item(i);
        if (!m)
            continue;
        mic_crt_imagen_t *e = m->imagenes.add();
        e->mic = m->codigo;
        e->crt = codCrt;
        e->imagen = img;
        e->secuencial = sec;
        e->operacion = op;
        // Set when an entry is really added. Later additions replace it: after adding image 5 and
        // then image 7, acceptance stores 7 on the CRT.
        imagen = img;
    }
    txtImagen->clear();
    txtSecuencialDNA->clear();
    cboOperacion->setCurrentIndex(-1);
    refresco();
    // The refresh has just unticked the rows, so they are ticked again to agree with the box that
    // is still marked.
    if (chkMarcarTodos->isChecked())
        for (int i = 0; i < lvMics->topLevelItemCount(); ++i)
            lvMics->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

// Opens the selected manifest's entries in a modal window that works on the list's own item, then
// offers to refresh. A refresh drops the ticks, so the tick-all box is cleared with them.
void TfrmCrtImagenes::HistoricoClick()
{
    mic_lista_t *m = mics_lista->get_item(fila_actual(lvMics));
    if (!m)
        return;
    TfrmCrtImagenesLineas f(this);
    f.mic = m;
    f.cargo_form();
    f.exec();
    if (pregunto_confirmacion("¿Desea actualizar la lista?")) {
        refresco();
        chkMarcarTodos->setChecked(false);
    }
}

void TfrmCrtImagenes::EliminarClick()
{
    const int i = fila_actual(lvMics);
    // The confirmation is asked only when a row is selected.
    if (i < 0 || !pregunto_confirmacion("Seguiro quiere eliminarla de base"))
        return;
    mics_lista->Delete(i);
    // Rebuilds the rows so that their positions match the shortened list again.
    refresco();
}

// Asks for confirmation as a check, where true means refused, and then saves. An exception in a
// step skips the commit at the end.
void TfrmCrtImagenes::btnAceptarClick()
{
    acepto(this, {.chequeos = {{[] { return !pregunto_advertencia("¿Confirma cambios?"); }, QString()}},
                  .guardo =
                      [this] {
                          // Every listed manifest's history, its pending mark and the CRT's image: one unit.
                          DBConn::Transaction tx(*crt->db());
                          mics_lista->tomo_manifiestos();
                          // The stored images of this CRT are removed from each listed manifest
                          // before the histories in memory are written; in the opposite order the
                          // removal would take the new entries too.
                          for (const mic_lista_t &m : *mics_lista)
                              mics_lista->borro_imagenes(m.codigo, codCrt);
                          mics_lista->salvo_imagenes();
                          // Only manifests that report a change in their images get the sending
                          // mark.
                          for (const mic_lista_t &m : *mics_lista)
                              if (m.cambio_imagenes())
                                  mics_lista->seteo_operacion_de_envio(m.codigo, codCrt, "I");
                          // With no image added in this window the value is 0, and the CRT keeps
                          // the image it had.
                          if (imagen > 0)
                              crt->seteo_imagen(codCrt, imagen);
                          tx.commit();
                      },
                  .si_falla = "No se pudieron guardar las imagenes."});
}
