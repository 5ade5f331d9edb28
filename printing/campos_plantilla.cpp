#include "printing/campos_plantilla.h"

#include <QHash>

#include "core/campos.h"
#include "core/consultas_sql.h"
#include "printing/texto_ansi.h"

CamposPlantilla_t::CamposPlantilla_t(DBConn *dbDNA, DBConn *dbCarv)
    : consDNA(std::make_unique<TVlxQuery>(dbDNA)), consDNA2(std::make_unique<TVlxQuery>(dbDNA)),
      consCarv(std::make_unique<TVlxQuery>(dbCarv)), consCarv2(std::make_unique<TVlxQuery>(dbCarv))
{
}

CamposPlantilla_t::~CamposPlantilla_t() = default;

Campo_t *CamposPlantilla_t::add()
{
    items_.push_back(std::make_unique<Campo_t>());
    return items_.back().get();
}

std::vector<std::unique_ptr<Campo_t>> CamposPlantilla_t::leo(TVlxQuery &q, TVlxQuery &q2, int codigo,
                                                              bool imagenes, bool tamano_fuente)
{
    const QString cod = QString::number(codigo);
    std::vector<std::unique_ptr<Campo_t>> r;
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
        if (tamano_fuente && c->DataField.contains("CAMPO"))
            c->FontSize = q.FieldByName("FontSize").AsInteger();
        por_orden.insert(q.FieldByName("Orden").AsInteger(), c.get());
        r.push_back(std::move(c));
    }
    q.Close();
    if (r.empty())
        return r;

    // The lines of all objects in one pass each, not one query per object.
    q2.Open({"select orden, ordinal, texto from IMPTE003", "where IDPlantilla = " + cod, "order by orden, ordinal"});
    for (; !q2.Eof(); q2.Next())
        if (Campo_t *c = por_orden.value(q2.FieldByName("orden").AsInteger()))
            c->Texto << q2.FieldByName("texto").AsString().replace('~', ' ');
    q2.Close();
    if (imagenes) {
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
    auto r = leo(*consCarv, *consCarv2, codigo, true, false);
    if (r.empty())
        r = leo(*consDNA, *consDNA2, codigo, false, false);
    items_ = std::move(r);
}

void CamposPlantilla_t::CargoPorIDPlantillaDNA(int codigo) { items_ = leo(*consDNA, *consDNA2, codigo, false, true); }

int CamposPlantilla_t::getFontSizeXPlantillaYNombre(int idPlan, const QString &nom)
{
    return primer_valor(*consDNA, {"select FontSize from IMPTE002",
                                   "where idPlantilla = " + QString::number(idPlan) +
                                       " and nombre = " + consDNA->StrQuoted(nom)})
        .AsInteger();
}

void CamposPlantilla_t::setFontSizeXPlantillaYNombre(int idPlan, const QString &nom, int fontSizeNew)
{
    consDNA->ExecSQL({"UPDATE IMPTE002 SET FontSize = " + QString::number(fontSizeNew),
                      "where idPlantilla = " + QString::number(idPlan) + " and nombre = " + consDNA->StrQuoted(nom)});
}

void CamposPlantilla_t::Modifico_Valor(const QString &nom, const QString &val)
{
    for (auto &c : items_)
        if (c->DataField == nom)
            c->Texto = QStringList{val};
}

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
