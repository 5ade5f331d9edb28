#include "masterdata/chofer.h"

#include <QComboBox>
#include <QTreeWidget>

#include "masterdata/camiones.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/vehiculos_comun.h"

chofer_t *chofer = nullptr;

const DescripcionTabla &chofer_t::tabla()
{
    using T = TipoColumna;
    // The code index is unique, so two workstations saving a new driver at the
    // same moment get different codes (the key reservation retries).
    static const DescripcionTabla d{
        "TR600028",
        "codigo",
        {{"codigo", T::Entero}, {"nombre", T::Texto, 240}, {"direccion", T::Texto, 240},
         {"telefono1", T::Texto, 100}, {"nro_doc", T::Texto, 15}, {"pais", T::Entero}, {"tipo_doc", T::Entero}},
        {{"TR600028PX", "codigo", true}, {"TR600028X01", "nombre", false}},
        {},
        "nombre",
        "select codigo from TR600028"};
    return d;
}

chofer_t::chofer_t(DBConn *db) : t(db, tabla())
{
    se_creo_tabla = t.preparo();
}

void chofer_t::inicializo()
{
    Codigo = 0;
    nombre.clear();
    direccion.clear();
    pais = 0;
    tipo_doc = 0;
    nro_doc.clear();
    telefono1.clear();
}

bool chofer_t::cargo(int cod)
{
    if (!t.cargo(cod))
        return false;
    const TVlxQuery &q = t.cons();
    Codigo = cod;
    nombre = q.FieldByName("nombre").AsString();
    direccion = q.FieldByName("direccion").AsString().trimmed();
    pais = q.FieldByName("pais").AsInteger();
    tipo_doc = q.FieldByName("tipo_doc").AsInteger();
    nro_doc = q.FieldByName("nro_doc").AsString().trimmed();
    telefono1 = q.FieldByName("telefono1").AsString();
    t.cons().Close();
    return true;
}

bool chofer_t::CargoPorNombre(const QString &nom)
{
    const int cod = t.doy_codigo(nom);
    return cod != 0 && cargo(cod);
}

void chofer_t::salvo()
{
    RegistroMaestro r;
    r.texto("nombre", nombre)
        .texto("direccion", direccion)
        .entero("tipo_doc", tipo_doc)
        .texto("nro_doc", nro_doc)
        .texto("telefono1", telefono1)
        .entero("pais", pais);
    Codigo = t.salvo(Codigo, r);
}

void chofer_t::cargo_combo(QComboBox *combo)
{
    cargo_combo_sql(combo, t.cons(), {"select nombre from TR600028", "order by nombre"}, "nombre");
}

int chofer_t::doy_codigo(const QString &nom)
{
    return t.doy_codigo(nom.trimmed().toUpper());
}

QString chofer_t::doy_nombre(int cod)
{
    return t.doy_nombre(cod);
}

void chofer_t::elimino(int cod)
{
    t.elimino(cod);
}

void chofer_t::elimino_con_referencias(int cod)
{
    elimino_con_manifiestos(t.db(), {"chofer", "segundoChofer"}, cod, [&] {
        elimino(cod);
        if (camiones)
            camiones->elimino_chofer(cod);
    });
}

void chofer_t::lista(QTreeWidget *lv, const QStringList &sql, bool tildados)
{
    cargo_lv_sql(
        lv, t.cons(), sql,
        [](const TVlxQuery &q, QTreeWidgetItem *it) {
            it->setData(0, Qt::UserRole, q.FieldByName("codigo").AsInteger());
            return QStringList{q.FieldByName("nombre").AsString(),
                               q.FieldByName("direccion").AsString().trimmed(),
                               nombre_pais(q.FieldByName("pais").AsInteger()),
                               referencias::nombre_tipo_doc(q.FieldByName("tipo_doc").AsInteger()),
                               q.FieldByName("nro_doc").AsString().trimmed(),
                               q.FieldByName("telefono1").AsString()};
        },
        tildados);
}

void chofer_t::listaParaExportar(QTreeWidget *lv)
{
    lista(lv, {"select * from TR600028", "order by nombre"}, true);
}

void chofer_t::listaPorNombreDocumento(QTreeWidget *lv, const QString &nom, const QString &documento)
{
    TVlxQuery &q = t.cons();
    QStringList sql{"select * from TR600028", "where 1 = 1"};
    if (!nom.isEmpty())
        sql << "and nombre like " + q.StrQuoted("%" + nom + "%");
    if (!documento.isEmpty())
        sql << "and nro_doc like " + q.StrQuoted("%" + documento + "%");
    sql << "order by nombre";
    lista(lv, sql, false);
}
