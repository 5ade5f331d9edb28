#include "masterdata/ruta.h"

#include "core/tabla_maestra.h"

ruta_t *ruta = nullptr;

ruta_t::ruta_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db, true))
{
    if (!existe_sql(*cons, "select partida from TR600117 where destino=0")) {
        DBConn::Transaction tx(*db);
        db->exec("create table TR600117 (partida integer,destino integer,orden integer,texto varchar(240))");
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
    return {"where destino=" + QString::number(lugar_destino), "and partida=" + QString::number(lugar_partida),
            aduana != 0 ? "and aduana=" + QString::number(aduana) : QString("and (aduana=0 or aduana is null)")};
}

bool ruta_t::cargo(int lugar_partida, int lugar_destino, QStringList &lineas, int aduana)
{
    cons->Open(QStringList{"select * from TR600117"} << donde_ruta(lugar_partida, lugar_destino, aduana)
                                                     << "order by orden");
    if (cons->Eof()) {
        cons->Close();
        return false;
    }
    lineas.clear();
    for (; !cons->Eof(); cons->Next())
        lineas << cons->FieldByName("texto").AsString();
    cons->Close();
    return true;
}

bool ruta_t::salvo(int lugar_partida, int lugar_destino, const QStringList &lineas, int aduana)
{
    const QString texto = texto_unido(lineas);
    if (texto.size() > largo_maximo)
        return false;
    DBConn::Transaction tx(*cons->Database());
    cons->ExecSQL(QStringList{"delete from TR600117"} << donde_ruta(lugar_partida, lugar_destino, aduana));
    for (int i = 0; i < piezas; ++i) {
        const QString pieza = texto.mid(i * largo_pieza, largo_pieza);
        if (pieza.isEmpty())
            break;
        cons->ExecSQL({"insert into TR600117 (partida,destino,orden,texto,aduana) values (" +
                       QString::number(lugar_partida) + "," + QString::number(lugar_destino) + "," +
                       QString::number(i + 1) + "," + cons->StrQuoted(pieza) + "," + QString::number(aduana) + ")"});
    }
    tx.commit();
    return true;
}
