// The master-data XML export: the skeleton of an empty database, and a small
// fixture whose values come back through the XML parser as they were stored.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "entorno_listados.h"
#include "platform/xml_doc.h"
#include "printing/exportacion_datos.h"
#include "printing/ui/frm_expo_datos_doveziruv.h"
#include "support/dialogos_grabados.h"
#include "support/sentencias_grabadas.h"

namespace {

// Stores a small set of master data through the fixture's record objects, runs the export into the
// test's folder and judges the result from outside. The same output is checked as raw bytes, where
// encoding, padding and line ends matter, and as a parsed tree, where values and nesting matter.
// Other tests drive the window over the same export and look at messages, executed statements,
// file permissions and what a failed run leaves behind. Records must be saved before the export
// runs, because the link rows and vehicles need the codes that saving gives.
class Exportacion : public BasesListados {
protected:
    // Uses EXPECT rather than ASSERT because a fatal assertion cannot return from a function that
    // gives back a value. A file that fails to open therefore records a failure and yields empty
    // bytes.
    QByteArray exporto()
    {
        TExportacionDatos x(db);
        const QString ruta = x.exportar_Datos(dir.path());
        EXPECT_EQ(ruta, QDir(dir.path()).filePath("ExportacionDoveziruv.xml"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};
EN_AMBOS_MOTORES(Exportacion);

// Takes the tag from each direct child, whatever the child is called, in document order, so a
// comparison checks count and order as well as text.
QStringList textos(const XmlNodo &padre, const QString &tag)
{
    QStringList r;
    for (const XmlNodo &n : padre.hijos())
        r << n.hijo(tag).texto();
    return r;
}

}  // namespace

TEST_P(Exportacion, EmptyDatabaseGivesTheSkeleton)
{
    if (IsSkipped())
        return;
    // Compared byte by byte because a parser would hide the CRLF line ends and the blank line that
    // Relaciones holds even when empty, unlike the other four sections.
    EXPECT_EQ(exporto(), QByteArray("<?xml version = \"1.0\" encoding = \"ISO-8859-1\"?>\r\n<xml>\r\n"
                                    "<Clientes>\r\n</Clientes>\r\n<Choferes>\r\n</Choferes>\r\n"
                                    "<Empresas>\r\n</Empresas>\r\n<Propietarios>\r\n</Propietarios>\r\n"
                                    "<Relaciones>\r\n\r\n</Relaciones>\r\n</xml>\r\n"));
}

TEST_P(Exportacion, ValuesComeBackThroughTheParserWithTheirForms)
{
    if (IsSkipped())
        return;
    empresa->inicializo();
    empresa->nombre = "SUR & CIA";
    empresa->nro_doc_rep = "REP-1";
    const int emp = empresa->salvo();
    ASSERT_GT(emp, 0);

    clientes->inicializo();
    // Comes back as "ALVAREZ & HNOS", without accent or angle brackets, while the document number
    // below keeps its own brackets and ampersand. The difference belongs to the name, not to XML
    // escaping.
    clientes->Nombre = "ÁLVAREZ & <HNOS>";
    clientes->Pais = 858;
    clientes->NumeroDocumento = "21<3>&";
    clientes->salvo(true);
    const int cli = clientes->Codigo;
    clientes->inicializo();
    clientes->Nombre = "";
    clientes->salvo(true);  // no name: not exported
    // This link row is what makes REP-1 appear under the client. The driver below gets no such
    // row, so its Representantes element must come out empty.
    ejecuto(db, QString("insert into TR600004 (codigo, empresa, remitente) values (1, %1, %2)").arg(emp).arg(cli));

    chofer->inicializo();
    chofer->nombre = "Ωmega & Søn";
    chofer->nro_doc = "1.234.567-8";
    chofer->salvo();
    const int cho = chofer->id();
    ASSERT_GT(cho, 0);

    propietarios->inicializo();
    propietarios->nombre = "DUENIO";
    propietarios->salvo();
    const int prop = propietarios->id();
    propietarios->inicializo();
    propietarios->nombre = "SIN VEHICULOS";
    propietarios->salvo();

    semis->inicializo();
    semis->matricula = "SEM1";
    semis->propietario = prop;
    semis->arrastre = 25.5;
    semis->salvo();
    // The lorries refer to the trailer by its code, so it is looked up by plate once the trailer
    // is stored.
    const int sem = semis->doy_codigo("SEM1");
    // A zero in semi or chofer means the lorry has none.
    struct Camion {
        const char *matricula;
        int semi, chofer;
    };
    // One lorry with a trailer only, one with neither and one with a driver only. All three must
    // be listed under their owner, but only the first and last form a relation.
    for (const Camion c : {Camion{"CON SEMI", sem, 0}, Camion{"NADA", 0, 0}, Camion{"CON CHOFER", 0, cho}}) {
        camiones->inicializo();
        camiones->matricula = c.matricula;
        camiones->propietario = prop;
        camiones->acoplado = c.semi;
        camiones->chofer = c.chofer;
        camiones->arrastre = 1234.5;
        camiones->salvo();
    }

    const QByteArray bytes = exporto();
    // The file is ISO-8859-1: omega has no place in it and becomes the character reference 937,
    // while ø fits and is the single byte F8.
    EXPECT_TRUE(bytes.contains("<Nombre>&#937;mega &amp; S\xF8n</Nombre>\r\n"));
    // Numbers are padded to ten characters with three decimals: 1234.5 becomes two spaces and
    // "1234.500", and 25.5 becomes four spaces and "25.500".
    EXPECT_TRUE(bytes.contains("<Arrastre>  1234.500</Arrastre>"));
    // The fixture sets no such date, and the element still carries a date instead of being empty.
    EXPECT_TRUE(bytes.contains("<SeguroVencimiento>30/12/1899</SeguroVencimiento>"));
    EXPECT_TRUE(bytes.contains("<Relaciones>\r\n<Relacion>"));
    // The blank line stands before the closing tag, after the last relation, which is also where
    // the empty skeleton gets its own.
    EXPECT_TRUE(bytes.endsWith("</Relacion>\r\n\r\n</Relaciones>\r\n</xml>\r\n"));

    XmlDoc d;
    ASSERT_TRUE(d.cargo(bytes)) << d.error().toStdString();
    const XmlNodo raiz = d.raiz();
    EXPECT_EQ(textos(raiz.hijo("Clientes"), "Nombre"), QStringList{"ALVAREZ & HNOS"});
    const XmlNodo cliente = raiz.hijo("Clientes").hijo("Cliente");
    EXPECT_EQ(cliente.hijo("NumeroDocumento").texto(), "21<3>&");
    EXPECT_EQ(cliente.hijo("Pais").texto(), "858");
    EXPECT_EQ(cliente.hijo("Inactivo").texto(), "0");
    EXPECT_EQ(cliente.hijo("Representantes").hijo("DocRepresentante").texto(), "REP-1");
    const XmlNodo ch = raiz.hijo("Choferes").hijo("Chofer");
    EXPECT_EQ(ch.hijo("Nombre").texto(), "Ωmega & Søn");
    EXPECT_EQ(ch.hijo("Representantes").hijos().size(), 0);
    EXPECT_EQ(raiz.hijo("Empresas").hijo("Empresa").hijo("Nombre").texto(), "SUR & CIA");

    const QList<XmlNodo> props = raiz.hijo("Propietarios").hijos();
    // Fatal, because the checks below index both owners. The second one owns nothing and must
    // still be exported, with empty lists.
    ASSERT_EQ(props.size(), 2);
    EXPECT_EQ(textos(props[0].hijo("Camiones"), "Matricula"), QStringList({"CON SEMI", "NADA", "CON CHOFER"}));
    EXPECT_EQ(props[0].hijo("Semis").hijo("Semi").hijo("CapacidadArrastre").texto(), "    25.500");
    EXPECT_EQ(props[1].hijo("Camiones").hijos().size(), 0);
    EXPECT_EQ(props[1].hijo("Semis").hijos().size(), 0);

    QStringList rel;
    for (const XmlNodo &r : raiz.hijo("Relaciones").hijos())
        rel << r.hijo("MatriculaCamion").texto() + "|" + r.hijo("MatriculaSemi").texto() + "|" +
                   r.hijo("DocumentoChofer").texto();
    // A missing side reads as empty text between the bars, and "NADA" gives no entry at all.
    EXPECT_EQ(rel, QStringList({"CON SEMI|SEM1|", "CON CHOFER||1.234.567-8"}));
}

TEST_P(Exportacion, FolderThatCannotBeWrittenLeavesNoFile)
{
    if (IsSkipped())
        return;
    // With a plain file named "archivo" in place, "archivo/carpeta" cannot be a folder, whatever
    // rights the user running the test has.
    QFile(dir.filePath("archivo")).open(QIODevice::WriteOnly);
    TExportacionDatos x(db);
    EXPECT_THROW(x.exportar_Datos(dir.filePath("archivo/carpeta")), std::runtime_error);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"archivo"});
}

TEST_P(Exportacion, WindowChecksTheFolderThenWritesAndCloses)
{
    if (IsSkipped())
        return;
    DialogosGrabados d;
    // The window is given no connection, so the global one is pointed at the test's database until
    // the last click.
    DBConn *antes = std::exchange(dbMic, db);
    TfrmExpoDatosDoveziruv w;
    w.show();
    // The destination is still empty here, which gives the first of the two messages; the folder
    // that does not exist gives the second.
    w.okClick();
    w.edtDestino->setText(dir.filePath("no_existe"));
    w.okClick();
    EXPECT_EQ(d.textos(),
              QStringList({"El campo destino no puede estar vacio", "El directorio destino ingresador no existe"}));
    EXPECT_EQ(w.focusWidget(), w.edtDestino);
    // A trailing backslash must be accepted, and the file must still land directly in the folder.
    w.edtDestino->setText(dir.path() + "\\");
    w.okClick();
    // Only non-fatal checks stand between the exchange and this line, since an early return would
    // leave the global pointing at this test's connection.
    dbMic = antes;
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(dir.filePath("ExportacionDoveziruv.xml")));
    // The user is told where the file went.
    EXPECT_EQ(d.textos().value(2),
              "Se exportaron los datos en:\n" + QDir::toNativeSeparators(dir.filePath("ExportacionDoveziruv.xml")));
    EXPECT_EQ(w.barra_clientes->value(), 0);  // no clients: the bar stays
    EXPECT_TRUE(w.ok->isEnabled());
}

// The export reads into records of its own: the windows' objects keep the
// record they hold. The representatives are read once for every client and
// driver, whatever their number; the file is readable by its owner alone.
TEST_P(Exportacion, ReadsIntoItsOwnRecordsWithTheRepresentativesReadOnceAndAFileOfTheOwnersAlone)
{
    if (IsSkipped())
        return;
    QList<int> empresas;
    // Saved in reverse order on purpose: the export must list REP-A before REP-B, which the order
    // of saving would not give.
    for (const char *rep : {"REP-B", "REP-A"}) {
        empresa->inicializo();
        empresa->nombre = QString("EMPRESA ") + rep;
        empresa->nro_doc_rep = rep;
        empresas << empresa->salvo();
    }
    QList<int> choferes;
    for (const char *nombre : {"PRIMERO", "SEGUNDO", "TERCERO"}) {
        chofer->inicializo();
        chofer->nombre = nombre;
        chofer->salvo();
        choferes << chofer->id();
    }
    QList<int> clientes_creados;
    for (const char *nombre : {"UNO", "DOS", "TRES"}) {
        clientes->inicializo();
        clientes->Nombre = nombre;
        clientes->salvo(true);
        clientes_creados << clientes->Codigo;
    }
    // The first client deals with both companies, as sender and as consignee.
    ejecuto(db, QString("insert into TR600004 (codigo, empresa, remitente) values (1, %1, %2)")
                    .arg(empresas[0])
                    .arg(clientes_creados[0]));
    ejecuto(db, QString("insert into TR600004 (codigo, empresa, Consignatario) values (2, %1, %2)")
                    .arg(empresas[1])
                    .arg(clientes_creados[0]));
    // Ties SEGUNDO to the REP-A company through the second driver's column, so that column must
    // count as well.
    ejecuto(db, QString("insert into TR600007 (codigo, empresa, segundoChofer) values (1, %1, %2)")
                    .arg(empresas[1])
                    .arg(choferes[1]));
    // The object last held TERCERO. Loading PRIMERO gives it a known record, which must still be
    // there after the export has gone through all the drivers.
    ASSERT_TRUE(chofer->cargo(choferes[0]));

    // Created after the fixture is stored, so only the export's statements are counted.
    Grabador g(db);
    const QByteArray bytes = exporto();
    EXPECT_EQ(chofer->nombre, "PRIMERO");
    int representantes = 0;
    for (const QString &s : g.sentencias)
        representantes += s.contains("JOIN TR600010") ? 1 : 0;
    // One read for the clients and one for the drivers. Reading per record would give six with
    // three of each.
    EXPECT_EQ(representantes, 2) << g.sentencias.join("\n").toStdString();

    XmlDoc d;
    ASSERT_TRUE(d.cargo(bytes)) << d.error().toStdString();
    const QList<XmlNodo> cl = d.raiz().hijo("Clientes").hijos();
    ASSERT_EQ(cl.size(), 3);
    QStringList docs;
    for (const XmlNodo &n : cl[0].hijo("Representantes").hijos())
        docs << n.texto();
    EXPECT_EQ(docs, QStringList({"REP-A", "REP-B"}));
    EXPECT_EQ(cl[1].hijo("Representantes").hijos().size(), 0);
    const QList<XmlNodo> ch = d.raiz().hijo("Choferes").hijos();
    ASSERT_EQ(ch.size(), 3);
    EXPECT_EQ(ch[1].hijo("Representantes").hijo("DocRepresentante").texto(), "REP-A");
    EXPECT_EQ(ch[0].hijo("Representantes").hijos().size(), 0);

    const QFile::Permissions p = QFile::permissions(dir.filePath("ExportacionDoveziruv.xml"));
    // The mask covers only read and write for group and others, so execute bits do not affect the
    // check.
    EXPECT_EQ(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    EXPECT_TRUE(p & QFile::ReadOwner);
}
