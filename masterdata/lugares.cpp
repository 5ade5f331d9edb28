#include "masterdata/lugares.h"

lugares_t *lugares = nullptr;

void lugares_t::cargo_combo(const QString &pais, QComboBox *cb)
{
    combo(cb, {"select nombre from DUA00132", "where pais=" + literal(pais), "order by nombre"}, "nombre");
}

QString lugares_t::doy_iso_por_pais_y_nombre(const QString &pais, const QString &nombre)
{
    cons_->Close();
    cons_->SQL().Clear();
    cons_->SQL().Add("select * from DUA00132");
    cons_->SQL().Add("where pais=" + literal(pais));
    cons_->SQL().Add("and nombre=" + literal(nombre));
    cons_->Open();
    QString r;
    if (!cons_->Eof())
        r = cons_->FieldByName("pais").AsString() + " " + cons_->FieldByName("lugar").AsString();
    cons_->Close();
    return r;
}
