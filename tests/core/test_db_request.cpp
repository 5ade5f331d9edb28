/*
 * Runs queries over a database reached by HTTP, with a local server giving canned XML answers.
 * Connecting, opening a query and executing a statement each post a request whose Action tells
 * them apart; the tests check both the request sent and how the answer becomes fields and rows.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/db_request.h"
#include "core/vlx_query.h"
#include "support/qt_gtest.h"
#include "support/servidor_http.h"

namespace {

// The second row gives only codigo, to cover values missing from an answer.
const QByteArray kRespuesta =
    "<?xml version=\"1.0\"?><xml>"
    "<Fields>"
    "<Field><FieldName>codigo</FieldName><FieldType>ftInteger</FieldType><FieldSize>0</FieldSize></Field>"
    "<Field><FieldName>nombre</FieldName><FieldType>ftString</FieldType><FieldSize>60</FieldSize></Field>"
    "<Field><FieldName>importe</FieldName><FieldType>ftFloat</FieldType><FieldSize>0</FieldSize></Field>"
    "<Field><FieldName>alta</FieldName><FieldType>tDate</FieldType><FieldSize>0</FieldSize></Field>"
    "</Fields><Data>"
    "<Row><Value><FieldName>codigo</FieldName><FieldValue>7</FieldValue></Value>"
    "<Value><FieldName>nombre</FieldName><FieldValue>PEÑAROL</FieldValue></Value>"
    "<Value><FieldName>importe</FieldName><FieldValue>12.5</FieldValue></Value>"
    "<Value><FieldName>alta</FieldName><FieldValue>20240315</FieldValue></Value></Row>"
    "<Row><Value><FieldName>codigo</FieldName><FieldValue>8</FieldValue></Value></Row>"
    "</Data></xml>";

// The route has to exist before Connect, which posts at once, so each test starts with one request
// already counted. srv is declared before db and so outlives it on destruction.
struct Remoto {
    ServidorHttp srv;
    DBConn db;
    Remoto()
    {
        srv.ruta("POST", "/ws/wsdata.exe", 200, kRespuesta, {{"Content-Type", "text/xml; charset=utf-8"}});
        db.Host = srv.url("/ws/wsdata.exe");
        TDBParameters p;
        p.Alias = "REMOTA";
        p.Tipo = BdWebData;
        EXPECT_TRUE(db.Connect(p));
    }
};

}  // namespace

TEST(DatosRemotos, RequestCarriesCredentialsActionAndEscapedQuery)
{
    TDBRequest r;
    r.Alias = "MIC";
    r.UserName = "sysdba";
    r.Password = "x";
    r.Query = {"select * from t", "where n = 'Ñ$' and a < 2"};
    // Old content in the buffer must be replaced, not added to.
    QByteArray ms = "basura";
    // Escaping happens in two steps: Ñ becomes &#209; and $ becomes &#036;, then the XML escaping
    // turns their & into &amp;. The < is escaped once, as &lt;.
    r.CreateRequest(DbExecSql, ms);
    // clang-format off
    EXPECT_EQ(QString::fromUtf8(ms),
              QString("<xml>\r\n<Alias>MIC</Alias>\r\n<Username>sysdba</Username>\r\n<Password>x</Password>\r\n"
                      "<Action>EXECSQL</Action>\r\n"
                      "<Query>select * from t\r\nwhere n = '&amp;#209;&amp;#036;' and a &lt; 2\r\n</Query>\r\n</xml>\r\n"));
    // clang-format on
}

TEST(DatosRemotos, ConnectSendsConnectAndQueriesReadTheAnswerRows)
{
    Remoto r;
    ASSERT_EQ(r.srv.cantidad(), 1);
    EXPECT_TRUE(r.srv.ultimo().cuerpo.contains("<Action>CONNECT</Action>"));
    EXPECT_TRUE(r.srv.ultimo().cuerpo.contains("<Username>sysdba</Username>"));

    TVlxQuery q(&r.db);
    q.SQL().Add("select * from TR600001");
    q.Open();
    EXPECT_TRUE(r.srv.ultimo().cuerpo.contains("<Action>ACTIVE</Action>"));
    EXPECT_EQ(q.RecordCount(), 2);  // the rows received, no further request
    EXPECT_EQ(r.srv.cantidad(), 2);
    ASSERT_FALSE(q.Eof());
    // Field names are found whatever their case: the answer says codigo.
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("nombre").AsString(), QString("PEÑAROL"));
    EXPECT_DOUBLE_EQ(q.FieldByName("importe").AsFloat(), 12.5);
    EXPECT_EQ(q.FieldByName("alta").Value().toDate(), QDate(2024, 3, 15));
    q.Next();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("codigo").AsInteger(), 8);
    // A value absent from the row reads as empty and does not keep PEÑAROL from the row before.
    EXPECT_EQ(q.FieldByName("nombre").AsString(), QString());
    q.Next();
    EXPECT_TRUE(q.Eof());

    // Add appends a line, so without Clear the delete would follow the old select.
    q.SQL().Clear();
    q.SQL().Add("delete from TR600001 where codigo = 7");
    EXPECT_EQ(q.ExecSQL(), QString::fromUtf8(kRespuesta));  // the service's answer
    EXPECT_TRUE(r.srv.ultimo().cuerpo.contains("<Action>EXECSQL</Action>"));
}

TEST(DatosRemotos, AFailedOrUnreadableAnswerIsAnError)
{
    Remoto r;
    TVlxQuery q(&r.db);
    // Replaces the route only after the connection has succeeded, so the failure belongs to the
    // query.
    r.srv.ruta("POST", "/ws/wsdata.exe", 500, "error");
    q.SQL().Add("select 1");
    EXPECT_THROW(q.Open(), DbError);
    // Status 200 and well-formed markup, but with neither Fields nor Data: a good status alone is
    // not enough.
    r.srv.ruta("POST", "/ws/wsdata.exe", 200, "<html>no</html>");
    EXPECT_THROW(q.Open(), DbError);
    r.srv.ruta("POST", "/ws/wsdata.exe", 500, "error");
    q.SQL().Clear();
    q.SQL().Add("delete from t where a=1");
    EXPECT_THROW(q.ExecSQL(), DbError);
}
