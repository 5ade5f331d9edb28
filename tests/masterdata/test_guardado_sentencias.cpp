// What a save costs: the statements the records' own texts give and no
// others (a new record's rows each one INSERT, no second write of a row just
// written, no unused maximum, no re-created key row, no probe per save, no
// savepoint in a unit that rolls back whole on any failure).
#include <gtest/gtest.h>

#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/representante.h"
#include "support/tablas_prueba.h"

namespace {

// The statements one connection runs while it lives, each one.
class Cuenta {
public:
    explicit Cuenta(DBConn *db)
    {
        observo_sql([this, db](const DBConn *c, const QString &sql) {
            if (c == db)
                sentencias << sql;
        });
    }
    ~Cuenta() { observo_sql({}); }
    Cuenta(const Cuenta &) = delete;
    Cuenta &operator=(const Cuenta &) = delete;
    int que_empiezan(const QString &inicio) const
    {
        int n = 0;
        for (const QString &s : sentencias)
            n += s.startsWith(inicio, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
    // The key reservations: SQLite reads the maximum, PostgreSQL takes it
    // inside the INSERT of the new row.
    int que_reservan() const
    {
        int n = 0;
        for (const QString &s : sentencias)
            n += s.contains("MAX(", Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
    QStringList sentencias;
};

class GuardadoSentencias : public PruebaEnMotor {};
EN_AMBOS_MOTORES(GuardadoSentencias);

void lleno_cliente(clientes_t &k, const QString &nombre)
{
    k.inicializo();
    k.Nombre = nombre;
    k.Direccion = "RAMBLA 1";
    k.Pais = 858;
    k.diasCredito = 30;
    k.razonSocial = "RAZON";
    k.ciudad = "MVD";
}

}  // namespace

TEST_P(GuardadoSentencias, ANewClientWritesEachRowOnceAndAnExistingOneOnlyUpdates)
{
    clientes_t k(db, db);
    lleno_cliente(k, "NUEVO");
    {
        Cuenta c(db);
        k.salvo(false);
        // One INSERT of iclientes under the next key (on SQLite after reading
        // the maximum) and one INSERT of the transport row; no savepoint.
        EXPECT_EQ(c.sentencias.size(), GetParam() == Motor::PostgreSQL ? 2 : 3)
            << c.sentencias.join("\n").toStdString();
        EXPECT_EQ(c.que_reservan(), 1);
        EXPECT_EQ(c.que_empiezan("insert into iclientes"), 1);
        EXPECT_EQ(c.que_empiezan("insert into TR600001"), 1);
        EXPECT_EQ(c.que_empiezan("update"), 0);
        EXPECT_EQ(c.que_empiezan("SAVEPOINT"), 0);
        EXPECT_EQ(c.que_empiezan("select 1"), 0);
        EXPECT_EQ(c.que_empiezan("delete"), 0);
    }
    ASSERT_TRUE(k.cargo(k.Codigo, true));
    k.ciudad = "SALTO";
    {
        Cuenta c(db);
        k.salvo(true);
        // A loaded client without addendum lines has no rows to delete.
        EXPECT_EQ(c.sentencias,
                  QStringList({"update iclientes set nombre='NUEVO', numerodocumento='', numerodocumentoefact='', "
                               "tipodocumento=0, tipodocumentoDGI=0, pais=858, inactivo=0, telefono='', "
                               "direccion='RAMBLA 1', diasCredito=30, razonSocial='RAZON', tipoDocumentoPDF='', "
                               "version=version+1\r\nwhere codigo=1 and version=0\r\n",
                               "update TR600001 set nombre='NUEVO', domicilio='RAMBLA 1', tipo_doc=0, nro_doc='', "
                               "telefono='', pais=858, ciunom='SALTO', telefono2='', fax='', contacto='', "
                               "contacto2='', mail='', facturacion=0, despachante=0\r\nwhere codigo=1\r\n"}));
    }
    EXPECT_EQ(valor(db, "select ciunom from TR600001 where codigo=1"), "SALTO");
    EXPECT_EQ(valor(db, "select razonSocial from iclientes where codigo=1"), "RAZON");
    EXPECT_EQ(valor(db, "select count(*) from TR600001"), "1");

    // Lines once written are replaced (DELETE and INSERT), and the object
    // knows afterwards that they are there.
    k.setAdenda("UNA LINEA");
    k.salvo(true);
    k.setAdenda("");
    {
        Cuenta c(db);
        k.salvo(true);
        EXPECT_EQ(c.que_empiezan("DELETE\r\nFROM iclientesAdendas"), 1);
    }
    EXPECT_EQ(valor(db, "select count(*) from iclientesAdendas"), "0");
}

TEST_P(GuardadoSentencias, AClientWhoseTransportRowIsMissingGetsItBack)
{
    clientes_t k(db, db);
    lleno_cliente(k, "SIN TRANSPORTE");
    k.salvo(false);
    ejecuto(db, "delete from TR600001 where 1=1");
    k.salvo(false);
    EXPECT_EQ(valor(db, "select ciunom from TR600001 where codigo=" + QString::number(k.Codigo)), "MVD");
}

TEST_P(GuardadoSentencias, CompanyAndRepresentativeWriteTheirSecretsBoundInTheirOneUpdate)
{
    empresa_t e(db);
    representante_t rep(db);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        e.inicializo();
        // Marks a statement text could take for placeholders, inside literals.
        e.nombre = "¿QUIÉN? O'HARA :NOMBRE";
        e.contacto = "a?b";
        e.userdna = "usuario";
        e.passdna = "cl'ave?";
        Cuenta c(db);
        const int cod = e.salvo();
        EXPECT_EQ(c.que_empiezan("insert into TR600110"), 1);
        EXPECT_EQ(c.que_empiezan("update TR600110"), 0);
        // The missing invoicing reference is probed by the first save only.
        EXPECT_EQ(c.que_empiezan("select empresa_factura"), vuelta == 0 ? 1 : 0);
        // The own company's data row: one INSERT, no maximum but the key
        // reservation's.
        EXPECT_EQ(c.que_reservan(), 1);
        for (const QString &s : c.sentencias)
            EXPECT_FALSE(s.contains("cl'ave") || s.contains("cl''ave")) << s.toStdString();
        ASSERT_TRUE(e.cargo(cod));
        EXPECT_EQ(e.nombre, "¿QUIÉN? O'HARA :NOMBRE");
        EXPECT_EQ(e.contacto, "a?b");
        EXPECT_EQ(e.passdna, "cl'ave?");
        EXPECT_EQ(valor(db, "select count(*) from TR600010 where codigo=" + QString::number(cod)), "1");
    }

    rep.inicializo();
    rep.nombre = "REP ?";
    rep.nro_doc = "9";
    rep.userdna = "u";
    rep.passdna = "secreto";
    Cuenta c(db);
    rep.salvo();
    EXPECT_EQ(c.que_empiezan("insert into TR600029"), 1);
    ASSERT_TRUE(rep.cargo(rep.Codigo));
    EXPECT_EQ(rep.passdna, "secreto");
    EXPECT_EQ(rep.nro_doc, "9");
}
