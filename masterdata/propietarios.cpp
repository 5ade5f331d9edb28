#include "masterdata/propietarios.h"

#include <QComboBox>
#include <QTreeWidget>

#include "masterdata/camiones.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/semis.h"
#include "masterdata/vehiculos_comun.h"

propietarios_t *propietarios = nullptr;

const DescripcionTabla &propietarios_t::tabla()
{
    using T = TipoColumna;
    static const DescripcionTabla d{
        "TR600006",
        "codigo",
        {{"codigo", T::Entero}, {"nombre", T::Texto, 240}, {"direccion", T::Texto, 240}, {"pais", T::Entero},
         {"tipo_doc", T::Entero}, {"nro_doc", T::Texto, 50}, {"tipo_doc_rep", T::Entero},
         {"nro_doc_rep", T::Texto, 50}, {"telefono1", T::Texto, 50}, {"telefono2", T::Texto, 50},
         {"fax", T::Texto, 50}, {"rol", T::Texto, 50}, {"email", T::Texto, 240}, {"contacto", T::Texto, 240}},
        {{"TR600006PX", "codigo", true}, {"TR600006X01", "nombre", false}},
        {}};
    return d;
}

propietarios_t::propietarios_t(DBConn *db) : t(db, tabla())
{
    se_creo_tabla = t.preparo();
}

void propietarios_t::inicializo()
{
    codigo = 0;
    nombre.clear();
    direccion.clear();
    pais = tipo_doc = tipo_doc_rep = 0;
    nro_doc.clear();
    nro_doc_rep.clear();
    telefono1.clear();
    telefono2.clear();
    fax.clear();
    contacto.clear();
    email.clear();
    rol.clear();
}

bool propietarios_t::cargo(int cod)
{
    if (!t.cargo(cod))
        return false;
    const TVlxQuery &q = t.cons();
    codigo = cod;
    nombre = q.FieldByName("nombre").AsString();
    direccion = q.FieldByName("direccion").AsString();
    pais = q.FieldByName("pais").AsInteger();
    tipo_doc = q.FieldByName("tipo_doc").AsInteger();
    nro_doc = q.FieldByName("nro_doc").AsString();
    tipo_doc_rep = q.FieldByName("tipo_doc_rep").AsInteger();
    nro_doc_rep = q.FieldByName("nro_doc_rep").AsString();
    telefono1 = q.FieldByName("telefono1").AsString();
    telefono2 = q.FieldByName("telefono2").AsString();
    fax = q.FieldByName("fax").AsString();
    contacto = q.FieldByName("contacto").AsString();
    email = q.FieldByName("email").AsString();
    rol = q.FieldByName("rol").AsString();
    return true;
}

void propietarios_t::cargo_combo(QComboBox *combo)
{
    combo->clear();
    combo->addItem(QString());
    OpcionesCombo op;
    op.campo_codigo = "codigo";
    op.limpiar = false;
    cargo_combo_sql(combo, t.cons(), {"select nombre,codigo from TR600006", "order by nombre"}, "nombre", op);
    combo->setCurrentIndex(-1);
}

void propietarios_t::salvo()
{
    RegistroMaestro r;
    r.texto("direccion", direccion)
        .texto("nombre", nombre)
        .entero("pais", pais)
        .entero("tipo_doc", tipo_doc)
        .texto("nro_doc", nro_doc)
        .entero("tipo_doc_rep", tipo_doc_rep)
        .texto("nro_doc_rep", nro_doc_rep)
        .texto("telefono1", telefono1)
        .texto("telefono2", telefono2)
        .texto("fax", fax)
        .texto("email", email)
        .texto("rol", rol)
        .texto("contacto", contacto);
    codigo = t.salvo(codigo, r);
}

bool propietarios_t::existe_nombre(const QString &nom, int cod)
{
    return t.existe_nombre(nom, cod);
}

int propietarios_t::doy_codigo(const QString &nom)
{
    return t.doy_codigo(nom);
}

QString propietarios_t::doy_nombre(int cod)
{
    return t.doy_nombre(cod);
}

void propietarios_t::eliminar(int cod)
{
    t.elimino(cod);
}

void propietarios_t::elimino_con_vehiculos(int cod)
{
    DBConn::Transaction tx(*t.db());
    eliminar(cod);
    if (camiones)
        camiones->eliminar_propietario(cod);
    if (semis)
        semis->eliminar_propietario(cod);
    tx.commit();
}

void propietarios_t::listaParaExportar(QTreeWidget *lv)
{
    cargo_lv_sql(
        lv, t.cons(), {"select * from TR600006", "order by nombre"},
        [](const TVlxQuery &q, QTreeWidgetItem *) {
            return QStringList{q.FieldByName("nombre").AsString(),
                               q.FieldByName("direccion").AsString(),
                               nombre_pais(q.FieldByName("pais").AsInteger()),
                               referencias::nombre_tipo_doc(q.FieldByName("tipo_doc").AsInteger()),
                               q.FieldByName("nro_doc").AsString(),
                               referencias::nombre_tipo_doc(q.FieldByName("tipo_doc_rep").AsInteger()),
                               q.FieldByName("nro_doc_rep").AsString(),
                               q.FieldByName("telefono1").AsString(),
                               q.FieldByName("telefono2").AsString(),
                               q.FieldByName("fax").AsString(),
                               q.FieldByName("contacto").AsString(),
                               q.FieldByName("email").AsString(),
                               q.FieldByName("rol").AsString()};
        },
        true);
}
