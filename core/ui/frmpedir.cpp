/*
 * Asks the user to pick one item from a list in a modal dialog and returns its text and code. pido
 * runs the whole exchange: it sets the title and label, lets the caller fill the combo, shows the
 * dialog and copies the answer out. Sorting happens when the dialog is shown, so the caller can
 * add items in whatever order and still preselect one.
 */
#include "core/ui/frmpedir.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ui/controles.h"

Tfrmpedir::Tfrmpedir(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmpedir");
    setModal(true);

    Label1 = creo_control<QLabel>(this, "Label1");
    combo = creo_control<QComboBox>(this, "combo");
    combo->setEditable(false);
    // The window keeps its width whatever the names: a long one is cut in the
    // closed list and shown whole in the open one.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(40);
    combo->setMinimumWidth(300);
    Label1->setBuddy(combo);

    btnAceptar = new QPushButton("Aceptar", this);
    btnAceptar->setObjectName("btnAceptar");
    // Being the default button, it is the one the Enter key presses.
    btnAceptar->setDefault(true);
    btnCancelar = new QPushButton("Cancelar", this);
    btnCancelar->setObjectName("btnCancelar");
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(combo);
    l->addLayout(botones);
}

void Tfrmpedir::preparo(const QString &titulo, const QString &etiqueta)
{
    setWindowTitle(titulo);
    Label1->setText(etiqueta);
}

QString Tfrmpedir::texto() const { return combo->currentIndex() < 0 ? QString() : combo->currentText(); }

// 0 is also what an item without numeric data gives, so the code alone does not tell whether
// something was selected.
int Tfrmpedir::codigo() const { return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt(); }

void Tfrmpedir::ordeno()
{
    const int actual = combo->currentIndex();
    const QString texto_actual = combo->currentText();
    // Each item moves with its data, so codes stay with their names; the row numbers change, which
    // is why the selection is restored by text.
    combo->model()->sort(0);
    combo->setCurrentIndex(actual < 0 ? -1 : combo->findText(texto_actual));
}

void Tfrmpedir::showEvent(QShowEvent *e)
{
    // Sorting and sizing come before the base class handles the event, when the caller has already
    // filled the list.
    ordeno();
    // The open list is as wide as its longest name, within the screen.
    QAbstractItemView *v = combo->view();
    // The width is the widest name plus the scroll bar and the frame on both sides. A name of 400,
    // a bar of 16 and a frame of 1 give 418.
    int ancho = v->sizeHintForColumn(0) + v->verticalScrollBar()->sizeHint().width() + 2 * v->frameWidth();
    if (const QScreen *pantalla = screen())
        ancho = std::min(ancho, pantalla->availableGeometry().width());
    // The closed combo's width is the lower bound and is applied last: a computed 268 under a
    // combo 300 wide becomes 300.
    v->setMinimumWidth(std::max(ancho, combo->width()));
    QDialog::showEvent(e);
}

bool Tfrmpedir::pido(const QString &titulo, const QString &etiqueta, const std::function<void(QComboBox *)> &llenar,
                     QString *texto, int *codigo, QWidget *parent)
{
    Tfrmpedir f(parent);
    f.preparo(titulo, etiqueta);
    if (llenar)
        llenar(f.combo);
    // Accepting with nothing selected, as with an empty list, counts as a cancel.
    const bool ok = f.exec() == QDialog::Accepted && f.combo->currentIndex() >= 0;
    // Both outputs are optional, and a cancel overwrites them too, with an empty text and 0, so a
    // previous value does not survive.
    if (texto)
        *texto = ok ? f.texto() : QString();
    if (codigo)
        *codigo = ok ? f.codigo() : 0;
    return ok;
}
