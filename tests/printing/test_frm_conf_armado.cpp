// The box-composition window: a definition typed as text becomes the stored
// values of the box, a definition that cannot be stored changes nothing, and
// a box the composition decides in code says so at its row.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "core/carga_sql.h"
#include "entorno_armado.h"
#include "printing/armado_campos.h"
#include "printing/campos_plantilla.h"
#include "printing/definicion_armado.h"
#include "printing/ui/frm_conf_armado.h"
#include "printing/ui/frm_config_tag.h"
#include "printing/ui/frm_nuevo_campo.h"
#include "support/dialogos_grabados.h"
#include "support/ventanas_prueba.h"

namespace {

class ConfArmado : public BasesArmado {
protected:
    void SetUp() override
    {
        BasesArmado::SetUp();
        if (IsSkipped())
            return;
        ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (1, 3)");
        f = std::make_unique<Tfrm_conf_armado>(db, dna);
        f->cmbTipo->setCurrentText("CRT");
        f->empresa->setCurrentText("TRANSPORTES DEL ESTE");
        f->cmbTipoChange();
    }
    void TearDown() override
    {
        f.reset();
        BasesArmado::TearDown();
    }
    // The stored values of a box for company 1, country 0, CRT.
    QStringList guardado(const QString &caja)
    {
        return filas(db,
                     "select orden, campo, baja_linea, valor, tipo_formato, formato from TR600017 where "
                     "empresa = 1 and pais = 0 and tipo = 2 and nro_campo = '" +
                         caja + "' order by orden");
    }
    void agrego_caja(const QString &nombre)
    {
        al_abrir<TfrmNuevoCampo>([nombre](TfrmNuevoCampo *d) {
            d->txtCampo->setText(nombre);
            d->accept();
        });
        f->nuevo_destinoClick();
    }
    std::unique_ptr<Tfrm_conf_armado> f;
};

EN_AMBOS_MOTORES(ConfArmado);

}  // namespace

// "Total: [FLETE] USD" on one line and a tag alone on the next give four
// values: fixed, tag, fixed ending the line, tag ending the line; the edited
// format goes with its tag, the other tag keeps its stored one, and "Definir"
// shows the same text back.
TEST_P(ConfArmado, TypedDefinitionStoresItsValuesAndReadsBack)
{
    agrego_caja("7");
    EXPECT_EQ(guardado("7"), QStringList{"0|VALOR FIJO|0|  ||"});  // the new box's placeholder
    EXPECT_EQ(f->cmbCampo->currentText(), "7");

    // The edited reference of FLETE: a float with points for thousands.
    const auto items = f->lvSustituibles->findItems("FLETE", Qt::MatchExactly, 0);
    ASSERT_EQ(items.size(), 1);
    f->lvSustituibles->setCurrentItem(items.first());
    al_abrir<TfrmConfigTag>([](TfrmConfigTag *d) {
        EXPECT_EQ(d->txtTag->text(), "FLETE");
        d->cboTipoFormato->setCurrentText("FLOAT");
        d->txtFormato->setText("#.##0,00");
        d->accept();
    });
    f->agrego_referencia();

    f->Memo->setPlainText("Total: [FLETE] USD\n[FLETE_EXT]");
    f->BitBtn2Click();
    EXPECT_EQ(guardado("7"), (QStringList{"0|VALOR FIJO|0|Total: ||", "1|FLETE|0||FLOAT|#.##0,00",
                                          "2|VALOR FIJO|1| USD||", "3|FLETE_EXT|1||FLOAT|#,##0.00"}));
    f->Memo->clear();
    f->cmbCampo->setCurrentText("7");
    f->BitBtn1Click();
    EXPECT_EQ(f->Memo->toPlainText(), "Total: [FLETE] USD\n[FLETE_EXT]");
    EXPECT_TRUE(dialogos->mensajes.isEmpty()) << dialogos->textos().join('\n').toStdString();
}

// A definition that cannot be stored is refused with its line's number, and
// the stored box stays as it was.
TEST_P(ConfArmado, BadDefinitionIsRefusedWithItsLineAndStoresNothing)
{
    agrego_caja("9");
    f->Memo->setPlainText("Flete [FLETE]");
    f->BitBtn2Click();
    const QStringList antes = guardado("9");
    ASSERT_EQ(antes.size(), 2);

    struct Caso {
        QString texto, mensaje;
    } casos[] = {
        // clang-format off
        {"uno\n" + QString(199, 'x') + "\n" + QString(200, 'y'), "La linea numero 3 sobrepasa el largo admitido"},
        {"uno\n[FLETE] y [NO_EXISTE]", "La linea numero 2 usa el dato [NO_EXISTE], que no es un dato de este documento"},
    };
    // clang-format on
    for (const Caso &c : casos) {
        dialogos->mensajes.clear();
        f->Memo->setPlainText(c.texto);
        f->BitBtn2Click();
        EXPECT_EQ(dialogos->ultimo(), c.mensaje);
        EXPECT_EQ(guardado("9"), antes);
    }
    // A float format that is no number picture.
    f->lvSustituibles->setCurrentItem(f->lvSustituibles->findItems("FLETE", Qt::MatchExactly, 0).first());
    al_abrir<TfrmConfigTag>([](TfrmConfigTag *d) {
        d->cboTipoFormato->setCurrentText("FLOAT");
        d->txtFormato->setText("dos decimales");
        d->accept();
    });
    f->agrego_referencia();
    f->Memo->setPlainText("Total\nFlete [FLETE]");
    f->BitBtn2Click();
    EXPECT_EQ(dialogos->ultimo(), "La linea numero 2 usa el formato \"dos decimales\" que no sirve para FLOAT");
    EXPECT_EQ(guardado("9"), antes);
    // A line of 199 characters and a bracket left open are stored.
    f->elimino_referencia();
    f->Memo->setPlainText(QString(199, 'x') + "\nabre [ sin cerrar");
    f->BitBtn2Click();
    EXPECT_EQ(guardado("9"),
              (QStringList{"0|VALOR FIJO|1|" + QString(199, 'x') + "||", "1|VALOR FIJO|1|abre [ sin cerrar||"}));
}

// The thousands separator asks, then changes the float formats of the choice.
TEST_P(ConfArmado, ThousandsSeparatorNeedsACountryAndAsks)
{
    f->cmbSeparadorMiles->setCurrentText("Coma");
    f->cmbSeparadorMilesChange();
    EXPECT_EQ(dialogos->ultimo(), "Debe seleccionar un pais");
    f->cmbpais->setCurrentText("URUGUAY");
    ejecuto(db,
            "insert into TR600017 (empresa, pais, tipo, nro_campo, orden, campo, baja_linea, valor, tipo_formato, "
            "formato) values (1, 858, 2, '16', 0, 'FLETE', 1, '', 'FLOAT', '#.##0,00')");
    dialogos->respuestas << true;
    f->cmbSeparadorMilesChange();
    EXPECT_EQ(dialogos->ultimo(), "Se cambiara el separador de miles a Coma ¿Continua?");
    EXPECT_EQ(valor(db, "select formato from TR600017 where pais = 858"), "#,##0.00");
}

// "Importar" asks, then replaces every composition of the company and type by
// the factory one for the chosen country, exactly, however often it runs;
// other types stay.
TEST_P(ConfArmado, ImportReplacesTheCompanysCompositionsByTheFactoryOne)
{
    ejecuto(db,
            "insert into TR600017 (empresa, pais, tipo, nro_campo, orden, campo, baja_linea, valor) values "
            "(1, 858, 2, '99', 0, 'VALOR FIJO', 1, 'VIEJO')");
    ejecuto(db,
            "insert into TR600017 (empresa, pais, tipo, nro_campo, orden, campo, baja_linea, valor) values "
            "(1, 0, 1, '99', 0, 'VALOR FIJO', 1, 'OTRO TIPO')");
    dialogos->respuestas << false;
    f->Button1Click();
    EXPECT_EQ(dialogos->ultimo(), "Se va a sobrescribir la configuracion para TRANSPORTES DEL ESTE");
    EXPECT_EQ(valor(db, "select count(*) from TR600017 where empresa = 1 and tipo = 2"), "1");

    const QString fabrica = valor(dna, "select count(*) from TR600017 where tipo = 2");
    const QString filas_fabrica = filas(dna,
                                        "select nro_campo, orden, campo, baja_linea, valor, tipo_formato, formato "
                                        "from TR600017 where tipo = 2 order by nro_campo, orden")
                                      .join("\n");
    // The window holding the company's composition, as a print leaves it.
    armado_campos->cargo(2, 1, 0);
    for (int vez = 1; vez <= 2; ++vez) {
        dialogos->respuestas << true;
        f->Button1Click();
        EXPECT_EQ(valor(db, "select count(*) from TR600017 where empresa = 1 and pais = 0 and tipo = 2"), fabrica)
            << vez;
        EXPECT_EQ(filas(db,
                        "select nro_campo, orden, campo, baja_linea, valor, tipo_formato, formato from TR600017 "
                        "where empresa = 1 and pais = 0 and tipo = 2 order by nro_campo, orden")
                      .join("\n"),
                  filas_fabrica)
            << vez;
    }
    EXPECT_EQ(valor(db, "select count(*) from TR600017 where empresa = 1 and pais = 858"), "0");
    EXPECT_EQ(valor(db, "select valor from TR600017 where empresa = 1 and tipo = 1"), "OTRO TIPO");
    EXPECT_GT(f->cmbCampo->count(), 10);
}

// The boxes the composition sets in code, whatever their row holds, say why
// under the definition; a box composed from its row says nothing. A row of
// the CRT places speaks for its "B" box too.
TEST_P(ConfArmado, ABoxDecidedInCodeSaysWhyUnderItsDefinition)
{
    const struct {
        const char *tipo, *caja, *motivo;
    } casos[] = {
        {"CRT", "5", nullptr},
        {"MIC", "5", "numera las hojas"},
        {"MIC", "4", "número de aduana"},
        {"MIC", "7", nullptr},
        {"MIC LINEAS", "30A", "tipo de bulto"},
        {"MIC LINEAS", "38", "una vez por cada línea"},
        {"MIC LINEAS", "42", "suma de la hoja"},
        {"MIC LINEAS", "23", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.caja);
        f->cmbTipo->setCurrentText(c.tipo);
        f->cmbTipoChange();
        agrego_caja(c.caja);
        f->BitBtn1Click();
        EXPECT_EQ(f->lblDecidida->isVisibleTo(f.get()), c.motivo != nullptr);
        if (c.motivo) {
            EXPECT_TRUE(f->lblDecidida->text().contains(QString::fromUtf8(c.motivo)))
                << f->lblDecidida->text().toStdString();
        }
    }
    // Another box chosen: its own note, or none.
    f->cmbTipo->setCurrentText("MIC");
    f->cmbTipoChange();
    f->cmbCampo->setCurrentText("7");
    f->cmbCampo->activated(f->cmbCampo->currentIndex());
    EXPECT_FALSE(f->lblDecidida->isVisibleTo(f.get()));
}

// "Tamaño de letra" reaches every object that prints the box: in the factory
// template (by its data field, whatever the object is named) and in the
// chosen company's own templates and the defaults, not another company's. A
// box no template prints says so and asks nothing.
TEST_P(ConfArmado, FontSizeReachesTheBoxInEveryTemplateThatPrintsIt)
{
    cargo_script_sql(dna, leo_fuente("data/dna/42_plantillas_fabrica.sql"));
    for (const char *fila : {"(50, 0, 'TfrxMemoView', 'Memo9', 'CAMPO5-0', 'XMLCabezalCRT', -11)",
                             "(51, 0, 'TfrxMemoView', 'Memo9', 'CAMPO5-0', 'XMLCabezalCRT', -11)",
                             "(52, 3, 'TfrxMemoView', 'Otro', 'CAMPO5-0', 'XMLCabezalCRT', -11)"})
        ejecuto(db, QString("insert into IMPTE002 (IDPlantilla, Orden, TipoCampo, Nombre, DataField, DataSetName, "
                            "FontHeight) values ") +
                        fila);
    ejecuto(db, "insert into IMPTE006 (CodigoPlantilla, Empresa, Pais, tipo) values (50, 1, 858, 'CRT')");
    ejecuto(db, "insert into IMPTE006 (CodigoPlantilla, Empresa, Pais, tipo) values (51, 9, 0, 'CRT')");
    ejecuto(db, "insert into IMPTE006 (CodigoPlantilla, Empresa, Pais, tipo) values (52, 0, 0, 'CRT')");

    agrego_caja("5");
    dialogos->mensajes.clear();
    dialogos->textos_a_ingresar << "14";
    f->BitBtn5Click();
    EXPECT_EQ(dialogos->textos(), QStringList{"El campo 5 se imprime con letra de 14 puntos en 3 plantillas."});
    EXPECT_EQ(filas(dna,
                    "select IDPlantilla, FontSize, FontHeight from IMPTE002 where DataField = 'CAMPO5-0' and "
                    "DataSetName = 'XMLCabezalCRT'"),
              QStringList{"2|14|-19"});
    EXPECT_EQ(filas(db, "select IDPlantilla, FontHeight from IMPTE002 order by IDPlantilla"),
              QStringList({"50|-19", "51|-11", "52|-19"}));

    agrego_caja("99");
    dialogos->mensajes.clear();
    dialogos->preguntas_texto.clear();
    f->BitBtn5Click();
    EXPECT_TRUE(dialogos->preguntas_texto.isEmpty());
    EXPECT_EQ(dialogos->textos(),
              QStringList{"Ninguna plantilla imprime el campo 99 del CRT: no hay tamaño de letra que cambiar."});

    EXPECT_EQ(campos_de_caja("30", false), QStringList{"CAMPO30-0"});
    EXPECT_EQ(campos_de_caja("30A", true), QStringList({"CAMPO30-1", "CAMPO30-1B"}));
    EXPECT_EQ(campos_de_caja("15J", false), QStringList{"CAMPO15-10"});
}

// A box of the manifest's lines prints on the continuation sheets and, for
// the first CRT, on the face sheet through the manifest's own data set:
// "Tamaño de letra" reaches both templates, and says so.
TEST_P(ConfArmado, FontSizeOfAManifestLineBoxReachesTheFaceSheetToo)
{
    cargo_script_sql(dna, leo_fuente("data/dna/42_plantillas_fabrica.sql"));
    f->cmbTipo->setCurrentText("MIC LINEAS");
    f->cmbTipoChange();
    agrego_caja("30B");
    dialogos->mensajes.clear();
    dialogos->textos_a_ingresar << "12";
    f->BitBtn5Click();
    EXPECT_EQ(dialogos->textos(), QStringList{"El campo 30B se imprime con letra de 12 puntos en 2 plantillas."});
    EXPECT_EQ(filas(dna,
                    "select IDPlantilla, Nombre, DataSetName, FontSize, FontHeight from IMPTE002 where DataField in "
                    "('CAMPO30-2', 'CAMPO30-2B') order by IDPlantilla, Orden"),
              QStringList({"1|Campo30-2|XMLCabezalMIC|12|-16", "3|Campo30-2|XMLMicCrt|12|-16",
                           "3|Campo30-2B|XMLMicCrt|12|-16"}));
}

// A definition typed and not stored is not lost to Escape: the window asks,
// "Cancelar" keeps it, "Guardar" stores the box and closes; once stored,
// Escape closes without a word.
TEST_P(ConfArmado, EscapeOverAnEditedDefinitionAsksFirst)
{
    agrego_caja("7");
    f->show();
    f->Memo->setFocus();
    QTest::keyClicks(f->Memo, "TOTAL");
    dialogos->mensajes.clear();
    dialogos->respuestas_cambios = {RespuestaCambios::Volver};
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(dialogos->textos(), QStringList{QStringLiteral("¿Desea guardar los cambios?")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Memo->toPlainText(), "TOTAL");
    dialogos->respuestas_cambios = {RespuestaCambios::Guardar};
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(guardado("7"), QStringList{"0|VALOR FIJO|1|TOTAL||"});

    f->show();
    dialogos->mensajes.clear();
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialogos->mensajes.isEmpty()) << dialogos->textos().join("\n").toStdString();
    EXPECT_FALSE(f->isVisible());
}
