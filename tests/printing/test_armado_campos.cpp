// Box composition: the format kinds, the look-ups, the wrap at 240, the
// fall-backs of a composition and its save.
#include "core/consultas_generales.h"
#include "core/numero_letras.h"
#include "core/vlx_query.h"
#include "entorno_armado.h"
#include "printing/armado_campos.h"
#include "printing/filas_impresion.h"

namespace {

// Lets a test compose a box with nothing stored: the values are built in code and the row to print
// is a literal select.
class ArmadoCampos : public BasesArmado {
protected:
    // The lines of a one-value box over the literal row `fila`.
    QStringList compongo_uno(const TValor_campo &v, const QString &fila)
    {
        TCampoArmado c;
        c.valores.push_back(v);
        return compongo_caja(c, fila);
    }
    // The query's rows are read into a FilasImpresion, and armo_contenido turns them into lines,
    // with the two global queries at hand for look-ups in either database. The box comes by
    // reference and can be composed again with another query, as the line-break test does.
    QStringList compongo_caja(TCampoArmado &c, const QString &fila)
    {
        TVlxQuery q(db);
        q.Open({fila});
        FilasImpresion f;
        f.leo(q);
        QStringList l;
        c.armo_contenido(l, f, *cons_mic, *cons_dna);
        return l;
    }
};

EN_AMBOS_MOTORES(ArmadoCampos);

// The order is column, kind, format, fixed text, so a plain column needs just the first argument.
TValor_campo valor(const QString &campo, const QString &tipo_formato = {}, const QString &formato = {},
                   const QString &fijo = {})
{
    TValor_campo v;
    v.campo = campo;
    v.tipo_formato = tipo_formato;
    v.formato = formato;
    v.valor_fijo = fijo;
    return v;
}

}  // namespace

// Every value is followed by one blank; each kind changes the value as its rule says.
TEST_P(ArmadoCampos, FormatKindsGiveTheirTexts)
{
    // DOS, UNO and CERO are there for the TRUE and FALSE kinds, whose format names a column. TRUE
    // prints the fixed text when that column is 1 and FALSE when it is 0; with 2, TRUE prints
    // nothing but the blank.
    const QString fila =
        "select 1234 as NUM, 1234.5 as IMPORTE, '20240315' as FECHA, '' as SINFECHA, 2 as DOS, "
        "1 as UNO, 0 as CERO, 858 as PAIS, 12 as ADU, 'ABC' as TEXTO, -1 as PROPIA";
    // The column PROPIA holds -1 and finds this office. Its code is read from the right like a
    // number: the second character of PS77 from the end is 7.
    ejecuto(db, "insert into TR600118 (codigo, nombre, pais, codigo_dna) values (-1, 'PUERTO SECO', 858, 'PS77')");
    // BUSCOCHAR counts from the right: position 1 of 1234 is 4, and position 5 runs past the end
    // and gives 0. The separators of a FLOAT format decide those of the result. An unknown kind
    // leaves the value as it is, and a column missing from the row falls back to the fixed text.
    struct Caso {
        TValor_campo v;
        QString esperado;
    } casos[] = {
        {valor("NUM", "BUSCOCHAR", "1"), "4 "},
        {valor("NUM", "BUSCOCHAR", "5"), "0 "},
        {valor("PROPIA", "BUSCOCHAR", "2"), "7 "},  // an own office: its customs code PS77
        {valor("IMPORTE", "FLOAT", "#,##0.00"), "1,234.50 "},
        {valor("IMPORTE", "FLOAT", "#.##0,00"), "1.234,50 "},
        {valor("VALOR FIJO", "TRUE", "DOS", "X"), " "},
        {valor("VALOR FIJO", "TRUE", "UNO", "X"), "X "},
        {valor("VALOR FIJO", "FALSE", "CERO", "X"), "X "},
        {valor("VALOR FIJO", "FALSE", "UNO", "X"), " "},
        {valor("PAIS", "PAISZEZEZI"), "URUGUAY "},
        {valor("ADU", "NOMBREZEZEZI"), "RIVERA "},
        {valor("FECHA", "FECHA", "dd/mm/yyyy"), "15/03/2024 "},
        {valor("SINFECHA", "FECHA", "dd/mm/yyyy"), " "},
        {valor("TEXTO", "OTRO"), "ABC "},
        {valor("NOCOLUMNA", {}, {}, "FIJO"), "FIJO "},
        {valor("VALOR FIJO", "TEXTO_VALOR", "IMPORTE"), importe_en_letras(1234.5) + " "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.v.campo + " " + c.v.tipo_formato + " " + c.v.formato).toStdString());
        EXPECT_EQ(compongo_uno(c.v, fila), QStringList{c.esperado});
    }
    // A BUSCOCHAR argument that is no number ends the composition with an error.
    EXPECT_THROW(compongo_uno(valor("NUM", "BUSCOCHAR", "x"), fila), std::exception);
}

TEST_P(ArmadoCampos, LinesBreakWhereTheValuesSaySoAndMultiLineBoxesStartEachRowEmpty)
{
    // The break belongs after the value that asks for it: B has the flag and still joins A, and no
    // empty line follows.
    TCampoArmado c;
    c.valores = {valor("VALOR FIJO", {}, {}, "A"), valor("VALOR FIJO", {}, {}, "B")};
    c.valores[1].baja_linea = true;
    EXPECT_EQ(compongo_caja(c, "select 1 as X"), QStringList{"A B "});

    // Here no value asks for a break; the flag of the box alone gives each of the three rows its
    // own line.
    TCampoArmado varias;
    varias.tieneVariasLineas = true;
    varias.valores = {valor("N")};
    const QString tres = "select 'a' as N union all select 'b' union all select 'c'";
    EXPECT_EQ(compongo_caja(varias, tres), QStringList({"a ", "b ", "c "}));
    // A query without rows gives no lines.
    EXPECT_TRUE(compongo_caja(c, "select 1 as X where 1=0").isEmpty());
}

TEST_P(ArmadoCampos, LongTextsWrapAt240AtTheirLastBlank)
{
    QStringList l;
    // There is no blank within the first 240 characters, so the text is cut hard at 240. corto_240
    // puts finished pieces in the list and leaves the rest in `t`, 10 letters and the blank, which
    // the caller must append.
    QString t = QString(250, 'x') + " ";
    corto_240(t, l, false);
    l << t;
    EXPECT_EQ(l, QStringList({QString(240, 'x'), QString(10, 'x') + " "}));

    l.clear();
    // The text has 261 characters and the last blank that fits is the 230th. The cut falls after
    // it, so the first line keeps its blank and the 30 letters b move on whole.
    t = QString(229, 'a') + " " + QString(30, 'b') + " ";
    corto_240(t, l, false);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0], QString(229, 'a') + " ");
    EXPECT_EQ(t, QString(30, 'b') + " ");
}

TEST_P(ArmadoCampos, LookUpsQuoteEveryCodeThatIsNoInteger)
{
    TVlxQuery &d = *cons_dna;
    // 858 is an integer and can stand in the statement as it is, while BA needs quotes.
    EXPECT_EQ(TCampoArmado::Doy_Valor_Codificado(d, "DUA00007", "nombre", "858"), "URUGUAY");
    EXPECT_EQ(TCampoArmado::Doy_Valor_Codificado(d, "DUA00016", "nombre", "BA"), "BARRIL");
    // Text of a document never becomes part of the statement.
    EXPECT_EQ(TCampoArmado::Doy_Valor_Codificado(d, "DUA00007", "nombre", "0 or 1=1"), "");
    // A quote inside the code must not end the literal early. The whole text is compared as one
    // code and matches no row.
    EXPECT_EQ(TCampoArmado::Doy_Valor_Codificado(d, "DUA00007", "nombre", "x' or '1'='1"), "");
    // A table that doesn't exist gives an empty text instead of an exception.
    EXPECT_EQ(TCampoArmado::Doy_Valor_Codificado(d, "NOEXISTE", "nombre", "1"), "");

    // The values are joined with commas, and one containing a blank is wrapped in double quotes so
    // that it still reads as a single item.
    ejecuto(db, "insert into TR600013 (codigo, orden, precinto) values (0, 1, 'P1')");
    ejecuto(db, "insert into TR600013 (codigo, orden, precinto) values (0, 2, 'P 2')");
    EXPECT_EQ(TCampoArmado::Doy_Lista_Valores(*cons_mic, "TR600013", "precinto", 0), "P1,\"P 2\"");

    // The pieces are joined by `orden` with nothing in between; the line break comes from the
    // codes 13 and 10 stored in the first piece, and code 9 gives the tab. The codes are
    // recognised in either letter case.
    ejecuto(db, "insert into TR600127 (cod_crt, linea, orden, texto) values (7, 1, 0, 'UNO&amp13;&AMP10;')");
    ejecuto(db, "insert into TR600127 (cod_crt, linea, orden, texto) values (7, 1, 1, 'DOS&amp9;TRES')");
    EXPECT_EQ(TCampoArmado::Doy_Renglones_CRT(*cons_mic, "1", 7), "UNO\r\nDOS\tTRES");
}

// A company's rows for its country, then for country 0, then the default
// layout, then the factory rows.
TEST_P(ArmadoCampos, CompositionFallsBackFromCountryToDefaultToFactory)
{
    auto cajas = [&](int tipo, int empresa, int pais) {
        armado_campos->cargo(tipo, empresa, pais);
        QStringList r;
        for (int i = 0; i < armado_campos->Count(); ++i)
            r << armado_campos->get_item(i)->nro_campo + "=" + armado_campos->get_item(i)->nombre_campo;
        return r;
    };
    // Each level has a different box number, so the result shows which level answered, and that
    // levels are not merged. Company 5 with country 32 gets box 1; with country 76 it has no rows
    // and drops to country 0, box 2; company 6 has none at all and gets box 3 of company -1.
    ejecuto(db, "insert into TR600017 (empresa, pais, tipo, nro_campo, orden, campo) values (5, 32, 2, '1', 0, 'A')");
    ejecuto(db, "insert into TR600017 (empresa, pais, tipo, nro_campo, orden, campo) values (5, 0, 2, '2', 0, 'B')");
    ejecuto(db, "insert into TR600017 (empresa, pais, tipo, nro_campo, orden, campo) values (-1, 0, 2, '3', 0, 'C')");
    EXPECT_EQ(cajas(2, 5, 32), QStringList{"1=CAMPO1-0"});
    EXPECT_EQ(cajas(2, 5, 76), QStringList{"2=CAMPO2-0"});
    EXPECT_EQ(cajas(2, 6, 76), QStringList{"3=CAMPO3-0"});
    // Without the rows of company -1 only the factory rows in the reference database are left to
    // answer.
    ejecuto(db, "delete from TR600017 where empresa = -1");
    const QStringList fabrica = cajas(2, 6, 76);
    EXPECT_EQ(fabrica.size(), 42);
    EXPECT_TRUE(fabrica.contains("15R=CAMPO15-18"));
    // Type 4 reads type 3's rows under the names of the second CRT.
    const QStringList segunda = cajas(4, 6, 76);
    EXPECT_TRUE(segunda.contains("23=CAMPO23-0B"));
    EXPECT_TRUE(segunda.contains("42=CAMPO42-0B"));
    EXPECT_TRUE(segunda.contains("4="));  // no name: not composed
}

TEST_P(ArmadoCampos, SavingReplacesTheCompositionAndAnEmptyOneKeepsItsPlaceholder)
{
    TArmado_campos &a = *armado_campos;
    // Company 9 has nothing stored, so this loads the factory composition, and saving it under
    // country 858 makes a copy. The row counts of both databases must then agree.
    a.cargo(2, 9, 0);
    a.salvo(9, 858, 2);
    EXPECT_EQ(filas(db, "select count(*) from TR600017 where empresa = 9 and pais = 858 and tipo = 2"),
              filas(dna, "select count(*) from TR600017 where tipo = 2"));
    a.cargo(2, 9, 858);
    EXPECT_EQ(a.get_campo("22")->valores.size(), 4u);
    EXPECT_EQ(a.get_campo("22")->valores[1].tipo_formato, "TRUE");

    // Saving no boxes still writes one row, box 0 with two blanks. With no row at all, the next
    // load would fall back to the factory composition and the emptied one would be lost.
    a.Clear();
    a.salvo(9, 858, 2);
    EXPECT_EQ(filas(db, "select nro_campo, orden, campo, baja_linea, valor from TR600017 where empresa = 9"),
              QStringList{"0|0|VALOR FIJO|0|  "});
    a.cargo(2, 9, 858);
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a.get_item(0)->nro_campo, "0");
    ASSERT_EQ(a.get_item(0)->valores.size(), 1u);
    EXPECT_EQ(a.get_item(0)->valores[0].valor_fijo, "  ");

    // Type 3 is copied from the factory rows first so that there are FLOAT formats to change. A
    // single distinct format afterwards shows that no row was missed.
    a.cargo(3, 9, 0);
    a.salvo(9, 0, 3);
    a.cambio_separador_de_miles(9, 0, 3, "#.##0,00");
    EXPECT_EQ(filas(db, "select distinct formato from TR600017 where empresa = 9 and tipo_formato = 'FLOAT'"),
              QStringList{"#.##0,00"});
}
