#include "masterdata/vehiculos_comun.h"

#include <QComboBox>

#include "core/dbconn.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "core/vlx_query.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "core/tabla_descripcion.h"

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

// These look-ups serve only while the catalogue objects are not built; a query
// of their own per call never outlives the connection it was made on.

void combo_paises(QComboBox *combo)
{
    if (paises) {
        paises->cargo_combo_tipo_1(combo);
        return;
    }
    combo->clear();
    if (!dbDNA)
        return;
    OpcionesCombo op;
    op.mayusculas = true;
    TVlxQuery q(dbDNA);
    cargo_combo_sql(combo, q, {"select nombre from DUA00007", "where tipo=1", "order by nombre"}, "nombre", op);
}

AnuloEnManifiestos::AnuloEnManifiestos(DBConn *db, const QStringList &columnas) : db_(db)
{
    TVlxQuery q(db);
    for (const QString &c : columnas)
        if (existe_sql(q, "select " + c + " from TR600007 where codigo=0"))
            existentes_ << c;
}

void AnuloEnManifiestos::anulo(int codigo)
{
    TVlxQuery q(db_);
    for (const QString &c : existentes_)
        q.ExecSQL({"update TR600007", "set " + c + "=0", "where " + c + "=" + QString::number(codigo)});
}

void elimino_con_manifiestos(DBConn *db, const QStringList &columnas, int codigo, const std::function<void()> &borro)
{
    AnuloEnManifiestos manifiestos(db, columnas);
    DBConn::Transaction tx(*db);
    borro();
    manifiestos.anulo(codigo);
    tx.commit();
}

// ---- the columns trucks and semi-trailers share ----

void DatosVehiculo::limpio_vehiculo()
{
    matricula.clear();
    propietario = 0;
    marca.clear();
    modelo.clear();
    ano = 0;
    chassis.clear();
    arrastre = cap_carga = vol_carga = 0;
}

void DatosVehiculo::leo_vehiculo(const TVlxQuery &q)
{
    matricula = q.FieldByName("matricula").AsString();
    propietario = q.FieldByName("propietario").AsInteger();
    marca = q.FieldByName("marca").AsString();
    modelo = q.FieldByName("modelo").AsString();
    ano = q.FieldByName("ano").AsInteger();
    chassis = q.FieldByName("chassis").AsString().trimmed();
    arrastre = q.FieldByName("arrastre").AsFloat();
    cap_carga = q.FieldByName("cap_carga").AsFloat();
    vol_carga = q.FieldByName("vol_carga").AsFloat();
}

RegistroMaestro DatosVehiculo::registro_vehiculo(const RegistroMaestro &propios) const
{
    RegistroMaestro r;
    r.texto("matricula", matricula)
        .entero("propietario", propietario)
        .texto("marca", marca)
        .texto("modelo", modelo)
        .texto("chassis", chassis)
        .agrego(propios)
        .real("arrastre", arrastre)
        .real("cap_carga", cap_carga)
        .real("vol_carga", vol_carga)
        .entero("ano", ano);
    return r;
}

QStringList fila_vehiculo(const TVlxQuery &q, const QStringList &propios)
{
    return QStringList{q.FieldByName("matricula").AsString(),
                       propietarios ? propietarios->doy_nombre(q.FieldByName("propietario").AsInteger()) : QString(),
                       q.FieldByName("marca").AsString(),
                       q.FieldByName("modelo").AsString(),
                       QString::number(q.FieldByName("ano").AsInteger()),
                       q.FieldByName("chassis").AsString().trimmed()}
           << propios
           << QStringList{capacidad_listado(q.FieldByName("arrastre").AsFloat()),
                          capacidad_listado(q.FieldByName("cap_carga").AsFloat()),
                          capacidad_listado(q.FieldByName("vol_carga").AsFloat())};
}

QStringList sql_vehiculos_por_propietario(const QString &tabla, const TVlxQuery &q,
                                          const QString &nombre_propietario, const QString &plate)
{
    QStringList sql{"select * from " + tabla, "where 1 = 1"};
    if (!nombre_propietario.isEmpty())
        sql << "and propietario =" +
                   QString::number(propietarios ? propietarios->doy_codigo(nombre_propietario) : 0);
    if (!plate.isEmpty())
        sql << "and matricula=" + q.StrQuoted(plate);
    sql << "order by matricula";
    return sql;
}
