#pragma once
// The voucher of a registered manifest: an HTML page that proves the customs
// authority registered it (numbers, carrier, date, route, vehicles, customs
// offices and one row per manifest line). Its templates are the rows of
// TR600114 of the customs reference database: kind 1 the page, kind 2 the
// row repeated once per manifest line, each a list of lines in `orden`
// order, with variables written "<#NAME>".
#include <QStringList>
#include <memory>

class DBConn;
class TVlxQuery;

class voucher_t {
public:
    // Creates TR600114 with its index when missing.
    explicit voucher_t(DBConn *db);
    ~voucher_t();

    // The lines of the template of that kind, in order; `l` is cleared first.
    void cargo_html(int tipo, QStringList &l);
    // Appends the whole voucher page of the manifest `codigo` to `Pagina_Mail`
    // as one item. Every value is escaped for HTML before it goes in. It
    // reloads the global manifest, company and CRT. A manifest line whose CRT
    // line does not exist throws AppError and appends nothing.
    void ArmarMail(int codigo, QStringList &Pagina_Mail);

private:
    std::unique_ptr<TVlxQuery> cons;
};

extern voucher_t *voucher;
void creo_voucher(DBConn *dbDNA);
