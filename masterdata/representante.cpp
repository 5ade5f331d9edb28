/*
 * Keeps the company's representatives in TR600029, with the object acting as the current record,
 * and ties each one to a signing certificate held in the settings. The descriptor and the field
 * list drive clearing, loading and saving, while the look-ups run their own selects on the same
 * shared query. The constructor must run first, since it prepares the table and its unique key.
 * The free function at the end lists the certificates to offer for signing and uses no
 * representative.
 */
#include "masterdata/representante.h"

#include "core/ajustes.h"
#include "core/campos.h"
#include "core/consultas_sql.h"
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
                                     {"passdna", TipoColumna::Texto, 20},
                                     columna_version()}};
    return d;
}

// The record's columns in the order of its UPDATE. Clearing keeps the e-mail,
// user and password; the user and password are bound values of that UPDATE.
static const Campos<representante_t> &campos()
{
    using R = representante_t;
    // `nombre` lacks the trimming flag that the other texts carry.
    static const Campos<R> c{R::tabla(),
                             {{"nombre", &R::nombre},
                              {"direccion", &R::direccion, Campo_Recorto},
                              {"email", &R::email, Campo_Recorto | Campo_SinLimpiar},
                              {"tipo_doc", &R::tipo_doc},
                              {"userdna", &R::userdna, Campo_Recorto | Campo_SinLimpiar | Campo_Ligado},
                              {"passdna", &R::passdna, Campo_Recorto | Campo_SinLimpiar | Campo_Ligado},
                              {"nro_doc", &R::nro_doc, Campo_Recorto}}};
    return c;
}

representante_t::representante_t(DBConn *db) : t(db, tabla())
{
    se_creo_tabla = t.preparo();
    // The indexes are read from the database only when needed: not for a table just created, whose
    // descriptor already asks for a unique key, nor when the table is up to date or either unique
    // index is already noted.
    if (!se_creo_tabla && !tabla_al_dia(db, "TR600029") && !db->indice_conocido("TR600029PX", true) &&
        !db->indice_conocido("TR600029UX", true)) {
        // Older tables carry a plain key index; a unique one is added when the
        // stored keys allow it (and is already there from the second start on).
        const QList<IndiceExistente> l = indices_de(db, "TR600029");
        // Either index name will do, provided it is unique; a plain TR600029PX falls through to
        // the next test.
        if (tiene_indice(l, "TR600029PX", true)) {
            db->anoto_indice("TR600029PX", true);
        } else if (tiene_indice(l, "TR600029UX", true)) {
            db->anoto_indice("TR600029UX", true);
        } else {
            // Repeated codes in an old table make the creation fail. The error is swallowed so
            // that start-up goes on, and nothing is noted, so a later start can try again.
            try {
                db->exec("create unique index if not exists TR600029UX on TR600029 (codigo)");
                db->anoto_indice("TR600029UX", true);
            } catch (const DbError &) {
            }
        }
    }
}

void representante_t::inicializo()
{
    // A zero code makes the next salvo store a new representative, which starts with the e-mail,
    // user and password still in memory.
    Codigo = 0;
    campos().limpio(*this);
}

bool representante_t::cargo(int codigo)
{
    if (!t.cargo(codigo)) {
        t.cons().Close();
        return false;
    }
    // The fields are copied before the query is closed, because closing it gives up the row; the
    // query is closed on both ways out.
    Codigo = t.cons().FieldByName("codigo").AsInteger();
    campos().cargo(*this, t.cons());
    t.cons().Close();
    return true;
}

int representante_t::salvo()
{
    Codigo = t.salvo(Codigo, campos().valores(*this));
    return Codigo;
}

QStringList representante_t::nombres()
{
    return textos_sql(t.cons(), {"select nombre from TR600029", "order by nombre"}, "nombre");
}

void representante_t::elimino(int codigo) { t.elimino(codigo); }

QString representante_t::doy_nombre(int codigo) { return t.doy_nombre(codigo); }

// The text is trimmed and upper-cased before the search, so " abc " looks for "ABC"; nombre_existe
// passes its text on unchanged.
int representante_t::doy_codigo(const QString &nombre_) { return t.doy_codigo(nombre_.trimmed().toUpper()); }

bool representante_t::nombre_existe(const QString &nombre_, int codigo) { return t.existe_nombre(nombre_, codigo); }

// Looks for another representative with the same document: the given code is excluded, so a record
// being edited does not find itself. The answer is that other code.
int representante_t::doy_rep_por_tipo_y_nro_doc(int codigo, int tipo, const QString &nro)
{
    TVlxQuery &q = t.cons();
    return primer_valor(q, {"select codigo from TR600029", "where tipo_doc=" + QString::number(tipo) + " and ",
                            "nro_doc=" + q.StrQuoted(nro) + " and ", "codigo<>" + QString::number(codigo)})
        .AsInteger();
}

int representante_t::doy_rep_por_nro_doc(const QString &nro)
{
    TVlxQuery &q = t.cons();
    // The document type is not considered, and when several rows share the number the order makes
    // the lowest code win.
    return primer_valor(q, {"select codigo from TR600029", "where nro_doc=" + q.StrQuoted(nro), "order by codigo"})
        .AsInteger();
}

QList<representante_t::Documento> representante_t::documentos()
{
    TVlxQuery &q = t.cons();
    q.Open({"select tipo_doc, nro_doc, nombre from TR600029", "order by nombre"});
    QList<Documento> l;
    // The document number is trimmed here while the name stays as stored. The rows are copied out,
    // so the list outlives the shared query.
    for (; !q.Eof(); q.Next())
        l.append({q.FieldByName("tipo_doc").AsInteger(), q.FieldByName("nro_doc").AsString().trimmed(),
                  q.FieldByName("nombre").AsString()});
    q.Close();
    return l;
}

// The certificate is stored under the document number, not under the code or in the table: salvo
// does not write it, and a changed number no longer leads to the name stored under the old one.
QString representante_t::leo_certificado(const QString &nro_doc_) { return ajustes::CERT.texto(nro_doc_); }

void representante_t::grabo_certificado(const QString &nro_doc_, const QString &nombre_comun)
{
    ajustes::CERT.grabo_texto(nro_doc_, nombre_comun);
}

QStringList certificados_para_firma(const QString &carpeta, const QDateTime &ahora)
{
    // Validity is judged against a moment kHorasVigenciaFirma hours after `ahora`, not `ahora`
    // itself; the factor 3600 turns hours into seconds, so 2 hours would be 7200. Adding in UTC
    // keeps a clock change from altering the margin.
    return nombres_certificados(leo_certificados(carpeta), ahora.toUTC().addSecs(kHorasVigenciaFirma * 3600), true,
                                true);
}
