// The manifest listing of 50,000 manifests: filling the list (the first rows
// on screen), and handing it to the spreadsheet as an .xlsx through the cell
// grid against writing the same cells with libxlsxwriter alone (both in
// constant memory), in strictly alternated rounds. Then, with no
// database, the .xlsx of a listing of 10,000 rows with the manifest
// listing's columns, the two sides interleaved (their order alternating) over
// 15 rounds. Run by hand: build/bench/bench_listados. Prints the median of
// each measure and the ratio of the medians, grid / bare.
#include <xlsxwriter.h>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "banco_comun.h"
#include "core/carga_sql.h"
#include "core/fechas.h"
#include "core/referencias.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
#include "documents/objetos.h"
#include "masterdata/aduanas.h"
#include "masterdata/empresas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/objetos.h"
#include "masterdata/paises.h"
#include "printing/celdas.h"
#include "printing/ui/frm_listado_mics.h"
#include "printing/ui/lista_listado.h"

namespace {

constexpr int kMics = 50000, kEmpresas = 5, kCamiones = 200;

// The same cells written bare, as the grid writes them: captions and the
// texts of the columns not aligned right as text cells (the text format),
// the numbers of the columns aligned right as numbers, dd/MM/yyyy dates as
// dates. In constant memory, row after row, as the grid writes.
void escribo_directo(const QTreeWidget *l, const QString &archivo)
{
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(archivo).constData(), &opciones);
    lxw_worksheet *h = workbook_add_worksheet(wb, "Hoja1");
    lxw_format *fecha = workbook_add_format(wb);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_format *texto = workbook_add_format(wb);
    format_set_num_format_index(texto, 49);
    const int columnas = l->columnCount();
    std::vector<bool> numeros;
    for (int c = 0; c < columnas; ++c) {
        numeros.push_back(l->headerItem()->textAlignment(c) & Qt::AlignRight);
        worksheet_write_string(h, 0, lxw_col_t(c), l->headerItem()->text(c).toUtf8().constData(), nullptr);
    }
    for (int k = 0, n = l->topLevelItemCount(); k < n; ++k) {
        const QTreeWidgetItem *it = l->topLevelItem(k);
        for (int c = 0; c < columnas; ++c) {
            const QString t = it->text(c);
            if (t.isEmpty())
                continue;
            const QDate d = c > 0 && t.size() == 10 ? QDate::fromString(t, "dd/MM/yyyy") : QDate();
            if (d.isValid()) {
                lxw_datetime x{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(h, lxw_row_t(k + 1), lxw_col_t(c), &x, fecha);
            } else if (numeros[size_t(c)]) {
                worksheet_write_number(h, lxw_row_t(k + 1), lxw_col_t(c), t.toDouble(), nullptr);
            } else {
                worksheet_write_string(h, lxw_row_t(k + 1), lxw_col_t(c), t.toUtf8().constData(), texto);
            }
        }
    }
    workbook_close(wb);
}

// The grid's side: the list loaded into the cells and written.
void escribo_grilla(const QTreeWidget *l, const QString &archivo)
{
    TCeldas g(0);
    g.CargoXListView(l);
    g.escribo_xlsx(archivo);
}

// A listing of `filas` rows with the manifest listing's columns: codes with
// leading zeros, names, plates, the count of CRTs (aligned right) and the
// crossing date.
void lleno_listado(QTreeWidget *l, int filas)
{
    const QList<ColumnaListado> &cols = columnas_listado_mics();
    QStringList titulos;
    for (const ColumnaListado &c : cols)
        titulos << c.titulo;
    l->setHeaderLabels(titulos);
    // The date column is marked as the listing window marks it.
    for (int i = 0; i < cols.size(); ++i) {
        l->headerItem()->setTextAlignment(i, cols[i].alineacion);
        if (cols[i].fecha)
            marco_columna_de_fechas(l, i);
    }
    const QDate base(2024, 1, 1);
    for (int k = 0; k < filas; ++k) {
        QStringList t{QString::number(k).rightJustified(8, u'0'), "24UY" + QString::number(100000 + k),
                      QString::number(k % 7 + 1), QString("EMPRESA %1").arg(k % 5)};
        for (int c = 4; c < cols.size() - 1; ++c)
            t << (c % 3 ? QString("LUGAR %1").arg((k + c) % 50) : QString("MAT%1").arg(k % 200));
        t << base.addDays(k % 365).toString("dd/MM/yyyy");
        new QTreeWidgetItem(l, t);
    }
}

void planilla_10000()
{
    QTreeWidget l;
    lleno_listado(&l, 10000);
    QTemporaryDir dir;
    std::vector<double> grilla, directo;
    const auto una = [](std::vector<double> &t, const std::function<void()> &f) {
        QElapsedTimer r;
        r.start();
        f();
        t.push_back(r.nsecsElapsed() / 1e6);
    };
    for (int i = 0; i < 15; ++i) {
        const auto g = [&] { una(grilla, [&] { escribo_grilla(&l, dir.filePath("grilla.xlsx")); }); };
        const auto d = [&] { una(directo, [&] { escribo_directo(&l, dir.filePath("directo.xlsx")); }); };
        if (i % 2) {
            g();
            d();
        } else {
            d();
            g();
        }
    }
    const double mg = mediana_de(grilla), md = mediana_de(directo);
    std::printf(
        "planilla de 10,000 filas (21 columnas), 15 rondas alternadas: grilla %.1f ms; libxlsxwriter solo "
        "%.1f ms; grilla / solo = %.2f\n",
        mg, md, mg / md);
}

void corro(const char *motor, bool postgres)
{
    BaseBanco banco(postgres, "bench_listados");
    DBConn &db = banco.db;
    QDir fuente(QCoreApplication::applicationDirPath());
    while (!fuente.exists("data/dna") && fuente.cdUp()) {
    }
    cargo_carpeta_sql(&db, fuente.absoluteFilePath("data/dna"));
    dbDNA = &db;
    olvido_referencias();
    creo_chofer(&db);
    creo_camiones(&db);
    creo_semis(&db);
    creo_Ciudades(&db);
    creo_mic(&db);
    creo_empresa(&db);
    creo_aduanas(&db, &db);
    creo_lugar_operativo(&db);
    creo_paises(&db);
    for (int e = 1; e <= kEmpresas; ++e) {
        empresa->inicializo();
        empresa->nombre = QString("EMPRESA %1").arg(e);
        empresa->salvo();
    }
    const int emp1 = empresa->doy_codigo("EMPRESA 1");
    {
        DBConn::Transaction tx(db);
        inserto_por_lotes(db, "insert into TR600005 (codigo, matricula)", kCamiones,
                          [](int i) { return QString("%1, 'MAT%1'").arg(i); });
        const double h = hoy();
        inserto_por_lotes(db,
                          "insert into TR600007 (codigo, numero, numero_dna, empresa, estado, fecha_cruce, camion, "
                          "pais_origen, pais_destino, zezezi_ingreso)",
                          kMics, [&](int i) {
                              return QString("%1, '%2', 'DNA%1', %3, %4, '%5', %6, 858, 32, 0")
                                  .arg(i)
                                  .arg(QString::number(i).rightJustified(8, u'0'))
                                  .arg(emp1 + i % kEmpresas)
                                  .arg(i % 6)
                                  .arg(fecha_a_yyyymmdd(h - (i % 365)))
                                  .arg(1 + i % kCamiones);
                          });
        tx.commit();
    }

    TfrmListadoMics f;
    f.mskDesde->setText(QDate::currentDate().addDays(-400).toString("dd/MM/yyyy"));
    const double lista = mido_mediana(3, [&] {
        f.Buscar();
        QCoreApplication::processEvents();
    });
    const int filas = f.lista->topLevelItemCount();
    // The statement and its rows as the listing reads them, with no list to
    // fill (nor to empty afterwards).
    const double solo_consulta = mido_mediana(3, [&] {
        const auto leidas =
            mics_listado_completo(*mic, 0, 6, fecha_a_yyyymmdd(hoy() - 400), fecha_a_yyyymmdd(hoy()), "");
        if (leidas.size() != filas)
            std::fprintf(stderr, "la consulta sola leyo %d filas, no %d\n", int(leidas.size()), filas);
    });
    std::printf("%-10s   (de ello: la consulta y las filas sin ventana %.1f ms)\n", motor, solo_consulta);

    QTemporaryDir dir;
    // The two sides in strictly alternated rounds, the side going first
    // swapped each round.
    const ParMedido p = comparo([&] { escribo_grilla(f.lista, dir.filePath("grilla.xlsx")); },
                                [&] { escribo_directo(f.lista, dir.filePath("directo.xlsx")); });
    std::printf("%-10s listado de manifiestos en pantalla (%d filas): %.1f ms\n", motor, filas, lista);
    std::printf(
        "%-10s planilla por la grilla: %.1f ms; libxlsxwriter solo: %.1f ms; grilla / solo = %.2f "
        "[%.2f-%.2f, %d rondas alternadas]\n",
        motor, p.clase, p.bare, p.razon(), p.razon_min, p.razon_max, p.rondas);
    delete mic;
    mic = nullptr;
}

}  // namespace

int main(int argc, char **argv)
{
    ArranqueVentanas arranque(argc, argv);
    planilla_10000();
    if (qEnvironmentVariableIsSet("BANCO_SOLO_PLANILLA"))
        return 0;
    en_cada_motor(corro);
    return 0;
}
