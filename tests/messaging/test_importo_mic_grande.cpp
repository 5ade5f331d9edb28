// A manifest file far larger than the ones users usually import: 2,000 new
// CRTs of one line each, every line allocated whole. The import checks the
// allocations and recomputes the balances of every line in one unit; the
// statements must stay within what each engine accepts.
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/referencias.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "importacion_prueba.h"
#include "messaging/archivos_importar.h"
#include "messaging/importo_mics.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

namespace {

// Builds the CRTs and their allocations side by side in one loop, so each allocation names a CRT
// that the same file carries.
QString archivo_grande(int crts)
{
    QString lista, asignaciones;
    for (int i = 1; i <= crts; ++i) {
        // Padded to five digits, so 7 gives "G00007"; the leading G is what the balance queries
        // below select by.
        const QString numero = QString("G%1").arg(i, 5, 10, QChar('0'));
        lista += QString(R"(<CRT><NUMCRT>%1</NUMCRT><EMPRESA>EXT-1</EMPRESA><PAISEMBARQUE>URUGUAY</PAISEMBARQUE>
<REMITENTE>Importadora</REMITENTE><PAISDESTINO>ARGENTINA</PAISDESTINO><CIUDADDESTINO>Buenos Aires</CIUDADDESTINO>
<DESTINATARIO>Importadora</DESTINATARIO><FLETE>10</FLETE><SEGURO>1</SEGURO>
<LINEAS><LINEA><DESCRIPCION>Repuestos</DESCRIPCION><TIPOBULTO>CJ</TIPOBULTO><BULTOS>4</BULTOS><BRUTO>50</BRUTO>
<VALOR>300</VALOR><MONEDA>DOLARES AMERICANOS</MONEDA><VOLUMEN>1</VOLUMEN></LINEA></LINEAS></CRT>
)")
                     .arg(numero);
        // Repeats the figures of the CRT's single line, 4 packages of 4 and 300 of value, so
        // nothing of it is left over.
        asignaciones += QString(R"(<A><EMPRESA>EXT-1</EMPRESA><CRT>%1</CRT><LINEA>1</LINEA><BULTOS>4</BULTOS>
<VALOR>300</VALOR><BRUTO>50</BRUTO><FLETE>10</FLETE><SEGURO>1</SEGURO><MONEDA>DOLARES AMERICANOS</MONEDA>
<TIPOBULTO>CJ</TIPOBULTO></A>
)")
                            .arg(numero);
    }
    // Both texts go in with one arg() call, which fills the two places in a single pass and does
    // not search the inserted text for more markers.
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<MANIFIESTO>
  <NUMERO>M-GRANDE</NUMERO><EMPRESA>EXT-1</EMPRESA><TIPO>EGRESO</TIPO>
  <FCHCRUCE>12/12/2026</FCHCRUCE><FCHEMISION>10/12/2026</FCHEMISION>
  <PAISORIGEN>URUGUAY</PAISORIGEN><LUGARPARTIDA>Montevideo</LUGARPARTIDA><CIUDADSALIDA>Montevideo</CIUDADSALIDA>
  <PAISDESTINO>ARGENTINA</PAISDESTINO><LUGARDESTINO>Buenos Aires</LUGARDESTINO><CIUDADENTRADA>Buenos Aires</CIUDADENTRADA>
  <ZEZEZIENTRADA>Paso de los Libres</ZEZEZIENTRADA><LUGAR_OPERENTRADA>Puerto seco</LUGAR_OPERENTRADA>
  <ZEZEZIDESTINO>Paso de los Libres</ZEZEZIDESTINO>
  <MAT_TRACTOR>ABC1234</MAT_TRACTOR><CHOFER>Juan Perez</CHOFER><MAT_SEMI>SEMI001</MAT_SEMI>
  <ZEZEZIINGRESO>Chuy</ZEZEZIINGRESO><ZEZEZISALIDA>Chuy</ZEZEZISALIDA>
  <CRTS>
%1  </CRTS>
  <ASOCIACIONES>
%2  </ASOCIACIONES>
</MANIFIESTO>
)")
        .arg(lista, asignaciones);
}

}  // namespace

class ImportoMicGrande : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        // A skip raised in the base SetUp() ends just that function, so it has to be checked again
        // here before the database is used.
        if (IsSkipped())
            return;
        olvido_referencias();
        m = std::make_unique<Maestros>(db, db_dna());
    }
    // After a skipped SetUp() the pointer is still null and reset() does nothing.
    void TearDown() override { m.reset(); }

    DialogosGrabados dialogos;
    QTemporaryDir dir;
    std::unique_ptr<Maestros> m;
};

// Stored whole, every line left without balance; then the stored manifest
// loads, saves again unchanged and is deleted, giving every line back.
TEST_P(ImportoMicGrande, AFileOfTwoThousandCrtsIsImportedSavedAgainAndDeleted)
{
    constexpr int kCrts = 2000;
    {
        // The inner block closes the file, and so flushes it, before the folder is listed and the
        // import reads it.
        QFile f(dir.filePath("grande.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(archivo_grande(kCrts).toUtf8());
    }
    TListaArchivos lista;
    lista.listo(dir.path());
    ASSERT_EQ(lista.items.size(), 1);
    ImportadorMics imp(*mic, *crt);
    EXPECT_TRUE(imp.importo(dir.path(), lista.items[0])) << lista.items[0].errores.join('\n').toStdString();
    EXPECT_EQ(lista.items[0].errores, QStringList{});
    // The code is pasted into the statements below, so an empty one must stop the test here.
    const QString codigo = valor(db, "select codigo from TR600007 where numero='M-GRANDE'");
    ASSERT_FALSE(codigo.isEmpty());
    // One CRT with one allocated line each, so both tables must hold the same 2,000 rows for this
    // manifest.
    EXPECT_EQ(valor(db, "select count(*) from TR600008 where codigo=" + codigo), QString::number(kCrts));
    EXPECT_EQ(valor(db, "select count(*) from TR600009 where codigo=" + codigo), QString::number(kCrts));
    EXPECT_EQ(valor(db,
                    "select count(*) from TR600003 l, TR600004 c where l.numero=c.codigo and "
                    "c.numero like 'G%' and l.saldo=0"),
              QString::number(kCrts));

    // This is the same object the importer worked with, so it is reset before the stored manifest
    // is loaded into it.
    mic->inicializo();
    ASSERT_TRUE(mic->cargo(codigo.toInt()));
    EXPECT_NO_THROW(mic->salvo());
    // Still 2,000 rows: saving again must neither duplicate the allocations nor lose some.
    EXPECT_EQ(valor(db, "select count(*) from TR600009 where codigo=" + codigo), QString::number(kCrts));

    EXPECT_NO_THROW(mic->eliminar(codigo.toInt()));
    // Counts the whole table, not just this manifest, so no allocation may remain under another
    // code either.
    EXPECT_EQ(valor(db, "select count(*) from TR600009"), "0");
    // The balance column works as a mark, not as an amount: it returns to 1 although each line
    // gets 4 packages back. The G filter keeps other CRTs out of the count.
    EXPECT_EQ(valor(db,
                    "select count(*) from TR600003 l, TR600004 c where l.numero=c.codigo and "
                    "c.numero like 'G%' and l.saldo=1"),
              QString::number(kCrts));
}

// Supplies the engines as parameters; the TEST_P above has nothing to run with until this
// instantiates it.
EN_AMBOS_MOTORES(ImportoMicGrande);
