#pragma once
// The print-query and template operations of the print administration. The
// queries it runs are the user's: they run read-only, inside a transaction
// that is always rolled back, with a statement time-out, so a support tool
// cannot change or lock the data.
//
//     controladorImpresion_t c(datos);
//     QStringList q{"select ... where codigo = 12"};
//     c.ejecutarYMostrarResultadoDeConsulta(grid, &q);   // throws AppError
#include <QString>
#include <QStringList>

class DBConn;
class QTableWidget;
class Tdatos;

class controladorImpresion_t {
public:
    explicit controladorImpresion_t(Tdatos *datos);

    void cargoConsulta(QStringList *lista, int tipoDoc);
    void ejecutarYMostrarResultadoDeConsulta(QTableWidget *grid, QStringList *query);
    void ejecutarUltimaConsultaHecha(QTableWidget *grid);
    void guardarConsulta(const QStringList *query, int tipoDoc);
    QStringList obtenerCamposDeImpresion(int tipoDoc);
    void reemplazarImagenDePlantilla(int plantilla, const QStringList &imagen);
    void reemplazarImagenDeTodasLasPlantillas(QString tipo, const QStringList &imagen);
    QStringList obtenerTagsDisponibles(int tipoDoc);

    // Seconds a test run may take before the server cancels it (PostgreSQL).
    int limite_segundos = 30;
    // Rows shown at most in the grid.
    int maximo_filas = 5000;

private:
    Tdatos *datos_;
    QStringList *FUltimaConsultaEjecutada = nullptr;
    int FDocumento = 0;
};

// Runs a query read-only and shows its columns and rows in the grid (at most
// `maximo` rows); gives the number of rows it read. Throws AppError
// "Error al ejecutar la consulta. Error: " + the database's message.
int mostrarResultadoConsultaEjecutada(DBConn &db, const QStringList &query, QTableWidget *grid, int segundos,
                                      int maximo);
