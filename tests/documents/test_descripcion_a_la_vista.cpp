// A goods description is stored twice: as typed, and in the customs-safe
// form a customs message carries. Whatever a user reads in a list shows it
// as typed.
#include <gtest/gtest.h>

#include "crt_prueba.h"
#include "documents/crt_lin.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
#include "support/tablas_prueba.h"
#include "support/vuelcos_prueba.h"

namespace {

class DescripcionVista : public CrtEnMotor {};
EN_AMBOS_MOTORES(DescripcionVista);

const QString kTecleada = QString::fromUtf8("Cajas de té & café <ñandú>");

}  // namespace

TEST_P(DescripcionVista, ListsShowTheDescriptionAsTypedAndCustomsKeepsItsForm)
{
    crt->inicializo();
    crt->Numero = "UY001";
    crt->empresa = 1;
    crt_lin_t *l = crt->add();
    l->linea = 1;
    l->bultos = 10;
    l->setDescripcion(kTecleada + "\n\tsegunda linea");
    // A long text: its pieces are joined back whole.
    crt_lin_t *larga = crt->add();
    larga->linea = 2;
    larga->bultos = 5;
    larga->setDescripcion(QString("x").repeated(300) + " & fin");
    crt->salvo();
    const int cod = crt->Codigo;
    // A line stored before the typed form was kept: its safe form, read back.
    ejecuto(db, QString("insert into TR600003 (numero, linea, descripcion, bultos, saldo) values "
                        "(%1, 3, 'Te &amp; yerba', 1, 1)")
                    .arg(cod));

    // Customs keeps its form.
    EXPECT_EQ(valor(db, QString("select descripcion from TR600003 where numero=%1 and linea=1").arg(cod)),
              "Cajas de te &amp; cafe nandu\tsegunda linea");

    creo_tabla(db, "iclientes (codigo integer, nombre varchar(100))", {});
    creo_tabla(db, "TR600110 (codigo integer, nombre varchar(100))", {"1, 'EMPRESA A'"});
    creo_tabla(db, "TR600098 (codigo integer, nombre varchar(100))", {});
    const QString primera = kTecleada + " segunda linea";
    const QString segunda = QString("x").repeated(300) + " & fin";
    const QList<crt_t::LineaListada> lineas = crt->lineas_listadas(cod);
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0].fila.value(1), primera);
    EXPECT_EQ(lineas[1].fila.value(1), segunda);
    EXPECT_EQ(lineas[2].fila.value(1), "Te & yerba");

    const QHash<QPair<int, int>, QString> d = crt->descripciones_de_lineas({cod});
    EXPECT_EQ(d.value({cod, 1}), primera);
    EXPECT_EQ(d.value({cod, 3}), "Te & yerba");

    const QList<FilaDocumento> listado = crt->crts_listado_completo(1, "", "", "UY001", false);
    ASSERT_EQ(listado.size(), 3);
    EXPECT_EQ(listado[0].fila.value(12), primera);
    EXPECT_EQ(listado[1].fila.value(12), segunda);
    EXPECT_EQ(listado[2].fila.value(12), "Te & yerba");
}
