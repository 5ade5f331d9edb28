/*
 * Loads the copy legends from Tr000036 into memory, writes them back and picks out the marked ones
 * for printing. The three loading methods differ only in the SQL they hand to `leo`, which
 * replaces the whole list. They share one query object with `salvo`. Marks live only in memory, so
 * they have to be set after loading.
 */
#include "printing/leyendas.h"

#include "core/dberror.h"
#include "core/vlx_query.h"

leyendas_t *leyendas = nullptr;

namespace {
QString tipo_texto(int tipo) { return tipo == 1 ? "MIC" : tipo == 2 ? "CRT" : QString(); }
}  // namespace

void leyenda_t::salvo(TVlxQuery &q) const
{
    q.ExecSQL({"INSERT INTO Tr000036",
               "VALUES (" + q.StrQuoted(Tipo) + "," + QString::number(Numero) + "," + q.StrQuoted(Texto) + ")"});
}

leyendas_t::leyendas_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db)) {}

leyendas_t::~leyendas_t() = default;

// The list owns the legend. Each is allocated on its own, so the pointer survives later additions,
// until the list is cleared or loaded again.
leyenda_t *leyendas_t::add()
{
    items_.push_back(std::make_unique<leyenda_t>());
    return items_.back().get();
}

void leyendas_t::leo(const QStringList &sql)
{
    items_.clear();
    TVlxQuery &q = *cons;
    q.Open(sql);
    for (; !q.Eof(); q.Next()) {
        leyenda_t *l = add();
        l->Tipo = q.FieldByName("leytip").AsString();
        l->Numero = q.FieldByName("leynro").AsInteger();
        l->Texto = q.FieldByName("leydes").AsString();
    }
    q.Close();
}

void leyendas_t::CargoXTipo(int Tipo)
{
    leo({"select * from Tr000036", "where leytip = " + cons->StrQuoted(tipo_texto(Tipo)), "order by leytip, leynro"});
}

void leyendas_t::CargoTodas() { leo({"select * from Tr000036", "order by leytip, leynro"}); }

void leyendas_t::cargo(int tipo, int numero)
{
    leo({"select * from Tr000036", "where leytip = " + cons->StrQuoted(tipo_texto(tipo)),
         "and leynro = " + QString::number(numero), "order by leytip, leynro"});
}

void leyendas_t::salvo()
{
    for (const auto &l : items_)
        l->salvo(*cons);
}

int leyendas_t::CantidadMarcadas() const
{
    int n = 0;
    for (const auto &l : items_)
        n += l->Marcada ? 1 : 0;
    return n;
}

QString leyendas_t::DoyLyendaXItemMarcado(int i) const
{
    // `i` falls only on marked legends. With marked, unmarked, marked and i = 1, the first lowers
    // it to 0, the second is passed over and the third is returned.
    for (const auto &l : items_)
        if (l->Marcada && i-- == 0)
            return l->Texto;
    return {};
}
