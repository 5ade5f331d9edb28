#pragma once
#include <QString>
#include <memory>

class DBConn;
class TVlxQuery;

// While it lives, the reference-database globals point at `db` (dbDNA = db,
// cons_dna = a query of its own on db) and the maker's web host (URL_WEB) is `url`; it puts the
// previous globals back and clears URL_WEB when it goes.
class DnaDePrueba {
public:
    DnaDePrueba(DBConn *db, const QString &url);
    ~DnaDePrueba();
    DnaDePrueba(const DnaDePrueba &) = delete;
    DnaDePrueba &operator=(const DnaDePrueba &) = delete;

private:
    DBConn *previa_db_;
    TVlxQuery *previa_cons_;
    std::unique_ptr<TVlxQuery> cons_;
};
