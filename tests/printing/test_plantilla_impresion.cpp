/*
 * Saves print templates, reads them back and deletes them through PlantillaImpresion_t, checking
 * the stored rows with plain SQL beside the object's own answers. Two databases take part: db
 * holds the users' templates, dna the factory ones, which serve as a source for new templates and
 * as a fallback for missing objects. A template is filled by armo, written by Salvo or SalvoDNA,
 * and usually loaded into a second object, so that what is compared comes from the tables and not
 * from memory. Code 0 marks a template not yet saved, Salvo gives new ones a positive code, and -1
 * to -3 are the defaults of types 1 to 3.
 */
#include "core/actualizaciones.h"
#include "core/dberror.h"
#include "core/vlx_query.h"
#include "entorno_impresion.h"
#include "printing/pasos_impresion.h"

namespace {

class Plantillas : public BasesImpresion {
protected:
    // A template with a text box and a picture, assigned to (pais, empresa, tipo).
    void armo(PlantillaImpresion_t &p, const QString &nombre, int pais, int empresa, const QString &tipo,
              bool solo_datos = false)
    {
        // Clears what the object held before, its code included: a template loaded as -1 and
        // filled again here is saved as a new one. A test that wants a fixed code must therefore
        // call SetCodigo after armo, not before.
        p.inicializo();
        p.Nombre = nombre;
        p.Pais = pais;
        p.Empresa = empresa;
        p.Tipo = tipo;
        p.SoloDatos = solo_datos;
        p.TamanoPapel = 9;
        p.Ancho = 210;
        p.Alto = 297;
        p.MargenIZQ = 7.5;
        p.GuiasH = "37.79";
        Campo_t *m = p.Campos.add();
        m->TipoCampo = "TfrxMemoView";
        m->Nombre = "Memo4";
        m->CTop = 113.37;
        m->CLeft = 75.58;
        m->Width = 200;
        m->Height = 18.9;
        m->FontName = "Arial";
        m->FontHeight = -11;
        m->ParentFont = true;
        m->DataSetName = "XMLCabezalMIC";
        m->DataField = "CAMPO4-0";
        // The first line has blanks around the field name, which factory storage writes as tildes.
        // The second has a tilde and a character outside the code page, so it does not come back
        // as it was saved.
        m->Texto = {"[XMLCabezalMIC. CAMPO4-0 ]", "uno~dos € 中"};
        Campo_t *i = p.Campos.add();
        i->TipoCampo = "TfrxPictureView";
        i->Nombre = "Picture1";
        i->Img = {QString(200, 'A'), "B"};
        p.Img = {"FONDO1", "FONDO2"};
    }
    int cuento(const QString &tabla, const QString &condicion)
    {
        // The condition goes into the statement as it stands, so "1=1" counts the whole table.
        return valor(db, "select count(*) from " + tabla + " where " + condicion).toInt();
    }
};

EN_AMBOS_MOTORES(Plantillas);

TEST_P(Plantillas, SavedTemplateLoadsBackWithObjectsLinesAndBackground)
{
    armo(*plantilla, "ACME-MIC-858", 858, 5, "MIC", true);
    plantilla->Salvo(true);
    EXPECT_EQ(plantilla->doyID(), 1);
    plantilla->Salvo(true);  // a second save keeps the code and rewrites the rows
    EXPECT_EQ(plantilla->doyID(), 1);
    // Two rows after two saves, one for each object armo adds; a save that only inserted would
    // leave four here and a second assignment row in IMPTE006.
    EXPECT_EQ(cuento("IMPTE002", "IDPlantilla = 1"), 2);
    EXPECT_EQ(filas(db, "select CodigoPlantilla, Empresa, Pais, tipo, solodatos from IMPTE006"),
              QStringList{"1|5|858|MIC|1"});

    PlantillaImpresion_t p(dna, db);
    p.SoloDatos = true;
    ASSERT_TRUE(p.CargoPorCodigo(1));
    EXPECT_EQ(p.Nombre, "ACME-MIC-858");
    EXPECT_EQ(p.Pais, 858);
    EXPECT_EQ(p.Empresa, 5);
    EXPECT_EQ(p.Tipo, "MIC");
    EXPECT_EQ(p.MargenIZQ, 7.5);
    EXPECT_EQ(p.GuiasH, "37.79");
    EXPECT_EQ(p.Img, (QStringList{"FONDO1", "FONDO2"}));
    ASSERT_EQ(p.Campos.Count(), 2);
    // A copy, so that the expected text can be changed while the template in memory keeps the text
    // it was saved with.
    Campo_t esperado = *plantilla->Campos.get_item(0);
    // A tilde comes back as a blank; a character outside the code page as "?".
    esperado.Texto = {"[XMLCabezalMIC. CAMPO4-0 ]", "uno dos € ?"};
    EXPECT_EQ(*p.Campos.get_item(0), esperado);
    EXPECT_EQ(*p.Campos.get_item(1), *plantilla->Campos.get_item(1));

    // Without SalvarFondo the stored background stays.
    plantilla->Img = {"OTRO"};
    plantilla->Salvo(false);
    ASSERT_TRUE(p.CargoPorCodigo(1));
    EXPECT_EQ(p.Img, (QStringList{"FONDO1", "FONDO2"}));
    // A load that finds nothing returns false and leaves the object alone: it still holds template
    // 1.
    EXPECT_FALSE(p.CargoPorCodigo(2));
    EXPECT_EQ(p.Codigo, 1);
}

TEST_P(Plantillas, ValuesWiderThanTheirColumnsAreCutAndTheObjectKeepsItsPosition)
{
    armo(*plantilla, QString(120, 'N'), 0, 5, "CRT");
    Campo_t *m = plantilla->Campos.get_item(0);
    m->FontName = "Fuente de nombre demasiado largo";
    m->DataField = "CAMPO" + QString(60, '9');
    m->Texto = {QString(300, 'x')};
    plantilla->Salvo(true);
    EXPECT_EQ(valor(db, "select Nombre from IMPTE001 where codigo = 1"), QString(100, 'N'));
    // The font name is cut to 20 characters and the field name to 50, that is "CAMPO" and 45 of
    // its 60 nines. The position is read from the same row to show that cutting the texts does not
    // disturb the numbers.
    EXPECT_EQ(filas(db, "select FontName, DataField, CTop, CLeft from IMPTE002 where orden = 0"),
              QStringList{"Fuente de nombre dem|CAMPO" + QString(45, '9') + "|113.37|75.58"});
    EXPECT_EQ(valor(db, "select texto from IMPTE003 where orden = 0"), QString(250, 'x'));
}

TEST_P(Plantillas, FailedSaveLeavesNothingHalfWrittenAndTheTemplateNew)
{
    armo(*plantilla, "B", 0, 5, "CRT");
    plantilla->Salvo(true);
    // Without this table the next save fails after the template is already in use by "B", whose
    // rows must survive untouched. Nothing of "A" may remain in the other tables, and its code
    // must still be 0 so that a later save treats it as new.
    ejecuto(db, "drop table IMPTE010");
    PlantillaImpresion_t otra(dna, db);
    armo(otra, "A", 76, 5, "CRT");
    EXPECT_THROW(otra.Salvo(true), DbError);
    EXPECT_EQ(otra.Codigo, 0);
    EXPECT_EQ(filas(db, "select codigo, nombre from IMPTE001"), QStringList{"1|B"});
    EXPECT_EQ(filas(db, "select CodigoPlantilla, Pais from IMPTE006"), QStringList{"1|0"});
    EXPECT_EQ(cuento("IMPTE002", "1=1"), 2);
    EXPECT_EQ(cuento("IMPTE009", "1=1"), 2);
}

// The default templates: stored under company 0 and country 0 whatever
// company and country the window had chosen, with their template row even
// on a database that has none yet; a new template's code never collides with them.
TEST_P(Plantillas, DefaultTemplatesAreStoredForEveryCompanyAndNewCodesStartAfterThem)
{
    armo(*plantilla, "Propia 5", 858, 5, "MIC");
    plantilla->Salvo(true);  // code 1
    for (int tipo : {1, 2, 3}) {
        PlantillaImpresion_t p(dna, db);
        armo(p, "Predeterminado-" + PlantillaImpresion_t::Doy_desc_tipo_Doc(tipo) + "-0", 858, 5,
             PlantillaImpresion_t::Doy_desc_tipo_Doc(tipo), true);
        // The default code is the negated type, so types 1, 2 and 3 give -1, -2 and -3. It is set
        // after armo, which would have cleared it.
        p.SetCodigo(PlantillaImpresion_t::codigo_predeterminado(tipo));
        p.Salvo(true);
        EXPECT_EQ(p.doyID(), -tipo);
    }
    EXPECT_EQ(filas(db, "select CodigoPlantilla, Empresa, Pais, tipo from IMPTE006 order by CodigoPlantilla"),
              (QStringList{"-3|0|0|MICCRT", "-2|0|0|CRT", "-1|0|0|MIC", "1|5|858|MIC"}));
    PlantillaImpresion_t p(dna, db);
    ASSERT_TRUE(p.CargoPorCodigo(-1));
    EXPECT_EQ(p.Nombre, "Predeterminado-MIC-0");

    // On a database holding only the defaults, a new template takes code 1.
    plantilla->EliminoPlantilla(1);
    armo(p, "Nueva", 0, 7, "MIC");
    // The highest stored code is now -1, and one more than that would be 0, the mark of an unsaved
    // template; numbering has to start at 1 instead. The object was last loaded as -1, so this
    // also needs the reset made by armo.
    p.Salvo(true);
    EXPECT_EQ(p.doyID(), 1);
    EXPECT_EQ(filas(db, "select codigo from IMPTE001 order by codigo"), (QStringList{"-3", "-2", "-1", "1"}));
}

TEST_P(Plantillas, SelectionFallsBackFromExactCountryToCountryZeroToTheDefault)
{
    const struct {
        const char *nombre;
        int pais, empresa;
        const char *tipo;
        bool solo_datos;
        int codigo;  // 0: a new code
    } guardadas[] = {
        {"BR", 76, 5, "MIC", true, 0},         {"CERO", 0, 5, "MIC", false, 0},
        {"UY-a", 858, 5, "MIC", false, 0},     {"CONT", 0, 5, "MICCRT", true, 0},
        {"PRED-MIC", 858, 5, "MIC", true, -1}, {"PRED-CONT", 0, 0, "MICCRT", true, -3},
    };
    // The rows with code 0 take 1 to 4 in the order listed, below the 9 inserted by hand
    // afterwards. The two defaults keep their negative codes and are stored under company 0 and
    // country 0, whatever the table says.
    for (const auto &g : guardadas) {
        PlantillaImpresion_t p(dna, db);
        armo(p, g.nombre, g.pais, g.empresa, g.tipo, g.solo_datos);
        p.SetCodigo(g.codigo);
        p.Salvo(true);
    }
    // A second template for (858, 5, MIC), inserted beside the first; and the
    // assignments that older windows wrote for defaults (codes 0 and -1).
    ejecuto(db, "insert into IMPTE006 values (9, 5, 858, 'MIC', 1)");
    ejecuto(db, "insert into IMPTE001 (codigo, nombre) values (9, 'UY-b')");
    // The values are code, company, country, type and only-data flag. Company 8 thus gets the
    // default in country 32 with the flag on, and in country 68 through code 0 with the flag off;
    // the flag loaded is the one of the assignment.
    ejecuto(db, "insert into IMPTE006 values (-1, 8, 32, 'MIC', 1)");
    ejecuto(db, "insert into IMPTE006 values (0, 8, 68, 'MIC', 0)");

    const struct {
        int pais, empresa, tipo;
        bool encontrada;
        const char *nombre;
        bool solo_datos;
    } casos[] = {
        // clang-format off
        {76, 5, 1, true, "BR", true},           // exact country
        {152, 5, 1, true, "CERO", false},       // country 0 of the company
        {858, 5, 1, true, "UY-b", true},        // the highest code of the triple
        {858, 7, 1, true, "PRED-MIC", false},   // no assignment: the default, never only-data
        {858, 7, 2, false, "", false},          // no default CRT stored
        {600, 5, 3, true, "CONT", true},        // continuation sheet, company's country 0
        {600, 7, 3, true, "PRED-CONT", false},
        {600, 7, 4, false, "", false},          // type 4 has no default
        {32, 8, 1, true, "PRED-MIC", true},     // an assignment to a default selects it
        {68, 8, 1, true, "PRED-MIC", false},
    };
    // clang-format on
    for (const auto &c : casos) {
        PlantillaImpresion_t p(dna, db);
        // Marks that a search without result must leave in place. The preset flag also shows that
        // a default reached without an assignment switches only-data off, although PRED-MIC was
        // saved with it on.
        p.Nombre = "antes";
        p.SoloDatos = true;
        EXPECT_EQ(p.Cargo_X_Pais_Empresa(c.pais, c.empresa, c.tipo), c.encontrada)
            << c.pais << "/" << c.empresa << "/" << c.tipo;
        EXPECT_EQ(p.Nombre, c.encontrada ? QString(c.nombre) : "antes") << c.pais << "/" << c.empresa;
        EXPECT_EQ(p.SoloDatos, c.encontrada ? c.solo_datos : true) << c.pais << "/" << c.empresa;
    }
    // Templates "UY-a" and 9; the default saved with the same country and company does not count.
    // The argument order differs between methods: type, country, company here, but company,
    // country, type in doy_codigo and country, company, type in Cargo_X_Pais_Empresa.
    EXPECT_EQ(plantilla->doyCantidadDePlantillas(1, 858, 5), 2);
    EXPECT_EQ(plantilla->doyCantidadDePlantillas(4, 0, 5), 1);
    EXPECT_EQ(plantilla->doyCantidadDePlantillas(2, 858, 5), 0);
    EXPECT_EQ(plantilla->doy_codigo(5, 858, 1), 9);
}

TEST_P(Plantillas, DeletesRemoveTheRowsOfEveryTemplateTableOrOnlyTheAssignments)
{
    for (const char *n : {"A", "B", "C"}) {
        PlantillaImpresion_t p(dna, db);
        // Gives A (858, 5) code 1, B (858, 6) code 2 and C (76, 6) code 3, so each delete below
        // can be told by the code that disappears.
        armo(p, n, n[0] == 'C' ? 76 : 858, n[0] == 'A' ? 5 : 6, "MIC");
        p.Salvo(true);
    }
    // Lists the template codes present in each of the six tables, one string per table. Each entry
    // is split at its blanks: word 0 is the table, word 2 the column holding the code. An empty
    // table gives an empty string.
    auto resto = [&] {
        QStringList r;
        for (const char *t :
             {"IMPTE001 where codigo", "IMPTE002 where IDPlantilla", "IMPTE003 where IDPlantilla",
              "IMPTE006 where CodigoPlantilla", "IMPTE009 where IDPlantilla", "IMPTE010 where IDPlantilla"})
            r << filas(db, QString("select distinct ") + QString(t).section(' ', 2, 2) + " from " +
                               QString(t).section(' ', 0, 0) + " order by 1")
                     .join(',');
        return r;
    };
    EXPECT_EQ(resto(), (QStringList{"1,2,3", "1,2,3", "1,2,3", "1,2,3", "1,2,3", "1,2,3"}));
    plantilla->EliminoPlantilla(1);
    EXPECT_EQ(resto(), (QStringList{"2,3", "2,3", "2,3", "2,3", "2,3", "2,3"}));
    plantilla->EliminoPlantilla(76, 6, "MIC");
    EXPECT_EQ(resto(), (QStringList{"2", "2", "2", "2", "2", "2"}));
    // Only the fourth string, the assignments in IMPTE006, becomes empty; template 2 itself stays
    // in the other five tables.
    plantilla->EliminoTodasLasPlantillas(858, 6, 1);
    EXPECT_EQ(resto(), (QStringList{"2", "2", "2", "", "2", "2"}));
    plantilla->EliminaTodo();
    EXPECT_EQ(resto(), (QStringList{"", "", "", "", "", ""}));

    ejecuto(db, "drop table IMPTE009");
    try {
        plantilla->EliminoTodasLasPlantillas(858, 6, 1);
        // With the assignments table gone the second call must fail, and the database error has to
        // arrive as an AppError with the Spanish text checked below.
        ejecuto(db, "drop table IMPTE006");
        plantilla->EliminoTodasLasPlantillas(858, 6, 1);
        ADD_FAILURE() << "sin error";
    } catch (const AppError &e) {
        EXPECT_TRUE(QString(e.what()).startsWith("No se pudo eliminar las plantillas. ERROR: "));
    }
    EXPECT_THROW(plantilla->EliminoPlantilla(0, 0, "MIC"), AppError);
}

TEST_P(Plantillas, FactoryTemplateStoresBlanksAsTildesAndLoadsAsANewUserTemplate)
{
    armo(*plantilla, "MIC de fabrica", 0, 0, "MIC");
    // The factory save keeps the code set here, and the checks below look for it in dna.
    plantilla->SetCodigo(1);
    Campo_t *pie = plantilla->Campos.add();
    pie->TipoCampo = "TfrxMemoView";
    pie->Nombre = "MemoPie";
    pie->DataField = "Pie";
    plantilla->SalvoDNA();
    EXPECT_EQ(valor(dna, "select texto from IMPTE003 where IDPlantilla = 1 and orden = 0 and ordinal = 0"),
              "[XMLCabezalMIC.~CAMPO4-0~]");
    EXPECT_EQ(valor(dna, "select count(*) from IMPTE009 where IDPlantilla = 1"), "2");
    // Sizes are stored by template code and object name, so another object sees them when it
    // loads. An unknown name reads as 0.
    plantilla->Campos.setFontSizeXPlantillaYNombre(1, "Memo4", 11);
    plantilla->Campos.setFontSizeXPlantillaYNombre(1, "MemoPie", 14);
    EXPECT_EQ(plantilla->Campos.getFontSizeXPlantillaYNombre(1, "Memo4"), 11);
    EXPECT_EQ(plantilla->Campos.getFontSizeXPlantillaYNombre(1, "Nadie"), 0);

    PlantillaImpresion_t p(dna, db);
    // The country, company and type chosen before loading survive it, even though the factory
    // template is a MIC. Code 0 then makes the next Salvo create a user template, and the
    // only-data flag is cleared.
    p.Pais = 76;
    p.Empresa = 3;
    p.Tipo = "CRT";
    p.SoloDatos = true;
    ASSERT_TRUE(p.CargoPorCodigoDNA(1, true));
    EXPECT_EQ(p.Codigo, 0);
    EXPECT_FALSE(p.SoloDatos);
    EXPECT_EQ(p.Pais, 76);
    EXPECT_EQ(p.Tipo, "CRT");
    EXPECT_EQ(p.Nombre, "MIC de fabrica");
    EXPECT_EQ(p.Img, (QStringList{"FONDO1", "FONDO2"}));
    ASSERT_EQ(p.Campos.Count(), 3);
    EXPECT_EQ(p.Campos.get_item(0)->Texto, (QStringList{"[XMLCabezalMIC. CAMPO4-0 ]", "uno dos € ?"}));
    EXPECT_EQ(p.Campos.get_item(0)->FontSize, 11);
    EXPECT_EQ(p.Campos.get_item(2)->FontSize, 0);  // not bound to a box
    EXPECT_FALSE(p.CargoPorCodigoDNA(7, true));

    // A user template without objects of its own shows the factory objects of its code.
    p.Salvo(true);
    // The fallback looks up the factory template with the same code, so the user template must
    // have got code 1 for the next steps to mean anything.
    ASSERT_EQ(p.Codigo, 1);
    ejecuto(db, "delete from IMPTE002");
    PlantillaImpresion_t u(dna, db);
    ASSERT_TRUE(u.CargoPorCodigo(1));
    ASSERT_EQ(u.Campos.Count(), 3);
    // Objects borrowed this way come without the stored font size, 11 for this box, and without
    // their picture lines.
    EXPECT_EQ(u.Campos.get_item(0)->FontSize, 0);
    EXPECT_TRUE(u.Campos.get_item(1)->Img.isEmpty());
    EXPECT_EQ(plantilla->obtenerListaDePlantillas("CRT"), QStringList{"1"});
    EXPECT_EQ(plantilla->obtenerCamposDisponiblesDNA(2).value(0), "CAMPO1-0");
}

}  // namespace

// A hidden object and a text box that does not wrap are stored once the
// upgrade gave both databases' object tables their columns, and load back so.
TEST_P(Plantillas, HiddenObjectsAndTextWithoutWrapAreStoredOnceTheUpgradeAddsTheirColumns)
{
    // The step has to be registered before paso_registrado(80) can find it; the registry is
    // emptied again after use so that nothing carries over to other tests.
    registro_pasos_impresion();
    {
        TVlxQuery a(db), b(db), c(db), d(dna);
        int ult = 80;
        Actualizador act(a, b, c, &d, ult);
        paso_registrado(80)(act);
        paso_registrado(80)(act);  // again: nothing to add
    }
    olvido_pasos_registrados();
    // The query itself fails if the factory table lacks either column, and the zero shows that no
    // factory object is hidden or unwrapped by the upgrade.
    EXPECT_EQ(filas(dna, "select count(*) from IMPTE002 where Oculto = 1 or SinAjuste = 1"), QStringList{"0"});

    armo(*plantilla, "ACME-MIC-858", 858, 5, "MIC");
    // Both columns store the opposite of the property: SinAjuste for WordWrap, Oculto for Visible.
    // Each object switches off a different one, so a mix-up between the two would show in the four
    // checks at the end.
    plantilla->Campos.get_item(0)->WordWrap = false;
    plantilla->Campos.get_item(1)->Visible = false;
    plantilla->Salvo(true);
    PlantillaImpresion_t p(dna, db);
    ASSERT_TRUE(p.CargoPorCodigo(plantilla->doyID()));
    ASSERT_EQ(p.Campos.Count(), 2);
    EXPECT_FALSE(p.Campos.get_item(0)->WordWrap);
    EXPECT_TRUE(p.Campos.get_item(0)->Visible);
    EXPECT_TRUE(p.Campos.get_item(1)->WordWrap);
    EXPECT_FALSE(p.Campos.get_item(1)->Visible);
}
