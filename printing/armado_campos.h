#pragma once
// Box composition: for every printed box of a document type, the pieces of
// text that make it up (print-query columns, fixed texts, look-ups, each with
// a format kind). Stored per company, destination country and type in
// TR600017 of the operational database; the factory rows sit in TR600017 of
// the customs reference database; box names in IMPTE008 there.
//
//     armado_campos->cargo(2, empresa, pais);     // with its fall-backs
//     for (int i = 0; i < armado_campos->Count(); ++i) {
//         TCampoArmado *c = armado_campos->get_item(i);
//         QStringList lineas;
//         c->armo_contenido(lineas, filas, *cons_mic, *cons_dna);
//     }
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class DBConn;
class TVlxQuery;
class FilasImpresion;
class Mic_CRT_t;

// Document types of printing: 1 MIC face sheet, 2 CRT, 3 a CRT carried by a
// MIC, 4 the second CRT of a continuation sheet (type 3 rows, "B" names).
struct TValor_campo {
    QString campo;  // print-query column, or "VALOR FIJO"
    QString valor_fijo;
    QString tabla_referencia, campo_referencia, base_referencia;
    bool baja_linea = false;
    QString tipo_formato, formato;
};

// Look-ups and their answers during one composition: a look-up of the same
// table, column and code gives the same text for every box and every CRT.
struct ContextoArmado {
    TVlxQuery *consMic = nullptr;  // operational database
    TVlxQuery *consDNA = nullptr;  // customs reference database
    QHash<QString, QString> memoria;
};

// The package kind a CRT carried by a manifest prints: that of its CRT goods
// lines, which the customs message sends (an allocation's own kind counts
// only where its CRT line names none). `linea` > 0: that line's kind; 0: the
// kind every carried line shares, empty when they differ.
QString tipo_bulto_impreso(ContextoArmado &ctx, const Mic_CRT_t &crt, int linea = 0);

// One box (TCampo of the composition; the name TCampo is taken by the
// cached look-up tables of core).
class TCampoArmado {
public:
    QString nro_campo;
    QString nombre_campo;  // empty when IMPTE008 names no box for the code and type
    bool tieneVariasLineas = false;
    std::vector<TValor_campo> valores;  // in `orden` order

    TValor_campo *add_valor();

    // The box's lines from the current row of the print query (every row from
    // it on for a multi-line box, each row a line of its own; the query is
    // left on the row it was on).
    void armo_contenido(QStringList &lineas, FilasImpresion &cons, TVlxQuery &consMic, TVlxQuery &consDNA);
    void armo_contenido(QStringList &lineas, FilasImpresion &cons, ContextoArmado &ctx);
    // The box's lines from one given text instead of query columns.
    void armo_contenidoSinUsarConsImpr(const QString &valorCampoBD, QStringList &lineas, FilasImpresion &cons,
                                       ContextoArmado &ctx);
    // The goods-description box of a CRT carried by a MIC: one group of
    // lines per manifest line of that CRT.
    void armo_contenidoCampo38(QStringList &lineas, FilasImpresion &cons, ContextoArmado &ctx, const Mic_CRT_t &crt);

    // The numeric value the box shows, from the query: the first of its values
    // that names a column of the query. Without one, the box's text read as an
    // amount ("1,234.50"; 0 when it is no number).
    double importe(const FilasImpresion &cons, const QStringList &lineas) const;

    // ---- Look-ups (empty texts when they fail) ----
    // "select " Campo / "from " Tabla / "where codigo = " codigo: the code bare
    // when it is an integer, quoted otherwise.
    static QString Doy_Valor_Codificado(TVlxQuery &Consulta, const QString &Tabla, const QString &Campo,
                                        const QString &codigo);
    static QString Doy_Lista_Valores(TVlxQuery &Consulta, const QString &Tabla, const QString &Campo, int codigo);
    static QString Doy_Renglones_CRT(TVlxQuery &Consulta, const QString &Linea, int codigo);
    static QString Doy_Renglones_CRTSHORT(TVlxQuery &Consulta, const QString &Linea, int codigo);
    static int Doy_Origen_CRT(TVlxQuery &Consulta, int codigo);
};

// The wrap of long texts at 240 characters: while T is longer, the first 240
// characters (cut back to their last blank) become a line.
void corto_240(QString &T, QStringList &lineas, bool junto_saltos);
// The text of a box read as an amount: line ends and commas removed, trimmed,
// a point as decimal mark; 0 when it is no number.
double leo_importe(const QStringList &lineas);

class TArmado_campos {
public:
    TArmado_campos(DBConn *db, DBConn *dbDNA);
    ~TArmado_campos();
    TArmado_campos(const TArmado_campos &) = delete;
    TArmado_campos &operator=(const TArmado_campos &) = delete;

    int Count() const { return int(items_.size()); }
    TCampoArmado *get_item(int i) const { return items_.at(size_t(i)).get(); }
    void Clear() { items_.clear(); }
    TCampoArmado *add();
    // The last box of that code; a new one with the code when none.
    TCampoArmado *get_campo(const QString &nro_campo);
    TCampoArmado *get_nombre_campo(const QString &nombre);

    // The composition of a type (4 reads the rows of 3) for a company and
    // destination country: the company's rows for the country, then for
    // country 0, then the default layout (company -1, country 0), then the
    // factory rows of the reference database.
    void cargo(int tipo, int empresa, int pais_destino, bool = false);
    // The factory composition of a type, in place of what the object held.
    void cargo_dna(int tipo);
    QString doy_nombre_campo_por_codigo_campo(int tipo_doc, const QString &nro_campo);
    void cargoDatosRestantesDelCampo(int tipo_doc, const QString &nro_campo, TCampoArmado &campo);
    // The box numbers a company's layout has for a country and a document
    // type, in order.
    QStringList nros_campo(int cod_emp, int cod_pais, int tipo);
    // The replaceable data of a document type: code and description, by
    // description.
    QList<QStringList> descripcion_datos(int tipodoc);
    struct Referencias {
        QString tabla, campo, base, tipof, formato, valor;
    };
    Referencias CargoReferencias(const QString &NomCampo, const QString &nro_campo, int tipodoc);

    // Replaces the composition of a company, country and type by the boxes
    // held, in one unit; an empty one leaves the placeholder row.
    void salvo(int empresa, int pais, int tipo);
    void SalvoXEmpDocPais(int empresa, int pais, int tipo, const QString &nrocampo);
    void EliminoCFG(int cod_emp, int tipo);
    void cambio_separador_de_miles(int empresa, int pais, int tipo, const QString &separador);

private:
    // Appends the rows of an open query to the boxes, names from IMPTE008 of `tipo_doc`.
    void agrego_filas(TVlxQuery &q, int tipo_doc);
    void inserto_valores(int empresa, int pais, int tipo, const QString *nrocampo);

    std::unique_ptr<TVlxQuery> cons, consDNA, consDNA1;
    std::vector<std::unique_ptr<TCampoArmado>> items_;
};

extern TArmado_campos *armado_campos;
