// The CRT's balances and the proration of its freight and insurance.
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"

#include <algorithm>
#include <cmath>

#include "core/dbconn.h"
#include "core/numeros.h"
#include "masterdata/monedas.h"

namespace {
QString n(qint64 v) { return QString::number(v); }
}  // namespace

// The form for callers without a transaction of their own: the line's flag and the header's are
// committed together. Code already inside one uses the overload that takes the query.
void crt_t::actualizo_saldo_de_la_linea(int codigo, int linea)
{
    DBConn::Transaction tx(*db_);
    actualizo_saldo_de_la_linea(tabla_.cons(), codigo, linea);
    tx.commit();
}

// Derives each header's flag from its lines: 1 as soon as one line is open, otherwise 0, also for
// a CRT without lines. Run it after the line flags are written, or it copies their old state.
// `crts` goes into the SQL as it is, so it must be a comma-separated list with at least one code.
void crt_t::saldo_de_cabezales(TVlxQuery &q, const QString &crts)
{
    try {
        q.ExecSQL(
            {"update TR600004 set saldo=case when exists (select 1 from TR600003 l where "
             "l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end",
             "where codigo in (" + crts + ")"});
    } catch (const DbError &e) {
        throw AppError("No se pudo actualizar el saldo de los CRT\r" + e.driverMessage());
    }
}

void crt_t::actualizo_saldo_de_la_linea(TVlxQuery &q, int codigo, int linea)
{
    // The flag is worked out first, then written to the line, and only then is the header
    // refreshed from its lines.
    const bool con_saldo = linea_con_saldo(q, codigo, linea);
    try {
        q.ExecSQL({"update TR600003 set " + QString(con_saldo ? "saldo=1" : "saldo=0"), "where numero = " + n(codigo),
                   "and linea=" + n(linea)});
    } catch (const DbError &e) {
        throw AppError("No se pudo actualizar el saldo de la linea " + n(linea) + "\r" + e.driverMessage());
    }
    saldo_de_cabezales(q, n(codigo));
}

// Opens the line without looking at what is allocated. One open line is enough for the header, so
// its flag is set directly instead of being derived.
void crt_t::seteo_con_saldo_a_la_linea(int CodCrt, int linea)
{
    DBConn::Transaction tx(*db_);
    TVlxQuery &q = tabla_.cons();
    q.ExecSQL({"update TR600003", "set saldo = 1", "where numero=" + n(CodCrt), "and linea=" + n(linea)});
    q.ExecSQL({"update TR600004 set saldo=1", "where codigo=" + n(CodCrt)});
    tx.commit();
}

// Closes the CRT by its flags alone; the allocations and quantities stay as they are. With each
// line at 0 the header is 0 too. A later `actualizo_saldo_de_la_linea` works the flag out again
// and can reopen a line.
void crt_t::saldar(int codigo)
{
    DBConn::Transaction tx(*db_);
    TVlxQuery &q = tabla_.cons();
    q.ExecSQL({"update TR600003 set saldo=0 where numero=" + n(codigo)});
    q.ExecSQL({"update TR600004 set saldo=0", "where codigo=" + n(codigo)});
    tx.commit();
}

// What is left of a line: its stored quantities less the allocations in TR600009. `menos_mic`
// leaves one manifest out, so that its own allocation does not count against it. With 10 packages
// and manifests holding 4 and 3, leaving out the second gives 6 instead of 3.
void crt_t::saldo_de_la_linea(int CodCrt, int linea, double &bultos, double &peso, double &valor, int menos_mic)
{
    TVlxQuery &q = tabla_.cons();
    q.Open({"select bultos,valor,pesobruto from TR600003", "where numero=" + n(CodCrt), "and linea=" + n(linea)});
    const double b = q.FieldByName("bultos").AsFloat(), v = q.FieldByName("valor").AsFloat(),
                 p = q.FieldByName("pesobruto").AsFloat();
    // The stored figures are already copied out, since the same query object is opened again for
    // the sums.
    q.Close();
    QStringList suma{"select sum(valor) as valor,sum(bultos) as bultos,sum(pesobruto) as pesobruto from TR600009",
                     "where cod_crt=" + n(CodCrt), "and linea=" + n(linea)};
    if (menos_mic > 0)
        suma << "and codigo<>" + n(menos_mic);
    q.Open(suma);
    const double ab = q.FieldByName("bultos").AsFloat(), av = q.FieldByName("valor").AsFloat(),
                 ap = q.FieldByName("pesobruto").AsFloat();
    q.Close();
    // Subtracting doubles can leave a tiny binary remainder where the balance is really zero,
    // hence `sin_residuo`.
    bultos = sin_residuo(b - ab);
    peso = sin_residuo(p - ap);
    valor = sin_residuo(v - av);
}

// Unrounded share of `monto`, measured against the lines held in memory, so the CRT must be loaded
// first. By weight, 300 of a total of 1000 takes 150 of an amount of 500.
double crt_t::prorrateado(int tipo, double monto, double peso, double bultos, double valor) const
{
    double total_peso = 0, total_bultos = 0, total_valor = 0;
    for (const auto &l : lineas_) {
        total_peso += l->pesobruto;
        total_bultos += l->bultos;
        total_valor += l->valor;
    }
    // Stays 0 for an unknown proration type or a total of zero, which also avoids dividing by
    // zero.
    double parte = 0;
    if (tipo == ProrrateoPeso && total_peso > 0)
        parte = peso / total_peso;
    else if (tipo == ProrrateoBultos && total_bultos > 0)
        parte = bultos / total_bultos;
    else if (tipo == ProrrateoValor && total_valor > 0)
        parte = valor / total_valor;
    return parte * monto;
}

double crt_t::flete_prorrateado(double peso, double bultos, double valor) const
{
    return prorrateado(Prorrateo_Flete, Monto_Flete, peso, bultos, valor);
}

double crt_t::seguro_prorrateado(double peso, double bultos, double valor) const
{
    return prorrateado(Prorrateo_Seguro, Monto_Seguro, peso, bultos, valor);
}

// `filas` counts allocation rows, not manifests, because each row's amount was rounded separately;
// `de_afectacion` sizes its tolerance from it.
crt_t::Asignado crt_t::asignado_en_mics(int CodCrt, int menos_mic)
{
    QStringList l{"select sum(bultos) as bultos, sum(pesobruto) as pesobruto, sum(valor) as valor,",
                  "sum(monto_flete) as monto_flete, sum(monto_seguro) as monto_seguro, count(*) as filas",
                  "from TR600009", "where cod_crt=" + n(CodCrt)};
    if (menos_mic > 0)
        l << "and codigo<>" + n(menos_mic);
    TVlxQuery &q = *cons1_;
    q.Open(l);
    Asignado a;
    a.bultos = q.FieldByName("bultos").AsFloat();
    a.peso = q.FieldByName("pesobruto").AsFloat();
    a.valor = q.FieldByName("valor").AsFloat();
    a.flete = q.FieldByName("monto_flete").AsFloat();
    a.seguro = q.FieldByName("monto_seguro").AsFloat();
    a.filas = q.FieldByName("filas").AsInteger();
    q.Close();
    return a;
}

// Rounded share of one allocation, where the one that completes the CRT also takes what rounding
// left over. Freight of 100.00 over three equal parts gives 33.33 twice; for the third, 100 -
// 66.66 - 33.33 leaves 0.01, so it gets 33.34 and the sum is exact.
double crt_t::de_afectacion(int tipo, double monto, int moneda, double peso, double bultos, double valor,
                            double otros_monto, const Asignado &otros) const
{
    double total = 0;
    for (const auto &l : lineas_)
        total += tipo == ProrrateoPeso ? l->pesobruto : tipo == ProrrateoBultos ? l->bultos : l->valor;
    const double esta = tipo == ProrrateoPeso ? peso : tipo == ProrrateoBultos ? bultos : valor;
    const double resto = tipo == ProrrateoPeso ? otros.peso : tipo == ProrrateoBultos ? otros.bultos : otros.valor;
    // Complete means that the other allocations plus this one reach the CRT's total in the measure
    // used. The relative tolerance absorbs noise from summing doubles.
    const bool completa = (tipo == ProrrateoPeso || tipo == ProrrateoBultos || tipo == ProrrateoValor) && total > 0 &&
                          esta > 0 && resto + esta >= total - 1e-9 * std::max(1.0, total);
    const int decimales = decimales_moneda(moneda);
    // Rounds by way of text, using the currency's number of decimals.
    auto redondeo = [decimales](double v) { return formato_decimales(v, decimales).toDouble(); };
    const double propia = redondeo(prorrateado(tipo, monto, peso, bultos, valor));
    if (!completa)
        return propia;
    // What rounding every share can leave: half a unit of the last decimal each.
    const double residuo = redondeo(redondeo(monto) - redondeo(otros_monto) - propia);
    // With two earlier rows and two decimals the limit is 0.015. A larger difference does not come
    // from rounding: if the freight rose to 120 after two shares of 33.33 were stored, the
    // difference is 13.34 and the plain share of 40.00 stands.
    const double limite = (otros.filas + 1) * 0.5 * std::pow(10.0, -decimales) + 1e-9;
    return std::abs(residuo) <= limite ? std::max(0.0, redondeo(propia + residuo)) : propia;
}

double crt_t::flete_de_afectacion(double peso, double bultos, double valor, const Asignado &otros) const
{
    return de_afectacion(Prorrateo_Flete, Monto_Flete, monedaFlete, peso, bultos, valor, otros.flete, otros);
}

double crt_t::seguro_de_afectacion(double peso, double bultos, double valor, const Asignado &otros) const
{
    return de_afectacion(Prorrateo_Seguro, Monto_Seguro, monedaSeguro, peso, bultos, valor, otros.seguro, otros);
}

// `columna` is placed in the SQL as a column name, so pass only one that both tables have. A
// `LinCrt` of 0 or less gives the balance of the whole CRT.
double crt_t::saldo_de(const QString &columna, int crt, int LinCrt)
{
    const QString alias = columna == "bultos" ? "SumaBultos" : columna == "pesobruto" ? "sumaPeso" : "sumaValor";
    const QString linea = LinCrt > 0 ? "and linea=" + n(LinCrt) : QString();
    QStringList a{"select sum(" + columna + ") as " + alias + " from TR600003", "where numero=" + n(crt)};
    QStringList b{"select sum(" + columna + ") as " + alias + " from TR600009", "where cod_Crt=" + n(crt)};
    if (LinCrt > 0) {
        a << linea;
        b << linea;
    }
    TVlxQuery &q = *cons1_;
    const double r = primer_valor(q, a).AsFloat() - primer_valor(q, b).AsFloat();
    // Small remainders and over-allocation both come out as 0: 10 packages with 10.5 allocated
    // give 0, not -0.5.
    return r < 0.001 ? 0 : r;
}

double crt_t::Doy_Saldo_Bultos(int c, int LinCrt) { return saldo_de("bultos", c, LinCrt); }
double crt_t::Doy_Saldo_Peso(int c, int LinCrt) { return saldo_de("pesobruto", c, LinCrt); }
double crt_t::Doy_Saldo_Valor(int c, int LinCrt) { return saldo_de("valor", c, LinCrt); }
