#include "masterdata/empresas_referencias.h"

#include <QComboBox>

#include "masterdata/aduanas.h"
#include "masterdata/lugares.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/tabla_maestra.h"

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

}  // namespace

void cargo_paises_tipo_1(QComboBox *combo)
{
    if (paises) {
        paises->cargo_combo_tipo_1(combo);
        return;
    }
    combo->clear();
    en_dna(
        [&](TVlxQuery &q) {
            OpcionesCombo op;
            op.mayusculas = true;
            cargo_combo_sql(combo, q, {"select nombre from DUA00007", "where tipo=1", "order by nombre"}, "nombre",
                            op);
            combo->setCurrentIndex(-1);
            return 0;
        },
        0);
}

int codigo_pais(const QString &nombre)
{
    if (nombre.isEmpty())
        return 0;
    if (paises) {
        if (const int c = paises->doy_codigo(nombre))
            return c;
    }
    return en_dna(
        [&](TVlxQuery &q) {
            return primer_valor(q, {"select codigo from DUA00007", "where upper(nombre) = " +
                                                                          q.StrQuoted(nombre.toUpper())})
                .AsInteger();
        },
        0);
}

QString nombre_pais(int codigo)
{
    if (codigo == 0)
        return {};
    if (paises) {
        const QString n = paises->doy_nombre(codigo);
        if (!n.isEmpty())
            return n.toUpper();
    }
    return en_dna(
        [&](TVlxQuery &q) {
            return primer_valor(q, {"select nombre from DUA00007", "where codigo = " + QString::number(codigo)})
                .AsString()
                .toUpper();
        },
        QString());
}

QString prefijo_pais(int codigo)
{
    if (paises)
        return paises->doy_prefijo(codigo).trimmed();
    return en_dna(
        [&](TVlxQuery &q) {
            return primer_valor(q, {"select prefijo from DUA00007", "where codigo = " + QString::number(codigo)})
                .AsString()
                .trimmed();
        },
        QString());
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
    en_dna(
        [&](TVlxQuery &q) {
            OpcionesCombo op;
            op.limpiar = false;
            op.campo_codigo = "codigo";
            cargo_combo_sql(combo, q,
                            {"select codigo, nombre from TR600112", "where pais = " + QString::number(pais),
                             "order by nombre"},
                            "nombre", op);
            return 0;
        },
        0);
    combo->setCurrentIndex(-1);
}

int codigo_tipo_doc(const QString &nombre, int pais)
{
    if (Tipo_Doc_Personal)
        return nombre.isEmpty() ? 0 : Tipo_Doc_Personal->doy_codigo(nombre, pais);
    if (nombre.isEmpty())
        return 0;
    return en_dna(
        [&](TVlxQuery &q) {
            return primer_valor(q, {"select codigo from TR600112", "where nombre = " + q.StrQuoted(nombre),
                                    "and pais = " + QString::number(pais)})
                .AsInteger();
        },
        0);
}

QString nombre_tipo_doc(int codigo)
{
    if (Tipo_Doc_Personal)
        return Tipo_Doc_Personal->doy_nombre(codigo);
    return en_dna(
        [&](TVlxQuery &q) {
            return primer_valor(q, {"select nombre from TR600112", "where codigo = " + QString::number(codigo)})
                .AsString();
        },
        QString());
}

void cargo_tipos_doc_dgi(QComboBox *combo)
{
    if (tipo_doc_DGI) {
        tipo_doc_DGI->cargo_combo(combo);
        combo->setCurrentIndex(-1);
        return;
    }
    combo->clear();
    en_dna(
        [&](TVlxQuery &q) {
            OpcionesCombo op;
            op.campo_codigo = "codigo";
            cargo_combo_sql(combo, q, {"select codigo, nombre from DGI00018", "order by nombre"}, "nombre", op);
            return 0;
        },
        0);
    combo->setCurrentIndex(-1);
}

int codigo_tipo_doc_dgi(const QString &nombre)
{
    if (tipo_doc_DGI)
        return nombre.isEmpty() ? 0 : tipo_doc_DGI->doy_codigo(nombre);
    if (nombre.isEmpty())
        return 0;
    return en_dna(
        [&](TVlxQuery &q) {
            return primer_valor(q, {"select codigo from DGI00018", "where nombre = " + q.StrQuoted(nombre)})
                .AsInteger();
        },
        0);
}

QString nombre_tipo_doc_dgi(int codigo)
{
    if (tipo_doc_DGI)
        return tipo_doc_DGI->doy_nombre(codigo);
    return en_dna(
        [&](TVlxQuery &q) {
            return primer_valor(q, {"select nombre from DGI00018", "where codigo = " + QString::number(codigo)})
                .AsString();
        },
        QString());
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
    en_dna(
        [&](TVlxQuery &q) {
            OpcionesCombo op;
            op.ordenar = true;
            cargo_combo_sql(combo, q,
                            {"select nombre from DUA00132", "where pais=" + q.StrQuoted(prefijo), "order by nombre"},
                            "nombre", op);
            return 0;
        },
        0);
    combo->setCurrentIndex(-1);
}

QString iso_lugar(const QString &prefijo, const QString &nombre)
{
    if (lugares)
        return lugares->doy_iso_por_pais_y_nombre(prefijo, nombre);
    return en_dna(
        [&](TVlxQuery &q) {
            q.Close();
            q.SQL().Clear();
            q.SQL().Add("select * from DUA00132");
            q.SQL().Add("where pais=" + q.StrQuoted(prefijo));
            q.SQL().Add("and nombre=" + q.StrQuoted(nombre));
            q.Open();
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
    en_dna(
        [&](TVlxQuery &q) {
            OpcionesCombo op;
            op.limpiar = false;
            cargo_combo_sql(combo, q, {"select Nombre from DUA00002", "where pais = " + QString::number(pais)},
                            "Nombre", op);
            return 0;
        },
        0);
    combo->setCurrentIndex(-1);
}

int codigo_aduana(const QString &nombre, int pais)
{
    if (nombre.isEmpty())
        return 0;
    if (aduanas)
        return aduanas->Doy_Codigo_Por_Nombre_y_Pais(nombre, pais);
    return en_dna(
        [&](TVlxQuery &q) {
            return primer_valor(q, {"select Codigo from DUA00002", "where Nombre = " + q.StrQuoted(nombre),
                                    "and Pais = " + QString::number(pais)})
                .AsInteger();
        },
        0);
}

}  // namespace referencias
