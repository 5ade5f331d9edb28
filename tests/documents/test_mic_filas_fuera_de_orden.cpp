// An answer's save of a manifest whose seals, countries and containers were
// stored under orders other than their positions (a repair, a migration):
// rewritten whole, every row ending at its position with its own values.
#include "mic_prueba.h"

namespace {
class FilasFueraDeOrden : public PruebaMic {};
EN_AMBOS_MOTORES(FilasFueraDeOrden);
}  // namespace

TEST_P(FilasFueraDeOrden, TheAnswersSaveRewritesRowsStoredOutOfPosition)
{
    agrego_crt(db, 10, "CRT-10", {10});
    mic->inicializo();
    mic->numero = "M-0001";
    mic->empresa = 1;
    asigno(*mic, 10, 1, 10);
    for (const char *p : {"P1", "P2"}) {
        precinto_t *s = mic->Precintos.add();
        s->precinto = p;
        s->operacion = "A";
    }
    for (int p : {32, 76}) {
        pais_paso_t *pp = mic->Paises_Paso.add();
        pp->pais = p;
        pp->operacion = "A";
    }
    for (const char *n : {"ABCU1234567", "ABCU7654321"}) {
        Contenedor_t *c = mic->Contenedores.add();
        c->numero = n;
        c->operacion = "A";
    }
    mic->salvo();
    const QString c = QString::number(mic->id());
    // Seals and containers from 0 instead of 1, countries from 1 instead of
    // 0: each changed row's position names its neighbour's stored order.
    for (const auto &[tabla, paso] : {std::pair{"TR600013", -1}, {"TR600015", -1}, {"TR600016", 1}}) {
        // Through free orders: the key (codigo, orden) is unique.
        ejecuto(db, QString("update %1 set orden = orden + 100 where codigo=%2").arg(tabla, c));
        ejecuto(db, QString("update %1 set orden = orden - 100 + %2 where codigo=%3").arg(tabla).arg(paso).arg(c));
    }

    mic_t propio(db);
    ASSERT_TRUE(propio.cargo(mic->id()));
    mic_t::Filas guardadas = propio.filas();
    // Customs accepted the first seal and container and the second country.
    propio.Precintos.get_item(0)->operacion.clear();
    propio.Contenedores.get_item(0)->operacion.clear();
    propio.Paises_Paso.get_item(1)->operacion.clear();
    propio.Paises_Paso.get_item(1)->numerado = true;
    propio.salvo(false, guardadas);

    EXPECT_EQ(filas(db, "select orden, precinto, operacion from TR600013 where codigo=" + c + " order by orden"),
              QStringList({"1|P1|", "2|P2|A"}));
    EXPECT_EQ(filas(db, "select orden, numero, operacion from TR600015 where codigo=" + c + " order by orden"),
              QStringList({"1|ABCU1234567|", "2|ABCU7654321|A"}));
    EXPECT_EQ(filas(db, "select orden, pais, operacion, numerado from TR600016 where codigo=" + c + " order by orden"),
              QStringList({"0|32|A|0", "1|76||1"}));

    // Stored in position now: the next answer's save goes in place and
    // leaves them right.
    ASSERT_TRUE(propio.cargo(mic->id()));
    guardadas = propio.filas();
    EXPECT_TRUE(guardadas.en_posicion);
    propio.Precintos.get_item(1)->operacion.clear();
    propio.salvo(false, guardadas);
    EXPECT_EQ(filas(db, "select orden, precinto, operacion from TR600013 where codigo=" + c + " order by orden"),
              QStringList({"1|P1|", "2|P2|"}));
}
