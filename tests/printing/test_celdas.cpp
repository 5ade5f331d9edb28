// The cell grid written as a workbook and read back from its parts; the
// delimited-text helpers and the plain ini reader.
#include <gtest/gtest.h>
#include <zip.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVariant>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "libro_prueba.h"
#include "platform/lib_xlsxwriter.h"
#include "platform/xml_doc.h"
#include "printing/celdas.h"
#include "printing/exporto_lista.h"
#include "printing/listas_texto.h"
#include "printing/ui/muestro_planilla.h"
#include "support/dialogos_grabados.h"

namespace {

// A workbook read back: cell values by reference ("A2"), with their style.
struct Libro {
    explicit Libro(const QString &archivo)
    {
        XmlDoc ss;
        ss.cargo(parte(archivo, "xl/sharedStrings.xml"));
        for (const XmlNodo &si : ss.raiz().hijos())
            compartidos << si.texto();
        estilos.cargo(parte(archivo, "xl/styles.xml"));
        hoja.cargo(parte(archivo, "xl/worksheets/sheet1.xml"));
    }
    XmlNodo celda(const QString &ref) const
    {
        for (const XmlNodo &fila : hoja.raiz().hijo("sheetData").hijos())
            for (const XmlNodo &c : fila.hijos())
                if (c.atributo("r") == ref)
                    return c;
        return {};
    }
    QString valor(const QString &ref) const
    {
        const XmlNodo c = celda(ref);
        if (c.atributo("t") == "inlineStr")
            return c.hijo("is").hijo("t").texto();
        const QString v = c.hijo("v").texto();
        return c.atributo("t") == "s" ? compartidos.value(v.toInt()) : v;
    }
    // A text cell (shared or written in the cell).
    bool es_texto(const QString &ref) const
    {
        const QString t = celda(ref).atributo("t");
        return t == "s" || t == "inlineStr";
    }
    // The cell's style part: "xf" (its cellXfs entry), "font", "fill", "numFmt".
    XmlNodo estilo(const QString &ref, const QString &que) const
    {
        const XmlNodo xf = estilos.raiz().hijo("cellXfs").hijos().value(celda(ref).atributo("s").toInt());
        if (que == "font")
            return estilos.raiz().hijo("fonts").hijos().value(xf.atributo("fontId").toInt());
        if (que == "fill")
            return estilos.raiz().hijo("fills").hijos().value(xf.atributo("fillId").toInt());
        if (que == "numFmt")
            for (const XmlNodo &n : estilos.raiz().hijo("numFmts").hijos())
                if (n.atributo("numFmtId") == xf.atributo("numFmtId"))
                    return n;
        return xf;
    }
    QStringList compartidos;
    XmlDoc estilos, hoja;
};

}  // namespace

TEST(Planilla, GridWrittenAsWorkbookKeepsTextDatesBoldHeaderAndColours)
{
    QTemporaryDir dir;
    TCeldas g(0);
    TCelda &h = g.CeldaXColumnaFila(0, 0);
    h.Contenido = "Numero";
    h.TextoNegrita = true;
    h.TextoColor = 0x800000;  // navy, as stored
    h.Color = 0x00FFFF;       // yellow, as stored
    h.TextoTamano = 14;
    h.AnchoColumna = 30;
    TCelda &t = g.CeldaXColumnaFila(0, 1);
    t.Contenido = "00123";
    t.formato = "@";
    TCelda &f = g.CeldaXColumnaFila(1, 1);
    f.Contenido = "15/03/2024";
    f.formato = "dd/mm/aaaa";
    // clang-format off
    g.CeldaXColumnaFila(2, 1).Contenido = "=HOLA";          // a text, never a formula
    g.CeldaXColumnaFila(3, 1).Contenido = "0x1F";           // text, not a number
    // clang-format on
    g.CeldaXColumnaFila(4, 1).Contenido = " 42";
    g.CeldaXColumnaFila(5, 1).Formula = "=E2*2";
    TCelda &b = g.CeldaXColumnaFila(6, 1);
    b.Contenido = "x";
    b.BordeArriba = b.BordeAbajo = true;
    b.BordeColor = 0x0000FF;  // red, as stored

    const QString archivo = dir.filePath("g.xlsx");
    ASSERT_EQ(g.escribo_xlsx(archivo), QString());
    const Libro l(archivo);

    EXPECT_EQ(l.valor("A1"), "Numero");
    EXPECT_TRUE(l.estilo("A1", "font").hijo("b").valido());
    EXPECT_EQ(l.estilo("A1", "font").hijo("sz").atributo("val"), "14");
    EXPECT_EQ(l.estilo("A1", "font").hijo("color").atributo("rgb"), "FF000080");
    EXPECT_EQ(l.estilo("A1", "fill").hijo("patternFill").hijo("fgColor").atributo("rgb"), "FFFFFF00");
    EXPECT_EQ(l.hoja.raiz().hijo("cols").hijo("col").atributo("min"), "1");

    EXPECT_TRUE(l.es_texto("A2"));
    EXPECT_EQ(l.valor("A2"), "00123");
    EXPECT_EQ(l.estilo("A2", "xf").atributo("numFmtId"), "49");  // the built-in "@"

    EXPECT_EQ(l.valor("B2").toDouble(), QDate(1899, 12, 30).daysTo(QDate(2024, 3, 15)));
    EXPECT_EQ(l.estilo("B2", "numFmt").atributo("formatCode"), "dd/mm/yyyy");

    EXPECT_EQ(l.valor("C2"), "=HOLA");
    EXPECT_EQ(l.valor("D2"), "0x1F");
    EXPECT_TRUE(l.es_texto("D2"));
    EXPECT_EQ(l.celda("E2").atributo("t"), QString());
    EXPECT_EQ(l.valor("E2"), "42");
    EXPECT_EQ(l.celda("F2").hijo("f").texto(), "E2*2");
    const XmlNodo borde =
        l.estilos.raiz().hijo("borders").hijos().value(l.estilo("G2", "xf").atributo("borderId").toInt());
    EXPECT_EQ(borde.hijo("top").atributo("style"), "thin");
    EXPECT_EQ(borde.hijo("top").hijo("color").atributo("rgb"), "FFFF0000");
    EXPECT_FALSE(borde.hijo("left").hijo("color").valido());
}

TEST(Planilla, DayFirstFormatWithMonthAbove12StaysAsWritten)
{
    QTemporaryDir dir;
    TCeldas g(0);
    TCelda &f = g.Add();
    f.Contenido = "03/15/2024";
    f.formato = "dd/mm/aaaa";
    ASSERT_EQ(g.escribo_xlsx(dir.filePath("f.xlsx")), QString());
    // Read as the month-first date it is, not as 3 of month 15.
    EXPECT_EQ(Libro(dir.filePath("f.xlsx")).valor("A1").toDouble(), QDate(1899, 12, 30).daysTo(QDate(2024, 3, 15)));
}

TEST(Planilla, ListWithTitleKeepsLeadingZerosAndLargeNumbersAsTextAndDatesAsDates)
{
    QTreeWidget lv;
    lv.setHeaderLabels({"Numero", "Fecha", "Total"});
    marco_columna_de_fechas(&lv, 1);
    new QTreeWidgetItem(&lv, QStringList{"00123", "15/03/2024", "3000000000"});
    new QTreeWidgetItem(&lv, QStringList{"07/01/2024", "", "12"});
    TCeldas g(0);
    cargo_lista_con_titulo(g, &lv, {"Desde: 01/01/2024"}, "Titulo");
    QTemporaryDir dir;
    ASSERT_EQ(g.escribo_xlsx(dir.filePath("t.xlsx")), QString());
    const Libro l(dir.filePath("t.xlsx"));
    EXPECT_EQ(l.valor("A1"), "Titulo");
    EXPECT_EQ(l.valor("A3"), "Desde: 01/01/2024");
    EXPECT_EQ(l.valor("A5"), "Numero");
    EXPECT_EQ(l.estilo("A5", "font").hijo("color").atributo("rgb"), "FF000080");
    EXPECT_EQ(l.estilo("A5", "fill").hijo("patternFill").hijo("fgColor").atributo("rgb"), "FFC0C0C0");
    EXPECT_EQ(l.valor("A6"), "00123");
    EXPECT_EQ(l.valor("B6").toDouble(), QDate(1899, 12, 30).daysTo(QDate(2024, 3, 15)));
    EXPECT_TRUE(l.es_texto("C6"));
    // A text shaped like a date outside the date column stays text.
    EXPECT_TRUE(l.es_texto("A7"));
    EXPECT_EQ(l.valor("A7"), "07/01/2024");
    EXPECT_FALSE(l.celda("B7").valido());
    EXPECT_EQ(l.valor("C7"), "12");

    // The grid holds the header alone: the items are read as they are written.
    TCeldas p(0);
    cargo_lista(p, &lv);
    EXPECT_EQ(p.Count(), 3);
}

// A listing read back cell by cell: codes and every other text exactly as
// shown (never a formula), amounts and quantities of the columns aligned
// right as numbers with their decimals, dates as dates (01/01 to 12/12
// too); the same through the three loaders.
TEST(Planilla, ListingReadBackKeepsEveryValueAsShown)
{
    const double marzo = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 15));
    enum { T = 1, N = 2, F = 3 };  // the column: text, numbers (aligned right), dates
    struct Caso {
        QString texto;
        int columna;
        QString tipo;  // "s" text, "n" number, "d" date, "" no cell
        QVariant valor;
        QString formato = {};
    };
    // clang-format off
    QList<Caso> casos{
        {"00123", T, "s", "00123"},              {"0012", N, "s", "0012"},
        {"123", T, "s", "123"},                  {"=1+1", T, "s", "=1+1"},
        {"=MARCA", N, "s", "=MARCA"},            {"+54 11 5555", T, "s", "+54 11 5555"},
        {"-5", T, "s", "-5"},                    {"@usuario", N, "s", "@usuario"},
        {" dos  blancos ", T, "s", " dos  blancos "}, {"1,500.50", T, "s", "1,500.50"},
        {"0x1F", N, "s", "0x1F"},                {"1234567890123456", N, "s", "1234567890123456"},
        {"1,500.50", N, "n", 1500.5, "#,##0.00"}, {"12.500", N, "n", 12.5, "0.000"},
        {"-3.25", N, "n", -3.25, "0.00"},        {"42", N, "n", 42.0},
        {"0.5", N, "n", 0.5, "0.0"},             {"1,23", N, "s", "1,23"},
        {"15/03/2024", F, "d", marzo},           {"31/02/2024", F, "s", "31/02/2024"},
        // Shaped like a date in a model, a chassis or an amount: text.
        {"15/03/2024", T, "s", "15/03/2024"},    {"15/03/2024", N, "s", "15/03/2024"},
        {"03/15/2024", T, "s", "03/15/2024"},
        // Nothing shown, nothing written: an empty year is no 0.
        {"", T, "", {}},                         {"", N, "", {}},
        {"", F, "", {}},
    };
    // clang-format on
    // A date whose day is its month reads the same day-first and month-first: a date all the same.
    for (int m = 1; m <= 12; ++m)
        casos.push_back(
            {QDate(2024, m, m).toString("dd/MM/yyyy"), F, "d", QDate(1899, 12, 30).daysTo(QDate(2024, m, m))});
    QTreeWidget lv;
    lv.setHeaderLabels({"Caso", "Texto", "Importe", "Fecha"});
    lv.headerItem()->setTextAlignment(2, Qt::AlignRight);
    marco_columna_de_fechas(&lv, 3);
    for (int i = 0; i < casos.size(); ++i) {
        auto *it = new QTreeWidgetItem(&lv);
        it->setText(0, QString::number(i));
        it->setText(casos[i].columna, casos[i].texto);
    }
    QTemporaryDir dir;
    for (int cargador = 0; cargador < 3; ++cargador) {
        TCeldas g(0);
        int primera = 2;  // the first item's row, 1-based
        if (cargador == 0)
            g.CargoXListView(&lv);
        else if (cargador == 1)
            cargo_lista(g, &lv);
        else
            cargo_lista_con_titulo(g, &lv, {}, "Titulo"), primera = 5;
        const QString archivo = dir.filePath(QString("l%1.xlsx").arg(cargador));
        ASSERT_EQ(g.escribo_xlsx(archivo), QString());
        const Libro l(archivo);
        for (int i = 0; i < casos.size(); ++i) {
            const Caso &c = casos[i];
            SCOPED_TRACE(QString("cargador %1, \"%2\"").arg(cargador).arg(c.texto).toStdString());
            const QString ref = QString(QChar(u'A' + c.columna)) + QString::number(primera + i);
            const XmlNodo celda = l.celda(ref);
            EXPECT_FALSE(celda.hijo("f").valido());
            if (c.tipo.isEmpty()) {
                EXPECT_FALSE(celda.valido());
                continue;
            }
            ASSERT_TRUE(celda.valido());
            if (c.tipo == "s") {
                EXPECT_TRUE(l.es_texto(ref));
                EXPECT_EQ(l.valor(ref), c.valor.toString());
                continue;
            }
            EXPECT_EQ(celda.atributo("t"), QString());
            EXPECT_DOUBLE_EQ(l.valor(ref).toDouble(), c.valor.toDouble());
            const QString formato = l.estilo(ref, "numFmt").atributo("formatCode");
            EXPECT_EQ(formato, c.tipo == "d" ? "dd/mm/yyyy" : c.formato);
        }
    }
}

// The workbook goes to the temporary folder the user set, else to a folder
// of the user's own that only they can enter; the user is told where, and
// the file is readable by its owner alone.
TEST(Planilla, ShowingWritesTheWorkbookWhereTheUserSaysAndOpensItWithTheChosenProgram)
{
    DialogosGrabados d;
    QStringList abiertos;
    const auto antes = TCeldas::abro_planilla;
    TCeldas::abro_planilla = [&](const QString &a, int tipo) {
        abiertos << a;
        return tipo == 1 && QFileInfo(a).suffix() == "xlsx" && QFile::exists(a);
    };
    QTemporaryDir temporal;
    ajustes::DIR_TEMP.grabo_texto(temporal.path() + "/planillas");
    TCeldas g(1);
    g.Add().Contenido = "x";
    EXPECT_TRUE(muestro_planilla(g));
    ajustes::DIR_TEMP.grabo_texto("");
    EXPECT_TRUE(muestro_planilla(g));
    TCeldas::abro_planilla = antes;
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_EQ(QFileInfo(abiertos[0]).absolutePath(), temporal.path() + "/planillas");
    const QFileInfo propia(QFileInfo(abiertos[1]).absolutePath());
    EXPECT_EQ(propia.fileName(), "Doveziruv Planillas");
    EXPECT_FALSE(propia.absoluteFilePath().startsWith(doy_dir_temp() + "/"));
    EXPECT_EQ(propia.permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    for (const QString &a : abiertos)
        EXPECT_EQ(QFileInfo(a).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(d.textos(),
              QStringList({"Se guardo la planilla en:\n" + abiertos[0], "Se guardo la planilla en:\n" + abiertos[1]}));

    // A folder that cannot be written: an error, no file.
    TCeldas n(0);
    try {
        n.GuardoPlanillaEnCarpeta("/proc/no_existe", "lista");
        ADD_FAILURE() << "written";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith("No se pudo escribir la planilla"));
    }
    EXPECT_FALSE(QFile::exists("/proc/no_existe/lista.xlsx"));
}

// libxlsxwriter is opened when the first workbook is written: without it the
// user is told why and no file is left, whole or partial.
TEST(Planilla, WithoutItsLibraryNoFileIsLeftAndTheReasonIsGiven)
{
    QTemporaryDir carpeta;
    TCeldas g(0);
    g.Add().Contenido = "x";
    struct Restauro {
        ~Restauro() { busco_libxlsxwriter_en({}); }
    } restauro;
    busco_libxlsxwriter_en("/no/existe/libxlsxwriter.so.4");
    const QString archivo = carpeta.filePath("lista.xlsx");
    try {
        g.GuardoPlanillaEnCarpeta(carpeta.path(), "lista");
        ADD_FAILURE() << "written without libxlsxwriter";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith("No se pudo escribir la planilla " + QDir::toNativeSeparators(archivo) +
                                           ": No se pudo cargar la biblioteca de planillas (libxlsxwriter): "))
            << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(carpeta.path()).isEmpty());
    // Pointed back at the system's library, the same grid is written.
    busco_libxlsxwriter_en({});
    g.GuardoPlanillaEnCarpeta(carpeta.path(), "lista");
    EXPECT_EQ(Libro(archivo).valor("A1"), "x");
}

TEST(Planilla, ColoursFromTheirStoredForm)
{
    EXPECT_EQ(color_a_rgb(0x800000), 0x000080u);
    EXPECT_EQ(color_a_rgb(0x0000FF), 0xFF0000u);
    EXPECT_EQ(color_a_rgb(0x8000000F), 0xF0F0F0u);  // button face
    EXPECT_EQ(TCelda::Color2Hex(0x00C08040), "4080C0");
}

TEST(TextosDelimitados, SplitsOutsideQuotesAndReadsFields)
{
    struct Caso {
        QString texto, delim;
        QStringList piezas;
    };
    const Caso casos[] = {
        {"a;b;c", ";", {"a", "b", "c"}},  {"a;;c;", ";", {"a", "", "c"}},  {"a;b; ", ";", {"a", "b"}},
        {"\"x;y\";z", ";", {"x;y", "z"}}, {"a|b;c", ";", {"a", "b", "c"}}, {"", ";", {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(separo_lista(c.texto, c.delim), c.piezas) << c.texto.toStdString();
    EXPECT_EQ(doy_campo_lista("a; b ;c", 2, ";", true), "b");
    EXPECT_EQ(doy_campo_lista("a; b ;c", 2, ";", false), " b ");
    EXPECT_EQ(doy_campo_lista("a;b", 3, ";", true), "");
}

TEST(TextosDelimitados, PlainIniReaderKeepsTheValueAndSearchesPastTheSection)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("x.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Otra]\nclave=no\n[Planilla]\nx=1\n[Mas]\nClave= dos =3 \n");
    f.close();
    EXPECT_EQ(leo_valor_ini(f.fileName(), "PLANILLA", "CLAVE"), " dos =3 ");
    EXPECT_EQ(leo_valor_ini(f.fileName(), "planilla", "x"), "1");
    EXPECT_EQ(leo_valor_ini(f.fileName(), "Nada", "x"), "");
    EXPECT_EQ(leo_valor_ini(dir.filePath("falta.ini"), "Planilla", "x"), "");
}

TEST(Planilla, StoredChoiceNamesTheProgramElseDetectionAsksWhenBothAreInstalled)
{
    const auto instalados = TCeldas::programas_instalados;
    const auto elijo = TCeldas::elijo_programa;
    int preguntas = 0;
    TCeldas::programas_instalados = [] { return QPair<bool, bool>(true, true); };
    TCeldas::elijo_programa = [&] {
        ++preguntas;
        return std::optional<QPair<int, bool>>(QPair<int, bool>(1, true));
    };
    EXPECT_EQ(TCeldas().Tipo, 0);  // nothing stored: tipo_planilla reads 0
    EXPECT_EQ(preguntas, 0);
    salvo_valor_cfg("PLANILLA", "TIPO", "1");
    EXPECT_EQ(TCeldas().Tipo, 1);
    salvo_valor_cfg("PLANILLA", "TIPO", "7");  // names no program: detection, kept
    EXPECT_EQ(TCeldas().Tipo, 1);
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(leo_valor_cfg("PLANILLA", "TIPO"), "1");
    salvo_valor_cfg("PLANILLA", "TIPO", "");
    TCeldas::programas_instalados = instalados;
    TCeldas::elijo_programa = elijo;
}
