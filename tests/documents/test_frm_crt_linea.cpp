// The CRT line dialog: numbers read with a point or a decimal comma, whole
// text only; the
// optional numbers; the description one entry per line.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/ui/controles.h"
#include "documents/crt_lin.h"
#include "documents/ui/lin_crt.h"
#include "test_frm_crt_entorno.h"

namespace {

// The separators decide how a number is read: "1,5" is 1.5, while in "1.500,5" the point groups
// thousands and the comma marks the decimals, giving 1500.5. A repeated comma that fits neither
// reading, trailing letters, an empty text, zero and negatives are refused. The value is compared
// just for accepted texts.
TEST(LineaCrt, PackagesReadWithAPointOrACommaAndWholly)
{
    const struct {
        const char *texto;
        bool acepta;
        double valor;
    } casos[] = {{"1.5", true, 1.5}, {"  2", true, 2}, {"1,5", true, 1.5},  {"1.500,5", true, 1500.5}, {"", false, 0},
                 {"0", false, 0},    {"-3", false, 0}, {"12abc", false, 0}, {"1,5,0", false, 0}};
    for (const auto &c : casos) {
        double v = 0;
        EXPECT_EQ(numero_positivo(c.texto, &v), c.acepta) << c.texto;
        if (c.acepta) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
}

class LinCrt : public EntornoCrt {};
EN_AMBOS_MOTORES(LinCrt);

// The dialog stops at the first failing check and moves the focus to its field. The test therefore
// repairs one field at a time, and the next message proves that the previous field was accepted:
// description, package type, packages, gross weight, value, then the optional numbers.
TEST_P(LinCrt, ChecksInOrderThenCopiesIntoTheLine)
{
    crt_lin_t linea;
    Tlin_crt d;
    d.linea = &linea;
    EXPECT_EQ(d.monedas->currentText(), "DOLARES AMERICANOS");
    EXPECT_EQ(d.bultos->text(), "");
    // Clears the recorded messages first, so that an old one cannot satisfy the check.
    // focusWidget() gives the child that last received setFocus, even though the dialog is never
    // shown.
    auto acepto_con = [&](const QString &mensaje, QWidget *foco) {
        dialogos.mensajes.clear();
        d.BitBtn1->click();
        EXPECT_EQ(dialogos.ultimo(), mensaje);
        EXPECT_EQ(d.focusWidget(), foco) << mensaje.toStdString();
    };
    acepto_con("Debe ingresar descripcion", d.descripcion);
    d.descripcion->setPlainText("CAJAS DE VINO\nTINTO");
    acepto_con("Debe seleccionar Tipo de Bulto", d.bultos_desc);
    // Stops the test if the reference data brought no package types, since index 0 would then
    // select nothing.
    ASSERT_GT(d.bultos_desc->count(), 0);
    d.bultos_desc->setCurrentIndex(0);
    EXPECT_FALSE(d.bultos_cod->currentText().isEmpty());  // the code follows the name
    d.bultos->setText("1.5x");
    acepto_con("Cantidad de Bultos Incorrecta", d.bultos);
    // Packages are whole; "1.500" could be read either way: each refused
    // naming the field.
    d.bultos->setText("1.5");
    acepto_con("El valor de \"Cant. Bultos\" (1.5) debe ser un numero entero.", d.bultos);
    d.bultos->setText("1.500");
    acepto_con(
        "El valor de \"Cant. Bultos\" (1.500) es ambiguo: escriba 1500 (sin punto) para un numero entero, "
        "o 1,500 con coma decimal.",
        d.bultos);
    d.bultos->setText("2");
    acepto_con("Peso Bruto Incorrecto", d.bruto);
    d.bruto->setText("1500,5");  // the decimal comma
    acepto_con("Valor Incorrecto", d.valor);
    d.valor->setText(" 250.75");
    // The optional numbers: empty is 0; letters and negatives are refused, and
    // so is a net weight above the gross one.
    const struct {
        QLineEdit *campo;
        QString texto, mensaje;
    } opcionales[] = {
        {d.neto, "12abc", "Peso Neto Incorrecto"},
        {d.neto, "-1", "Peso Neto Incorrecto"},
        {d.neto, "1.600,5", "El Peso Neto es mayor que el Peso Bruto"},
        {d.txtValorDeclarado, "USD", "Valor Declarado Incorrecto"},
        {d.txtValorDeclarado, "-20", "Valor Declarado Incorrecto"},
        {d.edtVolumen, "3.2x", "Volumen Incorrecto"},
        {d.edtVolumen, "-0.5", "Volumen Incorrecto"},
    };
    for (const auto &c : opcionales) {
        c.campo->setText(c.texto);
        acepto_con(c.mensaje, c.campo);
        EXPECT_NE(d.result(), QDialog::Accepted);
        // Emptied again, which counts as 0; otherwise this field would stop the following rows
        // before their own check.
        c.campo->clear();
    }
    // Here the comma groups thousands and the point marks the decimals, so this is 1500.5 as well;
    // equal is allowed, only more is refused.
    d.neto->setText("1,500.5");  // equal to the gross weight
    d.edtVolumen->setText("3.2 ");
    dialogos.mensajes.clear();
    d.BitBtn1->click();
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(linea.bultos, 2);
    EXPECT_DOUBLE_EQ(linea.valor, 250.75);
    EXPECT_DOUBLE_EQ(linea.pesobruto, 1500.5);
    EXPECT_DOUBLE_EQ(linea.pesoneto, 1500.5);
    EXPECT_DOUBLE_EQ(linea.valorDeclarado, 0);
    EXPECT_DOUBLE_EQ(linea.volumen, 3.2);
    EXPECT_EQ(linea.tipobulto, d.bultos_cod->currentText());
    // The currency was never touched, so the one preselected at opening is stored, by its code.
    EXPECT_EQ(linea.moneda, 840);
    EXPECT_EQ(linea.LineasDescripcion, (QStringList{"CAJAS DE VINO", "TINTO"}));

    // A second dialog loads the saved line to check the way back. Numbers return padded to 15
    // characters, the weight with a comma and three decimals, and every description entry ends in
    // a line break, including the last.
    Tlin_crt otra;
    otra.linea = &linea;
    otra.cargo_form();
    EXPECT_EQ(otra.bultos->text(), QString("2").rightJustified(15));
    EXPECT_EQ(otra.bruto->text(), QString("1500,500").rightJustified(15));
    EXPECT_EQ(otra.bultos_desc->currentText(), d.bultos_desc->currentText());
    EXPECT_EQ(otra.descripcion->toPlainText(), "CAJAS DE VINO\nTINTO\n");
}

}  // namespace
