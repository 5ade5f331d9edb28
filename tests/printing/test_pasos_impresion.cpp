// The print-composition upgrade steps and the older page layouts: on an older
// database, on one that passed those steps before they had a body, and on a
// new installation.
#include <QHash>

#include "core/actualizaciones.h"
#include "core/carga_sql.h"
#include "entorno_impresion.h"
#include "masterdata/empresas.h"
#include "printing/armado_campos.h"
#include "printing/pasos_impresion.h"

namespace {

class PasosImpresion : public BasesImpresion {
protected:
    void SetUp() override
    {
        BasesImpresion::SetUp();
        // A skip inside the base SetUp returns from that function alone, so this one has to ask
        // before it touches the databases.
        if (IsSkipped())
            return;
        cargo_script_sql(dna, leo_fuente("data/dna/41_armado.sql"));
        empresas = std::make_unique<empresa_t>(db);
        // The older tables name a company by its text, the reworked ones by its code: this row
        // ties the text of the older rows to the 7 the tests look for.
        ejecuto(db, "insert into TR600110 (codigo, nombre) values (7, 'ACME')");
        ejecuto(db, "create table config01 (carv_0 integer)");
        registro_pasos_impresion();
        // The callback holds this, so it must be taken out before the fixture is destroyed;
        // TearDown does that.
        instalo_medidor_pasos([this](int nro, qint64) { corridos << nro; });
    }
    void TearDown() override
    {
        // googletest calls TearDown after a skipped SetUp too, so these calls may find nothing
        // installed. The meter and the registered steps are not part of the fixture: a meter left
        // behind would write into a destroyed corridos.
        instalo_medidor_pasos({});
        olvido_pasos_registrados();
    }
    // Inserts a row and replaces none, so it is meant to be called once in a test, before the
    // first corro.
    void version(int v) { ejecuto(db, "insert into config01 (carv_0) values (" + QString::number(v) + ")"); }
    // MIC rows come out as type 1 and CRT rows as type 2. One row has an unknown company and one
    // an unknown type, to be dropped; the two of "Predeterminado" end under company -1.
    void composicion_vieja()
    {
        ejecuto(db,
                "create table tr000017 (empresa varchar(25), pais integer, tipo varchar(10), nro_campo varchar(30), "
                "orden integer, campo varchar(50), baja_linea integer, valor varchar(200), def varchar(1))");
        // The insert names no columns, so each text must follow the order of the table: company,
        // country, type, box, order, field, line break, value, def.
        for (const char *f : {"'ACME', 858, 'MIC', '3', 0, 'VALOR FIJO', 0, 'TRANSITO', ''",
                              "'ACME', 858, 'MIC', '8', 0, 'LUG_DESTINO', 1, '', ''",
                              "'ACME', 858, 'MIC', '8', 1, 'VALOR FIJO', 0, '.', ''",
                              "'ACME', 858, 'MIC', '15', 0, 'CAM_ACOPLADO', 0, '', ''",
                              "'ACME', 858, 'CRT', '17', 0, 'CRT_17', 0, '', ''",
                              "'ACME', 858, 'LINCRT', '18', 0, 'FRONTERA', 0, '', ''",
                              "'DESCONOCIDA', 0, 'MIC', '1', 0, 'PORT_NOMBRE', 0, '', ''",
                              "'ACME', 0, 'RARO', '1', 0, 'PORT_NOMBRE', 0, '', ''",
                              "'Predeterminado', 0, 'MIC', '3', 0, 'VALOR FIJO', 0, 'SI', ''",
                              "'Predeterminado', 0, 'CRT', '8', 0, 'LUG_DESTINO', 1, '', ''"})
            ejecuto(db, QString("insert into tr000017 values (") + f + ")");
    }
    // Two layouts, each with one page row in TR000024 and two field rows in TR000021 that share
    // its company, type and country.
    void formatos_viejos()
    {
        ejecuto(db,
                "create table TR000024(empresa varchar(25) not null, pais integer not null, tipo varchar(10) not null, "
                "tamano varchar(25), ancho float, alto float, mizquierdo float, mderecho float, msuperior float, "
                "minferior float, orientacion integer, def varchar(1))");
        ejecuto(db,
                "create table TR000021(empresa varchar(25), tipo varchar(10), campo varchar(5), pais integer, x float, "
                "y float, ancho float, alto float, fuente varchar(20), tamano integer, color varchar(20), "
                "alineacion varchar(15), estilo varchar(4), sacardato varchar(1), numero integer, "
                "descripcion varchar(100), searma integer, habilitado integer, def varchar(1), wordwrap integer)");
        // The template expected from this page has height 301.5, left margin 7 and top margin 2,
        // against 297, 10 and 12 here; the right margin stays at 4.
        ejecuto(db,
                "insert into TR000024 (empresa, pais, tipo, ancho, alto, mizquierdo, mderecho, msuperior, minferior) "
                "values ('ACME', 858, 'CRT', 210, 297, 10, 4, 12, 6)");
        ejecuto(db,
                "insert into TR000024 (empresa, pais, tipo, ancho, alto, mizquierdo, mderecho, msuperior, minferior) "
                "values ('Predeterminado', 0, 'MICCRT', 210, 297, 3, 0, 20, 0)");
        // The position is scaled by 3.779: x 20 is expected as 75.58 and y 30 as 113.37.
        ejecuto(db,
                "insert into TR000021 (empresa, tipo, campo, pais, x, y, ancho, alto, fuente, numero) values "
                "('ACME', 'CRT', '3A', 858, 20, 30, 10, 5, 'Arial', 1)");
        ejecuto(db,
                "insert into TR000021 (empresa, tipo, campo, pais, x, y, ancho, alto, fuente, numero) values "
                "('ACME', 'CRT', 'Pie', 858, 0, 0, 10, 5, 'Arial', 2)");
        ejecuto(db,
                "insert into TR000021 (empresa, tipo, campo, pais, x, y, ancho, alto, fuente, numero) values "
                "('Predeterminado', 'MICCRT', '12B', 0, 1, 1, 1, 1, 'Arial', 40)");
        // Box 08 carries the higher numero, 41 against 40, and is expected after 12B: the objects
        // are not sorted by name.
        ejecuto(db,
                "insert into TR000021 (empresa, tipo, campo, pais, x, y, ancho, alto, fuente, numero) values "
                "('Predeterminado', 'MICCRT', '08', 0, 1, 1, 1, 1, 'Arial', 41)");
    }
    void corro()
    {
        // Declared before the Actualizador that works with them, so they outlive it. The fourth
        // reads the dna database, the others the one being upgraded.
        TVlxQuery a(db), b(db), c(db), d(dna);
        // Goes in as 0 and comes back as the step reached, so the check below fails if the chain
        // stops early.
        int ult = 0;
        Actualizador act(a, b, c, &d, ult);
        act.ejecuto_pendientes();
        EXPECT_EQ(ult, Actualizador::kUltimoPaso);
    }
    // The rows of one box, each as its columns joined by "|". A column without a value leaves
    // nothing between the bars, which is how "||" differs from "|0|" in the expected texts.
    // Country is not filtered.
    QStringList caja(int empresa, int tipo, const QString &nro)
    {
        return filas(db, QString("select orden, campo, baja_linea, valor, tipo_formato, formato from TR600017 "
                                 "where empresa = %1 and tipo = %2 and nro_campo = '%3' order by orden, campo")
                             .arg(empresa)
                             .arg(tipo)
                             .arg(nro));
    }

    // Every composition row and template, to compare.
    QStringList todo()
    {
        // SQL promises no row order of its own, so each query sorts; otherwise two equal states
        // could compare as different.
        return filas(db,
                     "select empresa, pais, tipo, nro_campo, orden, campo, baja_linea, valor, def, "
                     "tabla_referencia, campo_referencia, base_referencia, tipo_formato, formato from TR600017 "
                     "order by empresa, pais, tipo, nro_campo, orden, campo, valor") +
               filas(db, "select codigo, Nombre from IMPTE001 order by codigo") +
               filas(db, "select IDPlantilla, Nombre, DataField from IMPTE002 order by IDPlantilla, orden");
    }

    std::unique_ptr<empresa_t> empresas;
    // Step numbers in the order they ran, added up over successive calls of corro; a test clears
    // it to look at one run alone.
    QList<int> corridos;
};

EN_AMBOS_MOTORES(PasosImpresion);

// The steps that have a body, in the order the chain runs them. It is compared with corridos as a
// list and its size with the rows of pasos_ejecutados, so a new step with a body needs its number
// here, in its place.
const QList<int> kPasos = {17, 24, 25, 26, 27, 28, 29, 31, 33, 34, 35, 39, 40, 42, 43, 44, 46, 80};

}  // namespace

TEST_P(PasosImpresion, OlderDatabaseGetsItsCompositionReworkedAndItsLayoutsAsTemplates)
{
    // One below 17, the first number in kPasos, so the chain goes through each of those steps.
    version(16);
    composicion_vieja();
    formatos_viejos();
    corro();

    // Companies not in the companies table, and unknown types, are not copied.
    EXPECT_EQ(filas(db, "select distinct empresa from TR600017 order by empresa"), QStringList({"-1", "7"}));
    // The older text of box 3 gains a condition, and box 3B gets the same text under the opposite
    // one: TRUE here, FALSE there.
    EXPECT_EQ(caja(7, 1, "3"), QStringList{"0|VALOR FIJO|0|TRANSITO|TRUE|transito"});
    EXPECT_EQ(caja(7, 1, "3B"), QStringList{"1|VALOR FIJO||TRANSITO|FALSE|transito"});
    // Two rows in box 8: the country once; the factory's look-up reaches LUG_DESTINO.
    EXPECT_EQ(caja(7, 1, "8"), QStringList({"0|LUG_DESTINO|1|||", "1|VALOR FIJO|0|.||", "2|VALOR FIJO|| - ||",
                                            "3|PAIS_DESTINO|||PAISZEZEZI|"}));
    EXPECT_EQ(filas(db,
                    "select tabla_referencia, campo_referencia, base_referencia from TR600017 "
                    "where empresa = 7 and tipo = 1 and campo = 'LUG_DESTINO'"),
              QStringList{"TR600098|NOMBRE|MIC"});
    // The older rows have a box 15 but no 15A or 15B: the steps add both, with the same X and
    // opposite conditions.
    EXPECT_EQ(caja(7, 1, "15A"), QStringList{"1|VALOR FIJO|0|X|FALSE|TIPO_SEMI"});
    EXPECT_EQ(caja(7, 1, "15B"), QStringList{"1|VALOR FIJO|0|X|TRUE|TIPO_SEMI"});
    // One invoice number in box 17: step 31 finds the one step 26 wrote.
    EXPECT_EQ(caja(7, 2, "17"),
              QStringList({"0|CRT_17|0|||", "98|VALOR FIJO|0|Factura Comercial: ||", "99|FACT_COM|0|||"}));
    // The older table has a single row for box 18, under LINCRT; nine are expected under type 2.
    EXPECT_EQ(caja(7, 2, "18").size(), 9);
    // The default layout: from "Predeterminado", with the same changes.
    EXPECT_EQ(caja(-1, 1, "3B"), QStringList{"1|VALOR FIJO||SI|FALSE|transito"});
    // The line break of LUG_DESTINO goes from 1 to 0 here, while the MIC box 8 above keeps its 1.
    // The added rows take orders 2 and 3 although nothing holds order 1.
    EXPECT_EQ(caja(-1, 2, "8"),
              QStringList({"0|LUG_DESTINO|0|||", "2|VALOR FIJO|0| - ||", "3|PAIS_DESTINO|0||PAISZEZEZI|"}));
    // No older row has box 10; the steps add it.
    EXPECT_EQ(caja(-1, 1, "10"), QStringList{"1|PROP_ROL|1|||"});

    // Layouts: one template per layout; the default one under code -3.
    EXPECT_EQ(filas(db,
                    "select Nombre, Alto, MargenIZQ, MargenARR, MargenDER, TamanoPapel from IMPTE001 "
                    "where Nombre = 'ACME-CRT-858'"),
              QStringList{"ACME-CRT-858|301.5|7|2|4|256"});
    EXPECT_EQ(filas(db,
                    "select o.Nombre, o.DataField, t.Texto from IMPTE002 o, IMPTE001 p, IMPTE003 t "
                    "where p.Nombre = 'ACME-CRT-858' and o.IDPlantilla = p.codigo and t.IDPlantilla = p.codigo "
                    "and t.orden = o.orden order by o.orden"),
              QStringList({"Memo3A|CAMPO3-1|[XMLCabezalCRT. CAMPO3-1 ]", "MemoPie|Pie|[XMLCabezalCRT. Pie ]"}));
    // Rounded hundredths compare as whole numbers, free of how a float is turned into text: 75.58
    // gives 7558.
    EXPECT_EQ(filas(db, "select round(CLeft * 100), round(CTop * 100) from IMPTE002 where Nombre = 'Memo3A'"),
              QStringList{"7558|11337"});
    // The older page had left margin 3 and top margin 20.
    EXPECT_EQ(filas(db, "select codigo, MargenIZQ, MargenARR from IMPTE001 where Nombre = 'Predeterminado-MICCRT-0'"),
              QStringList{"-3|0|7"});
    EXPECT_EQ(filas(db, "select Nombre, DataField from IMPTE002 where IDPlantilla = -3 order by orden"),
              QStringList({"Memo12B|CAMPO12-0B", "Memo08|CAMPO8-0B"}));
    EXPECT_EQ(filas(db, "select count(*) from pasos_ejecutados"), QStringList{QString::number(kPasos.size())});
}

// A database that went through these steps while they had no body gets each
// once, in the chain's order, and never again.
TEST_P(PasosImpresion, StepsPassedWithoutTheirBodyRunOnceAtTheNextStart)
{
    // By its number the database is past the whole chain, but it has no record of bodies run, so
    // they are still due.
    version(Actualizador::kUltimoPaso);
    composicion_vieja();
    corro();
    EXPECT_EQ(corridos, kPasos);
    EXPECT_EQ(caja(7, 1, "3B"), QStringList{"1|VALOR FIJO||TRANSITO|FALSE|transito"});
    EXPECT_EQ(caja(-1, 1, "10"), QStringList{"1|PROP_ROL|1|||"});
    // Emptied so that the check after the second run sees that run alone.
    corridos.clear();
    corro();
    EXPECT_TRUE(corridos.isEmpty());
    EXPECT_EQ(caja(7, 1, "3B").size(), 1);
}

// Without an older composition the table stays empty, so every company gets
// the factory composition: no lone default box hides it.
TEST_P(PasosImpresion, NewInstallationComposesFromTheFactoryRows)
{
    // Below the first step of kPasos, and with no older tables for the steps to copy from.
    version(15);
    corro();
    EXPECT_TRUE(db->tableExists("TR600017"));
    EXPECT_EQ(filas(db, "select count(*) from TR600017"), QStringList{"0"});
    TArmado_campos a(db, dna);
    a.cargo(1, 7, 858);
    // With no rows in db, the boxes loaded must be as many as the distinct ones of type 1 in dna.
    // Both sides are texts because filas returns texts.
    EXPECT_EQ(QString::number(a.Count()),
              filas(dna, "select count(distinct nro_campo) from TR600017 where tipo = 1").value(0));
}

// A database the earlier generation upgraded (its composition reworked, then
// edited by its user) carries no record of the bodies run: they all run late
// at its next start and change nothing; nor does the rerun of any of them.
TEST_P(PasosImpresion, RunAgainOnAnUpgradedDatabaseChangesNothing)
{
    version(16);
    composicion_vieja();
    formatos_viejos();
    corro();
    // The user's edits: the texts of box 18, a format of a field's own, the
    // separator of box 8 removed, the invoice number moved.
    ejecuto(db,
            "update TR600017 set valor = 'De:' where empresa = 7 and tipo = 2 and nro_campo = '18' "
            "and valor = 'DESDE'");
    ejecuto(db,
            "update TR600017 set valor = 'a' where empresa = 7 and tipo = 2 and nro_campo = '18' "
            "and valor = 'HASTA'");
    ejecuto(db,
            "update TR600017 set tipo_formato = 'FLOAT', formato = '0' where empresa = 7 and tipo = 1 "
            "and campo = 'LUG_DESTINO'");
    ejecuto(db, "delete from TR600017 where empresa = 7 and tipo = 1 and nro_campo = '8' and valor = ' - '");
    ejecuto(db, "update TR600017 set orden = 5 where empresa = 7 and tipo = 2 and campo = 'FACT_COM'");
    // Taken after the edits, so a step that restored its own value, such as order 99 for FACT_COM
    // instead of 5, would show as a difference.
    const QStringList antes = todo();

    // Without this table the next run takes the bodies as never run.
    ejecuto(db, "drop table pasos_ejecutados");
    corridos.clear();
    corro();
    // Proves the steps did run, so the equality below is not that of a run that skipped them.
    EXPECT_EQ(corridos, kPasos);
    EXPECT_EQ(todo(), antes);
    // Each step is called by itself and compared at once, so a failure names the step that made
    // the change.
    for (int n : kPasos) {
        TVlxQuery a(db), b(db), c(db), d(dna);
        int ult = 80;
        Actualizador(a, b, c, &d, ult).ejecutarActualizacion(n, false);
        EXPECT_EQ(todo(), antes) << n;
    }

    // Box 3 without its transit condition, as its user left it.
    ejecuto(db, "update TR600017 set tipo_formato = '', formato = '' where empresa = 7 and nro_campo = '3'");
    // A second reference state: the step that adds the condition to box 3 must not bring it back.
    const QStringList sin_condicion = todo();
    ejecuto(db, "drop table pasos_ejecutados");
    corro();
    EXPECT_EQ(todo(), sin_condicion);
}
