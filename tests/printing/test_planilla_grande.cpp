// A listing of many rows handed to a workbook: the rows go to the file
// straight from the list, the grid holds the header alone, and every row
// reads back. DOVEZIRUV_FILAS_PLANILLA sets the number of rows (a measure of
// memory runs it with 100,000 or 200,000 under /usr/bin/time -v).
#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "libro_prueba.h"
#include "printing/celdas.h"
#include "printing/exporto_lista.h"

namespace {}  // namespace

TEST(PlanillaGrande, ALongListingGoesToTheWorkbookFromItsRows)
{
    const int filas = qEnvironmentVariableIsSet("DOVEZIRUV_FILAS_PLANILLA")
                          ? qEnvironmentVariableIntValue("DOVEZIRUV_FILAS_PLANILLA")
                          : 20000;
    // The CRT listing's shape: texts, amounts aligned right, a date column.
    QTreeWidget lv;
    QStringList titulos;
    for (int c = 0; c < 18; ++c)
        titulos << QString("Columna %1").arg(c);
    lv.setHeaderLabels(titulos);
    for (int c : {2, 10, 14, 15, 16})
        lv.headerItem()->setTextAlignment(c, Qt::AlignRight);
    marco_columna_de_fechas(&lv, 17);
    QList<QTreeWidgetItem *> items;
    for (int k = 0; k < filas; ++k) {
        QStringList t;
        for (int c = 0; c < 18; ++c)
            t << QString("TEXTO %1-%2").arg(k).arg(c);
        for (int c : {2, 10, 14, 15, 16})
            t[c] = QString::number(k) + ".50";
        t[17] = "15/03/2024";
        items << new QTreeWidgetItem(t);
    }
    lv.addTopLevelItems(items);

    QTemporaryDir dir;
    const QString archivo = dir.filePath("grande.xlsx");
    TCeldas g(0);
    cargo_lista(g, &lv);
    ASSERT_EQ(g.escribo_xlsx(archivo), QString());
    EXPECT_EQ(g.Count(), 18);  // the header's cells, none of the items'

    const QByteArray hoja = parte(archivo, "xl/worksheets/sheet1.xml");
    const QByteArray ultima = "<row r=\"" + QByteArray::number(filas + 1) + "\"";
    const qsizetype i = hoja.lastIndexOf(ultima);
    ASSERT_GE(i, 0);
    const QByteArray fila = hoja.mid(i, hoja.indexOf("</row>", i) - i);
    EXPECT_TRUE(fila.contains("TEXTO " + QByteArray::number(filas - 1) + "-0")) << fila.left(300).toStdString();
    EXPECT_TRUE(fila.contains("<v>" + QByteArray::number(filas - 1) + ".5</v>")) << fila.left(300).toStdString();
}
