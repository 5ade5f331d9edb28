#include "crt_prueba.h"

#include <QSqlQuery>
#include <QSqlRecord>

void creo_tablas_manifiesto(DBConn *db)
{
    ejecuto(db, "create table TR600007 (codigo integer, numero varchar(20), empresa integer, numerado integer)");
    ejecuto(db, "create table TR600008 (codigo integer, cod_crt integer)");
    ejecuto(db, "create table TR600009 (codigo integer, cod_crt integer, linea integer, bultos double precision, "
                "pesobruto double precision, valor double precision, monto_flete double precision, "
                "monto_seguro double precision)");
}

void asigno(DBConn *db, int mic, int cod_crt, int linea, double bultos, double peso, double valor_)
{
    const QString m = QString::number(mic), c = QString::number(cod_crt);
    if (valor(db, "select count(*) from TR600007 where codigo=" + m) == "0")
        ejecuto(db, "insert into TR600007 values (" + m + ", 'M" + m + "', 1, 0)");
    if (valor(db, "select count(*) from TR600008 where codigo=" + m + " and cod_crt=" + c) == "0")
        ejecuto(db, "insert into TR600008 values (" + m + ", " + c + ")");
    ejecuto(db, QString("insert into TR600009 values (%1, %2, %3, %4, %5, %6, 0, 0)")
                    .arg(m, c)
                    .arg(linea)
                    .arg(bultos, 0, 'g', 17)
                    .arg(peso, 0, 'g', 17)
                    .arg(valor_, 0, 'g', 17));
}

QStringList contenido(DBConn *db, const QString &tabla)
{
    QSqlQuery q(db->db());
    q.setForwardOnly(true);
    if (!q.exec("select * from " + tabla)) {
        ADD_FAILURE() << tabla.toStdString();
        return {};
    }
    QStringList l;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        l << c.join('|');
    }
    l.sort();
    return l;
}

QStringList esquema(DBConn *db, const QString &tabla)
{
    QStringList l;
    auto filas = [&](const QString &sql) {
        QStringList r;
        QSqlQuery q(db->db());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            ADD_FAILURE() << sql.toStdString();
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << q.value(i).toString().toLower();
            r << c.join(' ');
        }
        return r;
    };
    const QString t = tabla.toLower();
    QStringList indices;
    if (db->isPostgres()) {
        l = filas("select column_name, data_type, coalesce(character_maximum_length, 0) from "
                  "information_schema.columns where table_schema = current_schema() and table_name = '" + t +
                  "' order by ordinal_position");
        indices = filas("select i.relname, ix.indisunique::int, array_to_string(array(select a.attname from "
                        "unnest(ix.indkey) with ordinality k(n, o) join pg_attribute a on a.attrelid = ix.indrelid "
                        "and a.attnum = k.n order by k.o), ',') from pg_index ix join pg_class i on i.oid = "
                        "ix.indexrelid join pg_class r on r.oid = ix.indrelid where r.relname = '" + t + "'");
    } else {
        l = filas("select name, type from pragma_table_info('" + tabla + "')");
        for (const QString &i : filas("select name, \"unique\" from pragma_index_list('" + tabla + "') where origin = 'c'"))
            indices << i + " " + filas("select name from pragma_index_info('" + i.section(' ', 0, 0) + "') order by seqno").join(',');
    }
    indices.sort();
    return QStringList{t} + l + indices;
}

void CrtEnMotor::SetUp()
{
    PruebaEnMotor::SetUp();
    if (IsSkipped())
        return;
    creo_tablas_manifiesto(db);
    objeto = std::make_unique<crt_t>(db);
    afectaciones = std::make_unique<afectaciones_crt_t>(db);
    crt = objeto.get();
    afectaciones_crt = afectaciones.get();
}

void CrtEnMotor::TearDown()
{
    crt = nullptr;
    afectaciones_crt = nullptr;
}

int CrtEnMotor::guardo_crt(const QString &numero, int empresa, int lineas, int remitente, int destinatario)
{
    crt->inicializo();
    crt->Numero = numero;
    crt->empresa = empresa;
    crt->remitente = remitente;
    crt->destinatario = destinatario;
    for (int i = 1; i <= lineas; ++i) {
        crt_lin_t *l = crt->add();
        l->linea = i;
        l->bultos = 10;
        l->setDescripcion("LINEA " + QString::number(i));
    }
    EXPECT_TRUE(crt->salvo()) << dialogos.ultimo().toStdString();
    return crt->Codigo;
}
