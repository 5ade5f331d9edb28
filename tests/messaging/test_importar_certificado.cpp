#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "masterdata/ui/frm_representante.h"
#include "platform/almacen_certificados.h"
#include "support/autoridad_prueba.h"
#include "support/dialogos_grabados.h"

// The representative window's "Importar certificado...": the file chosen, its
// password typed; a refusal names the reason and copies nothing.
TEST(ImportarCertificado, RepresentativeWindowImportsAChosenFileWithItsPasswordAndSelectsIt)
{
    QTemporaryDir dir;
    const QString almacen = dir.filePath("almacen");
    AutoridadPrueba::comun().emito("NUEVO REPRESENTANTE")->p12(dir.filePath("nuevo.p12"), "clave");
    TfrmRepresentante w(nullptr, almacen);
    EXPECT_EQ(w.btnImportarCertificado->text(), "Importar certificado...");
    EXPECT_EQ(w.certificado->count(), 0);

    DialogosGrabados d;
    struct Caso {
        QString archivo;
        QStringList claves;
        const char *mensaje;  // nullptr: imported, no message
    };
    const Caso casos[] = {
        // clang-format off
        {"", {}, nullptr},                                   // no file chosen
        {dir.filePath("nuevo.p12"), {}, nullptr},            // password cancelled
        {dir.filePath("nuevo.p12"), {"otra"}, "La clave ingresada no abre el certificado nuevo.p12"},
        {dir.filePath("nuevo.p12"), {"clave"}, nullptr},
    };
    // clang-format on
    for (const Caso &c : casos) {
        d.mensajes.clear();
        d.archivos = {c.archivo};
        d.textos_a_ingresar = c.claves;
        QTest::mouseClick(w.btnImportarCertificado, Qt::LeftButton);
        EXPECT_EQ(d.ultimo(), c.mensaje ? QString(c.mensaje) : QString()) << c.archivo.toStdString();
    }
    EXPECT_EQ(QDir(almacen).entryList(QDir::Files), QStringList{"nuevo.p12"});
    EXPECT_EQ(w.certificado->currentText(), "NUEVO REPRESENTANTE");
    // The password is asked without showing what is typed.
    EXPECT_EQ(d.preguntas_clave.size(), 3);
    EXPECT_EQ(d.preguntas_clave, d.preguntas_texto);
}
