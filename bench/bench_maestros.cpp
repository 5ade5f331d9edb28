// Master data through their classes against the bare database, on SQLite and
// on PostgreSQL (when DOVEZIRUV_PG_PORT names the port of a server on
// 127.0.0.1 that lets sysdba create databases, such as scripts/pg_prueba.sh's).
//   - saves: 1,000 new clients, trucks and carriers through salvo(), against
//     what a careful hand writes for the same rows: in one transaction per
//     record, the next key (its maximum, read by position) and one full INSERT
//     per row (a client and a carrier have two tables, a truck one);
//   - listings: the trucks listing (all owners) and the export listings of
//     semi-trailers, drivers, owners and own companies over 5,000 records each, against one read of what they
//     show into the same tree (joins, values by position, the reference
//     database's names read once); the ratio is printed only when both trees
//     hold the same rows;
//   - SQLite: the bare client inserts and the client saves again with
//     synchronous=NORMAL, to show what committing with FULL costs.
// Run by hand: build/bench/bench_maestros. Prints the ratios of the medians at
// the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/modulo/tt.h"
#include "banco_comun.h"
#include "core/carga_sql.h"
#include "core/mensajes.h"
#include "core/ui/lleno_controles.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"

namespace {

// clang-format off
constexpr int kRegistros = 1000;  // saves per kind
// The total completo() brings a table to. Rows already there count toward it, the templates and
// the reference vehicles included.
constexpr int kListados = 5000;   // rows of each listed table
// Also the modulus that picks a driver and a semi-trailer for a truck, so both lists of Entorno
// must hold at least this many codes.
constexpr int kVehiculosRef = 50; // drivers and semi-trailers the trucks point at
// Six digits, the width numero() gives, so a copy keeps the length of the template's texts.
// Plantilla::insert replaces it wherever it occurs in a value, so the template rows must not hold
// it with another meaning.
const QString kMarca = "999999";  // the record number in the rows the templates copy
// clang-format on

QTemporaryDir *carpeta_bases = nullptr;  // the SQLite files

// A variable set to an empty text counts as no server.
bool hay_postgres() { return !qEnvironmentVariableIsEmpty("DOVEZIRUV_PG_PORT"); }

// Takes the first driver path that exists on this machine, x86-64 before ARM.
QString libreria_postgres()
{
    for (const char *p :
         {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", "/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so"})
        if (QFile::exists(p))
            return p;
    // With neither file present the bare name is given, which leaves finding the library to the
    // ODBC driver manager.
    return "psqlodbcw.so";
}

// Connection string for one database of the local server. The Entorno constructor uses it with
// "postgres" for the administrative connection and then with the names of the two databases it
// creates.
QString cadena_postgres(const QString &base)
{
    return "DRIVER=" + libreria_postgres() + ";SERVER=127.0.0.1;PORT=" + qEnvironmentVariable("DOVEZIRUV_PG_PORT") +
           ";DATABASE=" + base + ";Protocol=7.4-2;";
}

// The project's data/ folder: the first one above the program's folder.
QString carpeta_datos()
{
    // Climbs from the program's folder until data/dna appears: from build/bench it tries build and
    // then the project's root. The loop has no other way out, so falla() must not return when the
    // root of the disk is reached.
    for (QDir d(QCoreApplication::applicationDirPath());;) {
        if (d.exists("data/dna"))
            return d.filePath("data");
        if (!d.cdUp())
            falla("no se encontró la carpeta data/ del proyecto");
    }
}

// Start-up messages go to the terminal; questions are answered no.
class DialogosBench : public TDialogos {
public:
    // Nobody answers during a run, so each override returns at once. One that waited for input
    // would stop the benchmark or add the wait to its times.
    bool mensaje(TipoMensaje, const QString &texto, bool) override
    {
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(texto));
        return false;
    }
    void error_sistema(const QStringList &lineas) override
    {
        std::fprintf(stderr, "error de sistema: %s\n", qPrintable(lineas.join(" | ")));
    }
    bool pido_texto(const QString &, const QString &, QString &) override { return false; }
    QString archivo_abrir(const QString &, const QString &, const QString &) override { return {}; }
    QString archivo_guardar(const QString &, const QString &, const QString &) override { return {}; }
    QString directorio(const QString &, const QString &) override { return {}; }
};

// Writes a value read from the database as an SQL literal, chosen by the type the driver gave it,
// so that a template row can be inserted again as plain text.
QString literal(const QVariant &v)
{
    // Goes before the switch because a null variant still carries its column's type: a null text
    // would otherwise be written as an empty string in quotes.
    if (v.isNull())
        return "NULL";
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough for a double to come back with the same value.
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return v.toBool() ? "1" : "0";
    default:
        // Whatever is not a number or a boolean goes as quoted text with its apostrophes doubled:
        // PASO D'ORO becomes 'PASO D''ORO'.
        return "'" + v.toString().replace("'", "''") + "'";
    }
}

// One row a save wrote, to insert again bare with another number.
struct Plantilla {
    // The table the row was read from, which is also the one insert() writes to.
    QString tabla;
    QStringList columnas;  // lower case
    // Runs parallel to columnas: the value at i belongs to the column at i, and both follow the
    // table's column order.
    QStringList valores;   // literals

    // The row with the record number `numero` in its texts and the columns of
    // `cambios` (lower-case name -> literal) replaced.
    QString insert(const QString &numero, const QHash<QString, QString> &cambios) const
    {
        QStringList v;
        // A column named in cambios takes that literal as it is; the rest copy the template with
        // the mark replaced, so 'CLIENTE 999999' with number 500001 gives 'CLIENTE 500001'. The
        // lookup is by lower-case name: a key written in capitals would be missed and the
        // template's value copied, key column included. The replacement works on a copy, since
        // QString::replace changes the text in place.
        for (int i = 0; i < columnas.size(); ++i)
            v << cambios.value(columnas[i], QString(valores[i]).replace(kMarca, numero));
        return "insert into " + tabla + " (" + columnas.join(", ") + ") values (" + v.join(", ") + ")";
    }
};

// Reads one saved row with the columns the table has, so the bare inserts follow the schema
// without a list kept by hand. There is no order by: the condition should match a single row, as
// the first one returned is taken.
Plantilla leo_plantilla(DBConn &db, const QString &tabla, const QString &where)
{
    QSqlQuery q(db.db());
    if (!q.exec("select * from " + tabla + " where " + where) || !q.next())
        falla("sin fila de plantilla en " + tabla + ": " + q.lastError().text());
    Plantilla p{tabla, {}, {}};
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        // Lower case whatever the engine or the schema writes, because insert() looks the changes
        // up by these names.
        p.columnas << r.fieldName(i).toLower();
        p.valores << literal(q.value(i));
    }
    return p;
}

// First column of the first row as an integer. A NULL there gives 0, while a failed statement or
// an empty result ends in falla().
int entero(DBConn &db, const QString &sql)
{
    QSqlQuery q(db.db());
    if (!q.exec(sql) || !q.next())
        falla(sql + ": " + q.lastError().text());
    return q.value(0).toInt();
}

// For statements whose result is not needed; here, the changes of SQLite's synchronous setting.
void ejecuto(DBConn &db, const QString &sql)
{
    QSqlQuery q(db.db());
    if (!q.exec(sql))
        falla(sql + ": " + q.lastError().text());
}

// Pads to six digits: 42 gives 000042. A longer number is not cut, so callers stay below 1,000,000
// to keep the width of kMarca.
QString numero(int n) { return QString("%1").arg(n, 6, 10, QChar('0')); }
QString n(int v) { return QString::number(v); }

// Records through the classes, each with its number in its texts.
void guardo_cliente(int nro)
{
    // This same function writes record 999999, from which the bare side's templates are read. A
    // field set here therefore reaches both sides, and the number has to go in as numero() writes
    // it for the copies to replace it.
    clientes->inicializo();
    clientes->Nombre = "CLIENTE " + numero(nro);
    clientes->Direccion = "RAMBLA " + numero(nro);
    clientes->ciudad = "MONTEVIDEO";
    clientes->Pais = 858;
    clientes->TipoDocumento = 2;
    clientes->NumeroDocumento = "21" + numero(nro);
    clientes->telefono1 = "2901" + numero(nro);
    clientes->contacto1 = "ANA";
    clientes->email = "c" + numero(nro) + "@ejemplo.uy";
    clientes->salvo(false);
}

// The last three arguments are codes of records already saved. The first truck, 999999, becomes
// the template and so fixes the owner the bare inserts repeat.
void guardo_camion(int nro, int propietario, int semi, int conductor)
{
    camiones->inicializo();
    camiones->matricula = "T" + numero(nro);
    camiones->propietario = propietario;
    camiones->marca = "SCANIA";
    camiones->modelo = "R450";
    camiones->ano = 2020;
    camiones->chassis = "CH" + numero(nro);
    camiones->arrastre = 45000;
    camiones->cap_carga = 30000;
    camiones->vol_carga = 90;
    camiones->acoplado = semi;
    camiones->chofer = conductor;
    camiones->nroSeguro = "S" + numero(nro);
    camiones->vencimientoSeguro = 46500;
    camiones->salvo();
}

// The name has to stay "TRANSPORTES " plus the number: the Entorno constructor finds the
// template's code by that exact text.
void guardo_transportista(int nro)
{
    transportista->inicializo();
    transportista->nombre = "TRANSPORTES " + numero(nro);
    transportista->direccion = "RUTA 5 KM " + numero(nro);
    transportista->ciudad = "MONTEVIDEO";
    transportista->pais = 858;
    transportista->telefono = "2902" + numero(nro);
    transportista->tipo_doc = 2;
    transportista->nro_doc = "21" + numero(nro);
    transportista->contacto = "LUIS";
    transportista->salvo();
}

// An own company with every column its listing shows.
void guardo_propia(int nro)
{
    // Runs once per environment, for the template row; the other own companies are copies made by
    // completo_listados(). The word PROPIA in the name is what the constructor searches for to
    // tell this company from the carrier in the same table.
    empresa->inicializo();
    empresa->nombre = "PROPIA " + numero(nro);
    empresa->direccion = "AV. ITALIA " + numero(nro);
    empresa->ciudad = "MONTEVIDEO";
    empresa->pais = 858;
    empresa->telefono = "2601" + numero(nro);
    empresa->telefono1 = "099" + numero(nro);
    empresa->fax = "2602" + numero(nro);
    empresa->tipo_doc = 2;
    empresa->nro_doc = "21" + numero(nro);
    empresa->contacto = "ANA";
    empresa->tipo_doc_rep = 1;
    empresa->nro_doc_rep = "1" + numero(nro);
    empresa->tipo_doc_ex = 2;
    empresa->nro_doc_ex = "30" + numero(nro);
    empresa->lugar = "MVD";
    empresa->oea = true;
    empresa->celular = "098" + numero(nro);
    empresa->nroPermiso = "P" + numero(nro);
    empresa->nroSeguro = "S" + numero(nro);
    empresa->vencimientoSeguro = QDate(2027, 3, 31);
    empresa->salvo();
}

// Gives back the new code because the trucks need it as their owner. Like guardo_propia(), it runs
// once per environment and the remaining owners are copies.
int guardo_propietario(int nro)
{
    propietarios->inicializo();
    propietarios->nombre = "PROPIETARIO " + numero(nro);
    propietarios->direccion = "CALLE " + numero(nro);
    propietarios->pais = 858;
    propietarios->tipo_doc = 2;
    propietarios->nro_doc = "21" + numero(nro);
    propietarios->telefono1 = "2903" + numero(nro);
    propietarios->contacto = "EVA";
    propietarios->email = "p" + numero(nro) + "@ejemplo.uy";
    propietarios->salvo();
    // Read straight after the save, while the shared object still holds this record.
    return propietarios->id();
}

// Both databases of one engine, filled and started as the program starts them.
class Entorno {
public:
    // The steps depend on one another: databases, connections, schema and reference data from the
    // scripts, global pointers, start-up of the classes, and then the records to copy. The classes
    // save through global objects, so building a second environment redirects them to its
    // databases.
    explicit Entorno(bool postgres) : postgres_(postgres)
    {
        TDBParameters pm, pd;
        if (postgres) {
            // The process number in the names keeps two simultaneous runs from working on the same
            // databases.
            const QString sufijo = "_" + n(int(QCoreApplication::applicationPid()));
            base_mic_ = "bench_mic" + sufijo;
            base_dna_ = "bench_dna" + sufijo;
            // A connection of its own to the "postgres" database, since the two databases wanted
            // do not exist yet. It closes with this block.
            DBConn admin;
            TDBParameters pa;
            pa.Alias = cadena_postgres("postgres");
            if (!admin.Connect(pa))
                falla("sin PostgreSQL: " + admin.lastError());
            for (const QString &b : {base_mic_, base_dna_}) {
                // Process numbers come round again, so a run that was cut short may have left
                // databases with these names.
                admin.exec("DROP DATABASE IF EXISTS " + b);
                // PostgreSQL accepts an encoding different from its default template's only when
                // copying template0.
                admin.exec("CREATE DATABASE " + b + " ENCODING 'UTF8' TEMPLATE template0");
            }
            pm.Alias = cadena_postgres(base_mic_);
            pd.Alias = cadena_postgres(base_dna_);
        } else {
            // Needs carpeta_bases, which main() creates before running the first benchmark.
            pm.Path = carpeta_bases->path() + "/mic.db";
            pd.Path = carpeta_bases->path() + "/dna.db";
        }
        if (!mic.Connect(pm) || !dna.Connect(pd))
            falla("no se pudieron abrir las bases: " + mic.lastError() + dna.lastError());
        // Tables and reference rows have to be in place before inicializo_objetos() and the saves
        // below use them.
        cargo_carpeta_sql(&mic, carpeta_datos() + "/mic");
        cargo_carpeta_sql(&dna, carpeta_datos() + "/dna");
        // The globals take the addresses of this object's members, so the environment must stay
        // where it is and outlive whatever uses them.
        dbMic = &mic;
        dbDNA = &dna;
        t = &modulo;
        modulo.inicializo_objetos(&mic, &dna);
        // The start-up can report failure in either of two ways, a request to end or an error
        // text, and both are checked.
        if (modulo.terminar || !modulo.error_inicio.isEmpty())
            falla("el arranque falló: " + modulo.error_inicio);

        // What the trucks point at, and one record of each kind to copy.
        for (int i = 0; i < kVehiculosRef; ++i) {
            // One driver and one semi-trailer per turn, numbered 000000 to 000049. The codes go
            // into two lists with the same positions, which the trucks of both sides index alike.
            chofer->inicializo();
            chofer->nombre = "CHOFER " + numero(i);
            chofer->pais = 858;
            chofer->tipo_doc = 1;
            chofer->nro_doc = "1" + numero(i);
            chofer->salvo();
            choferes << chofer->id();
            semis->inicializo();
            semis->matricula = "S" + numero(i);
            semis->marca = "RANDON";
            semis->tipo = 0;
            semis->salvo();
            semirremolques << semis->id();
        }
        // The driver and semi-trailer that serve as templates fill more fields than the fifty
        // above, so the copies listed later carry data in those columns.
        chofer->inicializo();
        chofer->nombre = "CHOFER " + kMarca;
        chofer->direccion = "CALLE " + kMarca;
        chofer->pais = 858;
        chofer->tipo_doc = 1;
        chofer->nro_doc = "1" + kMarca;
        chofer->telefono1 = "099" + kMarca;
        chofer->salvo();
        // Kept now so the template can be read by its code further down, without searching by
        // name.
        const int chofer_m = chofer->id();
        semis->inicializo();
        semis->matricula = "S" + kMarca;
        semis->marca = "RANDON";
        semis->modelo = "SR3";
        semis->ano = 2019;
        semis->chassis = "CS" + kMarca;
        semis->tipo = 0;
        semis->arrastre = 30000;
        semis->cap_carga = 28000;
        semis->vol_carga = 80;
        semis->salvo();
        const int semi_m = semis->id();
        guardo_propia(999999);
        // Has to come before guardo_camion(), which stores this code in the template truck.
        propietario = guardo_propietario(999999);
        guardo_cliente(999999);
        guardo_camion(999999, propietario, semirremolques[0], choferes[0]);
        guardo_transportista(999999);
        // Pattern for the records whose code is not known here: it finds the mark anywhere in the
        // text.
        const QString marca = "'%" + kMarca + "%'";
        const int cliente = entero(mic, "select codigo from iclientes where nombre like " + marca);
        // The order matters: inserto_registro() expects the row of the table that gives the key
        // first, then the rows that depend on it.
        cliente_p = {leo_plantilla(mic, "iclientes", "codigo=" + n(cliente)),
                     leo_plantilla(mic, "TR600001", "codigo=" + n(cliente))};
        camion_p = leo_plantilla(mic, "TR600005", "matricula like " + marca);
        // Carriers and own companies share TR600110 and both templates carry the mark in their
        // names, so the mark alone would match two rows. The full name picks the carrier.
        const int empresa = entero(mic, "select codigo from TR600110 where nombre = 'TRANSPORTES " + kMarca + "'");
        // The carrier's second row points to the first by id_empresa, not by codigo, so that is
        // the column BM_Empresas_Directo replaces in it.
        empresa_p = {leo_plantilla(mic, "TR600110", "codigo=" + n(empresa)),
                     leo_plantilla(mic, "TR600111", "id_empresa=" + n(empresa) + " and id_categoria=1")};
        propietario_p = leo_plantilla(mic, "TR600006", "codigo=" + n(propietario));
        chofer_p = leo_plantilla(mic, "TR600028", "codigo=" + n(chofer_m));
        semi_p = leo_plantilla(mic, "TR600011", "codigo=" + n(semi_m));
        const int propia = entero(mic, "select codigo from TR600110 where nombre like 'PROPIA%" + kMarca + "%'");
        // Unlike the carrier's, the two rows of an own company have the same codigo, and the
        // copies must keep them equal.
        propia_p = {leo_plantilla(mic, "TR600110", "codigo=" + n(propia)),
                    leo_plantilla(mic, "TR600010", "codigo=" + n(propia))};
    }

    // Drops the PostgreSQL databases. The objects of the start-up keep using
    // their connections until the program ends, so the environment itself is
    // never destroyed.
    void borro_bases()
    {
        // The SQLite files go with the temporary folder that main() deletes.
        if (!postgres_)
            return;
        DBConn admin;
        TDBParameters pa;
        pa.Alias = cadena_postgres("postgres");
        // Clean-up is done as far as possible: with no connection the databases are left, and the
        // run's result does not change.
        if (admin.Connect(pa))
            for (const QString &b : {base_mic_, base_dna_}) {
                // Caught for each database, so a failure with the first does not keep the second
                // from being dropped.
                try {
                    // FORCE ends the sessions that mic and dna still hold; PostgreSQL refuses to
                    // drop a database with other sessions connected.
                    admin.exec("DROP DATABASE IF EXISTS " + b + " WITH (FORCE)");
                } catch (const DbError &) {
                }
            }
    }

    // Inserts rows bare in a transaction of their own.
    void inserto_directo(const QStringList &sentencias)
    {
        // One commit covers the whole batch, which keeps filling thousands of rows quick. It
        // prepares data for the listings and is not part of what the save benchmarks time.
        QSqlDatabase &db = mic.db();
        if (!db.transaction())
            falla("BEGIN: " + db.lastError().text());
        QSqlQuery q(db);
        for (const QString &s : sentencias)
            if (!q.exec(s))
                falla(s + ": " + q.lastError().text());
        if (!db.commit())
            falla("COMMIT: " + db.lastError().text());
    }

    // A new record as a careful hand writes it, in one transaction: on
    // SQLite the next key of `tabla` read by position, then the record's rows
    // as full INSERTs; on PostgreSQL the first row (that of `tabla`) takes its
    // key as the maximum + 1 in its own INSERT and gives it back, as the
    // class's one statement does, and the other rows follow with it.
    void inserto_registro(const QString &tabla, const std::function<QStringList(int clave)> &filas)
    {
        // Uses the same connection as the classes. The key is obtained inside the transaction that
        // inserts the rows, so the reading and the commit both count in the measured time, as they
        // must against salvo().
        QSqlDatabase &db = mic.db();
        if (!db.transaction())
            falla("BEGIN: " + db.lastError().text());
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QStringList sentencias;
        if (postgres_) {
            // A number that should appear nowhere else in the rows, because each occurrence of its
            // digits and sign is replaced by the key.
            constexpr int kSenal = -987654321;  // where the key goes in the rows' text
            // The rows are built before the key exists, with the marker standing in its place.
            sentencias = filas(kSenal);
            const QString senal = QString::number(kSenal);
            QString primera = sentencias.takeFirst();
            // Position of the end of the column list. The ten characters of ") values (" are what
            // the cuts below skip.
            const qsizetype v = primera.indexOf(") values (");
            if (v < 0 || !primera.endsWith(')'))
                falla("fila inesperada: " + primera);
            // Turns the VALUES row into a SELECT on the table itself. With a table t, "insert into
            // t (codigo, a) values (-987654321, 'x')" becomes "insert into t (codigo, a) select
            // coalesce(max(codigo), 0) + 1, 'x' from t returning codigo". The + 1 keeps the
            // parenthesis that closes the columns, and the - 11 leaves out the last one. The
            // coalesce gives key 1 in an empty table.
            primera = primera.left(v + 1) + " select " +
                      primera.mid(v + 10, primera.size() - v - 11).replace(senal, "coalesce(max(codigo), 0) + 1") +
                      " from " + tabla + " returning codigo";
            if (!q.exec(primera) || !q.next())
                falla(primera + ": " + q.lastError().text());
            // The key the server assigned, put in the remaining rows in place of the marker.
            const QString clave = q.value(0).toString();
            q.finish();
            for (QString &s : sentencias)
                s.replace(senal, clave);
        } else {
            // In an empty table max() is NULL, which toInt() reads as 0, so the first key is 1.
            if (!q.exec("select max(codigo) from " + tabla) || !q.next())
                falla(tabla + ": " + q.lastError().text());
            const int clave = q.value(0).toInt() + 1;
            // Closes the reading before the same query object runs the inserts and the transaction
            // commits.
            q.finish();
            sentencias = filas(clave);
        }
        // On PostgreSQL just the dependent rows remain here, as the first went in above; on SQLite
        // the list still has them all. Each one must insert exactly one row.
        for (const QString &s : sentencias)
            if (!q.exec(s) || q.numRowsAffected() != 1)
                falla(s + ": " + q.lastError().text());
        if (!db.commit())
            falla("COMMIT: " + db.lastError().text());
    }

    // Brings a table to `total` rows with copies of a template, in one transaction.
    void completo(const Plantilla &p, int total,
                  const std::function<QHash<QString, QString>(int clave, int i)> &cambios)
    {
        // The highest code in use; the copies take the ones after it, so they cannot collide with
        // existing records.
        int clave = entero(mic, "select coalesce(max(codigo), 0) from " + p.tabla);
        // After the set-up there are at least 51 semi-trailers, the fifty and the template, so at
        // most 4,949 are added.
        const int faltan = total - entero(mic, "select count(*) from " + p.tabla);
        // Nothing is removed when the table already has more. The truck saves run before the
        // listings and can leave well over 5,000 rows, in which case the listing covers them all.
        if (faltan <= 0)
            return;
        QStringList s;
        for (int i = 0; i < faltan; ++i) {
            ++clave;
            QHash<QString, QString> c = cambios(clave, i);
            // Put in after the caller's changes, so the key assigned here prevails over a "codigo"
            // among them.
            c.insert("codigo", n(clave));
            // The remainder keeps the number between 700000 and 799999, so it has six digits for
            // any code: 5001 gives 705001. The class saves count from 100001 and the bare ones
            // from 500001.
            s << p.insert(numero(700000 + clave % 100000), c);
        }
        inserto_directo(s);
    }

    // mic holds the records being saved and listed; dna is the reference database, with the
    // countries and document types. The bare statements go through mic's connection too, so both
    // sides work under the same settings.
    DBConn mic, dna;
    Tt modulo;
    // Codes in the order they were saved, indexed by the record number modulo kVehiculosRef.
    QList<int> choferes, semirremolques;
    // Owner of the template truck and of the trucks saved through the class.
    int propietario = 0;
    // Records made of two tables, in the order they are inserted: the row that gives the key at 0,
    // the dependent one at 1.
    QList<Plantilla> cliente_p, empresa_p, propia_p;
    Plantilla camion_p, propietario_p, chofer_p, semi_p;

private:
    bool postgres_;
    // Stay empty on SQLite, where borro_bases() returns before using them.
    QString base_mic_, base_dna_;
};

// One environment per engine, kept through all the repetitions. main() leaves with _Exit, so this
// map's destructor does not run.
std::map<bool, std::unique_ptr<Entorno>> entornos;

// Builds the environment the first time an engine is asked for. Benchmarks call it ahead of their
// timed loop, so the set-up stays out of the measures. Later calls return the same object and do
// not point the globals back at it, which is why the engines must run one after the other.
Entorno &entorno(bool postgres)
{
    auto &e = entornos[postgres];
    if (!e)
        e = std::make_unique<Entorno>(postgres);
    return *e;
}

// Incremented before use, so the first is 100001, and shared by the three kinds of record and both
// engines. It is not reset between repetitions, so no number is saved twice. Eleven repetitions of
// the seven class benchmarks use 77,000 numbers, ending at 177000, below the bare side's range.
int siguiente = 100000;  // record numbers of the class saves

// The rows each listing left in its tree, by benchmark name: a listing's ratio
// is printed only when both sides listed the same rows.
std::map<std::string, int> filas_listadas;

// A class's rows shown as its window shows them: each row with its code
// (Qt::UserRole), ticked where the window ticks.
template <class Fila>
void muestro_filas(QTreeWidget *lv, const QList<Fila> &filas, bool tildados)
{
    // Works with any row type that has the texts in fila and the key in codigo.
    QList<QStringList> textos;
    for (const Fila &f : filas)
        textos << f.fila;
    // The loop below pairs item k with filas[k], so the tree must hold the rows in the order
    // given; a sorted tree would receive the codes of other rows.
    lleno_lista(lv, textos);
    for (int k = 0; k < filas.size(); ++k) {
        lv->topLevelItem(k)->setData(0, Qt::UserRole, filas[k].codigo);
        if (tildados)
            lv->topLevelItem(k)->setCheckState(0, Qt::Checked);
    }
}

// The key has to match the name registro() gives the benchmark, engine included, because
// imprimo_razon() looks the count up by it. Each repetition overwrites the count of the previous
// one.
void anoto_filas(benchmark::State &st, const QTreeWidget &lv, const std::string &listado, bool pg)
{
    st.counters["filas"] = lv.topLevelItemCount();
    filas_listadas[listado + (pg ? "/PostgreSQL" : "/SQLite")] = lv.topLevelItemCount();
}

// Runs f once per iteration. A database error thrown by a class marks this benchmark as failed and
// lets the others go on.
template <typename F>
void por_registro(benchmark::State &st, F &&f)
{
    try {
        for (auto _ : st)
            f();
    } catch (const DbError &e) {
        st.SkipWithError(qPrintable(e.message()));
    }
}

// One iteration is one complete save, with its own commit.
void BM_Clientes_Clase(benchmark::State &st, bool pg)
{
    entorno(pg);
    por_registro(st, [] { guardo_cliente(++siguiente); });
}

void BM_Clientes_Directo(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    // Static so that the numbering goes on through the repetitions and through the NORMAL variant,
    // which calls this same function. The first number is 500001.
    static int nro = 500000;
    for (auto _ : st) {
        ++nro;
        e.inserto_registro("iclientes", [&](int clave) {
            // Both rows take the same codigo, the one inserto_registro() obtained.
            const QHash<QString, QString> c{{"codigo", n(clave)}};
            return QStringList{e.cliente_p[0].insert(numero(nro), c), e.cliente_p[1].insert(numero(nro), c)};
        });
    }
}

// The same two, committing with synchronous=NORMAL (SQLite only).
void BM_Clientes_Clase_Normal(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    // The setting belongs to the connection, which the other benchmarks share, so it has to go
    // back to FULL afterwards: the repetitions are interleaved at random and a save measured next
    // would otherwise run with NORMAL.
    ejecuto(e.mic, "PRAGMA synchronous = NORMAL");
    // Database errors are caught inside this call, so the line that restores FULL is still reached
    // after one.
    BM_Clientes_Clase(st, pg);
    ejecuto(e.mic, "PRAGMA synchronous = FULL");
}

void BM_Clientes_Directo_Normal(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    ejecuto(e.mic, "PRAGMA synchronous = NORMAL");
    BM_Clientes_Directo(st, pg);
    ejecuto(e.mic, "PRAGMA synchronous = FULL");
}

// Trucks share one owner and go round the fifty semi-trailers and drivers: number 100001 takes
// position 1 of each list.
void BM_Camiones_Clase(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    por_registro(st, [&] {
        const int i = ++siguiente;
        guardo_camion(i, e.propietario, e.semirremolques[i % kVehiculosRef], e.choferes[i % kVehiculosRef]);
    });
}

void BM_Camiones_Directo(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    static int nro = 500000;
    for (auto _ : st) {
        ++nro;
        e.inserto_registro("TR600005", [&](int clave) {
            // The owner is not among the changes because the template was saved with
            // e.propietario, the same one the class side uses.
            return QStringList{e.camion_p.insert(numero(nro), {{"codigo", n(clave)},
                                                               {"acoplado", n(e.semirremolques[nro % kVehiculosRef])},
                                                               {"chofer", n(e.choferes[nro % kVehiculosRef])}})};
        });
    }
}

void BM_Empresas_Clase(benchmark::State &st, bool pg)
{
    entorno(pg);
    por_registro(st, [] { guardo_transportista(++siguiente); });
}

// As with the clients, but the dependent row receives the key in id_empresa, and its other columns
// are copied from the template.
void BM_Empresas_Directo(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    static int nro = 500000;
    for (auto _ : st) {
        ++nro;
        e.inserto_registro("TR600110", [&](int clave) {
            return QStringList{e.empresa_p[0].insert(numero(nro), {{"codigo", n(clave)}}),
                               e.empresa_p[1].insert(numero(nro), {{"id_empresa", n(clave)}})};
        });
    }
}

// 5,000 owners, and 5,000 trucks spread over them, their drivers and semi-trailers.
void completo_listados(Entorno &e)
{
    // Owners go first, since trucks and semi-trailers are spread over them. Each listing calls
    // this before its timed loop; once the tables are full it just counts rows and adds nothing.
    e.completo(e.propietario_p, kListados, [](int, int) { return QHash<QString, QString>{}; });
    QList<int> duenos;
    QSqlQuery q(e.mic.db());
    q.exec("select codigo from TR600006");
    while (q.next())
        duenos << q.value(0).toInt();
    // With 5,000 owners each new truck gets a different one until they run out, and then it starts
    // again. The template owner guarantees the list is not empty, so the remainder has a divisor.
    e.completo(e.camion_p, kListados, [&](int, int i) {
        return QHash<QString, QString>{{"propietario", n(duenos[i % duenos.size()])},
                                       {"acoplado", n(e.semirremolques[i % kVehiculosRef])},
                                       {"chofer", n(e.choferes[i % kVehiculosRef])}};
    });
    // Types go 0, 1, 2 and round again, so the listing meets its two named types and one that
    // shows no text.
    e.completo(e.semi_p, kListados, [&](int, int i) {
        return QHash<QString, QString>{{"propietario", n(duenos[i % duenos.size()])}, {"tipo", n(i % 3)}};
    });
    e.completo(e.chofer_p, kListados, [](int, int) { return QHash<QString, QString>{}; });
    // Own companies: each a company row and its data row under one code.
    const int propias = entero(e.mic, "select count(*) from TR600110 e join TR600010 a on a.codigo = e.codigo");
    // The highest code is taken over the whole table, carriers included, although the count above
    // leaves out companies with no row in TR600010.
    int clave = entero(e.mic, "select coalesce(max(codigo), 0) from TR600110");
    QStringList s;
    // Starts at the number already there, so the loop adds what is missing up to kListados, and
    // nothing when that is reached.
    for (int i = propias; i < kListados; ++i) {
        ++clave;
        const QString nro = numero(700000 + clave % 100000);
        s << e.propia_p[0].insert(nro, {{"codigo", n(clave)}}) << e.propia_p[1].insert(nro, {{"codigo", n(clave)}});
    }
    // Avoids opening a transaction for nothing from the second call on.
    if (!s.isEmpty())
        e.inserto_directo(s);
}

void BM_ListadoCamiones_Clase(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    completo_listados(e);
    QTreeWidget lv;
    try {
        // Reading the rows through the class and filling the tree are timed together, as on the
        // bare side.
        for (auto _ : st)
            muestro_filas(&lv, camiones->filas_por_propietario({}, {}), false);
    } catch (const DbError &err) {
        st.SkipWithError(qPrintable(err.message()));
    }
    anoto_filas(st, lv, "Listo/Camiones/Clase", pg);
}

// From 20270331 to 31/03/2027. A text that is not eight characters long, such as the empty one of
// a missing date, gives an empty cell.
QString fecha_texto(const QString &yyyymmdd)
{
    return yyyymmdd.size() == 8 ? yyyymmdd.mid(6, 2) + "/" + yyyymmdd.mid(4, 2) + "/" + yyyymmdd.left(4) : QString();
}

// One query with the names joined in, against the class's rows. The final check compares how many
// rows each side listed, not their texts, so a column added to the class's listing has to be added
// here by hand.
void BM_ListadoCamiones_Directo(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    completo_listados(e);
    QTreeWidget lv;
    for (auto _ : st) {
        // Inside the timed loop: from the second iteration on, emptying the previous rows is part
        // of the measure.
        lv.clear();
        QSqlQuery q(e.mic.db());
        // Rows are read once from first to last, so Qt need not keep those already passed.
        q.setForwardOnly(true);
        q.exec(
            "select c.codigo, c.matricula, p.nombre, c.marca, c.modelo, c.ano, c.chassis, s.matricula, ch.nombre, "
            "c.arrastre, c.cap_carga, c.vol_carga, c.nro_seguro, c.vencimiento_seguro from TR600005 c "
            "left join TR600006 p on p.codigo = c.propietario left join TR600011 s on s.codigo = c.acoplado "
            "left join TR600028 ch on ch.codigo = c.chofer order by c.matricula");
        // The items are made without a parent and handed over in one call at the end, which spares
        // the tree an insertion per row. The tree owns them from then on.
        QList<QTreeWidgetItem *> items;
        while (q.next()) {
            auto *it = new QTreeWidgetItem();
            it->setData(0, Qt::UserRole, q.value(0).toInt());
            // Position 0 is the code, so column i of the tree shows value i + 1 of the query. The
            // order of the select and of this list must change together.
            const QStringList r{q.value(1).toString(),
                                q.value(2).toString(),
                                q.value(3).toString(),
                                q.value(4).toString(),
                                q.value(5).toString(),
                                q.value(6).toString().trimmed(),
                                q.value(7).toString(),
                                q.value(8).toString(),
                                QString::number(q.value(9).toDouble(), 'f', 3),
                                QString::number(q.value(10).toDouble(), 'f', 3),
                                QString::number(q.value(11).toDouble(), 'f', 3),
                                q.value(12).toString(),
                                fecha_texto(q.value(13).toString())};
            for (int i = 0; i < r.size(); ++i)
                it->setText(i, r[i]);
            items << it;
        }
        lv.addTopLevelItems(items);
    }
    anoto_filas(st, lv, "Listo/Camiones/Directo", pg);
}

void BM_ListadoPropietarios_Clase(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    completo_listados(e);
    QTreeWidget lv;
    try {
        for (auto _ : st) {
            // As the export window shows them: ticked, without codes.
            lleno_lista(&lv, propietarios->filasParaExportar());
            for (int k = 0; k < lv.topLevelItemCount(); ++k)
                lv.topLevelItem(k)->setCheckState(0, Qt::Checked);
        }
    } catch (const DbError &err) {
        st.SkipWithError(qPrintable(err.message()));
    }
    anoto_filas(st, lv, "Listo/Propietarios/Clase", pg);
}

// Names by code, for tables in a database the main query cannot join. A code that is not found
// gives an empty text through value(), which leaves the cell blank as a left join would.
QHash<int, QString> nombres(DBConn &db, const QString &sql)
{
    QHash<int, QString> h;
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    q.exec(sql);
    while (q.next())
        h.insert(q.value(0).toInt(), q.value(1).toString());
    return h;
}

void BM_ListadoPropietarios_Directo(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    completo_listados(e);
    QTreeWidget lv;
    for (auto _ : st) {
        lv.clear();
        // Countries and document types live in the reference database: one read each.
        const QHash<int, QString> paises = nombres(e.dna, "select codigo, nombre from DUA00007");
        // Read again on each iteration, so the cost of these two readings counts in every listing
        // measured.
        const QHash<int, QString> docs = nombres(e.dna, "select codigo, nombre from TR600112");
        QSqlQuery q(e.mic.db());
        q.setForwardOnly(true);
        // No code is selected because the class side of this listing sets none on its items; here
        // value 0 is already the first column shown.
        q.exec(
            "select nombre, direccion, pais, tipo_doc, nro_doc, tipo_doc_rep, nro_doc_rep, telefono1, telefono2, fax, "
            "contacto, email, rol from TR600006 order by nombre");
        QList<QTreeWidgetItem *> items;
        while (q.next()) {
            auto *it = new QTreeWidgetItem();
            // clang-format off
            const QStringList r{q.value(0).toString(), q.value(1).toString(),  paises.value(q.value(2).toInt()),
                                docs.value(q.value(3).toInt()), q.value(4).toString(), docs.value(q.value(5).toInt()),
                                q.value(6).toString(), q.value(7).toString(),  q.value(8).toString(),
                                q.value(9).toString(), q.value(10).toString(), q.value(11).toString(),
                                q.value(12).toString()};
            // clang-format on
            for (int i = 0; i < r.size(); ++i)
                it->setText(i, r[i]);
            it->setCheckState(0, Qt::Checked);
            items << it;
        }
        lv.addTopLevelItems(items);
    }
    anoto_filas(st, lv, "Listo/Propietarios/Directo", pg);
}

// A class listing filled five times into one tree, its rows noted.
void listo_clase(benchmark::State &st, bool pg, const std::string &nombre, const std::function<void(QTreeWidget *)> &f)
{
    // nombre must be the registered name without the engine, which anoto_filas() adds. f has to do
    // one complete listing: the reading and the filling.
    Entorno &e = entorno(pg);
    completo_listados(e);
    QTreeWidget lv;
    try {
        for (auto _ : st)
            f(&lv);
    } catch (const DbError &err) {
        st.SkipWithError(qPrintable(err.message()));
    }
    anoto_filas(st, lv, nombre, pg);
}

// The same bare: `antes` (the reference names a listing reads once), then
// `sql` read once by position, each row's texts from `textos`.
void listo_directo(benchmark::State &st, bool pg, const std::string &nombre, const QString &sql,
                   const std::function<QStringList(const QSqlQuery &)> &textos, bool tildados,
                   const std::function<void()> &antes = {})
{
    Entorno &e = entorno(pg);
    completo_listados(e);
    QTreeWidget lv;
    for (auto _ : st) {
        lv.clear();
        // Runs within the timed iteration and before the query, so textos finds the names already
        // loaded. An empty function means the listing needs none.
        if (antes)
            antes();
        QSqlQuery q(e.mic.db());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            falla(sql + ": " + q.lastError().text());
        QList<QTreeWidgetItem *> items;
        while (q.next()) {
            auto *it = new QTreeWidgetItem();
            // The statement must give the record's code as its first column; textos therefore
            // reads the shown values from position 1.
            it->setData(0, Qt::UserRole, q.value(0).toInt());
            // textos receives the query placed on the current row and just reads it; moving on is
            // this loop's task.
            const QStringList r = textos(q);
            for (int i = 0; i < r.size(); ++i)
                it->setText(i, r[i]);
            if (tildados)
                it->setCheckState(0, Qt::Checked);
            items << it;
        }
        lv.addTopLevelItems(items);
    }
    anoto_filas(st, lv, nombre, pg);
}

// Countries (as the listings show them, upper case) and document types live in
// the reference database: one read each per listing.
void nombres_referencia(Entorno &e, QHash<int, QString> &paises, QHash<int, QString> &docs)
{
    // Replaces the contents of the caller's two maps, which its row function holds by reference
    // and reads right after.
    paises = nombres(e.dna, "select codigo, upper(nombre) from DUA00007");
    docs = nombres(e.dna, "select codigo, nombre from TR600112");
}

QString capacidad(const QVariant &v) { return QString::number(v.toDouble(), 'f', 3); }

void BM_ListadoSemis_Clase(benchmark::State &st, bool pg)
{
    listo_clase(st, pg, "Listo/Semis/Clase",
                [](QTreeWidget *lv) { muestro_filas(lv, semis->filasParaExportar(), true); });
}

void BM_ListadoSemis_Directo(benchmark::State &st, bool pg)
{
    listo_directo(
        st, pg, "Listo/Semis/Directo",
        "select s.codigo, s.matricula, p.nombre, s.marca, s.modelo, s.ano, s.chassis, s.tipo, s.arrastre, "
        "s.cap_carga, s.vol_carga from TR600011 s left join TR600006 p on p.codigo = s.propietario "
        "order by s.matricula",
        [](const QSqlQuery &q) {
            // 0 and 1 have a name; another value, such as the 2 found in a third of the copies,
            // leaves the cell empty.
            const int tipo = q.value(7).toInt();
            return QStringList{q.value(1).toString(),
                               q.value(2).toString(),
                               q.value(3).toString(),
                               q.value(4).toString(),
                               q.value(5).toString(),
                               q.value(6).toString().trimmed(),
                               tipo == 0   ? "SemiRemolque"
                               : tipo == 1 ? "Acoplado"
                                           : QString(),
                               capacidad(q.value(8)),
                               capacidad(q.value(9)),
                               capacidad(q.value(10))};
        },
        true);
}

void BM_ListadoChoferes_Clase(benchmark::State &st, bool pg)
{
    listo_clase(st, pg, "Listo/Choferes/Clase",
                [](QTreeWidget *lv) { muestro_filas(lv, chofer->filasParaExportar(), true); });
}

void BM_ListadoChoferes_Directo(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    // Both functions passed below capture these maps by reference: the second fills them at the
    // start of each iteration and the first reads them for each row. They live here because they
    // must last as long as listo_directo() runs.
    QHash<int, QString> paises, docs;
    listo_directo(
        st, pg, "Listo/Choferes/Directo",
        "select codigo, nombre, direccion, pais, tipo_doc, nro_doc, telefono1 from TR600028 order by nombre",
        [&](const QSqlQuery &q) {
            return QStringList{
                q.value(1).toString(),          q.value(2).toString().trimmed(), paises.value(q.value(3).toInt()),
                docs.value(q.value(4).toInt()), q.value(5).toString().trimmed(), q.value(6).toString()};
        },
        true, [&] { nombres_referencia(e, paises, docs); });
}

void BM_ListadoPropias_Clase(benchmark::State &st, bool pg)
{
    // The rows, shown as the export window shows them: each with its code, ticked.
    listo_clase(st, pg, "Listo/Propias/Clase",
                [](QTreeWidget *lv) { muestro_filas(lv, empresa->filasParaExportar(), true); });
}

void BM_ListadoPropias_Directo(benchmark::State &st, bool pg)
{
    Entorno &e = entorno(pg);
    QHash<int, QString> paises, docs;
    // The inner join leaves out the companies with no row in TR600010, the same condition
    // completo_listados() counts by. A left join would also list the carriers kept in TR600110.
    listo_directo(
        st, pg, "Listo/Propias/Directo",
        "select e.codigo, e.nombre, e.direccion, e.ciudad, e.pais, e.telefono, e.telefono1, e.fax, e.tipo_doc, "
        "e.nro_doc, e.contacto, a.tipo_doc_rep, a.nro_doc_rep, a.tipo_doc_ext, a.nro_doc_ext, a.lugar, a.oea, "
        "a.celular, a.nro_permiso, a.nro_seguro, a.vencimiento_seguro from TR600110 e "
        "join TR600010 a on a.codigo = e.codigo order by e.nombre",
        [&](const QSqlQuery &q) {
            // Three of the values are document types, of the company and of two further documents,
            // and each goes through the docs map; the country goes through paises.
            return QStringList{q.value(1).toString(),
                               q.value(2).toString(),
                               q.value(3).toString(),
                               paises.value(q.value(4).toInt()),
                               q.value(5).toString(),
                               q.value(6).toString(),
                               q.value(7).toString(),
                               docs.value(q.value(8).toInt()),
                               q.value(9).toString(),
                               q.value(10).toString(),
                               docs.value(q.value(11).toInt()),
                               q.value(12).toString(),
                               docs.value(q.value(13).toInt()),
                               q.value(14).toString(),
                               q.value(15).toString().trimmed(),
                               q.value(16).toInt() == 1 ? "SI" : "NO",
                               q.value(17).toString(),
                               q.value(18).toString(),
                               q.value(19).toString(),
                               fecha_texto(q.value(20).toString())};
        },
        true, [&] { nombres_referencia(e, paises, docs); });
}

// These texts end the benchmark names. anoto_filas() writes the same two on its own, so a change
// here must be made there too, or the row counts would not be found.
const char *motor(bool pg) { return pg ? "PostgreSQL" : "SQLite"; }

// Registers the saves of one engine, or its listings.
void registro(bool pg, bool listados)
{
    using Fn = void (*)(benchmark::State &, bool);
    // The part of the name before /Clase or /Directo pairs the two sides: main() rebuilds both
    // names from it to print their ratio. A new pair needs its entry there as well.
    const struct {
        const char *nombre;
        Fn f;
        bool listado;
    } casos[] = {
        {"Guardo/Clientes/Clase", BM_Clientes_Clase, false},
        {"Guardo/Clientes/Directo", BM_Clientes_Directo, false},
        {"Guardo/Camiones/Clase", BM_Camiones_Clase, false},
        {"Guardo/Camiones/Directo", BM_Camiones_Directo, false},
        {"Guardo/Empresas/Clase", BM_Empresas_Clase, false},
        {"Guardo/Empresas/Directo", BM_Empresas_Directo, false},
        {"Listo/Camiones/Clase", BM_ListadoCamiones_Clase, true},
        {"Listo/Camiones/Directo", BM_ListadoCamiones_Directo, true},
        {"Listo/Propietarios/Clase", BM_ListadoPropietarios_Clase, true},
        {"Listo/Propietarios/Directo", BM_ListadoPropietarios_Directo, true},
        {"Listo/Semis/Clase", BM_ListadoSemis_Clase, true},
        {"Listo/Semis/Directo", BM_ListadoSemis_Directo, true},
        {"Listo/Choferes/Clase", BM_ListadoChoferes_Clase, true},
        {"Listo/Choferes/Directo", BM_ListadoChoferes_Directo, true},
        {"Listo/Propias/Clase", BM_ListadoPropias_Clase, true},
        {"Listo/Propias/Directo", BM_ListadoPropias_Directo, true},
    };
    for (const auto &c : casos) {
        if (c.listado != listados)
            continue;
        auto *b = benchmark::RegisterBenchmark((std::string(c.nombre) + "/" + motor(pg)).c_str(), c.f, pg);
        // Wall-clock time, because the processor time of this process would leave out the
        // PostgreSQL server's work and the waits for the disk.
        b->UseRealTime();
        // Fixed counts give both sides the same work in each repetition: five complete listings,
        // or a thousand saves.
        if (c.listado)
            b->Unit(benchmark::kMillisecond)->Iterations(5);
        else
            b->Unit(benchmark::kMicrosecond)->Iterations(kRegistros);
    }
    // The synchronous setting is SQLite's, so this pair is registered once, with the saves of that
    // engine and its name already written in full.
    if (!pg && !listados)
        for (const auto &[nombre, f] :
             {std::pair<const char *, Fn>{"Guardo/Clientes/Clase-NORMAL/SQLite", BM_Clientes_Clase_Normal},
              {"Guardo/Clientes/Directo-NORMAL/SQLite", BM_Clientes_Directo_Normal}})
            benchmark::RegisterBenchmark(nombre, f, false)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(kRegistros);
}

// The ratio of the medians of a's time and b's, when both ran; for a listing,
// only when both listed the same rows.
void imprimo_razon(const Razones &r, const std::string &titulo, const std::string &a, const std::string &b)
{
    // a is the numerator and b the denominator: a result of 2.00 means that a took twice as long.
    if (!r.comparables(titulo, a, b))
        return;
    const auto x = r.tiempos.find(a), y = r.tiempos.find(b);
    // An engine that did not run, or a benchmark left out by a filter, has no time and prints
    // nothing. The last condition keeps the division away from zero.
    if (x == r.tiempos.end() || y == r.tiempos.end() || y->second <= 0)
        return;
    // Listings leave their counts here and saves do not, so finding both is what tells a listing
    // from a save.
    const auto fa = filas_listadas.find(a), fb = filas_listadas.find(b);
    if (fa != filas_listadas.end() && fb != filas_listadas.end()) {
        if (fa->second != fb->second) {
            // A ratio between listings of different length would mean nothing, so the difference
            // is recorded as a failure of the run instead.
            fallo_banco(titulo + ": rows differ, " + std::to_string(fa->second) + " against " +
                        std::to_string(fb->second) + ", no ratio");
            return;
        }
        const auto [lo, hi] = r.rango(a, b);
        std::printf("  %-44s %7.2f [%.2f-%.2f] (%.2f ms against %.2f ms, %d rows)\n", titulo.c_str(),
                    x->second / y->second, lo, hi, x->second, y->second, fa->second);
        return;
    }
    const auto [lo, hi] = r.rango(a, b);
    // Saves take fractions of a millisecond, hence the third decimal in their times.
    std::printf("  %-44s %7.2f [%.2f-%.2f] (%.3f ms against %.3f ms)\n", titulo.c_str(), x->second / y->second, lo, hi,
                x->second, y->second);
}

}  // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is built, which is when Qt chooses its platform. Offscreen
    // lets the trees work with no display; a value given from outside is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A plain pointer, deleted by hand at the end, because _Exit runs no destructors and the
    // folder would stay on disk.
    carpeta_bases = new QTemporaryDir(QDir::tempPath() + "/bench-maestros-XXXXXX");
    DialogosBench dialogos;
    // Goes before the first environment is built, so that messages of the start-up reach the
    // terminal instead of a window.
    instalo_dialogos(&dialogos);
    // Unless told otherwise, eleven repetitions in random order, so a change
    // of load reaches the class and the bare side alike.
    inicio_benchmark_intercalado(argc, argv);
    if (!hay_postgres())
        std::printf("PostgreSQL: sin DOVEZIRUV_PG_PORT, solo SQLite\n");
    Razones r(Razones::Tiempo::Real, benchmark::ConsoleReporter::OO_Tabular);
    // One engine after the other: the start-up's global objects point at the
    // last engine set up, so no run of one engine may follow the other's
    // set-up. In each, the saves and then the listings: random interleaving
    // mixes the saves among themselves and the listings among themselves, so
    // every listing of a run lists the same rows.
    for (bool pg : {false, true}) {
        // PostgreSQL is the last of the two, so leaving the loop skips nothing else.
        if (pg && !hay_postgres())
            break;
        for (bool listados : {false, true}) {
            // RunSpecifiedBenchmarks runs whatever is registered, so without this the previous
            // group would run again. The results add up in r, which is the same for each group.
            benchmark::ClearRegisteredBenchmarks();
            registro(pg, listados);
            benchmark::RunSpecifiedBenchmarks(&r);
        }
    }
    std::printf("\nClass / bare:\n");
    for (bool pg : {false, true}) {
        const std::string m = motor(pg);
        for (const char *k : {"Guardo/Clientes", "Guardo/Camiones", "Guardo/Empresas", "Listo/Camiones",
                              "Listo/Propietarios", "Listo/Semis", "Listo/Choferes", "Listo/Propias"})
            imprimo_razon(r, std::string(k) + " " + m, std::string(k) + "/Clase/" + m,
                          std::string(k) + "/Directo/" + m);
    }
    imprimo_razon(r, "Guardo/Clientes SQLite, synchronous=NORMAL", "Guardo/Clientes/Clase-NORMAL/SQLite",
                  "Guardo/Clientes/Directo-NORMAL/SQLite");
    std::printf("SQLite, synchronous FULL / NORMAL:\n");
    // The same operation against itself, FULL over NORMAL: 0.300 ms against 0.100 ms prints 3.00,
    // the factor the fuller commit costs.
    imprimo_razon(r, "Guardo/Clientes/Clase", "Guardo/Clientes/Clase/SQLite", "Guardo/Clientes/Clase-NORMAL/SQLite");
    imprimo_razon(r, "Guardo/Clientes/Directo", "Guardo/Clientes/Directo/SQLite",
                  "Guardo/Clientes/Directo-NORMAL/SQLite");
    benchmark::Shutdown();
    // Done after the last benchmark, as the global objects are useless once their databases are
    // gone.
    for (auto &[pg, e] : entornos)
        e->borro_bases();
    delete carpeta_bases;
    // _Exit does not empty the output buffers, so the results would be lost when the output goes
    // to a file or a pipe.
    std::fflush(stdout);
    std::_Exit(salida_banco());  // the start-up's objects are never destroyed
}
