// The edit form of the print-values window: every stored sheet in a tab, the
// stored values as the boxes' texts, and "Guardar y Cerrar" changing only the
// box edited while every other stored row stays as it was.
#include <QPushButton>
#include <QTabWidget>

#include "core/carga_sql.h"
#include "entorno_impresion.h"
#include "printing/tdatos.h"
#include "printing/ui/disenador_plantilla.h"
#include "printing/ui/frm_campos_impresion.h"
#include "support/dialogos_grabados.h"
#include "support/sentencias_grabadas.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMic = 55;

class CamposEdicion : public BasesImpresion {
protected:
    void SetUp() override
    {
        BasesImpresion::SetUp();
        if (IsSkipped())
            return;
        cargo_script_sql(dna, leo_fuente("data/dna/42_plantillas_fabrica.sql"));
        PlantillaImpresion = plantilla.get();
        // The defaults of the face and continuation sheets, from the factory's.
        for (int tipo : {1, 3}) {
            plantilla->inicializo();
            ASSERT_TRUE(plantilla->CargoPorCodigoDNA(tipo, true));
            plantilla->SetCodigo(-tipo);
            plantilla->Nombre = "Predeterminado-" + QString::number(tipo);
            plantilla->Tipo = PlantillaImpresion_t::Doy_desc_tipo_Doc(tipo);
            plantilla->Salvo(true);
        }
        // Stored values: the face sheet, two continuation sheets and a MIC-CRT sheet.
        hoja(1, 0, {{"CAMPO11-0", {"MONTEVIDEO", "URUGUAY"}}, {"CAMPO1-0", {"ACME  S.A. "}}, {"Pie", {}}});
        hoja(3, 1, {{"CAMPO4-0", {"cont uno"}}});
        hoja(3, 2, {{"CAMPO4-0", {QString(300, 'x')}}});
        hoja(4, 1, {{"CAMPO9-0", {"mic-crt"}}});
    }
    void TearDown() override { PlantillaImpresion = nullptr; }

    void hoja(int tipo, int orden, const QList<std::pair<QString, QStringList>> &cajas)
    {
        Tdatos t(db, dna);
        t.codigo = kMic;
        t.tipo = tipo;
        t.orden = orden;
        for (const auto &[nombre, lineas] : cajas)
            t.add_campo(nombre)->datos = lineas;
        t.salvo(false);
    }
    QStringList guardadas()
    {
        return filas(db,
                     "select tipo, orden, campo, orden_texto, texto from TR600023 "
                     "order by tipo, orden, campo, orden_texto");
    }
};

EN_AMBOS_MOTORES(CamposEdicion);

TEST_P(CamposEdicion, OneBoxChangedAndEveryOtherStoredRowAsItWas)
{
    const QStringList antes = guardadas();
    TfrmCamposImpresion f;
    f.seteo_bases(db, dna);
    f.Cargo_Form(1, 7, 858, kMic, 0, false);
    ASSERT_EQ(f.paginas->count(), 3);
    EXPECT_EQ(f.paginas->tabText(2), "Hoja 3");
    EXPECT_FALSE(f.btnGuardar->isHidden());
    ASSERT_EQ(f.disenadores().size(), 3);

    // The box bound to CAMPO11-0 shows its stored value as its text.
    DisenadorPlantilla *d = f.disenadores()[0];
    PlantillaImpresion_t &p = *d->plantilla();
    int caja = -1;
    for (int i = 0; i < p.Campos.Count(); ++i)
        if (p.Campos.get_item(i)->Nombre == "Campo11")
            caja = i;
    ASSERT_GE(caja, 0);
    EXPECT_EQ(p.Campos.get_item(caja)->Texto.join("\r\n"), "MONTEVIDEO\r\nURUGUAY");
    d->cambio_texto(caja, "SALTO\r\nURUGUAY");

    f.btnGuardarClick();
    QStringList esperado = antes;
    QStringList cambiadas;
    for (const QString &r : antes)
        if (r.startsWith("1|0|CAMPO11-0|"))
            esperado.removeOne(r);
    for (const QString &r : guardadas())
        if (r.startsWith("1|0|CAMPO11-0|"))
            cambiadas << r;
    QStringList despues = guardadas();
    for (const QString &r : cambiadas)
        despues.removeOne(r);
    EXPECT_EQ(despues, esperado);
    Tdatos leidos(db, dna);
    leidos.cargo(1, kMic, 0);
    ASSERT_TRUE(leidos.get_campo("CAMPO11-0"));
    EXPECT_EQ(leidos.get_campo("CAMPO11-0")->datos, (QStringList{"SALTO", "URUGUAY"}));
}

TEST_P(CamposEdicion, SavingWithoutChangesRewritesEveryRowByteForByte)
{
    const QStringList antes = guardadas();
    TfrmCamposImpresion f;
    f.seteo_bases(db, dna);
    f.Cargo_Form(1, 7, 858, kMic, 0, false);
    f.btnGuardarClick();
    EXPECT_EQ(guardadas(), antes);
}

// A save the database refuses says why and keeps the window open; the
// stored sheets stay as they were.
TEST_P(CamposEdicion, AFailedSaveSaysWhyAndKeepsTheWindowOpen)
{
    const QStringList antes = guardadas();
    TfrmCamposImpresion f;
    f.seteo_bases(db, dna);
    f.Cargo_Form(1, 7, 858, kMic, 0, false);
    DialogosGrabados d;
    ejecuto(db, "alter table TR600023 rename to TR600023_APARTE");
    f.btnGuardarClick();
    ejecuto(db, "alter table TR600023_APARTE rename to TR600023");
    EXPECT_EQ(d.textos().size(), 1);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(guardadas(), antes);
}

// The statements "Guardar y Cerrar" runs, text by text: on a manifest every
// sheet goes with the face sheet and is written again; a CRT's sheet alone.
// The table is not probed again: the window's connection found it loading.
TEST_P(CamposEdicion, SaveStatementsPinned)
{
    TfrmCamposImpresion f;
    f.seteo_bases(db, dna);
    f.Cargo_Form(1, 7, 858, kMic, 0, false);
    const QString alta = "insert into TR600023 (codigo,tipo,orden,campo,texto,orden_texto) values (55,";
    // clang-format off
    compruebo(db, [&] { f.btnGuardarClick(); }, {
        "select distinct orden from TR600023\\nwhere codigo = 55\\nand tipo = 4\\norder by orden\\n",
        "select * from TR600023\\nwhere tipo=4\\nand codigo=55\\nand orden=1\\norder by campo,orden_texto\\n",
        "delete from TR600023\\nwhere codigo=55\\nand (tipo = 1\\nor tipo = 3\\nor tipo = 4)\\n",
        alta + "1,0,'CAMPO1-0','ACME#32;#32;S.A.#32;#13;#10;',0)\\n",
        alta + "1,0,'CAMPO11-0','MONTEVIDEO#13;#10;URUGUAY#13;#10;',0)\\n",
        alta + "1,0,'Pie','',0)\\n",
        alta + "3,1,'CAMPO4-0','cont#32;uno#13;#10;',0)\\n",
        alta + "3,2,'CAMPO4-0','" + QString(240, 'x') + "',0)\\n",
        alta + "3,2,'CAMPO4-0','" + QString(60, 'x') + "#13;#10;',1)\\n",
        alta + "4,1,'CAMPO9-0','mic-crt#13;#10;',0)\\n",
    });

    // A CRT's sheet alone.
    hoja(2, 0, {{"CAMPO2-0", {"UY/1"}}});
    TfrmCamposImpresion g;
    g.seteo_bases(db, dna);
    g.Cargo_Form(2, 7, 858, kMic, 0, false);
    compruebo(db, [&] { g.btnGuardarClick(); }, {
        "delete from TR600023\\nwhere codigo=55\\nand tipo=2\\nand orden=0\\n",
        alta + "2,0,'CAMPO2-0','UY/1#13;#10;',0)\\n",
    });
    // clang-format on
    // clang-format on
}

}  // namespace
