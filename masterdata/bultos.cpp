/*
 * Keeps the operational copy of the package types and fills it from the reference database. The
 * constructor creates and fills a missing table, or raises a flag that makes the first look-up or
 * insert run the copy. cargo() puts a row in the public fields and remembers its version; alta(),
 * modificar() and modifico_impresion() write from those fields. The methods share one query object
 * per database, so the loops here copy what they need and close it before another statement runs.
 */
#include "masterdata/bultos.h"

#include <QSet>

#include "core/campos.h"
#include "core/consultas_sql.h"
#include "core/dberror.h"
#include "core/descripcion_tabla.h"
#include "core/referencias.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"

bultos_t *bultos = nullptr;

// DUA00016 with the widths the windows and the statements cut to.
const DescripcionTabla &bultos_t::tabla()
{
    // The widths come from the class constants, but creo_tabla() spells the same ones (3, 42, 3,
    // 255) by hand, so a change to a width has to be made in both places.
    static const DescripcionTabla d{"DUA00016",
                                    "codigo",
                                    {{"codigo", TipoColumna::Texto, bultos_t::largo_codigo},
                                     {"nombre", TipoColumna::Texto, bultos_t::largo_nombre},
                                     {"cod_externo", TipoColumna::Texto, bultos_t::largo_externo},
                                     {"cod_zezezi", TipoColumna::Texto, bultos_t::largo_zezezi},
                                     {"granel", TipoColumna::Bandera}},
                                    {{"DUA00016PX", "codigo", true}},
                                    {columna_version(kPasoVersionCatalogos)}};
    return d;
}

// The record's columns in the order of the table (and of its INSERT).
static const Campos<bultos_t> &campos()
{
    using B = bultos_t;
    static const Campos<B> c{B::tabla(),
                             {{"codigo", &B::codigo},
                              {"nombre", &B::nombre},
                              {"cod_externo", &B::codExterno},
                              {"cod_zezezi", &B::codZezezi},
                              {"granel", &B::granel}}};
    return c;
}

// "col = valor" lines of an UPDATE of the loaded type, each after the first
// opened by a comma.
static QStringList asignaciones(const bultos_t &b, const TVlxQuery &q, const QStringList &columnas)
{
    return lineas_asignacion(campos().valores(b).solo(columnas), q, &bultos_t::tabla(), " = ", true);
}

// The columns an INSERT of a type names (the version starts at its default).
static const QString kColumnas = "DUA00016 (codigo,nombre,cod_externo,cod_zezezi,granel)";

bultos_t::bultos_t(DBConn *db, DBConn *db_referencia)
    : cons(std::make_unique<TVlxQuery>(db, true)), consDNA(std::make_unique<TVlxQuery>(db_referencia, true))
{
    registro_descripcion(tabla());
    // A new table gets the reference's types at once; an existing one gets
    // those it lacks when the types are first read, not at every start.
    if (!existe_tabla()) {
        creo_tabla();
        sincronizo_desde_dna();
    } else {
        por_sincronizar_ = true;
    }
}

void bultos_t::sincronizo_si_falta()
{
    if (!por_sincronizar_)
        return;
    sincronizo_desde_dna();
    por_sincronizar_ = false;
}

bultos_t::~bultos_t() = default;

bool bultos_t::existe_tabla()
{
    return existe_sql(*cons, "select * from DUA00016 where codigo = " + cons->StrQuoted(""));
}

void bultos_t::creo_tabla()
{
    // The code index is unique: one row per package type.
    for (const QString &s : {QString("create table DUA00016 (codigo varchar(3),nombre varchar(42),"
                                     "cod_externo varchar(3),cod_zezezi varchar(255),granel integer,"
                                     "version integer default 0 not null)"),
                             QString("create unique index DUA00016PX on DUA00016 (codigo)")}) {
        // Each statement has its own try, so a refused create table does not keep the index from
        // being attempted, and no DbError leaves this method.
        try {
            cons->Database()->exec(s);
        } catch (const DbError &) {
        }
    }
}

int bultos_t::sincronizo_desde_dna()
{
    // Lowered before any query runs: if the copy throws, later reads do not start it again and
    // work with the rows already stored.
    por_sincronizar_ = false;
    // With no reference connection, or when the probe of its table fails, nothing is copied and
    // the stored types stay as they are.
    if (!consDNA->Database() || !existe_sql(*consDNA, "select codigo from DUA00016 where codigo = ''"))
        return 0;
    // The operational copy's codes, then from the reference only the rows it
    // lacks: when nothing changed the reference gives no row.
    QStringList locales;
    cons->Open({"select codigo from DUA00016"});
    for (; !cons->Eof(); cons->Next())
        locales << cons->StrQuoted(cons->FieldByName("codigo").AsString());
    cons->Close();

    struct Fila {
        QString codigo, nombre, externo, zezezi;
        int granel;
    };
    // The rows are held in memory so that the reference query is closed before the transaction on
    // the operational database starts.
    QList<Fila> nuevas;
    QStringList sql{"select * from DUA00016"};
    // An empty copy gets no condition, because an empty list after "not in" is not valid SQL. With
    // codes A and B stored, the condition leaves out those two and the reference returns the rest.
    if (!locales.isEmpty())
        sql << "where codigo not in(" + locales.join(",") + ")";
    // Codes already taken in this pass; inserting one twice would break the unique index on
    // codigo.
    QSet<QString> vistos;
    consDNA->Open(sql);
    for (; !consDNA->Eof(); consDNA->Next()) {
        const QString cod = consDNA->FieldByName("codigo").AsString();
        if (vistos.contains(cod))
            continue;  // a code the reference repeats goes in once
        vistos.insert(cod);
        nuevas.append({cod, consDNA->FieldByName("nombre").AsString(), consDNA->FieldByName("cod_externo").AsString(),
                       consDNA->FieldByName("cod_zezezi").AsString(), consDNA->FieldByName("granel").AsInteger()});
    }
    consDNA->Close();
    if (nuevas.isEmpty())
        return 0;
    // In the reference's order, in one unit.
    QStringList filas;
    for (const Fila &f : nuevas)
        filas << "(" + cons->StrQuoted(f.codigo) + "," + cons->StrQuoted(f.nombre) + "," + cons->StrQuoted(f.externo) +
                     "," + cons->StrQuoted(f.zezezi) + "," + QString::number(f.granel) + ")";
    DBConn::Transaction tx(*cons->Database());
    inserto_filas_en_bloques(*cons, kColumnas, filas);
    tx.commit();
    return nuevas.size();
}

void bultos_t::inicializar()
{
    campos().limpio(*this);
    // cargado_ keeps its old code, which does no harm: with version_ at -1 actualizo() takes its
    // unversioned path before comparing the codes.
    version_ = -1;
}

bool bultos_t::cargo(const QString &cod)
{
    sincronizo_si_falta();
    cons->Open({"select * from DUA00016", "where codigo =" + cons->StrQuoted(cod)});
    // When no row has the code, the fields, version_ and cargado_ keep what they held.
    if (cons->Eof()) {
        cons->Close();
        return false;
    }
    campos().cargo(*this, *cons);
    version_ = cons->HasField("version") ? cons->FieldByName("version").AsInteger() : -1;
    // actualizo() compares this with codigo to notice that the code was edited after the load.
    cargado_ = codigo;
    cons->Close();
    return true;
}

void bultos_t::alta()
{
    sincronizo_si_falta();
    if (codigo.trimmed().isEmpty())
        throw AppError("Falta codigo");
    // Checked first to give the user a readable message. A row that another workstation inserts
    // between this check and the insert is left to the unique index.
    if (existe(codigo))
        throw AppError("Ya existe un tipo de bulto con el codigo " + codigo);
    QStringList l{"insert into " + kColumnas + " values ("};
    const RegistroMaestro r = campos().valores(*this);
    // The list already holds the opening line, so its size is 1 at the first value, which gets no
    // comma; from the second value on, the size is above 1 and a comma goes in front.
    for (const RegistroMaestro::Valor &v : r.valores())
        l << (l.size() > 1 ? "," : "") + RegistroMaestro::literal(v, *cons, &tabla());
    l << ")";
    // The new row starts at the column's default version, 0, but version_ is not set here. Load
    // the type again to have later updates checked against that version.
    cons->ExecSQL(l);
}

void bultos_t::actualizo(const QStringList &columnas)
{
    QStringList l = QStringList{"update DUA00016 set"} << asignaciones(*this, *cons, columnas);
    const QString donde = "where codigo = " + cons->StrQuoted(codigo);
    // Either there is no version to compare, or the code was edited after loading and version_
    // belongs to another row. The update then goes out by code alone.
    if (version_ < 0 || codigo != cargado_) {
        cons->ExecSQL(l << donde);
        return;
    }
    // A type loaded with its version is written only while the row still
    // holds it: one another workstation changed or deleted meanwhile is
    // refused, and never written again.
    l << ",version = version + 1" << donde << "and version = " + QString::number(version_);
    // No row counted means that the version no longer matches or that the row is gone;
    // motivo_sin_fila() gets a select of the code to word the refusal.
    if (ejecuto_contando(*cons, l) == 0)
        throw AppError(motivo_sin_fila(*cons, {"select codigo from DUA00016", donde}));
    // Follows the increment made in the row, so the same object can be saved again. Loaded at
    // version 4, the statement asks for version 4 and stores 5; without this step the next save
    // would still ask for 4 and be refused.
    ++version_;
}

// codigo is the key of the where clause and is not among the written columns, so these updates
// cannot rename a type's code.
void bultos_t::modificar() { actualizo({"nombre", "cod_externo", "cod_zezezi", "granel"}); }

void bultos_t::modifico_impresion() { actualizo({"cod_zezezi", "granel"}); }

void bultos_t::eliminar(const QString &cod)
{
    // Deletes the row alone; what documents keep of the code is cleared only through
    // elimino_con_referencias().
    cons->ExecSQL({"delete from DUA00016", "where codigo = " + cons->StrQuoted(cod)});
}

void bultos_t::elimino_con_referencias(const QString &cod)
{
    // The delete is handed over as a callback so that it belongs to the same unit as the clearing,
    // which leaves an empty text where the code was.
    reescribo_referencias(cons->Database(), Maestro::Bulto, cons->StrQuoted(cod), Reescritura::Anulo,
                          cons->StrQuoted(""), [&] { eliminar(cod); });
}

bool bultos_t::existe(const QString &cod)
{
    sincronizo_si_falta();
    return !primer_valor(*cons, {"select nombre from DUA00016", "where codigo = " + cons->StrQuoted(cod)}).IsNull();
}

QString bultos_t::doy_nombre(const QString &cod)
{
    sincronizo_si_falta();
    const TVlxField f = primer_valor(*cons, {"select nombre from DUA00016 where codigo=" + cons->StrQuoted(cod)});
    return f.IsNull() ? QString(" ") : f.AsString();
}

QString bultos_t::doy_codigo(const QString &nom)
{
    sincronizo_si_falta();
    // No index makes names unique; when several types share one, the first row the engine returns
    // gives the code.
    return primer_valor(*cons, {"select codigo from DUA00016 where nombre=" + cons->StrQuoted(nom)}).AsString();
}

QString bultos_t::doy_cod_zezezi(const QString &cod, bool desdeDNA)
{
    // A read from the reference does not depend on the operational copy, so it does not trigger
    // the synchronisation.
    if (!desdeDNA)
        sincronizo_si_falta();
    TVlxQuery &q = desdeDNA ? *consDNA : *cons;
    // The reference connection may be absent; the answer is then an empty text.
    if (!q.Database())
        return {};
    return primer_valor(q, {"select cod_zezezi from DUA00016 where codigo=" + q.StrQuoted(cod)}).AsString();
}

QStringList bultos_t::columna(const QStringList &lineas, const QString &campo)
{
    QStringList l;
    cons->Open(lineas);
    for (; !cons->Eof(); cons->Next()) {
        const QString t = cons->FieldByName(campo).AsString();
        if (!t.isEmpty())
            l << t;
    }
    cons->Close();
    return l;
}

QStringList bultos_t::nombres()
{
    sincronizo_si_falta();
    return columna({"select nombre from DUA00016", "order by nombre"}, "nombre");
}

QStringList bultos_t::codigos()
{
    sincronizo_si_falta();
    return columna({"select codigo from DUA00016"}, "codigo");
}

bultos_t::CodigosNombres bultos_t::codigos_y_nombres()
{
    sincronizo_si_falta();
    // Empty values are kept here, unlike in columna(): dropping one from a single list would shift
    // every later pair.
    CodigosNombres r;
    cons->Open({"select codigo,nombre from DUA00016"});
    for (; !cons->Eof(); cons->Next()) {
        r.codigos << cons->FieldByName("codigo").AsString();
        r.nombres << cons->FieldByName("nombre").AsString();
    }
    cons->Close();
    return r;
}
