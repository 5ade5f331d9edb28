#include <QApplication>
#include <QLineEdit>

#include "security/ui/seg_cambiar_clave.h"
#include "support/dialogos_grabados.h"

#include <gtest/gtest.h>

namespace {

TEST(CambiarClave, ChecksRunInOrderAndTheFirstFailureKeepsTheDialogOpen)
{
    struct Caso {
        const char *nombre;
        int minimo, maximo;
        QString anterior, nueva, confirmacion;
        QString mensaje;  // empty: accepted
        const char *foco;
    };
    const QString kMin = QString::fromUtf8("La Nueva contraseña no cumple minimo definido (6 caracteres)");
    const QString kMax = QString::fromUtf8("La Nueva contraseña no cumple maximo definido (8 caracteres)");
    const QString kAnt = "La Password anterior ingresada no es valida.";
    const QString kConf = QString::fromUtf8(
        "La contraseña no se confirmo correctamente. Asegurese que la Contraseña y la confirmacion sean identicas");
    const QString kIgual = QString::fromUtf8("La Nueva contraseña no puede ser igual a la anterior");
    const QList<Caso> casos = {
        // Every check fails: the length comes first.
        {"short before everything", 6, 8, "mala", "vieja", "otra", kMin, "pass1"},
        {"long", 6, 8, "mala", "muy.larga.clave", "otra", kMax, "pass1"},
        {"wrong old password", 6, 8, "Vieja1", "nueva1", "otra", kAnt, "pass_ant"},
        {"not confirmed", 6, 8, "vieja1", "nueva1", "nueva2", kConf, "pass1"},
        {"same as the old one", 0, 0, "vieja1", "vieja1", "vieja1", kIgual, "pass1"},
        {"accepted", 6, 8, "vieja1", "nueva1", "nueva1", "", nullptr},
        {"no limits, empty new password", 0, 0, "vieja1", "", "", "", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        DialogosGrabados dialogos;
        Tseg_cambiar_clave d;
        d.passwd = "vieja1";
        d.largo_minimo = c.minimo;
        d.largo_maximo = c.maximo;
        d.usuario->setText("ana");
        d.pass_ant->setText(c.anterior);
        d.pass1->setText(c.nueva);
        d.pass2->setText(c.confirmacion);
        d.show();
        QApplication::setActiveWindow(&d);
        d.aceptar_click();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(dialogos.mensajes.isEmpty());
            EXPECT_EQ(d.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(dialogos.textos(), QStringList{c.mensaje});
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_TRUE(d.isVisible());
            ASSERT_NE(d.focusWidget(), nullptr);
            EXPECT_EQ(d.focusWidget()->objectName(), c.foco);
        }
        // The current password is never shown.
        for (QLineEdit *e : d.findChildren<QLineEdit *>())
            EXPECT_TRUE(e == d.usuario || e->echoMode() == QLineEdit::Password) << e->objectName().toStdString();
    }
}

}  // namespace
