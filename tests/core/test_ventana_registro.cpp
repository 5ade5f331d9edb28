// The record windows' base: closing with typed work asks whether to save it,
// and "Guardar" goes through the window's own OK flow.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "support/dialogos_grabados.h"

namespace {

// A record window of two fields whose OK refuses an empty name and
// otherwise "saves" what was typed.
class VentanaPrueba : public TVentanaRegistro {
public:
    VentanaPrueba()
    {
        nombre = edit_mayusculas(this, "nombre", 20);
        notas = creo_control<QPlainTextEdit>(this, "notas");
        coloco_formulario(this, formulario({{"Nombre:", nombre}, {"Notas:", notas}}), aceptar, cancelar);
        connect(aceptar, &QPushButton::clicked, this, [this] {
            acepto(this, {.chequeos = {{[this] { return nombre->text().isEmpty(); }, "Ingrese el nombre", nombre}},
                          .guardo = [this] { guardado = nombre->text(); }});
        });
    }
    QLineEdit *nombre;
    QPlainTextEdit *notas;
    QPushButton *aceptar, *cancelar;
    QString guardado;
};

const QString kPregunta = QStringLiteral("¿Desea guardar los cambios?");

TEST(VentanaRegistro, ClosingWithTypedWorkAsksAndSavesThroughTheOkFlow)
{
    DialogosGrabados dialogos;
    using R = RespuestaCambios;
    using Cierre = std::function<void(VentanaPrueba &)>;
    const Cierre escape = [](VentanaPrueba &w) { QTest::keyClick(&w, Qt::Key_Escape); };
    const Cierre cancelar = [](VentanaPrueba &w) { w.cancelar->click(); };
    const Cierre cruz = [](VentanaPrueba &w) { w.close(); };
    const struct Caso {
        const char *nombre;
        const char *tecleo;  // typed into the name; null: nothing typed
        QList<R> respuestas;
        Cierre cierro;
        QStringList mensajes;
        bool abierta;
        QString guardado;
    } casos[] = {
        {"nothing typed closes at once", nullptr, {}, escape, {}, false, ""},
        {"Cancelar keeps the window and the text", "ana", {R::Volver}, escape, {kPregunta}, true, ""},
        {"No guardar closes without saving", "ana", {R::Descartar}, cancelar, {kPregunta}, false, ""},
        {"Guardar saves and closes", "ana", {R::Guardar}, cruz, {kPregunta}, false, "ANA"},
        // The OK flow's checks hold: a refused save keeps the window open.
        {"Guardar with a failing check stays", "", {R::Guardar}, escape, {kPregunta, "Ingrese el nombre"}, true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaPrueba w;
        w.nombre->setText("CARGADO");  // the program filling its fields is no change
        w.show();
        if (c.tecleo) {
            w.nombre->clear();
            w.nombre->setFocus();
            QTest::keyClicks(w.nombre, c.tecleo);
            if (!*c.tecleo)
                w.notas->insertPlainText("x");  // empty name, typed notes
        }
        dialogos.mensajes.clear();
        dialogos.respuestas_cambios = c.respuestas;
        c.cierro(w);
        EXPECT_EQ(dialogos.textos(), c.mensajes);
        EXPECT_EQ(w.isVisible(), c.abierta);
        EXPECT_EQ(w.guardado, c.guardado);
        EXPECT_EQ(w.result() == QDialog::Accepted, !c.guardado.isEmpty());
        if (c.abierta) {
            EXPECT_EQ(w.nombre->text(), QString(c.tecleo).toUpper());
        }
    }
}

TEST(VentanaRegistro, NothingIsAskedWithoutARightToSave)
{
    DialogosGrabados dialogos;
    VentanaPrueba w;
    w.show();
    QTest::keyClicks(w.nombre, "ana");
    ASSERT_TRUE(w.con_cambios());
    w.aceptar->setEnabled(false);  // the user's rights grey "Aceptar"
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(dialogos.textos().isEmpty());
    EXPECT_FALSE(w.isVisible());
}

TEST(VentanaRegistro, EscapeInAnOpenListClosesOnlyTheList)
{
    DialogosGrabados dialogos;
    VentanaPrueba w;
    QComboBox *lista = ::lista(&w, "lista");
    lista->addItems({"UNO", "DOS"});
    w.layout()->addWidget(lista);
    w.show();
    lista->showPopup();
    ASSERT_TRUE(lista->view()->isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(dialogos.textos().isEmpty());
}

}  // namespace
