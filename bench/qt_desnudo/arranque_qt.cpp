// A bare Qt program that opens two databases through the ODBC driver, builds
// its main window from the menu rows of the second (ventana_desnuda.h: one
// select, the menu bar, the shown tool bar with its captions and pictures,
// the status bar), shows it maximised, waits for its first paint and ends:
// what the program's own start is measured against, process for process
// (bench_arranque_existente starts both). Its arguments are the two
// connection texts (the operational database, then the reference one). Ends
// with 0 when both opened, the menus were built and the window painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>

#include "ventana_desnuda.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    bool bien = true;
    for (int i = 1; i <= 2; ++i) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", QString::number(i));
        db.setDatabaseName(QString::fromLocal8Bit(argv[i]));
        db.setConnectOptions("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3");
        if (!db.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            bien = false;
        }
    }
    struct Filtro : QObject {
        bool pintado = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            pintado = pintado || e->type() == QEvent::Paint;
            return false;
        }
    } filtro;
    QMainWindow w;
    if (bien && construyo_ventana_desnuda(w, QSqlDatabase::database("2")) <= 0) {
        std::fprintf(stderr, "no menu rows read\n");
        bien = false;
    }
    w.installEventFilter(&filtro);
    w.showMaximized();
    QElapsedTimer r;
    r.start();
    while (!filtro.pintado && r.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return bien && filtro.pintado ? 0 : 1;
}
