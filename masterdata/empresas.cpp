#include "masterdata/empresas.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>

#include "core/fechas.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/paises.h"

transportista_t *transportista = nullptr;
despachante_t *despachante = nullptr;
empresa_t *empresa = nullptr;

// ---------------------------------------------------------------- companies

const DescripcionTabla &empresas_t::tabla()
{
    static const DescripcionTabla d{"TR600110",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"nombre", TipoColumna::Texto, 240},
                                     {"direccion", TipoColumna::Texto, 240},
                                     {"ciudad", TipoColumna::Texto, 200},
                                     {"pais", TipoColumna::Entero},
                                     {"telefono", TipoColumna::Texto, 50},
                                     {"telefono1", TipoColumna::Texto, 50},
                                     {"fax", TipoColumna::Texto, 50},
                                     {"tipo_doc", TipoColumna::Entero},
                                     {"tipodocumentoDGI", TipoColumna::Entero},
                                     {"nro_doc", TipoColumna::Texto, 50},
                                     {"contacto", TipoColumna::Texto, 240}},
                                    {{"TR600110PX", "codigo", true}, {"TR600110X01", "nombre", false}},
                                    // Tables of older versions lack these; tipodocumentoDGI is
                                    // already part of a table created now.
                                    {{"tipodocumentoDGI", TipoColumna::Entero},
                                     {"facturacion", TipoColumna::Entero},
                                     {"userdna", TipoColumna::Texto, 50},
                                     {"passdna", TipoColumna::Texto, 50}},
                                    "nombre",
                                    {},
                                    true};
    return d;
}

empresas_t::empresas_t(DBConn *db, int categoria) : t(db, tabla()), tipo(categoria)
{
    se_creo_tabla = t.preparo({"create table TR600111 (id_empresa integer,id_categoria integer)",
                               "create unique index TR600111PX on TR600111 (id_empresa,id_categoria)"});
}

void empresas_t::inicializo()
{
    codigo = 0;
    nombre.clear();
    direccion.clear();
    ciudad.clear();
    pais = 0;
    telefono.clear();
    telefono1.clear();
    fax.clear();
    tipo_doc = 0;
    nro_doc.clear();
    TipoDocumentoDGI = 0;
    contacto.clear();
    empresa_factura.clear();
    mostrarEnFacturacion = false;
    userdna.clear();
    passdna.clear();
}

bool empresas_t::cargo_empresa(int cod)
{
    if (!t.cargo(cod)) {
        cons().Close();
        return false;
    }
    const TVlxQuery &q = cons();
    codigo = q.FieldByName("codigo").AsInteger();
    nombre = q.FieldByName("nombre").AsString();
    direccion = q.FieldByName("direccion").AsString();
    ciudad = q.FieldByName("ciudad").AsString();
    pais = q.FieldByName("pais").AsInteger();
    telefono = q.FieldByName("telefono").AsString();
    telefono1 = q.FieldByName("telefono1").AsString();
    fax = q.FieldByName("fax").AsString();
    tipo_doc = q.FieldByName("tipo_doc").AsInteger();
    TipoDocumentoDGI = q.FieldByName("tipodocumentoDGI").AsInteger();
    nro_doc = q.FieldByName("nro_doc").AsString();
    contacto = q.FieldByName("contacto").AsString();
    mostrarEnFacturacion = q.FieldByName("facturacion").AsInteger() == 1;
    userdna = q.FieldByName("userdna").AsString();
    passdna = q.FieldByName("passdna").AsString();
    // Only databases that already had it carry the invoicing reference.
    empresa_factura = q.HasField("empresa_factura") ? q.FieldByName("empresa_factura").AsString() : QString();
    cons().Close();
    return true;
}

void empresas_t::salvo_clave_dna(int cod)
{
    // Bound values: the web-service password never becomes part of a
    // statement text, so neither an error message nor the SQL log shows it.
    const QString sql = "update TR600110 set userdna=?, passdna=? where codigo=?";
    anoto_sql(t.db(), sql);
    QSqlQuery q(t.db()->db());
    if (!q.prepare(sql))
        throw DbError(sql, q.lastError().text(), q.lastError().nativeErrorCode());
    q.addBindValue(tabla().ajusto("userdna", userdna));
    q.addBindValue(tabla().ajusto("passdna", passdna));
    q.addBindValue(cod);
    if (!q.exec())
        throw DbError(sql, q.lastError().text(), q.lastError().nativeErrorCode());
}

int empresas_t::salvo(const std::function<void(int)> &mas)
{
    RegistroMaestro r;
    r.texto("nombre", nombre.toUpper())
        .texto("direccion", direccion.toUpper())
        .texto("ciudad", ciudad.toUpper())
        .entero("pais", pais)
        .texto("telefono", telefono)
        .texto("telefono1", telefono1)
        .texto("fax", fax)
        .entero("tipo_doc", tipo_doc)
        .entero("tipodocumentoDGI", TipoDocumentoDGI)
        .texto("nro_doc", nro_doc)
        .texto("contacto", contacto)
        .bandera("facturacion", mostrarEnFacturacion);
    codigo = t.salvo(codigo, r, [&](int cod) {
        salvo_clave_dna(cod);
        TVlxQuery &q = cons();
        // The invoicing reference exists only in databases that already had
        // the column; elsewhere it is not written. The probe runs under a
        // savepoint, so its failure leaves the unit intact.
        if (existe_sql(q, "select empresa_factura from TR600110 where codigo=0")) {
            q.ExecSQL({"update TR600110 set ", "empresa_factura=" + q.StrQuoted(empresa_factura.left(50)),
                       "where codigo=" + QString::number(cod)});
        }
        q.Open({"select * from TR600111", "where id_empresa=" + QString::number(cod),
                "and id_categoria=" + QString::number(tipo)});
        const bool tiene = !q.Eof();
        q.Close();
        if (!tiene) {
            q.ExecSQL({"insert into TR600111 values (" + QString::number(cod) + "," + QString::number(tipo) + ")"});
        }
        if (mas)
            mas(cod);
    });
    return codigo;
}

bool empresas_t::existe_nombre(const QString &n, int cod)
{
    TVlxQuery &q = cons();
    q.Open({"select e.codigo from TR600110 e,TR600111 c where e.nombre=" + q.StrQuoted(n),
            "and e.codigo<>" + QString::number(cod), "and e.codigo=c.id_empresa",
            "and c.id_categoria=" + QString::number(tipo)});
    const bool r = !q.Eof();
    q.Close();
    return r;
}

int empresas_t::doy_codigo(const QString &n)
{
    return primer_valor(cons(), {"select codigo from TR600110 where nombre=" + cons().StrQuoted(n)}).AsInteger();
}

int empresas_t::doy_codigo_por_nro_documento(const QString &n)
{
    return primer_valor(cons(), {"select codigo from TR600110 where nro_doc=" + cons().StrQuoted(n)}).AsInteger();
}

QString empresas_t::doy_nombre(int cod)
{
    return primer_valor(cons(), {"select nombre from TR600110 where codigo=" + QString::number(cod)}).AsString();
}

void empresas_t::cargo_combo(QComboBox *combo, int facturacion)
{
    QStringList l{"select e.codigo, e.nombre", "from TR600110 e, TR600111 c", "where c.id_empresa=e.codigo",
                  "and c.id_categoria=" + QString::number(tipo)};
    if (facturacion > 0)
        l << "and e.facturacion =" + QString::number(facturacion);
    l << "order by e.nombre";
    OpcionesCombo op;
    op.campo_codigo = "codigo";
    cargo_combo_sql(combo, cons(), l, "nombre", op);
}

void empresas_t::cargo_combo_por_pais(QComboBox *combo, int p)
{
    cargo_combo_sql(combo, cons(),
                    {"select e.codigo, e.nombre", "from TR600110 e, TR600111 c", "where c.id_empresa=e.codigo",
                     "and c.id_categoria=" + QString::number(tipo), "and e.pais=" + QString::number(p)},
                    "nombre");
}

void empresas_t::cargo_combo_tiene_mics(QComboBox *combo)
{
    cargo_combo_sql(combo, cons(),
                    {"select distinct e.nombre from TR600110 e, TR600007 m", "where e.codigo = m.empresa",
                     "order by nombre"},
                    "nombre");
}

void empresas_t::eliminar(int cod)
{
    t.elimino(cod);
}

QString empresas_t::doy_nro_doc_rep(int cod)
{
    return primer_valor(cons(), {"select nro_doc_rep from TR600010 where codigo=" + QString::number(cod)}).AsString();
}

void empresas_t::salvo_nro_doc_rep(int cod, const QString &rut)
{
    TVlxQuery &q = cons();
    q.Open({"select * from TR600010 where codigo=" + QString::number(cod)});
    const bool hay = !q.Eof();
    const QString valor = q.StrQuoted(rut.left(50));
    if (!hay)
        q.ExecSQL({"insert into TR600010 (codigo,nro_doc_rep) values (" + QString::number(cod) + "," + valor + ")"});
    else
        q.ExecSQL({"update TR600010 set nro_doc_rep=" + valor + " where codigo=" + QString::number(cod)});
}

// ---------------------------------------------------------------- own company

const DescripcionTabla &empresa_t::tabla_datos()
{
    static const DescripcionTabla d{"TR600010",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"tipo_doc_rep", TipoColumna::Entero},
                                     {"nro_doc_rep", TipoColumna::Texto, 50},
                                     {"tipo_doc_ext", TipoColumna::Entero},
                                     {"nro_doc_ext", TipoColumna::Texto, 50},
                                     {"lugar", TipoColumna::Texto, 4}},
                                    {{"TR600010PX", "codigo", true}},
                                    {{"celular", TipoColumna::Texto, 20},
                                     {"oea", TipoColumna::Entero},
                                     {"nro_permiso", TipoColumna::Texto, 50},
                                     {"nro_seguro", TipoColumna::Texto, 50},
                                     {"vencimiento_seguro", TipoColumna::Fecha, 8}},
                                    "nombre",
                                    {},
                                    true};
    return d;
}

empresa_t::empresa_t(DBConn *db) : empresas_t(db, 3), Numeraciones(db), t10(db, tabla_datos())
{
    // The data table and the numbering are created together. The later
    // columns of TR600010 are the schema upgrade's; they are added here when
    // missing so that the company's own statements always find them.
    t10.preparo({"create table TR600018 (codigo integer,pais integer,mic integer,crt integer,"
                 "formato_mic varchar(50),formato_crt varchar(50))",
                 "create index TR600018PX on TR600018 (codigo,pais)"});
}

void empresa_t::inicializo()
{
    empresas_t::inicializo();
    tipo_doc_rep = 0;
    nro_doc_rep.clear();
    tipo_doc_ex = 0;
    nro_doc_ex.clear();
    lugar.clear();
    oea = false;
    celular.clear();
    nroPermiso.clear();
    nroSeguro.clear();
    vencimientoSeguro = QDate();
    id_ = 0;
    Numeraciones.clear();
}

QString empresa_t::fecha_vencimiento_sql(const QDate &fecha)
{
    return fecha.isValid() && fecha > fecha_base() ? formato_fecha(fecha, "yyyyMMdd") : QString("18991230");
}

QDate empresa_t::fecha_vencimiento_de(const QString &yyyymmdd)
{
    const double d = fecha_de_aaaammdd(yyyymmdd.trimmed());
    return d > 0 ? fecha_de_dias(d) : QDate();
}

bool empresa_t::cargo(int cod)
{
    inicializo();
    id_ = cod;
    const bool r = cargo_empresa(cod);
    TVlxQuery &q = t10.cons();
    if (t10.cargo(cod)) {
        tipo_doc_rep = q.FieldByName("tipo_doc_rep").AsInteger();
        nro_doc_rep = q.FieldByName("nro_doc_rep").AsString();
        tipo_doc_ex = q.FieldByName("tipo_doc_ext").AsInteger();
        nro_doc_ex = q.FieldByName("nro_doc_ext").AsString();
        lugar = q.FieldByName("lugar").AsString().trimmed();
        oea = q.FieldByName("oea").AsInteger() == 1;
        celular = q.FieldByName("celular").AsString();
        nroPermiso = q.FieldByName("nro_permiso").AsString();
        nroSeguro = q.FieldByName("nro_seguro").AsString();
        vencimientoSeguro = fecha_vencimiento_de(q.FieldByName("vencimiento_seguro").AsString());
    }
    q.Close();
    Numeraciones.cargo(cod);
    return r;
}

int empresa_t::salvo()
{
    RegistroMaestro r;
    r.entero("tipo_doc_rep", tipo_doc_rep)
        .texto("nro_doc_rep", nro_doc_rep)
        .entero("tipo_doc_ext", tipo_doc_ex)
        .texto("nro_doc_ext", nro_doc_ex)
        .bandera("oea", oea)
        .texto("celular", celular)
        .texto("lugar", lugar)
        .texto("nro_permiso", nroPermiso)
        .texto("nro_seguro", nroSeguro)
        .fecha("vencimiento_seguro", fecha_vencimiento_sql(vencimientoSeguro));
    const int cod = empresas_t::salvo([&](int c) {
        // The data row is re-created under the company's code.
        t10.cons().ProximoCodigo("TR600010", c, "CODIGO");
        t10.actualizo(c, r);
        Numeraciones.salvo(c);
    });
    id_ = cod;
    return cod;
}

bool empresa_t::cargo_por_NumDocumento(const QString &texto)
{
    TVlxQuery &q = t10.cons();
    const int cod =
        primer_valor(q, {"SELECT codigo", "FROM TR600010", "WHERE nro_doc_ext = " + q.StrQuoted(texto.trimmed())})
            .AsInteger();
    q.Close();
    // A row with code 0 would be no company.
    return cod != 0 && cargo(cod);
}

void empresa_t::listaParaExportar(QTreeWidget *lv)
{
    cargo_lv_sql(
        lv, t10.cons(), {"SELECT * from TR600110 e, TR600010 a", "where e.codigo = a.codigo", "order by e.nombre"},
        [](const TVlxQuery &q, QTreeWidgetItem *item) {
            item->setData(0, Qt::UserRole, q.FieldByName("codigo").AsInteger());
            const int p = q.FieldByName("pais").AsInteger();
            return QStringList{q.FieldByName("nombre").AsString(),
                               q.FieldByName("direccion").AsString(),
                               q.FieldByName("ciudad").AsString(),
                               referencias::nombre_pais(p),
                               q.FieldByName("telefono").AsString(),
                               q.FieldByName("telefono1").AsString(),
                               q.FieldByName("fax").AsString(),
                               referencias::nombre_tipo_doc(q.FieldByName("tipo_doc").AsInteger()),
                               q.FieldByName("nro_doc").AsString(),
                               q.FieldByName("contacto").AsString(),
                               referencias::nombre_tipo_doc(q.FieldByName("tipo_doc_rep").AsInteger()),
                               q.FieldByName("nro_doc_rep").AsString(),
                               referencias::nombre_tipo_doc(q.FieldByName("tipo_doc_ext").AsInteger()),
                               q.FieldByName("nro_doc_ext").AsString(),
                               q.FieldByName("lugar").AsString().trimmed(),
                               q.FieldByName("oea").AsInteger() == 1 ? "SI" : "NO",
                               q.FieldByName("celular").AsString(),
                               q.FieldByName("nro_permiso").AsString(),
                               q.FieldByName("nro_seguro").AsString(),
                               formateo_fecha(q.FieldByName("vencimiento_seguro").AsString(), "dd/MM/yyyy")};
        },
        true);
}

QString empresa_t::doyNumeroFormateadoPorEmpresaPais(const QString &tipo, int p, int &numero)
{
    numero = 0;
    Numeracion_t *n = Numeraciones.doy_numeracion_para_pais(p);
    if (!n)
        return {};
    if (tipo == "MIC") {
        numero = n->mic + 1;
        return numeracion::formateo_numero(numero, n->formato_mic);
    }
    if (tipo == "CRT") {
        numero = n->crt + 1;
        return numeracion::formateo_numero(numero, n->formato_crt);
    }
    return {};
}

bool empresa_t::seteo_ultimoNew(const QString &tipo, const QString &armado, int minimo, int p)
{
    switch (Numeraciones.avanzo(tipo, armado, minimo, p)) {
    case Numeraciones_t::Avance::NoCumple:
        return false;
    case Numeraciones_t::Avance::Guardar: {
        DBConn::Transaction tr(*t10.db());
        Numeraciones.salvo(id_);
        tr.commit();
        return true;
    }
    case Numeraciones_t::Avance::SinCambio:
        break;
    }
    return true;
}
