#pragma once
// The balance flags of the CRT lines a manifest allocates or gives back.
#include <QList>

class TVlxQuery;
class crt_t;

struct LineaCrt {
    int crt = 0;
    int linea = 0;
    bool operator<(const LineaCrt &o) const { return crt != o.crt ? crt < o.crt : linea < o.linea; }
    bool operator==(const LineaCrt &o) const { return crt == o.crt && linea == o.linea; }
};

// Recomputes the balance flag of each line (once, in key order) from every
// manifest's allocations (`c`, on the same connection as `q`), inside the
// caller's unit. On PostgreSQL the lines'
// rows are locked first, so two workstations allocating the same line run
// one after the other and the second one counts the first one's rows.
void recalculo_saldos(TVlxQuery &q, QList<LineaCrt> lineas, crt_t &c);
