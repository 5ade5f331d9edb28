#pragma once
// The copy legends of a printed MIC or CRT (Tr000036): one original per
// marked legend, plus the plain copies, each pass printing its legend at the
// foot of the form.
#include <QString>
#include <memory>
#include <vector>

class DBConn;
class TVlxQuery;

class leyenda_t {
public:
    QString Tipo;  // "MIC" or "CRT"
    int Numero = 0;
    QString Texto;
    bool Marcada = false;

    // "INSERT INTO Tr000036" "VALUES (...)"; raises DbError when it fails.
    void salvo(TVlxQuery &q) const;
};

class leyendas_t {
public:
    explicit leyendas_t(DBConn *db);
    ~leyendas_t();
    leyendas_t(const leyendas_t &) = delete;
    leyendas_t &operator=(const leyendas_t &) = delete;

    int copias = 0;  // plain copies chosen in the print dialog

    leyenda_t *add();
    int Count() const { return int(items_.size()); }
    leyenda_t *get_item(int i) const { return items_.at(size_t(i)).get(); }
    void Clear() { items_.clear(); }

    // The legends of 1 "MIC" or 2 "CRT" (any other type finds none).
    void CargoXTipo(int Tipo);
    void CargoTodas();
    void cargo(int tipo, int numero);
    // Every legend held, in order; raises at the first that fails.
    void salvo();

    int CantidadMarcadas() const;
    // The text of the i-th marked legend (from 0), "" when fewer are marked.
    QString DoyLyendaXItemMarcado(int i) const;
    // The passes of a print: one per marked legend, one more for the copies.
    int cantidad_pasadas() const { return CantidadMarcadas() + (copias > 0 ? 1 : 0); }

private:
    void leo(const QStringList &sql);

    std::unique_ptr<TVlxQuery> cons;
    std::vector<std::unique_ptr<leyenda_t>> items_;
};

extern leyendas_t *leyendas;
