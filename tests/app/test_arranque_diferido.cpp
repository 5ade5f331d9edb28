#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include "app/programa/aplicacion.h"
#include "app/programa/principal.h"
#include "arranque_prueba.h"
#include "core/dbconn.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"

namespace {

bool nombra_clientes(const QString &sql)
{
    return sql.contains("TR600001", Qt::CaseInsensitive) || sql.contains("iclientes", Qt::CaseInsensitive);
}

}  // namespace

// A start on an existing database reads no clients before its main window
// shows; right after the window's first paint, the transport clients still
// enter an empty invoicing table as they did at every start.
TEST_F(Arranque, StartOnAnExistingDatabaseReadsTheClientsOnlyAfterTheFirstPaint)
{
    DialogosGrabados dlg;
    ASSERT_TRUE(arranco_programa({})) << dlg.textos().join("\n").toStdString();
    delete Principal;
    Principal = nullptr;
    dbMic->exec("delete from iclientes");
    dbMic->exec(
        "insert into TR600001 (codigo, nombre, domicilio, pais, tipo_doc, nro_doc) "
        "values (7, 'SIETE', 'CALLE 7', 858, 2, '777')");

    QStringList antes;
    observo_sql([&antes](const DBConn *, const QString &sql) { antes << sql.simplified(); });
    const bool arrancado = arranco_programa({});
    observo_sql({});
    ASSERT_TRUE(arrancado) << dlg.textos().join("\n").toStdString();
    EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.textos().join("\n").toStdString();
    ASSERT_FALSE(antes.isEmpty());  // the start was observed
    for (const QString &sql : antes)
        EXPECT_FALSE(nombra_clientes(sql)) << sql.toStdString();
    EXPECT_EQ(valor(dbMic, "select count(*) from iclientes"), "0");

    struct Pintado : QObject {
        bool visto = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            visto = visto || e->type() == QEvent::Paint;
            return false;
        }
    } pintado;
    Principal->installEventFilter(&pintado);
    QStringList despues;
    observo_sql([&despues](const DBConn *, const QString &sql) { despues << sql.simplified(); });
    QElapsedTimer r;
    r.start();
    while (valor(dbMic, "select count(*) from iclientes") == "0" && r.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    observo_sql({});
    Principal->removeEventFilter(&pintado);
    EXPECT_TRUE(pintado.visto);
    EXPECT_TRUE(despues.contains("select * from TR600001")) << despues.join("\n").toStdString();
    EXPECT_EQ(valor(dbMic, "select nombre from iclientes where codigo=7"), "SIETE");
    EXPECT_EQ(valor(dbMic, "select numerodocumento from iclientes where codigo=7"), "777");
    Principal->close();
}
