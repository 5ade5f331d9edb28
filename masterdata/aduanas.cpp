#include "masterdata/aduanas.h"

#include "core/campos.h"
#include "core/consultas_sql.h"
#include "core/descripcion_tabla.h"
#include "core/referencias.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"

aduanas_t *aduanas = nullptr;

namespace {
QString n(int v) { return QString::number(v); }
}  // namespace

const DescripcionTabla &aduanas_t::tabla_propias()
{
    using T = TipoColumna;
    // Created by the upgrade chain (without an index; see aseguro_indice).
    static const DescripcionTabla d{"TR600118",
                                    "codigo",
                                    {{"codigo", T::Entero},
                                     {"nombre", T::Texto, 250},
                                     {"desde", T::Texto, 8},
                                     {"hasta", T::Texto, 8},
                                     {"pais", T::Entero},
                                     {"codigo_dna", T::Texto, 50}},
                                    {},
                                    {columna_version(kPasoVersionCatalogos)}};
    return d;
}

// An own office's columns in the order of its UPDATE.
static const Campos<aduanas_t> &campos()
{
    static const Campos<aduanas_t> c{aduanas_t::tabla_propias(),
                                     {{"nombre", &aduanas_t::Nombre},
                                      {"pais", &aduanas_t::Pais},
                                      {"codigo_dna", &aduanas_t::Codigo_DNA}}};
    return c;
}

aduanas_t::aduanas_t(DBConn *dna, DBConn *mic)
    : cons(std::make_unique<TVlxQuery>(dna, true)), consBD(std::make_unique<TVlxQuery>(mic, true))
{
    registro_descripcion(tabla_propias());
}

aduanas_t::~aduanas_t() = default;

void aduanas_t::inicializo()
{
    codigo = 0;
    version = -1;
    campos().limpio(*this);
}

bool aduanas_t::Cargo(int cod)
{
    TVlxQuery &q = *consBD;
    q.Open({"select * from TR600118", "where codigo = " + n(cod)});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    codigo = q.FieldByName("codigo").AsInteger();
    campos().cargo(*this, q);
    version = q.HasField("version") ? q.FieldByName("version").AsInteger() : -1;
    q.Close();
    return true;
}

void aduanas_t::aseguro_indice()
{
    // The table comes without an index. A unique one on the code makes a code
    // taken by another workstation fail the insert, so the reservation moves
    // on; it is added once, when the stored codes allow it.
    if (indice_probado)
        return;
    indice_probado = true;
    try {
        consBD->Database()->exec("create unique index if not exists TR600118PX on TR600118 (codigo)");
    } catch (const DbError &) {
    }
}

int aduanas_t::reservo_codigo()
{
    TVlxQuery &q = *consBD;
    DBConn *db = q.Database();
    for (int intento = 0; intento < kMaxIntentos; ++intento) {
        // The lowest own office is locked first with an update that changes
        // nothing: a second workstation waits there until the first one has
        // stored its new office, and then reads the new lowest code, so
        // neither can keep taking the codes the other one reaches for.
        const QStringList minimo{"select min(Codigo) from TR600118"};
        q.ExecSQL({"update TR600118 set codigo = codigo", "where codigo = " + n(primer_valor(q, minimo).AsInteger())});
        const int nuevo = qMin(primer_valor(q, minimo).AsInteger(), 0) - 1;
        const QString sp = db->savepoint();
        try {
            q.ExecSQL({"insert into TR600118 (codigo) values (" + n(nuevo) + ")"});
            db->releaseSavepoint(sp);
            return nuevo;
        } catch (const DbError &) {
            db->rollbackToSavepoint(sp);
            // Only a code that someone else took is worth another try.
            if (primer_valor(q, {"select count(*) from TR600118", "where codigo = " + n(nuevo)}).AsInteger() == 0)
                throw;
        }
    }
    throw DbError("insert into TR600118", "No se pudo reservar un codigo de Zezezi nuevo");
}

void aduanas_t::salvo()
{
    aseguro_indice();
    TVlxQuery &q = *consBD;
    DBConn::Transaction tx(*q.Database());
    const int cod = codigo == 0 ? reservo_codigo() : codigo;
    // The statement's own shape: the office's code for the authority last,
    // written "codigo_dna = ...".
    QStringList l{"update TR600118 set"};
    l << lineas_asignacion(campos().valores(*this).solo({"nombre", "pais"}), q, nullptr, "=", false);
    l.last() += ",";
    l << "codigo_dna = " + q.StrQuoted(Codigo_DNA);
    // An office loaded with its version is written only while the row still
    // holds it: one another workstation changed or deleted meanwhile is
    // refused, and never written again.
    if (version >= 0) {
        l.last() += ",";
        l << "version = version + 1"
          << "where codigo=" + n(cod) << "and version = " + n(version);
        if (ejecuto_contando(q, l) == 0)
            throw AppError(motivo_sin_fila(q, {"select codigo from TR600118", "where codigo = " + n(cod)}));
    } else {
        l << "where codigo=" + n(cod);
        q.ExecSQL(l);
    }
    tx.commit();
    codigo = cod;
    if (version >= 0)
        ++version;
}

void aduanas_t::eliminar(int cod) { consBD->ExecSQL({"delete from TR600118", "where codigo = " + n(cod)}); }

void aduanas_t::elimino_con_referencias(int cod)
{
    anulo_referencias(consBD->Database(), Maestro::Aduana, cod, [&] { eliminar(cod); });
}

bool aduanas_t::existe_nombre(const QString &nombre, int pais, int cod)
{
    TVlxQuery &q = *consBD;
    return existe_fila(q, {"select * from TR600118", "where Nombre=" + q.StrQuoted(nombre), "and pais=" + n(pais),
                           "and codigo<>" + n(cod)});
}

QStringList aduanas_t::nombres(int pais)
{
    QStringList r = textos_sql(*cons, {"select Nombre from DUA00002", "where pais = " + n(pais)}, "Nombre");
    r << nombres_propias(pais);
    return r;
}

QStringList aduanas_t::nombres_propias(int pais)
{
    return textos_sql(*consBD, {"select Nombre from TR600118", "where pais = " + n(pais)}, "Nombre");
}

QString aduanas_t::doy_Nombre(int cod)
{
    if (cod <= 0)
        return primer_valor(*consBD, {"select Nombre from TR600118", "where codigo = " + n(cod)}).AsString();
    return primer_valor(*cons, {"select Nombre from DUA00002", "where codigo = " + n(cod)}).AsString();
}

QString aduanas_t::doy_CodigoDNA(int cod)
{
    if (cod <= 0)
        return primer_valor(*consBD, {"SELECT codigo_dna", "FROM TR600118", "WHERE codigo = " + n(cod)}).AsString();
    return primer_valor(*cons, {"select Codigo_DNA from DUA00002", "where codigo = " + n(cod)}).AsString();
}

int aduanas_t::Doy_Codigo_Por_Nombre_y_Pais(const QString &nombre, int pais)
{
    const int c = primer_valor(*cons, {"select Codigo from DUA00002", "where Nombre = " + cons->StrQuoted(nombre),
                                       "and Pais = " + n(pais)})
                      .AsInteger();
    if (c != 0)
        return c;
    return primer_valor(*consBD, {"select Codigo from TR600118", "where Nombre = " + consBD->StrQuoted(nombre),
                                  "and Pais = " + n(pais)})
        .AsInteger();
}
