// The whole-number fields of the windows, typed key by key: what a field
// shows is what it holds, and the window's check and its reading take the
// same text, so nothing typed is stored as another number unseen. (The
// manifest window's own fields are typed into in test_frm_mic.cpp.)
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "core/numeros.h"
#include "documents/ui/frm_crt_imagenes.h"
#include "documents/ui/frm_img_lineas_crt.h"
#include "documents/ui/frm_numera_manual.h"
#include "printing/ui/frm_selimpresion.h"
#include "support/qt_gtest.h"

namespace {

struct Campo {
    const char *caption;
    const char *nombre;  // the field's objectName
    std::function<QWidget *()> ventana;
};

template <class W>
std::function<QWidget *()> crea()
{
    return [] { return new W; };
}

const Campo campos[] = {
    {"Nro Dna", "nro_dna", crea<TFrm_numera_manual>()},
    {"Nro de Imagen", "imagen", crea<TFrm_numera_manual>()},
    {"Imagen", "txtImagen", crea<TfrmImgLineasCrt>()},
    {"Secuencial DNA", "txtSecuencialDNA", crea<TfrmImgLineasCrt>()},
    {"Cambiar Secuencial", "txtCambiarSecuencial", crea<TfrmImgLineasCrt>()},
    {"Imagen", "txtImagen", crea<TfrmCrtImagenes>()},
    {"Via Copias", "txtCopias", crea<TfrmSelimpresion>()},
    {"Numero continuacion", "txtPorHojaNro", crea<TfrmSelimpresion>()},
};

}  // namespace

TEST(CamposEnteros, TypedTextIsTheNumberShownCheckedAndReadAlike)
{
    const QString tecleos[] = {"1,5", "10,5", QString(QChar(0x00a0)) + "7", "2e3", "123456789012345678901234"};
    static const QRegularExpression cifras("^[0-9]*$");
    for (const Campo &c : campos) {
        for (const QString &t : tecleos) {
            SCOPED_TRACE((QString(c.nombre) + " <- " + t).toStdString());
            std::unique_ptr<QWidget> w(c.ventana());
            auto *e = w->findChild<QLineEdit *>(c.nombre);
            ASSERT_NE(e, nullptr);
            e->setEnabled(true);  // a field the window opens disabled takes keys once enabled
            e->clear();
            QTest::keyClicks(e, t);
            const QString texto = e->text();
            // Only digits are taken, each where it was typed, while they fit.
            QString digitos = t;
            digitos.remove(QRegularExpression("[^0-9]"));
            EXPECT_EQ(texto, digitos.left(e->maxLength()));
            EXPECT_TRUE(cifras.match(texto).hasMatch());
            bool ok = false;
            const int v = leo_entero_tecleado(texto, &ok);
            const QString aviso = aviso_entero(texto, c.caption, false);
            EXPECT_EQ(ok, aviso.isEmpty()) << aviso.toStdString();
            if (ok) {
                EXPECT_EQ(QString::number(v), texto);
            } else {
                EXPECT_EQ(aviso, "El valor de \"" + QString(c.caption) + "\" (" + texto + ") es demasiado grande.");
            }
        }
    }
}
