// The manifest finder and the manifest list fillers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSet>
#include <QTreeWidget>

#include "core/fechas.h"
#include "core/ui/listview_ex.h"
#include "documents/id_en_lista.h"
#include "documents/mic_listas.h"
#include "documents/ui/leer_mic.h"
#include "mic_prueba.h"
#include "test_frm_mic_entorno.h"

namespace {

// Writes manifest rows straight into the tables with SQL and checks what the finder window
// Tleer_mic and the list filler pendientes_de_envio make of them. Rows have to be inserted before
// cargar_mics or pendientes_de_envio is called, as these are what read them. The finder tests then
// look at the rows of Lista, the codes chosen or ticked, and the messages gathered in dialogos.
// The send list tests compare whole rows or their text, and one also loads each manifest through
// mic to see that both agree. The database, the truck and the company come from the base fixture.
class FinderMic : public EntornoMicUi {
protected:
    // The crossing date is given as days before today, so the period filters give the same answer
    // whatever day the test runs. A camion of 0 stands for a manifest without a truck. Each row
    // starts with modificado 1 and tipo_reg 'A'; tests that need a registered manifest clear
    // tipo_reg afterwards.
    void manifiesto(int codigo, const QString &numero, const QString &dna, int estado, int dias_atras, int lastre,
                    int camion)
    {
        ejecuto(db, QString("insert into TR600007 (codigo, numero, numero_dna, estado, fecha_cruce, lastre, camion, "
                            "empresa, modificado, tipo_reg) values (%1, '%2', '%3', %4, '%5', %6, %7, %8, 1, 'A')")
                        .arg(codigo)
                        .arg(numero, dna)
                        .arg(estado)
                        .arg(fecha_a_yyyymmdd(hoy() - dias_atras))
                        .arg(lastre)
                        .arg(camion)
                        .arg(cod_empresa));
    }
    // Gives the numbers in the order shown, so comparing them checks the sorting as well as the
    // filter.
    static QStringList numeros(const QTreeWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            r << l->topLevelItem(i)->text(0);
        return r;
    }
};

}  // namespace

EN_AMBOS_MOTORES(FinderMic);

TEST_P(FinderMic, FilterMatrix)
{
    // The three rows differ in age (5, 400 and 100 days), state (0, 1 and 5) and lastre (0, 1 and
    // 1), so each filter value separates them differently. The third has neither dna nor truck.
    manifiesto(1, "M-RECIENTE", "26001MIC000001K", 0, 5, 0, cod_camion);
    manifiesto(2, "M-VIEJO", "26001MIC000002K", 1, 400, 1, cod_camion);
    manifiesto(3, "M-CAMBIOS", "", 5, 100, 1, 0);
    Tleer_mic f;
    struct Caso {
        const char *nombre;
        int estado, fecha, tipo;
        QString num, dna, matricula;
        QStringList esperado;
    };
    // The three integers are combo indexes. For fecha, 0 keeps only the 5 day old row, 2 adds the
    // one of 100 days and 4 also the one of 400. State 6 lets states 0, 1 and 5 through.
    const QList<Caso> casos = {
        {"ultimo mes", 6, 0, 0, "", "", "", {"M-RECIENTE"}},
        {"seis meses", 6, 2, 0, "", "", "", {"M-RECIENTE", "M-CAMBIOS"}},
        {"todos, nuevos primero", 6, 4, 0, "", "", "", {"M-RECIENTE", "M-CAMBIOS", "M-VIEJO"}},
        {"numerados modificados", 5, 4, 0, "", "", "", {"M-CAMBIOS"}},
        {"en lastre", 6, 4, 2, "", "", "", {"M-CAMBIOS", "M-VIEJO"}},
        {"cargados", 6, 4, 1, "", "", "", {"M-RECIENTE"}},
        {"dna ignora el periodo", 6, 0, 0, "", "000002", "", {"M-VIEJO"}},
        {"numero ignora el periodo", 6, 0, 0, "VIEJO", "", "", {"M-VIEJO"}},
        {"matricula ignora el periodo", 6, 0, 0, "", "", "ABC1234", {"M-RECIENTE", "M-VIEJO"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        {
            // Nothing connected to the combos runs while a case is half set; the blockers end with
            // the braces, before the list is loaded.
            const QSignalBlocker b1(f.filtro), b2(f.fecha), b3(f.tipo_carga);
            f.filtro->setCurrentIndex(c.estado);
            f.fecha->setCurrentIndex(c.fecha);
            f.tipo_carga->setCurrentIndex(c.tipo);
        }
        f.num->setText(c.num);
        f.dna->setText(c.dna);
        f.matricula->setText(c.matricula);
        f.cargar_mics();
        EXPECT_EQ(numeros(f.Lista), c.esperado);
    }
    // A row: its columns, its code; a registered manifest with changes to send shows its state.
    const QTreeWidgetItem *it = f.Lista->topLevelItem(0);
    // The list still holds the last case, the plate search, so its first row is M-RECIENTE, the
    // newer of the two with that truck.
    EXPECT_EQ(it->text(2), QString("TRANSPORTES SUR"));
    EXPECT_EQ(it->text(5), QString("ABC1234"));
    EXPECT_EQ(id_en_lista_de(it).codigo, 1);
    // M-CAMBIOS has no truck and the plate search left it out, so the plate is emptied before
    // searching by number.
    f.matricula->clear();
    f.num->setText("M-CAMBIOS");
    f.cargar_mics();
    EXPECT_EQ(f.Lista->topLevelItem(0)->text(3), QString("Numerado Modificado"));
    EXPECT_EQ(f.Lista->topLevelItem(0)->text(4), fecha_a_pantalla(hoy() - 100));
}

// A long list shows its newest rows at once and the rest as the window
// waits; finding a number, or ticking them all, reads the rest first, and a
// new search drops what the last one had not read.
TEST_P(FinderMic, LongListsShowTheFirstRowsAtOnce)
{
    const int total = Tleer_mic::kPrimeras + Tleer_mic::kLote + 7;
    // Ages run from 0 to 24 days and repeat every 25 rows, so many manifests share a date and
    // reading on from the last row has to cope with ties. The padding makes M-0024 match a single
    // manifest.
    for (int i = 1; i <= total; ++i)
        manifiesto(i, QString("M-%1").arg(i, 4, 10, QChar('0')), "", i % 6, i % 25, 0, cod_camion);
    Tleer_mic f;
    f.con_casillas(true);
    f.cargar_mics();
    ASSERT_EQ(f.Lista->topLevelItemCount(), Tleer_mic::kPrimeras);
    EXPECT_TRUE(f.leyendo());
    // Newest crossing first, each row with its state's icon.
    EXPECT_EQ(f.Lista->topLevelItem(0)->text(4), fecha_a_pantalla(hoy()));
    EXPECT_FALSE(f.Lista->topLevelItem(0)->icon(0).isNull());
    f.num->setText("M-0024");  // crossed 24 days ago: among the last rows
    // setText does not emit textEdited, which Qt keeps for the user's typing, so the signal is
    // sent by hand.
    emit f.num->textEdited(f.num->text());
    EXPECT_FALSE(f.leyendo());
    ASSERT_EQ(f.Lista->topLevelItemCount(), total);
    ASSERT_NE(f.Lista->currentItem(), nullptr);
    EXPECT_EQ(f.Lista->currentItem()->text(0), QString("M-0024"));

    f.num->clear();
    f.cargar_mics();
    EXPECT_TRUE(f.leyendo());
    f.chkMarcarTodos->setChecked(true);
    // Ticking just the rows already shown would give kPrimeras codes instead of total.
    EXPECT_EQ(f.codigos_tildados().size(), total);

    // The second load starts while the first still has rows unread; leftovers from it would show
    // as extra rows in the counts below.
    f.cargar_mics();
    f.cargar_mics();
    EXPECT_EQ(f.Lista->topLevelItemCount(), Tleer_mic::kPrimeras);
    f.completo_lista();
    EXPECT_EQ(f.Lista->topLevelItemCount(), total);

    // Batch after batch as the window waits, each going on from the last row
    // shown: every manifest once, newest first, a manifest without a date last
    // when a number search ignores the period.
    ejecuto(db,
            "insert into TR600007 (codigo, numero, estado, lastre, camion, empresa, modificado, tipo_reg) "
            "values (9000, 'M-SIN-FECHA', 0, 0, 0, " +
                QString::number(cod_empresa) + ", 1, 'A')");
    // Every number here contains "M-", so the search finds them all, the one without a date
    // included.
    f.num->setText("M-");
    f.cargar_mics();
    // The limit of 20 rounds makes a reading that never ends fail the check below instead of
    // hanging the test.
    for (int i = 0; f.leyendo() && i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(f.leyendo());
    // The set drops repeated codes, so total + 1 rows together with total + 1 distinct codes show
    // that no manifest was repeated or skipped between batches.
    QSet<int> codigos;
    // Starts at tomorrow so that the first row passes; equal dates are allowed, and the last row
    // is left out because it has no date.
    double anterior = hoy() + 1;
    for (int i = 0; i < f.Lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = f.Lista->topLevelItem(i);
        codigos.insert(id_en_lista_de(it).codigo);
        if (i < total) {
            const double d = leo_fecha_pantalla(it->text(4));
            EXPECT_LE(d, anterior) << i;
            anterior = d;
        }
    }
    EXPECT_EQ(f.Lista->topLevelItemCount(), total + 1);
    EXPECT_EQ(codigos.size(), total + 1);
    EXPECT_EQ(f.Lista->topLevelItem(total)->text(0), QString("M-SIN-FECHA"));
}

TEST_P(FinderMic, OkNeedsASelectedOrTickedManifest)
{
    manifiesto(1, "M-1", "", 0, 1, 0, cod_camion);
    Tleer_mic f;
    f.cargar_mics();
    f.okClick();
    EXPECT_EQ(dialogos.ultimo(), QString("Debe seleccionar al menos un MIC de la lista"));
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    // The row the list makes current as it takes the focus (without
    // selecting it) is painted as chosen, and is the choice.
    f.Lista->setCurrentItem(f.Lista->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    ASSERT_EQ(f.Lista->currentItem(), f.Lista->topLevelItem(0));
    EXPECT_TRUE(f.Lista->topLevelItem(0)->isSelected());
    // Emptied so that the next check sees only messages from the click that follows.
    dialogos.mensajes.clear();
    f.okClick();
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.codigo_elegido(), 1);
    // With check boxes and nothing ticked, the highlighted row is the choice.
    manifiesto(2, "M-2", "", 0, 1, 0, cod_camion);
    Tleer_mic g;
    g.con_casillas(true);
    g.cargar_mics();
    dialogos.mensajes.clear();
    g.okClick();
    EXPECT_EQ(dialogos.ultimo(), QString("Debe seleccionar al menos un MIC de la lista"));
    // Finds a row by its exact number, as both manifests crossed the same day and their order is
    // not relied upon; a number not listed gives a null pointer.
    const auto fila = [&g](const QString &numero) { return g.Lista->findItems(numero, Qt::MatchExactly, 0).value(0); };
    g.Lista->setCurrentItem(fila("M-2"));
    dialogos.mensajes.clear();
    g.okClick();
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(g.result(), int(QDialog::Accepted));
    EXPECT_EQ(g.codigos_elegidos(), QList<int>{2});
    // Ticked rows win over the highlighted one.
    fila("M-1")->setCheckState(0, Qt::Checked);
    // M-2 is still the current row, yet only the ticked M-1 is returned.
    EXPECT_EQ(g.codigos_elegidos(), QList<int>{1});
}

TEST_P(FinderMic, TheSendListKeepsManifestsWhoseTruckIsGone)
{
    manifiesto(1, "M-1", "", 0, 1, 0, cod_camion);
    manifiesto(2, "M-2", "26001MIC000002K", 5, 1, 0, 0);
    // With tipo_reg left at 'A' the row would read "Alta de Manifiesto", as M-1 does; cleared, its
    // text comes from the pending rows, here a CRT with operation 'I'.
    ejecuto(db, "update TR600007 set tipo_reg='' where codigo=2");
    ejecuto(db, QString("insert into TR600008 (codigo, orden, cod_crt, operacion) values (2, 0, 9, 'I')"));
    const QList<FilaDocumento> l = pendientes_de_envio(*mic, cod_empresa);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].fila, QStringList({"M-1", "ABC1234", "", "Alta de Manifiesto"}));
    EXPECT_EQ(l[1].fila, QStringList({"M-2", "", "26001MIC000002K", "Modificacion de Imagen de Crts"}));
    EXPECT_EQ(l[1].codigo, 2);
}

// A registered manifest whose only changes are rows of one kind or another
// names each kind in the send list, and the loaded manifest says the same.
TEST_P(FinderMic, TheSendListNamesEveryKindOfPendingChange)
{
    // Rows without an operacion are there only to support others and must not be named: the second
    // case has a CRT and a line like that, and names just the associations. The fifth joins three
    // kinds with a comma and "y". The last has no pending rows and leaves the bare prefix,
    // trailing space included.
    const struct {
        const char *filas;  // inserts of pending rows of manifest %1
        const char *texto;
    } casos[] = {
        {"insert into TR600015 (codigo, orden, numero, operacion) values (%1, 0, 'MSCU7654321', 'A')",
         "Modificacion de Contenedores"},
        {"insert into TR600008 (codigo, orden, cod_crt) values (%1, 0, 9);"
         "insert into TR600009 (codigo, orden, cod_crt, linea) values (%1, 0, 9, 1);"
         "insert into TR600019 (codigo, conocimiento, linea, contenedor, operacion, bultos) values "
         "(%1, 9, 1, 'MSCU7654321', 'M', 3)",
         "Modificacion de Asociaciones"},
        {"insert into TR600013 (codigo, orden, precinto, operacion) values (%1, 0, 'P-1', 'B')",
         "Modificacion de Precintos"},
        {"insert into TR600016 (codigo, orden, pais, operacion) values (%1, 0, 32, 'A')",
         "Modificacion de Paises de Paso"},
        {"insert into TR600008 (codigo, orden, cod_crt, operacion) values (%1, 0, 9, 'M');"
         "insert into TR600009 (codigo, orden, cod_crt, linea, operacion) values (%1, 0, 9, 1, 'A');"
         "insert into TR600013 (codigo, orden, precinto, operacion) values (%1, 0, 'P-1', 'A')",
         "Modificacion de Crts, Lineas y Precintos"},
        {"", "Modificacion de "},
    };
    int codigo = 0;
    for (const auto &c : casos) {
        // Codes run from 1 in the order of the cases, which the checks below rely on when they
        // load manifest i + 1 for case i.
        ++codigo;
        manifiesto(codigo, QString("M-%1").arg(codigo), QString("26001MIC00000%1K").arg(codigo), 5, 1, 0, cod_camion);
        ejecuto(db, QString("update TR600007 set tipo_reg='' where codigo=%1").arg(codigo));
        // Runs one statement at a time; skipping empty parts lets the case without rows insert
        // nothing. No value in these statements may contain a semicolon.
        for (const QString &sql : QString(c.filas).split(';', Qt::SkipEmptyParts))
            ejecuto(db, sql.arg(codigo));
    }
    const QList<FilaDocumento> l = pendientes_de_envio(*mic, cod_empresa);
    // Stops the test on a wrong size, since the loop indexes the list by case.
    ASSERT_EQ(l.size(), int(std::size(casos)));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].texto);
        EXPECT_EQ(l[i].fila.value(3), QString(casos[i].texto));
        ASSERT_TRUE(mic->cargo(i + 1));
        EXPECT_EQ(mic->doy_operacion_pendiente(), QString(casos[i].texto));
    }
}
