// The CRT image windows: the older image fields' states and transitions, the
// history of one manifest, and one image added to several manifests.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "documents/crt.h"
#include "documents/mic_crts.h"
#include "documents/mics_lista.h"
#include "documents/ui/frm_crt_imagenes.h"
#include "documents/ui/frm_crt_imagenes_lineas.h"
#include "documents/ui/frm_img_lineas_crt.h"
#include "test_frm_crt_entorno.h"

namespace {

// The order of the four values is the one de() returns, so a table row can be written in and read
// back with the same layout.
void campos(Mic_CRT_t &c, const std::array<int, 4> &v)
{
    c.imagen = v[0];
    c.sec_imagen = v[1];
    c.imagen_num = v[2];
    c.sec_imagen_num = v[3];
}

std::array<int, 4> de(const Mic_CRT_t &c) { return {c.imagen, c.sec_imagen, c.imagen_num, c.sec_imagen_num}; }

// Rows with a null transition check just the state derived from the fields. In this table equal
// images read as "OK", an image without imagen_num as "Pendiente", and an imagen_num that differs
// from imagen as "Anulado", naming imagen_num as the one withdrawn. The transitions start mostly
// from {6, 2, 5, 3}: "alta" moves the 5 into imagen, clears imagen_num and lowers both counters by
// one, giving {5, 1, 0, 2}. With {7, 0, 0, 0} there is no imagen_num, so the 7 is copied across
// and the counters stay at 0.
TEST(ImagenesCrt, StatesAndTransitionsOfTheOlderImageFields)
{
    const struct {
        std::array<int, 4> antes;
        void (*transicion)(Mic_CRT_t &);
        std::array<int, 4> despues;
        const char *estado, *operacion;
    } casos[] = {
        {{5, 0, 0, 0}, nullptr, {5, 0, 0, 0}, "Pendiente", "Alta de: 5"},
        {{5, 1, 5, 1}, nullptr, {5, 1, 5, 1}, "OK", "Sin operacion"},
        {{6, 2, 5, 1}, nullptr, {6, 2, 5, 1}, "Anulado", "Baja de: 5"},
        {{0, 0, 0, 0}, nullptr, {0, 0, 0, 0}, "", "Sin operacion"},
        {{6, 2, 5, 3}, imagen_marco_alta, {5, 1, 0, 2}, "Pendiente", "Alta de: 5"},
        {{5, 1, 5, 1}, imagen_marco_alta, {5, 1, 5, 1}, "OK", "Sin operacion"},
        {{6, 2, 5, 3}, imagen_marco_baja, {0, 1, 5, 2}, "Anulado", "Baja de: 5"},
        {{6, 2, 5, 3}, imagen_marco_sin_operacion, {5, 1, 5, 2}, "OK", "Sin operacion"},
        {{7, 0, 0, 0}, imagen_marco_sin_operacion, {7, 0, 7, 0}, "OK", "Sin operacion"},
        {{6, 2, 5, 3}, imagen_marco_anulado, {0, 0, 0, 0}, "", "Sin operacion"},
        {{7, 2, 0, 0}, imagen_elimino, {0, 0, 0, 0}, "", "Sin operacion"},
        {{0, 0, 5, 2}, imagen_elimino, {5, -1, 5, 1}, "OK", "Sin operacion"},
    };
    for (const auto &c : casos) {
        Mic_CRT_t m;
        campos(m, c.antes);
        if (c.transicion)
            c.transicion(m);
        // The fields are compared before the state texts, so a failure shows whether the
        // transition or the reading of its result is wrong.
        EXPECT_EQ(de(m), c.despues);
        EXPECT_EQ(estado_imagen(m).estado, c.estado);
        EXPECT_EQ(estado_imagen(m).operacion, c.operacion);
    }
}

// The image is checked before the operation, so an empty form complains about the image and a
// filled one about the missing operation. Withdrawing image 7 with sequence 3 leaves imagen at 0
// with counter 2, one below the 3 kept beside imagen_num. The list must then show the new state
// without being reloaded by the test.
TEST(ImagenesCrt, UpdatingWithAWithdrawalShowsItWithdrawn)
{
    DialogosGrabados dialogos;
    Mic_CRT_t m;
    TfrmImgLineasCrt f;
    // The window works on the caller's object, which must be set before cargo_form and outlive the
    // window; the test later reads the result from m itself.
    f.crt = &m;
    f.cargo_form();
    f.btnActualizar->click();
    EXPECT_EQ(dialogos.ultimo(), "Imagen invalida");
    f.txtImagen->setText("7");
    f.txtSecuencialDNA->setText("3");
    f.btnActualizar->click();
    EXPECT_EQ(dialogos.ultimo(), "Operacion invalida");
    f.cboOperacion->setCurrentText("Baja");
    f.btnActualizar->click();
    EXPECT_EQ(de(m), (std::array<int, 4>{0, 2, 7, 3}));
    QTreeWidgetItem *it = f.lvImagenes->topLevelItem(0);
    EXPECT_EQ(it->text(3), "Anulado");
    EXPECT_EQ(it->text(4), "Baja de: 7");
}

TEST(ImagenesCrt, DeletingFromAHistoryWithdrawsProcessedAndDropsUnsent)
{
    DialogosGrabados dialogos;
    // Questions that have no queued answer are taken as accepted, which lets the deletions below
    // go ahead.
    dialogos.respuesta_defecto = true;
    mic_lista_t m;
    m.numero = "M1";
    for (const char *op : {"", "A", "B"}) {
        mic_crt_imagen_t *e = m.imagenes.add();
        // Count() already includes the entry just added, so the images are numbered 1, 2 and 3.
        e->imagen = m.imagenes.Count();
        e->operacion = op;
    }
    TfrmCrtImagenesLineas f;
    f.mic = &m;
    f.cargo_form();
    EXPECT_EQ(f.windowTitle(), "MIC: M1");
    // Deletes through the selected row, as a user would. The calls go from the bottom row up, so
    // removing one does not shift the rows still to be handled.
    auto elimino = [&](int fila) {
        f.lvImagenes->setCurrentItem(f.lvImagenes->topLevelItem(fila));
        f.EliminarClick();
    };
    elimino(2);  // "B": unchanged, nothing asked
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    elimino(1);  // "A": never sent, removed
    elimino(0);  // processed: to be withdrawn
    // Image 2 is gone, image 1 stays in the list as a withdrawal, and image 3 has moved up to
    // index 1.
    ASSERT_EQ(m.imagenes.Count(), 2);
    EXPECT_EQ(m.imagenes.get_item(0)->operacion, "B");
    EXPECT_EQ(m.imagenes.get_item(1)->imagen, 3);
    EXPECT_EQ(f.lvImagenes->topLevelItem(0)->text(2), "Baja");
}

// An empty subclass gives these parameterised tests a suite name of their own.
class CrtImagenes : public EntornoCrt {};
EN_AMBOS_MOTORES(CrtImagenes);

// One image added to the ticked manifests; "Aceptar" writes every listed
// manifest's history, marks the pending ones and keeps the image as the CRT's.
TEST_P(CrtImagenes, ImageAddedToTickedManifestsIsWrittenInOneUnit)
{
    const int emp = empresa_propia("ACME");
    const int c = crt_guardado("C1", emp);
    en_manifiesto(1, c);
    en_manifiesto(2, c);
    // Both manifests start with image 40 and an empty operation, which the window shows as
    // "Procesado".
    for (int m : {1, 2})
        ejecuto(db, QString("insert into TR600128 (mic, crt, orden, imagen, secuencial, operacion) values (%1, %2, 0, "
                            "40, 1, '')")
                        .arg(m)
                        .arg(c));
    // The window receives just the CRT code; the manifests it lists come from the global
    // mics_lista, so that has to be filled before cargo_form.
    mics_lista->inicializar();
    mics_lista->cargo_por_crt_imagenes(c);
    TfrmCrtImagenes f;
    f.codCrt = c;
    f.cargo_form();
    EXPECT_EQ(f.txtCrt->text(), "C1");
    EXPECT_EQ(f.txtEmpresa->text(), "ACME");
    ASSERT_EQ(f.lvMics->topLevelItemCount(), 2);
    EXPECT_EQ(f.lvMics->topLevelItem(0)->text(3), "Procesado");

    // Each click gets one check further: ticked manifest, then image, then operation. "4x" must be
    // refused as a whole, not read as 4.
    f.btnActualizar->click();
    EXPECT_EQ(dialogos.ultimo(), "Falta seleccionar mic");
    // Ticks the second row, manifest 2; manifest 1 stays unticked and serves as the control in the
    // queries below.
    f.lvMics->topLevelItem(1)->setCheckState(0, Qt::Checked);
    f.txtImagen->setText("4x");
    f.btnActualizar->click();
    EXPECT_EQ(dialogos.ultimo(), "Imagen incorrecta");
    f.txtImagen->setText("41");
    f.txtSecuencialDNA->setText("2");
    f.btnActualizar->click();
    EXPECT_EQ(dialogos.ultimo(), "Falta operacion");
    f.cboOperacion->setCurrentText("Alta");
    f.btnActualizar->click();
    EXPECT_EQ(f.lvMics->topLevelItem(1)->text(1), "41");
    EXPECT_EQ(f.lvMics->topLevelItem(1)->text(3), "Alta");
    EXPECT_TRUE(f.txtImagen->text().isEmpty());

    // Queues one yes for the question asked on accepting.
    dialogos.respuestas = {true};
    f.btnAceptar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Manifest 2 now holds image 40 at order 0 and the new one at order 1, while manifest 1 keeps
    // its single row.
    EXPECT_EQ(valor(db, "select count(*) from TR600128 where mic=2"), "2");
    EXPECT_EQ(valor(db, "select operacion from TR600128 where mic=2 and orden=1"), "A");
    EXPECT_EQ(valor(db, "select count(*) from TR600128 where mic=1"), "1");
    EXPECT_EQ(valor(db, "select operacion from TR600008 where codigo=2"), "I");
    // The link row was inserted without an operation, so the test asks just that it was not
    // marked, whatever an unset value reads as.
    EXPECT_NE(valor(db, "select operacion from TR600008 where codigo=1"), "I");
    EXPECT_EQ(valor(db, "select imagen from TR600004 where codigo=" + QString::number(c)), "41");
}

// A failing write undoes every manifest's history and keeps the window open.
TEST_P(CrtImagenes, AFailingWriteUndoesEverythingAndSaysSo)
{
    const int emp = empresa_propia("ACME");
    const int c = crt_guardado("C1", emp);
    en_manifiesto(1, c);
    ejecuto(db,
            QString("insert into TR600128 (mic, crt, orden, imagen, secuencial, operacion) values (1, %1, 0, 40, 1, "
                    "'')")
                .arg(c));
    mics_lista->inicializar();
    mics_lista->cargo_por_crt_imagenes(c);
    // Changed in memory alone: the table still says 40. Had the first manifest's write survived
    // the failure, the last query would read 41.
    mics_lista->get_item(0)->imagenes.get_item(0)->imagen = 41;
    // A second entry for the same manifest: its history collides with the first one's.
    mic_lista_t *otra = mics_lista->add();
    otra->codigo = 1;
    otra->imagenes.add()->crt = c;
    TfrmCrtImagenes f;
    f.codCrt = c;
    f.cargo_form();
    dialogos.respuestas = {true};
    f.btnAceptar->click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    // Just the fixed start of the message is compared; the text after the line break is printed if
    // the check fails.
    EXPECT_TRUE(dialogos.ultimo().startsWith("No se pudieron guardar las imagenes.\r"))
        << dialogos.ultimo().toStdString();
    EXPECT_EQ(valor(db, "select count(*) from TR600128 where mic=1"), "1");
    EXPECT_EQ(valor(db, "select imagen from TR600128 where mic=1"), "40");
}

}  // namespace
