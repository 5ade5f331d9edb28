/*
 * Tests the balance of CRT lines, meaning the packages not yet allocated to manifests, from its
 * rounding rules up to the lists that filter by it. The database tests store CRTs, add allocations
 * with asigno and save the CRT again, because that save recomputes the stored flags the lists
 * depend on. Results are read back through the CRT's methods and by plain SQL. The rounding rules
 * and the freight proration are tested without storing anything, and the last test runs a
 * migration step and compares the table it leaves.
 */
#include <gtest/gtest.h>

#include "core/actualizaciones.h"
#include "crt_prueba.h"
#include "documentos_prueba.h"
#include "documents/mic_saldos.h"

namespace {

class CrtSaldos : public CrtEnMotor {};
EN_AMBOS_MOTORES(CrtSaldos);

// Takes column c of every row. value(c) gives an empty string when a row is shorter, so a missing
// column shows up as a failed comparison and not as an out-of-range access.
QStringList columna(const QList<FilaDocumento> &filas, int c)
{
    QStringList l;
    for (const FilaDocumento &f : filas)
        l << f.fila.value(c);
    return l;
}

}  // namespace

// One line of 10 packages and its allocations on manifests: the stored flag a
// save computes, the flag and remainder asked for, and whether the CRT is partial.
TEST_P(CrtSaldos, LineBalanceRemainderAndPartialFollowTheAllocations)
{
    struct Caso {
        const char *nombre;
        double bultos;
        QList<QPair<int, double>> asignaciones;  // (manifest, packages)
        bool saldo;
        double resto;
        bool parcial;
    };
    // The flag and "partial" follow different rules. 6 + 4 leaves no balance yet is partial,
    // because two manifests share the line. 9.9999 of 10 leaves 0.0001, enough for the flag but
    // under a thousandth, so the CRT counts as whole. 10.001 of 10 has no balance but is off by a
    // full thousandth, so it is partial.
    const QList<Caso> casos = {
        {"sin asignar", 10, {}, true, 10, true},
        {"6 y 4 en dos manifiestos", 10, {{1, 6}, {2, 4}}, false, 0, true},
        {"todo en uno", 10, {{1, 10}}, false, 0, false},
        {"9.9999 asignados: saldo, no parcial", 10, {{1, 9.9999}}, true, 0.0001, false},
        {"12 asignados", 10, {{1, 12}}, false, -2, true},
        {"0.1 + 8.2 + 1.7 en uno", 10, {{1, 0.1}, {1, 8.2}, {1, 1.7}}, false, 0, false},
        {"10.0004 de 10", 10, {{1, 10.0004}}, false, -0.0004, false},
        {"10.001 de 10", 10, {{1, 10.001}}, false, -0.001, true},
        {"1.001 de 1", 1, {{1, 1.001}}, false, -0.001, true},
    };
    // Offset of the manifest numbers. It grows by 10 per case while a case uses numbers 1 and 2 at
    // most, so no two cases share a manifest.
    int mic = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crt->inicializo();
        crt->Numero = c.nombre;
        crt_lin_t *l = crt->add();
        l->linea = 1;
        l->bultos = c.bultos;
        l->pesobruto = 100;
        crt->salvo();
        const int cod = crt->Codigo;
        for (const auto &a : c.asignaciones)
            asigno(db, mic + a.first, cod, 1, a.second, 10, 1);
        mic += 10;

        // The allocations were added after the first save, which was needed to get the code they
        // point to. Only this second save can take them into the flag.
        crt->salvo();
        // In the lines table, numero holds the CRT's code, not its printed number.
        EXPECT_EQ(valor(db, "select saldo from TR600003 where numero=" + QString::number(cod)), c.saldo ? "1" : "0");
        {
            TVlxQuery q(db);
            EXPECT_EQ(linea_con_saldo(q, cod, 1), c.saldo);
        }
        double bultos = 0, peso = 0, valor_ = 0;
        crt->saldo_de_la_linea(cod, 1, bultos, peso, valor_);
        // The tolerance is needed because 10 - 9.9999 is not exactly 0.0001 in doubles.
        EXPECT_NEAR(bultos, c.resto, 1e-12);
        // Each allocation carries a gross weight of 10 whatever its packages, so three allocations
        // leave 70 of the 100 even when they are on one manifest.
        EXPECT_DOUBLE_EQ(peso, 100 - 10 * c.asignaciones.size());
        EXPECT_EQ(afectaciones_crt->crt_es_parcial(cod), c.parcial);

        // Settling by hand clears the flag; recomputing brings it back.
        crt->saldar(cod);
        EXPECT_FALSE(tiene_saldo(db, cod));
        crt->actualizo_saldo_de_la_linea(cod, 1);
        EXPECT_EQ(tiene_saldo(db, cod), c.saldo);
        // The single UPDATE a new manifest's save runs gives the same flag.
        crt->saldar(cod);
        {
            TVlxQuery q(db);
            saldos_de_lineas_bloqueadas(q, {LineaCrt{cod, 1}});
        }
        EXPECT_EQ(tiene_saldo(db, cod), c.saldo);
        // Sets the flag without looking at the sums: the line with 12 of its 10 packages allocated
        // must read true as well.
        crt->seteo_con_saldo_a_la_linea(cod, 1);
        EXPECT_TRUE(tiene_saldo(db, cod));
    }
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.ultimo().toStdString();
}

// queda_saldo drops floating-point residue but keeps a real shortage of 0.0001, while
// difieren_en_milesimos ignores differences under a thousandth. 0.1 + 8.2 + 1.7 adds up to
// slightly less than 10 in doubles and must count as 10 in both.
TEST(CrtReglas, ResidueAndThousandthsRules)
{
    EXPECT_FALSE(queda_saldo(10, 0.1 + 8.2 + 1.7));
    EXPECT_TRUE(queda_saldo(10, 9.9999));
    EXPECT_TRUE(queda_saldo(10, 10 - 0.0001));
    EXPECT_FALSE(queda_saldo(10, 10));
    // Compared exactly: the residue has to become a true zero, not just a small number.
    EXPECT_EQ(sin_residuo(10 - (0.1 + 8.2 + 1.7)), 0.0);
    EXPECT_FALSE(difieren_en_milesimos(10.0004, 10));
    // In doubles this difference and the next fall just short of 0.001 (1.001 - 1 is about
    // 0.00099999999999989), so a bare comparison with 0.001 would miss them.
    EXPECT_TRUE(difieren_en_milesimos(10.001, 10));
    EXPECT_TRUE(difieren_en_milesimos(1.001, 1));
    EXPECT_FALSE(difieren_en_milesimos(0.1 + 8.2 + 1.7, 10));
}

TEST_P(CrtSaldos, FreightAndInsuranceAreProratedByTheChosenBasis)
{
    struct Caso {
        const char *nombre;
        int tipo;
        double pesos[2];
        double esperado;  // share of line 1's quantities of a freight of 1000
    };
    const QList<Caso> casos = {
        {"por bultos", 2, {100, 300}, 300}, {"por peso", 1, {100, 300}, 250}, {"por peso, todos 0", 1, {0, 0}, 0},
        {"por valor", 3, {100, 300}, 200},  {"sin base", 0, {100, 300}, 0},   {"base desconocida", 7, {100, 300}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Lines left from the previous case would swell the totals that the shares are divided by.
        crt->inicializo();
        crt->Monto_Flete = 1000;
        crt->Monto_Seguro = 50;
        crt->Prorrateo_Flete = c.tipo;
        crt->Prorrateo_Seguro = c.tipo;
        const double bultos[2] = {30, 70}, valores[2] = {20, 80};
        for (int i = 0; i < 2; ++i) {
            crt_lin_t *l = crt->add();
            l->linea = i + 1;
            l->bultos = bultos[i];
            l->pesobruto = c.pesos[i];
            l->valor = valores[i];
        }
        EXPECT_DOUBLE_EQ(crt->flete_prorrateado(c.pesos[0], 30, 20), c.esperado);
        // The insurance of 50 is a twentieth of the freight and uses the same basis, so 300
        // becomes 15.
        EXPECT_DOUBLE_EQ(crt->seguro_prorrateado(c.pesos[0], 30, 20), c.esperado / 20);
    }
}

// A small set of CRTs: 25 of company 1 with lines, one without lines, two of
// company 2; client, company and city names in their tables.
TEST_P(CrtSaldos, FillersListWhatTheirFiltersAskInTheirOrder)
{
    creo_tabla(db, "iclientes (codigo integer, nombre varchar(100))", {"1, 'REMITENTE UNO'", "2, 'DESTINATARIO DOS'"});
    creo_tabla(db, "TR600110 (codigo integer, nombre varchar(100))", {"1, 'EMPRESA A'", "2, 'EMPRESA B'"});
    creo_tabla(db, "TR600098 (codigo integer, nombre varchar(100))", {"9, 'SAN PABLO'"});
    QList<int> codigos;
    for (int i = 1; i <= 25; ++i) {
        // Numbers are padded to three digits, UY001 to UY025, so codigos[i - 1] belongs to number
        // i. The padding also makes the filter "00" match UY001 to UY009 and none of the later
        // ones.
        codigos << guardo_crt(QString("UY%1").arg(i, 3, 10, QChar('0')), 1, 2, 1, 2);
        // Creation dates are day counts from 30/12/1899, which makes that date day 0. UY001 gets 1
        // January 2024, UY002 the next day, and so on.
        crt->fecha_creado = QDate(1899, 12, 30).daysTo(QDate(2024, 1, i));
        crt->destino = 9;
        crt->salvo();
    }
    crt->inicializo();
    crt->Numero = "SIN LINEAS";
    crt->empresa = 1;
    crt->salvo();
    const int sin_lineas = crt->Codigo;
    const int b1 = guardo_crt("BR001", 2, 1);
    guardo_crt("BR002", 2, 1);
    // UY001 travels whole; BR001's line is allocated too.
    asigno(db, 500, codigos[0], 1, 10);
    asigno(db, 500, codigos[0], 2, 10);
    asigno(db, 501, b1, 1, 10);
    // Both CRTs with new allocations are loaded and saved again so that their flags drop before
    // the lists are read.
    crt->cargo(codigos[0]);
    crt->salvo();
    crt->cargo(b1);
    crt->salvo();

    auto numeros = [](const QList<crt_t::Elegible> &l) {
        QStringList r;
        for (const crt_t::Elegible &e : l)
            r << e.numero;
        return r;
    };
    // The 20 newest, highest code first; a CRT without lines never shows.
    const QList<crt_t::Elegible> nuevos = crt->elegibles("", false, 20, 1);
    ASSERT_EQ(nuevos.size(), 20);
    EXPECT_EQ(nuevos[0].codigo, codigos[24]);
    EXPECT_EQ(nuevos[19].codigo, codigos[5]);
    EXPECT_EQ(nuevos[0].nom_remitente, "REMITENTE UNO");
    EXPECT_EQ(nuevos[0].nom_destinatario, "DESTINATARIO DOS");
    EXPECT_EQ(nuevos[0].remitente, 1);
    EXPECT_EQ(nuevos[0].destinatario, 2);
    // A limit of 0 means no limit and company 0 means all of them: 25 + 2 CRTs, without the one
    // that has no lines.
    const QStringList todos = numeros(crt->elegibles("", false, 0, 0));
    EXPECT_EQ(todos.size(), 27);
    EXPECT_FALSE(todos.contains("SIN LINEAS"));
    // The filter matches inside the number. UY001 matches too, but both its lines are allocated
    // and only CRTs with balance are asked for.
    EXPECT_EQ(numeros(crt->elegibles("00", true, 0, 1)),
              QStringList({"UY009", "UY008", "UY007", "UY006", "UY005", "UY004", "UY003", "UY002"}));
    // Once settled, a CRT leaves the CRTs with balance.
    crt->saldar(codigos[8]);
    // The limit counts the rows that pass the filters, so UY006 fills the place UY009 left.
    EXPECT_EQ(numeros(crt->elegibles("00", true, 3, 1)), QStringList({"UY008", "UY007", "UY006"}));
    // Its save computes the balances again.
    ASSERT_TRUE(crt->cargo(codigos[8]));
    crt->salvo();
    EXPECT_EQ(numeros(crt->elegibles("00", true, 1, 1)), QStringList{"UY009"});

    // The listing: a number filter ignores the dates; "18991230" is no bound.
    EXPECT_EQ(crt->crts_listado_completo(1, "20240110", "20240111", "UY02", false).size(),
              12);  // UY020..UY025, two lines each
    // Both dates are included: UY010 and UY011, with two lines each.
    EXPECT_EQ(crt->crts_listado_completo(1, "20240110", "20240111", "", false).size(), 4);
    EXPECT_EQ(crt->crts_listado_completo(1, "18991230", "20240103", "", false).size(), 6);
    // UY001 and BR001 are absent because nothing is left of their lines. UY009 counts again since
    // its save above.
    EXPECT_EQ(crt->crts_listado_completo(0, "18991230", "18991230", "", true).size(),
              49);  // 24 CRTs with their two lines, and BR002
    const QList<FilaDocumento> listado = crt->crts_listado_completo(1, "", "", "UY001", false);
    ASSERT_EQ(listado.size(), 2);
    const FilaDocumento &fila = listado[0];
    EXPECT_EQ(fila.codigo, codigos[0]);
    EXPECT_EQ(fila.fila.size(), 18);
    EXPECT_EQ(fila.fila.value(2), "1");  // manifests holding the CRT
    EXPECT_EQ(fila.fila.value(3), "EMPRESA A");
    EXPECT_EQ(fila.fila.value(5), "REMITENTE UNO");
    EXPECT_EQ(fila.fila.value(7), "SAN PABLO");
    EXPECT_EQ(fila.fila.value(8), "DESTINATARIO DOS");
    EXPECT_EQ(fila.fila.value(14), "10.00");

    const QList<FilaDocumento> mics = crt->mics_asociados(codigos[0]);
    // One row per allocated line, so a manifest that carries both lines appears twice.
    EXPECT_EQ(columna(mics, 0), QStringList({"M500", "M500"}));
    ASSERT_EQ(mics.size(), 2);
    EXPECT_EQ(mics[0].codigo, 500);
    EXPECT_EQ(mics[0].fila.value(2), "EMPRESA A");
    EXPECT_EQ(mics[0].fila.value(4), "10");
    EXPECT_EQ(columna(crt->crts_de_mic(501), 0), QStringList{"BR001"});

    // Pick lists and lists of CRTs with balance.
    const QList<OpcionClave> empresas = afectaciones_crt->empresas_con_crts_con_saldo();
    ASSERT_EQ(empresas.size(), 2);
    EXPECT_EQ(empresas[0].texto, "EMPRESA A");
    EXPECT_EQ(empresas[0].clave.toInt(), 1);
    EXPECT_EQ(empresas[1].texto, "EMPRESA B");
    const QList<OpcionClave> con_saldo = crt->opciones_con_saldo(2);
    ASSERT_EQ(con_saldo.size(), 1);
    EXPECT_EQ(con_saldo[0].texto, "BR002");
    const QList<FilaDocumento> crts = afectaciones_crt->crts_con_saldo(1);
    ASSERT_EQ(crts.size(), 24);
    // This list runs upwards by number, unlike elegibles, and starts at UY002 because UY001 has no
    // balance.
    EXPECT_EQ(crts[0].fila, QStringList({"UY002", "REMITENTE UNO", "DESTINATARIO DOS"}));
    EXPECT_EQ(crts[0].codigo, codigos[1]);
    const QList<crt_t::LineaListada> lineas = crt->lineas_listadas(codigos[0]);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[1].fila, QStringList({"2", "LINEA 2"}));
    EXPECT_EQ(lineas[1].codigo, codigos[0]);
    EXPECT_EQ(lineas[1].linea, 2);
    // A fully allocated line is still listed, with its balance at 0.
    EXPECT_EQ(lineas[1].saldo, 0);

    // Deletion window: CRTs of the company created in the range and on no manifest.
    const QList<FilaDocumento> sin_afectar = afectaciones_crt->crts_no_afectados(1, "20240103", "20240101");
    // The call passes the later date first, and both ends count. UY001 was created on the first
    // day but is left out for being on manifest 500.
    EXPECT_EQ(columna(sin_afectar, 0), QStringList({"UY002", "UY003"}));
    ASSERT_EQ(sin_afectar.size(), 2);
    EXPECT_EQ(sin_afectar[0].fila.value(3), "02/01/2024");
    EXPECT_EQ(sin_afectar[0].codigo, codigos[1]);
    (void)sin_lineas;
}

// The listing with balance shows what is left of each line, and "Mics
// afectados" counts the manifests that carry that line, not the CRT.
TEST_P(CrtSaldos, TheListingWithBalanceShowsWhatRemainsAndTheManifestsOfEachLine)
{
    // The client and city tables stay empty: a name that is not found must not drop the line from
    // the listing.
    creo_tabla(db, "iclientes (codigo integer, nombre varchar(100))", {});
    creo_tabla(db, "TR600110 (codigo integer, nombre varchar(100))", {"1, 'EMPRESA A'"});
    creo_tabla(db, "TR600098 (codigo integer, nombre varchar(100))", {});
    const int cod = guardo_crt("PARCIAL", 1, 2);
    asigno(db, 600, cod, 1, 4, 0, 0);
    asigno(db, 601, cod, 1, 0.5, 0, 0);
    crt->cargo(cod);
    crt->salvo();
    for (bool con_saldo : {true, false}) {
        SCOPED_TRACE(con_saldo);
        const QList<FilaDocumento> filas = crt->crts_listado_completo(1, "", "", "PARCIAL", con_saldo);
        ASSERT_EQ(filas.size(), 2);
        EXPECT_EQ(columna(filas, 1), QStringList({"1", "2"}));
        EXPECT_EQ(columna(filas, 2), QStringList({"2", "0"}));
        EXPECT_EQ(columna(filas, 14), con_saldo ? QStringList({"5.50", "10.00"}) : QStringList({"10.00", "10.00"}));
    }
}

// Step 88 on a database from before it: the header's balance flag comes from
// the lines' flags, and the table reaches the shape a new database has.
TEST_P(CrtSaldos, Step88FillsTheHeadersBalanceAndReachesTheNewShape)
{
    const int abierto = guardo_crt("ABIERTO", 1, 2);
    const int saldado = guardo_crt("SALDADO", 1, 1);
    crt->saldar(saldado);
    const QStringList nueva = esquema(db, "TR600004");
    // Makes sure the schema dump includes the index. Otherwise the comparison after the migration
    // could pass with the index missing.
    ASSERT_TRUE(nueva.join('\n').contains("tr600004x03")) << nueva.join('\n').toStdString();

    // The index goes before the column, since some engines refuse to drop a column that an index
    // still uses.
    ejecuto(db, "drop index TR600004X03");
    ejecuto(db, "alter table TR600004 drop column saldo");
    // A header without lines has no flags to draw from, and the step must give it 0, not null.
    ejecuto(db, "insert into TR600004 (codigo, numero, empresa) values (50, 'SIN LINEAS', 1)");
    {
        TVlxQuery act(db), act1(db), exec(db);
        int ult_act = 0;
        Actualizador a(act, act1, exec, nullptr, ult_act);
        a.ejecutarActualizacion(88, false);
    }
    EXPECT_EQ(esquema(db, "TR600004"), nueva);
    // The rows are ordered by code, so this relies on the two saved CRTs having codes below 50.
    EXPECT_EQ(filas(db, "select codigo, saldo from TR600004 order by codigo"),
              QStringList({QString::number(abierto) + "|1", QString::number(saldado) + "|0", "50|0"}));
}
