/*
 * Covers the text of system errors, the yes/no result of message boxes and the desktop text box.
 * Message boxes go to a recorder that supplies queued answers and keeps what was shown. The text
 * box is a real modal dialog, so a zero timer set before the call inspects it from inside its
 * event loop and then rejects it to let the call return.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/ui/ancho_titulo.h"
#include "support/dialogos_grabados.h"

TEST(ErrorDeSistema, LinesWithAndWithoutException)
{
    // Without an exception the error line is absent, giving four lines; with one it comes third,
    // giving five.
    EXPECT_EQ(lineas_error_sistema("te_mic", "Error al comprobar si existe tabla MIC", nullptr, "select 1"),
              QStringList({"Formulario: te_mic", "Descripción: Error al comprobar si existe tabla MIC", "",
                           "Otros Datos: select 1"}));
    const DbError e("select x", "no existe x");
    const QStringList l = lineas_error_sistema("VlxQuery", "Error al obtener el MAX", &e, "select x");
    ASSERT_EQ(l.size(), 5);
    EXPECT_TRUE(l[2].startsWith("Error: no existe x"));
}

TEST(Preguntas, OnlyOkGivesTrue)
{
    DialogosGrabados dlg;
    // Two answers for three questions: the last one finds none left and must count as a refusal.
    dlg.respuestas = {true, false};
    EXPECT_TRUE(pregunto_confirmacion("¿Seguro?"));
    EXPECT_FALSE(pregunto_advertencia("¿Seguro?"));
    EXPECT_FALSE(pregunto_error("¿Seguro?"));  // closed without answering
    muestro_informacion("listo");
    ASSERT_EQ(dlg.mensajes.size(), 4);
    EXPECT_EQ(dlg.mensajes[0].tipo, TipoMensaje::Confirmacion);
    EXPECT_EQ(dlg.mensajes[1].tipo, TipoMensaje::Advertencia);
    EXPECT_FALSE(dlg.mensajes[3].pregunta);
}

// The desktop input box asked without a question names its field with its
// caption, and is wide enough for that caption.
// A password box hides what is typed; a plain one shows it.
TEST(CajaDeTexto, APasswordIsTypedUnseen)
{
    for (const EcoTexto eco : {EcoTexto::Visible, EcoTexto::Oculto}) {
        // Neither expected mode is NoEcho, so the check fails if the timer did not get to read the
        // dialog.
        QLineEdit::EchoMode modo = QLineEdit::NoEcho;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            modo = d->textEchoMode();
            d->reject();
        });
        QString valor;
        EXPECT_FALSE(InputQuery("Clave del certificado", "Clave del certificado:", valor, eco));
        EXPECT_EQ(modo, eco == EcoTexto::Oculto ? QLineEdit::Password : QLineEdit::Normal);
    }
}

TEST(CajaDeTexto, WithoutAQuestionTheFieldIsLabelledWithTheCaptionAndTheCaptionFits)
{
    instalo_ancho_para_titulos();
    QString etiqueta, titulo;
    int ancho = 0, necesario = 0;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        etiqueta = d->labelText();
        titulo = d->windowTitle();
        // Measured here because the dialog is gone once `pido_texto` returns.
        ancho = d->width();
        necesario = ancho_para_titulo(d);
        d->reject();
    });
    TDialogosEscritorio escritorio;
    QString valor;
    EXPECT_FALSE(escritorio.pido_texto("Numero de la actualizacion a ejecutar", "", valor));
    EXPECT_EQ(etiqueta, QString("Numero de la actualizacion a ejecutar"));
    EXPECT_EQ(titulo, etiqueta);
    EXPECT_GE(ancho, necesario);
    // The needed width must exceed that of the bare caption text, which also rules out the initial
    // 0 that would make the previous check pass by itself.
    EXPECT_GT(necesario, QFontMetrics(QApplication::font()).horizontalAdvance(titulo));
}
