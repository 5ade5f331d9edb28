/*
 * Converts plates, capacities and years between typed, stored and listed text, and builds the
 * pieces of a vehicle listing. The select and the listing's text map both start from
 * con_propietario, which puts the owner's name ahead of the caller's texts, so the alias a joined
 * text gets in sql_vehiculos_por_propietario is the one textos_vehiculo gives for its column. The
 * name look-ups go through shared objects and give an empty result while those do not exist.
 */
#include "masterdata/vehiculos_comun.h"

#include "core/dbconn.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "core/referencias.h"
#include "core/vlx_query.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"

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
        // Plain ASCII ranges, so an accented letter is dropped and not turned into a capital: "áb
        // 1" gives "B1".
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            r += c;
        else if (c >= 'a' && c <= 'z')
            r += c.toUpper();
    }
    return r;
}

QString texto_capacidad(double valor) { return numero_campo(valor, 3, 10); }

QString capacidad_listado(double valor) { return formato_decimales(valor, 3); }

QString ano_listado(int ano) { return ano > 0 ? QString::number(ano) : QString(); }

double leo_capacidad(const QString &texto, bool *ok)
{
    const QString t = texto.trimmed();
    bool bien = true;
    const double v = t.isEmpty() ? 0.0 : leo_numero_tecleado(t, &bien);
    if (ok)
        *ok = bien;
    // A text that is no number gives 0 too; `ok` alone tells it from an empty edit.
    return bien ? v : 0.0;
}

// ---- reference catalogues (customs reference database) ----

QStringList nombres_paises() { return paises ? paises->nombres_tipo_1() : QStringList(); }

void elimino_con_documentos(DBConn *db, Maestro m, int codigo, const std::function<void()> &borro)
{
    anulo_referencias(db, m, codigo, borro);
}

QString nombre_propietario(int codigo) { return propietarios ? propietarios->doy_nombre(codigo) : QString(); }

namespace {
QList<TextoVehiculo> con_propietario(const QList<TextoVehiculo> &textos)
{
    return QList<TextoVehiculo>{{"propietario", "TR600006", "nombre", "nombre_propietario"}} + textos;
}
}  // namespace

QStringList columnas_vehiculo(const QStringList &propios, const QStringList &finales)
{
    return QStringList{"matricula", "propietario", "marca", "modelo", "ano", "chassis"}
           << propios << QStringList{"arrastre", "cap_carga", "vol_carga"} << finales;
}

QStringList sql_vehiculos_por_propietario(const QString &tabla, const TVlxQuery &q, const QStringList &columnas,
                                          const QString &nombre_propietario, const QString &plate,
                                          const QList<TextoVehiculo> &textos)
{
    const QList<TextoVehiculo> todos = con_propietario(textos);
    QStringList select{"v.codigo"}, joins;
    for (const QString &c : columnas) {
        bool unido = false;
        for (const TextoVehiculo &t : todos)
            unido = unido || t.columna.compare(c, Qt::CaseInsensitive) == 0;
        // A column that has a joined text is left out here, whatever its letter case; its alias is
        // selected below in its place.
        if (!unido)
            select << "v." + c;
    }
    for (int i = 0; i < todos.size(); ++i) {
        const TextoVehiculo &t = todos[i];
        // The owner's join is t1, being first in the list. A left join keeps the vehicles whose
        // code finds no row.
        const QString x = "t" + QString::number(i + 1);
        select << x + "." + t.texto + " as " + t.alias;
        // codigo is each table's unique key: one row or none per vehicle.
        joins << "left join " + t.tabla + " " + x + " on " + x + ".codigo = v." + t.columna;
    }
    QStringList sql{"select " + select.join(", ") + " from " + tabla + " v"};
    // The fixed condition lets each filter start with "and", whichever of them are present.
    sql << joins << "where 1 = 1";
    if (!nombre_propietario.isEmpty())
        sql << "and v.propietario =" + QString::number(propietarios ? propietarios->doy_codigo(nombre_propietario) : 0);
    if (!plate.isEmpty())
        sql << "and v.matricula=" + q.StrQuoted(plate);
    sql << "order by v.matricula";
    return sql;
}

TextosListado textos_vehiculo(const QList<TextoVehiculo> &textos)
{
    TextosListado r;
    for (const TextoVehiculo &t : con_propietario(textos))
        r.columnas.insert(t.columna.toLower(), t.alias);
    return r;
}
