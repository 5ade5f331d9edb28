/*
 * Stores and reads back the itinerary text of a departure, destination and office as numbered rows
 * of at most 240 characters. cargo notes in versiones_ what it found for a route, and salvo looks
 * there to choose between a checked replacement and a plain delete and insert. Without a version
 * column nothing is noted, so the plain way is taken. Both methods share one query object and
 * build their condition with donde_ruta, so they address the same rows.
 */
#include "masterdata/ruta.h"

#include "core/dberror.h"
#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"

ruta_t *ruta = nullptr;

const DescripcionTabla &ruta_t::tabla()
{
    using T = TipoColumna;
    static const DescripcionTabla d{
        "TR600117",
        "partida",
        {{"partida", T::Entero}, {"destino", T::Entero}, {"orden", T::Entero}, {"texto", T::Texto, largo_pieza}},
        {{"TR600117PX", "partida,destino,orden", false}},
        {{"aduana", T::Entero}, columna_version(kPasoVersionCatalogos)}};
    return d;
}

ruta_t::ruta_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db, true))
{
    // The order counts: the table, then the office column that the create statement leaves out,
    // then the width of texto. A table created here goes through the column step too.
    registro_descripcion(tabla());
    if (!existe_sql(*cons, "select partida from TR600117 where destino=0")) {
        DBConn::Transaction tx(*db);
        db->exec("create table TR600117 (partida integer,destino integer,orden integer,texto varchar(240))");
        // Not unique, because aduana is outside the index and the route of each office starts
        // again at orden 1.
        db->exec("create index TR600117PX on TR600117 (partida,destino,orden)");
        tx.commit();
    }
    // The office column belongs to a later version of the table.
    if (!existe_sql(*cons, "select aduana from TR600117 where destino=0"))
        db->exec("alter table TR600117 add aduana integer");
    if (!amplio_campo("TR600117", "texto", largo_pieza, cons.get()))
        db->widenColumn("TR600117", "texto", largo_pieza);
}

ruta_t::~ruta_t() = default;

QString ruta_t::texto_unido(const QStringList &ruta)
{
    // Each line brings a blank before it and the final trim drops the first one. An empty line
    // still adds its blank: "A", "", "B" becomes "A  B" with two.
    QString t;
    for (const QString &l : ruta)
        t += " " + l;
    return t.trimmed();
}

// The rows of one route. A route without an office is the one stored for
// office 0 (older rows without the column count as office 0), never a mix of
// every office's pieces; an own office (negative code) keeps its own route.
static QStringList donde_ruta(int lugar_partida, int lugar_destino, int aduana)
{
    // A plain aduana=0 would miss the older rows, since in SQL null is not equal to 0.
    return {"where destino=" + QString::number(lugar_destino), "and partida=" + QString::number(lugar_partida),
            aduana != 0 ? "and aduana=" + QString::number(aduana) : QString("and (aduana=0 or aduana is null)")};
}

// The key of a route among those looked up.
static QString clave_ruta(int lugar_partida, int lugar_destino, int aduana)
{
    // The slashes keep routes apart: 1/23/0 and 12/3/0 would otherwise both read 1230.
    return QString::number(lugar_partida) + "/" + QString::number(lugar_destino) + "/" + QString::number(aduana);
}

bool ruta_t::cargo(int lugar_partida, int lugar_destino, QStringList &lineas, int aduana)
{
    cons->Open(QStringList{"select * from TR600117"} << donde_ruta(lugar_partida, lugar_destino, aduana)
                                                     << "order by orden");
    // Finding nothing is noted as well: with -1 a later salvo refuses to write if rows have
    // appeared since.
    if (cons->Eof()) {
        if (cons->HasField("version"))
            versiones_.insert(clave_ruta(lugar_partida, lugar_destino, aduana), -1);
        cons->Close();
        return false;
    }
    lineas.clear();
    const bool con_version = cons->HasField("version");
    // The first row speaks for the whole route, as salvo gives all its pieces the same version.
    if (con_version)
        versiones_.insert(clave_ruta(lugar_partida, lugar_destino, aduana), cons->FieldByName("version").AsInteger());
    for (; !cons->Eof(); cons->Next())
        lineas << cons->FieldByName("texto").AsString();
    cons->Close();
    return true;
}

bool ruta_t::salvo(int lugar_partida, int lugar_destino, const QStringList &lineas, int aduana)
{
    // Checked before the transaction opens: 720 characters pass, 721 do not.
    const QString texto = texto_unido(lineas);
    if (texto.size() > largo_maximo)
        return false;
    const QString clave = clave_ruta(lugar_partida, lugar_destino, aduana);
    const auto cargada = versiones_.constFind(clave);
    const bool versionada = cargada != versiones_.constEnd();
    // From -1 the first pieces get version 0; a route read at version 4 is written at 5.
    const int v = versionada ? *cargada : -1;
    const QStringList donde = donde_ruta(lugar_partida, lugar_destino, aduana);
    DBConn::Transaction tx(*cons->Database());
    if (versionada)
        borro_cargada(donde, v);
    else
        cons->ExecSQL(QStringList{"delete from TR600117"} << donde);
    // The pieces of a route looked up go on from its version.
    const QString columnas = versionada ? ",version) values (" : ") values (";
    const QString version = versionada ? "," + QString::number(v + 1) : QString();
    // 500 characters make pieces of 240, 240 and 20 with orden 1, 2 and 3.
    for (int i = 0; i < piezas; ++i) {
        const QString pieza = texto.mid(i * largo_pieza, largo_pieza);
        if (pieza.isEmpty())
            break;
        cons->ExecSQL({"insert into TR600117 (partida,destino,orden,texto,aduana" + columnas +
                       QString::number(lugar_partida) + "," + QString::number(lugar_destino) + "," +
                       QString::number(i + 1) + "," + cons->StrQuoted(pieza) + "," + QString::number(aduana) + version +
                       ")"});
    }
    tx.commit();
    // Noted only after the commit, so a failed write leaves the looked-up version in place.
    if (versionada)
        versiones_.insert(clave, v + 1);
    return true;
}

void ruta_t::borro_cargada(const QStringList &donde, int v)
{
    // With -1 there is nothing to delete and only the check below applies. Otherwise a count of 0
    // means the rows are gone or carry another version. The exception leaves salvo before its
    // commit.
    if (v >= 0 && ejecuto_contando(*cons, QStringList{"delete from TR600117"}
                                              << donde << "and version=" + QString::number(v)) == 0)
        throw AppError(motivo_sin_fila(*cons, QStringList{"select partida from TR600117"} << donde));
    // What another workstation stored meanwhile stays.
    if (existe_fila(*cons, QStringList{"select partida from TR600117"} << donde))
        throw AppError(QStringLiteral("El registro fue modificado en otro puesto."));
}
