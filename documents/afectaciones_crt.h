#pragma once
// Allocations of CRT lines to manifests, seen from the CRT: whether a line
// keeps a balance, whether a CRT travels in parts, and the rows of the
// settling and deletion windows. No state of its own.
#include <QList>
#include <QString>
#include <memory>

#include "core/consultas_sql.h"
#include "core/vlx_query.h"
#include "documents/fila_documento.h"

// A line keeps a balance while its packages exceed the allocated ones; a
// remainder within 1e-9 of zero (floating-point residue of the sums) is none.
bool queda_saldo(double bultos_linea, double bultos_asignados);
// The same test in SQL over two numeric expressions (NULL allocations: none).
QString sql_queda_saldo(const QString &bultos_linea, const QString &bultos_asignados);
// A remainder within 1e-9 of zero is zero.
double sin_residuo(double v);
// Allocated and total packages compared to the thousandth (rounded).
bool difieren_en_milesimos(double asignados, double total);
// "select sum(bultos) from TR600009 ..." of one line: whether it keeps a balance.
// Raises "No se pudieron cargar los datos de la linea n en la relacion con el crt".
bool linea_con_saldo(TVlxQuery &q, int crt, int linea);

class afectaciones_crt_t {
public:
    explicit afectaciones_crt_t(DBConn *db);
    ~afectaciones_crt_t();

    bool crt_es_parcial(int cod_crt);
    // The companies with a CRT line keeping a balance: names with codes, by name.
    QList<OpcionClave> empresas_con_crts_con_saldo();
    // A company's CRTs with a line keeping a balance, by number: number,
    // sender, consignee; the code the CRT's.
    QList<FilaDocumento> crts_con_saldo(int empresa);
    // A company's CRTs created from fechaDesde to fechaHasta (yyyyMMdd) that
    // no manifest carries, by number: number, sender, consignee, creation
    // date dd/MM/yyyy; the code the CRT's.
    QList<FilaDocumento> crts_no_afectados(int empresa, const QString &fechaHasta, const QString &fechaDesde);

private:
    std::unique_ptr<TVlxQuery> cons_;
};

extern afectaciones_crt_t *afectaciones_crt;
