// A bare Qt program that opens two databases through the ODBC driver, shows
// an empty main window maximised, waits for its first paint and ends: what
// the program's own start is measured against, process for process
// (bench_arranque_existente starts both). Its arguments are the two
// connection texts. Ends with 0 when both opened and the window painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>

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
    w.installEventFilter(&filtro);
    w.showMaximized();
    QElapsedTimer r;
    r.start();
    while (!filtro.pintado && r.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return bien && filtro.pintado ? 0 : 1;
}
