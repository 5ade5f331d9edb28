#include "masterdata/empresas_referencias.h"

#include <QComboBox>
#include <functional>

#include "masterdata/aduanas.h"
#include "masterdata/lugares.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"
#include "core/tabla_descripcion.h"

namespace referencias {

namespace {

// Look-ups on the reference database; nothing (0, empty) when it is not open
// or the table is missing, so a window still opens on a partial reference
// database.
template <typename F>
auto en_dna(F f, decltype(f(std::declval<TVlxQuery &>())) defecto)
{
    if (!dbDNA)
        return defecto;
    TVlxQuery q(dbDNA, true);
    try {
        return f(q);
    } catch (const DbError &) {
        return defecto;
    }
}

// The first value a statement gives on the reference database (a null value
// when there is none).
TVlxField valor_dna(const std::function<QStringList(const TVlxQuery &)> &lineas)
{
    return en_dna([&](TVlxQuery &q) { return primer_valor(q, lineas(q)); }, TVlxField());
}

TVlxField valor_dna(const QStringList &lineas)
{
    return valor_dna([&](const TVlxQuery &) { return lineas; });
}

// Fills the combo from a statement on the reference database; false when the
// statement could not run.
bool combo_dna(QComboBox *combo, const std::function<QStringList(const TVlxQuery &)> &lineas, const QString &campo,
               const OpcionesCombo &op)
{
    return en_dna(
        [&](TVlxQuery &q) {
            cargo_combo_sql(combo, q, lineas(q), campo, op);
            return true;
        },
        false);
}

bool combo_dna(QComboBox *combo, const QStringList &lineas, const QString &campo, const OpcionesCombo &op)
{
    return combo_dna(combo, [&](const TVlxQuery &) { return lineas; }, campo, op);
}

}  // namespace

void cargo_paises_tipo_1(QComboBox *combo)
{
    if (paises) {
        paises->cargo_combo_tipo_1(combo);
        return;
    }
    combo->clear();
    OpcionesCombo op;
    op.mayusculas = true;
    if (combo_dna(combo, {"select nombre from DUA00007", "where tipo=1", "order by nombre"}, "nombre", op))
        combo->setCurrentIndex(-1);
}

void cargo_paises_sin_eleccion(QComboBox *combo)
{
    cargo_paises_tipo_1(combo);
    combo->setCurrentIndex(-1);
}

int codigo_pais(const QString &nombre) { return ::codigo_pais(nombre); }

QString nombre_pais(int codigo) { return ::nombre_pais(codigo).toUpper(); }

QString prefijo_pais(int codigo)
{
    if (paises)
        return paises->doy_prefijo(codigo).trimmed();
    return valor_dna({"select prefijo from DUA00007", "where codigo = " + QString::number(codigo)})
        .AsString()
        .trimmed();
}

void cargo_tipos_doc(QComboBox *combo, int pais)
{
    if (Tipo_Doc_Personal) {
        Tipo_Doc_Personal->cargo_combo(combo, pais);
        combo->setCurrentIndex(-1);
        return;
    }
    combo->clear();
    combo->addItem(QString());
    OpcionesCombo op;
    op.limpiar = false;
    op.campo_codigo = "codigo";
    combo_dna(combo, {"select codigo, nombre from TR600112", "where pais = " + QString::number(pais), "order by nombre"},
              "nombre", op);
    combo->setCurrentIndex(-1);
}

int codigo_tipo_doc(const QString &nombre, int pais)
{
    if (Tipo_Doc_Personal)
        return nombre.isEmpty() ? 0 : Tipo_Doc_Personal->doy_codigo(nombre, pais);
    if (nombre.isEmpty())
        return 0;
    return valor_dna([&](const TVlxQuery &q) {
               return QStringList{"select codigo from TR600112", "where nombre = " + q.StrQuoted(nombre),
                                  "and pais = " + QString::number(pais)};
           })
        .AsInteger();
}

QString nombre_tipo_doc(int codigo)
{
    if (Tipo_Doc_Personal)
        return Tipo_Doc_Personal->doy_nombre(codigo);
    return valor_dna({"select nombre from TR600112", "where codigo = " + QString::number(codigo)}).AsString();
}

TextosListado textos_tipos_doc(const QStringList &columnas)
{
    TextosListado r;
    const QHash<int, QString> n = Tipo_Doc_Personal ? Tipo_Doc_Personal->nombres() : QHash<int, QString>();
    for (const QString &c : columnas)
        r.nombres.insert(c.toLower(), n);
    return r;
}

void cargo_tipos_doc_dgi(QComboBox *combo)
{
    if (tipo_doc_DGI) {
        tipo_doc_DGI->cargo_combo(combo);
        combo->setCurrentIndex(-1);
        return;
    }
    combo->clear();
    OpcionesCombo op;
    op.campo_codigo = "codigo";
    combo_dna(combo, {"select codigo, nombre from DGI00018", "order by nombre"}, "nombre", op);
    combo->setCurrentIndex(-1);
}

int codigo_tipo_doc_dgi(const QString &nombre)
{
    if (tipo_doc_DGI)
        return nombre.isEmpty() ? 0 : tipo_doc_DGI->doy_codigo(nombre);
    if (nombre.isEmpty())
        return 0;
    return valor_dna([&](const TVlxQuery &q) {
               return QStringList{"select codigo from DGI00018", "where nombre = " + q.StrQuoted(nombre)};
           })
        .AsInteger();
}

QString nombre_tipo_doc_dgi(int codigo)
{
    if (tipo_doc_DGI)
        return tipo_doc_DGI->doy_nombre(codigo);
    return valor_dna({"select nombre from DGI00018", "where codigo = " + QString::number(codigo)}).AsString();
}

void cargo_lugares(QComboBox *combo, const QString &prefijo)
{
    if (lugares) {
        lugares->cargo_combo(prefijo, combo);
        combo->model()->sort(0);
        combo->setCurrentIndex(-1);
        return;
    }
    combo->clear();
    OpcionesCombo op;
    op.ordenar = true;
    combo_dna(
        combo,
        [&](const TVlxQuery &q) {
            return QStringList{"select nombre from DUA00132", "where pais=" + q.StrQuoted(prefijo), "order by nombre"};
        },
        "nombre", op);
    combo->setCurrentIndex(-1);
}

QString iso_lugar(const QString &prefijo, const QString &nombre)
{
    if (lugares)
        return lugares->doy_iso_por_pais_y_nombre(prefijo, nombre);
    return en_dna(
        [&](TVlxQuery &q) {
            q.Open({"select * from DUA00132", "where pais=" + q.StrQuoted(prefijo), "and nombre=" + q.StrQuoted(nombre)});
            QString r;
            if (!q.Eof())
                r = q.FieldByName("pais").AsString().trimmed() + " " + q.FieldByName("lugar").AsString().trimmed();
            q.Close();
            return r;
        },
        QString());
}

void cargo_aduanas(QComboBox *combo, int pais)
{
    if (aduanas) {
        aduanas->CargoCombo(combo, pais);
        combo->insertItem(0, QString());
        combo->setCurrentIndex(-1);
        return;
    }
    combo->clear();
    combo->addItem(QString());
    OpcionesCombo op;
    op.limpiar = false;
    combo_dna(combo, {"select Nombre from DUA00002", "where pais = " + QString::number(pais)}, "Nombre", op);
    combo->setCurrentIndex(-1);
}

int codigo_aduana(const QString &nombre, int pais)
{
    if (nombre.isEmpty())
        return 0;
    if (aduanas)
        return aduanas->Doy_Codigo_Por_Nombre_y_Pais(nombre, pais);
    return valor_dna([&](const TVlxQuery &q) {
               return QStringList{"select Codigo from DUA00002", "where Nombre = " + q.StrQuoted(nombre),
                                  "and Pais = " + QString::number(pais)};
           })
        .AsInteger();
}

}  // namespace referencias
