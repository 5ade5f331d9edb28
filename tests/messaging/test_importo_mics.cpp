// The manifest import from XML files over a fixture folder: one clean file
// and one file per kind of failure, with what each leaves in the database and
// in the folder; the import window over the folder it shows.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <memory>

#include "core/config.h"
#include "core/referencias.h"
#include "core/trabajo_en_hilo.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "importacion_prueba.h"
#include "messaging/importo_mics.h"
#include "messaging/ui/frm_importar_mic.h"
#include "platform/xml_doc.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"

namespace {

// A manifest file: manifest `numero` carrying the new CRT `crt` (two lines of
// 20 packages) and allocating 5 packages of its line 1, then 3 packages of
// line 2 of the stored CRT UY0010 (in dollars, "CJ").
QString archivo(const QString &numero, const QString &crt)
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<MANIFIESTO>
  <NUMERO>%1</NUMERO><EMPRESA>EXT-1</EMPRESA><TIPO>EGRESO</TIPO>
  <FCHCRUCE>12/12/2026</FCHCRUCE><FCHLLEGADA>no es fecha</FCHLLEGADA><FCHEMISION>10/12/2026</FCHEMISION>
  <PAISORIGEN>URUGUAY</PAISORIGEN><LUGARPARTIDA>Montevideo</LUGARPARTIDA><CIUDADSALIDA>Montevideo</CIUDADSALIDA>
  <PAISDESTINO>ARGENTINA</PAISDESTINO><LUGARDESTINO>Buenos Aires</LUGARDESTINO><CIUDADENTRADA>Buenos Aires</CIUDADENTRADA>
  <ZEZEZIENTRADA>Paso de los Libres</ZEZEZIENTRADA><LUGAR_OPERENTRADA>Puerto seco</LUGAR_OPERENTRADA>
  <ZEZEZIDESTINO>Paso de los Libres</ZEZEZIDESTINO>
  <MAT_TRACTOR>ABC1234</MAT_TRACTOR><CHOFER>Juan Perez</CHOFER><MAT_SEMI>SEMI001</MAT_SEMI>
  <ZEZEZIINGRESO>Chuy</ZEZEZIINGRESO><ZEZEZISALIDA>Chuy</ZEZEZISALIDA>
  <RUTA>%3</RUTA><OficializaWeb>1</OficializaWeb>
  <CRTS>
    <CRT><NUMCRT>%2</NUMCRT><EMPRESA>EXT-1</EMPRESA><PAISEMBARQUE>URUGUAY</PAISEMBARQUE><REMITENTE>Importadora</REMITENTE>
      <PAISDESTINO>ARGENTINA</PAISDESTINO><CIUDADDESTINO>Buenos Aires</CIUDADDESTINO><DESTINATARIO>Importadora</DESTINATARIO>
      <FLETE>1000.50</FLETE><SEGURO>20</SEGURO><PRORRATEOFLETE>1</PRORRATEOFLETE><PRORRATEOSEGURO>2</PRORRATEOSEGURO>
      <LINEAS>
        <LINEA><DESCRIPCION>Repuestos</DESCRIPCION><TIPOBULTO>CJ</TIPOBULTO><BULTOS>20</BULTOS><BRUTO>500</BRUTO>
          <VALOR>3000</VALOR><MONEDA>DOLARES AMERICANOS</MONEDA><VOLUMEN>2.5</VOLUMEN></LINEA>
        <LINEA><DESCRIPCION>Herramientas</DESCRIPCION><TIPOBULTO>BU</TIPOBULTO><BULTOS>20</BULTOS><BRUTO>100</BRUTO>
          <VALOR>700</VALOR><MONEDA>PESO URUGUAYO</MONEDA><VOLUMEN>1</VOLUMEN></LINEA>
      </LINEAS>
      <IMAGENES><I><IMAGENNUMERO>3</IMAGENNUMERO><IMAGENNUMSECUENCIAL>1</IMAGENNUMSECUENCIAL><REGISTROTIPO>A</REGISTROTIPO></I>
        <I><IMAGENNUMERO>4</IMAGENNUMERO><IMAGENNUMSECUENCIAL>2</IMAGENNUMSECUENCIAL><REGISTROTIPO>A</REGISTROTIPO></I></IMAGENES>
    </CRT>
  </CRTS>
  <ASOCIACIONES>
    <A><EMPRESA>EXT-1</EMPRESA><CRT>%2</CRT><LINEA>1</LINEA><BULTOS>5</BULTOS><VALOR>750</VALOR><BRUTO>125</BRUTO>
      <FLETE>100</FLETE><SEGURO>2</SEGURO><MONEDA>DOLARES AMERICANOS</MONEDA><TIPOBULTO>CJ</TIPOBULTO></A>
    <A><EMPRESA>EXT-1</EMPRESA><CRT>UY0010</CRT><LINEA>2</LINEA><BULTOS>3</BULTOS><VALOR>30</VALOR><BRUTO>15</BRUTO>
      <FLETE>10</FLETE><SEGURO>1</SEGURO><MONEDA>DOLARES AMERICANOS</MONEDA><TIPOBULTO>CJ</TIPOBULTO></A>
  </ASOCIACIONES>
</MANIFIESTO>
)")
        .arg(numero, crt, QString(100, 'a') + QString(100, 'b') + QString(50, 'c'));
}

void escribo(const QString &ruta, const QByteArray &texto)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

// A failing file: the clean file of its own manifest and CRT, changed by
// replacing `de` with `a` (the first occurrence counted from `desde`).
struct Falla {
    const char *nombre;
    QString texto;
    QStringList mensajes;
};

QString cambio(QString t, const QString &de, const QString &a, bool ultima = false)
{
    const qsizetype i = ultima ? t.lastIndexOf(de) : t.indexOf(de);
    return i < 0 ? t : t.replace(i, de.size(), a);
}

}  // namespace

class ImportoMics : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        if (IsSkipped())
            return;
        olvido_referencias();
        m = std::make_unique<Maestros>(db, db_dna());
    }
    void TearDown() override { m.reset(); }
    QString carpeta() const { return dir.path(); }

    DialogosGrabados dialogos;
    QTemporaryDir dir;
    std::unique_ptr<Maestros> m;
};

// One run over a folder holding a clean file and one file per kind of
// failure: each failure gets its messages on its row, stays in place and
// leaves nothing behind (no manifest, no CRT, no change to the stored CRT's
// lines); the clean file is stored whole and moved.
TEST_P(ImportoMics, EachFailingFileGetsItsMessagesAndLeavesNothingTheCleanOneIsStoredAndMoved)
{
    const QString base = archivo("F", "UYF");
    // A file that does not parse says why, as the XML reader says it.
    const auto mal_formado = [](const QString &texto) {
        XmlDoc doc;
        EXPECT_FALSE(doc.cargo(texto.toUtf8()));
        return "XML mal formado: " + doc.error();
    };
    const QList<Falla> fallas{
        {"a_no_xml.xml", "esto no es un manifiesto", {mal_formado("esto no es un manifiesto")}},
        {"b_truncado.xml", base.left(base.size() / 2), {mal_formado(base.left(base.size() / 2))}},
        {"c_empresa.xml", cambio(base, "<EMPRESA>EXT-1", "<EMPRESA>EXT-9"), {"Falta empresa de mic"}},
        {"d_tipo.xml", cambio(base, "EGRESO", "Egreso"), {"Falta tipo de mic"}},
        {"e_ciudad.xml",
         cambio(base, "<LUGARPARTIDA>Montevideo", "<LUGARPARTIDA>Atlantida"),
         {"LUGARPARTIDA: no se encuentra la ciudad Atlantida."}},
        {"f_aduana.xml",
         cambio(base, "<ZEZEZIINGRESO>Chuy", "<ZEZEZIINGRESO>Rivera"),
         {"ZEZEZIINGRESO: no se encuentra la aduana Rivera."}},
        {"g_moneda.xml",
         cambio(base, "<MONEDA>PESO URUGUAYO", "<MONEDA>PESOS ORO"),
         {"LINEA [2] del CRT[1]: Falta moneda."}},
        {"h_bulto.xml",
         cambio(base, "<TIPOBULTO>BU</TIPOBULTO><BULTOS>20", "<TIPOBULTO>ZZ</TIPOBULTO><BULTOS>20"),
         {"LINEA [2] del CRT[1]: Tipo de bulto ZZ desconocido."}},
        {"i_linea_negativa.xml",
         cambio(base, "<BULTOS>20</BULTOS><BRUTO>500", "<BULTOS>-20</BULTOS><BRUTO>500"),
         {"LINEA [1] del CRT[1]: Cantidad de bultos invalida."}},
        // The first allocation has already changed the new CRT; the second
        // refuses: neither the CRT nor the stored line's currency remain.
        {"j_negativa.xml",
         cambio(base, "<BULTOS>3</BULTOS>", "<BULTOS>-3</BULTOS>"),
         {"ASOCIACION: crt UY0010 cantidad de bultos -3.00 invalida."}},
        {"k_saldo.xml",
         cambio(base, "<BULTOS>3</BULTOS>", "<BULTOS>11</BULTOS>"),
         {"ASOCIACION: crt UY0010 cantidad de bultos 11.00 supera el saldo de la linea.",
          "ASOCIACION: crt UY0010 linea[2] Error en datos obligatorios."}},
        {"l_flete_cero.xml",
         cambio(base, "<FLETE>10</FLETE>", "<FLETE>0</FLETE>"),
         {"ASOCIACION: crt UY0010 linea[2] Error en datos obligatorios."}},
        {"m_dos_veces.xml",
         cambio(base, "<CRT>UY0010</CRT><LINEA>2", "<CRT>UYF</CRT><LINEA>1"),
         {"ASOCIACION: la linea 1 del crt UYFya fue asociada al mic."}},
        {"n_crt_ajeno.xml",
         cambio(base, "<CRT>UY0010</CRT>", "<CRT>UY9999</CRT>"),
         {"ASOCIACION: crt UY9999 no se pudo cargar."}},
        {"o_sin_lineas.xml",
         cambio(cambio(base, "<LINEAS>", "<LINEAS><!--"), "</LINEAS>", "--></LINEAS>"),
         {"CRT [1]: Faltan lineas."}},
        {"p_entidades.xml",
         cambio(base, "<MANIFIESTO>",
                "<!DOCTYPE MANIFIESTO [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><MANIFIESTO>"),
         {"XML mal formado: El documento XML declara un DTD o entidades, que el programa no admite por seguridad"}},
        // Above the importer's limit (100 KB here): refused unread.
        {"q_grande.xml",
         cambio(base, "</MANIFIESTO>", "<!--" + QString(110 * 1024, 'x') + "--></MANIFIESTO>"),
         {"El archivo q_grande.xml ocupa 112.7 KB, más que cualquier manifiesto (100.0 KB como máximo): no se "
          "importó."}},
        // Past the importer's limits on what a tree would cost (400 elements,
        // 8 levels, 1,000 characters here), each within the size limit.
        {"r_elementos.xml",
         cambio(base, "</MANIFIESTO>", QString("<X/>").repeated(400) + "</MANIFIESTO>"),
         {"El archivo r_elementos.xml tiene más de 400 elementos XML, más que cualquier manifiesto: no se importó."}},
        {"s_profundo.xml",
         cambio(base, "</MANIFIESTO>", QString("<N>").repeated(9) + QString("</N>").repeated(9) + "</MANIFIESTO>"),
         {"El archivo s_profundo.xml anida sus elementos más de 8 niveles (en <N>), más que cualquier manifiesto: "
          "no se importó."}},
        {"t_texto.xml",
         cambio(base, "<DESCRIPCION>", "<DESCRIPCION>" + QString(1001, QChar(0x00D1))),
         {"El archivo t_texto.xml tiene un texto de más de 1,000 caracteres (en <DESCRIPCION>), más que cualquier "
          "manifiesto: no se importó."}},
    };
    for (const Falla &f : fallas)
        escribo(dir.filePath(f.nombre), f.texto.toUtf8());
    escribo(dir.filePath("z_limpio.XML"), archivo("M-1", "UY0100").toUtf8());
    escribo(dir.filePath("no_es.txt"), "otro archivo");
    const QStringList crt_antes =
        filas(db, "select linea, moneda, tipobulto from TR600003 where numero=10 order by linea");

    TListaArchivos lista;
    lista.listo(carpeta());
    ASSERT_EQ(lista.items.size(), fallas.size() + 1);
    ImportadorMics imp(*mic, *crt);
    imp.tamano_maximo = 100 * 1024;
    imp.limites = {400, 8, 1000};
    for (TArchivoImportar &a : lista.items)
        imp.importo(carpeta(), a);

    for (int i = 0; i < fallas.size(); ++i) {
        EXPECT_EQ(lista.items[i].nombre, fallas[i].nombre);
        EXPECT_EQ(lista.items[i].errores, fallas[i].mensajes) << fallas[i].nombre;
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(fallas[i].nombre))) << fallas[i].nombre;
    }
    EXPECT_TRUE(lista.items.last().errores.isEmpty()) << lista.items.last().errores.join("\n").toStdString();
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.textos().join("\n").toStdString();

    // Only the clean file's manifest and CRT exist, and the stored CRT's
    // line 1 is as it was; its line 2 took the clean file's currency.
    EXPECT_EQ(filas(db,
                    "select numero, empresa, tipo, estado, tipo_reg, modificado, camion, semi, chofer, "
                    "ciudad_partida, ciudad_destino, zezezi_entrada, lugar_op_entrada, zezezi_ingreso, "
                    "pais_origen, pais_destino, tipo_transp, fecha_cruce, fecha_llegada from TR600007"),
              QStringList{"M-1|1|1|0|A|1|1|1|1|100|200|6|7|5|858|32|4|20261212|18991230"});
    EXPECT_EQ(valor(db, "select ruta1 || '/' || ruta2 || '/' || ruta3 from TR600007"),
              QString(100, 'a') + "/" + QString(100, 'b') + "/" + QString(50, 'c'));
    EXPECT_EQ(filas(db,
                    "select numero, empresa, remitente, destino, imagen, prorrateo_flete from TR600004 "
                    "order by codigo"),
              (QStringList{"UY0010|1|0|0|0|0", "UY0100|1|1|200|4|1"}));
    const QString nuevo = valor(db, "select codigo from TR600004 where numero='UY0100'");
    EXPECT_EQ(filas(db,
                    "select linea, bultos, moneda, tipobulto from TR600003 where numero=" + nuevo + " order by linea"),
              (QStringList{"1|20|840|CJ", "2|20|858|BU"}));
    EXPECT_EQ(filas(db, "select linea, moneda, tipobulto from TR600003 where numero=10 order by linea"),
              (QStringList{crt_antes[0], "2|840|CJ"}));
    EXPECT_EQ(filas(db,
                    "select c.numero, l.linea, l.bultos, l.monto_flete from TR600009 l, TR600004 c "
                    "where c.codigo = l.cod_crt order by c.numero"),
              (QStringList{"UY0010|2|3|10", "UY0100|1|5|100"}));

    // Moved: gone from the folder, in "procesados" with its text.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("z_limpio.XML")));
    QFile pro(dir.filePath("procesados/z_limpio.XML.pro"));
    ASSERT_TRUE(pro.open(QIODevice::ReadOnly));
    EXPECT_EQ(pro.readAll(), archivo("M-1", "UY0100").toUtf8());

    // The next run lists the folder afresh: the moved file is not there,
    // the failures' messages add up.
    lista.listo(carpeta());
    ASSERT_EQ(lista.items.size(), fallas.size());
    imp.importo(carpeta(), lista.items[0]);
    EXPECT_EQ(lista.items[0].errores, (QStringList{fallas[0].mensajes[0], fallas[0].mensajes[0]}));
    // A file removed after the listing is skipped without a message.
    QFile::remove(dir.filePath("b_truncado.xml"));
    const QStringList antes = lista.items[1].errores;
    EXPECT_FALSE(imp.importo(carpeta(), lista.items[1]));
    EXPECT_EQ(lista.items[1].errores, antes);
}

TEST_P(ImportoMics, AManifestAlreadyStoredIsRefused)
{
    escribo(dir.filePath("uno.xml"), archivo("M-1", "UY0100").toUtf8());
    escribo(dir.filePath("dos.xml"), archivo("M-1", "UY0200").toUtf8());
    TListaArchivos lista;
    lista.listo(carpeta());
    ImportadorMics imp(*mic, *crt);
    for (TArchivoImportar &a : lista.items)
        imp.importo(carpeta(), a);
    // "dos" comes first in name order.
    EXPECT_TRUE(lista.items[0].errores.isEmpty());
    EXPECT_EQ(lista.items[1].errores, QStringList{"Manifiesto M-1 ya existe."});
    EXPECT_EQ(valor(db, "select count(*) from TR600004 where numero='UY0100'"), "0");
}

// The window imports the folder it shows: a folder that does not exist is
// asked for, and the chosen one is listed, imported and moved.
TEST_P(ImportoMics, TheWindowImportsTheFolderChosenInItsDialog)
{
    config_t cfg(db);
    config = &cfg;
    cfg.dir_importacion = carpeta() + "/no_existe";
    QTemporaryDir elegida;
    escribo(elegida.filePath("m.xml"), archivo("M-1", "UY0100").toUtf8());
    escribo(dir.filePath("otro.xml"), archivo("M-2", "UY0200").toUtf8());
    {
        TfrmImportarMic f(*mic);
        EXPECT_EQ(f.lvArchivos->topLevelItemCount(), 0);
        dialogos.archivos << elegida.path();
        f.comenzar();
        EXPECT_EQ(f.txtDirectorio->text(), elegida.path());
        ASSERT_EQ(f.lvArchivos->topLevelItemCount(), 1);
        EXPECT_EQ(f.lvArchivos->topLevelItem(0)->text(0), "m.xml");
        EXPECT_EQ(f.lvArchivos->topLevelItem(0)->text(1), "");
        // A second run finds the folder empty.
        f.comenzar();
        EXPECT_EQ(f.lvArchivos->topLevelItemCount(), 0);
    }
    config = nullptr;
    EXPECT_TRUE(QFileInfo::exists(elegida.filePath("procesados/m.xml.pro")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("otro.xml")));
    EXPECT_EQ(filas(db, "select numero from TR600007"), QStringList{"M-1"});
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.textos().join("\n").toStdString();
}

EN_AMBOS_MOTORES(ImportoMics);

// The master data is read once per run: a city added after a run that
// refused a file for it lets the next run import that file.
TEST_P(ImportoMics, EachRunOfTheWindowReadsTheMasterDataAfresh)
{
    config_t cfg(db);
    config = &cfg;
    cfg.dir_importacion = carpeta();
    escribo(dir.filePath("m.xml"),
            cambio(archivo("M-1", "UY0100"), "<LUGARPARTIDA>Montevideo", "<LUGARPARTIDA>Colonia").toUtf8());
    {
        TfrmImportarMic f(*mic);
        f.comenzar();
        ASSERT_EQ(f.lvArchivos->topLevelItemCount(), 1);
        ASSERT_EQ(f.archivos.items.size(), 1);
        EXPECT_EQ(f.archivos.items[0].errores, QStringList{"LUGARPARTIDA: no se encuentra la ciudad Colonia."});
        ejecuto(db, "insert into TR600098 (codigo, pais, codigo_iso, nombre) values (300, 858, 'UYCOL', 'Colonia')");
        f.comenzar();
    }
    config = nullptr;
    EXPECT_EQ(filas(db, "select numero, ciudad_partida from TR600007"), QStringList{"M-1|300"});
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("procesados/m.xml.pro")));
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.textos().join("\n").toStdString();
}

// Each file is read on a thread of its own while the window waits;
// "Cancelar" during a file's reading stops the run there: the files before it
// are stored, it and those after it stay in the folder without messages.
TEST_P(ImportoMics, TheWindowReadsEachFileOffItsThreadAndCancelStopsTheRun)
{
    config_t cfg(db);
    config = &cfg;
    cfg.dir_importacion = carpeta();
    escribo(dir.filePath("a.xml"), archivo("M-1", "UY0100").toUtf8());
    escribo(dir.filePath("b.xml"), archivo("M-2", "UY0200").toUtf8());
    escribo(dir.filePath("c.xml"), archivo("M-3", "UY0300").toUtf8());
    QStringList textos;
    QList<bool> en_otro_hilo;
    {
        TfrmImportarMic f(*mic);
        f.espera_lectura = [&](TrabajoEnHilo &t, const QString &texto, const std::function<void()> &trabajo) {
            textos << texto;
            t.corro([&] {
                en_otro_hilo << (QThread::currentThread() != qApp->thread());
                if (texto.contains("b.xml"))
                    t.cancelo();
                trabajo();
            });
        };
        f.comenzar();
        ASSERT_EQ(f.archivos.items.size(), 3);
        for (const TArchivoImportar &a : f.archivos.items)
            EXPECT_TRUE(a.errores.isEmpty()) << a.errores.join("\n").toStdString();
    }
    config = nullptr;
    EXPECT_EQ(textos, (QStringList{"Leyendo Archivo: a.xml (1 de 3...)", "Leyendo Archivo: b.xml (2 de 3...)"}));
    EXPECT_EQ(en_otro_hilo, (QList<bool>{true, true}));
    EXPECT_EQ(filas(db, "select numero from TR600007"), QStringList{"M-1"});
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("b.xml")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("c.xml")));
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.textos().join("\n").toStdString();
}
