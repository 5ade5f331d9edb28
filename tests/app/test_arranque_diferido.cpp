#include <gtest/gtest.h>

#include <QApplication>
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

// A start on an existing database reads no clients and asks for no update
// before its main window's first paint; right after it, the transport clients
// still enter an empty invoicing table, as they did at every start, and the
// first update check runs.
TEST_F(Arranque, StartOnAnExistingDatabaseReadsTheClientsAndChecksUpdatesOnlyAfterTheFirstPaint)
{
    DialogosGrabados dlg;
    ASSERT_TRUE(arranco_programa({})) << dlg.textos().join("\n").toStdString();
    delete Principal;
    Principal = nullptr;
    dbMic->exec("delete from iclientes");
    dbMic->exec(
        "insert into TR600001 (codigo, nombre, domicilio, pais, tipo_doc, nro_doc) "
        "values (7, 'SIETE', 'CALLE 7', 858, 2, '777')");

    // The main window's first paint, seen from the application (the window
    // is made inside the start).
    struct Pintado : QObject {
        bool visto = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            visto = visto || (e->type() == QEvent::Paint && Principal && o == Principal);
            return false;
        }
    } pintado;
    qApp->installEventFilter(&pintado);
    QStringList antes, despues;
    observo_sql([&](const DBConn *, const QString &sql) { (pintado.visto ? despues : antes) << sql.simplified(); });
    const bool arrancado = arranco_programa({});
    QElapsedTimer r;
    r.start();
    while (arrancado &&
           !(pintado.visto && despues.contains("select ult_online from config01") &&
             despues.contains("select * from TR600001")) &&
           r.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    observo_sql({});
    qApp->removeEventFilter(&pintado);

    ASSERT_TRUE(arrancado) << dlg.textos().join("\n").toStdString();
    EXPECT_TRUE(dlg.mensajes.isEmpty()) << dlg.textos().join("\n").toStdString();
    ASSERT_TRUE(pintado.visto);
    ASSERT_FALSE(antes.isEmpty());  // the start was observed
    for (const QString &sql : antes) {
        EXPECT_FALSE(nombra_clientes(sql)) << sql.toStdString();
        EXPECT_FALSE(sql.contains("ult_online")) << sql.toStdString();
    }
    EXPECT_TRUE(antes.contains("select * from secure_vlx"));  // rights are still read before
    EXPECT_TRUE(despues.contains("select ult_online from config01")) << despues.join("\n").toStdString();
    EXPECT_TRUE(despues.contains("select * from TR600001")) << despues.join("\n").toStdString();
    EXPECT_EQ(valor(dbMic, "select nombre from iclientes where codigo=7"), "SIETE");
    EXPECT_EQ(valor(dbMic, "select numerodocumento from iclientes where codigo=7"), "777");
    Principal->close();
}
