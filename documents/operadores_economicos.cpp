#include "documents/operadores_economicos.h"

#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "documents/mic_tablas.h"
#include "masterdata/paises.h"

TOperadoresEconomicosAutorizados::TOperadoresEconomicosAutorizados(DBConn *db)
    : cons(std::make_unique<TVlxQuery>(db, true))
{}

TOperadoresEconomicosAutorizados::~TOperadoresEconomicosAutorizados() = default;

void TOperadoresEconomicosAutorizados::Cargo(int cod)
{
    Clear();
    cons->Open({"select * from DUA00207", "where cod=" + QString::number(cod), "order by orden"});
    while (!cons->Eof()) {
        TOperadorEconomicoAutorizado *o = add();
        o->Pais = cons->FieldByName("pais").AsInteger();
        o->IdFiscal = cons->FieldByName("idfiscal").AsString();
        o->Rol = cons->FieldByName("rol").AsString();
        o->operacion = cons->FieldByName("operacion").AsString();
        o->numerado = cons->FieldByName("numerado").AsInteger();
        cons->Next();
    }
    cons->Close();
    Modificado = false;
}

void TOperadoresEconomicosAutorizados::Salvo(int cod)
{
    QList<RegistroMaestro> filas;
    for (const TOperadorEconomicoAutorizado &o : *this) {
        RegistroMaestro r;
        r.entero("pais", o.Pais)
            .texto("idfiscal", o.IdFiscal)
            .texto("rol", o.Rol)
            .texto("operacion", o.operacion)
            .entero("numerado", o.numerado);
        filas << r;
    }
    reemplazo_hijos(*cons, tablas_mic::operadores(), RegistroMaestro().entero("cod", cod), filas, "orden", 0);
    Modificado = false;
}

bool TOperadoresEconomicosAutorizados::Esta_OEA(int pais, const QString &IdFiscal) const
{
    for (const TOperadorEconomicoAutorizado &o : *this)
        if (o.Pais == pais && o.IdFiscal == IdFiscal)
            return true;
    return false;
}

QString TOperadoresEconomicosAutorizados::Xml() const
{
    auto elemento = [](const QString &nombre, const QString &valor) {
        return "<" + nombre + ">" + valor.toHtmlEscaped() + "</" + nombre + ">\r\n";
    };
    QString x = "<OperadoresAutorizados>\r\n";
    for (const TOperadorEconomicoAutorizado &o : *this) {
        x += "<OperadorAutorizado>\r\n";
        x += elemento("OperadorPais", paises ? paises->doy_codigo_pais(o.Pais) : QString());
        x += elemento("OperadorEmpresa", o.IdFiscal);
        x += elemento("OperadorRol", o.Rol);
        x += "</OperadorAutorizado>\r\n";
    }
    x += "</OperadoresAutorizados>\r\n";
    return x;
}
