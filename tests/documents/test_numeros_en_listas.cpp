// The lists of the document windows show numbers as their fields do: the
// decimal comma, no thousands mark, packages as whole numbers.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "core/ui/controles.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/panel_crt_lineas.h"
#include "documents/ui/panel_mic_contenedores.h"
#include "documents/ui/panel_mic_crts.h"
#include "mic_prueba.h"
#include "support/ventanas_prueba.h"
#include "test_frm_mic_entorno.h"

namespace {

// Adds nothing to EntornoMicUi: the class only gives these tests a suite name of their own for
// EN_AMBOS_MOTORES to instantiate.
class NumerosEnListas : public EntornoMicUi {};

// Row n must exist, since topLevelItem gives null past the end; callers assert the row count
// first. Texts come back trimmed, in the order the columns are asked for.
QStringList fila(const QTreeWidget *l, int n, std::initializer_list<int> columnas)
{
    QStringList r;
    for (int c : columnas)
        r << l->topLevelItem(n)->text(c).trimmed();
    return r;
}

}  // namespace

EN_AMBOS_MOTORES(NumerosEnListas);

TEST_P(NumerosEnListas, ManifestAndCrtListsShowTheDecimalCommaWithoutThousandsMarks)
{
    // 1500 and 3 packages: weights 3000 and 6, values 15000 and 30.
    crt_con_lineas("CRT-1", {1500, 3});
    // get_item counts from 0, so this is the second line. 6.25 must be padded to "6,250", and
    // 1234.5 is large enough to show a thousands mark if one were added.
    crt->get_item(1)->pesobruto = 6.25;
    crt->get_item(1)->valor = 1234.5;
    crt->salvo();

    mic->inicializo();
    TFrm_Manifiestos w(*mic, *crt);
    w.area_crts->cargo_empresas("TRANSPORTES SUR");
    selecciono_texto(w.area_crts->crts, "CRT-1");
    for (int n : {0, 1}) {
        // asigno_linea takes no argument, so each row is made current before the call.
        w.area_crts->lista->setCurrentItem(w.area_crts->lista->topLevelItem(n));
        w.area_crts->asigno_linea();
    }
    Contenedor_t *c = mic->Contenedores.add();
    c->numero = "CSQU-305438-3";
    c->Peso_Bruto = 4500.5;
    asociar_contenedor_a_todas_las_lineas(*mic, "CSQU-305438-3");
    // The container and its associations were put straight into the manifest, so the panels are
    // redrawn by hand before their lists are read.
    w.area_crts->mostrar_crt_afectados();
    w.conts->muestro_contenedores();
    w.conts->muestro_asociaciones();

    // Packages, weight and value of each allocated line.
    QTreeWidget *lineas = w.area_crts->lineas;
    ASSERT_EQ(lineas->topLevelItemCount(), 2);
    EXPECT_EQ(fila(lineas, 0, {4, 5, 6}), QStringList({"1500", "3000,000", "15000,00"}));
    EXPECT_EQ(fila(lineas, 1, {4, 5, 6}), QStringList({"3", "6,250", "1234,50"}));
    ASSERT_EQ(w.conts->contenedores->topLevelItemCount(), 1);
    // A container's weight shows two decimals, while a line's shows three.
    EXPECT_EQ(fila(w.conts->contenedores, 0, {2}), QStringList{"4500,50"});
    ASSERT_EQ(w.conts->asos_contenedores->topLevelItemCount(), 2);
    EXPECT_EQ(fila(w.conts->asos_contenedores, 0, {3}), QStringList{"1500"});

    // The CRT window's own list of lines.
    Panel_crt_lineas p(*crt);
    p.refresco();
    ASSERT_EQ(p.lista->topLevelItemCount(), 2);
    EXPECT_EQ(fila(p.lista, 0, {2, 4, 5}), QStringList({"1500", "3000,000", "15000,00"}));
    EXPECT_EQ(fila(p.lista, 1, {2, 4, 5}), QStringList({"3", "6,250", "1234,50"}));
}
