/*
 * Edits the properties of one registered program that the caller has already loaded. The
 * constructor only builds the three tabs; cargo_form then copies the program into them, and
 * aceptar_click tests the fields, copies them back and saves. The path of the definitions is
 * separate: SpeedButton1Click updates them through the cons connection without going through the
 * fields. Both paths end by closing the window if the acting administrator has been revoked.
 */
#include "security/ui/seg_programa.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "security/definiciones_seguridad.h"
#include "security/derechos.h"
#include "security/ob_programas.h"
#include "security/registros_seguridad.h"
#include "security/ui/lista_miembros.h"

namespace {
QLineEdit *edit(QWidget *padre, const char *nombre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    return e;
}
}  // namespace

Tseg_programa::Tseg_programa(Programa_t &editado, QWidget *parent) : QDialog(parent), programa_(editado)
{
    setObjectName("seg_programa");
    auto *pags = new QTabWidget(this);
    // Made without a parent: addTab gives the page to the tab widget, which from then on owns it
    // and the controls built on it. The other two pages work the same way.
    auto *general = new QWidget;
    imagen = new QLabel(general);
    imagen->setObjectName("imagen");
    programa = new QLabel(general);
    programa->setObjectName("programa");
    descripcion = edit(general, "descripcion");
    limito_largo(descripcion, 200);
    actualizar = new QPushButton("Actualizar", general);
    actualizar->setObjectName("SpeedButton1");
    autentica = new QCheckBox("Requiere Autenticacion de Usuario", general);
    autentica->setObjectName("autentica");
    segundos = edit(general, "segundos");
    txtMinPass = edit(general, "txtMinPass");
    txtMaxPass = edit(general, "txtMaxPass");
    chkCambioPass = new QCheckBox(QString::fromUtf8("Solicitar cambio de contraseña"), general);
    chkCambioPass->setObjectName("chkCambioPass");
    txtCantidadDias = edit(general, "txtCantidadDias");
    auto *cab = new QHBoxLayout;
    cab->addWidget(imagen);
    cab->addWidget(programa, 1);
    cab->addWidget(actualizar);
    // The field sits between two labels so that the row reads as one sentence, with the number of
    // idle seconds in the middle.
    auto *seg = new QHBoxLayout;
    seg->addWidget(new QLabel("Validar nuevamente a los", general));
    seg->addWidget(segundos);
    seg->addWidget(new QLabel("segundos de inactividad", general));
    auto *cambio = new QGroupBox(QString::fromUtf8("Cambio de Contraseña "), general);
    auto *hc = new QHBoxLayout(cambio);
    // The check box and the days field were created on the general page; adding them to this
    // layout makes them children of the group box.
    hc->addWidget(chkCambioPass);
    hc->addWidget(new QLabel("Cada: ", cambio));
    hc->addWidget(txtCantidadDias);
    hc->addWidget(new QLabel(QString::fromUtf8("días"), cambio));
    auto *f = new QFormLayout(general);
    f->addRow(cab);
    f->addRow("Descripcion:", descripcion);
    f->addRow(autentica);
    f->addRow(seg);
    f->addRow(QString::fromUtf8("Minimo de caracteres de contraseña: "), txtMinPass);
    f->addRow(QString::fromUtf8("Maximo de caracteres de contraseña: "), txtMaxPass);
    f->addRow(cambio);
    pags->addTab(general, "General");

    auto *miembro = new QWidget;
    grupos_programa = new TListaMiembros("grupos_programa", miembro);
    grupos = new TListaMiembros("grupos", miembro);
    // armo_editor also returns the two move buttons, but only the grid is needed here because this
    // window does not keep them.
    miembro->setLayout(TListaMiembros::armo_editor(miembro, grupos_programa, grupos, "Grupos a los que Pertenece",
                                                   "Grupos Disponibles")
                           .grilla);
    pags->addTab(miembro, "Miembro de");

    auto *inst = new QWidget;
    instancias = new QTreeWidget(inst);
    instancias->setObjectName("instancias");
    instancias->setHeaderLabels({"Nombre", "Propiedad"});
    instancias->setRootIsDecorated(false);
    (new QVBoxLayout(inst))->addWidget(instancias);
    pags->addTab(inst, "Instancias");

    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &Tseg_programa::aceptar_click);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(actualizar, &QPushButton::clicked, this, &Tseg_programa::SpeedButton1Click);
    auto *v = new QVBoxLayout(this);
    v->addWidget(pags);
    v->addWidget(botones);
}

// Must be called before the window is used, as the constructor leaves the fields empty. Calling it
// again discards what was typed and shows the object's values once more.
void Tseg_programa::cargo_form()
{
    Programa_t &p = programa_;
    descripcion->setText(p.descripcion);
    // The icon is taken from the program's file, so it appears only if that path exists on this
    // computer; otherwise the label is left as it was.
    if (QFileInfo::exists(p.path))
        imagen->setPixmap(QFileIconProvider().icon(QFileInfo(p.path)).pixmap(32, 32));
    autentica->setChecked(p.autenticar);
    // The number is padded with blanks to three places: 45 is shown as " 45". That is why
    // aceptar_click trims the text before converting it.
    segundos->setText(QString("%1").arg(p.segundos, 3));
    // Emptied first so that a second load does not repeat the rows. Each new item belongs to the
    // tree it is created on.
    instancias->clear();
    for (const Instancia_t &i : p.Instancias)
        new QTreeWidgetItem(instancias, {i.nombre, i.Propiedad});
    // One query gives both sides: the groups that have the program and the rest, which can still
    // be added.
    const listas_miembros_t l = p.Cargo_grupo_programas(p.ID);
    grupos_programa->lleno(l.miembros);
    grupos->lleno(l.otros);
    chkCambioPass->setChecked(p.cambiarPass);
    txtCantidadDias->setText(QString::number(p.cantidadDias));
    txtMinPass->setText(QString::number(p.minPass));
    txtMaxPass->setText(QString::number(p.maxPass));
}

// Nothing is written to the program until the copy step given to acepto, so the object keeps its
// loaded values while the tests are run.
void Tseg_programa::aceptar_click()
{
    Programa_t &p = programa_;
    // Both limits are read once and captured by value, so the numbers that are compared are the
    // very ones saved.
    const int minimo = entero_inicial(txtMinPass->text());
    const int maximo = entero_inicial(txtMaxPass->text());
    // A fraction or an ambiguous number is refused naming the field; any
    // other text is read as the field always read it. The days only when the change
    // of password is asked for.
    Chequeo dias = chequeo_tecleo(txtCantidadDias, "Cambio de Contraseña cada (días)", Tecleo::Entero);
    // The original test is copied into f and wrapped. With the box unticked the && stops before
    // calling it, so leftover text in the days field cannot block the save.
    dias.falla = [this, f = dias.falla] { return chkCambioPass->isChecked() && f(); };
    // The last test compares the limits only when both are above 0, since 0 means no limit. A
    // minimum of 8 with a maximum of 6 is refused, while 8 with 0 is accepted.
    acepto(this, {.chequeos = {chequeo_tecleo(segundos, "segundos de inactividad", Tecleo::Entero),
                               chequeo_tecleo(txtMinPass, "Minimo de caracteres de contraseña", Tecleo::Entero),
                               chequeo_tecleo(txtMaxPass, "Maximo de caracteres de contraseña", Tecleo::Entero),
                               dias,
                               {[=] { return minimo > 0 && maximo > 0 && minimo > maximo; },
                                "El minimo de caracteres no puede superar el maximo"}},
                  .copio =
                      [&, this] {
                          p.minPass = minimo;
                          p.maxPass = maximo;
                          p.autenticar = autentica->isChecked();
                          p.descripcion = descripcion->text();
                          bool ok = false;
                          const int s = segundos->text().trimmed().toInt(&ok);
                          // Text that is not a whole number, an empty field or a negative value is
                          // stored as 0: "90" gives 90, "" and "-5" give 0.
                          p.segundos = ok && s >= 0 ? s : 0;
                          // The list on screen replaces the whole set, so groups moved out are
                          // dropped as well as new ones added.
                          p.Grupos.clear();
                          for (int id : grupos_programa->ids())
                              p.Grupos.append(Grupo_programa_t{id});
                          p.cambiarPass = chkCambioPass->isChecked();
                          // Without the periodic change the days are stored as 0 even if the field
                          // still shows, say, 30.
                          p.cantidadDias = p.cambiarPass ? entero_inicial(txtCantidadDias->text()) : 0;
                      },
                  .guardo = [&p] { p.Salvo(); }});
    // Comes after acepto because the refusal may only be discovered during the save.
    if (revocado(p.administrador))
        done(QDialog::Rejected);
}

// Does nothing until the owner of the window has set cons. Only the program's number and name are
// passed on, so values typed but not yet accepted stay on screen and are not saved by this button.
void Tseg_programa::SpeedButton1Click()
{
    if (!cons)
        return;
    try {
        actualizo_definiciones_seguridad(*cons, programa_.ID, programa_.Nombre, programa_.administrador);
    } catch (const std::exception &e) {
        // A failure of the update is shown and goes no further: the window stays open, unless the
        // test below finds the administrator revoked.
        muestro_fallo({}, e);
    }
    if (revocado(programa_.administrador))
        done(QDialog::Rejected);
}
