/*
 * Runs the pick window both as callers do, through the static `pido`, and as a bare object set up
 * with `preparo`. `pido` blocks until the window closes, so `respondo` queues the answer
 * beforehand and `lleno` is handed over as the callback that fills the list. The other tests need
 * no answer: they read the widgets directly, and the width test also shows two windows side by
 * side.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/ui/frmpedir.h"

namespace {

// Answers the pick window once it shows: chooses `texto` (none when empty)
// and presses OK or Cancel.
void respondo(const QString &texto, bool aceptar)
{
    // Must be queued before `pido` is called: the zero timer fires inside the window's own event
    // loop, when it is the active modal widget.
    QTimer::singleShot(0, [=] {
        auto *f = qobject_cast<Tfrmpedir *>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->combo->itemText(0), QString("ALFA"));  // sorted by text
        // An empty `texto` matches no item, so findText gives -1 and the choice is cleared.
        f->combo->setCurrentIndex(f->combo->findText(texto));
        (aceptar ? f->btnAceptar : f->btnCancelar)->click();
    });
}

void lleno(QComboBox *c)
{
    // Added out of order, so finding ALFA first proves a sort. The code travels as the item's
    // data.
    c->addItem("ZETA", 26);
    c->addItem("ALFA", 1);
    c->addItem("MEDIO");  // no code attached
}

}  // namespace

TEST(Frmpedir, GivesTheChosenTextAndCodeOnlyAfterOk)
{
    struct Caso {
        const char *elegido;
        bool aceptar;
        bool resultado;
        const char *texto;
        int codigo;
    };
    const Caso casos[] = {
        {"ZETA", true, true, "ZETA", 26},
        {"MEDIO", true, true, "MEDIO", 0},
        {"ZETA", false, false, "", 0},
        {"", true, false, "", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.elegido) + (c.aceptar ? " OK" : " Cancel"));
        respondo(c.elegido, c.aceptar);
        // Starting values that no case expects: they show that both outputs are written even when
        // the result is false, as "" and 0.
        QString texto = "x";
        int codigo = -1;
        EXPECT_EQ(Tfrmpedir::pido("Seleccione Camion", "Matricula:", lleno, &texto, &codigo), c.resultado);
        EXPECT_EQ(texto, QString(c.texto));
        EXPECT_EQ(codigo, c.codigo);
    }
}

TEST(Frmpedir, CallerSetsCaptionAndLabel)
{
    Tfrmpedir f;
    f.preparo("Seleccione Empresa", "Empresa:");
    EXPECT_EQ(f.windowTitle(), QString("Seleccione Empresa"));
    EXPECT_EQ(f.Label1->text(), QString("Empresa:"));
    EXPECT_EQ(f.Label1->objectName(), QString("Label1"));
    EXPECT_EQ(f.combo->objectName(), QString("combo"));
    EXPECT_FALSE(f.combo->isEditable());
    EXPECT_EQ(f.btnAceptar->text(), QString("Aceptar"));
    EXPECT_EQ(f.btnCancelar->text(), QString("Cancelar"));
    EXPECT_TRUE(f.texto().isEmpty());
    EXPECT_EQ(f.codigo(), 0);
}

// The window's width does not depend on the names: a long one neither widens
// it nor moves its buttons, listed or chosen.
TEST(Frmpedir, ALongNameNeitherWidensTheWindowNorMovesItsButtons)
{
    const QString largo =
        "TRANSPORTES Y LOGISTICA INTERNACIONAL DEL CONO SUR SOCIEDAD ANONIMA DE RESPONSABILIDAD "
        "LIMITADA CON UN NOMBRE QUE NO TERMINA NUNCA";
    // The reference window lists just a short name. Both windows are shown and their events
    // processed, so the sizes compared are those after layout.
    Tfrmpedir corta;
    corta.preparo("Seleccione Cliente", "Nombre:");
    corta.combo->addItem("ALFA");
    corta.show();
    QApplication::processEvents();

    Tfrmpedir f;
    f.preparo("Seleccione Cliente", "Nombre:");
    f.combo->addItem("ALFA");
    f.combo->addItem(largo);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.width(), corta.width());
    const QPoint aceptar = f.btnAceptar->pos();
    for (const QString &nombre : {largo, QString("ALFA")}) {
        f.combo->setCurrentIndex(f.combo->findText(nombre));
        QApplication::processEvents();
        EXPECT_EQ(f.width(), corta.width());
        EXPECT_EQ(f.btnAceptar->pos(), aceptar);
    }
    // The open list shows the long name whole.
    EXPECT_GE(f.combo->view()->minimumWidth(), f.combo->view()->sizeHintForColumn(0));
}
