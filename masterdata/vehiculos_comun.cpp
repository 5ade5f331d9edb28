#include "masterdata/vehiculos_comun.h"

#include <QComboBox>

#include "core/numeros.h"
#include "core/vlx_query.h"
#include "masterdata/tabla_maestra.h"

bool es_alfanumerico(const QString &texto)
{
    for (const QChar c : texto)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

QString normalizo_matricula(const QString &texto)
{
    int i = 0, j = texto.size();
    while (i < j && texto[i] <= ' ')
        ++i;
    while (j > i && texto[j - 1] <= ' ')
        --j;
    QString r;
    for (int k = i; k < j; ++k) {
        const QChar c = texto[k];
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            r += c;
        else if (c >= 'a' && c <= 'z')
            r += c.toUpper();
    }
    return r;
}

QString texto_capacidad(double valor)
{
    return formato_decimales(valor, 3).rightJustified(10, ' ');
}

QString capacidad_listado(double valor)
{
    return formato_decimales(valor, 3);
}

double leo_capacidad(const QString &texto, bool *ok)
{
    const QString t = texto.trimmed();
    bool bien = true;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&bien);
    if (ok)
        *ok = bien;
    return bien ? v : 0.0;
}

// ---- reference catalogues (customs reference database) ----

static TVlxQuery &cons_referencia()
{
    static TVlxQuery *q = nullptr;
    static DBConn *de = nullptr;
    if (!q || de != dbDNA) {
        delete q;
        q = new TVlxQuery(dbDNA);
        de = dbDNA;
    }
    return *q;
}

QString nombre_pais(int codigo)
{
    if (!dbDNA)
        return {};
    return primer_valor(cons_referencia(), {"select nombre from DUA00007 where codigo=" + QString::number(codigo)})
        .AsString();
}

int codigo_pais(const QString &nombre)
{
    if (!dbDNA || nombre.isEmpty())
        return 0;
    TVlxQuery &q = cons_referencia();
    return primer_valor(q, {"select codigo from DUA00007 where nombre=" + q.StrQuoted(nombre)}).AsInteger();
}

void combo_paises(QComboBox *combo)
{
    combo->clear();
    if (!dbDNA)
        return;
    OpcionesCombo op;
    op.mayusculas = true;
    cargo_combo_sql(combo, cons_referencia(), {"select nombre from DUA00007", "where tipo=1", "order by nombre"},
                    "nombre", op);
}

QString nombre_tipo_doc(int codigo)
{
    if (!dbDNA)
        return {};
    return primer_valor(cons_referencia(), {"select nombre from TR600112", "where codigo = " + QString::number(codigo)})
        .AsString();
}

int codigo_tipo_doc(const QString &nombre, int pais)
{
    if (!dbDNA || nombre.isEmpty())
        return 0;
    TVlxQuery &q = cons_referencia();
    return primer_valor(q, {"select codigo from TR600112", "where nombre = " + q.StrQuoted(nombre),
                            "and pais = " + QString::number(pais)})
        .AsInteger();
}

void combo_tipos_doc(QComboBox *combo, int pais)
{
    combo->clear();
    combo->addItem(QString());
    if (dbDNA)
        cargo_combo_sql(combo, cons_referencia(),
                        {"select nombre from TR600112", "where pais = " + QString::number(pais), "order by nombre"},
                        "nombre", [] { OpcionesCombo o; o.limpiar = false; return o; }());
    combo->setCurrentIndex(-1);
}

void anulo_en_manifiestos(DBConn *db, const QString &columna, int codigo)
{
    TVlxQuery q(db);
    if (!existe_sql(q, "select " + columna + " from TR600007 where codigo=0"))
        return;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("update TR600007");
    q.SQL().Add("set " + columna + "=0");
    q.SQL().Add("where " + columna + "=" + QString::number(codigo));
    q.ExecSQL();
}
