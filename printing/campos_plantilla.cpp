/*
 * Loads the objects of a print template from the database into an owned list, lets callers edit
 * that list, and finds or resizes the stored objects that print a given box. Each load reads the
 * object rows first and then attaches their text and picture lines by order number, and the
 * finished list replaces the old one only at the end. Size changes go straight to the tables, so
 * objects already loaded keep their old size until the template is loaded again.
 */
#include "printing/campos_plantilla.h"

#include <QHash>
#include <cmath>

#include "core/campos.h"
#include "core/consultas_sql.h"
#include "core/dbconn.h"
#include "printing/texto_ansi.h"

CamposPlantilla_t::CamposPlantilla_t(DBConn *dbDNA, DBConn *dbCarv)
    : consDNA(std::make_unique<TVlxQuery>(dbDNA)),
      consDNA2(std::make_unique<TVlxQuery>(dbDNA)),
      consCarv(std::make_unique<TVlxQuery>(dbCarv)),
      consCarv2(std::make_unique<TVlxQuery>(dbCarv))
{}

CamposPlantilla_t::~CamposPlantilla_t() = default;

// The pointer stays good while more objects are added, because the vector holds owning pointers
// and not the objects. Clearing or replacing the list ends it.
Campo_t *CamposPlantilla_t::add()
{
    items_.push_back(std::make_unique<Campo_t>());
    return items_.back().get();
}

// Works on its own vector and never touches the loaded objects, so an exception in a query leaves
// them intact. The two queries must run on the same database.
std::vector<std::unique_ptr<Campo_t>> CamposPlantilla_t::leo(TVlxQuery &q, TVlxQuery &q2, int codigo, bool imagenes,
                                                             bool tamano_fuente)
{
    const QString cod = QString::number(codigo);
    std::vector<std::unique_ptr<Campo_t>> r;
    // Finds an object by its Orden when the line tables are read. The raw pointers survive the
    // move into the vector, since only the ownership moves.
    QHash<int, Campo_t *> por_orden;
    q.Open({"select * from IMPTE002 where IDPlantilla = " + cod, "order by orden"});
    for (; !q.Eof(); q.Next()) {
        auto c = std::make_unique<Campo_t>();
        c->TipoCampo = recorto(q.FieldByName("TipoCampo").AsString());
        c->Nombre = recorto(q.FieldByName("Nombre").AsString());
        c->FrameWidth = recorto(q.FieldByName("FrameWidth").AsString());
        c->FrameColor = recorto(q.FieldByName("FrameColor").AsString());
        c->Shape = recorto(q.FieldByName("Shape").AsString());
        c->HAlign = recorto(q.FieldByName("HAlign").AsString());
        c->DataField = recorto(q.FieldByName("DataField").AsString());
        c->DataSetName = recorto(q.FieldByName("DataSetName").AsString());
        c->DataSet = recorto(q.FieldByName("DataSet").AsString());
        c->FontName = q.FieldByName("FontName").AsString();
        c->CTop = q.FieldByName("CTop").AsFloat();
        c->CLeft = q.FieldByName("CLeft").AsFloat();
        c->Height = q.FieldByName("Height").AsFloat();
        c->Width = q.FieldByName("Width").AsFloat();
        c->Diagonal = q.FieldByName("Diagonal").AsInteger() == 1;
        c->ParentFont = q.FieldByName("ParentFont").AsInteger() == 1;
        c->FontCharset = q.FieldByName("FontCharset").AsInteger();
        c->FontColor = q.FieldByName("FontColor").AsInteger();
        c->FontHeight = q.FieldByName("FontHeight").AsInteger();
        c->FontStyle = q.FieldByName("FontStyle").AsInteger();
        // Other objects keep FontSize 0, which means not set.
        if (tamano_fuente && c->DataField.contains("CAMPO"))
            c->FontSize = q.FieldByName("FontSize").AsInteger();
        // A database without the columns holds only visible, wrapping objects.
        if (q.HasField("Oculto"))
            c->Visible = q.FieldByName("Oculto").AsInteger() != 1;
        if (q.HasField("SinAjuste"))
            c->WordWrap = q.FieldByName("SinAjuste").AsInteger() != 1;
        por_orden.insert(q.FieldByName("Orden").AsInteger(), c.get());
        r.push_back(std::move(c));
    }
    q.Close();
    // An empty result needs no line queries, and it is what makes CargoPorIDPlantilla turn to the
    // reference database.
    if (r.empty())
        return r;

    // The lines of all objects in one pass each, not one query per object.
    q2.Open({"select orden, ordinal, texto from IMPTE003", "where IDPlantilla = " + cod, "order by orden, ordinal"});
    // Lines whose object does not exist are skipped. The ordinal sorting gives the lines their
    // order on the page.
    for (; !q2.Eof(); q2.Next())
        if (Campo_t *c = por_orden.value(q2.FieldByName("orden").AsInteger()))
            c->Texto << q2.FieldByName("texto").AsString().replace('~', ' ');
    q2.Close();
    if (imagenes) {
        // Here "campo" holds the Orden of the object, while "orden" numbers the pieces of its
        // picture.
        q2.Open({"select campo, orden, Linea from IMPTE010", "where IDPlantilla = " + cod, "order by campo, orden"});
        for (; !q2.Eof(); q2.Next())
            if (Campo_t *c = por_orden.value(q2.FieldByName("campo").AsInteger()))
                c->Img << q2.FieldByName("Linea").AsString();
        q2.Close();
    }
    return r;
}

void CamposPlantilla_t::CargoPorIDPlantilla(int codigo)
{
    // The fallback runs only when the first read found no object at all. It reads neither pictures
    // nor font sizes.
    auto r = leo(*consCarv, *consCarv2, codigo, true, false);
    if (r.empty())
        r = leo(*consDNA, *consDNA2, codigo, false, false);
    items_ = std::move(r);
}

void CamposPlantilla_t::CargoPorIDPlantillaDNA(int codigo) { items_ = leo(*consDNA, *consDNA2, codigo, false, true); }

int CamposPlantilla_t::getFontSizeXPlantillaYNombre(int idPlan, const QString &nom)
{
    return primer_valor(*consDNA, {"select FontSize from IMPTE002", "where idPlantilla = " + QString::number(idPlan) +
                                                                        " and nombre = " + consDNA->StrQuoted(nom)})
        .AsInteger();
}

void CamposPlantilla_t::setFontSizeXPlantillaYNombre(int idPlan, const QString &nom, int fontSizeNew)
{
    consDNA->ExecSQL({"UPDATE IMPTE002 SET FontSize = " + QString::number(fontSizeNew),
                      "where idPlantilla = " + QString::number(idPlan) + " and nombre = " + consDNA->StrQuoted(nom)});
}

// A final letter becomes the index and is cut from the number: "24c" is raised to "24C", C is 3,
// and the result is "CAMPO24-3". A letter outside A to Z is cut too but gives index 0.
QStringList campos_de_caja(const QString &nro, bool segundo)
{
    QString base = nro.trimmed().toUpper();
    int indice = 0;
    if (!base.isEmpty() && base.back().isLetter()) {
        indice = base.back().unicode() - 'A' + 1;
        if (indice < 1 || indice > 26)
            indice = 0;
        base.chop(1);
    }
    const QString campo = "CAMPO" + base + "-" + QString::number(indice);
    QStringList r{campo};
    if (segundo)
        r << campo + "B";
    return r;
}

namespace {

// A stored size wins. Otherwise a negative height is taken as pixels at 96 per inch: -13 gives 13
// * 72 / 96 = 9.75, rounded to 10. A height of zero or more gives 0.
int puntos_de(int tamano, int alto)
{
    if (tamano > 0)
        return tamano;
    return alto < 0 ? int(std::lround(-alto * 72.0 / 96)) : 0;
}

}  // namespace

std::vector<ObjetoDeCaja> CamposPlantilla_t::objetos_de_caja(const QString &juego, const QStringList &campos,
                                                             int empresa)
{
    std::vector<ObjetoDeCaja> r;
    QStringList lista;
    for (const QString &c : campos)
        lista << consDNA->StrQuoted(c);
    const QString donde =
        "where DataSetName = " + consDNA->StrQuoted(juego) + " and DataField in (" + lista.join(", ") + ")";
    TVlxQuery &d = *consDNA;
    for (d.Open(
             {"select IDPlantilla, Orden, FontSize, FontHeight from IMPTE002", donde, "order by IDPlantilla, Orden"});
         !d.Eof(); d.Next())
        r.push_back({true, d.Field(0).AsInteger(), d.Field(1).AsInteger(),
                     puntos_de(d.Field(2).AsInteger(), d.Field(3).AsInteger())});
    d.Close();
    TVlxQuery &o = *consCarv;
    // No FontSize is read here, so the size comes from the height alone. A negative company counts
    // as 0 and finds only the default templates.
    for (o.Open({"select IDPlantilla, Orden, FontHeight from IMPTE002", donde,
                 "and IDPlantilla in (select CodigoPlantilla from IMPTE006 where Empresa in (0, " +
                     QString::number(std::max(0, empresa)) + "))",
                 "order by IDPlantilla, Orden"});
         !o.Eof(); o.Next())
        r.push_back({false, o.Field(0).AsInteger(), o.Field(1).AsInteger(), puntos_de(0, o.Field(2).AsInteger())});
    o.Close();
    return r;
}

int CamposPlantilla_t::cambio_tamano(const std::vector<ObjetoDeCaja> &objetos, int puntos)
{
    // The inverse of puntos_de: 10 points are 13.33 pixels, stored as -13, which reads back as 10.
    const QString alto = QString::number(-std::lround(puntos * 96.0 / 72));
    int cambiados = 0;
    // Each database has its own transaction, the reference one first, so its change is already
    // committed when the other begins.
    for (const bool dna : {true, false}) {
        TVlxQuery &q = dna ? *consDNA : *consCarv;
        QStringList cuales;
        for (const ObjetoDeCaja &x : objetos)
            if (x.dna == dna)
                cuales << "(IDPlantilla = " + QString::number(x.plantilla) +
                              " and Orden = " + QString::number(x.orden) + ")";
        if (cuales.isEmpty())
            continue;
        const QString valores =
            dna ? "FontSize = " + QString::number(puntos) + ", FontHeight = " + alto : "FontHeight = " + alto;
        DBConn::Transaction tx(*q.Database());
        cambiados += q.Database()->exec("update IMPTE002 set " + valores + " where " + cuales.join(" or "));
        tx.commit();
    }
    return cambiados;
}

void CamposPlantilla_t::Modifico_Valor(const QString &nom, const QString &val)
{
    for (auto &c : items_)
        if (c->DataField == nom)
            c->Texto = QStringList{val};
}

// Starting afresh at each match makes the last object win, even one without lines. Lines "A" and
// "B" give "A", CR LF, "B", CR LF.
QString CamposPlantilla_t::Doy_Valor(const QString &nom) const
{
    QString r;
    for (const auto &c : items_)
        if (c->DataField == nom) {
            r.clear();
            for (const QString &l : c->Texto)
                r += l + "\r\n";
        }
    return r;
}

// The copies are complete before the old objects go. Pointers obtained earlier from add or
// get_item are dead afterwards.
void CamposPlantilla_t::copio_de(const std::vector<Campo_t> &objetos)
{
    std::vector<std::unique_ptr<Campo_t>> r;
    for (const Campo_t &c : objetos)
        r.push_back(std::make_unique<Campo_t>(c));
    items_ = std::move(r);
}

std::vector<Campo_t> CamposPlantilla_t::copia() const
{
    std::vector<Campo_t> r;
    for (const auto &c : items_)
        r.push_back(*c);
    return r;
}
