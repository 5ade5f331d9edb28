/*
 * Runs the smaller rules of the manifest over short cases: ordering and numbering of CRTs, the
 * texts that describe a pending send, the operators' XML, references to master data, image
 * histories and failing child tables. The TEST cases work on lists in memory alone, while the
 * TEST_P ones use the fixture's database and manifest. Where rounds of a loop share one manifest,
 * each begins by emptying what the round before left in it.
 */
#include <gtest/gtest.h>

#include "documentos_prueba.h"
#include "documents/mics_lista.h"
#include "documents/operador_economico_autorizado.h"
#include "masterdata/paises.h"
#include "mic_prueba.h"

namespace {

// Entries with the given customs numbers (0 = none), named by position.
void lleno_crts(Mic_CRTS_t &l, const QList<int> &numeros)
{
    l.inicializar();
    int i = 0;
    for (int n : numeros) {
        Mic_CRT_t *c = l.add();
        // Codes follow the position from 1, so after sorting they tell where each entry came from.
        c->cod_crt = ++i;
        c->numero_dna = n;
    }
}

}  // namespace

TEST(ManifiestoCasos, OrderingByCustomsNumberPutsRegisteredFirstAndNumbersTheRestAfterTheHighest)
{
    // In the first case the numbers 3, 0, 1, 0 belong to codes 1 to 4. Codes 3 and 1 come first
    // with their own numbers 1 and 3; codes 2 and 4 have none and go on in their old order with 4
    // and 5. In the third case the two entries numbered 2 keep their order and share the number,
    // and the unregistered one gets 3.
    const struct {
        QList<int> numeros;
        // clang-format off
        QList<int> orden;    // cod_crt after ordering
        QList<int> armado;   // numero_armado in the new order
        // clang-format on
    } casos[] = {
        {{3, 0, 1, 0}, {3, 1, 2, 4}, {1, 3, 4, 5}},
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        {{2, 2, 0, 1}, {4, 1, 2, 3}, {1, 2, 2, 3}},
        {{}, {}, {}},
    };
    for (const auto &c : casos) {
        Mic_CRTS_t l;
        lleno_crts(l, c.numeros);
        l.ordenar_por_nro_dna();
        QList<int> orden, armado;
        for (const Mic_CRT_t &e : l) {
            orden << e.cod_crt;
            armado << e.numero_armado;
        }
        EXPECT_EQ(orden, c.orden);
        EXPECT_EQ(armado, c.armado);
    }
}

TEST(ManifiestoCasos, PendingCrtAndLineChangesText)
{
    const struct {
        // clang-format off
        QStringList crts;   // operacion of each entry
        QString linea;      // operacion of one line of the first entry (none when null)
        // clang-format on
        const char *texto;
    } casos[] = {
        {{"", ""}, QString(), "Modificacion de "},
        {{"A", ""}, QString(), "Modificacion de Crts"},
        {{"I", "M"}, QString(), "Modificacion de Crts"},
        {{"M", "I"}, QString(), "Modificacion de Imagen de Crts"},
        {{"", ""}, "M", "Modificacion de Lineas"},
        {{"I"}, "B", "Modificacion de Imagen de Crts y Lineas"},
        {{"B"}, "", "Modificacion de Crts"},
    };
    for (const auto &c : casos) {
        Mic_CRTS_t l;
        for (const QString &o : c.crts)
            l.add()->operacion = o;
        // A null text adds no line, while an empty one adds a line without a pending change; the
        // last case relies on the difference.
        if (!c.linea.isNull())
            l.get_item(0)->lineas.add()->operacion = c.linea;
        EXPECT_EQ(l.operacion_de_crts(), QString(c.texto)) << c.crts.join(',').toStdString();
    }
}

// Gives these cases their own suite name on the base fixture, with nothing added.
class ManifiestoObjeto : public PruebaMic {};
EN_AMBOS_MOTORES(ManifiestoObjeto);

TEST_P(ManifiestoObjeto, ContinuationSheetsAndPendingSendText)
{
    // Expected sheets for 0 to 6 CRTs. The first CRT needs no extra sheet and each continuation
    // takes two more, which is the count halved and rounded down: 5 CRTs need 2 sheets.
    const int hojas[] = {0, 0, 1, 1, 2, 2, 3};
    for (int n = 0; n < 7; ++n) {
        mic->crts.inicializar();
        for (int i = 0; i < n; ++i)
            mic->crts.add();
        EXPECT_EQ(mic->doy_cantidad_continuacion(), hojas[n]) << n;
    }
    // The first case shows the precedence: an authorisation wins over both type B and the CRT's A.
    // With a blank tipo_reg the text comes from the CRTs, as in the last two cases.
    const struct {
        int mic_aut;
        const char *tipo_reg;
        const char *crt;
        const char *texto;
    } casos[] = {
        // clang-format off
        {1, "B", "A", "Autorizacion de Mic"},        {0, "A", "", "Alta de Manifiesto"},
        {0, "M", "", "Modificacion de Manifiesto"},  {0, "B", "", "Baja de Manifiesto"},
        {0, "O", "", "Oficializacion de Manifiesto"}, {0, "", "", "Modificacion de "},
        {0, "", "I", "Modificacion de Imagen de Crts"},
    };
    // clang-format on
    for (const auto &c : casos) {
        // Drops the CRT added by the round before, whose code could otherwise enter the text.
        mic->inicializo();
        mic->mic_aut = c.mic_aut;
        mic->tipo_reg = c.tipo_reg;
        mic->crts.add()->operacion = c.crt;
        EXPECT_EQ(mic->doy_operacion_pendiente(), QString(c.texto)) << c.tipo_reg;
    }
}

TEST_P(ManifiestoObjeto, OperatorsFragmentEscapesEveryValue)
{
    // The fourth value of each row is the two-letter code expected in the XML. Country 999, used
    // below, is not among them.
    creo_paises(db_dna(), {"858, 'URUGUAY', 1, 'UY', 1", "32, 'ARGENTINA', 1, 'AR', 1"});
    TPaises p(db_dna());
    // The pointer outlives p, which is local to the test, so it is set back to null at the end;
    // left as it is, it would point to a destroyed object.
    paises = &p;
    TOperadoresEconomicosAutorizados &l = *mic->OEA;
    // An empty list still produces the outer element.
    EXPECT_EQ(l.Xml(), "<OperadoresAutorizados>\r\n</OperadoresAutorizados>\r\n");
    TOperadorEconomicoAutorizado *o = l.add();
    o->Pais = 858;
    o->IdFiscal = "A&B<1>";
    o->Rol = "EXP";
    o = l.add();
    o->Pais = 999;  // no two-letter code
    o->IdFiscal = "\"x\"";
    o->Rol = "I&";
    // A country without a two-letter code leaves an empty element instead of dropping it.
    // Ampersands, angle brackets and quotes are replaced in the company and role values.
    EXPECT_EQ(l.Xml(),
              "<OperadoresAutorizados>\r\n"
              "<OperadorAutorizado>\r\n"
              "<OperadorPais>UY</OperadorPais>\r\n"
              "<OperadorEmpresa>A&amp;B&lt;1&gt;</OperadorEmpresa>\r\n"
              "<OperadorRol>EXP</OperadorRol>\r\n"
              "</OperadorAutorizado>\r\n"
              "<OperadorAutorizado>\r\n"
              "<OperadorPais></OperadorPais>\r\n"
              "<OperadorEmpresa>&quot;x&quot;</OperadorEmpresa>\r\n"
              "<OperadorRol>I&amp;</OperadorRol>\r\n"
              "</OperadorAutorizado>\r\n"
              "</OperadoresAutorizados>\r\n");
    // The search compares the raw value; the escaping exists only in the XML.
    EXPECT_TRUE(es_oea(l, 858, "A&B<1>"));
    paises = nullptr;
}

// The columns the manifest registers are the ones that hold master records:
// walking them as master data's deletions do clears every reference, and the
// manifest's own clean-up clears the second driver and moves the countries'
// cities too.
TEST_P(ManifiestoObjeto, MasterDataReferencesAreRegisteredAndCleared)
{
    // Narrows the registered references to the manifest's header and its countries of passage,
    // keeping the order of registration.
    auto columnas = [](Maestro m) {
        QStringList l;
        for (const Referencia &r : referencias(m))
            if (r.tabla == "TR600007" || r.tabla == "TR600016")
                l << r.tabla + "." + r.columna;
        return l;
    };
    EXPECT_EQ(columnas(Maestro::Chofer), QStringList({"TR600007.chofer", "TR600007.segundoChofer"}));
    EXPECT_EQ(columnas(Maestro::Camion), QStringList{"TR600007.camion"});
    EXPECT_EQ(columnas(Maestro::Semi), QStringList{"TR600007.semi"});
    EXPECT_EQ(columnas(Maestro::Empresa), QStringList{"TR600007.empresa"});
    EXPECT_EQ(columnas(Maestro::Ciudad),
              QStringList({"TR600007.ciudad_partida", "TR600007.ciudad_destino", "TR600007.ciudad_salida",
                           "TR600007.ciudad_entrada", "TR600016.ciudad_entrada", "TR600016.ciudad_salida"}));
    EXPECT_EQ(columnas(Maestro::Aduana),
              QStringList({"TR600007.zezezi_ingreso", "TR600007.zezezi_partida", "TR600007.zezezi_entrada",
                           "TR600007.zezezi_destino", "TR600016.zezezi_entrada", "TR600016.zezezi_salida"}));

    // Stores a manifest with both drivers 5, both vehicles 6, and cities and customs columns 9,
    // and returns its code as text. Related columns share a value, so one that is missed keeps its
    // number and stands out.
    auto guardo = [&] {
        mic->inicializo();
        mic->chofer = 5;
        mic->segundoChofer = 5;
        mic->camion = 6;
        mic->semi = 6;
        mic->ciudad_partida = mic->ciudad_destino = mic->ciudad_salida = mic->ciudad_entrada = 9;
        mic->zezezi_ingreso = mic->zezezi_partida = mic->zezezi_entrada = mic->zezezi_destino = 9;
        pais_paso_t *p = mic->Paises_Paso.add();
        p->ciudad_entrada = p->ciudad_salida = p->zezezi_entrada = p->zezezi_salida = 9;
        mic->salvo();
        return QString::number(mic->id());
    };
    const QString c = guardo();
    for (Maestro m : {Maestro::Chofer, Maestro::Camion, Maestro::Semi, Maestro::Ciudad, Maestro::Aduana})
        for (const Referencia &r : referencias(m)) {
            if (r.tabla != "TR600007" && r.tabla != "TR600016")
                continue;
            // The old value depends on the kind of master record and has to match the numbers
            // guardo writes.
            const QString viejo = m == Maestro::Chofer ? "5" : m == Maestro::Camion || m == Maestro::Semi ? "6" : "9";
            // The update is built from the registered names alone, so a column missing from the
            // registry would keep its value.
            ejecuto(db, "update " + r.tabla + " set " + r.columna + "=0 where " + r.columna + "=" + viejo);
        }
    EXPECT_EQ(filas(db,
                    "select chofer, segundoChofer, camion, semi, ciudad_partida, ciudad_entrada, zezezi_destino "
                    "from TR600007 where codigo=" +
                        c),
              QStringList{"0|0|0|0|0|0|0"});
    EXPECT_EQ(filas(db, "select ciudad_entrada, ciudad_salida, zezezi_entrada, zezezi_salida from TR600016"),
              QStringList{"0|0|0|0"});

    // A second manifest is needed because the first has no references left to clear.
    const QString d = guardo();
    // One call with the table name has to clear both driver columns.
    borro_referencias(db, Maestro::Chofer, 5, "TR600007");
    // Moves the cities from 9 to 11, as when one record replaces another. The first manifest holds
    // 0 by now and is not touched.
    for (const Referencia &r : referencias(Maestro::Ciudad))
        if (r.tabla == "TR600007" || r.tabla == "TR600016")
            ejecuto(db, "update " + r.tabla + " set " + r.columna + "=11 where " + r.columna + "=9");
    EXPECT_EQ(filas(db,
                    "select chofer, segundoChofer, ciudad_partida, ciudad_destino, ciudad_salida, ciudad_entrada "
                    "from TR600007 where codigo=" +
                        d),
              QStringList{"0|0|11|11|11|11"});
    EXPECT_EQ(filas(db, "select ciudad_entrada, ciudad_salida from TR600016 where codigo=" + d), QStringList{"11|11"});
}

// The image window's list: the manifests that carry image rows of one CRT,
// edited and written back.
TEST_P(ManifiestoObjeto, ImageHistoriesOfOneCrtOverItsManifests)
{
    // Both manifests carry CRT 10 with image 7 and CRT 20 without images, so the look-up by CRT 20
    // finds nothing.
    for (const char *n : {"M-1", "M-2"}) {
        mic->inicializo();
        mic->numero = n;
        Mic_CRT_t *c = mic->crts.agrego_crt(10);
        c->imagenes.add_imagen(7);
        mic->crts.agrego_crt(20);
        mic->salvo();
    }
    mics_lista_t lista(db);
    lista.cargo_por_crt_imagenes(20);
    EXPECT_EQ(lista.Count(), 0);
    lista.cargo_por_crt_imagenes(10);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.get_item(0)->numero, "M-1");
    // The entry counts as changed straight after the load, before any edit.
    EXPECT_TRUE(lista.get_item(1)->cambio_imagenes());
    // The sequence goes on from the stored image, which has 1, to 2.
    mic_crt_imagen_t *e = lista.get_item(1)->imagenes.add_imagen(8);
    EXPECT_EQ(e->secuencial, 2);
    // Image 7 is already in the list, so its entry is returned and no third row appears in the
    // check below.
    EXPECT_EQ(lista.get_item(1)->imagenes.add_imagen(7)->operacion, "A");
    // add_imagen receives only the image number, so the CRT is filled in here before the row is
    // written.
    e->crt = 10;
    e->operacion = "B";
    const QString dos = QString::number(lista.get_item(1)->codigo);
    // The stored rows are removed first and the lists in memory written afterwards. The order
    // matters, because a deletion after the save would take the new rows with it.
    lista.borro_imagenes(lista.get_item(1)->codigo, 10);
    lista.borro_imagenes(lista.get_item(0)->codigo, 10);
    EXPECT_TRUE(lista.salvo_imagenes());
    EXPECT_EQ(filas(db,
                    "select orden, imagen, secuencial, operacion from TR600128 where mic=" + dos + " order by orden"),
              QStringList({"0|7|1|A", "1|8|2|B"}));
    mic->seteo_operacion(lista.get_item(1)->codigo, "M");
    // An image change marks the CRT "I"; a pending addition, change or
    // removal keeps its code (its message carries the image).
    for (auto [guardada, queda] : {std::pair{"", "I"}, {"I", "I"}, {"A", "A"}, {"M", "M"}, {"B", "B"}}) {
        // Names the stored code in a failure message, since the rounds share the same checks.
        SCOPED_TRACE(guardada);
        ejecuto(db, QString("update TR600008 set operacion='%1' where cod_crt=10 and codigo=%2").arg(guardada, dos));
        // Set back to 0 so that the 1 expected below can come only from the call that follows.
        ejecuto(db, "update TR600007 set modificado=0 where codigo=" + dos);
        lista.seteo_operacion_de_envio(lista.get_item(1)->codigo, 10, "I");
        EXPECT_EQ(filas(db, "select operacion from TR600008 where cod_crt=10 and codigo=" + dos), QStringList{queda});
        EXPECT_EQ(filas(db, "select modificado, tipo_reg from TR600007 where codigo=" + dos), QStringList{"1|M"});
    }
}

// Images 6 and 7 share the highest sequence, 2, and the first of them wins. A lone entry whose
// sequence was not set is not chosen and the answer is 0.
TEST(ManifiestoCasos, LastImageBySequence)
{
    mic_crt_imagenes_t h;
    for (auto [img, sec] : {std::pair{5, 1}, {6, 2}, {7, 2}}) {
        mic_crt_imagen_t *e = h.add();
        e->imagen = img;
        e->secuencial = sec;
    }
    EXPECT_EQ(h.get_numero_ultimaSegunSecuencial(), 6);
    mic_crt_imagenes_t uno;
    uno.add()->imagen = 4;
    EXPECT_EQ(uno.get_numero_ultimaSegunSecuencial(), 0);
}

// The container and association tables exist from start-up on, so a load or
// save that fails on them is an error, never an empty list that the next save
// would store.
TEST_P(ManifiestoObjeto, AFailingChildTableStopsLoadAndSave)
{
    mic->numero = "M-1";
    mic->Contenedores.add()->numero = "ABCU1234567";
    mic->salvo();
    const int cod = mic->id();
    // Dropped after a good save, so there is a stored manifest that a half-done load or save could
    // damage.
    ejecuto(db, "drop table TR600015");
    EXPECT_THROW(mic->cargo(cod), DbError);
    mic->numero = "M-2";
    EXPECT_THROW(mic->salvo(), DbError);
    // The number is still M-1: the failed save left nothing of its header change.
    EXPECT_EQ(valor(db, "select numero from TR600007 where codigo=" + QString::number(cod)), "M-1");
}

TEST_P(ManifiestoObjeto, UnregisteringTheCrtsStartsThemOverWithTheCrtsImage)
{
    agrego_crt(db, 10, "CRT-10", {10});
    // The CRT's own image, 9, differs from the 8 put on the manifest entry, so the two sources can
    // be told apart.
    ejecuto(db, "update TR600004 set imagen=9 where codigo=10");
    Mic_CRT_t *c = mic->crts.agrego_crt(10);
    c->numero_dna = 3;
    // Operations are blanked here and below so that the A found afterwards can come only from
    // desnumero_crts.
    c->operacion.clear();
    c->imagen_num = 8;
    c->imagenes.add_imagen(8)->operacion.clear();
    Mic_linea_t *l = c->lineas.agrego_linea(1);
    l->numerado = true;
    l->operacion.clear();
    // The entries are changed in place: c and l, taken before the call, are read after it.
    mic->desnumero_crts();
    EXPECT_EQ(c->numero_dna, 0);
    EXPECT_EQ(c->operacion, "A");
    EXPECT_EQ(c->imagen, 9);
    // The registered image is forgotten, 8 becoming 0, and its sequence starts again at 1.
    EXPECT_EQ(c->imagen_num, 0);
    EXPECT_EQ(c->sec_imagen_num, 1);
    EXPECT_EQ(c->imagenes.get_imagen_ultima()->operacion, "A");
    EXPECT_FALSE(l->numerado);
    EXPECT_EQ(l->operacion, "A");
}

TEST_P(ManifiestoObjeto, OperatorRolesFromTheReferenceTable)
{
    creo_tabla(db_dna(), "opecoautoriz (codigo varchar(3), nombre varchar(60))",
               {"'EXP', 'EXPORTADOR'", "'IMP', 'IMPORTADOR'"});
    TOperadorEconomicoAutorizadoRol roles(db_dna(), false);
    EXPECT_EQ(roles.doy_nombre("IMP"), "IMPORTADOR");
    EXPECT_EQ(roles.doy_codigo("EXPORTADOR"), "EXP");
    // An unknown code gives an empty text instead of an error.
    EXPECT_EQ(roles.doy_nombre("XXX"), "");
}
