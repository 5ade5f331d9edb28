/*
 * Drives the change-of-password dialog through a table of cases and checks the message, the result
 * and the field that gets the focus. Each case sets the current password and the limits, fills the
 * three entry fields and calls aceptar_click, as the button would. A case with an empty expected
 * message must be accepted; the others must show exactly one message and keep the dialog open.
 */
#include <QApplication>
#include <QLineEdit>

#include "security/ui/seg_cambiar_clave.h"
#include "support/dialogos_grabados.h"

#include <gtest/gtest.h>

namespace {

TEST(CambiarClave, PasswordRulesRunInOrderAndTheFirstFailureKeepsTheDialogOpen)
{
    // One row of the table. The value in anterior is what the user types as the old password; the
    // real one is the same for the whole table and is set in the loop.
    struct Caso {
        const char *nombre;
        // Limits in characters, where 0 means no limit: with 0 and 0, a single "x" is accepted.
        int minimo, maximo;
        bool primera;  // the forced change of the administrator's default password
        QString anterior, nueva, confirmacion;
        QString mensaje;  // empty: accepted
        // Object name of the field that must have the focus after a rejection. Accepted rows leave
        // it null, and the loop does not read it for them.
        const char *foco;
    };
    const QString kMin = QString::fromUtf8("La Nueva contraseña no cumple minimo definido (6 caracteres)");
    const QString kMax = QString::fromUtf8("La Nueva contraseña no cumple maximo definido (8 caracteres)");
    const QString kAnt = "La Password anterior ingresada no es valida.";
    const QString kConf = QString::fromUtf8(
        "La contraseña no se confirmo correctamente. Asegurese que la Contraseña y la confirmacion sean identicas");
    const QString kIgual = QString::fromUtf8("La Nueva contraseña no puede ser igual a la anterior");
    const QString kVacia = QString::fromUtf8("La contraseña no puede quedar vacía");
    const QString kMin8 = QString::fromUtf8("La Nueva contraseña no cumple minimo definido (8 caracteres)");
    const QString kLarga = QString::fromUtf8(
        "La contraseña es demasiado larga: se guardan hasta 150 caracteres (menos si lleva acentos o ñ)");
    // Both strings take 150 bytes in UTF-8: 150 letters of one byte, or 75 of two. Adding one "a"
    // to the second gives 151 bytes in only 76 characters, and that is rejected, so the limit
    // counts bytes.
    const QString max_ascii(150, 'a'), max_enie = QString::fromUtf8("ñ").repeated(75);
    // The early rows break several rules at once to fix the order of the checks. "vieja" has 5
    // characters against a minimum of 6, and the old password and the confirmation are wrong too,
    // but only the length is reported. With a length of 6 the old password is reported next, and
    // then the confirmation.
    const QList<Caso> casos = {
        // Every check fails: the length comes first.
        {"short before everything", 6, 8, false, "mala", "vieja", "otra", kMin, "pass1"},
        {"long", 6, 8, false, "mala", "muy.larga.clave", "otra", kMax, "pass1"},
        {"wrong old password", 6, 8, false, "Vieja1", "nueva1", "otra", kAnt, "pass_ant"},
        {"not confirmed", 6, 8, false, "vieja1", "nueva1", "nueva2", kConf, "pass1"},
        {"same as the old one", 0, 0, false, "vieja1", "vieja1", "vieja1", kIgual, "pass1"},
        {"accepted", 6, 8, false, "vieja1", "nueva1", "nueva1", "", nullptr},
        {"no limits: any confirmed new password", 0, 0, false, "vieja1", "x", "x", "", nullptr},
        // Never an empty password, whatever the limits.
        {"no limits, empty new password", 0, 0, false, "vieja1", "", "", kVacia, "pass1"},
        {"forced change, empty new password", 0, 0, true, "vieja1", "", "", kVacia, "pass1"},
        // Blanks alone are empty, and edge blanks do not count for the minimum.
        {"one blank", 0, 0, false, "vieja1", " ", " ", kVacia, "pass1"},
        {"forced change, eight blanks", 0, 0, true, "vieja1", "        ", "        ", kVacia, "pass1"},
        {"forced change, 7 characters and a blank", 0, 0, true, "vieja1", "siete.7 ", "siete.7 ", kMin8, "pass1"},
        {"blanks inside count", 0, 0, true, "vieja1", "ocho 888", "ocho 888", "", nullptr},
        // The forced first change asks for 8 characters whatever the limits say.
        {"forced change, no limits, 7 characters", 0, 0, true, "vieja1", "siete.7", "siete.7", kMin8, "pass1"},
        {"forced change, lower minimum", 4, 0, true, "vieja1", "siete.7", "siete.7", kMin8, "pass1"},
        {"forced change, 8 characters", 0, 0, true, "vieja1", "ocho.888", "ocho.888", "", nullptr},
        {"forced change, maximum below 8 set aside", 0, 6, true, "vieja1", "ocho.888", "ocho.888", "", nullptr},
        {"forced change keeps a higher minimum", 10, 0, true, "vieja1", "ocho.888", "ocho.888",
         QString::fromUtf8("La Nueva contraseña no cumple minimo definido (10 caracteres)"), "pass1"},
        // What the stored column takes.
        {"150 characters", 0, 0, false, "vieja1", max_ascii, max_ascii, "", nullptr},
        {"75 two-byte characters", 0, 0, false, "vieja1", max_enie, max_enie, "", nullptr},
        {"76 two-byte characters", 0, 0, false, "vieja1", max_enie + "a", max_enie + "a", kLarga, "pass1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new recorder for each row, so that the list compared below holds only the messages of
        // this row.
        DialogosGrabados dialogos;
        Tseg_cambiar_clave d;
        // The dialog compares the typed old password with this plain text, and the comparison is
        // case sensitive: "Vieja1" is rejected.
        d.passwd = "vieja1";
        d.fijo_limites(c.minimo, c.maximo, c.primera);
        d.usuario->setText("ana");
        d.pass_ant->setText(c.anterior);
        d.pass1->setText(c.nueva);
        d.pass2->setText(c.confirmacion);
        // The dialog has to be showing before the click, because a rejected row is later checked
        // for still being visible.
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
            // Stops here if no field has the focus, since the next line uses the pointer.
            ASSERT_NE(d.focusWidget(), nullptr);
            EXPECT_EQ(d.focusWidget()->objectName(), c.foco);
        }
        // The current password is never shown.
        for (QLineEdit *e : d.findChildren<QLineEdit *>())
            EXPECT_TRUE(e == d.usuario || e->echoMode() == QLineEdit::Password) << e->objectName().toStdString();
    }
}

}  // namespace
