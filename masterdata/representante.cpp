#include "masterdata/representante.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>

#include "core/registro.h"
#include "platform/almacen_certificados.h"

representante_t *representante = nullptr;

const DescripcionTabla &representante_t::tabla()
{
    // The key index is unique, so two workstations cannot store two
    // representatives under one code: the second reservation moves on.
    static const DescripcionTabla d{"TR600029",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero},
                                     {"nombre", TipoColumna::Texto, 240},
                                     {"direccion", TipoColumna::Texto, 240},
                                     {"nro_doc", TipoColumna::Texto, 15},
                                     {"tipo_doc", TipoColumna::Entero}},
                                    {{"TR600029PX", "codigo", true}, {"TR600029X01", "nombre", false}},
                                    {{"email", TipoColumna::Texto, 200},
                                     {"userdna", TipoColumna::Texto, 20},
                                     {"passdna", TipoColumna::Texto, 20}}};
    return d;
}

representante_t::representante_t(DBConn *db) : t(db, tabla())
{
    se_creo_tabla = t.preparo();
    if (!se_creo_tabla) {
        // Older tables carry a plain key index; a unique one is added when the
        // stored keys allow it (and is already there from the second start on).
        try {
            db->exec("create unique index if not exists TR600029UX on TR600029 (codigo)");
        } catch (const DbError &) {
        }
    }
}

void representante_t::inicializo()
{
    Codigo = 0;
    tipo_doc = 0;
    nombre.clear();
    direccion.clear();
    nro_doc.clear();
}

bool representante_t::cargo(int codigo)
{
    if (!t.cargo(codigo)) {
        t.cons().Close();
        return false;
    }
    const TVlxQuery &q = t.cons();
    Codigo = q.FieldByName("codigo").AsInteger();
    nombre = q.FieldByName("nombre").AsString();
    direccion = q.FieldByName("direccion").AsString().trimmed();
    tipo_doc = q.FieldByName("tipo_doc").AsInteger();
    nro_doc = q.FieldByName("nro_doc").AsString().trimmed();
    email = q.FieldByName("email").AsString().trimmed();
    userdna = q.FieldByName("userdna").AsString().trimmed();
    passdna = q.FieldByName("passdna").AsString().trimmed();
    t.cons().Close();
    return true;
}

void representante_t::salvo_credenciales(int codigo)
{
    // Bound values: the web-service password never becomes part of a statement
    // text, so neither an error message nor the SQL log shows it.
    const QString sql = "update TR600029 set userdna=?, passdna=? where codigo=?";
    anoto_sql(t.db(), sql);
    QSqlQuery q(t.db()->db());
    if (!q.prepare(sql))
        throw DbError(sql, q.lastError().text(), q.lastError().nativeErrorCode());
    q.addBindValue(tabla().ajusto("userdna", userdna));
    q.addBindValue(tabla().ajusto("passdna", passdna));
    q.addBindValue(codigo);
    if (!q.exec())
        throw DbError(sql, q.lastError().text(), q.lastError().nativeErrorCode());
}

int representante_t::salvo()
{
    RegistroMaestro r;
    r.texto("nombre", nombre).texto("direccion", direccion).texto("email", email).entero("tipo_doc", tipo_doc);
    r.texto("nro_doc", nro_doc);
    Codigo = t.salvo(Codigo, r, [this](int cod) { salvo_credenciales(cod); });
    return Codigo;
}

void representante_t::cargo_combo(QComboBox *combo)
{
    cargo_combo_sql(combo, t.cons(), {"select nombre from TR600029", "order by nombre"}, "nombre");
}

void representante_t::elimino(int codigo)
{
    t.elimino(codigo);
}

QString representante_t::doy_nombre(int codigo)
{
    return t.doy_nombre(codigo);
}

int representante_t::doy_codigo(const QString &nombre_)
{
    return t.doy_codigo(nombre_.trimmed().toUpper());
}

bool representante_t::nombre_existe(const QString &nombre_, int codigo)
{
    return t.existe_nombre(nombre_, codigo);
}

int representante_t::doy_rep_por_tipo_y_nro_doc(int codigo, int tipo, const QString &nro)
{
    TVlxQuery &q = t.cons();
    return primer_valor(q, {"select codigo from TR600029", "where tipo_doc=" + QString::number(tipo) + " and ",
                            "nro_doc=" + q.StrQuoted(nro) + " and ", "codigo<>" + QString::number(codigo)})
        .AsInteger();
}

QString representante_t::leo_certificado(const QString &nro_doc_)
{
    return leo_texto_registro(clave_certificado(nro_doc_));
}

void representante_t::grabo_certificado(const QString &nro_doc_, const QString &nombre_comun)
{
    grabo_texto_registro(clave_certificado(nro_doc_), nombre_comun);
}

QStringList certificados_para_firma(const QString &carpeta, const QDateTime &ahora)
{
    return nombres_certificados(leo_certificados(carpeta), ahora.toUTC().addSecs(kHorasVigenciaFirma * 3600), true,
                                true);
}
