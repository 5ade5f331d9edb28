// The print administration: the built-in query of a type, its test run for a
// chosen document, and that a typed query can change nothing.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "entorno_armado.h"
#include "printing/tdatos.h"
#include "printing/ui/frm_impresion_configuracion.h"
#include "support/dialogos_grabados.h"
#include "support/sentencias_grabadas.h"

namespace {

class AdminImpresion : public BasesArmado {
protected:
    void SetUp() override
    {
        BasesArmado::SetUp();
        if (IsSkipped())
            return;
        agrego_crt(1001, "CRT-1001", {{10, 858, "BA"}, {5, 858, "BA"}});
        agrego_mic(501, {1001});
        f = std::make_unique<TfrmImpresionConfiguracion>(datos);
        f->elijo_documento = [this](int tipo) {
            pedidos << tipo;
            return elegido;
        };
    }
    void TearDown() override
    {
        f.reset();
        BasesArmado::TearDown();
    }
    std::unique_ptr<TfrmImpresionConfiguracion> f;
    QList<int> pedidos;
    int elegido = 501;
};

EN_AMBOS_MOTORES(AdminImpresion);

}  // namespace

// The manifest's query asks for a test case first, then runs for the chosen
// manifest and shows its rows; "Volver a ejecutar" runs that same query again.
TEST_P(AdminImpresion, ManifestQueryRunsForTheChosenManifest)
{
    f->cmbTipos->setCurrentIndex(0);  // MIC
    f->cmbTiposChange();
    ASSERT_TRUE(f->txtQuery->toPlainText().contains("[CODIGO]"));
    f->btnEjecutarQueryClick();
    EXPECT_EQ(dialogos->ultimo(), "No se puede ejecutar la consulta. Debe seleccionar un caso de prueba antes.");

    f->btnEjecutarClick();
    EXPECT_EQ(pedidos, QList<int>{1});
    EXPECT_FALSE(f->txtQuery->toPlainText().contains("[CODIGO]"));
    EXPECT_TRUE(f->txtQuery->toPlainText().contains("501"));
    ASSERT_GE(f->lv->rowCount(), 1);
    EXPECT_GT(f->lv->columnCount(), 10);
    EXPECT_EQ(dialogos->mensajes.size(), 1);

    const int filas_antes = f->lv->rowCount();
    f->lv->setRowCount(0);
    f->txtQuery->setPlainText("select 1 as otra");
    f->btnEjecutarQueryClick();
    EXPECT_EQ(f->lv->rowCount(), filas_antes);

    // "Cargar consulta de DNA" brings the placeholder back; a cancelled picker runs with 0.
    f->cmbTiposChange();
    elegido = 0;
    f->btnEjecutarClick();
    EXPECT_EQ(f->txtQuery->toPlainText().simplified(),
              Tdatos::consulta_impresion(1).replace("[CODIGO]", "0").simplified());
    EXPECT_EQ(f->lv->rowCount(), 0);
}

// A query that writes is refused by the database and leaves the data as it
// was; so is a second statement after the first.
TEST_P(AdminImpresion, TypedQueryCannotWrite)
{
    const QString antes = valor(db, "select count(*) from TR600004");
    ASSERT_EQ(antes, "1");
    for (const QString &q : {QString("delete from TR600004"), QString("update TR600004 set numero = 'X'"),
                             QString("select 1 as a; delete from TR600004")}) {
        SCOPED_TRACE(q.toStdString());
        dialogos->mensajes.clear();
        f->txtQuery->setPlainText(q);
        f->ejecuto_caso(0);
        EXPECT_TRUE(dialogos->ultimo().startsWith("Error al ejecutar la consulta. Error: "))
            << dialogos->ultimo().toStdString();
        EXPECT_EQ(valor(db, "select count(*) from TR600004"), antes);
        EXPECT_EQ(valor(db, "select numero from TR600004"), "CRT-1001");
    }
    // The connection writes again afterwards.
    ejecuto(db, "update TR600004 set numero = 'CRT-1002'");
    EXPECT_EQ(valor(db, "select numero from TR600004"), "CRT-1002");
}

// The statements of a test run and of storing a query, text by text: the
// run is read-only on each engine, and storing runs the query for code 0 first.
TEST_P(AdminImpresion, TestRunStatementsPinned)
{
    const auto solo_lectura = [this](const QString &sql) {
        if (db->isPostgres())
            return QStringList{"SET TRANSACTION READ ONLY", "SET LOCAL statement_timeout = 30000", sql};
        return QStringList{"PRAGMA query_only = 1", sql, "PRAGMA query_only = 0"};
    };
    compruebo(
        db,
        [&] {
            f->txtQuery->setPlainText("select numero from TR600004 where codigo = [CODIGO]");
            f->ejecuto_caso(1001);
        },
        solo_lectura("select numero from TR600004 where codigo = 1001\\n"));
    compruebo(
        db,
        [&] {
            f->cmbTipos->setCurrentIndex(1);
            f->txtQuery->setPlainText("select numero from TR600004 where codigo = [CODIGO]");
            f->btnGuardarClick();
        },
        solo_lectura("select numero from TR600004 where codigo = 0\\n"));
}

// An edited query is not lost to Escape: the window asks; "Guardar" stores
// it for its type and closes, but never a query run for one document (it
// would print that document always), which is refused saying why.
TEST_P(AdminImpresion, EscapeOverAnEditedQueryAsksAndStoresOnlyAQueryWithItsPlaceholder)
{
    const QString pregunta = QStringLiteral("¿Desea guardar los cambios?");
    f->show();
    f->cmbTipos->setCurrentIndex(1);
    f->cmbTiposChange();
    QTest::keyClick(f.get(), Qt::Key_Escape);  // loaded, not edited: closes
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(dialogos->mensajes.isEmpty());

    f->show();
    f->txtQuery->setFocus();
    f->txtQuery->moveCursor(QTextCursor::End);
    QTest::keyClicks(f->txtQuery, " ");
    dialogos->respuestas_cambios = {RespuestaCambios::Volver};
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(dialogos->textos(), QStringList{pregunta});
    EXPECT_TRUE(f->isVisible());

    f->ejecuto_caso(501);
    dialogos->mensajes.clear();
    dialogos->respuestas_cambios = {RespuestaCambios::Guardar};
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(dialogos->textos().size(), 2);
    EXPECT_TRUE(dialogos->textos()[1].startsWith("La consulta debe llevar [CODIGO]"));

    f->cmbTiposChange();
    f->txtQuery->moveCursor(QTextCursor::End);
    QTest::keyClick(f->txtQuery, Qt::Key_Return);
    QTest::keyClicks(f->txtQuery, "-- revisada");
    dialogos->mensajes.clear();
    dialogos->respuestas_cambios = {RespuestaCambios::Guardar};
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dialogos->textos(), QStringList{pregunta});
    EXPECT_TRUE(valor(dna, "select texto from IMPTE007 where tipo = 3").endsWith("-- revisada"));
    EXPECT_FALSE(f->con_cambios());
}
