/*
 * Runs the user's print queries read-only, shows their rows in a grid, and passes query and
 * template changes on to Tdatos and PlantillaImpresion. Trying a query and saving one go through
 * the same function, so a query is stored only after it has run without an error. The last query
 * is remembered by pointer for a repeat run.
 */
#include "printing/ui/controlador_impresion.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>

#include "core/dberror.h"
#include "printing/consulta_solo_lectura.h"
#include "printing/plantilla_impresion.h"
#include "printing/tdatos.h"

int mostrarResultadoConsultaEjecutada(DBConn &db, const QStringList &query, QTableWidget *grid, int segundos,
                                      int maximo)
{
    // Kept outside the try below, so a failing query reports its own message and the general one
    // is left for trouble with the grid.
    const ResultadoConsulta res = ejecuto_solo_lectura(db, query, segundos, maximo);
    const QStringList &columnas = res.columnas;
    const QList<QStringList> &filas = res.filas;
    try {
        grid->clear();
        grid->setColumnCount(int(columnas.size()));
        grid->setHorizontalHeaderLabels(columnas);
        grid->setRowCount(int(filas.size()));
        for (int r = 0; r < filas.size(); ++r)
            for (int c = 0; c < filas.at(r).size(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(filas.at(r).at(c)));
        // Each column as wide as its title or its widest text, plus 20 pixels.
        const QFontMetrics fm(grid->font());
        for (int c = 0; c < columnas.size(); ++c) {
            int ancho = fm.horizontalAdvance(columnas.at(c)) + 20;
            // value(c) gives an empty text for a row with fewer cells than there are columns.
            for (const QStringList &f : filas)
                ancho = qMax(ancho, fm.horizontalAdvance(f.value(c)) + 20);
            grid->setColumnWidth(c, ancho);
        }
    } catch (const std::exception &) {
        throw AppError("Ocurrio un error al tratar de mostrar el resultado de la consulta");
    }
    return res.leidas;
}

controladorImpresion_t::controladorImpresion_t(Tdatos *datos) : datos_(datos) {}

void controladorImpresion_t::cargoConsulta(QStringList *lista, int tipoDoc)
{
    if (!lista)
        throw AppError("Debe inicializar la lista");
    lista->clear();
    *lista << Tdatos::consulta_impresion(tipoDoc);
}

void controladorImpresion_t::ejecutarYMostrarResultadoDeConsulta(QTableWidget *grid, QStringList *query)
{
    if (!grid)
        throw AppError("Contenedor de resultado invalido");
    if (!query || query->join(QString()).trimmed().isEmpty())
        throw AppError("Consulta invalida");
    // Only the pointer is kept: the list must outlive later repeats, and changes made to it
    // meanwhile show in the next run. It is set before running, so a query that failed can be
    // repeated too.
    FUltimaConsultaEjecutada = query;
    mostrarResultadoConsultaEjecutada(*datos_->db(), *query, grid, limite_segundos, maximo_filas);
}

void controladorImpresion_t::ejecutarUltimaConsultaHecha(QTableWidget *grid)
{
    if (!FUltimaConsultaEjecutada || FUltimaConsultaEjecutada->join(QString()).trimmed().isEmpty())
        throw AppError("No se encontro una consulta para ejecutar");
    ejecutarYMostrarResultadoDeConsulta(grid, FUltimaConsultaEjecutada);
}

void controladorImpresion_t::guardarConsulta(const QStringList *query, int tipoDoc)
{
    if (!query || query->join(QString()).trimmed().isEmpty())
        throw AppError("Consulta invalida");
    // The trial uses a copy: "where codigo = [CODIGO]" runs as "where codigo = 0", while the query
    // stored below keeps its placeholder.
    QStringList prueba;
    for (const QString &l : *query)
        prueba << QString(l).replace("[CODIGO]", "0");
    QTableWidget descarte;
    // Run for its exceptions alone, with a throwaway grid and a row limit of 0. A throw here skips
    // the store, and the previous query stays.
    mostrarResultadoConsultaEjecutada(*datos_->db(), prueba, &descarte, limite_segundos, 0);
    datos_->modificarConsultaDeImpresion(query, tipoDoc);
}

QStringList controladorImpresion_t::obtenerCamposDeImpresion(int tipoDoc)
{
    return PlantillaImpresion ? PlantillaImpresion->obtenerCamposDisponiblesDNA(tipoDoc) : QStringList();
}

void controladorImpresion_t::reemplazarImagenDePlantilla(int plantilla, const QStringList &imagen)
{
    if (PlantillaImpresion)
        PlantillaImpresion->salvoImagen(plantilla, imagen);
}

void controladorImpresion_t::reemplazarImagenDeTodasLasPlantillas(QString tipo, const QStringList &imagen)
{
    // These two kinds have their image replaced through the MICCRT templates, so the name is
    // changed before the list is asked for.
    if (tipo == "CONTINUACION" || tipo == "MIC LINEAS")
        tipo = "MICCRT";
    if (!PlantillaImpresion)
        return;
    for (const QString &c : PlantillaImpresion->obtenerListaDePlantillas(tipo))
        reemplazarImagenDePlantilla(c.toInt(), imagen);
}

QStringList controladorImpresion_t::obtenerTagsDisponibles(int tipoDoc)
{
    QString q = Tdatos::consulta_impresion(tipoDoc);
    // Cutting at the first whole word FROM leaves the column list, so aliases of tables are not
    // taken for tags.
    const int desde = q.indexOf(QRegularExpression("\\bFROM\\b", QRegularExpression::CaseInsensitiveOption));
    if (desde >= 0)
        q = q.left(desde);
    QStringList tags;
    for (const QString &pieza : q.split(',')) {
        // "select a.x AS NUMERO, coalesce(b, c) AS FECHA" gives NUMERO and FECHA: the comma inside
        // the call only splits off a piece without " AS ", which is skipped. Searching from the
        // end passes over an earlier " as " within the same piece, such as that of a cast.
        const int as = pieza.lastIndexOf(" AS ", -1, Qt::CaseInsensitive);
        if (as < 0)
            continue;
        QString t = pieza.mid(as + 4).trimmed();
        t.remove("#D#S").remove("#13#12");
        if (!t.isEmpty())
            tags << t;
    }
    return tags;
}
