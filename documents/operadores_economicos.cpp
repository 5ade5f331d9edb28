/*
 * Loads, saves and exports a manifest's list of authorized operators. One column map, campos(),
 * serves Cargo, Salvo and filas, so what is read, written and listed stays in step, while Xml
 * picks its own elements. Cargo and Salvo both clear Modificado at the end.
 */
#include "documents/operadores_economicos.h"

#include "core/campos.h"
#include "documents/mic_tablas.h"
#include "masterdata/paises.h"

TOperadoresEconomicosAutorizados::TOperadoresEconomicosAutorizados(DBConn *db)
    : cons(std::make_unique<TVlxQuery>(db, true))
{}

TOperadoresEconomicosAutorizados::~TOperadoresEconomicosAutorizados() = default;

namespace {
// A field added to the operator must be paired with its column here to be loaded and saved. The
// map is built on first use and shared by all lists.
const Campos<TOperadorEconomicoAutorizado> &campos()
{
    using O = TOperadorEconomicoAutorizado;
    static const Campos<O> c{tablas_mic::operadores(),
                             {{"pais", &O::Pais},
                              {"idfiscal", &O::IdFiscal},
                              {"rol", &O::Rol},
                              {"operacion", &O::operacion},
                              {"numerado", &O::numerado}}};
    return c;
}
}  // namespace

void TOperadoresEconomicosAutorizados::Cargo(int cod)
{
    const DescripcionTabla &d = tablas_mic::operadores();
    // Emptied first, so a manifest without operators leaves an empty list.
    Clear();
    cons->Open({"select * from " + d.tabla, "where " + d.clave + "=" + QString::number(cod), "order by orden"});
    while (!cons->Eof()) {
        campos().cargo(*add(), *cons);
        cons->Next();
    }
    cons->Close();
    Modificado = false;
}

void TOperadoresEconomicosAutorizados::Salvo(int cod, bool nuevo)
{
    salvo_por_orden(*this, *cons, tablas_mic::operadores(), cod, campos(), 0, nuevo);
    // Reached only if the save did not raise; after a failure the list still counts as modified.
    Modificado = false;
}

QList<RegistroMaestro> TOperadoresEconomicosAutorizados::filas() const { return filas_de(*this, campos()); }

QString TOperadoresEconomicosAutorizados::Xml() const
{
    auto elemento = [](const QString &nombre, const QString &valor) {
        return "<" + nombre + ">" + valor.toHtmlEscaped() + "</" + nombre + ">\r\n";
    };
    QString x = "<OperadoresAutorizados>\r\n";
    for (const TOperadorEconomicoAutorizado &o : *this) {
        x += "<OperadorAutorizado>\r\n";
        // The message carries the country's code from the catalogue, not the stored number;
        // without the catalogue the element is written empty.
        x += elemento("OperadorPais", paises ? paises->doy_codigo_pais(o.Pais) : QString());
        x += elemento("OperadorEmpresa", o.IdFiscal);
        x += elemento("OperadorRol", o.Rol);
        x += "</OperadorAutorizado>\r\n";
    }
    x += "</OperadoresAutorizados>\r\n";
    return x;
}
