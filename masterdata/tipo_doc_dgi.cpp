/*
 * Prepares the table of identity-document types with its seed rows and offers them from a copy in
 * memory. The constructor readies the table first and then names it as the source of the copy;
 * opciones reads that copy, not the table.
 */
#include "masterdata/tipo_doc_dgi.h"

#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"

TTipo_doc_DGI *tipo_doc_DGI = nullptr;

namespace {

const DescripcionTabla &tabla_dgi()
{
    static const DescripcionTabla d{"DGI00018",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero}, {"nombre", TipoColumna::Texto, 100}},
                                    {{"DGI00018PX", "codigo", true}},
                                    {},
                                    "nombre",
                                    "select nombre from DGI00018\r\nwhere codigo=0",
                                    true};
    return d;
}

}  // namespace

QStringList TTipo_doc_DGI::sql_semillas()
{
    static const char *const nombres[] = {"NIE",
                                          "R.U.T.",
                                          "CEDULA DE IDENTIDAD",
                                          "OTROS",
                                          "PASAPORTE",
                                          "DNI - DOC NAC IDENTIDAD",
                                          "NIFE - NUMERO DE IDENTIFICACION FISCAL"};
    // One multi-row INSERT, codes 1.. in the order of the list.
    QStringList filas;
    // Codes follow the position in the list: NIE is 1, R.U.T. 2, PASAPORTE 5. A name put in the
    // middle would shift the codes after it.
    int codigo = 1;
    for (const char *n : nombres)
        filas << "(" + QString::number(codigo++) + "," + entrecomillo_sql(n) + ")";
    // No columns are named, so the values must keep the table's order, codigo then nombre.
    return {"insert into DGI00018 values " + filas.join(',')};
}

TTipo_doc_DGI::TTipo_doc_DGI(DBConn *db) : CatalogoCache(db)
{
    TablaMaestra tabla(db, tabla_dgi());
    tabla.preparo(sql_semillas());
    construyo_copia("DGI00018", "nombre");
}

QList<OpcionClave> TTipo_doc_DGI::opciones() const
{
    QList<OpcionClave> r;
    // activa() is tested before the count, so an inactive copy gives an empty list.
    for (int f = 0; Data->activa() && f < Data->RecordCount(); ++f)
        r.append({Data->valor(f, "nombre").AsString(), Data->valor(f, "codigo").AsInteger()});
    return r;
}
