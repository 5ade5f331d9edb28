// Choosing the template of a company, destination country and document type.
#include "core/consultas_sql.h"
#include "printing/plantilla_impresion.h"

// The three conditions come as separate lines, so callers can put a head before them and an order
// clause after. Every assignment query here shares them, so lookup, count and code agree on what
// matches. The company comes first here, whereas the loaders take the country first. The type is
// compared by its description, since the column tipo holds text.
QStringList PlantillaImpresion_t::condicion_triple(int CEmpresa, int CPais, int CTipo) const
{
    return {"where empresa = " + QString::number(CEmpresa), "and Pais = " + QString::number(CPais),
            "and tipo = " + consCarv->StrQuoted(Doy_desc_tipo_Doc(CTipo))};
}

bool PlantillaImpresion_t::Cargo_X_Pais_Empresa(int CPais, int CEmpresa, int CTipo)
{
    TVlxQuery &q = *consCarv;
    const QStringList cabeza{"select CodigoPlantilla, solodatos", "from IMPTE006"};
    q.Open(cabeza + condicion_triple(CEmpresa, CPais, CTipo) + QStringList{"order by codigoPlantilla desc"});
    // With no row for the country itself, the row with country 0 serves the company for all
    // countries.
    if (q.Eof())
        q.Open(cabeza + condicion_triple(CEmpresa, 0, CTipo));
    if (q.Eof()) {
        q.Close();
        if (!CargoPorCodigo(codigo_predeterminado(CTipo)))
            return false;
        SoloDatos = false;
        return true;
    }
    int cod = q.FieldByName("CodigoPlantilla").AsInteger();
    const bool solo_datos = q.FieldByName("solodatos").AsInteger() == 1;
    q.Close();
    // An assignment to a default template (code 0 or below) selects that
    // default: the code itself, or for 0 the default of the document type.
    if (cod == 0)
        cod = codigo_predeterminado(CTipo);
    if (!CargoPorCodigo(cod))
        return false;
    // Set after the load has succeeded, so the assignment's own flag is the one that stays.
    SoloDatos = solo_datos;
    return true;
}

bool PlantillaImpresion_t::cargo_para_imprimir(int CPais, int CEmpresa, int CTipo)
{
    if (Cargo_X_Pais_Empresa(CPais, CEmpresa, CTipo))
        return true;
    // A factory template is tried only for types 1 to 3; type 4 ends here with false.
    if (CTipo < 1 || CTipo > 3)
        return false;
    // Factory templates are coded with their template type.
    return CargoPorCodigoDNA(CTipo, true);
}

int PlantillaImpresion_t::doyCantidadDePlantillas(int CTipo, int CPais, int CEmpresa)
{
    return primer_valor(*consCarv, QStringList{"select COUNT(CodigoPlantilla)", "from IMPTE006"} +
                                       condicion_triple(CEmpresa, CPais, CTipo))
        .AsInteger();
}

// The highest code assigned to exactly these three values; country 0 is not tried.
int PlantillaImpresion_t::doy_codigo(int Cempresa, int CPais, int CTipo)
{
    return primer_valor(*consCarv, QStringList{"select codigoPlantilla", "from IMPTE006"} +
                                       condicion_triple(Cempresa, CPais, CTipo) +
                                       QStringList{"order by codigoPlantilla desc"})
        .AsInteger();
}
