#include "masterdata/semis.h"

#include <QComboBox>
#include <QTreeWidget>

#include "masterdata/camiones.h"
#include "masterdata/propietarios.h"
#include "masterdata/vehiculos_comun.h"

semis_t *semis = nullptr;

const DescripcionTabla &semis_t::tabla()
{
    using T = TipoColumna;
    static const DescripcionTabla d{
        "TR600011",
        "codigo",
        {{"codigo", T::Entero}, {"matricula", T::Texto, 10}, {"propietario", T::Entero}, {"marca", T::Texto, 50},
         {"modelo", T::Texto, 50}, {"ano", T::Entero}, {"chassis", T::Texto, 50}, {"tipo", T::Entero},
         {"arrastre", T::Real}, {"cap_carga", T::Real}, {"vol_carga", T::Real}},
        {{"TR600011PX", "codigo", true}, {"TR600011X01", "matricula", false}},
        {},
        "matricula"};
    return d;
}

QString semis_t::nombre_tipo(int tipo)
{
    switch (tipo) {
    case 0: return "SemiRemolque";
    case 1: return "Acoplado";
    default: return {};
    }
}

semis_t::semis_t(DBConn *db) : t(db, tabla())
{
    se_creo_tabla = t.preparo();
}

void semis_t::inicializo()
{
    codigo = 0;
    matricula.clear();
    propietario = 0;
    marca.clear();
    modelo.clear();
    ano = 0;
    tipo = 0;
    chassis.clear();
    arrastre = cap_carga = vol_carga = 0;
}

bool semis_t::cargo(int cod)
{
    inicializo();
    if (!t.cargo(cod))
        return false;
    const TVlxQuery &q = t.cons();
    codigo = cod;
    matricula = q.FieldByName("matricula").AsString();
    propietario = q.FieldByName("propietario").AsInteger();
    marca = q.FieldByName("marca").AsString();
    modelo = q.FieldByName("modelo").AsString();
    ano = q.FieldByName("ano").AsInteger();
    tipo = q.FieldByName("tipo").AsInteger();
    chassis = q.FieldByName("chassis").AsString().trimmed();
    arrastre = q.FieldByName("arrastre").AsFloat();
    cap_carga = q.FieldByName("cap_carga").AsFloat();
    vol_carga = q.FieldByName("vol_carga").AsFloat();
    t.cons().Close();
    return true;
}

bool semis_t::cargo_semi(const QString &plate)
{
    const int cod = doy_codigo(plate);
    return cod != 0 && cargo(cod);
}

void semis_t::salvo()
{
    RegistroMaestro r;
    r.texto("matricula", matricula)
        .entero("propietario", propietario)
        .texto("marca", marca)
        .texto("modelo", modelo)
        .texto("chassis", chassis)
        .entero("tipo", tipo)
        .real("arrastre", arrastre)
        .real("cap_carga", cap_carga)
        .real("vol_carga", vol_carga)
        .entero("ano", ano);
    codigo = t.salvo(codigo, r);
}

void semis_t::cargo_combo(QComboBox *combo)
{
    OpcionesCombo op;
    op.campo_codigo = "codigo";
    cargo_combo_sql(combo, t.cons(), {"select codigo,matricula from TR600011"}, "matricula", op);
}

int semis_t::doy_codigo(const QString &plate)
{
    if (plate.trimmed().isEmpty())
        return 0;
    TVlxQuery &q = t.cons();
    return primer_valor(q, {"select codigo from TR600011 where matricula=" + q.StrQuoted(plate)}).AsInteger();
}

QString semis_t::doy_matricula(int cod)
{
    return primer_valor(t.cons(), {"select matricula from TR600011 where codigo=" + QString::number(cod)}).AsString();
}

bool semis_t::existe(int cod, const QString &plate)
{
    TVlxQuery &q = t.cons();
    return !primer_valor(q, {"select codigo from TR600011", "where codigo <> " + QString::number(cod),
                             "and matricula = " + q.StrQuoted(plate)})
                .IsNull();
}

bool semis_t::verifica_matricula(const QString &plate)
{
    return es_alfanumerico(plate);
}

QString semis_t::arreglo_matricula(const QString &plate)
{
    return normalizo_matricula(plate);
}

void semis_t::eliminar(int cod)
{
    t.elimino(cod);
}

void semis_t::eliminar_propietario(int cod_propietario)
{
    TVlxQuery &q = t.cons();
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("update TR600011 set propietario=0 where propietario=" + QString::number(cod_propietario));
    q.ExecSQL();
}

void semis_t::elimino_con_referencias(int cod)
{
    AnuloEnManifiestos manifiestos(t.db(), {"semi"});
    DBConn::Transaction tx(*t.db());
    eliminar(cod);
    if (camiones)
        camiones->eliminar_semi(cod);
    manifiestos.anulo(cod);
    tx.commit();
}

void semis_t::lista(QTreeWidget *lv, const QStringList &sql, bool tildados)
{
    cargo_lv_sql(
        lv, t.cons(), sql,
        [](const TVlxQuery &q, QTreeWidgetItem *it) {
            it->setData(0, Qt::UserRole, q.FieldByName("codigo").AsInteger());
            return QStringList{
                q.FieldByName("matricula").AsString(),
                propietarios ? propietarios->doy_nombre(q.FieldByName("propietario").AsInteger()) : QString(),
                q.FieldByName("marca").AsString(),
                q.FieldByName("modelo").AsString(),
                QString::number(q.FieldByName("ano").AsInteger()),
                q.FieldByName("chassis").AsString().trimmed(),
                nombre_tipo(q.FieldByName("tipo").AsInteger()),
                capacidad_listado(q.FieldByName("arrastre").AsFloat()),
                capacidad_listado(q.FieldByName("cap_carga").AsFloat()),
                capacidad_listado(q.FieldByName("vol_carga").AsFloat())};
        },
        tildados);
}

void semis_t::listaSemiPorPropietario(QTreeWidget *lv, const QString &nombre_propietario, const QString &plate)
{
    TVlxQuery &q = t.cons();
    QStringList sql{"select * from TR600011", "where 1 = 1"};
    if (!nombre_propietario.isEmpty())
        sql << "and propietario =" +
                   QString::number(propietarios ? propietarios->doy_codigo(nombre_propietario) : 0);
    if (!plate.isEmpty())
        sql << "and matricula=" + q.StrQuoted(plate);
    sql << "order by matricula";
    lista(lv, sql, false);
}

void semis_t::listaParaExportar(QTreeWidget *lv)
{
    lista(lv, {"select * from TR600011", "order by matricula"}, true);
}
