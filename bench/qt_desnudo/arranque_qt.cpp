// A bare Qt program that opens two databases through the ODBC driver and
// ends: what the program's own start is measured against, process for
// process (bench_arranque_existente starts both). Its arguments are the two
// connection texts. Ends with 0 when both opened.
#include <QApplication>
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
    return bien ? 0 : 1;
}
