// The older page layouts (TR000024 with its fields in TR000021) turned into
// print templates, saved as templates a user designed.
#include <QRegularExpression>
#include <QVariant>
#include <memory>

#include "core/actualizaciones.h"
#include "core/campos.h"
#include "core/consultas_sql.h"
#include "printing/pasos_impresion.h"
#include "printing/plantilla_impresion.h"

namespace {

using A = Actualizador;

void creo_tablas_formatos_viejos(A &a)
{
    // The type for decimal columns comes from the updater, so the same statements serve whichever
    // database it works on. Having both tables in place lets the conversion query them even where
    // no older layout was ever kept; with no rows it ends early.
    const QString f = a.flotante();
    A::intento(a.act(), {"create table TR000024(", "empresa varchar(25) not null,", "pais integer not null,",
                         "tipo varchar(10) not null,", "tamano varchar(25),", "ancho " + f + ",", "alto " + f + ",",
                         "mizquierdo " + f + ",", "mderecho " + f + ",", "msuperior " + f + ",", "minferior " + f + ",",
                         "orientacion integer,", "def varchar(1))"});
    A::intento(a.act(), {"create table TR000021(",
                         "empresa varchar(25),",
                         "tipo varchar(10),",
                         "campo varchar(5),",
                         "pais integer,",
                         "x " + f + ",",
                         "y " + f + ",",
                         "ancho " + f + ",",
                         "alto " + f + ",",
                         "fuente varchar(20),",
                         "tamano integer,",
                         "color varchar(20),",
                         "alineacion varchar(15),",
                         "estilo varchar(4),",
                         "sacardato varchar(1),",
                         "numero integer,",
                         "descripcion varchar(100),",
                         "searma integer,",
                         "habilitado integer,",
                         "def varchar(1),",
                         "wordwrap integer)"});
}

// Subtraction that stops at zero, so a margin cannot turn negative: 12 less 5 is 7, but 3 less 5
// is 0.
double resto(double v, double menos) { return v - menos < 0 ? 0 : v - menos; }

// One row of TR000024 held in memory, so the query that read it is free for other statements. The
// last four numbers are the left, right, top and bottom margins.
struct Formato {
    QString empresa, tipo;
    int pais = 0;
    double ancho = 0, alto = 0, izq = 0, der = 0, arr = 0, aba = 0;
};

QString juego_de_datos(const QString &tipo)
{
    // Compares exact capitals, so the caller passes the type already in upper case. Another type
    // gives an empty data set name.
    if (tipo == "CRT")
        return "XMLCabezalCRT";
    if (tipo == "MIC")
        return "XMLCabezalMIC";
    if (tipo == "MICCRT")
        return "XMLMicCrt";
    return {};
}

// The data field and text line of an older field label.
void campo_de(const QString &campo, int numero, const QString &tipo, const QString &ds, Campo_t &c)
{
    // Labels come in three shapes: the word "Pie", digits alone, or a base followed by one final
    // character. Each gives a field name in the data set and the text line that refers to it.
    static const QRegularExpression entero("^\\d+$");
    const QString t = campo.trimmed();
    if (t == "Pie") {
        c.Texto = {"[" + ds + ". Pie ]"};
        c.DataField = "Pie";
        return;
    }
    if (entero.match(t).hasMatch()) {
        // Going through a number drops leading zeros: "09" names CAMPO9-0.
        const QString n = QString::number(t.toInt());
        c.Texto = {"[" + ds + ". CAMPO" + n + "-0 ]"};
        // In a MICCRT layout, fields numbered 39 or higher bind to the B variant: label "7" with
        // numero 40 gives CAMPO7-0B, and with numero 12 it gives CAMPO7-0.
        c.DataField = "CAMPO" + n + "-0" + (tipo == "MICCRT" && numero >= 39 ? "B" : "");
        return;
    }
    // The final letter selects the part of the box, and its meaning depends on the type. "12A" is
    // CAMPO12-1 and "12B" is CAMPO12-0 in a MIC or CRT, whereas in a MICCRT they are CAMPO12-0 and
    // CAMPO12-0B. Any other final character is kept, so "12C" gives CAMPO12-C.
    QString sufijo = t.right(1);
    const QString base = t.left(t.size() - 1);
    if (tipo != "MICCRT") {
        if (sufijo == "A")
            sufijo = "1";
        else if (sufijo == "B")
            sufijo = "0";
    } else {
        if (sufijo == "A")
            sufijo = "0";
        else if (sufijo == "B")
            sufijo = "0B";
    }
    c.Texto = {"[" + ds + ". CAMPO" + base + "-" + sufijo + " ]"};
    c.DataField = "CAMPO" + base + "-" + sufijo;
}

}  // namespace

void convierto_formatos_viejos(Actualizador &a)
{
    creo_tablas_formatos_viejos(a);
    A::intento(a.act(), {"alter table IMPTE006 add solodatos integer"});

    // Three queries because their uses overlap: q reads the layouts and later serves the lookups,
    // campos walks the fields of one layout, and mover carries the renumbering.
    TVlxQuery q(&a.mic()), campos(&a.mic()), mover(&a.mic());
    // The layouts are read in full before any is converted, since the loop below reuses q for its
    // own lookups.
    QList<Formato> formatos;
    q.Open({"select * from TR000024 order by empresa, pais, tipo"});
    for (; !q.Eof(); q.Next()) {
        Formato f;
        f.empresa = q.FieldByName("empresa").AsString();
        f.pais = q.FieldByName("pais").AsInteger();
        f.tipo = q.FieldByName("tipo").AsString();
        f.ancho = q.FieldByName("ancho").AsFloat();
        f.alto = q.FieldByName("alto").AsFloat();
        f.izq = q.FieldByName("mizquierdo").AsFloat();
        f.der = q.FieldByName("mderecho").AsFloat();
        f.arr = q.FieldByName("msuperior").AsFloat();
        f.aba = q.FieldByName("minferior").AsFloat();
        formatos << f;
    }
    q.Close();
    if (formatos.isEmpty())
        return;

    // The program's template object, or one of this run's on the same databases.
    std::unique_ptr<PlantillaImpresion_t> propia;
    // When the shared object exists, the conversion works in it and overwrites its contents, so
    // whatever it held must be loaded again afterwards. A temporary one is released on return;
    // without a second database it uses the same connection for both roles.
    PlantillaImpresion_t *p = PlantillaImpresion;
    if (!p) {
        propia = std::make_unique<PlantillaImpresion_t>(a.dna() ? a.dna()->Database() : &a.mic(), &a.mic());
        p = propia.get();
    }
    int predeterminado = 0;
    for (const Formato &f : formatos) {
        const QString tipo = f.tipo.toUpper();
        // The name identifies a converted layout on later runs, so its form must not change. It
        // keeps the type as stored, while the rules below use the upper-case form.
        const QString nombre = f.empresa + "-" + f.tipo + "-" + QString::number(f.pais);
        // Default layouts map to the fixed codes -1, -2 and -3. Once a MIC default holds -1, a
        // further one for another country is skipped, and as the layouts are ordered by country
        // the lowest country code comes first.
        const int codigo_predeterminado = f.empresa != "Predeterminado" ? 0
                                          : tipo == "MIC"               ? -1
                                          : tipo == "CRT"               ? -2
                                          : tipo == "MICCRT"            ? -3
                                                                        : 0;
        // Converted before (or the default template laid out since): a second
        // conversion would only add a copy.
        if (existe_fila(q, {"select codigo from IMPTE001 where nombre = " + q.StrQuoted(nombre)}) ||
            (codigo_predeterminado != 0 &&
             existe_fila(q, {"select codigo from IMPTE001 where codigo = " + QString::number(codigo_predeterminado)})))
            continue;
        // One template object serves all the layouts in turn, so it is reset before each is
        // filled.
        p->inicializo();
        p->Nombre = nombre;
        p->Pais = f.pais;
        p->Tipo = f.tipo;
        p->Empresa =
            primer_valor(q, {"select codigo from TR600110 where nombre=" + q.StrQuoted(f.empresa)}).AsInteger();
        p->TamanoPapel = 256;
        p->Ancho = f.ancho;
        p->Alto = f.alto + 4.5;
        p->MargenDER = f.der;
        p->MargenABA = f.aba;
        // For margins of 15 left and 20 top, every type starts from 10 and 15. A MICCRT then ends
        // with 3 and 7, a CRT with 12 and 10, and a MIC keeps 10 and 15. The floor at zero applies
        // at each step: a left margin of 3 becomes 0 and then 2 in a CRT.
        double izq = resto(f.izq, 5), arr = resto(f.arr, 5);
        if (tipo == "MICCRT") {
            izq = resto(izq, 7);
            arr = resto(arr, 8);
        } else if (tipo == "CRT") {
            izq += 2;
            arr = resto(arr, 5);
        }
        p->MargenIZQ = izq;
        p->MargenARR = arr;
        const QString ds = juego_de_datos(tipo);
        // Fields belong to a layout by company, country and type together. The type is compared as
        // the layout stores it, not in upper case.
        campos.Open({"select * from TR000021", "where empresa = " + campos.StrQuoted(f.empresa),
                     "and pais = " + QString::number(f.pais), "and tipo = " + campos.StrQuoted(p->Tipo),
                     "order by numero"});
        for (; !campos.Eof(); campos.Next()) {
            Campo_t *c = p->Campos.add();
            c->TipoCampo = "TfrxMemoView";
            c->Nombre = "Memo" + campos.FieldByName("campo").AsString().trimmed();
            // The older table keeps positions and sizes in millimetres; the template wants its own
            // units, so all four are scaled by the same factor.
            c->CTop = campos.FieldByName("y").AsFloat() * kUnidadesPorMm;
            c->CLeft = campos.FieldByName("x").AsFloat() * kUnidadesPorMm;
            c->Height = campos.FieldByName("alto").AsFloat() * kUnidadesPorMm;
            c->Width = campos.FieldByName("ancho").AsFloat() * kUnidadesPorMm;
            c->Diagonal = false;
            // Of the older styling just the font name is carried over. Size, colour, style and
            // alignment are fixed here, the same for every field, whatever TR000021 says.
            c->FontCharset = 1;
            c->FontColor = 0;
            c->FontHeight = -11;
            c->FontName = campos.FieldByName("fuente").AsString();
            c->FontStyle = 0;
            c->ParentFont = false;
            c->HAlign = "haBlock";
            c->DataSetName = ds;
            campo_de(campos.FieldByName("campo").AsString(), campos.FieldByName("numero").AsInteger(), tipo, ds, *c);
        }
        campos.Close();
        // Cleared before saving so that the layout goes in as a new template; doyID then tells the
        // code it was saved under.
        p->Codigo = 0;
        p->Salvo(false);
        if (f.empresa != "Predeterminado")
            continue;
        // A default layout becomes the type's default template.
        if (tipo == "MIC")
            predeterminado = -1;
        else if (tipo == "CRT")
            predeterminado = -2;
        else if (tipo == "MICCRT")
            predeterminado = -3;
        // The template is saved under an ordinary code first and renumbered afterwards. A MIC
        // default saved as 57 becomes -1 in impte001, and the three tables that refer to it by
        // that code are changed from 57 to -1 as well. Leaving one out would cut its rows off from
        // the template.
        const QString nuevo = QString::number(predeterminado), guardado = QString::number(p->doyID());
        A::intento(mover, {"update impte001 set codigo = " + nuevo + " where codigo = " + guardado});
        A::intento(mover, {"update impte002 set idplantilla = " + nuevo + " where idplantilla = " + guardado});
        A::intento(mover, {"update impte003 set idplantilla = " + nuevo + " where idplantilla = " + guardado});
        A::intento(mover, {"update impte006 set codigoplantilla = " + nuevo + " where codigoplantilla = " + guardado});
    }
}
