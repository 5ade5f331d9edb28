#pragma once
// The balance flags of the CRT lines a manifest allocates or gives back.
#include <QList>
#include <QString>

class TVlxQuery;

struct LineaCrt {
    int crt = 0;
    int linea = 0;
    bool operator<(const LineaCrt &o) const { return crt != o.crt ? crt < o.crt : linea < o.linea; }
    bool operator==(const LineaCrt &o) const { return crt == o.crt && linea == o.linea; }
};

// Recomputes the balance flag of each line (once, in key order) from every
// manifest's allocations, read and written on `q`, inside the caller's
// unit. On PostgreSQL the lines' rows are locked first, so two workstations allocating the same line run
// one after the other and the second one counts the first one's rows.
void recalculo_saldos(TVlxQuery &q, QList<LineaCrt> lineas);
// The same for lines whose rows the caller's unit already locked (on
// PostgreSQL; SQLite holds its write lock), in one UPDATE that sums each
// line's allocations itself.
void saldos_de_lineas_bloqueadas(TVlxQuery &q, QList<LineaCrt> lineas);

// On PostgreSQL, locks the header rows of the CRTs, then their lines (those
// of `lineas`, or every line of the CRTs when it is empty), each in key order,
// until the caller's unit ends. Every save that allocates lines and every
// deletion of a CRT takes these locks in this order, so they run one after
// the other on the same CRT. SQLite's writing units run one at a time anyway.
void bloqueo_crts_y_lineas(TVlxQuery &q, QList<int> crts, QList<LineaCrt> lineas = {});
// The second half of it: every line of the CRTs, whose header rows the
// caller's unit already locked (a CRT's save, by its UPDATE).
void bloqueo_lineas_de_crts(TVlxQuery &q, QList<int> crts);

// One line a manifest allocates, as its save will store it.
struct Asignacion {
    int crt = 0;
    QString numero_crt;
    int linea = 0;
    double bultos = 0;
};

// Inside the save of manifest `mic` (0 when new): locks the CRTs and lines it
// allocates, with `previas` (the lines it allocated so far, which the save
// gives back), all at once in key order, and refuses (AppError, in Spanish,
// naming the CRT, the line and what is left) a line or CRT that does not
// exist, the same line twice, a line number of 0 or less, an amount of 0 or
// less, and an amount above what the line has left besides this manifest's
// own allocation when that amount grows. The lines' packages come with their
// locking select, and each line's allocations are summed by the server with
// this manifest's share apart: the statements do not grow with the manifests
// on the same lines. Nothing is written here.
void verifico_asignaciones(TVlxQuery &q, int mic, const QList<Asignacion> &asignaciones, QList<LineaCrt> previas = {});
