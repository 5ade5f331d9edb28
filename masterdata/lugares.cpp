/*
 * Reads the places of a country straight from DUA00132, as a sorted list of names or as one
 * composed code.
 */
#include "masterdata/lugares.h"

lugares_t *lugares = nullptr;

QStringList lugares_t::nombres(const QString &pais)
{
    return textos_sql(cons(), {"select nombre from DUA00132", "where pais=" + literal(pais), "order by nombre"},
                      "nombre");
}

QString lugares_t::doy_iso_por_pais_y_nombre(const QString &pais, const QString &nombre)
{
    cons_->Open({"select * from DUA00132", "where pais=" + literal(pais), "and nombre=" + literal(nombre)});
    QString r;
    // Only the first row read counts; pais "UY" with lugar "MVD" gives "UY MVD".
    if (!cons_->Eof())
        r = cons_->FieldByName("pais").AsString() + " " + cons_->FieldByName("lugar").AsString();
    cons_->Close();
    return r;
}
