// The statements messaging's records run (mail recipients and accounts,
// message numbers, voucher templates, the send's claim), pinned text by text
// on both engines.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRegularExpression>
#include <QTreeWidget>

#include "masterdata/aduanas.h"
#include "messaging/destinos.h"
#include "messaging/numeros_mensajes.h"
#include "messaging/origenes.h"
#include "messaging/reclamo_envio.h"
#include "messaging/voucher.h"
#include "support/sentencias_grabadas.h"
#include "support/tablas_prueba.h"

namespace {

// Drives the messaging records through their public calls and compares the SQL they send, in
// order, with literal expected texts, so a changed space or an extra query fails a test. Each test
// builds its record before recording starts, which keeps the constructor's table probe out of the
// expected list; the table test instead records the constructors themselves. Later calls in a test
// rely on rows left by earlier ones, so calls and expected texts must be reordered together.
// Expected texts show a line break as a backslash followed by an n, two characters. Templates go
// through db_dna(), everything else through db.
class SentenciasMensajeria : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        // A skip raised in the base SetUp only returns from that function, so the flag has to be
        // checked here before going on.
        if (IsSkipped())
            return;
        aduanas = nullptr;
    }
};

// TEST_P bodies run only when their suite is instantiated with parameters, so the tests below
// depend on this line.
EN_AMBOS_MOTORES(SentenciasMensajeria);

}  // namespace

// The first five checks need the tables absent: each constructor probes its table, then creates
// it. The objects die with their lambdas but the tables stay, and the last check depends on that
// when it builds all five again.
TEST_P(SentenciasMensajeria, TablesAreCreatedWhenMissing)
{
    compruebo(db, [&] { destinos_t d(db); },
              {
                  "select nombre from carga037\\n",
                  "create table carga037 (nombre varchar(30), casilla varchar(100), frontera integer)",
              });
    compruebo(db, [&] { origenes_t o(db); },
              {
                  "select nombre from carga038\\n",
                  "create table carga038 (nombre varchar(30), usuario varchar(100), servidor varchar(100), "
                  "casilla varchar(100), def integer)",
              });
    // The unique index lets the database refuse a number that is already stored, which matters
    // because new numbers are worked out from the current maximum.
    compruebo(db, [&] { numeros_mensajes_t n(db); },
              {
                  "select max(numero) from TR600002\\n",
                  "create table TR600002 (numero integer, fecha varchar(8), hora varchar(8), empresa integer)",
                  "create unique index TR600002PX on TR600002 (numero)",
              });
    // The templates are the reference database's.
    compruebo(db_dna(), [&] { voucher_t v(db_dna(), db); },
              {
                  "select codigo from TR600114\\n",
                  "create table TR600114 (codigo integer, orden integer, texto varchar(240))",
                  "create index TR600114PX on TR600114 (codigo,orden)",
              });
    // The unique index on codigo is what makes a second claim's insert fail; the SendClaim test
    // relies on that refusal.
    compruebo(db, [&] { reclamo_envio_t r(db); },
              {
                  "select count(*) from envios_en_curso\\n",
                  "create table envios_en_curso (codigo integer, puesto varchar(100), proceso integer, hasta "
                  "varchar(14))",
                  "create unique index envios_en_cursoPX on envios_en_curso (codigo)",
              });
    // Present already: only the probe.
    compruebo(db, db_dna(),
              [&] {
                  destinos_t d(db);
                  origenes_t o(db);
                  numeros_mensajes_t n(db);
                  // This probe is expected in the second list, the one for db_dna(). With one list
                  // per database, the order between the two databases is not pinned, only the
                  // order within each.
                  voucher_t v(db_dna(), db);
                  reclamo_envio_t r(db);
              },
              {
                  "select nombre from carga037\\n",
                  "select nombre from carga038\\n",
                  "select max(numero) from TR600002\\n",
                  "select count(*) from envios_en_curso\\n",
              },
              {"select codigo from TR600114\\n"});
}

TEST_P(SentenciasMensajeria, MailRecipients)
{
    destinos_t d(db);
    compruebo(db,
              [&] {
                  // The apostrophe checks quoting: O'NEIL must reach the SQL as O''NEIL in every
                  // statement that carries the name.
                  d.nombre = "ANA O'NEIL";
                  d.casilla = "ana@x.uy";
                  d.frontera = 5;
                  // No row exists yet, so this save takes three statements: a select that finds
                  // nothing, an insert of the key alone, and an update that fills the other
                  // columns.
                  d.salvo();
                  // The row is there now, so the same call sends only the select and the update.
                  d.salvo();
                  d.cargo("ANA O'NEIL");
                  d.cargo("NADIE");
                  // Its select starts with a space, as the one in salvo does, while cargo's does
                  // not. The space is part of the pinned text.
                  d.existe("ANA O'NEIL");
                  d.nombre = "ANA";
                  // The new name is already in the field and the old one is the argument. Five
                  // statements follow: a select for ANA, a select for the old name, the update of
                  // the key, then the select and update of an ordinary save under ANA.
                  d.renombro("ANA O'NEIL");
                  d.nombres();
                  // Sends the same select as nombres, hence two identical lines in the expected
                  // list.
                  d.filas();
                  d.bajo("ANA");
              },
              {
                  " select * from carga037 where nombre='ANA O''NEIL'\\n",
                  " insert into carga037 (nombre) values('ANA O''NEIL')\\n",
                  "update carga037 set \\n casilla='ana@x.uy',\\n frontera=5\\n where nombre='ANA O''NEIL'\\n",
                  " select * from carga037 where nombre='ANA O''NEIL'\\n",
                  "update carga037 set \\n casilla='ana@x.uy',\\n frontera=5\\n where nombre='ANA O''NEIL'\\n",
                  "select * from carga037 where nombre='ANA O''NEIL'\\n",
                  "select * from carga037 where nombre='NADIE'\\n",
                  " select * from carga037 where nombre='ANA O''NEIL'\\n",
                  " select * from carga037 where nombre='ANA'\\n",
                  " select * from carga037 where nombre='ANA O''NEIL'\\n",
                  "update carga037 set nombre='ANA'\\n where nombre='ANA O''NEIL'\\n",
                  " select * from carga037 where nombre='ANA'\\n",
                  "update carga037 set \\n casilla='ana@x.uy',\\n frontera=5\\n where nombre='ANA'\\n",
                  "select * from carga037 order by nombre\\n",
                  "select * from carga037 order by nombre\\n",
                  "delete from carga037 where nombre='ANA'\\n",
              });
}

TEST_P(SentenciasMensajeria, MailAccounts)
{
    origenes_t o(db);
    QComboBox combo;
    // Qt widgets need a running QApplication, which this test does not create itself.
    QTreeWidget lista;
    lista.setColumnCount(3);
    compruebo(db,
              [&] {
                  o.nombre = "VENTAS";
                  // The apostrophe is in an ordinary column this time, so the update must show it
                  // doubled as 'u''1'.
                  o.usuario = "u'1";
                  o.servidor = "smtp.x.uy";
                  o.casilla = "ventas@x.uy";
                  o.salvo();
                  o.salvo();
                  o.cargo("VENTAS");
                  o.cargo("NADIE");
                  // Clears def on all rows first and then saves this account with def=1, leaving a
                  // single default. In the opposite order the clearing would wipe the flag just
                  // set.
                  o.salvo_como_predeterminada();
                  // Sends only the clearing update, with the same text as the first step of the
                  // call above.
                  o.elimino_predeterminadas();
                  o.cargo_combo(&combo);
                  o.cargo_lista(&lista);
                  o.bajo("VENTAS");
              },
              {
                  " select * from carga038 where nombre='VENTAS'\\n",
                  " insert into carga038 (nombre) values('VENTAS')\\n",
                  "update carga038 set \\n usuario='u''1',\\n servidor='smtp.x.uy',\\n def=0,\\n "
                  "casilla='ventas@x.uy'\\n where nombre='VENTAS'\\n",
                  " select * from carga038 where nombre='VENTAS'\\n",
                  "update carga038 set \\n usuario='u''1',\\n servidor='smtp.x.uy',\\n def=0,\\n "
                  "casilla='ventas@x.uy'\\n where nombre='VENTAS'\\n",
                  "select * from carga038 where nombre='VENTAS'\\n",
                  "select * from carga038 where nombre='NADIE'\\n",
                  "update carga038 set def=0\\nwhere 1=1\\n",
                  " select * from carga038 where nombre='VENTAS'\\n",
                  "update carga038 set \\n usuario='u''1',\\n servidor='smtp.x.uy',\\n def=1,\\n "
                  "casilla='ventas@x.uy'\\n where nombre='VENTAS'\\n",
                  "update carga038 set def=0\\nwhere 1=1\\n",
                  "select * from carga038 order by nombre\\n",
                  "select * from carga038 order by nombre\\n",
                  "delete from carga038 where nombre='VENTAS'\\n",
              });
}

TEST_P(SentenciasMensajeria, MessageNumbers)
{
    numeros_mensajes_t n(db);
    // The moment a number is drawn is shown as <FECHA> and <HORA>.
    const auto sin_hora = [](QStringList l) {
        // The quotes are part of both patterns and are replaced with the value. Unquoted numbers
        // such as numero and empresa stay as they are and are still compared.
        static const QRegularExpression fecha("'\\d{8}'"), hora("'\\d\\d:\\d\\d:\\d\\d'");
        for (QString &s : l)
            s.replace(fecha, "<FECHA>").replace(hora, "<HORA>");
        return l;
    };
    QStringList grabadas;
    {
        // Recorded by hand because date and time change from run to run and must be masked before
        // comparing. The list is copied out before the recorder goes out of scope.
        Grabador g(db);
        // The table is empty, so there is no maximum and the number is 1; the next call finds 1
        // and draws 2. The argument is the empresa stored with the number.
        n.doy_numero(3);
        n.doy_numero(4);
        // Looks up number 2, the one drawn for empresa 4. Only the query is checked, not the value
        // returned.
        n.doy_empresa_por_nro_mensaje(2);
        grabadas = g.sentencias;
    }
    EXPECT_EQ(sin_hora(grabadas), QStringList({
                                      "select max(numero) from TR600002\\n",
                                      "insert into TR600002 (numero,fecha,hora,empresa) values (1,<FECHA>,<HORA>,3)\\n",
                                      "select max(numero) from TR600002\\n",
                                      "insert into TR600002 (numero,fecha,hora,empresa) values (2,<FECHA>,<HORA>,4)\\n",
                                      "select empresa from TR600002\\nwhere numero=2\\n",
                                  }))
        << sin_hora(grabadas).join("\n").toStdString();
}

TEST_P(SentenciasMensajeria, VoucherTemplates)
{
    voucher_t v(db_dna(), db);
    QStringList l;
    compruebo(db_dna(),
              [&] {
                  // A template's text is spread over rows of at most 240 characters, so the query
                  // must sort by orden to keep the pieces in sequence.
                  v.cargo_html(1, l);
                  v.cargo_html(2, l);
              },
              {
                  "select texto from TR600114\\nwhere codigo=1\\norder by orden\\n",
                  "select texto from TR600114\\nwhere codigo=2\\norder by orden\\n",
              });
}

TEST_P(SentenciasMensajeria, SendClaim)
{
    // Every moment of a claim is the server's clock, in the statement itself.
    const auto reloj = [this](int s) {
        const QString n = QString::number(s);
        // Both engines give UTC as fourteen digits, year first, so comparing the texts compares
        // the times. For 600 seconds PostgreSQL adds an interval and SQLite passes '600 seconds'
        // as a modifier; for 0 neither part is written.
        if (db->isPostgres())
            return "to_char(statement_timestamp() at time zone 'UTC'" +
                   (s ? " + interval '" + n + " seconds'" : QString()) + ", 'YYYYMMDDHH24MISS')";
        return "strftime('%Y%m%d%H%M%S', 'now'" + (s ? ", '" + n + " seconds'" : QString()) + ")";
    };
    reclamo_envio_t r(db);
    r.puesto = "PUESTO1";
    r.proceso = 100;
    // A second claimant for the same codigo. The puesto and proceso pair tells the two apart in
    // the statements that extend or release a claim.
    reclamo_envio_t otro(db);
    otro.puesto = "PUESTO2";
    otro.proceso = 200;
    // Reads the server's current time in the same row as hasta, so expiry can be judged without
    // the workstation's clock.
    const QString lee =
        "select puesto, proceso, hasta, " + reloj(0) + " as ahora from envios_en_curso where codigo=7\\n";
    compruebo(db,
              [&] {
                  r.reclamo(7, 600);
                  otro.reclamo(7, 600);  // taken, live
              },
              {
                  // Free: the INSERT alone takes it.
                  "insert into envios_en_curso (codigo, puesto, proceso, hasta) values (7,'PUESTO1',100," + reloj(600) +
                      ")\\n",
                  // Refused by the key: the claim there is read, and it is live.
                  "insert into envios_en_curso (codigo, puesto, proceso, hasta) values (7,'PUESTO2',200," + reloj(600) +
                      ")\\n",
                  lee,
              });
    // Moves the first claim's end into the past instead of waiting 600 seconds. The value must be
    // earlier than the server's clock, and since it runs outside compruebo it is not in the
    // expected list.
    ejecuto(db, "update envios_en_curso set hasta='20260301101000' where codigo=7");
    compruebo(db,
              [&] {
                  // The delete names the old puesto, proceso and the exact hasta that was read, so
                  // a claim renewed in the meantime would not match and would survive. The second
                  // insert again leaves it to the unique key to decide who gets the claim.
                  otro.reclamo(7, 600);  // run out: replaced
                  // The conditions sit in the update itself, so a claim that has run out or
                  // changed hands matches no row and is not extended.
                  otro.sigo_reclamando(7, 600);
                  // The row now belongs to PUESTO2 and process 200, so this delete matches
                  // nothing: a late release by the former holder leaves the new claim in place.
                  r.libero(7);
                  otro.libero(7);
              },
              {
                  // Refused again: the claim there has run out, and goes.
                  "insert into envios_en_curso (codigo, puesto, proceso, hasta) values (7,'PUESTO2',200," + reloj(600) +
                      ")\\n",
                  lee,
                  "delete from envios_en_curso where codigo=7\\nand puesto='PUESTO1'\\nand proceso=100\\nand "
                  "hasta='20260301101000'\\n",
                  "insert into envios_en_curso (codigo, puesto, proceso, hasta) values (7,'PUESTO2',200," + reloj(600) +
                      ")\\n",
                  // Just before the post: still its own and live, extended, in one statement.
                  "update envios_en_curso set hasta=" + reloj(600) +
                      " where codigo=7 and puesto='PUESTO2' and proceso=200 and hasta>=" + reloj(0),
                  "delete from envios_en_curso where codigo=7\\nand puesto='PUESTO1'\\nand proceso=100\\n",
                  "delete from envios_en_curso where codigo=7\\nand puesto='PUESTO2'\\nand proceso=200\\n",
              });
}
