/*
 * Prepares the currency table D0000010 and then answers from two sources. The const lookups and
 * pick lists read Data, the in-memory copy set up by the constructor, where the name column is
 * called "nombre". The setters and the two non-const lists go to the database, where the same
 * column is still "moneda". The setters do not touch the copy, so a changed flag or external code
 * shows up in a new query but not in a copy already loaded.
 */
#include "masterdata/monedas.h"

#include <algorithm>

#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"

Tmonedas *monedas = nullptr;

int decimales_moneda(int codigo) { return codigo == 152 || codigo == 392 || codigo == 600 ? 0 : 2; }

namespace {

const DescripcionTabla &tabla_monedas()
{
    // The order of the columns matters: the seed INSERT names no columns, so its seven values must
    // follow this list one by one. A column added or moved here needs the same change in
    // sql_semillas().
    static const DescripcionTabla d{"D0000010",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"moneda", TipoColumna::Texto, 240},
                                     {"signo", TipoColumna::Texto, 3},
                                     {"cod_brou", TipoColumna::Entero},
                                     {"mone_fact", TipoColumna::Entero},
                                     {"cod_latu", TipoColumna::Entero},
                                     {"codigo_dgi", TipoColumna::Texto, 10}},
                                    {{"D0000010PX", "codigo", true}},
                                    {},
                                    "moneda",
                                    "select * from D0000010\r\nwhere codigo=0"};
    return d;
}

struct Semilla {
    int codigo;
    const char *moneda;
};

constexpr Semilla kSemillas[] = {
    // clang-format off
    {32, "PESOS ARGENTINOS"},   {36, "DOLARES AUSTRALIANOS"}, {76, "REAL BRASILERO"},
    {124, "DOLARES CANADIENSES"}, {152, "PESO CHILENO"},       {156, "YUANES RENMIBI"},
    {208, "CORONAS DANESAS"},   {392, "YENS JAPONESES"},       {484, "PESO MEXICANO"},
    {554, "DOLARES NEOZELANDES"}, {578, "CORONAS NORUEGAS"},   {600, "GUARANI"},
    {710, "RAND SUDAFRICANO"},  {752, "CORONAS SUECAS"},       {756, "FRANCOS SUIZOS"},
    {826, "LIBRAS ESTERLINAS"}, {840, "DOLARES AMERICANOS"},   {858, "PESO URUGUAYO"},
    {862, "BOLIVAR"},           {902, "EURO"},                 {170, "PESO COLOMBIANO"},
    {604, "NUEVO SOL PERUANO"}, {792, "LIRA TURCA"},           {356, "RUPIA INDIA"},
    {643, "RUBLO RUSO"},
};
// clang-format on

}  // namespace

QStringList Tmonedas::sql_semillas()
{
    // One multi-row INSERT, rows in the order of the list.
    QStringList filas;
    // Codes are padded to three characters, so 32 is written as " 32" and 124 as it is. The three
    // zeros are cod_brou, mone_fact and cod_latu: a seeded currency is therefore neither offered
    // for invoicing nor listed by opciones_latu() until those columns are filled in.
    for (const Semilla &s : kSemillas)
        filas << "(" + QString::number(s.codigo).rightJustified(3, ' ') + "," + entrecomillo_sql(s.moneda) + "," +
                     entrecomillo_sql("") + ",0,0,0," + entrecomillo_sql("") + ")";
    return {"INSERT INTO D0000010 VALUES" + filas.join(',')};
}

Tmonedas::Tmonedas(DBConn *db, bool Cod) : CatalogoCache(db), cons1(std::make_unique<TVlxQuery>(db, true))
{
    TablaMaestra tabla(db, tabla_monedas());
    // The table has to be ready before the copy is set up from it on the next line.
    tabla.preparo(sql_semillas());
    construyo_copia("D0000010", {}, {}, Cod);
    // From here on the copy must be asked for "nombre", while SQL text sent to the database must
    // keep using "moneda".
    Data->Cambio_Nombre_Campo("Moneda", "Nombre");
}

// Gives a row number in Data, not a currency code. The callers pass it to Data->valor without
// checking for a name that was not found, so their result in that case is whatever valor gives for
// such a row.
int Tmonedas::fila_nombre(const QString &nombre) const { return cache_datos->fila_de_nombre(nombre, *Data); }

int Tmonedas::doy_codigo(const QString &nombre) const { return CatalogoCache::doy_codigo(nombre); }

QString Tmonedas::doy_nombre(int codigo) const { return CatalogoCache::doy_nombre(codigo); }

bool Tmonedas::existe(int codigo) const { return existe_codigo(codigo); }

QString Tmonedas::doy_signo(const QString &nombre) const
{
    return Data->valor(fila_nombre(nombre), "signo").AsString();
}

QString Tmonedas::doy_signo_codigo(int codigo) const
{
    return valor_primero("codigo", qint64(codigo), "signo").AsString();
}

int Tmonedas::doy_codigo_signo(const QString &signo) const
{
    return valor_primero("signo", signo, "codigo").AsInteger();
}

int Tmonedas::doy_codigo_latu(const QString &nombre) const
{
    return Data->valor(fila_nombre(nombre), "cod_latu").AsInteger();
}

int Tmonedas::doy_codigo_latu_por_cod(int codigo) const
{
    return valor_primero("codigo", qint64(codigo), "cod_latu").AsInteger();
}

QString Tmonedas::doy_nombre_latu(int cod_latu) const
{
    return valor_primero("cod_latu", qint64(cod_latu), "nombre").AsString();
}

int Tmonedas::doy_codigo_brou(const QString &nombre) const
{
    return Data->valor(fila_nombre(nombre), "cod_brou").AsInteger();
}

QString Tmonedas::doy_codigo_dna(int codigo) const
{
    return valor_primero("codigo", qint64(codigo), "cod_dna").AsString();
}

QString Tmonedas::doy_codigo_dgi(int codigo) const
{
    return valor_primero("codigo", qint64(codigo), "codigo_dgi").AsString();
}

QString Tmonedas::doy_codigo_externo(int codigo) const
{
    return valor_primero("codigo", qint64(codigo), "CodExterno").AsString();
}

int Tmonedas::doy_codigo_por_externo(const QString &texto) const
{
    return valor_primero("CodExterno", texto, "codigo").AsInteger();
}

QList<OpcionClave> Tmonedas::opciones_facturacion() const
{
    QList<OpcionClave> r;
    for (int f : filas_donde("mone_fact", qint64(1)))
        r.append({Data->valor(f, "nombre").AsString(), Data->valor(f, "codigo").AsInteger()});
    return r;
}

QList<OpcionClave> Tmonedas::opciones_latu() const
{
    QList<OpcionClave> r;
    // The activa() test comes first in the condition, so RecordCount() is not asked of an inactive
    // copy and the list is then empty. A cod_latu of 0 means no code, which leaves the currency
    // out.
    for (int f = 0; Data->activa() && f < Data->RecordCount(); ++f)
        if (Data->valor(f, "cod_latu").AsInteger() > 0)
            r.append({Data->valor(f, "nombre").AsString(), Data->valor(f, "codigo").AsInteger()});
    return r;
}

QList<QStringList> Tmonedas::filas_sin_dolar() const
{
    QList<QStringList> r;
    // Filters by code and not by name, so a renamed 840 is still left out, even when the copy's
    // names carry the code in front.
    for (int f = 0; Data->activa() && f < Data->RecordCount(); ++f)
        if (Data->valor(f, "codigo").AsInteger() != 840)
            r << QStringList{Data->valor(f, "nombre").AsString()};
    return r;
}

// Only turns the flag on, for one currency. To replace the whole selection, call
// limpioFacturacion() first and then this once for each chosen code; in the other order the
// clearing would wipe the new choice.
void Tmonedas::setFacturacion(int codigo)
{
    cons_->ExecSQL({"Update D0000010", "set mone_fact = 1", "Where codigo=" + QString::number(codigo)});
}

void Tmonedas::limpioFacturacion() { cons_->ExecSQL({"Update D0000010", "set mone_fact = 0", "where 1=1"}); }

void Tmonedas::set_codigo_externo(int codigo, const QString &texto)
{
    cons_->ExecSQL({"Update D0000010", "set CodExterno=" + literal(texto), "Where codigo=" + QString::number(codigo)});
    cons_->Close();
}

// Reads through cons1, a query separate from the cons_ used by the setters. Since it asks the
// database, it sees names changed after the copy was loaded, and it sorts by name where
// filas_sin_dolar() keeps the copy's order.
QList<QStringList> Tmonedas::filas_arbitrajes()
{
    return filas_sql(*cons1, {"select moneda from D0000010 where codigo <> 840 order by moneda"}, {"moneda"});
}

QList<QStringList> Tmonedas::filas_codigo_nombre()
{
    return filas_sql(*cons1, {"select codigo, moneda from D0000010", "order by moneda"}, {"codigo", "moneda"});
}
