/*
 * Builds the parts of a simple window: named controls, a form of labelled rows, and the layout
 * that puts the form above the two buttons. A window makes its controls first, passes them to
 * formulario, then passes the result to coloco_formulario. codigo_pais_elegido goes back from the
 * name shown in a combo to the country's code.
 */
#include "masterdata/ui/formulario_ventana.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "masterdata/paises.h"
#include "masterdata/ui/chequeos.h"
#include "masterdata/ui/frm_empresa_comun.h"

QComboBox *lista(QWidget *padre, const char *nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setEditable(false);
    return c;
}

QLineEdit *campo_texto(QWidget *padre, const char *nombre, int largo)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setMaxLength(largo);
    return e;
}

QLineEdit *campo_mayusculas(QWidget *padre, const char *nombre, int largo)
{
    QLineEdit *e = campo_texto(padre, nombre, largo);
    edit_mayusculas(e, largo);
    return e;
}

QFormLayout *formulario(const QList<QPair<QString, QWidget *>> &filas)
{
    // It has no parent yet: the form belongs to the caller until coloco_formulario adds it to the
    // window's layout, which then owns it.
    auto *form = new QFormLayout;
    for (const auto &[texto, control] : filas)
        form->addRow(texto, control);
    return form;
}

void coloco_formulario(QDialog *ventana, QFormLayout *form, QPushButton *&aceptar, const QString &nombre_aceptar,
                       QPushButton *&cancelar)
{
    auto *botones = botones_aceptar_cancelar(ventana, aceptar, nombre_aceptar, cancelar, "btnCancelar", true);
    auto *v = new QVBoxLayout(ventana);
    v->addLayout(form);
    v->addWidget(botones);
}

int codigo_pais_elegido(const QComboBox *combo)
{
    const QString t = texto_elegido(combo);
    return codigo_pais(t);
}
