/*
 * Shows and changes the image state of one CRT, kept as two image numbers, imagen and imagen_num,
 * and their sequences. estado_imagen derives the state from the two numbers, where 0 means none;
 * the menu runs the imagen_marco functions and imagen_elimino through sobre_fila, which then
 * redraws the row. btnActualizarClick instead writes typed values through imagen_actualizo. crt
 * has to be set before cargo_form; with it null the list stays empty and nothing can be changed.
 */
#include "documents/ui/frm_img_lineas_crt.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "documents/mic_crts.h"

EstadoImagenCrt estado_imagen(const Mic_CRT_t &c)
{
    // Written as imagen/imagen_num: 5/0 is a pending registration, 5/5 is settled, 0/5 and 7/5 are
    // a withdrawal of 5, and 0/0 is empty. The order of the tests matters: the third relies on
    // equal numbers having been handled above.
    const QString n = QString::number(c.imagen), nn = QString::number(c.imagen_num);
    if (c.imagen != 0 && c.imagen_num == 0)
        return {"Pendiente", "Alta de: " + n, 0};
    if (c.imagen != 0 && c.imagen == c.imagen_num)
        return {"OK", "Sin operacion", 1};
    if (c.imagen_num != 0)
        return {"Anulado", "Baja de: " + nn, 3};
    return {QString(), "Sin operacion", 1};
}

void imagen_actualizo(Mic_CRT_t &c, bool alta, int imagen, int secuencial)
{
    // The image goes in one field and the other is cleared, so the entry then reads as pending or
    // as withdrawn. Sequence 4 is stored as sec_imagen 3 and sec_imagen_num 4.
    if (alta) {
        c.imagen = imagen;
        c.imagen_num = 0;
    } else {
        c.imagen = 0;
        c.imagen_num = imagen;
    }
    c.sec_imagen = secuencial - 1;
    c.sec_imagen_num = secuencial;
}

void imagen_marco_alta(Mic_CRT_t &c)
{
    // Acts only on a withdrawal, 0/5 or 7/5; pending, settled and empty entries stay as they are.
    if (c.imagen == c.imagen_num || c.imagen_num == 0)
        return;
    // With another number in imagen the sequences step back by one: 7/5 with 3 and 4 becomes 5/0
    // with 2 and 3. From 0/5 they stay.
    if (c.imagen != 0) {
        c.sec_imagen_num -= 1;
        c.sec_imagen = c.sec_imagen_num - 1;
    }
    c.imagen = c.imagen_num;
    c.imagen_num = 0;
}

void imagen_marco_baja(Mic_CRT_t &c)
{
    // Without a registered number there is nothing to withdraw. 5/5 becomes 0/5 with its sequences
    // kept; 7/5 with sec_imagen_num 4 becomes 0/5 with 3.
    if (c.imagen_num == 0)
        return;
    if (c.imagen != 0 && c.imagen != c.imagen_num) {
        c.sec_imagen_num -= 1;
        c.sec_imagen = c.sec_imagen_num - 1;
    }
    c.imagen = 0;
}

void imagen_marco_sin_operacion(Mic_CRT_t &c)
{
    if (c.imagen_num == c.imagen)
        return;
    // A withdrawal is undone by copying the number back: 0/5 with sequences 2 and 3 becomes 5/5
    // with 1 and 2. A sec_imagen_num of 1 is not lowered, so it can't reach 0 this way.
    if (c.imagen_num != 0) {
        c.imagen = c.imagen_num;
        if (c.sec_imagen_num > 1) {
            c.sec_imagen -= 1;
            c.sec_imagen_num -= 1;
        }
    } else if (c.imagen != 0) {
        // A pending image is taken as registered: 5/0 becomes 5/5, sequences unchanged.
        c.imagen_num = c.imagen;
    }
}

void imagen_marco_anulado(Mic_CRT_t &c)
{
    // Equal numbers, settled or empty, are kept; pending and withdrawn entries lose all four
    // values.
    if (c.imagen == c.imagen_num)
        return;
    c.imagen = c.sec_imagen = c.imagen_num = c.sec_imagen_num = 0;
}

void imagen_elimino(Mic_CRT_t &c)
{
    // Removing a withdrawal restores the image, as imagen_num still holds it; a pending one, known
    // only in imagen, is wiped.
    if (c.imagen_num != 0)
        imagen_marco_sin_operacion(c);
    else
        c.imagen = c.sec_imagen = c.imagen_num = c.sec_imagen_num = 0;
}

TfrmImgLineasCrt::TfrmImgLineasCrt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmImgLineasCrt");
    setWindowTitle("Imagenes Crt");
    lvImagenes = creo_control<QTreeWidget>(this, "lvImagenes");
    lvImagenes->setHeaderLabels({"Imagen", "nro. imagen DNA", "Secuencial DNA", "Estado", "Operacion"});
    lvImagenes->setRootIsDecorated(false);
    lvImagenes->setAllColumnsShowFocus(true);
    lvImagenes->setMinimumSize(520, 140);
    txtImagen = edit_entero(this, "txtImagen");
    txtSecuencialDNA = edit_entero(this, "txtSecuencialDNA");
    cboOperacion = lista(this, "cboOperacion");
    cboOperacion->addItems({"Alta", "Baja"});
    cboOperacion->setCurrentIndex(-1);
    btnActualizar = boton(this, "btnActualizar", "Actualizar");
    txtCambiarSecuencial = edit_entero(this, "txtCambiarSecuencial");
    btnCambiarSecuencial = boton(this, "btnCambiarSecuencial", "Actualizar");

    auto *marcar = new QMenu("Marcar como", lvImagenes);
    marcar->setObjectName("mnuMarcarComo");
    mnuAlta = accion_menu(marcar, "mnuAlta", "Alta", this);
    mnuBaja = accion_menu(marcar, "mnuBaja", "Baja", this);
    mnuSinOperacion = accion_menu(marcar, "mnuSinOperacion", "Sin operacion", this);
    mnuNumerado = accion_menu(marcar, "mnuNumerado", "Numerado", this);
    mnuAnulado = accion_menu(marcar, "mnuAnulado", "Anulado", this);
    mnuAnulado->setVisible(false);
    // ActionsContextMenu shows the list's own actions, so the submenu is attached through its
    // menuAction.
    lvImagenes->setContextMenuPolicy(Qt::ActionsContextMenu);
    lvImagenes->addAction(marcar->menuAction());
    mnuEliminar = accion_menu(lvImagenes, "mnuEliminar", "Eliminar", this);

    auto *v = new QVBoxLayout(this);
    v->addWidget(lvImagenes, 1);
    auto *h = new QHBoxLayout;
    h->addLayout(formulario({{"Imagen", txtImagen}}));
    h->addLayout(formulario({{"Secuencial DNA", txtSecuencialDNA}}));
    h->addLayout(formulario({{"Operacion", cboOperacion}}));
    h->addWidget(btnActualizar);
    v->addLayout(h);
    auto *s = new QHBoxLayout;
    s->addLayout(formulario({{"Cambiar Secuencial", txtCambiarSecuencial}}));
    s->addWidget(btnCambiarSecuencial);
    s->addStretch(1);
    v->addLayout(s);

    connect(btnActualizar, &QPushButton::clicked, this, &TfrmImgLineasCrt::btnActualizarClick);
    connect(mnuAlta, &QAction::triggered, this, [this] { sobre_fila(imagen_marco_alta); });
    connect(mnuBaja, &QAction::triggered, this, [this] { sobre_fila(imagen_marco_baja); });
    connect(mnuSinOperacion, &QAction::triggered, this, [this] { sobre_fila(imagen_marco_sin_operacion); });
    connect(mnuNumerado, &QAction::triggered, this, [this] { sobre_fila(imagen_marco_sin_operacion); });
    connect(mnuAnulado, &QAction::triggered, this, [this] { sobre_fila(imagen_marco_anulado); });
    connect(mnuEliminar, &QAction::triggered, this, [this] {
        // Icon 1 covers both the settled and the empty state, so those are not removed from here.
        if (crt && estado_imagen(*crt).icono != 1)
            sobre_fila(imagen_elimino);
    });
    // Only the text shown in the row changes.
    connect(btnCambiarSecuencial, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem *it = lvImagenes->topLevelItem(0))
            it->setText(2, txtCambiarSecuencial->text().trimmed());
    });
}

void TfrmImgLineasCrt::cargo_form()
{
    txtImagen->clear();
    txtSecuencialDNA->clear();
    cboOperacion->setCurrentIndex(-1);
    refresco();
}

void TfrmImgLineasCrt::refresco()
{
    // The row is built anew and starts unselected, so the next menu action needs a selection
    // first.
    lvImagenes->clear();
    if (!crt)
        return;
    const EstadoImagenCrt e = estado_imagen(*crt);
    auto *it = new QTreeWidgetItem(lvImagenes);
    it->setText(0, QString::number(crt->imagen));
    it->setText(1, QString::number(crt->imagen_num));
    it->setText(2, QString::number(crt->sec_imagen_num));
    it->setText(3, e.estado);
    it->setText(4, e.operacion);
    it->setData(0, Qt::UserRole, e.icono);
    const QStyle::StandardPixmap icono = e.icono == 0   ? QStyle::SP_ArrowUp
                                         : e.icono == 3 ? QStyle::SP_DialogCancelButton
                                                        : QStyle::SP_DialogApplyButton;
    it->setIcon(0, style()->standardIcon(icono));
}

void TfrmImgLineasCrt::btnActualizarClick()
{
    if (!crt)
        return;
    // The texts are checked as integers before they are read; 0 is then refused as an image
    // because in these fields it stands for none.
    if (!verifico({chequeo_entero(txtImagen, "Imagen"), chequeo_entero(txtSecuencialDNA, "Secuencial DNA")}))
        return;
    const int img = leo_entero_tecleado(txtImagen->text());
    const int sec = leo_entero_tecleado(txtSecuencialDNA->text());
    if (img == 0) {
        muestro_error("Imagen invalida");
        txtImagen->setFocus();
        return;
    }
    if (sec < 0) {
        muestro_error("Secuencial invalido");
        txtSecuencialDNA->setFocus();
        return;
    }
    if (cboOperacion->currentIndex() < 0) {
        muestro_error("Operacion invalida");
        txtSecuencialDNA->setFocus();
        return;
    }
    imagen_actualizo(*crt, cboOperacion->currentText() == "Alta", img, sec);
    refresco();
}

void TfrmImgLineasCrt::sobre_fila(void (*transicion)(Mic_CRT_t &))
{
    if (!crt || lvImagenes->selectedItems().isEmpty())
        return;
    transicion(*crt);
    refresco();
}
