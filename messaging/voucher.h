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
class crt_t;
class empresa_t;
class mic_t;

class voucher_t {
public:
    // `db`: the database of the templates (TR600114, created with its index
    // when missing); `db_mics`: the one the manifests are read from by key.
    voucher_t(DBConn *db, DBConn *db_mics);
    ~voucher_t();

    // The lines of the template of that kind, in order; `l` is cleared first.
    void cargo_html(int tipo, QStringList &l);
    // Appends the whole voucher page of the manifest `m`, carried by the
    // company `e`, to `Pagina_Mail` as one item. Every value is escaped for
    // HTML before it goes in. The manifest's CRTs are read into an object of
    // this voucher's own. A manifest line whose CRT line does not exist throws
    // AppError and appends nothing.
    void ArmarMail(const mic_t &m, const empresa_t &e, QStringList &Pagina_Mail);
    // The same for the manifest of key `codigo`, loaded with its company into
    // objects of this voucher's own; a key with no manifest gives the page of
    // a cleared manifest (empty values, no rows).
    void ArmarMail(int codigo, QStringList &Pagina_Mail);
    // The number of the manifest of that key, for messages.
    QString numero_manifiesto(int codigo);

private:
    // The objects a voucher by key loads into, made at the first use.
    mic_t &manifiesto();
    crt_t &crt_de(DBConn *db);

    std::unique_ptr<TVlxQuery> cons;
    DBConn *db_mics_;
    std::unique_ptr<mic_t> mic_;
    std::unique_ptr<empresa_t> empresa_;
    std::unique_ptr<crt_t> crt_;
};

extern voucher_t *voucher;
void creo_voucher(DBConn *dbDNA, DBConn *dbMic);
